#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/offline/GameBieLiuXsydManager.h"
#include "game/offline/GameBieSanXsydManager.h"

namespace {

// Faces as the scripts' tables write them: rank and suit letter, SJ and BJ the jokers.
std::string face(int id) {
    const int f = id % 54;
    if (f == 52) return "SJ";
    if (f == 53) return "BJ";
    static const char* const kRanks[] = {"2", "3",  "4", "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
    return std::string(kRanks[f % 13]) + "DCHS"[f / 13];
}

std::unique_ptr<CGameXsydManager> script(int number) {
    if (number == 1) return std::make_unique<CGameBieSanXsydManager>();
    return std::make_unique<CGameBieLiuXsydManager>();
}

_tagXSYD_STEP_INFO freshStep() {
    _tagXSYD_STEP_INFO step;
    std::memset(&step, 0, sizeof step);
    step.hint = step.hintSub = -1;
    return step;
}

std::vector<int> stepCards(const _tagXSYD_STEP_INFO& step) {
    return std::vector<int>(step.cards, step.cards + step.cardCount);
}

TEST(XsydScript, TheRecordsKeepTheirSizes) {
    EXPECT_EQ(sizeof(_tagXSYD_STEP_INFO), 916u);
    EXPECT_EQ(sizeof(_tagGAME_WIN_RESULT), 3180u);
    EXPECT_EQ(sizeof(_tagBuy3), 100u);
}

// Each call moves the counter on by one, past the end too, where the kind is 0; every step
// starts with the spotlight flag set and the new-trick flag clear (script 2 also clears the
// clock-hidden flag; script 1 leaves it as it was).
TEST(XsydScript, TheCounterOnlyMovesForwardAndEndsInKindZero) {
    struct Case {
        int script;
        size_t steps;
        bool clearsClock;
    };
    for (const Case& c : {Case{1, 60, false}, Case{2, 53, true}}) {
        SCOPED_TRACE(c.script);
        auto manager = script(c.script);
        EXPECT_EQ(manager->stepCount(), c.steps);
        for (size_t i = 0; i < c.steps + 3; ++i) {
            EXPECT_EQ(manager->stepCounter(), static_cast<int>(i));
            _tagXSYD_STEP_INFO step = freshStep();
            step.spotlight = 0;
            step.newTrick = 1;
            step.clockHidden = 1;
            const int kind = manager->GetNextStep(step);
            EXPECT_EQ(kind == kXsydOver, i >= c.steps) << "step " << i;
            if (i >= c.steps) continue;
            const XsydRow& row = manager->rows()[i];
            EXPECT_EQ(step.spotlight, (row.flags & kXsydKeepSpot) ? 0 : 1) << i;
            EXPECT_EQ(step.newTrick, (row.flags & kXsydNewTrick) ? 1 : 0) << i;
            const int clock = c.clearsClock ? ((row.flags & kXsydClockHidden) ? 1 : 0) : 1;
            EXPECT_EQ(step.clockHidden, clock) << i;
        }
        EXPECT_EQ(manager->stepCounter(), static_cast<int>(c.steps + 3));
    }
}

TEST(XsydScript, TheConstantsOfBothScripts) {
    CGameBieSanXsydManager bieSan;
    CGameBieLiuXsydManager bieLiu;
    int cards[SK_HAND_SLOTS];
    ASSERT_EQ(bieSan.GetStartDealCards(cards), 12);
    EXPECT_EQ(std::vector<int>(cards, cards + 12),
              (std::vector<int>{27, 1, 42, 83, 137, 191, 11, 65, 132, 108, 54, 52}));
    ASSERT_EQ(bieLiu.GetStartDealCards(cards), 15);
    EXPECT_EQ(
        std::vector<int>(cards, cards + 15),
        (std::vector<int>{43, 84, 138, 192, 85, 139, 193, 47, 88, 142, 196, 108, 54, 80, 53}));
    EXPECT_EQ(bieSan.GetSoldierCardId(), 29);
    EXPECT_EQ(bieLiu.GetSoldierCardId(), 214);
    for (CGameXsydManager* m :
         {static_cast<CGameXsydManager*>(&bieSan), static_cast<CGameXsydManager*>(&bieLiu)}) {
        EXPECT_EQ(m->GetBaseScore(), 1);
        EXPECT_FLOAT_EQ(m->GetWaitTimeLong(), 5.0f);
        EXPECT_FLOAT_EQ(m->GetWaitTimeShort(), 2.0f);
    }
    EXPECT_EQ(bieSan.GetHintPrefix(), "G_TUTORIALS_BIE3_HINTS_");
    EXPECT_EQ(bieLiu.GetHintPrefix(), "G_TUTORIALS_BIE6_HINTS_");

    _tagBuy3 buy3;
    std::memset(&buy3, 0, sizeof buy3);
    bieSan.GetBuy3Data(buy3);
    for (int chair = 0; chair < SK_CHAIRS; ++chair) EXPECT_EQ(buy3.entries[chair].flag, chair == 3);
    EXPECT_EQ(buy3.entries[3].buyer, 3);
    EXPECT_EQ(buy3.entries[3].seller, 0);
    EXPECT_EQ(buy3.entries[3].three, 27);
    EXPECT_EQ(buy3.entries[3].two, 67);
    // BieLiu has no buy-three: the record stays as it was.
    std::memset(&buy3, 0x5a, sizeof buy3);
    bieLiu.GetBuy3Data(buy3);
    const std::vector<unsigned char> bytes(reinterpret_cast<unsigned char*>(&buy3),
                                           reinterpret_cast<unsigned char*>(&buy3) + sizeof buy3);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0x5a; }));
}

