/*
 * Checks the table's rules without playing a hand: which rule manager the room options select,
 * what a reset keeps, who is on whose side, how selected cards become a unit, which unit beats
 * another, and how cards change hands or leave the game. A table starts without its card image, so
 * the tests that move cards deal a stacked deck first, while those on units pass their cards in
 * directly. The soldier card is table state that affects both reading and comparing, so it is set
 * before either.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "tests/game/rules/GameTableTestAccess.h"
#include "tests/game/rules/HandDriver.h"
#include "tests/game/rules/RulesTestSupport.h"
#include "tests/game/rules/StackedDeck.h"

namespace {

using rules_test::Card;
using rules_test::Cards;
using rules_test::Hand;
using rules_test::NewGameTable;
using rules_test::UnitCards;

using rules_test::kBieLiu;
using rules_test::kBieSan;

// Changing the options does not by itself show which manager is in use, so CreateGameRuleManager
// is called after each change before the manager's type is checked.
TEST(CreateGameRuleManager, PicksTheVariantOfTheRoomOptions) {
    auto table = NewGameTable(kBieSan);
    CGameRuleManager* manager = table->GetRuleManager();
    EXPECT_NE(dynamic_cast<CGameBieSanRuleManager*>(manager), nullptr);

    table->SetRoomOptions(kBieLiu);
    table->CreateGameRuleManager();
    // Fetched again after the create call, since the pointer taken for the BieSan room need not
    // belong to the table any more.
    manager = table->GetRuleManager();
    EXPECT_NE(dynamic_cast<CGameBieLiuRuleManager*>(manager), nullptr);
    // A plain BieLiu room must not end up with the WeiHai variant, which the cast above alone
    // would not rule out if one class derived from the other.
    EXPECT_EQ(dynamic_cast<CGameWeiHaiBieLiuRuleManager*>(manager), nullptr);
    table->CreateGameRuleManager();
    EXPECT_EQ(table->GetRuleManager(), manager) << "the matching manager is kept";

    table->SetRoomOptions(0x8 | 0x10);  // WeiHai is tested first
    table->CreateGameRuleManager();
    EXPECT_NE(dynamic_cast<CGameWeiHaiBieLiuRuleManager*>(table->GetRuleManager()), nullptr);

    table->SetRoomOptions(0x8);
    EXPECT_FALSE(table->IsThisBie6Room()) << "WeiHai alone plays the BieSan branches";
    EXPECT_TRUE(table->IsThisBie3Room());

    table->SetRoomOptions(0x20);
    table->CreateGameRuleManager();
    EXPECT_NE(dynamic_cast<CGameQingDaoBuBieRuleManager*>(table->GetRuleManager()), nullptr);
}

TEST(GameTable, ATemporaryTableHasNoImageUntilAsked) {
    auto table = NewGameTable(kBieSan);
    // Asking for a card does not create the image: the lookup answers null, and the hand query
    // below returns 0 even with a null output array.
    EXPECT_EQ(table->GetCard(0), nullptr);
    EXPECT_EQ(table->GetInHandCard(0, nullptr), 0);
    _tagGAME_PUBLIC_INFO* pub = table->GetPublicInfo();
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(pub->standingChair, -1);
    EXPECT_EQ(pub->newRound, 1);
    // Chair 4 is the last valid chair; 5 and -1 just outside the range give null rather than a
    // neighbour's data.
    EXPECT_EQ(table->GetPlayerInfo(4)->throwWait, 12);
    EXPECT_EQ(table->GetPlayerInfo(5), nullptr);
    EXPECT_EQ(table->GetPlayerInfo(-1), nullptr);
}

// With no hand dealt there is nobody out: a declared kind ends nothing on a table without its
// image, and the image stays unmade.
TEST(GameTable, ATableWithoutItsImageHasNoHandToEnd) {
    for (unsigned room : {kBieSan, kBieLiu}) {
        auto table = NewGameTable(room);
        // Walks the kinds as consecutive integers, from SK_BAO_MING_BAO to SK_BAO_AN_DU.
        for (int kind = SK_BAO_MING_BAO; kind <= SK_BAO_AN_DU; ++kind) {
            table->SetBaoKind(kind);
            EXPECT_FALSE(table->IsWin()) << "room " << room << " kind " << kind;
        }
        EXPECT_EQ(table->GetCard(0), nullptr) << "no image was made";
    }
}

// ResetMembers(0) clears what belongs to the running hand but keeps king, guard, kind, places and
// shut-outs, which the next hand's exchanges still need. ResetMembers(1) drops those as well.
TEST(GameTable, ResetKeepsTheLastHandUnlessFull) {
    auto table = NewGameTable(kBieLiu);
    CGameTableTestAccess::SetRoles(*table, 2, 3, SK_BAO_AN_BAO);
    CGameTableTestAccess::SetPlaces(*table, {1, 2, 3, 4, 5});
    CGameTableTestAccess::SetShutOut(*table, 1, 2);
    // Any value other than the room's own soldier card will do; it makes the restored default
    // visible after the reset.
    table->SetSoldierCard(5);
    table->ResetMembers(0);
    EXPECT_EQ(table->GetKing(), 2);
    EXPECT_EQ(table->GetGuard(), 3);
    EXPECT_EQ(table->GetBaoKind(), SK_BAO_AN_BAO);
    EXPECT_EQ(table->GetPlace(4), 5);
    EXPECT_TRUE(table->IsShutOut(1));
    EXPECT_EQ(table->GetSoldierCard(), SK_CARD_SOLDIER_BIELIU);
    EXPECT_EQ(table->GetCurrentChair(), -1);
    EXPECT_EQ(table->GetEndCode(), -1);

    table->ResetMembers(1);
    // The cleared values differ by field: king, guard and winning side go to -1, a place goes to
    // 0.
    EXPECT_EQ(table->GetKing(), -1);
    EXPECT_EQ(table->GetGuard(), -1);
    EXPECT_EQ(table->GetBaoKind(), SK_BAO_NONE);
    EXPECT_EQ(table->GetPlace(4), 0);
    EXPECT_FALSE(table->IsShutOut(1));
    EXPECT_EQ(table->GetWinningSide(), -1);
}

TEST(GameTable, IsFriendPairsTheKingWithTheGuardAndTheOthersTogether) {
    auto table = NewGameTable(kBieSan);
    CGameTableTestAccess::SetRoles(*table, 1, 3, SK_BAO_MING_BAO);
    EXPECT_TRUE(table->IsFriend(1, 3));
    EXPECT_TRUE(table->IsFriend(3, 1));
    EXPECT_TRUE(table->IsFriend(0, 4));
    EXPECT_FALSE(table->IsFriend(1, 0));
    EXPECT_FALSE(table->IsFriend(4, 3));
    // The same chair as king and guard is how a king alone is stored. Chair 3, no longer guard,
    // then belongs with the rest.
    CGameTableTestAccess::SetRoles(*table, 1, 1, SK_BAO_MING_DU);
    EXPECT_FALSE(table->IsFriend(1, 2)) << "a king alone has no friend";
    EXPECT_TRUE(table->IsFriend(0, 2));
}

// The game's unit: a selection read with the mask of this game (0x2).
struct UnitCase {
    // Names the case in the failure messages.
    const char* what;
    unsigned room;
    int soldier;  // the soldier card of the table, -1 none
    const char* cards;
    // Whether the chair opens the round. It matters for twos: "7d 7c 7h 2s" is refused when
    // leading but reads as sevens when following.
    bool leading;
    bool read;
    // Expected value of the unit; for a selection that is refused the 0 is filler and is not
    // compared. Jokers yield to the ordinary cards, so "7d sj" is worth 6, and a mix of both
    // jokers takes the lower value, 21.
    int value;
};

TEST(GameTableUnit, ReadsOneIndexWithJokersSoldierAndFollowingTwos) {
    const std::vector<UnitCase> cases = {
        // A seven has index 6, so its units have value 6.
        {"three sevens", kBieSan, -1, "7d 7c 7h", true, true, 6},
        {"leading sevens with a two", kBieSan, -1, "7d 7c 7h 2s", true, false, 0},
        {"following sevens with a two", kBieSan, -1, "7d 7c 7h 2s", false, true, 6},
        {"two indexes", kBieSan, -1, "7d 8c", false, false, 0},
        {"sevens and a joker", kBieSan, -1, "7d sj", true, true, 6},
        {"jokers of both kinds", kBieSan, -1, "bj sj", true, true, 21},
        {"big jokers", kBieSan, -1, "bj bj1", true, true, 22},
        {"twos", kBieSan, -1, "2d 2c", true, true, 20},
        {"aces", kBieSan, -1, "Ad Ac1", true, true, 13},
        {"the soldier alone (BieLiu 214, a small joker)", kBieLiu, 214, "sj3", true, true, 21},
        {"the soldier alone (BieSan seven of hearts)", kBieSan, Card("7h"), "7h", true, true, 6},
        {"sevens with the BieSan soldier", kBieSan, Card("Kh"), "7d Kh", true, true, 6},
        {"nothing", kBieSan, -1, "", true, false, 0},
    };
    for (const UnitCase& c : cases) {
        auto table = NewGameTable(c.room);
        // Set before reading, because the soldier fits in with other cards: with Kh as soldier,
        // "7d Kh" reads as sevens although it shows two indexes.
        table->SetSoldierCard(c.soldier);
        std::vector<int> hand = Hand(c.cards);
        // Starts empty, so a successful read has to leave exactly one unit in slot 0.
        _tagCARD_UNITE list{};
        bool read = table->GetUniteDetails(0, hand.data(), SK_HAND_SLOTS, list, c.leading ? 1 : 0,
                                           UNITE_TYPE_COUPLE);
        EXPECT_EQ(read, c.read) << c.what;
        // A refused selection has no unit to inspect, and a wrong answer has already been reported
        // by the check above.
        if (!read || !c.read) continue;
        const _tagUNITE_TYPE& unit = list.unites[0];
        EXPECT_EQ(list.count, 1) << c.what;
        EXPECT_EQ(unit.type, UNITE_TYPE_COUPLE) << c.what;
        EXPECT_EQ(unit.mask, UNITE_TYPE_COUPLE) << c.what;
        EXPECT_EQ(unit.value, c.value) << c.what;
        std::vector<int> given = Cards(c.cards);
        std::vector<int> laid = UnitCards(unit);
        // Sorted on both sides because the order of laying is not the question here; a lost or
        // doubled card would still make the lists differ.
        std::sort(given.begin(), given.end());
        std::sort(laid.begin(), laid.end());
        EXPECT_EQ(laid, given) << c.what << ": every card laid once";
    }
}

// The two comes before the sevens although twos alone are worth 20, so cards are laid by index and
// not by value. The hand is read as following, since a two among sevens is refused when leading.
TEST(GameTableUnit, LaysIndexesUpwardAndTheSoldierLast) {
    auto table = NewGameTable(kBieSan);
    table->SetSoldierCard(Card("Kh"));
    std::vector<int> hand = Hand("Kh 7h 2s 7d");
    _tagCARD_UNITE list{};
    ASSERT_TRUE(table->GetUniteDetails(0, hand.data(), SK_HAND_SLOTS, list, 0, UNITE_TYPE_COUPLE));
    EXPECT_EQ(UnitCards(list.unites[0]), Cards("2s 7d 7h Kh"));
}

TEST(GameTableUnit, RefusesListsAndSelectionsItCannotRead) {
    auto table = NewGameTable(kBieSan);
    std::vector<int> hand = Hand("7d 7c");
    _tagCARD_UNITE list{};
    // The mask chooses the kind of unit to look for; the same two sevens are refused under
    // UNITE_TYPE_SINGLE.
    EXPECT_FALSE(table->GetUniteDetails(0, hand.data(), SK_HAND_SLOTS, list, 1, UNITE_TYPE_SINGLE));
    // The list's count is read on entry, so a list that claims nine units already is refused even
    // though the cards and the mask are fine.
    list.count = 9;
    EXPECT_FALSE(table->GetUniteDetails(0, hand.data(), SK_HAND_SLOTS, list, 1, UNITE_TYPE_COUPLE));
    // Cleared so that the next call is judged on its cards and not on the bad count.
    list = {};
    hand[1] = 999;  // no card: not counted, not laid
    ASSERT_TRUE(table->GetUniteDetails(0, hand.data(), SK_HAND_SLOTS, list, 1, UNITE_TYPE_COUPLE));
    EXPECT_EQ(UnitCards(list.unites[0]), Cards("7d"));
}

// Reads the cards as a following unit for the comparisons below. The outcome of the read is not
// checked, so callers have to pass cards that form a unit, and set the table's soldier card first.
_tagUNITE_TYPE unitOf(CGameTable& table, const char* cards) {
    std::vector<int> hand = Hand(cards);
    _tagCARD_UNITE list{};
    table.GetUniteDetails(0, hand.data(), SK_HAND_SLOTS, list, 0, UNITE_TYPE_COUPLE);
    return list.unites[0];
}

// In the BieLiu rows a challenger needs as many cards as the unit on the table and a higher value:
// equal sevens fail, and so do three eights against two sevens. BieSan also lets a larger group of
// twos beat a single strong card.
TEST(GameTableCompare, OrdinaryValuesFirstThenTheVariantsPool) {
    auto bieLiu = NewGameTable(kBieLiu);
    struct Case {
        const char* onTable;
        const char* challenger;
        // True when the challenger beats the unit on the table.
        bool beats;
    };
    const Case cases[] = {
        {"7d 7c", "8d 8c", true},  {"8d 8c", "7d 7c", false},    {"7d 7c", "7h 7s", false},
        {"7d 7c", "sj sj1", true}, {"7d 7c", "8d 8c 8h", false}, {"2d", "sj", true},
        {"7d 7c", "sj3 bj", true},  // the soldier card and a big joker
        {"bj", "bj1", false},
    };
    for (const Case& c : cases) {
        // The order of the arguments matters: the standing unit comes first, the challenger
        // second.
        EXPECT_EQ(bieLiu->CompareCards(unitOf(*bieLiu, c.onTable), unitOf(*bieLiu, c.challenger)),
                  c.beats)
            << c.onTable << " by " << c.challenger;
    }
    auto bieSan = NewGameTable(kBieSan);
    bieSan->SetSoldierCard(Card("Kh"));
    // The counts differ here by rule: four twos beat the lone soldier and three beat one big
    // joker, but two twos are not enough for that joker.
    EXPECT_TRUE(bieSan->CompareCards(unitOf(*bieSan, "Kh"), unitOf(*bieSan, "2d 2c 2h 2s")));
    EXPECT_TRUE(bieSan->CompareCards(unitOf(*bieSan, "bj"), unitOf(*bieSan, "2d 2c 2h")));
    EXPECT_FALSE(bieSan->CompareCards(unitOf(*bieSan, "bj"), unitOf(*bieSan, "2d 2c")));
}

TEST(GameTableCards, GiveCardMovesOnlyWhatTheGiverHolds) {
    auto table = NewGameTable(kBieSan);
    ASSERT_TRUE(rules_test::DealStacked(*table, {{Card("7d")}, {Card("8d")}}, 0));
    // Chair 1 does not hold the seven, which was dealt to chair 0; the next call names a receiver
    // past the last chair, 4.
    EXPECT_FALSE(table->GiveCard(1, 2, Card("7d")));
    EXPECT_FALSE(table->GiveCard(0, 5, Card("7d")));
    EXPECT_FALSE(table->GiveCard(0, 2, Card("3d")));  // left out of the deck
    // Still the full dealt hand, so none of the three refusals took a card away. The one gift that
    // succeeds then moves the counts to 40 and 42.
    EXPECT_EQ(table->HaveCards(0), 41);
    ASSERT_TRUE(table->GiveCard(0, 2, Card("7d")));
    EXPECT_EQ(table->GetCard(Card("7d"))->chair, 2);
    EXPECT_EQ(table->HaveCards(0), 40);
    EXPECT_EQ(table->HaveCards(2), 42);
    // The -1 pads the list and does not count as a card the chair would have to hold. The
    // temporary vector lives until the call returns, so its data pointer stays valid.
    EXPECT_TRUE(table->IsCardInHand(2, std::vector<int>{Card("7d"), -1}.data(), 2));
}

TEST(GameTableCards, ThrownCardsLeaveTheTableRoundByRound) {
    auto table = NewGameTable(kBieSan);
    ASSERT_TRUE(rules_test::DealStacked(*table, {{Card("7d")}, {Card("8d")}}, 0));
    _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
    // A marker that is easy to recognise, to show whether the call below rewrites the chair's
    // list.
    pub.thrownCards[1][0] = 77;
    table->PutThrowCardsToCost(1);
    EXPECT_EQ(pub.thrownCards[1][0], 77) << "nothing on the table: the list stays";

    // The status is set directly in place of a real throw; PutThrowCardsToCost picks the cards by
    // this status.
    table->GetCard(Card("8d"))->status = SK_CARD_THROWN;
    table->PutThrowCardsToCost(1);
    EXPECT_EQ(pub.newRound, 0);
    // The list is rebuilt from its first slot: the marker 77 is overwritten and the slot after the
    // last card holds -1.
    EXPECT_EQ(pub.thrownCards[1][0], Card("8d"));
    EXPECT_EQ(pub.thrownCards[1][1], -1);
    EXPECT_EQ(table->GetCard(Card("8d"))->status, SK_CARD_GONE);

    // Unlike the call above, this one also takes cards still in hand, so the seven goes without
    // ever having been thrown.
    table->PutAllCardsToCost(0);
    EXPECT_EQ(table->HaveCards(0), 0);
    EXPECT_EQ(table->GetCard(Card("7d"))->status, SK_CARD_GONE);
}

// A thrown entry written from outside to hold no card takes no slot of the chair's list.
TEST(GameTableCards, AThrownEntryWithoutACardTakesNoSlotOfTheThrownList) {
    auto table = NewGameTable(kBieSan);
    ASSERT_TRUE(rules_test::DealStacked(*table, {{Card("7d")}, {Card("8d"), Card("9d")}}, 0));
    // The entry is looked up while it still carries its id, and then changed through the pointer.
    SkCardEntry* emptied = table->GetCard(Card("8d"));
    emptied->status = SK_CARD_THROWN;
    emptied->id = SK_CARD_NONE;
    table->GetCard(Card("9d"))->status = SK_CARD_THROWN;
    table->PutThrowCardsToCost(1);
    const _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
    // The nine moves up to the first slot instead of leaving a gap where the emptied entry was
    // met, so a reader that stops at the first SK_CARD_NONE still finds it.
    EXPECT_EQ(pub.thrownCards[1][0], Card("9d"));
    EXPECT_EQ(pub.thrownCards[1][1], SK_CARD_NONE);
}

}  // namespace
