/*
 * Holds its own copy of a player record and answers the session from it, field by field, with only
 * the user type altered on the way out. Later changes to the source record do not show here, so a
 * kept player can go stale. Keeping one beyond the current autorelease cycle also needs a retain.
 */
#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "common/session/SessionPlayer.h"
#include "platform/engine/Ref.h"

#include <string>

// A copy of the core's player record (ICore::getCurPlayer). Also what the session reads of
// the logged-on user.
//
// Main thread only.
class IPlayer : public engine::Ref, public SessionPlayer {
public:
    static constexpr int kUserTypeMobile = 0x800;  // set in every answer of getUserType

    // Autoreleased.
    static IPlayer* create(const _tagPLAYER& record) {
        return engine::autoreleased(new IPlayer(record));
    }

    int getUserId() override { return record_.nUserID; }
    // A stored type of 0x1 is returned as 0x801 and 0 as 0x800, so the answer is never 0. Mask the
    // bit out before comparing with a raw nUserType.
    int getUserType() override { return record_.nUserType | kUserTypeMobile; }
    int getStatus() override { return record_.nStatus; }
    int getTableNo() override { return record_.nTableNO; }
    int getChairNo() override { return record_.nChairNO; }
    int getNickSex() override { return record_.nNickSex; }
    int getPortrait() override { return record_.nPortrait; }
    int getNetSpeed() override { return record_.nNetSpeed; }
    int getClothingId() override { return record_.nClothingID; }
    int getDeposit() override { return record_.nDeposit; }
    int getPlayerLevel() override { return record_.nPlayerLevel; }
    int getScore() override { return record_.nScore; }
    int getBreakOff() override { return record_.nBreakOff; }
    int getWin() override { return record_.nWin; }
    int getLoss() override { return record_.nLoss; }
    int getStandOff() override { return record_.nStandOff; }
    int getBout() override { return record_.nBout; }
    int getTimeCost() override { return record_.nTimeCost; }
    std::string getUserName() override;
    std::string getNickName() override;

    // Change the copy only.
    void setTableNo(int table) { record_.nTableNO = table; }
    void setChairNo(int chair) { record_.nChairNO = chair; }

private:
    // Private, so players are made through create() and start out autoreleased.
    explicit IPlayer(const _tagPLAYER& record) : record_(record) {}

    _tagPLAYER record_;
};
