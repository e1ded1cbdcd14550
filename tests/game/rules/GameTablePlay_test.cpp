#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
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

// Gives away every card of the chair but the given ones, so that a hand can be played out in
// a few throws.
void keepOnly(CGameTable& table, int chair, const std::vector<int>& kept, int sink) {
    int cards[SK_HAND_SLOTS];
    const int n = table.GetInHandCard(chair, cards);
    for (int i = 0; i < n; ++i) {
        if (std::find(kept.begin(), kept.end(), cards[i]) == kept.end()) {
            ASSERT_TRUE(table.GiveCard(chair, sink, cards[i]));
        }
    }
}

std::unique_ptr<_tagCARDS_THROW> throwOf(CGameTable& table, int chair, const char* cards) {
    auto record = std::make_unique<_tagCARDS_THROW>();
    std::memset(record.get(), 0, sizeof(*record));
    record->chair = chair;
    std::vector<int> hand = rules_test::Hand(cards);
    _tagCARD_UNITE list{};
    const bool leading = table.GetPublicInfo()->standingChair < 0;
    EXPECT_TRUE(table.GetUniteDetails(chair, hand.data(), SK_HAND_SLOTS, list, leading, 0x2))
        << cards;
    record->unite = list.unites[0];
    return record;
}

_tagCARDS_PASS passOf(int chair) {
    _tagCARDS_PASS pass;
    std::memset(&pass, 0, sizeof(pass));
    pass.chair = chair;
    return pass;
}

// BieSan dealt from the stacked hands, in which chair 1 holds card 215 and the seven of
// hearts and the guard (chair 3 unless another is given) its twin: chair 1 is crowned naming
// the seven, and the guard declares.
std::unique_ptr<CGameTable> bieSanDeclared(std::vector<std::vector<int>> hands, int sink,
                                           int declaration, int guard = 3) {
    hands.resize(SK_CHAIRS);
    hands[1].insert(hands[1].begin(), {SK_CARD_HUANGPAI, Card("7h")});
    hands[guard].insert(hands[guard].begin(), Card("7h1"));
    auto table = NewGameTable(kBieSan);
    EXPECT_TRUE(DealStacked(*table, hands, 0, sink));
    table->CalcBuy3();
    table->CalcDengJi();
    table->InitCallBao();
    _tagCALLBAO accept{};
    accept.chair = 1;
    accept.kind = SK_CALL_DENGJI;
    QopInitChairCards(accept.named, SK_CALL_NAMED_SLOTS);
    accept.named[0] = Card("7h");
    EXPECT_EQ(table->OnCallBao(&accept), 1);
    _tagBAO_MING_AN declare{};
    declare.chair = guard;
    declare.declaration = declaration;
    EXPECT_EQ(table->OnCallMingAn(&declare), declaration);
    return table;
}

// Declared open; the king keeps a five and a six, chair 0 an eight and a nine, the rest goes
// to chair 2.
std::unique_ptr<CGameTable> bieSanInPlay() {
    auto table = bieSanDeclared({{Card("8d"), Card("9d")}, {Card("5d"), Card("6d")}}, 4, 1);
    keepOnly(*table, 1, Cards("5d 6d"), 2);
    keepOnly(*table, 0, Cards("8d 9d"), 2);
    return table;
}

TEST(PlayBieSan, ALeaderLeftWithOneCardIsShutOutByTheNextThrow) {
    auto table = bieSanInPlay();
    ASSERT_EQ(table->GetCurrentChair(), 1);

    auto lead = throwOf(*table, 1, "5d");
    ASSERT_EQ(table->ThrowCards(lead.get()), 0);
    EXPECT_EQ(table->GetPublicInfo()->standingChair, 1);
    EXPECT_EQ(table->CalcWinOnThrow(lead.get()), 0);
    EXPECT_EQ(lead->nextChair, 0);
    EXPECT_EQ(lead->place, 0);
    EXPECT_EQ(lead->shutOut, 0);

    auto over = throwOf(*table, 0, "8d");
    ASSERT_EQ(table->ThrowCards(over.get()), 0);
    EXPECT_EQ(table->CalcWinOnThrow(over.get()), 0);
    EXPECT_EQ(over->shutOut, 1);
    EXPECT_EQ(over->shutPlace, 5);
    EXPECT_TRUE(table->IsShutOut(1));
    EXPECT_EQ(table->GetShutOutBy(1), 0);
    EXPECT_EQ(table->GetPlace(1), 5);
    EXPECT_EQ(table->HaveCards(1), 0);
    EXPECT_EQ(table->GetCard(Card("6d"))->status, SK_CARD_GONE) << "its last card leaves the game";
    EXPECT_EQ(over->nextChair, 4);

    // Three passes bring the turn round past the empty chair 1 to the standing thrower.
    for (int chair : {4, 3}) {
        _tagCARDS_PASS pass = passOf(chair);
        table->OnPass(&pass);
        EXPECT_EQ(table->CalcWinOnPass(&pass), 0);
        EXPECT_EQ(pass.roundOver, 0);
        EXPECT_EQ(pass.nextChair, chair - 1);
    }
    _tagCARDS_PASS last = passOf(2);
    table->OnPass(&last);
    EXPECT_EQ(table->CalcWinOnPass(&last), 0);
    EXPECT_EQ(last.roundOver, 1);
    EXPECT_EQ(last.standingChair, 0);
    EXPECT_EQ(last.nextChair, 0);
    const _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
    EXPECT_EQ(pub.standingChair, -1);
    EXPECT_EQ(pub.unite.type, 0);
    EXPECT_EQ(pub.unite.count, 0);
    EXPECT_EQ(pub.newRound, 1);
    EXPECT_EQ(pub.passes[2], 1);
    EXPECT_EQ(table->GetCard(Card("8d"))->status, SK_CARD_GONE);

    auto out = throwOf(*table, 0, "9d");
    ASSERT_EQ(table->ThrowCards(out.get()), 0);
    EXPECT_EQ(table->CalcWinOnThrow(out.get()), 0);
    EXPECT_EQ(out->place, 1) << "the first chair out";
    EXPECT_EQ(table->GetPublicInfo()->out[0], 1);
    EXPECT_EQ(out->nextChair, 4);
}

