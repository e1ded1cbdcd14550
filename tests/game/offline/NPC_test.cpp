// The computer player: its call decision, leading, the candidate search and the throw filter,
// on the referee's own table.

#include <random>
#include <tuple>

#include "tests/game/offline/OfflineTestSupport.h"

namespace offline_test {
namespace {

// Gives a computer player exact hands and checks what it decides, mostly by calling its methods
// directly rather than playing out a deal. A test first calls Bind, because Npc and table can be
// used only after it, then SetHand, which restarts the player through its game-start notice.
// Candidates lists what the search builds against a unit, while the filter tests mostly hand one
// ready candidate to CanFitThrowCondition, so the two stages are checked apart. What a player
// sends is read from the recording scene, or from SentRecorder when the player is made with a
// referee of its own.
class NpcTest : public RefereeTest {
protected:
    // Dereferences the referee's own player, so Bind must have run and the chair must be one for
    // which the referee has a computer player.
    NPC& Npc(int chair) { return *judge->GetNPC(chair); }

    static _tagCALLBAO CallFor(int chair) {
        _tagCALLBAO call;
        std::memset(&call, 0, sizeof(call));
        // Zero is a real card id, the two of diamonds of the first pack (0 * 54 + 0 * 13 + 1 - 1),
        // so after the memset the slots still have to be filled with the empty mark. Without this
        // a call with no bundle would look like a bundle of twos.
        QopInitChairCards(call.bundle, SK_CALL_BUNDLE_SLOTS);
        call.chair = chair;
        return call;
    }

