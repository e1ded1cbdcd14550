// The referee: the phase order, the redeal, declarations the table refuses, the BieLiu
// ge-ming round, and the computer players' hands kept equal to the table's.

#include "game/offline/NpcPacing.h"
#include "tests/game/offline/OfflineTestSupport.h"

namespace offline_test {
namespace {

class JudgementTest : public RefereeTest {
protected:
    // Deals and runs the exchanges until the call stage opens; returns the first caller.
    int DealToTheCall() {
        judge->StartDealCard();
        _tagDealOver over = {};
        judge->OnDealOver(over);
        for (int step = 0; step < 4 && scene->calls.empty(); ++step) {
            const std::string last = scene->notices.back();
            if (last == "Buy3") judge->OnBuy3Over(over);
            if (last == "MengGong") judge->OnMenGong();
            if (last == "KeGong") judge->OnKeGong();
        }
        EXPECT_FALSE(scene->calls.empty());
        return scene->calls.empty() ? -1 : scene->calls.back().chair;
    }

    // A zeroed call record of the player's buttons.
    static _tagCALLBAO Step(int chair, int kind) {
        _tagCALLBAO step;
        std::memset(&step, 0, sizeof(step));
        QopInitChairCards(step.named, SK_CALL_NAMED_SLOTS);
        step.chair = chair;
        step.kind = kind;
        return step;
    }

    // The chair due yields as the scene makes it: a computer player is asked first.
    void Yield(int chair) {
        if (NPC* npc = judge->GetNPC(chair)) {
            NpcPacing pacing;
            ASSERT_GT(pacing.DecideCall(*npc, scene->calls.back()), 0.0);
            npc->GiveUpBeKing();
        } else {
            _tagCALLBAO step = Step(chair, SK_CALL_RANGWEI);
            judge->OnCallBodyGuard(step);
        }
    }

    // Crowns the chair due, calling one of its own normal cards.
    void Crown(int chair) {
        int held[SK_HAND_SLOTS];
        QopInitChairCards(held, SK_HAND_SLOTS);
        table->GetInHandCard(chair, held);
        _tagCALLBAO step = Step(chair, SK_CALL_DENGJI);
        for (int card : held) {
            const int index = SK_GetCardIndexEx(card, 0);
            if (index > SK_INDEX_THREE && index <= SK_INDEX_ACE) {
                step.named[0] = card;
                step.namedCount = 1;
                break;
            }
        }
        ASSERT_EQ(judge->OnCallBodyGuard(step), 1);
        judge->RefreshIdentity();
    }

    void ExpectModelsEqualTheTable() {
        for (int chair = 1; chair < SK_CHAIRS; ++chair) {
            int held[SK_HAND_SLOTS];
            QopInitChairCards(held, SK_HAND_SLOTS);
            table->GetInHandCard(chair, held);
            EXPECT_EQ(Cards(judge->GetNPC(chair)->GetHand()), Cards(held)) << "chair " << chair;
        }
    }
};

TEST_F(JudgementTest, InitializeNeedsAScene) {
    EXPECT_EQ(CJudgement::GetInstance()->Initialize(nullptr), 0);
    EXPECT_EQ(CJudgement::GetInstance()->OnNPCThrowCards(), 0);
}

TEST_F(JudgementTest, EnteringNamesTheFourPlayersAndResetsTheTable) {
    Bind(false);
    EXPECT_EQ(scene->notices, std::vector<std::string>{"onEnterGameOk"});
    for (int chair = 1; chair < SK_CHAIRS; ++chair) ASSERT_NE(judge->GetNPC(chair), nullptr);
    EXPECT_EQ(judge->GetNPC(0), nullptr);
    EXPECT_EQ(judge->GetNPC(5), nullptr);
}

// Every chair yields: a new deal starts at once with no call notice for the last yield, and
// the last yielder, whose yield started the new deal, keeps its new hand as dealt.
TEST_F(JudgementTest, EveryChairYieldingDealsAgain) {
    for (int64_t seconds : {1700000000, 1700000100, 1700000200}) {
        Bind(false, seconds);
        const int first = DealToTheCall();
        ASSERT_GE(first, 0);
        int chair = first;
        for (int yields = 0; yields < SK_CHAIRS; ++yields) {
            Yield(chair);
            chair = SK_PrevChair(chair);
        }
        EXPECT_EQ(scene->starts, 2);
        EXPECT_EQ(scene->calls.size(), 1u + 4u) << "no notice for the yield that redeals";
        const std::vector<std::string> tail(scene->notices.end() - 5, scene->notices.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"CallBao", "GameStop", "restartGame",
                                                  "menuStartCallback", "GameStart"}));
        ExpectModelsEqualTheTable();
        TearDown();
    }
}