// A throw request carries only its count of card ids; the rest of the record arrives zeroed.
// The unit that stands on the table holds the thrown cards alone, so the next chair can beat it.
TEST(PlayBieSan, TheStandingUnitHoldsOnlyTheThrownCards) {
    auto table = bieSanInPlay();
    auto lead = throwOf(*table, 1, "5d");
    const int count = lead->unite.count;
    ASSERT_EQ(count, 1);
    std::memset(reinterpret_cast<char*>(lead.get()) + SK_ThrowWireBytes(count), 0,
                sizeof(*lead) - SK_ThrowWireBytes(count));
    ASSERT_EQ(table->ThrowCards(lead.get()), 0);
    const _tagUNITE_TYPE& standing = table->GetPublicInfo()->unite;
    EXPECT_EQ(rules_test::UnitCards(standing), Cards("5d"));
    EXPECT_TRUE(std::all_of(standing.cards + count, standing.cards + SK_HAND_SLOTS,
                            [](int card) { return card == SK_CARD_NONE; }));
    ASSERT_EQ(table->CalcWinOnThrow(lead.get()), 0);

    auto over = throwOf(*table, 0, "8d");
    EXPECT_TRUE(table->CompareCards(table->GetPublicInfo()->unite, over->unite));
}

std::vector<std::string> g_logged;

// Collects the log lines of the refusals a test provokes.
class LogCapture {
public:
    LogCapture() {
        g_logged.clear();
        platform::setLogSink([](const char* line) { g_logged.emplace_back(line); });
    }
    ~LogCapture() { platform::setLogSink(nullptr); }
};

TEST(PlayBieSan, ThrowsThatDoNotFitAreRefusedAndChangeNothing) {
    auto table = bieSanInPlay();
    LogCapture log;
    auto outOfTurn = throwOf(*table, 0, "8d");
    EXPECT_EQ(table->ThrowCards(outOfTurn.get()), -1);
    EXPECT_EQ(table->CalcWinOnThrow(outOfTurn.get()), -1);

    auto notHeld = throwOf(*table, 1, "9d");
    notHeld->chair = 1;
    EXPECT_EQ(table->ThrowCards(notHeld.get()), -1) << "chair 0 holds the nine";

    auto twice = throwOf(*table, 1, "5d");
    twice->unite.cards[1] = Card("5d");
    twice->unite.count = 2;
    EXPECT_EQ(table->ThrowCards(twice.get()), -1) << "one card twice";

    for (int count : {0, -3, 65, 1 << 30}) {
        auto bad = throwOf(*table, 1, "5d");
        bad->unite.count = count;
        EXPECT_EQ(table->ThrowCards(bad.get()), -1) << count;
    }
    auto badChair = throwOf(*table, 1, "5d");
    badChair->chair = 77;
    EXPECT_EQ(table->ThrowCards(badChair.get()), -1);
    EXPECT_EQ(table->ThrowCards(nullptr), -1);

    _tagCARDS_PASS wrong = passOf(3);
    EXPECT_EQ(table->CalcWinOnPass(&wrong), -1);
    _tagCARDS_PASS wild = passOf(-2);
    EXPECT_EQ(table->CalcWinOnPass(&wild), -1);

    EXPECT_EQ(table->GetCurrentChair(), 1);
    EXPECT_EQ(table->HaveCards(1), 2);
    EXPECT_EQ(table->GetPublicInfo()->standingChair, -1);
    EXPECT_EQ(table->GetCard(Card("5d"))->status, SK_CARD_IN_HAND);
    ASSERT_FALSE(g_logged.empty());
    EXPECT_NE(g_logged[0].find("CGameTable::ThrowCards() refused"), std::string::npos);
}