    // The candidates of one turn against the unit, until the search has no more.
    std::vector<std::vector<int>> Candidates(NPC& npc, const _tagUNITE_TYPE& unit) {
        std::vector<std::vector<int>> found;
        // The search remembers where it stopped, and each call of OPE_MyBuildCard goes on to the
        // next candidate. Starting without a reset would continue the search of an earlier hand or
        // unit.
        npc.ResetSearch();
        int out[SK_HAND_SLOTS];
        for (int i = 0; i < NPC::kMaxCandidatesPerTurn; ++i) {
            // The search ends with a zero return; the loop limit only stops a search that never
            // does. Cards reads every slot of out, so a successful call has to leave the empty
            // mark in the slots it does not use.
            if (!npc.OPE_MyBuildCard(npc.GetHand(), SK_HAND_SLOTS, out, 0, unit)) break;
            found.push_back(Cards(out));
        }
        return found;
    }
};

// A return of 1 means the player calls, and the chosen rank and suit are then read back; 0 means
// it yields. A rank qualifies only with three cards in a single suit, which is why the last hand
// holds four nines, one of each suit, and still has nothing to call. SetHand between the steps
// restarts the player, so no choice carries over from the hand before.
TEST_F(NpcTest, TheKingCallsTheLowestRankHeldThreeTimesInOneSuit) {
    Bind(false);
    NPC& npc = Npc(1);
    const int huang = SK_CARD_HUANGPAI;
    // Three fours of hearts and three aces of spades: the four of hearts.
    SetHand(npc, {huang, Card(kHeart, kFour, 0), Card(kHeart, kFour, 1), Card(kHeart, kFour, 2),
                  Card(kSpade, kAce, 0), Card(kSpade, kAce, 1), Card(kSpade, kAce, 2)});
    EXPECT_EQ(npc.Ntf_CallBodyGuard(CallFor(1)), 1);
    EXPECT_EQ(npc.GetGuardRank(), kFour);
    EXPECT_EQ(npc.GetGuardSuit(), kHeart);
    // Two suits of one rank qualify: the higher suit number.
    SetHand(npc,
            {huang, Card(kDiamond, kNine, 0), Card(kDiamond, kNine, 1), Card(kDiamond, kNine, 2),
             Card(kSpade, kNine, 0), Card(kSpade, kNine, 1), Card(kSpade, kNine, 2)});
    EXPECT_EQ(npc.Ntf_CallBodyGuard(CallFor(1)), 1);
    EXPECT_EQ(npc.GetGuardSuit(), kSpade);
    // Four nines, never three of one suit; three twos and three threes never count: yield.
    SetHand(npc, {huang, Card(kDiamond, kNine), Card(kClub, kNine), Card(kHeart, kNine),
                  Card(kSpade, kNine), Card(kHeart, kTwo, 0), Card(kHeart, kTwo, 1),
                  Card(kHeart, kTwo, 2), Card(kClub, kThree, 0), Card(kClub, kThree, 1),
                  Card(kClub, kThree, 2)});
    EXPECT_EQ(npc.Ntf_CallBodyGuard(CallFor(1)), 0);
    EXPECT_EQ(npc.BeKing(), 0) << "nothing to call: nothing is sent";
}

// The first call names chair 3 but is given to the player of chair 2, and carries a card so that a
// wrongly accepted bundle would show up in the hand.
TEST_F(NpcTest, ACallAddressedToAnotherChairChangesNothing) {
    Bind(false);
    NPC& npc = Npc(2);
    SetHand(npc, {Card(kHeart, kFive)});
    _tagCALLBAO call = CallFor(3);
    call.bundleCount = 1;
    call.bundle[0] = Card(kSpade, kTwo);
    EXPECT_EQ(npc.Ntf_CallBodyGuard(call), 0);
    EXPECT_EQ(Cards(npc.GetHand()), std::vector<int>{Card(kHeart, kFive)});
    // Addressed to it without the throne card: the handed cards and the card 215 come in.
    call.chair = 2;
    npc.Ntf_CallBodyGuard(call);
    // One five held, one two from the bundle and the throne card make three.
    EXPECT_EQ(npc.GetHandCardsCount(), 3);
    EXPECT_TRUE(npc.HasCard(SK_CARD_HUANGPAI));
    EXPECT_TRUE(npc.HasCard(Card(kSpade, kTwo)));
}

// The hand is a single card, with no rank held three times. In the other game mode such a hand
// yields, as the last step of TheKingCallsTheLowestRankHeldThreeTimesInOneSuit shows, while here
// the answer is 1 and the throne card joins the hand.
TEST_F(NpcTest, BieLiuAlwaysTakesTheThrone) {
    Bind(true);
    NPC& npc = Npc(4);
    SetHand(npc, {Card(kHeart, 6)});
    EXPECT_EQ(npc.Ntf_CallBodyGuard(CallFor(4)), 1);
    EXPECT_TRUE(npc.HasCard(SK_CARD_HUANGPAI));
}

// The number of normal kinds is weighed against the number of joker-class cards. With one kind and
// two jokers the four cards go out together and the hand is empty; with three kinds and one joker
// the joker stays behind. In the case of two fives, a nine and two jokers, the lead takes the
// small joker and leaves one normal kind with the big one.
TEST_F(NpcTest, LeadsTheLowestGroupWithJokersAsTheHandAllows) {
    Bind(false);
    NPC& npc = Npc(1);
    struct Case {
        std::vector<int> hand;
        std::vector<int> lead;
    };
    const int sj0 = SmallJoker(0), sj1 = SmallJoker(1), bj0 = BigJoker(0);
    const std::vector<Case> cases = {
        // Only threes: all of them.
        {{Card(kDiamond, kThree), Card(kClub, kThree), Card(kHeart, kThree)},
         {Card(kDiamond, kThree), Card(kClub, kThree), Card(kHeart, kThree)}},
        // One normal kind, two joker-class cards: the nines with both small jokers.
        {{Card(kDiamond, kNine), Card(kClub, kNine), sj0, sj1},
         {Card(kDiamond, kNine), Card(kClub, kNine), sj0, sj1}},
        // Three normal kinds > one joker: the lowest group alone.
        {{Card(kDiamond, kFive), Card(kClub, kEight), Card(kHeart, kNine), sj0},
         {Card(kDiamond, kFive)}},
        // Two normal kinds, two joker-class cards: the lowest group and one small joker.
        {{Card(kDiamond, kFive), Card(kClub, kFive), Card(kHeart, kNine), bj0, sj0},
         {Card(kDiamond, kFive), Card(kClub, kFive), sj0}},
        // Threes are held back behind every other card.
        {{Card(kDiamond, kThree), Card(kClub, kKing), Card(kHeart, kAce), Card(kHeart, kTwo)},
         {Card(kClub, kKing)}},
    };
    for (const Case& c : cases) {
        _tagGAME_START_INFO start = {};
        QopInitChairCards(start.cards, SK_HAND_SLOTS);
        std::copy(c.hand.begin(), c.hand.end(), start.cards);
        start.chairCards = static_cast<int>(c.hand.size());
        npc.Ntf_GameStart(start);
        int out[SK_HAND_SLOTS];
        QopInitChairCards(out, SK_HAND_SLOTS);
        int count = 0;
        // GetMinUnit both writes the lead to out and takes it from the hand. The checks below
        // therefore compare three things: the cards, the reported count, and a hand that has
        // shrunk by just that count. For the pair of fives with a small joker, five cards become
        // two.
        ASSERT_EQ(npc.GetMinUnit(out, count), 1);
        std::vector<int> lead = c.lead;
        std::sort(lead.begin(), lead.end());
        EXPECT_EQ(Cards(out), lead);
        EXPECT_EQ(count, static_cast<int>(lead.size()));
        EXPECT_EQ(npc.GetHandCardsCount(), static_cast<int>(c.hand.size() - lead.size()));
    }
}

TEST_F(NpcTest, ThreeEightsAreAnsweredFromExactGroupsToJokers) {
    Bind(false);
    NPC& npc = Npc(1);
    SetHand(npc, {Card(kDiamond, kTen, 0), Card(kDiamond, kTen, 1), Card(kDiamond, kTen, 2),
                  Card(kDiamond, kQueen, 0), Card(kDiamond, kQueen, 1), Card(kDiamond, kQueen, 2),
                  Card(kClub, kKing, 0), Card(kClub, kKing, 1), Card(kClub, kKing, 2),
                  Card(kClub, kKing, 3), Card(kClub, kJack, 0), Card(kClub, kJack, 1),
                  Card(kSpade, kAce, 0), SmallJoker(0), SmallJoker(1), BigJoker(0)});
    // The unit is three cards of priority 7, so tens, queens and kings can answer without help,
    // two jacks lack one card and the single ace lacks two.
    const _tagUNITE_TYPE eights =
        Unit({Card(kHeart, kEight, 0), Card(kHeart, kEight, 1), Card(kSpade, kEight, 0)}, kEight);
    const auto found = Candidates(npc, eights);
    // Guards the indexed reads below, which reach found[3]. The hand in fact yields eight
    // candidates: three from natural cards and the five listed in made.
    ASSERT_GE(found.size(), 6u);
    // Candidates returns each set in id order, so expected sets are sorted as well. Writing them
    // by strength would not match: the big joker of the first pack is 53, while the small joker of
    // the second is 106.
    auto sorted = [](std::vector<int> cards) {
        std::sort(cards.begin(), cards.end());
        return cards;
    };
    // The two groups of exactly three come first, lowest first. The kings follow because they are
    // four and have to be split, and the first three in the hand are taken.
    EXPECT_EQ(found[0],
              sorted({Card(kDiamond, kTen, 0), Card(kDiamond, kTen, 1), Card(kDiamond, kTen, 2)}));
    EXPECT_EQ(found[1], sorted({Card(kDiamond, kQueen, 0), Card(kDiamond, kQueen, 1),
                                Card(kDiamond, kQueen, 2)}));
    EXPECT_EQ(found[2],
              sorted({Card(kClub, kKing, 0), Card(kClub, kKing, 1), Card(kClub, kKing, 2)}));
    // Then by how many joker-class cards fill the group: one, then two, then three.
    int lastJokers = 0;
    // The joker count may stay level or rise from one candidate to the next but never fall, so a
    // cheap answer is always offered before one that spends more jokers.
    for (size_t i = 3; i < found.size(); ++i) {
        const NPC::ClassCounts counts = npc.GetClassCounts(found[i].data(), found[i].size());
        EXPECT_EQ(found[i].size(), 3u);
        EXPECT_GE(counts.jokers(), lastJokers) << i;
        EXPECT_GE(counts.jokers(), 1) << i;
        lastJokers = counts.jokers();
    }
    EXPECT_EQ(npc.GetClassCounts(found[3].data(), 3).jokers(), 1);
    EXPECT_EQ(lastJokers, 3);
    // Within one joker count, the levels in turn: a small joker, then a big one.
    const int jacks[] = {Card(kClub, kJack, 0), Card(kClub, kJack, 1)};
    const int ace = Card(kSpade, kAce, 0);
    // Jokers of the same level are not offered twice: the jacks appear with the first small joker
    // but not again with the second, as both would make an equal group. The last entry has no
    // normal card at all.
    const std::vector<std::vector<int>> made = {
        sorted({jacks[0], jacks[1], SmallJoker(0)}), sorted({jacks[0], jacks[1], BigJoker(0)}),
        sorted({ace, SmallJoker(0), SmallJoker(1)}), sorted({ace, SmallJoker(0), BigJoker(0)}),
        sorted({SmallJoker(0), SmallJoker(1), BigJoker(0)})};
    EXPECT_EQ(std::vector<std::vector<int>>(found.begin() + 3, found.end()), made);
    EXPECT_LT(found.size(), static_cast<size_t>(NPC::kMaxCandidatesPerTurn)) << "it ends";
}

// The three hands peel the answers away one at a time. With the soldier card and three twos in
// hand, the soldier is offered first; without it the three twos are; with only two twos the search
// ends at once.
TEST_F(NpcTest, ABieSanBigJokerIsCoveredByTheSoldierCardOrThreeTwos) {
    Bind(false);
    NPC& npc = Npc(1);
    const int soldier = Card(kHeart, kNine, 3);
    // The soldier card is set on the table and stays set for all three hands, so the later hands
    // lose that answer only because they do not hold the card.
    table->SetSoldierCard(soldier);
    const _tagUNITE_TYPE bigJoker = Unit({BigJoker(1)}, 22);
    const int twos[] = {Card(kDiamond, kTwo), Card(kClub, kTwo), Card(kHeart, kTwo)};
    SetHand(npc, {soldier, twos[0], twos[1], twos[2], Card(kSpade, kFive)});
    auto found = Candidates(npc, bigJoker);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], std::vector<int>{soldier});
    SetHand(npc, {twos[0], twos[1], twos[2], Card(kSpade, kFive)});
    found = Candidates(npc, bigJoker);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], std::vector<int>(std::begin(twos), std::end(twos)));
    SetHand(npc, {twos[0], twos[1], Card(kSpade, kFive)});
    EXPECT_TRUE(Candidates(npc, bigJoker).empty());
}

