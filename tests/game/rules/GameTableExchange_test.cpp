#include <gtest/gtest.h>

#include <vector>

#include "tests/game/rules/GameTableTestAccess.h"
#include "tests/game/rules/HandDriver.h"
#include "tests/game/rules/RulesTestSupport.h"
#include "tests/game/rules/StackedDeck.h"

namespace {

using rules_test::Card;
using rules_test::Cards;
using rules_test::DealStacked;
using rules_test::NewGameTable;

using rules_test::kBieLiu;
using rules_test::kBieSan;

// The five threes of the BieSan deck: the spade of the third pack, and the diamond, club,
// heart and spade of the fourth.
const int k3s2 = Card("3s2");
const int k3d3 = Card("3d3");
const int k3c3 = Card("3c3");
const int k3h3 = Card("3h3");
const int k3s3 = Card("3s3");

struct Buy3Expect {
    int flag;
    int seller;
    int three;
    int two;
};

void expectBuy3(const _tagBuy3& record, const std::vector<Buy3Expect>& expected) {
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const _tagBUY3_ENTRY& entry = record.entries[chair];
        EXPECT_EQ(entry.flag, expected[chair].flag) << "chair " << chair;
        EXPECT_EQ(entry.buyer, chair);
        if (!entry.flag) continue;
        EXPECT_EQ(entry.seller, expected[chair].seller) << "chair " << chair;
        EXPECT_EQ(entry.three, expected[chair].three) << "chair " << chair;
        EXPECT_EQ(entry.two, expected[chair].two) << "chair " << chair;
    }
}

TEST(Buy3, NobodyBuysWhenEveryChairHoldsAThree) {
    auto table = NewGameTable(kBieSan);
    ASSERT_TRUE(DealStacked(*table, {{k3s2}, {k3d3}, {k3c3}, {k3h3}, {k3s3}}, 0));
    ASSERT_TRUE(table->CalcBuy3());
    EXPECT_EQ(table->GetStatus(), SK_TABLE_BUY3);
    table->GetBuy3Data();
    expectBuy3(table->GetBuy3Record(), std::vector<Buy3Expect>(5, Buy3Expect{0, 0, 0, 0}));
}

// Banker 0 visits 0, 4, 3, 2, 1. Chair 0 pays its spade two to chair 1 (the first chair behind
// it with two threes); chair 4 (the sink of twos) pays its first spade two to chair 2; chair 3
// has no two and is given a three for nothing.
TEST(Buy3, BuyersTakeTheFirstThreeOfTheNearestChairBehindThemWithTwo) {
    auto table = NewGameTable(kBieSan);
    const int twoOfSpades = Card("2s");
    const int twoOfHearts = Card("2h");
    ASSERT_TRUE(DealStacked(
        *table, {{twoOfHearts, twoOfSpades}, {k3s2, k3d3}, {k3c3, k3h3, k3s3}, {}, {}}, 0));
    ASSERT_TRUE(table->CalcBuy3());
    table->GetBuy3Data();
    const int sinkSpadeTwo = Card("2s1");
    expectBuy3(table->GetBuy3Record(), {{1, 1, k3s2, twoOfSpades},
                                        {0, 0, 0, 0},
                                        {0, 0, 0, 0},
                                        {1, 2, k3h3, -1},
                                        {1, 2, k3c3, sinkSpadeTwo}});
    EXPECT_EQ(table->GetCard(k3s2)->chair, 0);
    EXPECT_EQ(table->GetCard(twoOfSpades)->chair, 1);
    EXPECT_EQ(table->GetCard(k3h3)->chair, 3);
    EXPECT_EQ(table->GetCard(sinkSpadeTwo)->chair, 2);
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        EXPECT_EQ(table->GetThreesHeld(chair), 1);
        EXPECT_EQ(table->HaveCards(chair), 41 + (chair == 3 ? 1 : 0) - (chair == 2 ? 1 : 0));
    }
}

TEST(Buy3, OnlyBieSanAfterTheDeal) {
    auto bieLiu = NewGameTable(kBieLiu);
    ASSERT_TRUE(DealStacked(*bieLiu, {}, 0));
    EXPECT_FALSE(bieLiu->CalcBuy3());
    auto bieSan = NewGameTable(kBieSan);
    EXPECT_FALSE(bieSan->CalcBuy3()) << "not dealt";
}

// The table after a BieSan hand that ended with the given roles, places and side, dealt anew
// from a stacked deck and past the buy-three stage (no card moved by it).
std::unique_ptr<CGameTable> afterHand(int king, int guard, int kind,
                                      std::initializer_list<int> places, int side,
                                      const std::vector<std::vector<int>>& hands, int sink) {
    auto table = NewGameTable(kBieSan);
    CGameTableTestAccess::SetRoles(*table, king, guard, kind);
    CGameTableTestAccess::SetPlaces(*table, places);
    CGameTableTestAccess::SetWinningSide(*table, side);
    EXPECT_TRUE(DealStacked(*table, hands, 0, sink));
    EXPECT_TRUE(table->CalcBuy3());
    return table;
}