TEST(PlayBieSan, ThrowingTheSoldierRevealsEverySide) {
    auto table = bieSanDeclared({}, 3, SK_MINGAN_HIDDEN);
    EXPECT_EQ(table->GetIdentity(3), SK_IDENTITY_HIDDEN);

    _tagCARDS_PASS pass = passOf(1);  // the king lets the turn go: chair 0 next
    ASSERT_EQ(table->CalcWinOnPass(&pass), 0);
    ASSERT_EQ(pass.nextChair, 0);
    for (int chair : {0, 4}) {
        pass = passOf(chair);
        ASSERT_EQ(table->CalcWinOnPass(&pass), 0);
    }
    auto soldier = throwOf(*table, 3, "7h1");
    ASSERT_EQ(table->ThrowCards(soldier.get()), 0);
    EXPECT_EQ(table->GetIdentity(1), SK_IDENTITY_KING);
    EXPECT_EQ(table->GetIdentity(3), SK_IDENTITY_GUARD);
    for (int chair : {0, 2, 4}) EXPECT_EQ(table->GetIdentity(chair), SK_IDENTITY_OPPONENT);
}

// BieLiu, king 0 (215) and guard 3 (214), open: the hand ends when both are out.
TEST(PlayBieLiu, TheHandEndsWhenTheKingAndTheGuardAreOut) {
    auto table = NewGameTable(kBieLiu);
    ASSERT_TRUE(DealStacked(*table,
                            {{SK_CARD_HUANGPAI, Card("9d")},
                             {},
                             {},
                             {SK_CARD_SOLDIER_BIELIU, Card("Jd")},
                             {Card("Td")}},
                            0));
    ASSERT_TRUE(table->CalcDengJi());
    table->InitCallBao();
    _tagCALLBAO accept{};
    accept.chair = 0;
    accept.kind = SK_CALL_DENGJI;
    ASSERT_EQ(table->OnCallBao(&accept), 1);
    _tagBAO_MING_AN open{};
    open.chair = 3;
    open.declaration = 1;
    ASSERT_EQ(table->OnCallMingAn(&open), SK_MINGAN_OPEN);
    keepOnly(*table, 0, Cards("9d"), 1);
    keepOnly(*table, 4, Cards("Td"), 1);
    keepOnly(*table, 3, Cards("Jd"), 2);

    auto king = throwOf(*table, 0, "9d");
    ASSERT_EQ(table->ThrowCards(king.get()), 0);
    EXPECT_EQ(table->CalcWinOnThrow(king.get()), 0);
    EXPECT_EQ(king->place, 1);
    auto other = throwOf(*table, 4, "Td");
    ASSERT_EQ(table->ThrowCards(other.get()), 0);
    EXPECT_EQ(table->CalcWinOnThrow(other.get()), 0);
    EXPECT_EQ(other->place, 2);
    EXPECT_EQ(other->nextChair, 3);
    auto guard = throwOf(*table, 3, "Jd");
    ASSERT_EQ(table->ThrowCards(guard.get()), 0);
    EXPECT_EQ(table->CalcWinOnThrow(guard.get()), 1);
    EXPECT_EQ(guard->place, 3);
    EXPECT_EQ(guard->nextChair, 3);
    EXPECT_EQ(guard->shutPlace, 100);

    table->CalcPlace();
    auto result = std::make_unique<_tagGAME_WIN_RESULT>();
    ASSERT_EQ(table->FillupGameWin(result.get(), sizeof(*result), 3), 1);
    EXPECT_EQ(std::vector<int>(result->places, result->places + SK_CHAIRS),
              (std::vector<int>{1, 4, 5, 3, 2}));
    // f = 2 x (6 - 1 - 3) = 4.
    EXPECT_EQ(std::vector<int>(result->gameWin.points, result->gameWin.points + SK_CHAIRS),
              (std::vector<int>{8, -4, -4, 4, -4}));
    EXPECT_EQ(table->GetWinningSide(), 1);
    const _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
    EXPECT_EQ(std::vector<int>(pub.places, pub.places + SK_CHAIRS),
              (std::vector<int>{1, 4, 5, 3, 2}));
}

}  // namespace