// A pair of small jokers is beaten by two big jokers, or by one big joker with the soldier card
// standing in for the second. The expected sets are in id order, as Cards returns them: 53 before
// 107, and 53 before 195.
TEST_F(NpcTest, TwoSmallJokersAreAnsweredByTheJokerStage) {
    Bind(false);
    NPC& npc = Npc(1);
    const int soldier = Card(kHeart, kNine, 3);
    table->SetSoldierCard(soldier);
    const _tagUNITE_TYPE smalls = Unit({SmallJoker(1), SmallJoker(2)}, 21);
    SetHand(npc, {BigJoker(0), BigJoker(1), Card(kSpade, kFive)});
    auto found = Candidates(npc, smalls);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], (std::vector<int>{BigJoker(0), BigJoker(1)}));
    SetHand(npc, {soldier, BigJoker(0), Card(kSpade, kFive)});
    found = Candidates(npc, smalls);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], (std::vector<int>{BigJoker(0), soldier}));
}

// The hand holds both kinds of card that cover a big joker in the other mode, the soldier card and
// more than three twos, with two big jokers besides. The second unit shows that a big joker which
// only fills up a group of nines blocks an answer just as a lone one does.
TEST_F(NpcTest, BieLiuNeverAnswersABigJoker) {
    Bind(true);
    NPC& npc = Npc(1);
    SetHand(npc, {BigJoker(0), BigJoker(1), SK_CARD_SOLDIER_BIELIU, Card(kSpade, kTwo),
                  Card(kSpade, kTwo, 1), Card(kSpade, kTwo, 2), Card(kSpade, kTwo, 3)});
    EXPECT_TRUE(Candidates(npc, Unit({BigJoker(2)}, 22)).empty());
    EXPECT_TRUE(Candidates(npc, Unit({Card(kHeart, kNine), BigJoker(2)}, kNine)).empty());
}

