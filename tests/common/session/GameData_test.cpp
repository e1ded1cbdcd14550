// The session data over a fake hall.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/session/GameData.h"
#include "common/session/PayWrap.h"
#include "platform/engine/AutoreleasePool.h"
#include "tests/common/session/SessionFakes.h"

namespace {

using sessionfakes::FakeHall;

// Gives each test a new session over its own fake hall. The hall is a member, so it exists before
// SetUp builds the session and is still there when TearDown purges it.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::purgeGameData();
        data = GameData::sharedGameData();
    }
    void TearDown() override { GameData::purgeGameData(); }

    // The table is fixed at 12 and the deposit is ten times the user id, so a test can expect 80
    // for user 8 without setting it.
    static _tagSOLO_PLAYER soloPlayer(int userId, int chair, const char* name,
                                      const char* nick = "") {
        _tagSOLO_PLAYER player{};
        player.nUserID = userId;
        player.nChairNO = chair;
        player.nTableNO = 12;
        player.nDeposit = userId * 10;
        std::strncpy(player.szUserName, name, sizeof player.szUserName);
        std::strncpy(player.szNickName, nick, sizeof player.szNickName);
        return player;
    }
    // The record dies when this returns, so the session has to keep its own copy of the values.
    void seat(int userId, int chair, const char* name, const char* nick = "") {
        _tagSOLO_PLAYER player = soloPlayer(userId, chair, name, nick);
        data->addGamePlayerBySoloPlayer(&player);
    }
    static _tagGetPopularityInfoQuibOK popularity(int userId, int flowers = 0) {
        _tagGetPopularityInfoQuibOK info{};
        info.nUserID = userId;
        info.nFlowerCount = flowers;
        return info;
    }
    // Lists the users that have a slot, in order of id and not of slot. It starts at 1 because
    // user 0 stands for the logged-on user in GetPopularityInfo.
    std::vector<int> popularityUsers() {
        std::vector<int> users;
        for (int user = 1; user <= 20; ++user) {
            if (data->GetPopularityInfo(user)) users.push_back(user);
        }
        return users;
    }

    FakeHall hall;
    GameData* data = nullptr;
};

TEST_F(GameDataTest, SessionValuesAreReadFromTheHallOnEveryCall) {
    hall.user.userId = 501;
    hall.user.nickSex = 1;
    hall.tableNo = 3;
    hall.chairNo = 4;
    hall.roomToken = 77;
    hall.lastPassword = "fake-password";
    hall.gameIp = "127.0.0.1";
    hall.gamePort = "51629";
    EXPECT_EQ(data->getUserId(), 501);
    EXPECT_EQ(data->getNickSex(), 1);
    EXPECT_EQ(data->getTableNo(), 3);
    EXPECT_EQ(data->getChairNo(), 4);
    EXPECT_EQ(data->getRoomTokenID(), 77);
    EXPECT_EQ(data->getLastOperatePwd(), "fake-password");
    EXPECT_EQ(data->getGameIp(), "127.0.0.1");
    EXPECT_EQ(data->getGamePort(), "51629");
    // A value cached by the first read would still be 501 here.
    hall.user.userId = 502;
    EXPECT_EQ(data->getUserId(), 502);
}

TEST_F(GameDataTest, RoomValuesComeFromTheCurrentRoom) {
    hall.room = {};
    hall.room.roomId = 9001;
    // The numbers all differ, so a getter that reads a neighbouring field fails.
    hall.room.options = 0x10;
    hall.room.configs = 0x40;
    hall.room.gameOptions = 5;
    hall.room.gameParam = 6;
    hall.room.gameData = 7;
    hall.room.areaId = 88;
    hall.room.minDeposit = 1000;
    hall.room.maxDeposit = 90000;
    hall.room.roomName = "novice";
    hall.room.exeName = "quib.exe";
    // The room getters give these values only while the hall reports a current room; the next test
    // fills in a room but leaves this flag alone.
    hall.inRoom = true;
    EXPECT_EQ(data->getRoomId(), 9001);
    EXPECT_EQ(data->getRoomOptions(), 0x10);
    EXPECT_EQ(data->getRoomConfigs(), 0x40);
    EXPECT_EQ(data->getGameOptions(), 5);
    EXPECT_EQ(data->getGameParam(), 6);
    EXPECT_EQ(data->getGameData(), 7);
    EXPECT_EQ(data->getAreaId(), 88);
    EXPECT_EQ(data->getRoomMinDeposit(), 1000);
    EXPECT_EQ(data->getRoomMaxDeposit(), 90000);
    EXPECT_EQ(data->getRoomName(), "novice");
    EXPECT_EQ(data->getGameName(), "quib.exe");
}

