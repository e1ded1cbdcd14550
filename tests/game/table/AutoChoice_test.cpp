#include <set>
#include <string>

#include "tests/game/rules/HandDriver.h"
#include "tests/game/table/TableTest.h"

namespace {

using tabletest::card;
using tabletest::group;
using tabletest::idsOf;
using tabletest::TableTest;
using tabletest::Variant;

constexpr int S = 3, H = 2, C = 1, D = 0;

// A proposal by its faces, in the order the search laid it: "3".."A", "2", "j" the small and
// "J" the big joker, "*" the soldier card.
std::string faces(const std::vector<int>& ids, int soldier) {
    static const char* kFaces = "?23456789TJQKAjJ";
    std::string text;
    for (int id : ids) text += id == soldier ? '*' : kFaces[SK_GetCardIndex(id, 0)];
    std::sort(text.begin(), text.end());
    return text;
}

struct Press {
    const char* what;
    Variant variant;
    std::vector<int> hand;
    _tagUNITE_TYPE table;
    std::vector<std::string> proposals;  // press by press, each sorted
};

TEST_F(TableTest, HintPressesProposeTheAnswersInTurn) {
    // Values are index priorities at rank 1: the seven 6, the two 20.
    const Press cases[] = {
        {"three sevens: the nines, the queens, three of the eights, then the nines again",
         Variant::BieSan,
         {card(8), card(8, C), card(8, H), card(11), card(11, C), card(11, S), card(7), card(7, C),
          card(7, H), card(7, S), card(14)},
         group(6, {card(6), card(6, C), card(6, H)}),
         {"999", "QQQ", "888", "999"}},
        {"three sevens against a pair of tens and a small joker",
         Variant::BieSan,
         {card(9), card(9, S), card(14)},
         group(6, {card(6), card(6, C), card(6, H)}),
         {"TTj", "TTj"}},
        {"two twos: a single small joker fails, the big and the small joker answer",
         Variant::BieSan,
         {card(14), card(15)},
         group(20, {card(1), card(1, S)}),
         {"Jj", "Jj"}},
        {"BieLiu: a pair with a small joker is pressed by a big joker",
         Variant::BieLiu,
         {card(9), card(15), card(5, C)},
         group(5, {card(5), card(14)}),
         {"JT"}},
    };
    for (const Press& c : cases) {
        build(c.variant);
        start().soldierCard = -1;
        show(c.hand);
        stand(1, c.table);
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.proposals.size(); ++i) {
            CardList proposal = manager->OnMyReMindEx(c.table);
            seen.push_back(faces(idsOf(proposal), -1));
            manager->selectAICardsEx(proposal);
        }
        EXPECT_EQ(seen, c.proposals) << c.what;
        EXPECT_EQ(faces(raisedIds(), -1), c.proposals.back()) << c.what;
    }
}

TEST_F(TableTest, NoAnswerIsProposedWhereTheRulesGiveNone) {
    // BieLiu and QingDao: a big joker on the table cannot be beaten.
    for (Variant variant : {Variant::BieLiu, Variant::QingDao}) {
        build(variant);
        show({card(15, 0, 1), card(15, 0, 2), card(13), card(13, S)});
        stand(2, group(13, {card(13, C), card(15)}));
        EXPECT_TRUE(manager->OnMyReMindEx(pub().unite).empty());
        EXPECT_EQ(manager->havenoBigger(pub().unite), 1);
    }
    // Nobody threw: no proposal, and the selection stays.
    build(Variant::BieSan);
    show({card(5), card(9)});
    manager->selectAICardsEx({manager->getHand()[0]});
    pub().standingChair = -1;
    EXPECT_TRUE(manager->OnMyReMindEx(pub().unite).empty());
    EXPECT_EQ(raisedIds(), (std::vector<int>{card(9)}));
    // A hand that beats the table says so, and the search starts over afterwards.
    stand(1, group(4, {card(5, S)}));
    EXPECT_EQ(manager->havenoBigger(pub().unite), 0);
    show({});
    EXPECT_EQ(manager->havenoBigger(pub().unite), 0);  // an empty hand
}