// The filter, with chair 1 to play and chair 2 the last thrower.
class ThrowFilterTest : public NpcTest {
protected:
    // Starts each test with the two chairs on opposite sides and the thrower far from going out.
    // Tests that need a partner or a short hand change just that part.
    void SetUp() override {
        Bind(false);
        SetSides(SK_IDENTITY_OPPONENT, SK_IDENTITY_KING);
        ThrowerHolds(20);
    }
    // Against an opponent, the thrower's side is the king's. With a hidden identity the thrower
    // counts as the partner of chair 1, which brings in the stricter partner rules.
    void SetSides(int mine, int throwers) {
        CGameTableTestAccess::SetIdentity(*table, 1, mine);
        CGameTableTestAccess::SetIdentity(*table, 2, throwers);
    }
    void ThrowerHolds(int cards) {
        _tagGAME_START_INFO start = {};
        QopInitChairCards(start.cards, SK_HAND_SLOTS);
        // The index i % 4 picks both suit and pack, and the rank moves up every fourth card, so no
        // id repeats. Twenty cards run from the fives to the nines. What the filter tests vary is
        // the number of cards.
        for (int i = 0; i < cards; ++i) start.cards[i] = Card(i % 4, kFive + i / 4, i % 4);
        start.chairCards = cards;
        Npc(2).Ntf_GameStart(start);
    }
    int Fits(std::initializer_list<int> hand, std::initializer_list<int> candidate,
             const _tagUNITE_TYPE& unit) {
        // The hand must include the candidate, since the filter also weighs what would stay
        // behind: three eights with two of them played counts as one left. The filter only judges
        // and takes nothing from the hand.
        SetHand(Npc(1), hand);
        std::vector<int> cards(candidate);
        return Npc(1).CanFitThrowCondition(cards.data(), static_cast<int>(cards.size()), unit, 2);
    }
};

// The same kind of answer, one joker on a plain single, is refused in the table of branches
// further down, where the thrower holds twenty cards. One card left overrides that.
TEST_F(ThrowFilterTest, AnOpponentWithOneCardLeftIsAlwaysAnswered) {
    ThrowerHolds(1);
    EXPECT_EQ(Fits({BigJoker(0), BigJoker(1)}, {BigJoker(0)}, Unit({Card(kSpade, 6)}, 5)), 1);
}