namespace {

// With no declaration the hand never ends; once every chair is empty, moving the turn past the
// chairs without cards must still stop after one round of the table.
TEST(PlayBieSan, MovingTheTurnPastEmptyChairsStopsAfterOneRound) {
    auto table = NewGameTable(kBieSan);
    ASSERT_TRUE(DealStacked(*table, {{Card("9d")}}, 0));
    keepOnly(*table, 0, Cards("9d"), 1);
    for (int chair = 1; chair < SK_CHAIRS; ++chair) table->PutAllCardsToCost(chair);
    ASSERT_EQ(table->HaveCards(0), 1);
    table->SetStatus(SK_TABLE_PLAY);
    table->SetCurrentChair(0);
    auto last = throwOf(*table, 0, "9d");
    ASSERT_EQ(table->ThrowCards(last.get()), 0);
    EXPECT_EQ(table->CalcWinOnThrow(last.get()), 0);
    EXPECT_EQ(last->nextChair, 0);
    EXPECT_EQ(table->GetCurrentChair(), 0);
}

}  // namespace

namespace {

// A pass the referee records before any hand is under way (the reset leaves no chair to act)
// is refused; it never counts a pass for chair -1.
TEST(PlayBieSan, APassWithNoChairToActIsRefused) {
    auto table = NewGameTable(kBieSan);
    table->ConstructGameData();
    ASSERT_EQ(table->GetCurrentChair(), -1);
    _tagCARDS_PASS pass = passOf(-1);
    table->OnPass(&pass);
    ASSERT_EQ(table->GetStatus(), SK_TABLE_PLAY);
    EXPECT_EQ(table->CalcWinOnPass(&pass), -1);
    const _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
    EXPECT_EQ(pub.thrownCards[SK_CHAIRS - 1][SK_HAND_SLOTS - 1], SK_CARD_NONE);
    EXPECT_EQ(table->GetCurrentChair(), -1);
}

}  // namespace

namespace {

// BieSan, king 1 holding the named seven of hearts and its first twin: he is his own guard and
// declares himself. He keeps three cards, chair 0 an eight and chair 4 a ten.
std::unique_ptr<CGameTable> bieSanKingAlone(int declaration) {
    auto table = bieSanDeclared({{Card("8d")}, {Card("5d"), Card("6d")}, {}, {}, {Card("Td")}}, 4,
                                declaration, 1);
    EXPECT_EQ(table->GetGuard(), 1);
    keepOnly(*table, 1, Cards("5d 6d 7h"), 3);
    keepOnly(*table, 0, Cards("8d"), 3);
    keepOnly(*table, 4, Cards("Td"), 3);
    return table;
}

std::vector<int> placesOf(CGameTable& table) {
    std::vector<int> places;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) places.push_back(table.GetPlace(chair));
    return places;
}

// Ming du: the first other chair out ends the hand, the king last. An du: the second one does.
TEST(PlayBieSan, TheKingAloneLosesWhenOthersGoOut) {
    for (int declaration : {SK_MINGAN_OPEN, SK_MINGAN_HIDDEN}) {
        SCOPED_TRACE(declaration);
        auto table = bieSanKingAlone(declaration);
        auto lead = throwOf(*table, 1, "5d");
        ASSERT_EQ(table->ThrowCards(lead.get()), 0);
        ASSERT_EQ(table->CalcWinOnThrow(lead.get()), 0);
        auto first = throwOf(*table, 0, "8d");
        ASSERT_EQ(table->ThrowCards(first.get()), 0);
        const int over = table->CalcWinOnThrow(first.get());
        EXPECT_EQ(first->place, 1);
        EXPECT_EQ(first->shutOut, 0) << "the king keeps two cards";
        if (declaration == SK_MINGAN_HIDDEN) {
            ASSERT_EQ(over, 0) << "an du: one chair out is not enough";
            EXPECT_EQ(first->nextChair, 4);
            auto second = throwOf(*table, 4, "Td");
            ASSERT_EQ(table->ThrowCards(second.get()), 0);
            ASSERT_EQ(table->CalcWinOnThrow(second.get()), 1);
            EXPECT_EQ(placesOf(*table), (std::vector<int>{1, 5, 3, 4, 2}));
        } else {
            ASSERT_EQ(over, 1);
            EXPECT_EQ(placesOf(*table), (std::vector<int>{1, 5, 2, 3, 4}));
        }
        EXPECT_EQ(table->GetEndCode(), 1);
        table->CalcPlace();
        auto result = std::make_unique<_tagGAME_WIN_RESULT>();
        ASSERT_EQ(table->FillupGameWin(result.get(), sizeof(*result), 0), 1);
        const int gain = declaration == SK_MINGAN_OPEN ? 48 : 24;
        EXPECT_EQ(result->gameWin.points[1], -gain);
        for (int chair : {0, 2, 3, 4}) EXPECT_EQ(result->gameWin.points[chair], gain / 4);
        EXPECT_EQ(table->GetWinningSide(), 2);
    }
}

}  // namespace