TEST_F(JudgementTest, ExchangesKeepTheComputerPlayersInStep) {
    for (int64_t seconds = 1700000000; seconds < 1700000000 + 40; seconds += 4) {
        Bind(false, seconds);
        DealToTheCall();
        ExpectModelsEqualTheTable();
        // The first notice after the deal is the buy three; the call follows the exchanges,
        // or the buy three at once when no tribute is due.
        EXPECT_EQ(scene->notices[2], "Buy3");
        EXPECT_EQ(scene->notices.back(), "CallBao");
        if (scene->Count("MengGong") + scene->Count("KeGong") == 0) {
            EXPECT_EQ(scene->notices.size(), 4u);
        }
        TearDown();
    }
}

TEST_F(JudgementTest, ACallStepFromAChairNotDueIsIgnored) {
    Bind(false);
    const int first = DealToTheCall();
    _tagCALLBAO step = Step(SK_NextChair(first), SK_CALL_RANGWEI);
    EXPECT_EQ(judge->OnCallBodyGuard(step), 0);
    EXPECT_EQ(scene->calls.size(), 1u);
}

TEST_F(JudgementTest, ABieSanDeclarationTheTableRefusesIsNotReported) {
    Bind(false);
    const int king = DealToTheCall();
    Crown(king);
    const int guard = scene->calls.back().prevChair;
    _tagBAO_MING_AN declaration = {};
    declaration.chair =
        (guard + 1) % SK_CHAIRS == king ? (guard + 2) % SK_CHAIRS : (guard + 1) % SK_CHAIRS;
    declaration.declaration = 2;
    if (declaration.chair != guard) {
        EXPECT_EQ(judge->OnShowHide(declaration), 0);
        EXPECT_EQ(scene->declarations.size(), 0u);
    }
    declaration.chair = guard;
    EXPECT_EQ(judge->OnShowHide(declaration), 1);
    ASSERT_EQ(scene->declarations.size(), 1u);
    EXPECT_EQ(scene->declarations[0].outcome, SK_MINGAN_HIDDEN);
    // The stage is over: a late declaration changes nothing.
    EXPECT_EQ(judge->OnShowHide(declaration), 1);
    EXPECT_EQ(scene->declarations.size(), 1u);
}

TEST_F(JudgementTest, TheBieLiuRoundReportsEachAnswerUntilOneOutcome) {
    Bind(true);
    const int king = DealToTheCall();
    EXPECT_EQ(scene->notices.back(), "CallBao_Bie6");
    EXPECT_EQ(scene->Count("Buy3"), 0);
    Crown(king);
    // Chair 0 answers with the buttons, the computer players through the round.
    if (king != 0) {
        _tagBAO_MING_AN answer = {};
        answer.chair = 0;
        if (table->GetGuard() == 0) {
            answer.declaration = 2;
        } else {
            answer.isGeMing = 1;
            answer.geMing = 2;
        }
        judge->OnShowHide(answer);
    }
    while (judge->ProcessNPCGeMing()) {
    }
    ASSERT_FALSE(scene->declarations.empty());
    for (size_t i = 0; i + 1 < scene->declarations.size(); ++i) {
        EXPECT_EQ(scene->declarations[i].outcome, SK_MINGAN_WAITING) << i;
    }
    EXPECT_EQ(scene->declarations.back().outcome, SK_MINGAN_HIDDEN);
    EXPECT_EQ(scene->declarations.back().yesChairs[0], -1);
    EXPECT_TRUE(table->GetStatus() & SK_STATUS_THROW);
    EXPECT_EQ(table->GetCurrentChair(), king);
}

