// The record wrappers: fields read in place, texts bounded by their fields.
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/IPlayer.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/core/RecordViews.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::shared().reset(); }
    // The wrappers made by create() are left to the autorelease pool; the zero-length step ends
    // the frame in which they were made.
    void TearDown() override { engine::Director::shared().step(0); }
};

TEST_F(RecordsTest, TextsThatFillTheirFieldEndAtTheFieldsEnd) {
    _tagROOM room{};
    // The name and the address behind it are filled with different letters and no terminator, so a
    // getter that ran on past 32 bytes would return a mix of both.
    std::memset(room.szRoomName, 'r', sizeof room.szRoomName);
    std::memset(room.szGameIP, 'g', sizeof room.szGameIP);
    std::memcpy(room.szExeName, "game.exe", 8);
    IRoom* wrapper = IRoom::create(room);
    EXPECT_EQ(wrapper->getRoomName(), std::string(32, 'r'));
    EXPECT_EQ(wrapper->getGameIp(), std::string(32, 'g'));
    EXPECT_EQ(wrapper->getExeName(), "game.exe");
    EXPECT_EQ(wrapper->getPassword(), "");

    _tagAREA area{};
    std::memset(area.szAreaName, 'a', sizeof area.szAreaName);
    EXPECT_EQ(IArea::create(area)->getAreaName(), std::string(64, 'a'));

    // This wrapper is built directly on a pointer to the caller's record, so the record has to
    // outlive it.
    _tagLOGON_SUCCEED logon{};
    std::memset(logon.szNickName, 'n', sizeof logon.szNickName);
    EXPECT_EQ(ILogonSucceed(&logon).getNickName(), std::string(16, 'n'));
}

// Regression: the room name took as many bytes as the caller said, past its 32-byte field.
TEST_F(RecordsTest, SetRoomNameCopiesAtMostItsField) {
    IRoom* room = IRoom::create(12);
    std::string name(40, 'x');
    // Both the text and the count are 40, so the field size decides and 32 characters remain.
    room->setRoomName(name.c_str(), 40);
    EXPECT_EQ(room->getRoomName(), std::string(32, 'x'));
    EXPECT_EQ(room->getGameIp(), "") << "the next field is untouched";
    // Now the count is the smallest of the limits: three characters of "short" are kept, and
    // nothing of the earlier 32 shows behind them.
    room->setRoomName("short", 3);
    EXPECT_EQ(room->getRoomName(), "sho");
    // Here the count of 32 is larger than the text, so the copy has to stop at the terminator
    // after "ab".
    room->setRoomName("ab", 32);
    EXPECT_EQ(room->getRoomName(), "ab") << "never read past the caller's text";
    EXPECT_EQ(room->getRoomId(), 12);
}

TEST_F(RecordsTest, ThePlayersUserTypeAlwaysHasTheMobileBit) {
    _tagPLAYER record{};
    // The bit is added to whatever the record holds: 0 reads as 0x800, and 0x1 as 0x801.
    EXPECT_EQ(IPlayer::create(record)->getUserType(), 0x800);
    record.nUserType = 0x1;
    record.nTimeCost = 3600;
    IPlayer* player = IPlayer::create(record);
    EXPECT_EQ(player->getUserType(), 0x801);
    EXPECT_EQ(player->getTimeCost(), 3600);
    player->setChairNo(3);
    EXPECT_EQ(player->getChairNo(), 3);
}

TEST_F(RecordsTest, AnAreaHoldsItsRoomsAndTheGameInfoItsSetters) {
    IArea* area = IArea::create(4);
    auto* rooms = RefArray<IRoom>::create();
    rooms->add(IRoom::create(1));
    rooms->add(IRoom::create(2));
    area->addRoom(IRoom::create(0));
    // The overload for a list appends to the room already there, giving the ids 0, 1, 2 in that
    // order.
    area->addRoom(rooms);
    ASSERT_EQ(area->getRooms()->size(), 3u);
    EXPECT_EQ(area->getRooms()->at(2)->getRoomId(), 2);
    EXPECT_EQ(area->getRooms()->at(2)->referenceCount(), 3u) << "the pool's and both arrays'";

    _tagUSER_GAME_INFO info{};
    info.nDeposit = 10;
    IUserGameInfo* wrapper = IUserGameInfo::create(info);
    wrapper->setDepoist(25);
    wrapper->setScore(-3);
    // Read back from the record itself, which shows that the setter changed the field from 10 to
    // 25.
    EXPECT_EQ(wrapper->record().nDeposit, 25);
    EXPECT_EQ(wrapper->getScore(), -3);
}

}  // namespace
