// The table state over a fake hall: titles, the game information, the replies and notices
// that change the players, and the bounds on what the server's records carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/game/framework/FrameworkFakes.h"

namespace {

using frameworkfakes::TableFixtureBase;

class TableStateTest : public ::testing::Test, public TableFixtureBase {
protected:
    // A reply: `before` bytes of record, a 60-byte player header with the count at +8, then
    // `players` records of users 601, 602 ...
    static std::string withPlayers(size_t before, int count, int players) {
        // For withPlayers(1096, 3, 3) the count lies at byte 1104 and the first player at byte
        // 1156. The count and the number of records appended are separate arguments, so a test can
        // make the header claim more players than the payload holds.
        std::string payload(before + 60, '\0');
        std::memcpy(&payload[before + 8], &count, 4);
        for (int i = 0; i < players; ++i) {
            _tagSOLO_PLAYER player = soloPlayer(601 + i, i);
            payload.append(reinterpret_cast<const char*>(&player), sizeof player);
        }
        return payload;
    }
};

// Neighbouring rows sit on both sides of a limit: the score title changes between 49 and 50 and
// between 433199 and 433200, the deposit title between -1 and 0 and between 26214399 and 26214400.
// A negative score shares its title with zero, but a negative deposit has one of its own.
TEST_F(TableStateTest, TitlesAtTheirBounds) {
    struct Case {
        int value;
        const char* score;
        const char* deposit;
    } cases[] = {
        {-1, "短工", "负债"},         {0, "短工", "待业"},
        {49, "短工", "待业"},         {50, "长工", "待业"},
        {100, "长工", "临时工"},      {433199, "超级富豪", "副董事长"},
        {433200, "首富", "副董事长"},     {26214399, "首富", "超级大富豪"},
        {26214400, "首富", "世界首富"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app->getScoreLevel(c.value), c.score) << c.value;
        EXPECT_EQ(app->getDepositLevel(c.value), c.deposit) << c.value;
    }
    // Whole even where an 11-byte buffer would have cut it (5 characters, 15 bytes).
    EXPECT_EQ(app->getDepositLevel(13107200).size(), 15u);
    EXPECT_EQ(app->getDepositLevelAlitas(-1), "liabilities");
}

TEST_F(TableStateTest, LevelNamesAreBoundedToTwentyOne) {
    std::string levels;
    // Builds 25 names, L0 to L24, each ended by a bar. The first 21 are kept, so index 20 is the
    // last with a name; 21 and -1 both give an empty string.
    for (int i = 0; i < 25; ++i) levels += "L" + std::to_string(i) + "|";
    GameData::sharedGameData()->onGetLevel(levels.c_str());
    EXPECT_EQ(app->GetLevelByID(0), "L0");
    EXPECT_EQ(app->GetLevelByID(20), "L20");
    EXPECT_EQ(app->GetLevelByID(21), "");
    EXPECT_EQ(app->GetLevelByID(-1), "");
}

TEST_F(TableStateTest, ClearingTheTableKeepsTheBoutCount) {
    CGameInfoEx* info = app->GetGameInfo();
    _tagGAME_START_INFO start{};
    start.status = SK_TABLE_PLAY;
    start.currentChair = 3;
    info->NTF_GameStart(&start);
    _tagGAME_WIN_RESULT result{};
    for (int i = 0; i < 3; ++i) info->NTF_GameWin(&result);
    // With true the three results stay counted while the current chair and the playing state are
    // reset. The second call, with false, takes the count back to 0 as well.
    app->clearGameTableInfo(true);
    EXPECT_EQ(info->GetBoutCount(), 3);
    EXPECT_EQ(info->GetCurrentChairNO(), 0);
    EXPECT_FALSE(info->IsGamePlaying());
    app->clearGameTableInfo(false);
    EXPECT_EQ(info->GetBoutCount(), 0);
}

TEST_F(TableStateTest, GameStartResetsReadyBitsAndTheStandingUnit) {
    CGameInfoEx* info = app->GetGameInfo();
    _tagSTART_GAME ready{501, 33, 7, 2};
    info->NTF_StartGame(&ready);
    EXPECT_TRUE(info->IsChairReady(2));
    _tagSTART_GAME outside{501, 33, 7, 5};  // a chair beyond the table's
    info->NTF_StartGame(&outside);
    EXPECT_FALSE(info->IsChairReady(5));
    // The start has to wipe the ready bit that chair 2 set above and leave no chair standing,
    // which is -1. The play status makes the table wait for a throw, and the 15 of throwWait is
    // handed on unchanged.
    _tagGAME_START_INFO start{};
    start.status = SK_TABLE_PLAY;
    start.throwWait = 15;
    info->NTF_GameStart(&start);
    EXPECT_FALSE(info->IsChairReady(2));
    EXPECT_EQ(app->GetPublicInfo()->standingChair, -1);
    EXPECT_TRUE(app->IsWaittingThrow());
    EXPECT_EQ(app->GetThrowWait(), 15);
}

TEST_F(TableStateTest, PlayerBlocksExistForTheFiveChairsOnly) {
    ASSERT_NE(app->GetPlayerInfo(4), nullptr);
    // The block must lie inside the table's own memory, not in a copy. Blocks are 36 bytes apart
    // from byte 10364, so chair 4's starts at 10508.
    EXPECT_EQ(reinterpret_cast<char*>(app->GetPlayerInfo(4)) -
                  static_cast<char*>(app->GetTableInfo()),
              10364 + 4 * 36);
    EXPECT_EQ(app->GetPlayerInfo(5), nullptr);
    EXPECT_EQ(app->GetPlayerInfo(-1), nullptr);
}

TEST_F(TableStateTest, EnterReplyPlayersAreBoundedByPayloadAndChairs) {
    struct Case {
        const char* what;
        int count;
        int players;
        int expected;  // players afterwards; 1 is the list left as it was
    } cases[] = {
        {"three players", 3, 3, 3},
        {"no players", 0, 0, 0},
        {"count beyond the payload", 4, 3, 1},
        {"count beyond the chairs", 6, 6, 1},
        {"negative count", -1, 0, 1},
    };
    // User 900 is put in before each case to tell a refused reply from an empty one. A bad count
    // is refused as a whole, not cut down to what fits, so user 900 stays and the list has 1
    // player; a valid count of 0 empties it.
    for (const Case& c : cases) {
        GameData::sharedGameData()->clearGamePlayer();
        _tagSOLO_PLAYER kept = soloPlayer(900, 1);
        GameData::sharedGameData()->addGamePlayerBySoloPlayer(&kept);
        std::string reply = withPlayers(1096, c.count, c.players);
        reply[0] = 42;
        app->OnEnterGameOK(reply.data(), reply.size());
        EXPECT_EQ(playerCount(), c.expected) << c.what;
        // The first word is taken over even when the player list is refused, so a bad count does
        // not discard the rest of the reply.
        EXPECT_EQ(app->GetEnterInfo()->words[0], 42) << c.what;
    }
}

TEST_F(TableStateTest, RejoinReplyCopiesTheImageAndItsPlayers) {
    std::string reply = withPlayers(10560, 2, 2);
    int banker = 3, word752 = 77;
    // The banker is word 13 of the image, at byte 52. The word at byte 752 has to turn up as
    // rejoinWord in the enter information.
    std::memcpy(&reply[4 * 13], &banker, 4);
    std::memcpy(&reply[752], &word752, 4);
    app->OnEnterGameDXXW(reply.data(), reply.size());
    EXPECT_TRUE(app->IsGameRunning());
    EXPECT_EQ(app->GetGameInfo()->GetBanker(), 3);
    EXPECT_EQ(app->GetEnterInfo()->rejoinWord, 77);
    EXPECT_EQ(playerCount(), 2);
    EXPECT_EQ(app->getUserName(1), "p");

    // Five is a valid number of chairs, but only two records follow, so it is the payload's length
    // that refuses this list. The two players from the first reply stay.
    std::string tooMany = withPlayers(10560, 5, 2);
    app->OnEnterGameDXXW(tooMany.data(), tooMany.size());
    EXPECT_EQ(playerCount(), 2);
}

TEST_F(TableStateTest, UserPositionReplacesPlayersWithinItsBounds) {
    // The fixed part is 68 bytes, with the count at byte 16, a 32-byte block at bytes 20 to 51 and
    // the players from byte 68. The block is looked for in two places afterwards, the enter
    // information and the table's memory from byte 1048 or before.
    std::string notice(68, '\0');
    int count = 2;
    std::memcpy(&notice[16], &count, 4);
    std::memset(&notice[20], 'B', 32);
    for (int i = 0; i < 2; ++i) {
        _tagSOLO_PLAYER player = soloPlayer(701 + i, i);
        notice.append(reinterpret_cast<const char*>(&player), sizeof player);
    }
    app->NTF_UserPosition(reinterpret_cast<const _tagUser_Position*>(notice.data()),
                          notice.size());
    EXPECT_EQ(playerCount(), 2);
    EXPECT_EQ(app->GetEnterInfo()->positionBlock[31], 'B');
    EXPECT_EQ(static_cast<char*>(app->GetTableInfo())[1048], 'B');

    // The same two records now come with a count of 3. Reading a third would run past the end of
    // the notice, so the list has to stay as it was, with user 701 still at chair 0.
    count = 3;  // one more than the notice holds
    std::memcpy(&notice[16], &count, 4);
    app->NTF_UserPosition(reinterpret_cast<const _tagUser_Position*>(notice.data()),
                          notice.size());
    EXPECT_EQ(playerCount(), 2);
    EXPECT_EQ(app->GetGamePlayerByUserID(701)->nChairNO, 0);
}

TEST_F(TableStateTest, SoloTableSeatsTheUserOnlyAtATableChair) {
    // Writes the own user id into one word of the list that starts at byte 12, and leaves the
    // other words 0. The count of 0 means that no player records follow.
    auto notice = [](int ownIndex) {
        std::string record(64, '\0');
        int table = 12, count = 0, me = 501;
        std::memcpy(&record[4], &table, 4);
        std::memcpy(&record[8], &count, 4);
        std::memcpy(&record[12 + 4 * ownIndex], &me, 4);
        return record;
    };
    std::string atThree = notice(3);
    app->resetDataBySoloTable(reinterpret_cast<const _tagSOLO_TABLE*>(atThree.data()),
                              atThree.size());
    EXPECT_EQ(app->GetChairNO(), 3);
    EXPECT_EQ(app->GetTableNO(), 12);
    // Index 9 puts the id at byte 48, still inside the 64-byte record, so a check of the length
    // alone would let it through. The chair has to stay at 3 from the first notice.
    std::string atNine = notice(9);  // a chair word beyond the five chairs
    app->resetDataBySoloTable(reinterpret_cast<const _tagSOLO_TABLE*>(atNine.data()),
                              atNine.size());
    EXPECT_EQ(app->GetChairNO(), 3);
}

TEST_F(TableStateTest, PlayerNoticesFollowTheRoomAndChairRules) {
    _tagSOLO_PLAYER late = soloPlayer(777, 2);
    app->GameRun();
    // A game is running and the room lacks the setting for entering during play, so the newcomer
    // is dropped. The same notice is accepted once that setting is on.
    app->NTF_PlayerEnter(&late);
    EXPECT_EQ(app->GetGamePlayerByUserID(777), nullptr);
    hall.room.configs = CGameWinApp::kConfigEnterWhilePlaying;
    app->NTF_PlayerEnter(&late);
    ASSERT_NE(app->GetGamePlayerByUserID(777), nullptr);

    // User 777 sits at chair 2, so a notice naming chair 8 changes nothing and returns false. A
    // repeated notice also returns false, so true means that something changed.
    _tagUser_Clothing atChair8{777, 8, 5};
    EXPECT_FALSE(app->NTF_UserClothing(&atChair8));
    _tagUser_Clothing dressed{777, 2, 5};
    EXPECT_TRUE(app->NTF_UserClothing(&dressed));
    EXPECT_EQ(app->GetGamePlayerByUserID(777)->nClothingID, 5);
    EXPECT_FALSE(app->NTF_UserClothing(&dressed));  // already wears it

    _tagUser_Bemember member{777, 2, 1};
    EXPECT_TRUE(app->NTF_UserBeMember(&member));
    EXPECT_TRUE(app->IsMember(777));
    EXPECT_FALSE(app->NTF_UserBeMember(&member));

    // The last field is the table. An abort for table 8 must not remove a player of table 7, even
    // though the user and chair match.
    _tagGAME_ABORT otherTable{777, 2, {}, 8};
    app->NTF_PlayerAbort(&otherTable);
    EXPECT_NE(app->GetGamePlayerByUserID(777), nullptr);
    _tagGAME_ABORT left{777, 2, {}, 7};
    app->NTF_PlayerAbort(&left);
    EXPECT_EQ(app->GetGamePlayerByUserID(777), nullptr);
}

TEST_F(TableStateTest, GameWinUpdatesUnskippedPlayersAndTheHallFlag) {
    seatFive();
    // With this option the deposit change decides between win, loss and draw: every score change
    // below is +5, yet users 501 and 502 lose.
    hall.room.options = CGameWinApp::kOptionPlayDeposit;
    _tagGAME_WIN win{};
    for (int chair = 0; chair < 5; ++chair) {
        win.oldDeposits[chair] = 1000;
        // The new deposit is the record's old one plus the change, so chair 0 ends with 1000 - 20
        // = 980. Chair 2 has a change of 0, which counts as a draw and still as a bout.
        win.depositDiffs[chair] = (chair - 2) * 10;  // -20, -10, 0, 10, 20
        win.oldScores[chair] = 50;
        win.scoreDiffs[chair] = 5;
        win.levels[chair] = chair + 1;
        std::memcpy(win.levelNames[chair], "LLLLLLLLLLLLLLLL", 16);  // no terminator
    }
    // Bit 4 skips chair 4, so user 505 keeps zeros throughout, although the record carries values
    // for that chair too.
    win.skipMask = 1u << 4;
    app->NotifyGameWin(&win);
    struct Expect {
        int user, deposit, wins, losses, standOffs, bouts;
    } expected[] = {
        {501, 980, 0, 1, 0, 1}, {502, 990, 0, 1, 0, 1}, {503, 1000, 0, 0, 1, 1},
        {504, 1010, 1, 0, 0, 1}, {505, 0, 0, 0, 0, 0},  // skipped
    };
    for (const Expect& e : expected) {
        const _tagGAMEPLAYER* p = app->GetGamePlayerByUserID(e.user);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->nDeposit, e.deposit) << e.user;
        EXPECT_EQ(p->nWin, e.wins) << e.user;
        EXPECT_EQ(p->nLoss, e.losses) << e.user;
        EXPECT_EQ(p->nStandOff, e.standOffs) << e.user;
        EXPECT_EQ(p->nBout, e.bouts) << e.user;
    }
    EXPECT_EQ(app->GetGamePlayerByUserID(501)->nScore, 55);
    // The name fills all 16 bytes and has no terminator, so it is compared by length; reading it
    // as a C string would run on into the next field.
    EXPECT_EQ(std::string(app->GetGamePlayerByUserID(501)->szLevelName, 16),
              "LLLLLLLLLLLLLLLL");
    EXPECT_EQ(gameHall.flags, 0xFFu & ~GameHall::kFlagGameInfoKnown);
}