TEST_F(GameDataTest, WithoutACurrentRoomTheRoomValuesAreEmpty) {
    hall.room.roomId = 9001;
    hall.room.minDeposit = 1000;
    hall.room.roomName = "novice";
    // The missing room has its own id, -1, while the amounts fall back to 0 and the names to empty
    // strings.
    EXPECT_EQ(data->getRoomId(), -1);
    EXPECT_EQ(data->getRoomMinDeposit(), 0);
    EXPECT_EQ(data->getAreaId(), 0);
    EXPECT_EQ(data->getRoomName(), "");
    EXPECT_EQ(data->getGameName(), "");
}

TEST_F(GameDataTest, WithoutAHallTheSessionIsEmpty) {
    // With both interfaces gone, getters must answer with their empty values, and the calls that
    // fill or change the session must do nothing.
    SessionCore::install(nullptr);
    SessionHall::install(nullptr);
    EXPECT_EQ(data->getUserId(), 0);
    EXPECT_EQ(data->getRoomId(), -1);
    EXPECT_EQ(data->getGamePort(), "");
    data->fillGamePlayer();
    data->setChairNo(2);
    data->updateMemberInfo();
    EXPECT_TRUE(data->getGamePlayers().empty());
}

TEST_F(GameDataTest, FillGamePlayerMakesTheUserTheOnlyPlayer) {
    // Someone else sits at the table first, to prove that fillGamePlayer replaces the list instead
    // of adding to it.
    seat(7, 1, "other");
    hall.user.userId = 501;
    hall.user.userType = 0x801;
    hall.user.status = 2;
    hall.user.tableNo = 3;
    hall.user.chairNo = 4;
    hall.user.deposit = 12345;
    hall.user.playerLevel = 6;
    hall.user.timeCost = 7199;
    hall.user.win = 10;
    hall.user.bout = 30;
    hall.user.userName = std::string(40, 'u');  // longer than its field
    hall.user.nickName = std::string(20, 'n');
    data->fillGamePlayer();

    ASSERT_EQ(data->getGamePlayers().size(), 1u);
    const _tagGAMEPLAYER& own = data->getGamePlayers()[0];
    EXPECT_EQ(own.nUserID, 501);
    EXPECT_EQ(own.nUserType, 0x801);
    EXPECT_EQ(own.nStatus, 2);
    EXPECT_EQ(own.nTableNO, 3);
    EXPECT_EQ(own.nChairNO, 4);
    EXPECT_EQ(own.nDeposit, 12345);
    EXPECT_EQ(own.nPlayerLevel, 6);
    EXPECT_EQ(own.nWin, 10);
    EXPECT_EQ(own.nBout, 30);
    EXPECT_EQ(own.nTimeCost, 7199);
    EXPECT_EQ(own.nTimeCostMinutes, 119);  // 7199 / 60, truncated
    // One byte of each field is kept for the terminator, so 40 letters come back as 31 and 20
    // letters as 15.
    EXPECT_EQ(std::string(own.szUserName), std::string(31, 'u'));
    EXPECT_EQ(std::string(own.szNickName), std::string(15, 'n'));
    EXPECT_EQ(own.szLevelName[0], '\0');
}