// The queen passes only when she has no second queen beside her, since playing one would break a
// pair. The king is just as alone in his hand but too high to spend on a partner's eight.
TEST_F(ThrowFilterTest, APartnersSingleIsOvertakenOnlyWithALoneLowCard) {
    SetSides(SK_IDENTITY_OPPONENT, SK_IDENTITY_HIDDEN);
    const _tagUNITE_TYPE eight = Unit({Card(kDiamond, kEight)}, kEight);
    EXPECT_EQ(Fits({Card(kSpade, kQueen), Card(kSpade, kFive)}, {Card(kSpade, kQueen)}, eight), 1);
    EXPECT_EQ(Fits({Card(kSpade, kQueen), Card(kHeart, kQueen)}, {Card(kSpade, kQueen)}, eight), 0);
    EXPECT_EQ(Fits({Card(kSpade, kKing), Card(kSpade, kFive)}, {Card(kSpade, kKing)}, eight), 0);
}

TEST_F(ThrowFilterTest, AWholeGroupIsPlayedWithinAGapOfFive) {
    const _tagUNITE_TYPE fives = Unit({Card(kHeart, kFive), Card(kClub, kFive)}, kFive);
    EXPECT_EQ(Fits({Card(kSpade, kJack), Card(kHeart, kJack)},
                   {Card(kSpade, kJack), Card(kHeart, kJack)}, fives),
              0);  // 10 - 4 = 6
    EXPECT_EQ(Fits({Card(kSpade, kTen), Card(kHeart, kTen)},
                   {Card(kSpade, kTen), Card(kHeart, kTen)}, fives),
              1);  // 9 - 4 = 5
}

// The distance from a five to a two is 14 - 4 = 10, so a single two is not held to the gap of five
// that limits a whole group. What decides is how many twos stay behind: three are enough, two are
// not.
TEST_F(ThrowFilterTest, ASingleTwoIsSplitFromFourTwosButNotFromThree) {
    const _tagUNITE_TYPE five = Unit({Card(kHeart, kFive)}, kFive);
    const int two = Card(kDiamond, kTwo);
    EXPECT_EQ(Fits({two, Card(kClub, kTwo), Card(kHeart, kTwo)}, {two}, five), 0);
    EXPECT_EQ(Fits({two, Card(kClub, kTwo), Card(kHeart, kTwo), Card(kSpade, kTwo)}, {two}, five),
              1);
}

// The limit is twelve cards, inclusive: the same ten with a big joker is refused at thirteen and
// played at twelve. The last check still has the thrower at twelve, so its refusal comes from the
// candidate, which is made of jokers alone.
TEST_F(ThrowFilterTest, AJokerUnitIsAnsweredOnlyWhenItsThrowerIsCloseToGoingOut) {
    const _tagUNITE_TYPE withJoker = Unit({Card(kHeart, kNine), SmallJoker(1)}, kNine);
    const auto hand = {Card(kSpade, kTen), BigJoker(0), BigJoker(1)};
    ThrowerHolds(13);
    EXPECT_EQ(Fits(hand, {Card(kSpade, kTen), BigJoker(0)}, withJoker), 0);
    ThrowerHolds(12);
    EXPECT_EQ(Fits(hand, {Card(kSpade, kTen), BigJoker(0)}, withJoker), 1);
    EXPECT_EQ(Fits(hand, {BigJoker(0), BigJoker(1)}, withJoker), 0) << "two joker-class cards";
}