TEST(MenGong, AChairShutOutByTheOtherSideGivesItsBestCard) {
    // King 0 and guard 1. Chair 2 was shut out by the king: it gives its small joker (above its
    // two). Chair 3 was shut out by chair 4, its friend: nothing. Chair 4 was shut out by the
    // guard but holds nothing of a two's strength: its entry stays unused.
    auto table = afterHand(0, 1, SK_BAO_MING_BAO, {1, 2, 5, 4, 3}, 1,
                           {{}, {}, {Card("2d"), Card("sj")}, {}, {}}, 0);
    CGameTableTestAccess::SetShutOut(*table, 2, 0);
    CGameTableTestAccess::SetShutOut(*table, 3, 4);
    CGameTableTestAccess::SetShutOut(*table, 4, 1);
    ASSERT_TRUE(table->CalcMenGong());
    EXPECT_EQ(table->GetStatus(), SK_TABLE_MENGONG);
    table->InitMenGong();
    const _tagJinGong& record = table->GetMenGongRecord();
    EXPECT_EQ(record.entries[2].flag, 1);
    EXPECT_EQ(record.entries[2].receivers[0], 0);
    EXPECT_EQ(record.entries[2].cards[0], Card("sj"));
    EXPECT_EQ(record.entries[2].cards[1], -1);
    EXPECT_EQ(table->GetCard(Card("sj"))->chair, 0);
    EXPECT_EQ(record.entries[3].flag, 0);
    EXPECT_EQ(record.entries[4].flag, 0);
    EXPECT_EQ(record.entries[4].cards[0], -1);
    EXPECT_EQ(record.entries[0].flag, 0);
}

TEST(MenGong, NotWithoutAShutOutByTheOtherSide) {
    auto table = afterHand(0, 1, SK_BAO_MING_BAO, {1, 2, 5, 4, 3}, 1, {}, 0);
    EXPECT_FALSE(table->CalcMenGong()) << "nobody shut out";
    CGameTableTestAccess::SetShutOut(*table, 3, 4);
    EXPECT_FALSE(table->CalcMenGong()) << "shut out by a friend";
    EXPECT_EQ(table->GetStatus(), SK_TABLE_BUY3);
}

TEST(Tributes, NeitherOnTheFirstHandOfATable) {
    auto table = NewGameTable(kBieSan);
    ASSERT_TRUE(DealStacked(*table, {}, 0));
    ASSERT_TRUE(table->CalcBuy3());
    EXPECT_FALSE(table->CalcMenGong());
    EXPECT_FALSE(table->CalcKeGong());
    EXPECT_TRUE(table->CalcDengJi());
}

struct Gift {
    int giver;
    int receiver;
    int card;
};

void expectKeGong(CGameTable& table, const std::vector<Gift>& gifts, const char* row) {
    const _tagJinGong& record = table.GetKeGongRecord();
    int slot[SK_CHAIRS] = {};
    for (const Gift& gift : gifts) {
        const _tagJINGONG_ENTRY& entry = record.entries[gift.giver];
        EXPECT_EQ(entry.flag, 1) << row;
        EXPECT_EQ(entry.cards[slot[gift.giver]], gift.card) << row << " giver " << gift.giver;
        EXPECT_EQ(entry.receivers[slot[gift.giver]], gift.receiver)
            << row << " giver " << gift.giver;
        EXPECT_EQ(table.GetCard(gift.card)->chair, gift.receiver) << row;
        ++slot[gift.giver];
    }
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        EXPECT_EQ(record.entries[chair].flag, slot[chair] > 0 ? 1 : 0) << row << " chair " << chair;
        if (slot[chair] < SK_TRIBUTE_SLOTS) {
            EXPECT_EQ(record.entries[chair].cards[slot[chair]], -1) << row << " chair " << chair;
        }
    }
}

// Twos by id: 2d 0, 2c 13, 2h 26, 2s 39, then the same in packs 1 to 3 (+54 each).
const int k2d = Card("2d"), k2c = Card("2c"), k2h = Card("2h"), k2s = Card("2s");
const int k2d1 = Card("2d1"), k2c1 = Card("2c1"), k2h1 = Card("2h1"), k2s1 = Card("2s1");
const int k2d2 = Card("2d2");

TEST(KeGong, MingBaoWonByTheKingsSide) {
    // Others 2, 3, 4 give up to two twos each, alternately to the king and the guard.
    auto table = afterHand(0, 1, SK_BAO_MING_BAO, {1, 2, 3, 4, 5}, 1,
                           {{}, {}, {k2d, k2c, k2h}, {k2s}, {}}, 0);
    ASSERT_TRUE(table->CalcKeGong());
    EXPECT_EQ(table->GetStatus(), SK_TABLE_KEGONG);
    table->InitKeGong();
    expectKeGong(*table, {{2, 0, k2d}, {2, 1, k2c}, {3, 0, k2s}}, "ming bao, side 1");
}

