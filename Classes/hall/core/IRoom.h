/*
 * Holds one room record by value and hands out its words as they stand, with no range check or
 * conversion. The overriding getters can also be reached through SessionRoom, while the const ones
 * need an IRoom. Rooms are made by create, which leaves them to the autorelease mechanism, so a
 * holder that keeps one for longer has to retain it. The setters change this copy alone: neither
 * the source record nor another room made from it follows.
 */
#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "common/session/SessionRoom.h"
#include "platform/engine/Ref.h"

#include <string>

// One room of an area: a copy of its record. Also what the session reads of the current room.
//
// Main thread only.
class IRoom : public engine::Ref, public SessionRoom {
public:
    // A zeroed record with this id; autoreleased.
    static IRoom* create(int id);
    // A copy of a received record; autoreleased.
    static IRoom* create(const _tagROOM& record);

    // The getters that override SessionRoom are not const, so they cannot be called through a
    // const IRoom; the others can.
    int getRoomId() override { return record_.nRoomID; }
    int getRoomType() const { return record_.nRoomType; }
    int getSubType() const { return record_.nSubType; }
    int getStatus() const { return record_.nStatus; }
    int getLayOrder() const { return record_.nLayOrder; }
    int getOptions() override { return record_.nOptions; }
    int getFontColor() const { return record_.nFontColor; }
    int getIconId() const { return record_.nIconID; }
    int getGifID() const { return record_.nGifID; }
    int getGameId() const { return record_.nGameID; }
    int getGameVid() const { return record_.nGameVID; }
    int getGameDbId() const { return record_.nGameDBID; }
    int getMatchId() const { return record_.nMatchID; }
    int getAreaId() override { return record_.nAreaID; }
    int getPort() const { return record_.nPort; }
    int getGamePort() const { return record_.nGamePort; }
    int getTableId() const { return record_.nTableID; }
    int getTableIdPlay() const { return record_.nTableIDPlay; }
    int getTableStyle() const { return record_.nTableStyle; }
    int getBoyClothing() const { return record_.nBoyClothing; }
    int getGirlClothing() const { return record_.nGirlClothing; }
    int getTableCount() const { return record_.nTableCount; }
    int getChairCount() const { return record_.nChairCount; }
    int getUsersOnline() const { return record_.nUsersOnline; }
    // Limits come back as stored. Nothing here checks that a minimum lies below its maximum or
    // gives zero a special meaning.
    int getMinScore() const { return record_.nMinScore; }
    int getMaxScore() const { return record_.nMaxScore; }
    int getMinPlayScore() const { return record_.nMinPlayScore; }
    int getMaxPlayScore() const { return record_.nMaxPlayScore; }
    int getMinDeposit() override { return record_.nMinDeposit; }
    int getMaxDeposit() override { return record_.nMaxDeposit; }
    int getMinLevel() const { return record_.nMinLevel; }
    int getMinExperience() const { return record_.nMinExperience; }
    int getMaxUsers() const { return record_.nMaxUsers; }
    int getExeMajorVer() const { return record_.nExeMajorVer; }
    int getExeMinorVer() const { return record_.nExeMinorVer; }
    int getInactiveSecond() const { return record_.nInactiveSecond; }
    int getHallBuildNo() const { return record_.nHallBuildNO; }
    int getGiftScore() const { return record_.nGiftScore; }
    int getGiftDeposit() const { return record_.nGiftDeposit; }
    int getGameParam() override { return record_.nGameParam; }
    int getGameData() override { return record_.nGameData; }
    int getMinSalarySecond() const { return record_.nMinSalarySecond; }
    int getMaxSalarySecond() const { return record_.nMaxSalarySecond; }
    int getUnitSalary() const { return record_.nUnitSalary; }
    int getMinBoutSecond() const { return record_.nMinBoutSecond; }
    int getMaxBoutSecond() const { return record_.nMaxBoutSecond; }
    int getConfigs() override { return record_.nConfigs; }
    int getManages() const { return record_.nManages; }
    int getGameOptions() override { return record_.nGameOptions; }
    int getActivityClothings() const { return record_.nActivityClothings; }
    // The texts (GBK).
    std::string getRoomName() override;
    std::string getGameIp() const;
    std::string getPassword() const;
    std::string getWWW() const;
    std::string getExeName() override;

    // The deposit setters store one limit each without comparing it with the other. A reader going
    // through SessionRoom sees the new value at its next call.
    void setMinDeposit(int deposit) { record_.nMinDeposit = deposit; }
    void setMaxDeposit(int deposit) { record_.nMaxDeposit = deposit; }
    // Replaces the whole word. To add a single bit, combine it with getOptions first: 5 with bit 2
    // added is stored as 7.
    void setOptions(int options) { record_.nOptions = options; }
    // Copies `length` bytes of the name, at most the field's 32; the rest of the field is zero.
    void setRoomName(const char* name, int length);
    // Has no effect on the record.
    void setLayOrder(int) {}

private:
    // Private, so that a room can only come from create and is reference counted from the start.
    explicit IRoom(const _tagROOM& record) : record_(record) {}

    // Being a copy, it lets the record passed to create go away after the call. Its texts may fill
    // their fields without a terminator, which is why they are read through RecordText.
    _tagROOM record_;
};
