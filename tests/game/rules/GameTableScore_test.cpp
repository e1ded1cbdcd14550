/*
 * Checks how the outcome of a hand is turned into points, sides and win streaks. No cards are
 * dealt or thrown: where a hand is needed, its king, guard, kind and places are planted on a fresh
 * table through CGameTableTestAccess. That has to happen before CalcWinPoints or FillupGameWin is
 * called, because both score from that state, and the winning side is then read back from the
 * table. Arrays are indexed by chair, so a 1 in slot 2 of the places means that chair 2 went out
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "tests/game/rules/GameTableTestAccess.h"
#include "tests/game/rules/HandDriver.h"

namespace {

using rules_test::NewGameTable;

using rules_test::kBieLiu;
using rules_test::kBieSan;

struct ScoreCase {
    const char* what;
    unsigned room;
    int king;
    // Equal to king when the king plays alone; the rows with a "du" kind are set up that way.
    int guard;
    int kind;
    std::vector<int> places;
    std::vector<int> points;
    // Expected GetWinningSide(): 1 when the king's side gains, 2 when the other chairs gain, 0
    // when nobody does.
    int side;
};

// The hand's points from the places: BieSan scores the three other chairs' places
// (1: 4, 2: 2, 3: 0, 4: -2, 5: -4), BieLiu the places of the king and the guard.
TEST(CalcWinPoints, WorkedScores) {
    // clang-format off
    const std::vector<ScoreCase> cases = {
        // s = 4 + 0 - 4 = 0.
        {"BieSan an bao, others 1 3 5", kBieSan, 0, 1, SK_BAO_AN_BAO, {2, 4, 1, 3, 5}, {0, 0, 0, 0, 0}, 0},
        // s = 2 x (4 + 2 + 0) = 12; king and guard 12 x -3 / 2 = -18.
        {"BieSan ming bao, others 1 2 3", kBieSan, 0, 1, SK_BAO_MING_BAO, {4, 5, 1, 2, 3}, {-18, -18, 12, 12, 12}, 2},
        // s = -2 - 4 + 0 = -6; king and guard +9.
        {"BieSan an bao, others 3 4 5", kBieSan, 3, 4, SK_BAO_AN_BAO, {3, 4, 5, 1, 2}, {-6, -6, -6, 9, 9}, 1},
        {"BieSan ming du, king first", kBieSan, 2, 2, SK_BAO_MING_DU, {2, 3, 1, 4, 5}, {-12, -12, 48, -12, -12}, 1},
        {"BieSan ming du, king second", kBieSan, 2, 2, SK_BAO_MING_DU, {1, 3, 2, 4, 5}, {12, 12, -48, 12, 12}, 2},
        {"BieSan an du, king first", kBieSan, 2, 2, SK_BAO_AN_DU, {2, 3, 1, 4, 5}, {-6, -6, 24, -6, -6}, 1},
        {"BieSan an du, king second", kBieSan, 2, 2, SK_BAO_AN_DU, {1, 3, 2, 4, 5}, {0, 0, 0, 0, 0}, 0},
        {"BieSan an du, king last", kBieSan, 2, 2, SK_BAO_AN_DU, {1, 3, 5, 4, 2}, {6, 6, -24, 6, 6}, 2},
        // f = 2 x (6 - 1 - 2) = 6: king 2f, guard f, the others -f.
        {"BieLiu ming bao, king 1 guard 2", kBieLiu, 0, 1, SK_BAO_MING_BAO, {1, 2, 3, 4, 5}, {12, 6, -6, -6, -6}, 1},
        // f = 6 - 3 - 4 = -1.
        {"BieLiu an bao, king 3 guard 4", kBieLiu, 0, 1, SK_BAO_AN_BAO, {3, 4, 1, 2, 5}, {-2, -1, 1, 1, 1}, 2},
        {"BieLiu ming du, king second", kBieLiu, 4, 4, SK_BAO_MING_DU, {1, 3, 4, 5, 2}, {0, 0, 0, 0, 0}, 0},
        {"BieLiu ming du, king first", kBieLiu, 4, 4, SK_BAO_MING_DU, {2, 3, 4, 5, 1}, {-6, -6, -6, -6, 24}, 1},
        {"BieLiu an du, king last", kBieLiu, 4, 4, SK_BAO_AN_DU, {1, 2, 3, 4, 5}, {3, 3, 3, 3, -12}, 2},
    };
    // clang-format on
    for (const ScoreCase& c : cases) {
        // A new table for each row keeps the roles, places and winning side of one case from
        // leaking into the next.
        auto table = NewGameTable(c.room);
        CGameTableTestAccess::SetRoles(*table, c.king, c.guard, c.kind);
        CGameTableTestAccess::SetPlaces(
            *table, {c.places[0], c.places[1], c.places[2], c.places[3], c.places[4]});
        auto result = std::make_unique<_tagGAME_WIN_RESULT>();
        // Left uninitialised on purpose of the check below: CalcWinPoints has to write all five
        // entries, zeros included, for a drawn row to match.
        int points[SK_CHAIRS];
        table->CalcWinPoints(result.get(), 0, points);
        EXPECT_EQ(std::vector<int>(points, points + SK_CHAIRS), c.points) << c.what;
        EXPECT_EQ(table->GetWinningSide(), c.side) << c.what;
        // Points only change hands between chairs, so they add up to zero: -18 - 18 + 12 + 12 + 12
        // = 0.
        EXPECT_EQ(std::accumulate(points, points + SK_CHAIRS, 0), 0) << c.what;
        EXPECT_EQ(result->finished, 1);
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            // The record codes each chair's result from the sign of its points: 1 won, 2 lost, 0
            // even.
            int won = points[chair] > 0 ? 1 : points[chair] < 0 ? 2 : 0;
            EXPECT_EQ(result->results[chair], won) << c.what << " chair " << chair;
            // A king with a separate guard is marked 5 and the guard carries the kind; a king
            // alone carries the kind himself. With king 0 and guard 1 the roles are {5, kind, 0,
            // 0, 0}.
            int role = chair == c.king ? (c.king == c.guard ? c.kind : 5)
                                       : (chair == c.guard ? c.kind : 0);
            EXPECT_EQ(result->roles[chair], role) << c.what << " chair " << chair;
        }
    }
}

// The places alone give {-18, -18, 12, 12, 12}, as in the ming bao row above. The shut-out then
// moves 2 points from chair 1 to chair 3, which makes -20 and 14 and keeps the sum at zero.
TEST(CalcWinPoints, ShutOutByTheOtherSidePaysTheShutter) {
    auto table = NewGameTable(kBieSan);
    CGameTableTestAccess::SetRoles(*table, 0, 1, SK_BAO_MING_BAO);
    CGameTableTestAccess::SetPlaces(*table, {4, 5, 1, 2, 3});
    CGameTableTestAccess::SetShutOut(*table, 1, 3);  // the guard, by the other side
    CGameTableTestAccess::SetShutOut(*table, 4, 2);  // by a friend: nothing
    auto result = std::make_unique<_tagGAME_WIN_RESULT>();
    int points[SK_CHAIRS];
    table->CalcWinPoints(result.get(), 0, points);
    EXPECT_EQ(std::vector<int>(points, points + SK_CHAIRS),
              (std::vector<int>{-18, -20, 12, 14, 12}));
    // The flag marks the chair that was shut out, not the one that did it, and stays 0 for chair
    // 4, whose shutter is on its own side.
    EXPECT_EQ(std::vector<int>(result->shutByOtherSide, result->shutByOtherSide + SK_CHAIRS),
              (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(result->results[1], 2) << "results are those before the shut-out payments";
}

TEST(FillupGameWin, StreaksSidesAndTheScoreChanges) {
    auto table = NewGameTable(kBieSan);
    CGameTableTestAccess::SetRoles(*table, 0, 1, SK_BAO_AN_BAO);
    CGameTableTestAccess::SetPlaces(*table, {1, 2, 3, 4, 5});  // s = 0 - 2 - 4: the king wins
    CGameTableTestAccess::SetEndCode(*table, 1);
    auto result = std::make_unique<_tagGAME_WIN_RESULT>();
    // Places and roles stay as planted between the calls, so each call scores the same win again
    // and lengthens the streaks of chairs 0 and 1.
    for (int hand = 0; hand < 3; ++hand) {
        ASSERT_EQ(table->FillupGameWin(result.get(), sizeof(*result), 0), 1);
    }
    EXPECT_EQ(result->streaks[0], 2) << "the streak as it stood before the third win";
    EXPECT_EQ(result->streaks[2], 0);
    EXPECT_EQ(table->GetWinStreak(0), 3);
    EXPECT_EQ(table->GetWinStreak(1), 3);
    EXPECT_EQ(table->GetWinStreak(4), 0);
    // These codes differ from GetWinningSide(): here 0 is the king, 1 the guard and 2 any other
    // chair.
    EXPECT_EQ(std::vector<int>(result->sides, result->sides + SK_CHAIRS),
              (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_EQ(result->endCode, 1);
    EXPECT_EQ(result->restart, 1);
    EXPECT_EQ(result->finished, 1);
    EXPECT_EQ(result->chairCount, 5);
    EXPECT_EQ(result->gameWin.chairCount, 5);
    EXPECT_EQ(result->gameWin.baseScore, 1);
    EXPECT_EQ(result->gameWin.points[0], 9);  // s = -6, x -3 / 2
    EXPECT_EQ(result->gameWin.scoreDiffs[0], 9);
    EXPECT_EQ(result->gameWin.depositDiffs[0], 0) << "no deposit in this room";
    EXPECT_EQ(result->dealtCards[0][0], -1) << "nothing dealt";
    EXPECT_EQ(table->FillupGameWin(result.get(), 3000, 0), 0) << "a short record is refused";
}

// No roles are planted, so no chair counts as king or guard; the record is still filled and
// accepted, with nobody gaining or paying.
TEST(FillupGameWin, NoDeclarationLeavesEveryChairOnTheOtherSide) {
    auto table = NewGameTable(kBieLiu);
    auto result = std::make_unique<_tagGAME_WIN_RESULT>();
    ASSERT_EQ(table->FillupGameWin(result.get(), sizeof(*result), 0), 1);
    EXPECT_EQ(std::vector<int>(result->sides, result->sides + SK_CHAIRS), (std::vector<int>(5, 2)));
    EXPECT_EQ(std::vector<int>(result->gameWin.points, result->gameWin.points + SK_CHAIRS),
              (std::vector<int>(5, 0)));
}

TEST(FillWinPlaceScores, ByPlace) {
    // Indexed by place. Places 1 to 5 follow 6 - 2 x place, while 0 (not placed) and 6 lie outside
    // the range and score nothing.
    const int expected[] = {0, 4, 2, 0, -2, -4, 0};
    for (int place = 0; place <= 6; ++place) {
        EXPECT_EQ(CGameTable::FillWinPlaceScores(place), expected[place]) << place;
    }
}

}  // namespace