TEST_F(GameDataTest, SoloPlayerRecordsFillTheTable) {
    _tagSOLO_PLAYER player = soloPlayer(42, 2, "", "");
    // With the field full to its last byte, a plain string copy would run on into the next member.
    // The copy must stop at 31 letters and end them itself.
    std::memset(player.szUserName, 'a', sizeof player.szUserName);  // no terminator
    player.nTimeCost = 125;
    player.nScore = -30;
    player.nStandOff = 4;
    data->addGamePlayerBySoloPlayer(&player);
    const _tagGAMEPLAYER* added = data->getGamePlayerByUserID(42);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(std::string(added->szUserName), std::string(31, 'a'));
    // 125 seconds are 2 whole minutes; the remaining 5 seconds are dropped.
    EXPECT_EQ(added->nTimeCostMinutes, 2);
    EXPECT_EQ(added->nScore, -30);
    EXPECT_EQ(added->nStandOff, 4);
    EXPECT_EQ(added->nTableNO, 12);
    EXPECT_EQ(added->nChairNO, 2);
}

// The game server repeats a player's record on enter, rejoin and player-enter messages.
TEST_F(GameDataTest, AddingAPlayerAgainReplacesTheEntry) {
    seat(7, 1, "seven");
    seat(8, 2, "eight");
    // The same user id with a new chair and nickname must overwrite the first entry, so the list
    // stays at two and chair 1 becomes empty.
    seat(7, 3, "seven", "again");
    ASSERT_EQ(data->getGamePlayers().size(), 2u);
    EXPECT_EQ(data->getGamePlayers()[0].nUserID, 7);  // keeps its place
    EXPECT_EQ(data->getChairNOByUserID(7), 3);
    EXPECT_EQ(data->getPlayerNameByUserID(7), "seven[again]");
    EXPECT_FALSE(data->isPlayerEnter(1));
}

TEST_F(GameDataTest, LookupsByChairAndUser) {
    seat(7, 1, "seven", "Qi");
    seat(8, 2, "eight");
    EXPECT_EQ(data->getPlayerIDByChairNO(1), 7);
    // A miss is answered by type: -1 for a user or chair number, 0 for a deposit, an empty string
    // for a name and null for a record.
    EXPECT_EQ(data->getPlayerIDByChairNO(4), -1);
    EXPECT_EQ(data->getChairNOByUserID(8), 2);
    EXPECT_EQ(data->getChairNOByUserID(9), -1);
    EXPECT_EQ(data->getDepositByUserId(8), 80);
    EXPECT_EQ(data->getDepositByChairNO(1), 70);
    // A deposit of 0 therefore does not tell an empty chair from a player who has nothing.
    EXPECT_EQ(data->getDepositByChairNO(0), 0);
    EXPECT_TRUE(data->isTablePlayer(7));
    EXPECT_FALSE(data->isTablePlayer(9));
    EXPECT_FALSE(data->isVisitor(7));
    // A user who is not seated is not taken for a visitor either, so isVisitor is not the opposite
    // of isTablePlayer.
    EXPECT_FALSE(data->isVisitor(9));
    EXPECT_TRUE(data->isPlayerEnter(2));
    EXPECT_EQ(data->isUnwelcome(7), 0);
    EXPECT_EQ(data->isKnow(7), 0);
    EXPECT_EQ(data->getUserNameByID(7), "seven");
    EXPECT_EQ(data->getUserNameByChairNO(2), "eight");
    EXPECT_EQ(data->getUserNameByChairNO(3), "");
    // The nickname follows in brackets only when there is one: user 7 gives "seven[Qi]", user 8
    // plain "eight".
    EXPECT_EQ(data->getPlayerNameByChairNO(1), "seven[Qi]");
    EXPECT_EQ(data->getPlayerNameByChairNO(2), "eight");
    EXPECT_EQ(data->getPlayerNameByUserID(9), "");
    EXPECT_EQ(data->getGamePlayerByUserID(9), nullptr);
}