// n cards of one rank, from the suits and packs in turn.
std::vector<int> Rank(int index, int n, int firstPack = 0) {
    std::vector<int> cards;
    // Rank(kFive, 6, 2) gives the four fives of pack 2 and then the diamond and the club of pack
    // 3.
    for (int i = 0; i < n; ++i) cards.push_back(Card(i % 4, index, firstPack + i / 4));
    return cards;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    // The first list is a copy and keeps its place at the front. The table of branches relies on
    // this, as it takes a unit's value from its first card.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each branch of the filter against an opponent (holding 20 cards unless said) or a partner.
TEST_F(ThrowFilterTest, EachBranchOfTheFilterDecidesAsItsRuleSays) {
    const std::vector<int> threeJokers = {SmallJoker(0), SmallJoker(1), BigJoker(0)};
    const std::vector<int> twoJokers = {SmallJoker(0), BigJoker(0)};
    struct Case {
        const char* what;
        std::vector<int> unit;
        std::vector<int> hand;
        std::vector<int> candidate;
        int expected;
        int throwerCards = 20;
        bool partner = false;
    };
    // For split pairs, what stays behind and the gap decide together. Eights on fives are 7 - 4 =
    // 3 apart and may leave two or three cards, not one or four. Jacks and queens, 6 and 7 apart,
    // may leave one or two but not three; kings, at 8, are refused. A made-up pair needs exactly
    // one joker in the candidate, more than two jokers in the hand, every natural card of the rank
    // used and a small gap: 3 passes and 6 does not.
    const Case cases[] = {
        {"twos with normal cards are never answered",
         Join(Rank(kNine, 1), Rank(kTwo, 1)),
         {BigJoker(0), BigJoker(1)},
         {BigJoker(0), BigJoker(1)},
         0},
        {"a two, one joker from more than two", Rank(kTwo, 1), threeJokers, {SmallJoker(0)}, 1},
        {"a two, one joker from only two", Rank(kTwo, 1), twoJokers, {SmallJoker(0)}, 0},
        {"a pair of twos is never answered",
         Rank(kTwo, 2),
         threeJokers,
         {SmallJoker(0), SmallJoker(1)},
         0},
        {"whole four, gap 5", Rank(kFive, 4), Rank(kTen, 4), Rank(kTen, 4), 1},
        {"whole four, gap 6", Rank(kFive, 4), Rank(kJack, 4), Rank(kJack, 4), 0},
        {"whole four twos are kept", Rank(kTen, 4, 1), Rank(kTwo, 4), Rank(kTwo, 4), 0},
        {"whole three twos, gap 14 - 4 > 5", Rank(kFive, 3, 1), Rank(kTwo, 3), Rank(kTwo, 3), 0},
        {"whole three twos on tens, gap 14 - 9", Rank(kTen, 3, 1), Rank(kTwo, 3), Rank(kTwo, 3), 1},
        {"split pair, gap 3, two left", Rank(kFive, 2, 1), Rank(kEight, 4), Rank(kEight, 2), 1},
        {"split pair, gap 3, three left", Rank(kFive, 2, 1), Rank(kEight, 5), Rank(kEight, 2), 1},
        {"split pair, gap 3, one left", Rank(kFive, 2, 1), Rank(kEight, 3), Rank(kEight, 2), 0},
        {"split pair, gap 3, four left", Rank(kFive, 2, 1), Rank(kEight, 6), Rank(kEight, 2), 0},
        {"split pair, gap 6, one left", Rank(kFive, 2, 1), Rank(kJack, 3), Rank(kJack, 2), 1},
        {"split pair, gap 7, two left", Rank(kFive, 2, 1), Rank(kQueen, 4), Rank(kQueen, 2), 1},
        {"split pair, gap 6, three left", Rank(kFive, 2, 1), Rank(kJack, 5), Rank(kJack, 2), 0},
        {"split pair, gap 8", Rank(kFive, 2, 1), Rank(kKing, 3), Rank(kKing, 2), 0},
        {"split six", Rank(kFive, 6, 2), Rank(kEight, 8), Rank(kEight, 6), 0},
        {"split single, not a two", Rank(kFive, 1, 1), Rank(kEight, 2), Rank(kEight, 1), 0},
        {"pair made up with one joker",
         Rank(kFive, 2, 1),
         Join(Rank(kEight, 1), threeJokers),
         {Card(kDiamond, kEight), SmallJoker(0)},
         1},
        {"made up, the player holds only two jokers",
         Rank(kFive, 2, 1),
         Join(Rank(kEight, 1), twoJokers),
         {Card(kDiamond, kEight), SmallJoker(0)},
         0},
        {"made up, but the eights are not all used",
         Rank(kFive, 2, 1),
         Join(Rank(kEight, 2), threeJokers),
         {Card(kDiamond, kEight), SmallJoker(0)},
         0},
        {"made up, gap 6",
         Rank(kFive, 2, 1),
         Join(Rank(kJack, 1), threeJokers),
         {Card(kDiamond, kJack), SmallJoker(0)},
         0},
        {"made up with a two, gap 14 - 4",
         Rank(kFive, 2, 1),
         Join(Rank(kTwo, 1), threeJokers),
         {Card(kDiamond, kTwo), SmallJoker(0)},
         0},
        {"made up with two jokers",
         Rank(kFive, 3, 1),
         Join(Rank(kEight, 1), threeJokers),
         {Card(kDiamond, kEight), SmallJoker(0), BigJoker(0)},
         0},
        {"a single joker on a single", Rank(kFive, 1, 1), threeJokers, {SmallJoker(0)}, 0},
        {"six made up, thrower close to out", Rank(kFive, 6, 2), Join(Rank(kEight, 5), twoJokers),
         Join(Rank(kEight, 5), {SmallJoker(0)}), 1, 12},
        {"six made up, thrower far from out", Rank(kFive, 6, 2), Join(Rank(kEight, 5), twoJokers),
         Join(Rank(kEight, 5), {SmallJoker(0)}), 0, 13},
        {"partner's four, whole jacks", Rank(kFive, 4, 1), Rank(kJack, 4), Rank(kJack, 4), 1, 20,
         true},
        {"partner's four, whole queens", Rank(kFive, 4, 1), Rank(kQueen, 4), Rank(kQueen, 4), 0, 20,
         true},
        {"partner's five, whole tens", Rank(kFive, 5, 1), Rank(kTen, 5), Rank(kTen, 5), 1, 20,
         true},
        {"partner's five, whole jacks", Rank(kFive, 5, 1), Rank(kJack, 5), Rank(kJack, 5), 0, 20,
         true},
        {"partner's eight cards", Rank(kFive, 8, 1), Rank(kSix, 8, 2), Rank(kSix, 8, 2), 0, 20,
         true},
        {"partner's pair, split sevens", Rank(kFive, 2, 1), Rank(kSeven, 3), Rank(kSeven, 2), 0, 20,
         true},
    };
    for (const Case& c : cases) {
        // Sides and thrower are set again for each case, because a partner case or a short hand
        // would otherwise leak into the next one.
        SetSides(SK_IDENTITY_OPPONENT, c.partner ? SK_IDENTITY_HIDDEN : SK_IDENTITY_KING);
        ThrowerHolds(c.throwerCards);
        SetHand(Npc(1), c.hand);
        // The value is the priority of the first card, so a mixed unit must list its normal card
        // first. In the case of a nine with a two, the unit counts as a nine and the two is only
        // found among its cards.
        const _tagUNITE_TYPE unit = Unit(c.unit, Npc(1).GetPriorityWithId(c.unit[0]));
        EXPECT_EQ(Npc(1).CanFitThrowCondition(c.candidate.data(),
                                              static_cast<int>(c.candidate.size()), unit, 2),
                  c.expected)
            << c.what;
    }
}

// Every candidate refused (a partner's pair is not overtaken with high cards or jokers): the
// turn still answers, with one pass, and the hand stays whole.
TEST_F(ThrowFilterTest, ATurnThatRefusesEveryCandidatePasses) {
    SetSides(SK_IDENTITY_OPPONENT, SK_IDENTITY_HIDDEN);
    NPC& npc = Npc(1);
    SetHand(npc, {Card(kClub, kKing, 0), Card(kClub, kKing, 1), Card(kSpade, kAce, 0),
                  Card(kSpade, kAce, 1), Card(kHeart, kAce, 2), SmallJoker(0), BigJoker(0)});
    const _tagUNITE_TYPE pair = Unit({Card(kDiamond, kEight), Card(kClub, kEight)}, kEight);
    // Proves that there was something to refuse. Without it, a pass could just as well come from a
    // search that found nothing.
    EXPECT_GE(Candidates(npc, pair).size(), 3u);

    // No deal has been played, so the turn is set up by hand: the table in play, chair 1 to move
    // and the partner's pair standing in a copy of the public info.
    table->SetStatus(SK_TABLE_PLAY);
    table->SetCurrentChair(1);
    _tagGAME_PUBLIC_INFO pub = *table->GetPublicInfo();
    pub.standingChair = 2;
    pub.unite = pair;
    EXPECT_EQ(npc.Ntf_ThrowCards(pair, 2, pub), 1);
    // Exactly one pass, however many candidates were turned down on the way.
    ASSERT_EQ(scene->passes.size(), 1u);
    EXPECT_EQ(scene->passes[0].chair, 1);
    EXPECT_TRUE(scene->throws.empty());
    EXPECT_EQ(npc.GetHandCardsCount(), 7);
}

// Reads the offline referee's table and keeps what a player sends to it.
class SentRecorder : public INpcReferee {
public:
    // The judgement is held by reference and must outlive the recorder. Questions go through to
    // it, apart from the deal serial, which is fixed at 0; whatever a player sends stops here and
    // changes nothing in the table.
    explicit SentRecorder(CJudgement& judge) : m_judge(judge) {}
    std::vector<std::string> sent;

    CGameTable* GetTable() const override { return m_judge.GetTable(); }
    int GetIdentity(int chair) const override { return m_judge.GetIdentity(chair); }
    int GetHandCardsCount(int chair) const override { return m_judge.GetHandCardsCount(chair); }
    int GetDealSerial() const override { return 0; }
    int ThrowCards(const _tagCARDS_THROW& thrown) override {
        return Keep("throw", thrown.chair, 1);
    }
    int PassCards(const _tagCARDS_PASS& pass) override { return Keep("pass", pass.chair, 1); }
    int CallStep(_tagCALLBAO& step) override { return Keep("call", step.chair, 0); }
    int Declare(_tagBAO_MING_AN& declaration) override {
        return Keep("declare", declaration.chair, 1);
    }

private:
    int Keep(const std::string& what, int chair, int answer) {
        // Stores the kind of message with its chair in order of arrival, as in "throw 3", so one
        // comparison checks content, sender and sequence.
        sent.push_back(what + " " + std::to_string(chair));
        return answer;
    }
    CJudgement& m_judge;
};

TEST_F(NpcTest, APlayerSendsEverythingToTheRefereeThatMadeIt) {
    Bind(false);
    SentRecorder referee(*judge);
    // A separate player for chair 3, not the one the judgement keeps for that chair, and its
    // messages go to the recorder it was made with.
    NPC npc(referee, 3, nullptr, -1, -1);
    SetHand(npc, {Card(kHeart, kFive), Card(kSpade, kSix)});
    const _tagUNITE_TYPE none = {};
    // An empty unit with no thrower asks for a lead. It takes the five and leaves the six, which
    // cannot cover the big joker that follows, so the second turn has to be a pass.
    EXPECT_EQ(npc.Ntf_ThrowCards(none, -1, *table->GetPublicInfo()), 1);
    _tagGAME_PUBLIC_INFO pub = *table->GetPublicInfo();
    pub.standingChair = 2;
    pub.unite = Unit({BigJoker(1)}, 22);
    EXPECT_EQ(npc.Ntf_ThrowCards(pub.unite, 2, pub), 1);
    npc.GiveUpBeKing();
    npc.Ntf_ShowHide();
    EXPECT_EQ(referee.sent,
              (std::vector<std::string>{"throw 3", "pass 3", "call 3", "declare 3"}));
    EXPECT_EQ(npc.GetHandCardsCount(), 1) << "the lead left the hand";
    EXPECT_TRUE(scene->throws.empty() && scene->passes.empty() && scene->calls.empty() &&
                scene->declarations.empty())
        << "the process-wide referee heard nothing";
}

// With no cards there is neither a lead nor a pass to send, and the zero return is how the caller
// learns that the turn produced nothing.
TEST_F(NpcTest, LeadingFromAnEmptyHandSendsNothing) {
    Bind(false);
    NPC& npc = Npc(3);
    SetHand(npc, {});
    const _tagUNITE_TYPE none = {};
    EXPECT_EQ(npc.Ntf_ThrowCards(none, -1, *table->GetPublicInfo()), 0);
    EXPECT_EQ(scene->throws.size() + scene->passes.size(), 0u);
}

// Compaction moves the last card into the first hole until none is left before a card, as a
// walk from both ends does; slots with anything but the empty mark count as cards.
TEST_F(NpcTest, CompactingTheHandFillsEachHoleFromTheBack) {
    Bind(false);
    NPC& npc = Npc(1);
    std::mt19937 random(17);
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> hand(SK_HAND_SLOTS);
        // Varies how full the hand is, from one slot in six empty on average to a value of 1,
        // where every slot is empty.
        const unsigned emptyOneIn = 1 + random() % 6;
        for (int& slot : hand) {
            slot = random() % emptyOneIn == 0 ? SK_CARD_NONE : static_cast<int>(random() % 216);
        }
        // Adds a value outside the ids 0 to 215 now and then, since compaction must test for the
        // empty mark and not for a valid card.
        if (round % 7 == 0) hand[random() % SK_HAND_SLOTS] = round % 2 ? 300 : -5;
        std::vector<int> expected = hand;
        // Works out the expected result independently. The order of the cards is not kept: from a,
        // hole, b, c, hole the c moves into the first hole and gives a, c, b, hole, hole.
        for (int front = 0, back = SK_HAND_SLOTS - 1;;) {
            while (front < back && expected[front] != SK_CARD_NONE) ++front;
            while (back > front && expected[back] == SK_CARD_NONE) --back;
            if (front >= back) break;
            std::swap(expected[front], expected[back]);
        }
        SetHand(npc, hand);
        npc.SortCardsInHand();
        ASSERT_EQ(std::vector<int>(npc.GetHand(), npc.GetHand() + SK_HAND_SLOTS), expected)
            << round;
    }
}