// Chair 0 revolts and the others do not: the round ends hidden, naming exactly chair 0 as the
// chair that said yes; answers after the outcome are applied but reported to no one.
TEST_F(JudgementTest, AHiddenBieLiuOutcomeNamesTheChairsThatRevolted) {
    int hidden = 0;
    for (int64_t seconds = 1700000000; seconds < 1700000000 + 40; seconds += 4) {
        Bind(true, seconds);
        int king = DealToTheCall();
        if (king == 0) {  // the player yields: the revolt is chair 0's
            Yield(0);
            king = scene->calls.back().chair;
        }
        Crown(king);
        if (table->GetGuard() == 0) {
            TearDown();
            continue;
        }
        _tagBAO_MING_AN revolt = {};
        revolt.chair = 0;
        revolt.isGeMing = 1;
        revolt.geMing = 1;
        EXPECT_EQ(judge->OnShowHide(revolt), 1);
        while (judge->ProcessNPCGeMing()) {
        }
        ASSERT_FALSE(scene->declarations.empty());
        const _tagBAO_MING_AN& last = scene->declarations.back();
        if (last.outcome == SK_MINGAN_HIDDEN) {
            ++hidden;
            EXPECT_EQ(last.yesChairs[0], 100);
            EXPECT_EQ(last.yesChairs[1], 0) << "nothing more was written";
            EXPECT_EQ(last.yesChairs[2], -1);
        }
        for (size_t i = 0; i + 1 < scene->declarations.size(); ++i) {
            EXPECT_EQ(scene->declarations[i].outcome, SK_MINGAN_WAITING) << i;
        }
        const size_t reported = scene->declarations.size();
        judge->GetNPC(king == 1 ? 2 : 1)->Ntf_ShowHide();
        EXPECT_EQ(scene->declarations.size(), reported);
        TearDown();
    }
    EXPECT_GT(hidden, 0);
}

// A computer player whose answer the table refuses does not end the round: the next one is
// asked at once.
TEST_F(JudgementTest, ARefusedGeMingAnswerMovesTheRoundOn) {
    Bind(true);
    const int king = DealToTheCall();
    Crown(king);
    int first = 1;
    while (first == king) ++first;
    int second = first + 1;
    while (second == king) ++second;
    ASSERT_LT(second, SK_CHAIRS);
    judge->GetNPC(first)->Ntf_ShowHide();  // answers before its turn in the round
    ASSERT_EQ(scene->declarations.size(), 1u);
    EXPECT_EQ(judge->ProcessNPCGeMing(), 1);
    ASSERT_EQ(scene->declarations.size(), 2u);
    EXPECT_EQ(scene->declarations[1].chair, second);
}

TEST_F(JudgementTest, OnlyAComputerChairIsMovedByTheReferee) {
    Bind(false);
    table->SetCurrentChair(0);
    EXPECT_EQ(judge->OnNPCThrowCards(), 0);
    EXPECT_TRUE(scene->throws.empty() && scene->passes.empty());
}

// A throw the table refuses (here: cards the chair does not hold) reaches no one.
TEST_F(JudgementTest, ARefusedThrowIsNotReported) {
    Bind(true);
    const int king = DealToTheCall();
    Crown(king);
    while (judge->ProcessNPCGeMing()) {
    }
    if (king != 0) {
        _tagBAO_MING_AN answer = {};
        answer.chair = 0;
        answer.isGeMing = table->GetGuard() == 0 ? 0 : 1;
        answer.geMing = 2;
        answer.declaration = 2;
        judge->OnShowHide(answer);
    }
    ASSERT_TRUE(table->GetStatus() & SK_STATUS_THROW);
    int held[SK_HAND_SLOTS];
    QopInitChairCards(held, SK_HAND_SLOTS);
    table->GetInHandCard(SK_NextChair(king), held);
    _tagCARDS_THROW thrown = {};
    thrown.chair = king;
    thrown.unite = Unit({held[0]}, SK_GetCardIndexEx(held[0], 0));
    EXPECT_EQ(judge->OnThrowCards(thrown), 0);
    EXPECT_TRUE(scene->throws.empty());
    EXPECT_EQ(table->GetCurrentChair(), king) << "still the king's turn";
}