// Regression: an old value and a change from the server whose sum leaves the int range
// overflowed (undefined behaviour); the sum now stops at the range's ends.
TEST_F(TableStateTest, AResultsSumsStayWithinTheirRange) {
    seatFive();
    _tagGAME_WIN win{};
    win.oldScores[0] = INT32_MAX;
    win.scoreDiffs[0] = 10;
    win.oldDeposits[0] = INT32_MIN;
    win.depositDiffs[0] = -1;
    // Every bit but the lowest is set, so only chair 0 is updated. Its score would pass the top of
    // the range by 10 and its deposit the bottom by 1.
    win.skipMask = ~1u;
    app->NotifyGameWin(&win);
    EXPECT_EQ(app->GetGamePlayerByUserID(501)->nScore, INT32_MAX);
    EXPECT_EQ(app->GetGamePlayerByUserID(501)->nDeposit, INT32_MIN);
}

TEST_F(TableStateTest, SingleGamePlayersReplaceTheList) {
    _tagGAMEPLAYER players[5] = {};
    for (int chair = 0; chair < 5; ++chair) {
        players[chair].nUserID = 11 + chair;
        players[chair].nChairNO = chair;
        std::snprintf(players[chair].szUserName, sizeof players[chair].szUserName, "npc%d", chair);
    }
    // No count goes with the array, so it holds a record for each of the five chairs.
    app->SetSingleGamePlayer(players);
    EXPECT_EQ(playerCount(), 5);
    EXPECT_EQ(app->GetUserNameByChairNO(3), "npc3");
}

TEST_F(TableStateTest, DepositMovesInGameOnlyForASeatedPlayerOfADepositRoom) {
    EXPECT_FALSE(app->IsTakeDepositInGame());
    hall.room.options = CGameWinApp::kOptionPlayDeposit;
    EXPECT_FALSE(app->IsTakeDepositInGame());
    // The room option alone was not enough above; the answer turns true only with this setting as
    // well.
    hall.room.configs = CGameWinApp::kConfigDepositInGame;
    EXPECT_TRUE(app->IsTakeDepositInGame());
    // The bit is added to the deposit setting, not put in its place, and asking to leave is then
    // refused.
    hall.room.configs |= CGameWinApp::kConfigRandomRoom;
    EXPECT_FALSE(app->IsAllowAskExit());
}

}  // namespace