TEST(KeGong, MingBaoWonByTheOtherSide) {
    // Places of the others: chair 3 first, chair 2 third, chair 4 fifth: R1 3, R2 2, R3 4.
    // The king gives three twos, the guard its one, counting on across both.
    auto table = afterHand(0, 1, SK_BAO_MING_BAO, {2, 4, 3, 1, 5}, 2,
                           {{k2d, k2c, k2h, k2s}, {k2d1}, {}, {}, {}}, 2);
    ASSERT_TRUE(table->CalcKeGong());
    table->InitKeGong();
    expectKeGong(*table, {{0, 3, k2d}, {0, 2, k2c}, {0, 4, k2h}, {1, 3, k2d1}}, "ming bao, side 2");
}

TEST(KeGong, AnBaoRows) {
    auto won =
        afterHand(0, 1, SK_BAO_AN_BAO, {1, 2, 3, 4, 5}, 1, {{}, {}, {k2d, k2c}, {k2s}, {k2h}}, 0);
    ASSERT_TRUE(won->CalcKeGong());
    won->InitKeGong();
    expectKeGong(*won, {{2, 0, k2d}, {3, 1, k2s}, {4, 0, k2h}}, "an bao, side 1");

    // The king (chair 1) gives two, then the guard (chair 0) one: R1, R2, R3 in turn.
    auto lost = afterHand(1, 0, SK_BAO_AN_BAO, {4, 5, 2, 3, 1}, 2,
                          {{k2d1, k2c1}, {k2d, k2c, k2h}, {}, {}, {}}, 2);
    ASSERT_TRUE(lost->CalcKeGong());
    lost->InitKeGong();
    expectKeGong(*lost, {{1, 4, k2d}, {1, 2, k2c}, {0, 3, k2d1}}, "an bao, side 2");
}

TEST(KeGong, MingDuAndAnDuRows) {
    // The king alone at chair 2; the others 0, 1, 3, 4.
    auto mingDuWon = afterHand(2, 2, SK_BAO_MING_DU, {2, 3, 1, 4, 5}, 1,
                               {{k2d, k2c, k2h}, {k2s}, {}, {}, {}}, 2);
    ASSERT_TRUE(mingDuWon->CalcKeGong());
    mingDuWon->InitKeGong();
    expectKeGong(*mingDuWon, {{0, 2, k2d}, {0, 2, k2c}, {1, 2, k2s}}, "ming du, side 1");

    // Others by place: chair 4 first, 1 second, 0 third, 3 fourth: R1 4, R2 1, R3 0, R4 3.
    auto mingDuLost =
        afterHand(2, 2, SK_BAO_MING_DU, {3, 2, 5, 4, 1}, 2,
                  {{}, {}, {k2d, k2c, k2h, k2s, k2d1, k2c1, k2h1, k2s1, k2d2}, {}, {}}, 0);
    ASSERT_TRUE(mingDuLost->CalcKeGong());
    mingDuLost->InitKeGong();
    expectKeGong(*mingDuLost,
                 {{2, 4, k2d},
                  {2, 1, k2c},
                  {2, 0, k2h},
                  {2, 3, k2s},
                  {2, 4, k2d1},
                  {2, 1, k2c1},
                  {2, 0, k2h1},
                  {2, 3, k2s1}},
                 "ming du, side 2: eight twos at most");

    auto anDuWon =
        afterHand(2, 2, SK_BAO_AN_DU, {2, 3, 1, 4, 5}, 1, {{k2d, k2c}, {k2s}, {}, {}, {}}, 2);
    ASSERT_TRUE(anDuWon->CalcKeGong());
    anDuWon->InitKeGong();
    expectKeGong(*anDuWon, {{0, 2, k2d}, {1, 2, k2s}}, "an du, side 1");

    auto anDuLost = afterHand(2, 2, SK_BAO_AN_DU, {3, 2, 5, 4, 1}, 2,
                              {{}, {}, {k2d, k2c, k2h, k2s, k2d1}, {}, {}}, 0);
    ASSERT_TRUE(anDuLost->CalcKeGong());
    anDuLost->InitKeGong();
    expectKeGong(*anDuLost, {{2, 4, k2d}, {2, 1, k2c}, {2, 0, k2h}, {2, 3, k2s}}, "an du, side 2");
}

TEST(KeGong, NotWithoutAllPlacesOrASide) {
    auto drawn = afterHand(0, 1, SK_BAO_MING_BAO, {1, 2, 3, 4, 5}, 0, {}, 0);
    EXPECT_FALSE(drawn->CalcKeGong());
    auto unplaced = afterHand(0, 1, SK_BAO_MING_BAO, {1, 2, 3, 4, 0}, 1, {}, 0);
    EXPECT_FALSE(unplaced->CalcKeGong());
    auto bieLiu = NewGameTable(kBieLiu);
    CGameTableTestAccess::SetPlaces(*bieLiu, {1, 2, 3, 4, 5});
    CGameTableTestAccess::SetWinningSide(*bieLiu, 1);
    EXPECT_FALSE(bieLiu->CalcKeGong());
}

}  // namespace