// The table's fold of readings compares values alone; the rule's comparison lets three twos
// beat a big joker, and a computer player plays them.
TEST_F(JudgementTest, ThreeTwosAreThrownOnABigJoker) {
    Bind(false);
    int deck[SK_MAX_CARDS];
    const int size = table->BuildDeck(deck);
    int placed = 0;
    for (int p = 0; p < size && placed < 3; ++p) {
        if (SK_GetCardIndexEx(deck[p], 0) != SK_INDEX_TWO) continue;
        std::swap(deck[p], deck[1 + 5 * placed]);  // positions 1, 6, 11 go to chair 1
        ++placed;
    }
    ASSERT_TRUE(table->DealDeck(deck, size, 0));
    _tagGAME_START_INFO start;
    table->FillupGameStart(&start, sizeof(start), 1, 0);
    NPC& npc = *judge->GetNPC(1);
    npc.Ntf_GameStart(start);
    SetHand(*judge->GetNPC(2), {Card(kSpade, kFive), Card(kSpade, kNine)});  // close to out
    CGameTableTestAccess::SetIdentity(*table, 1, SK_IDENTITY_OPPONENT);
    CGameTableTestAccess::SetIdentity(*table, 2, SK_IDENTITY_KING);
    table->SetSoldierCard(SK_CARD_NONE);
    table->SetStatus(SK_TABLE_PLAY);
    table->SetCurrentChair(1);
    _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
    pub.standingChair = 2;
    pub.unite = Unit({BigJoker(1)}, 22);
    ASSERT_EQ(npc.Ntf_ThrowCards(pub.unite, 2, pub), 1);
    ASSERT_EQ(scene->throws.size(), 1u);
    const _tagUNITE_TYPE& thrown = scene->throws[0].unite;
    ASSERT_EQ(thrown.count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SK_GetCardIndexEx(thrown.cards[i], 0), SK_INDEX_TWO);
    EXPECT_EQ(npc.GetHandCardsCount(), start.chairCards - 3);
}

TEST_F(JudgementTest, APassOutsideThePlayStageIsRefused) {
    Bind(false);
    const int first = DealToTheCall();
    _tagCARDS_PASS pass = {};
    pass.chair = first;
    EXPECT_EQ(judge->OnPassCards(pass), 0);
    EXPECT_TRUE(scene->passes.empty());
    EXPECT_TRUE(table->GetStatus() & SK_STATUS_CALL) << "the call stage goes on";
}

TEST_F(JudgementTest, TheComputerPlayersDecideAtTheirPace) {
    Bind(false);
    NPC& npc = *judge->GetNPC(2);
    SetHand(npc, {SK_CARD_HUANGPAI, Card(kHeart, kFour, 0), Card(kHeart, kFour, 1),
                  Card(kHeart, kFour, 2)});
    _tagCALLBAO call = {};
    call.chair = 2;
    NpcPacing pacing;
    EXPECT_EQ(pacing.DecideCall(npc, call), NpcPacing::kTakeThroneDelay);
    EXPECT_TRUE(pacing.PendingTakes());
    EXPECT_EQ(pacing.PendingChair(), 2);
    SetHand(npc, {SK_CARD_HUANGPAI, Card(kHeart, kFour, 0)});
    EXPECT_EQ(pacing.DecideCall(npc, call), NpcPacing::kYieldDelay);
    call.chair = 3;
    EXPECT_LT(pacing.DecideCall(npc, call), 0.0);
    EXPECT_FALSE(pacing.HasPending());
    EXPECT_EQ(pacing.ActOnCall(), 0);
    EXPECT_EQ(NpcPacing::ThrowStartDelay(false, SK_MINGAN_OPEN), 1.0);
    EXPECT_EQ(NpcPacing::ThrowStartDelay(false, SK_MINGAN_HIDDEN), 0.5);
    EXPECT_EQ(NpcPacing::ThrowStartDelay(true, SK_MINGAN_HIDDEN), 1.0);
    EXPECT_EQ(NpcPacing::ThrowStartDelay(true, SK_MINGAN_OPEN_BY_GEMING), 1.2);
}

}  // namespace
}  // namespace offline_test