// A card's priority read from the player's table while the default index function is installed
// is the one the installed function gives, and follows a function installed in its place.
TEST(NpcPriority, EveryCardsPriorityFollowsTheInstalledIndexFunction) {
    // Gives nearly every card an index unlike the real one, so a table still filled from the
    // default function would be caught.
    const SkCardFunction swapped = [](int card, unsigned) { return card < 0 ? 0 : card % 15 + 1; };
    for (const SkCardFunction index : {SkCardFunction(&SK_GetCardIndex), swapped}) {
        SkCardFunctions functions = SK_DefaultCardFunctions();
        functions.index = index;
        SK_InstallCardFunctions(functions);
        for (const int soldier : {SK_CARD_NONE, 17, 215}) {
            // Runs past both ends of the valid ids, so negative ids and the first id after the
            // last card are looked up too.
            for (int id = -2; id <= SK_MAX_CARDS; ++id) {
                // The first test matters for an empty slot when no soldier card is set: both hold
                // the empty mark, and without it the slot would be expected to have the soldier's
                // priority.
                const int expected = soldier != SK_CARD_NONE && id == soldier
                                         ? NPC::kPrioritySoldier
                                         : NPC::GetPriority(index(id, 0));
                ASSERT_EQ(NPC::PriorityOf(id, soldier), expected) << id << " " << soldier;
            }
        }
    }
    // The installed functions belong to the whole process, so the default ones are put back for
    // the tests that run afterwards.
    SK_InstallCardFunctions(SK_DefaultCardFunctions());
}

}  // namespace
}  // namespace offline_test