TEST_F(TableTest, TheSoldierCardIsNeverAnOrdinaryCardOfItsIndex) {
    start().soldierCard = card(8, H);  // BieSan: a nine is the soldier
    show({card(8, S), card(8, H), card(8, C), card(9), card(9, C), card(9, H)});
    stand(1, group(6, {card(6), card(6, C), card(6, H)}));
    EXPECT_EQ(faces(idsOf(manager->OnMyReMindEx(pub().unite)), card(8, H)), "TTT");
    for (int press = 0; press < 6; ++press) {
        // The two plain nines may come with the soldier card as their special card.
        std::string proposal = faces(idsOf(manager->OnMyReMindEx(pub().unite)), card(8, H));
        EXPECT_NE(proposal, "999");
    }
    // Leading, the nines are proposed without the soldier card.
    show({card(8, S), card(8, H), card(8, C), card(12)});
    EXPECT_EQ(faces(idsOf(manager->opeSeclectMinUnite()), card(8, H)), "99");
}

// Regression: the lead proposal read the last card of an empty hand.
TEST_F(TableTest, TheLeadProposalOfAnEmptyHandIsEmpty) {
    EXPECT_TRUE(manager->opeSeclectMinUnite().empty());
    show({card(13), card(4), card(4, S), card(4, H)});
    EXPECT_EQ(idsOf(manager->opeSeclectMinUnite()),
              (std::vector<int>{card(4, S), card(4, H), card(4)}));
    // BieLiu keeps its sixes back while the hand holds more than its sixes.
    build(Variant::BieLiu);
    show({card(12), card(6, C), card(5, S), card(5, S, 1)});
    EXPECT_EQ(idsOf(manager->opeSeclectMinUnite()), (std::vector<int>{card(6, C)}));
    show({card(5, S), card(5, S, 1)});
    EXPECT_EQ(idsOf(manager->opeSeclectMinUnite()), (std::vector<int>{card(5, S), card(5, S, 1)}));
}

// Every proposal on dealt hands beats the standing unit on a rule table, or its ordinary
// cards beat it with the special cards left unmatched; and every cycle of presses comes back.
TEST_F(TableTest, ProposalsOnDealtHandsBeatTheTableAndCycle) {
    struct Room {
        Variant variant;
        unsigned options;
    };
    for (Room room :
         {Room{Variant::BieSan, rules_test::kBieSan}, Room{Variant::BieLiu, rules_test::kBieLiu}}) {
        for (long seed = 1; seed <= 3; ++seed) {
            std::unique_ptr<CGameTable> engineTable = rules_test::NewGameTable(room.options);
            int deck[SK_MAX_CARDS];
            int n = engineTable->BuildDeck(deck);
            CGameTable::ShuffleCards(deck, n, seed);
            ASSERT_TRUE(engineTable->DealDeck(deck, n, 0));
            build(room.variant);
            start().soldierCard = engineTable->GetSoldierCard();
            int mine[SK_HAND_SLOTS], theirs[SK_HAND_SLOTS];
            int mineN = engineTable->GetInHandCard(0, mine);
            int theirsN = engineTable->GetInHandCard(1, theirs);
            manager->showSelfCards(mine, mineN);
            // Every group of the other hand, with up to one special card added, stands in turn.
            for (int i = 0; i < theirsN; ++i) {
                _tagCARD_UNITE list{};
                int ids[2] = {theirs[i], theirs[(i + 7) % theirsN]};
                int count = SK_GetCardIndex(ids[1], 0) >= SK_INDEX_SMALL_JOKER ? 2 : 1;
                if (!engineTable->GetUniteDetails(1, ids, count, list, 1,
                                                  UNITE_TYPES_UP_TO_4KING) ||
                    list.count < 1) {
                    continue;
                }
                stand(1, list.unites[0]);
                manager->reSetRemain();
                std::set<std::vector<int>> seen;
                int presses = 0;
                for (; presses < 60; ++presses) {
                    std::vector<int> proposal = idsOf(manager->OnMyReMindEx(pub().unite));
                    if (proposal.empty() || !seen.insert(proposal).second) break;
                    _tagCARD_UNITE answer{};
                    bool read = engineTable->GetUniteDetails(0, proposal.data(),
                                                             static_cast<int>(proposal.size()),
                                                             answer, 0, UNITE_TYPES_UP_TO_4KING);
                    bool beats = read && answer.count > 0 &&
                                 engineTable->CompareCards(pub().unite, answer.unites[0]);
                    bool ordinaryBeats = read && answer.count > 0 &&
                                         answer.unites[0].count == pub().unite.count &&
                                         answer.unites[0].value > pub().unite.value;
                    EXPECT_TRUE(beats || ordinaryBeats)
                        << "seed " << seed << ": " << faces(proposal, start().soldierCard)
                        << " against "
                        << faces(std::vector<int>(ids, ids + count), start().soldierCard);
                }
                EXPECT_LT(presses, 60) << "the presses never came back, seed " << seed;
            }
        }
    }
}

}  // namespace