TEST_F(GameDataTest, RemovingAPlayerFreesItsPopularity) {
    seat(7, 1, "seven");
    seat(8, 2, "eight");
    // User 9 gets a popularity slot but no seat, which shows that players and popularity are
    // stored separately.
    for (int user : {7, 8, 9}) {
        _tagGetPopularityInfoQuibOK info = popularity(user);
        data->SetPopularityInfo(&info);
    }
    // The chair leads to its player, and that player's id to the slot: chair 1 is user 7, so the
    // seat and slot of 7 go together.
    data->removeGamePlayerByChairNo(1);
    EXPECT_FALSE(data->isTablePlayer(7));
    EXPECT_EQ(popularityUsers(), std::vector<int>({8, 9}));

    data->removeGamePlayerByChairNo(4);  // nobody there
    EXPECT_EQ(data->getGamePlayers().size(), 1u);

    data->removeGamePlayerByUserId(9);  // not seated: the slot goes all the same
    EXPECT_EQ(popularityUsers(), std::vector<int>({8}));
    data->removeGamePlayerByUserId(8);
    EXPECT_TRUE(data->getGamePlayers().empty());
    EXPECT_TRUE(popularityUsers().empty());
}

TEST_F(GameDataTest, ClearingThePlayersKeepsThePopularity) {
    seat(7, 1, "seven");
    _tagGetPopularityInfoQuibOK info = popularity(7);
    data->SetPopularityInfo(&info);
    // Unlike the removals by chair or user, clearing empties only the player list, so user 7 can
    // still be looked up.
    data->clearGamePlayer();
    EXPECT_TRUE(data->getGamePlayers().empty());
    EXPECT_EQ(popularityUsers(), std::vector<int>({7}));
}

TEST_F(GameDataTest, TableAndChairGoToTheCoreAndTheOwnRecord) {
    hall.user.userId = 7;
    data->setChairNo(2);  // no record yet: the core alone
    EXPECT_EQ(hall.chairNo, 2);
    EXPECT_TRUE(data->getGamePlayers().empty());

    seat(7, 1, "seven");
    seat(8, 3, "eight");
    // Only the entry whose id equals the hall's user, 7, follows the change. User 8 stays on chair
    // 3.
    data->setTableNo(15);
    data->setChairNo(4);
    EXPECT_EQ(hall.tableNo, 15);
    EXPECT_EQ(hall.chairNo, 4);
    EXPECT_EQ(data->getGamePlayerByUserID(7)->nTableNO, 15);
    EXPECT_EQ(data->getChairNOByUserID(7), 4);
    EXPECT_EQ(data->getChairNOByUserID(8), 3);
}

TEST_F(GameDataTest, PopularityGoesToTheUsersSlotElseTheFirstFree) {
    // There are eight slots and they fill in order, so user n lands in slot n - 1.
    for (int user = 1; user <= 8; ++user) {
        _tagGetPopularityInfoQuibOK info = popularity(user, user * 100);
        data->SetPopularityInfo(&info);
    }
    _tagGetPopularityInfoQuibOK ninth = popularity(9);
    data->SetPopularityInfo(&ninth);  // all taken: dropped
    EXPECT_EQ(data->GetPopularityInfo(9), nullptr);

    data->removeGamePlayerByUserId(2);  // slot 1 is free now, before user 5's slot 4
    _tagGetPopularityInfoQuibOK update = popularity(5, 555);
    // The user's own slot must be searched for through the whole list before a free one is taken.
    // Stopping at the first free slot would store user 5 twice.
    data->SetPopularityInfo(&update);
    EXPECT_EQ(data->GetPopularityInfo(5)->nFlowerCount, 555);
    EXPECT_EQ(data->GetPopularityInfo(2), nullptr);  // the free slot stayed free
    // User 9 fits only because the update left slot 1 free. A second entry for user 5 would have
    // used it up and 9 would be dropped again.
    data->SetPopularityInfo(&ninth);
    EXPECT_EQ(popularityUsers(), std::vector<int>({1, 3, 4, 5, 6, 7, 8, 9}));

    // A record for user 0, a null record and a negative id must all be taken without a crash and
    // without a result.
    _tagGetPopularityInfoQuibOK nobody = popularity(0);
    data->SetPopularityInfo(&nobody);
    data->SetPopularityInfo(nullptr);
    EXPECT_EQ(data->GetPopularityInfo(-1), nullptr);
}