// The hand as the script plays it: the player's cards (dealt, bought, received) are spent by
// the player's throws to nothing; no card is in two places; what the player picks is what it
// throws next; the result's places, sides and guard agree with the steps.
TEST(XsydScript, EachScriptPlaysOneConsistentHand) {
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        auto manager = script(number);
        int start[SK_HAND_SLOTS];
        const int n = manager->GetStartDealCards(start);
        std::multiset<int> hand(start, start + n);
        std::multiset<int> seen(hand);  // every card that appeared anywhere
        _tagBuy3 buy3{};
        manager->GetBuy3Data(buy3);
        for (const _tagBUY3_ENTRY& e : buy3.entries) {
            if (!e.flag || e.seller != 0) continue;
            ASSERT_EQ(hand.count(e.three), 1u);
            hand.erase(hand.find(e.three));
            hand.insert(e.two);
            seen.insert(e.two);
        }
        _tagGAME_WIN_RESULT result;
        std::memset(&result, 0, sizeof result);
        manager->GetWinResult(result, 0);
        std::vector<int> picked;
        int guardShown = -1, soldierThrower = -1;
        for (size_t i = 0; i < manager->stepCount(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            _tagXSYD_STEP_INFO step = freshStep();
            const int kind = manager->GetNextStep(step);
            const std::vector<int> cards = stepCards(step);
            if (kind == kXsydReceive) {
                for (int id : cards) hand.insert(id), seen.insert(id);
            }
            if (kind == kXsydPickCards || kind == kXsydSelectThrow || kind == kXsydSelectDengJi) {
                for (int id : cards) EXPECT_EQ(hand.count(id), 1u) << id;
                if (kind != kXsydSelectDengJi) picked = cards;
            }
            if (kind != kXsydThrow) continue;
            const bool soldier =
                std::count(cards.begin(), cards.end(), manager->GetSoldierCardId());
            if (soldier) soldierThrower = step.chairA;
            if (step.guard) guardShown = step.chairA;
            if (step.chairA == 0) {
                EXPECT_EQ(cards, picked);
                for (int id : cards) {
                    ASSERT_EQ(hand.count(id), 1u) << id;
                    hand.erase(hand.find(id));
                }
            } else {
                for (int id : cards) {
                    EXPECT_EQ(seen.count(id), 0u) << id << " (" << face(id) << ") twice";
                    seen.insert(id);
                }
            }
            if (step.out) {
                EXPECT_EQ(result.places[step.chairA], step.placeE);
            }
            if (step.shutOut) {
                EXPECT_EQ(result.places[step.chairC], step.placeD);
            }
        }
        EXPECT_TRUE(hand.empty());
        EXPECT_EQ(std::set<int>(result.places, result.places + 5), (std::set<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(guardShown, manager->GetGuardChair());
        EXPECT_EQ(soldierThrower, manager->GetGuardChair());
        EXPECT_EQ(result.guard, manager->GetGuardChair());
        EXPECT_EQ(result.king, 0);
        EXPECT_EQ(result.baoKind, 2);  // the hidden bao of step "hidden bao"
        EXPECT_EQ(result.results[0], SK_RESULT_WON);
        int points = 0;
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            const int side = chair == 0                          ? SK_SIDE_KING
                             : chair == manager->GetGuardChair() ? SK_SIDE_GUARD
                                                                 : SK_SIDE_OTHER;
            EXPECT_EQ(result.sides[chair], side) << chair;
            points += result.gameWin.scoreDiffs[chair];
        }
        EXPECT_EQ(points, 0);
        EXPECT_GT(result.gameWin.scoreDiffs[0], 0);
        EXPECT_GT(result.gameWin.scoreDiffs[manager->GetGuardChair()], 0);
    }
}

// The steps whose ids were replaced by free copies keep the faces the scripts name; where no
// copy of a face was free, the rank.
TEST(XsydScript, ReplacedCardsKeepTheirFaces) {
    struct Case {
        int script;
        int step;
        std::vector<int> named;  // the ids as the script's table names them
        bool rankOnly;
    };
    const Case cases[] = {
        {1, 17, {161, 65, 119, 173}, true},  // 65 is the player's; the other kings of diamonds too
        {1, 32, {12, 66, 120, 161}, true},  // 66, 120 and 161 were thrown; no other ace of diamonds
        {1, 41, {1}, false},                // the player's last card
        {2, 15, {47, 196, 214}, false},     // the player's tens
        {2, 20, {65, 132, 53}, false},      // the player's big joker
        {2, 31, {93, 147, 134, 134}, false},  // one card twice
        {2, 37, {4, 17, 30, 17, 43}, false},  // one card twice, and the player's six of spades
    };
    auto rank = [](int id) {
        return id % 54 >= 52 ? face(id) : face(id).substr(0, face(id).size() - 1);
    };
    for (const Case& c : cases) {
        auto manager = script(c.script);
        _tagXSYD_STEP_INFO step = freshStep();
        for (int i = 0; i <= c.step; ++i) {
            step = freshStep();
            manager->GetNextStep(step);
        }
        std::multiset<std::string> named, thrown;
        for (int id : c.named) named.insert(c.rankOnly ? rank(id) : face(id));
        for (int id : stepCards(step)) thrown.insert(c.rankOnly ? rank(id) : face(id));
        EXPECT_EQ(thrown, named) << "script " << c.script << " step " << c.step;
    }
}

std::string stringTable() {
    const char* assets = std::getenv("QUIB_ASSETS");
    std::ifstream in(std::string(assets ? assets : "assets") + "/quib_strings.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(XsydScript, EveryHintKeyHasAText) {
    const std::string table = stringTable();
    ASSERT_FALSE(table.empty());
    for (int number : {1, 2}) {
        auto manager = script(number);
        for (size_t i = 0; i < manager->stepCount(); ++i) {
            _tagXSYD_STEP_INFO step = freshStep();
            manager->GetNextStep(step);
            if (step.hint < 0) continue;
            std::string key = manager->GetHintPrefix() + std::to_string(step.hint);
            if (step.hintSub >= 0) key += "_" + std::to_string(step.hintSub);
            EXPECT_NE(table.find("name=\"" + key + "\">"), std::string::npos) << key;
        }
    }
    EXPECT_NE(table.find("name=\"G_TUTORIALS_HINTS_1\">"), std::string::npos);
    EXPECT_NE(table.find("name=\"G_TUTORIALS_HINTS_2\">"), std::string::npos);
}

}  // namespace
