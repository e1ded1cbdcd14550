/*
 * Drives a dealt game table through the call, in which the holder of card 215 yields it to the
 * next chair or accepts, and then through the ge-ming answers and the guard's open or hidden
 * declaration. Small builders fill the records for OnCallBao and OnCallMingAn; the tests send them
 * in turn and read back return codes, the call record, card positions and identities. State builds
 * up in the table: the deal, CalcBuy3 for BieSan, CalcDengJi and InitCallBao come in that order
 * before the first step, and an acceptance comes before a declaration.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/game/rules/HandDriver.h"
#include "tests/game/rules/RulesTestSupport.h"
#include "tests/game/rules/StackedDeck.h"

namespace {

using rules_test::Card;
using rules_test::DealStacked;
using rules_test::NewGameTable;

using rules_test::kBieLiu;
using rules_test::kBieSan;

// Card id 0 is a real card, the two of diamonds, so the zeroed named slots cannot stand for "no
// card" and are set apart from the memset. The two names are written last, over the first slots;
// setting the slots afterwards would wipe them. With the default of -1 a step names nothing, as in
// the yields and the BieLiu acceptances.
_tagCALLBAO step(int chair, int kind, int named = -1, int named2 = -1) {
    _tagCALLBAO call;
    std::memset(&call, 0, sizeof(call));
    call.chair = chair;
    call.kind = kind;
    QopInitChairCards(call.named, SK_CALL_NAMED_SLOTS);
    call.named[0] = named;
    call.named[1] = named2;
    return call;
}

// A BieSan table dealt with card 215 at chair 1, past the exchanges and into the call.
std::unique_ptr<CGameTable> bieSanInCall(const std::vector<std::vector<int>>& hands) {
    // The caller's hand for chair 1 must list card 215, as nothing here puts it there. The checks
    // are EXPECT because gtest's ASSERT macros return without a value, which a function that
    // returns a table cannot do.
    auto table = NewGameTable(kBieSan);
    EXPECT_TRUE(DealStacked(*table, hands, 0));
    EXPECT_TRUE(table->CalcBuy3());
    EXPECT_TRUE(table->CalcDengJi());
    table->InitCallBao();
    return table;
}

TEST(CallBao, OpensAtTheHuangPaiHolder) {
    auto table = bieSanInCall({{}, {SK_CARD_HUANGPAI}});
    EXPECT_EQ(table->GetStatus(), SK_TABLE_CALL);
    const _tagCALLBAO& call = table->GetCallRecord();
    EXPECT_EQ(call.chair, 1);
    EXPECT_EQ(call.prevChair, -1);
    EXPECT_EQ(call.kind, SK_CALL_ENTER);
    EXPECT_EQ(call.bundleCount, 0);
    EXPECT_EQ(call.bundle[0], -1);
    EXPECT_EQ(call.soldierCard, -1);
    EXPECT_EQ(table->GetCurrentChair(), 1);

    auto bieLiu = NewGameTable(kBieLiu);
    ASSERT_TRUE(DealStacked(*bieLiu, {{SK_CARD_HUANGPAI}}, 0));
    EXPECT_TRUE(bieLiu->CalcDengJi()) << "BieLiu calls right after the deal";
}

// Yields go 1, 2, 3, 4, 0; chair 2 holds the hearts and spade twos, chair 3 the diamond two.
TEST(CallBao, YieldsCarryTheCrownAndABundleOfTwosRoundTheTable) {
    const int k2h = Card("2h"), k2s1 = Card("2s1"), k2d = Card("2d"), k2s = Card("2s");
    auto table = bieSanInCall({{}, {SK_CARD_HUANGPAI}, {k2h, k2s1}, {k2d}});
    // A reference into the table, so the checks after a step see its changes without fetching the
    // record again.
    const _tagCALLBAO& call = table->GetCallRecord();

    _tagCALLBAO yield = step(1, SK_CALL_RANGWEI);
    EXPECT_EQ(table->OnCallBao(&yield), 0);
    EXPECT_EQ(call.chair, 2);
    EXPECT_EQ(call.prevChair, 1);
    EXPECT_EQ(call.bundleCount, 0) << "the first holder hands over the card alone";
    EXPECT_EQ(table->GetCard(SK_CARD_HUANGPAI)->chair, 2);

    // Chair 2 holds 2h and 2s1 and gives the spade, which travels with card 215 to chair 3. The
    // bundle grows in the order of the yields, not by suit: 2s1 in slot 0, then 2d from chair 3
    // and 2s from chair 4.
    yield = step(2, SK_CALL_RANGWEI);
    EXPECT_EQ(table->OnCallBao(&yield), 0);
    EXPECT_EQ(call.bundleCount, 1);
    EXPECT_EQ(call.bundle[0], k2s1) << "its two of the highest suit";
    EXPECT_EQ(table->GetCard(k2s1)->chair, 3);
    EXPECT_EQ(table->GetCard(SK_CARD_HUANGPAI)->chair, 3);

    yield = step(3, SK_CALL_RANGWEI);
    EXPECT_EQ(table->OnCallBao(&yield), 0);
    EXPECT_EQ(call.bundleCount, 2);
    EXPECT_EQ(call.bundle[1], k2d);
    for (int card : {k2s1, k2d, SK_CARD_HUANGPAI}) EXPECT_EQ(table->GetCard(card)->chair, 4);

    // The test lists no cards for chair 4, but the stacked deck leaves spare twos there, so it has
    // one to add. It now also holds 2s1 from the bundle; 2s, id 39, comes before it.
    yield = step(4, SK_CALL_RANGWEI);
    EXPECT_EQ(table->OnCallBao(&yield), 0);
    EXPECT_EQ(call.bundleCount, 3);
    EXPECT_EQ(call.bundle[2], k2s) << "its first two of the highest suit";
    EXPECT_EQ(table->GetCurrentChair(), 0);

    // Another pass would bring card 215 back to chair 1, where the call began, so this yield ends
    // the call and the card stays put. The hands still add up to 5 x 41 = 205, since yields move
    // cards between chairs and drop none.
    yield = step(0, SK_CALL_RANGWEI);
    EXPECT_EQ(table->OnCallBao(&yield), 2) << "back at the first holder: deal again";
    EXPECT_EQ(call.kind, SK_CALL_CHONGKAI);
    EXPECT_EQ(table->GetEndCode(), 3);
    EXPECT_EQ(table->GetCard(SK_CARD_HUANGPAI)->chair, 0) << "nothing moves on the redeal";
    EXPECT_EQ(table->HaveCards(0) + table->HaveCards(1) + table->HaveCards(2) +
                  table->HaveCards(3) + table->HaveCards(4),
              205);
}

TEST(CallBao, RefusesStepsFromAnyChairButTheOneToAct) {
    auto table = bieSanInCall({{}, {SK_CARD_HUANGPAI}});
    // A copy to compare byte by byte after the refused steps, so that a change in a field not
    // named here shows as well.
    const _tagCALLBAO before = table->GetCallRecord();
    // Chairs 0 and 2 exist but are not to act; 5, -1 and 1000 lie outside 0 to 4. The rest of the
    // step matches the acceptance that succeeds below, so the chair alone causes the refusal.
    for (int chair : {0, 2, 5, -1, 1000}) {
        _tagCALLBAO wrong = step(chair, SK_CALL_DENGJI, Card("7h"));
        EXPECT_EQ(table->OnCallBao(&wrong), -1) << "chair " << chair;
    }
    EXPECT_EQ(std::memcmp(&before, &table->GetCallRecord(), sizeof(before)), 0);
    EXPECT_EQ(table->GetKing(), -1);
    // The rob returns 0 but does not move the turn: chair 1 can still accept afterwards.
    _tagCALLBAO rob = step(1, SK_CALL_QIANGDU);
    EXPECT_EQ(table->OnCallBao(&rob), 0) << "the rob is the server's";
    EXPECT_EQ(table->OnCallBao(nullptr), -1);

    _tagCALLBAO accept = step(1, SK_CALL_DENGJI, Card("7h"));
    ASSERT_EQ(table->OnCallBao(&accept), 1);
    _tagCALLBAO again = step(1, SK_CALL_DENGJI, Card("7h"));
    EXPECT_EQ(table->OnCallBao(&again), -1) << "the call is over";
}

TEST(CallBao, BieSanDengJiMakesTheHolderOfTheNamedTwinTheGuard) {
    const int k7h = Card("7h"), k7h1 = Card("7h1"), k7h2 = Card("7h2");
    auto table = bieSanInCall({{}, {SK_CARD_HUANGPAI, k7h, k7h1}, {}, {k7h2}});
    // The king names both of his sevens of hearts, so neither is taken for the soldier card; that
    // is 7h2 at chair 3.
    _tagCALLBAO accept = step(1, SK_CALL_DENGJI, k7h, k7h1);
    EXPECT_EQ(table->OnCallBao(&accept), 1);
    EXPECT_EQ(table->GetKing(), 1);
    EXPECT_EQ(table->GetGuard(), 3);
    EXPECT_EQ(table->GetSoldierCard(), k7h2);
    EXPECT_EQ(table->GetIdentity(1), SK_IDENTITY_KING);
    EXPECT_EQ(table->GetStatus(), SK_TABLE_DECLARE);
    EXPECT_EQ(table->GetCurrentChair(), 3);
    const _tagCALLBAO& call = table->GetCallRecord();
    EXPECT_EQ(call.kind, SK_CALL_DENGJI);
    EXPECT_EQ(call.chair, 1);
    // After an acceptance prevChair holds the guard's chair. It is not the last chair to yield:
    // nobody yielded here, and the record opened with -1.
    EXPECT_EQ(call.prevChair, 3);
    EXPECT_EQ(call.soldierCard, k7h2);
}

// A three of hearts exists once in the BieSan deck: the king who names it is his own guard.
TEST(CallBao, NamingACardWithoutATwinMakesTheKingPlayAlone) {
    const int lone = Card("3h3");
    auto table = bieSanInCall({{}, {SK_CARD_HUANGPAI, lone}});
    _tagCALLBAO accept = step(1, SK_CALL_DENGJI, lone);
    ASSERT_EQ(table->OnCallBao(&accept), 1);
    // A guard equal to the king is how the table shows that he plays alone. The turn goes to the
    // guard's chair as usual, which here is the king's own.
    EXPECT_EQ(table->GetGuard(), 1);
    EXPECT_EQ(table->GetSoldierCard(), lone);
    EXPECT_EQ(table->GetCurrentChair(), 1) << "the king declares for himself";

    // The braces leave isGeMing at 0, which makes this a declaration and not a ge-ming answer.
    _tagBAO_MING_AN declare{};
    declare.chair = 1;
    declare.declaration = 1;
    EXPECT_EQ(table->OnCallMingAn(&declare), SK_MINGAN_OPEN);
    EXPECT_EQ(table->GetBaoKind(), SK_BAO_MING_DU);
    EXPECT_EQ(table->GetIdentity(1), SK_IDENTITY_KING_ALONE);
    EXPECT_EQ(table->GetStatus(), SK_TABLE_PLAY);

    // Card ids run from 0 to 215, so 999 names nothing. The acceptance still closes the call with
    // the king as his own guard, but the soldier card is -1, whereas the lone three above was kept
    // as the soldier card.
    auto invalid = bieSanInCall({{}, {SK_CARD_HUANGPAI}});
    _tagCALLBAO nothing = step(1, SK_CALL_DENGJI, 999);
    ASSERT_EQ(invalid->OnCallBao(&nothing), 1);
    EXPECT_EQ(invalid->GetGuard(), 1);
    EXPECT_EQ(invalid->GetSoldierCard(), -1);
}

// No card is named in this variant: the guard is whoever holds card 214. The king is the chair
// that accepts, here chair 1 after one yield, and not the chair that was dealt card 215.
TEST(CallBao, BieLiuGuardHoldsTheSmallJokerOfTheLastPack) {
    auto table = NewGameTable(kBieLiu);
    ASSERT_TRUE(DealStacked(*table, {{SK_CARD_HUANGPAI}, {}, {}, {SK_CARD_SOLDIER_BIELIU}}, 0));
    ASSERT_TRUE(table->CalcDengJi());
    table->InitCallBao();
    _tagCALLBAO yield = step(0, SK_CALL_RANGWEI);
    ASSERT_EQ(table->OnCallBao(&yield), 0);
    EXPECT_EQ(table->GetCallRecord().bundleCount, 0) << "BieLiu hands over the card alone";
    _tagCALLBAO accept = step(1, SK_CALL_DENGJI);
    ASSERT_EQ(table->OnCallBao(&accept), 1);
    EXPECT_EQ(table->GetKing(), 1);
    EXPECT_EQ(table->GetGuard(), 3);
    EXPECT_EQ(table->GetSoldierCard(), SK_CARD_SOLDIER_BIELIU);
}

// isGeMing tells which of two messages the record carries. With 1 it is an answer in geMing, 1 for
// yes and 2 for no; with 0 it is a declaration, 1 for open and 2 for hidden.
_tagBAO_MING_AN answer(int chair, int isGeMing, int geMing, int declaration) {
    _tagBAO_MING_AN record{};
    record.chair = chair;
    record.isGeMing = isGeMing;
    record.geMing = geMing;
    record.declaration = declaration;
    return record;
}

TEST(MingAn, BieSanOnlyTheGuardDeclares) {
    struct Case {
        const char* what;
        _tagBAO_MING_AN record;
        int outcome;
        int kind;
    };
    const Case cases[] = {
        {"open", answer(3, 0, 0, 1), SK_MINGAN_OPEN, SK_BAO_MING_BAO},
        {"hidden", answer(3, 0, 0, 2), SK_MINGAN_HIDDEN, SK_BAO_AN_BAO},
        {"not the guard", answer(2, 0, 0, 1), SK_MINGAN_REFUSED, SK_BAO_NONE},
        {"no such declaration", answer(3, 0, 0, 3), SK_MINGAN_REFUSED, SK_BAO_NONE},
        {"a ge-ming answer", answer(3, 1, 1, 1), SK_MINGAN_REFUSED, SK_BAO_NONE},
        {"no such chair", answer(9, 0, 0, 1), SK_MINGAN_REFUSED, SK_BAO_NONE},
    };
    for (const Case& c : cases) {
        const int k7h = Card("7h"), k7h1 = Card("7h1");
        // A new table for each case, because an accepted declaration moves the table on to play.
        // The king at chair 1 names 7h and chair 3 holds 7h1, which makes chair 3 the guard.
        auto table = bieSanInCall({{}, {SK_CARD_HUANGPAI, k7h}, {}, {k7h1}});
        _tagCALLBAO accept = step(1, SK_CALL_DENGJI, k7h);
        ASSERT_EQ(table->OnCallBao(&accept), 1);
        EXPECT_EQ(table->OnCallMingAn(&c.record), c.outcome) << c.what;
        EXPECT_EQ(table->GetBaoKind(), c.kind) << c.what;
        if (c.outcome == SK_MINGAN_REFUSED) {
            EXPECT_EQ(table->GetStatus(), SK_TABLE_DECLARE) << c.what;
            continue;
        }
        EXPECT_EQ(table->GetStatus(), SK_TABLE_PLAY) << c.what;
        EXPECT_EQ(table->GetCurrentChair(), 1) << c.what;
        const bool open = c.outcome == SK_MINGAN_OPEN;
        // The king's line comes last so that he is shown in both outcomes. Open gives opponent,
        // king, opponent, guard, opponent for chairs 0 to 4; hidden shows the king alone, and the
        // guard looks like the other three.
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            int expected = open ? SK_IDENTITY_OPPONENT : SK_IDENTITY_HIDDEN;
            if (chair == 3 && open) expected = SK_IDENTITY_GUARD;
            if (chair == 1) expected = SK_IDENTITY_KING;
            EXPECT_EQ(table->GetIdentity(chair), expected) << c.what << " chair " << chair;
        }
    }
}

// BieLiu, king 0 (card 215) and guard 3 (card 214): sequences of answers and their outcomes.
TEST(MingAn, BieLiuGeMingAndTheGuardsDeclaration) {
    // A record and the return code expected for it: 1 when the guard opens, 2 when the stage
    // closes hidden, 3 while more records are awaited, 4 when a second yes opens it, -1 for a
    // refusal.
    struct Step {
        _tagBAO_MING_AN record;
        int outcome;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int kind;
        // Indexed by chair: 1 king, 2 guard, 3 opponent, 4 hidden. With one yes from chair 1 the
        // result is 1, 3, 4, 4, 4: the yes shows that chair as an opponent, while the guard at 3
        // still looks like chairs 2 and 4.
        std::vector<int> identities;  // empty: still declaring
    };
    const int Y = 1, N = 2;
    // A hidden close needs four records, the guard's declaration and the answers of chairs 1, 2
    // and 4, whichever comes last. So the third no returns 2 once the guard has hidden, but 3 in
    // the last case, where he has not declared.
    const std::vector<Case> cases = {
        {"the guard opens", {{answer(3, 0, 0, 1), 1}}, SK_BAO_MING_BAO, {1, 3, 3, 2, 3}},
        {"one yes, two no, the guard hides",
         {{answer(1, 1, Y, 0), 3},
          {answer(2, 1, N, 0), 3},
          {answer(4, 1, N, 0), 3},
          {answer(3, 0, 0, 2), 2}},
         SK_BAO_AN_BAO,
         {1, 3, 4, 4, 4}},
        {"the guard hides first, then three no",
         {{answer(3, 0, 0, 2), 3},
          {answer(1, 1, N, 0), 3},
          {answer(2, 1, N, 0), 3},
          {answer(4, 1, N, 0), 2}},
         SK_BAO_AN_BAO,
         {1, 4, 4, 4, 4}},
        {"two yes open it",
         {{answer(1, 1, Y, 0), 3}, {answer(4, 1, Y, 0), 4}},
         SK_BAO_MING_BAO,
         {1, 3, 3, 2, 3}},
        {"an answer is given once",
         {{answer(1, 1, N, 0), 3}, {answer(1, 1, Y, 0), -1}},
         SK_BAO_NONE,
         {}},
        {"no such answer", {{answer(1, 1, 5, 0), -1}}, SK_BAO_NONE, {}},
        {"the guard declares once",
         {{answer(3, 0, 0, 2), 3}, {answer(3, 0, 0, 1), -1}},
         SK_BAO_NONE,
         {}},
        {"only the guard declares", {{answer(2, 0, 0, 1), -1}}, SK_BAO_NONE, {}},
        {"the king and the guard answer no ge ming",
         {{answer(0, 1, N, 0), -1},
          {answer(3, 1, Y, 0), -1},
          {answer(1, 1, N, 0), 3},
          {answer(2, 1, N, 0), 3},
          {answer(4, 1, N, 0), 3}},
         SK_BAO_NONE,
         {}},
    };
    for (const Case& c : cases) {
        auto table = NewGameTable(kBieLiu);
        ASSERT_TRUE(DealStacked(*table, {{SK_CARD_HUANGPAI}, {}, {}, {SK_CARD_SOLDIER_BIELIU}}, 0));
        ASSERT_TRUE(table->CalcDengJi());
        table->InitCallBao();
        _tagCALLBAO accept = step(0, SK_CALL_DENGJI);
        ASSERT_EQ(table->OnCallBao(&accept), 1);
        // The steps of a case share one table, since an outcome depends on the steps before it:
        // chair 1's second answer is refused because its first was taken.
        for (const Step& s : c.steps)
            EXPECT_EQ(table->OnCallMingAn(&s.record), s.outcome) << c.what;
        EXPECT_EQ(table->GetBaoKind(), c.kind) << c.what;
        if (c.identities.empty()) {
            EXPECT_EQ(table->GetStatus(), SK_TABLE_DECLARE) << c.what;
            continue;
        }
        EXPECT_EQ(table->GetStatus(), SK_TABLE_PLAY) << c.what;
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            EXPECT_EQ(table->GetIdentity(chair), c.identities[chair])
                << c.what << " chair " << chair;
        }
    }
}

TEST(MingAn, BieLiuKingHoldingTheSoldierPlaysAlone) {
    auto table = NewGameTable(kBieLiu);
    ASSERT_TRUE(DealStacked(*table, {{SK_CARD_HUANGPAI, SK_CARD_SOLDIER_BIELIU}}, 0));
    ASSERT_TRUE(table->CalcDengJi());
    table->InitCallBao();
    _tagCALLBAO accept = step(0, SK_CALL_DENGJI);
    ASSERT_EQ(table->OnCallBao(&accept), 1);
    // King and guard are one chair, so chair 0 declares and four chairs are left that could
    // answer, one more than with a separate guard.
    EXPECT_EQ(table->GetGuard(), 0);
    _tagBAO_MING_AN hide = answer(0, 0, 0, 2);
    EXPECT_EQ(table->OnCallMingAn(&hide), SK_MINGAN_WAITING);
    // The declaration and three answers close it.
    for (int chair = 1; chair < 4; ++chair) {
        // The answers of chairs 1 and 2 leave the stage waiting and chair 3's closes it, so chair
        // 4 is not needed.
        _tagBAO_MING_AN no = answer(chair, 1, 2, 0);
        EXPECT_EQ(table->OnCallMingAn(&no), chair < 3 ? SK_MINGAN_WAITING : SK_MINGAN_HIDDEN);
    }
    EXPECT_EQ(table->GetBaoKind(), SK_BAO_AN_DU);
    // Hidden, he keeps the plain king identity, which does not tell that he has no guard; the open
    // declaration in the BieSan test above shows SK_IDENTITY_KING_ALONE.
    EXPECT_EQ(table->GetIdentity(0), SK_IDENTITY_KING);
}

}  // namespace