TEST_F(GameDataTest, PopularityOfUserZeroIsTheLoggedOnUser) {
    // User 0 is replaced by the hall's user id. While that is 0 as well, the lookup must give null
    // and not hand out an unused slot.
    EXPECT_EQ(data->GetPopularityInfo(0), nullptr);  // nobody logged on
    hall.user.userId = 3;
    _tagGetPopularityInfoQuibOK info = popularity(3, 12);
    data->SetPopularityInfo(&info);
    // Now 0 leads to user 3, whose record holds 12 flowers.
    ASSERT_NE(data->GetPopularityInfo(0), nullptr);
    EXPECT_EQ(data->GetPopularityInfo(0)->nFlowerCount, 12);
}

TEST_F(GameDataTest, PropCountChangesOnlyThatUsersSlot) {
    for (int user = 1; user <= 5; ++user) {
        _tagGetPopularityInfoQuibOK info = popularity(user, 1);
        info.nEggCount = 1;
        data->SetPopularityInfo(&info);
    }
    data->UpdatePropCount(4, PROP_FLOWER, 30);  // slot 3
    data->UpdatePropCount(4, PROP_EGG, 40);
    // A prop index that is neither flower nor egg must change no count, so 99 may not turn up
    // anywhere.
    data->UpdatePropCount(4, static_cast<enPROP_INDEX>(3), 99);
    data->UpdatePropCount(6, PROP_FLOWER, 99);  // no slot: nothing
    // The counts started at 1, so both a write to a wrong slot and a slot wiped to zero would
    // show.
    for (int user = 1; user <= 5; ++user) {
        const _tagGetPopularityInfoQuibOK* slot = data->GetPopularityInfo(user);
        EXPECT_EQ(slot->nFlowerCount, user == 4 ? 30 : 1) << user;
        EXPECT_EQ(slot->nEggCount, user == 4 ? 40 : 1) << user;
    }
    // Updating a user without a slot must not create one.
    EXPECT_EQ(data->GetPopularityInfo(6), nullptr);
}

TEST_F(GameDataTest, DepositTitles) {
    struct Case {
        int deposit;
        const char* title;
    };
    // From 100 on, each limit is twice the one before and belongs to the higher title: 199 is
    // still "casualworker", 200 is "contractlabor". The last limit is 100 * 2^18 = 26214400. Below
    // 100 there is one title for 0 to 99 and one for all negative values. Both ends of the int
    // range are included, so a limit computed by doubling must not overflow.
    const Case cases[] = {
        {-1, "liabilities"},       {0, "waitjob"},
        {99, "waitjob"},           {100, "casualworker"},
        {199, "casualworker"},     {200, "contractlabor"},
        {400, "formalworker"},     {799, "formalworker"},
        {800, "viceofficer"},      {1599, "viceofficer"},
        {1600, "officer"},         {3200, "vicemanager"},
        {6400, "manager"},         {12800, "vicegeneral"},
        {25600, "generalmanager"}, {51200, "viceceo"},
        {102400, "ceo"},           {204800, "director"},
        {409600, "vicechairman"},  {819200, "chairman"},
        {1638400, "rich"},         {3276800, "hugerich"},
        {6553600, "superrich"},    {13107200, "supersuper"},
        {26214399, "supersuper"},  {26214400, "numberone"},
        {2147483647, "numberone"}, {-2147483647 - 1, "liabilities"},
    };
    for (const Case& c : cases) {
        // The callee is not told the buffer's size, so the caller must leave room for the longest
        // title, "generalmanager", which takes 14 characters and the terminator.
        char title[16] = {};
        data->getDepositLevelAlitas(c.deposit, title);
        EXPECT_STREQ(title, c.title) << c.deposit;
    }
}

TEST_F(GameDataTest, LevelNamesArePiecesEndedByABar) {
    // A piece counts only once its bar has been seen, so "expert" without a closing bar is
    // dropped.
    data->onGetLevel("novice|regular|expert");
    EXPECT_EQ(data->getLevelNames(), std::vector<std::string>({"novice", "regular"}));
    data->onGetLevel("novice|regular|expert|");
    // Three names and not five: the second call started from an empty list.
    EXPECT_EQ(data->getLevelNames(), std::vector<std::string>({"novice", "regular", "expert"}));
}

