/*
 * Keeps a by-value copy of a user's game record in a reference-counted object. The deposit and the
 * score can be changed after creation, and record() shows the whole copy with those changes in it.
 */
#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "platform/engine/Ref.h"

// A copy of the user's game information (ICore::getUserGameInfo); ICore::updateUserGameInfo
// writes its deposit and score back.
//
// Main thread only.
class IUserGameInfo : public engine::Ref {
public:
    // Autoreleased.
    static IUserGameInfo* create(const _tagUSER_GAME_INFO& record) {
        return engine::autoreleased(new IUserGameInfo(record));
    }

    int getUserId() const { return record_.nUserID; }
    int getDeposit() const { return record_.nDeposit; }
    int getScore() const { return record_.nScore; }
    int getBreakOff() const { return record_.nBreakOff; }
    int getWin() const { return record_.nWin; }
    int getLoss() const { return record_.nLoss; }
    int getStandOff() const { return record_.nStandOff; }
    int getBout() const { return record_.nBout; }
    int getTimeCost() const { return record_.nTimeCost; }
    void setDepoist(int deposit) { record_.nDeposit = deposit; }
    void setScore(int score) { record_.nScore = score; }

    // Refers to the copy inside this object: it is valid as long as the object lives, and later
    // setter calls show through it.
    const _tagUSER_GAME_INFO& record() const { return record_; }

private:
    explicit IUserGameInfo(const _tagUSER_GAME_INFO& record) : record_(record) {}

    _tagUSER_GAME_INFO record_;
};