// The hall sends its level list again on every login; the list must not grow each time.
TEST_F(GameDataTest, LevelListIsReplacedNotAppended) {
    data->onGetLevel("a|b|");
    data->onGetLevel("c|");
    EXPECT_EQ(data->getLevelNames(), std::vector<std::string>({"c"}));
    // Names arrive in GBK and are kept in UTF-8, so each of these two-byte characters becomes
    // three bytes.
    data->onGetLevel("\xD0\xC2\xCA\xD6|\xB8\xDF\xCA\xD6|");  // GBK
    EXPECT_EQ(data->getLevelNames(),
              std::vector<std::string>({"\xE6\x96\xB0\xE6\x89\x8B", "\xE9\xAB\x98\xE6\x89\x8B"}));
}

TEST_F(GameDataTest, VersionCheckResultIsKept) {
    // A new session must start with zeros and empty strings, before any version check has
    // answered.
    EXPECT_EQ(data->getVersionState(), 0);
    EXPECT_EQ(data->getUpdateWay(), 0);
    EXPECT_FALSE(data->getUpdateOverlook());
    EXPECT_EQ(data->getVersionNumber(), "");
    EXPECT_STREQ(data->getVersionDescription(), "");
    data->setVersionState(2);
    data->setUpdateWay(1);
    data->setUpdateOverlook(true);
    data->setVersionNumber("2.5.1");
    // The string is a temporary that dies with this statement, so the session must copy it. Of its
    // 600 characters 511 are kept, followed by the terminator.
    data->setVersionDescription(std::string(600, 'd').c_str());
    EXPECT_EQ(data->getVersionState(), 2);
    EXPECT_EQ(data->getUpdateWay(), 1);
    EXPECT_TRUE(data->getUpdateOverlook());
    EXPECT_EQ(data->getVersionNumber(), "2.5.1");
    EXPECT_EQ(std::string(data->getVersionDescription()), std::string(511, 'd'));
}

TEST_F(GameDataTest, MembershipRefreshGoesToTheHallCore) {
    // The session only passes the request on, once for each call, and leaves the refresh itself to
    // the core.
    data->updateMemberInfo();
    EXPECT_EQ(hall.memberRefreshes, 1);
}

// Counts the living objects, so the test can tell that one was destroyed without touching freed
// memory.
struct CountedWrap : PayWrap {
    static int alive;
    CountedWrap() { ++alive; }
    ~CountedWrap() override { --alive; }
    // The new object comes back with its first reference owned by the autorelease pool. A wrap
    // that nobody retains is therefore gone after the next drain.
    static PayWrap* make() { return engine::finishCreate(new CountedWrap(), true); }
};
int CountedWrap::alive = 0;

TEST_F(GameDataTest, PayWrapIsMadeAndHeldForTheSession) {
    EXPECT_EQ(data->getPayWrap(), nullptr);  // no store installed

    PayWrap::installMaker(CountedWrap::make);
    // The present session has no wrap, so it is purged and built again now that a maker is
    // installed. The purge frees the old object, so data has to be fetched anew.
    GameData::purgeGameData();
    data = GameData::sharedGameData();
    PayWrap* made = data->getPayWrap();
    ASSERT_NE(made, nullptr);
    // The pool's reference must go first, so that the count shows what the session itself holds.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(made->referenceCount(), 1u);  // the session's own

    // The session holds the only reference here. Releasing the old wrap before noticing that it is
    // the same one would destroy it.
    data->setPayWrap(made);  // the same: nothing changes
    EXPECT_EQ(made->referenceCount(), 1u);
    PayWrap* other = CountedWrap::make();
    // The session retains the new wrap and releases the old one, so after the drain other lives by
    // the session's reference alone.
    data->setPayWrap(other);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(CountedWrap::alive, 1);  // the first one is gone
    EXPECT_EQ(data->getPayWrap(), other);

    // Purging the session releases its wrap, which brings the count to 0. TearDown purges once
    // more and must find nothing left to do.
    GameData::purgeGameData();
    EXPECT_EQ(CountedWrap::alive, 0);
    // The maker is shared by the whole process and would otherwise stay installed for the tests
    // that follow.
    PayWrap::installMaker(nullptr);
}

}  // namespace
