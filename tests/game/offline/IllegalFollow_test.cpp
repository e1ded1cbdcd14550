// The illegal follow: in BieSan an opponent down to one card stood on 2 2 2 J J and a computer
// player answered Q Q Q Q Q, which beats it on value but not by the variant's comparison (each
// two needs a soldier card or a joker against it); the referee took it as given.

#include <deque>
#include <map>

#include "tests/game/offline/OfflineTestSupport.h"

namespace offline_test {
namespace {

std::vector<int> Five(int index) {
    std::vector<int> cards;
    for (int i = 0; i < 5; ++i) cards.push_back(Card(i % 4, index, i / 4));
    return cards;
}

bool LowOrdinary(int card) {
    const int index = SK_GetCardIndexEx(card, 0);
    return index >= SK_INDEX_THREE && index <= SK_INDEX_TEN;
}

// Chair 2, the king, stands on 2 2 2 J J (a follow: twos lead alone) with one card left. Chair 0 holds five kings and
// chair 1 five queens, each with ordinary threes to tens besides: no twos, no jokers and no
// soldier card, so nothing either holds beats the twos.
class IllegalFollowTest : public RefereeTest {
protected:
    void SetUp() override {
        Bind(false);
        Deal({{0, Five(kKing)}, {1, Five(kQueen)}});
        for (int chair = 1; chair < SK_CHAIRS; ++chair) {
            _tagGAME_START_INFO start = {};
            table->FillupGameStart(&start, sizeof(start), chair, 0);
            judge->GetNPC(chair)->Ntf_GameStart(start);
        }
        SetHand(*judge->GetNPC(2), {Card(kSpade, kNine)});
        CGameTableTestAccess::SetIdentity(*table, 1, SK_IDENTITY_OPPONENT);
        CGameTableTestAccess::SetIdentity(*table, 2, SK_IDENTITY_KING);
        table->SetSoldierCard(SK_CARD_NONE);
        table->SetStatus(SK_TABLE_PLAY);
        _tagCARD_UNITE read = {};
        const std::vector<int> twosAndJacks = {Card(kDiamond, kTwo), Card(kClub, kTwo),
                                               Card(kHeart, kTwo), Card(kDiamond, kJack),
                                               Card(kClub, kJack)};
        int cards[SK_HAND_SLOTS];
        QopInitChairCards(cards, SK_HAND_SLOTS);
        std::copy(twosAndJacks.begin(), twosAndJacks.end(), cards);
        ASSERT_TRUE(table->GetUniteDetails(2, cards, SK_HAND_SLOTS, read, 0, UNITE_TYPE_COUPLE));
        _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
        pub.standingChair = 2;
        pub.unite = read.unites[0];
    }

    // Deals the given cards to their chairs, the rest of their hands low ordinary cards.
    void Deal(const std::map<int, std::vector<int>>& given) {
        int deck[SK_MAX_CARDS];
        const int size = table->BuildDeck(deck);
        std::deque<int> pool;
        for (int p = 0; p < size; ++p) {
            bool taken = false;
            for (const auto& [chair, cards] : given) {
                taken |= std::find(cards.begin(), cards.end(), deck[p]) != cards.end();
            }
            if (taken) continue;
            if (LowOrdinary(deck[p])) {
                pool.push_front(deck[p]);
            } else {
                pool.push_back(deck[p]);
            }
        }
        std::map<int, size_t> next;
        for (int p = 0; p < size; ++p) {
            const auto it = given.find(p % SK_CHAIRS);
            if (it == given.end()) {
                deck[p] = pool.back();
                pool.pop_back();
            } else if (next[it->first] < it->second.size()) {
                deck[p] = it->second[next[it->first]++];
            } else {
                ASSERT_TRUE(LowOrdinary(pool.front()));
                deck[p] = pool.front();
                pool.pop_front();
            }
        }
        ASSERT_TRUE(table->DealDeck(deck, size, 0));
    }

    _tagCARDS_THROW Throw(int chair, const std::vector<int>& cards) {
        _tagCARD_UNITE read = {};
        int held[SK_HAND_SLOTS];
        QopInitChairCards(held, SK_HAND_SLOTS);
        std::copy(cards.begin(), cards.end(), held);
        table->GetUniteDetails(chair, held, SK_HAND_SLOTS, read, 0, UNITE_TYPE_COUPLE);
        _tagCARDS_THROW thrown = {};
        thrown.chair = chair;
        thrown.nextChair = SK_NextChair(chair);
        thrown.unite = read.count > 0 ? read.unites[0] : Unit(cards, 0);
        return thrown;
    }
};

TEST_F(IllegalFollowTest, AComputerPlayerPassesWhenItsUnitBeatsTheTwosOnValueAlone) {
    table->SetCurrentChair(1);
    NPC& npc = *judge->GetNPC(1);
    const int held = npc.GetHandCardsCount();
    EXPECT_EQ(judge->OnNPCThrowCards(), 1);
    EXPECT_TRUE(scene->throws.empty()) << "threw " << scene->throws[0].unite.count << " cards";
    ASSERT_EQ(scene->passes.size(), 1u);
    EXPECT_EQ(scene->passes[0].chair, 1);
    EXPECT_EQ(npc.GetHandCardsCount(), held);
}

// The referee reads every throw itself: a follow must beat the standing unit by the variant's
// comparison, a lead must be a unit. A computer player's refused follow is answered with a
// pass so the turn moves on; the player at chair 0 keeps the turn and tries again.
TEST_F(IllegalFollowTest, TheRefereeRefusesWhatIsNoUnitOfTheVariantBeatingTheStandingOne) {
    struct Case {
        const char* what;
        int chair;
        std::vector<int> cards;
        bool leading;
        bool answeredWithAPass;
    };
    const std::vector<Case> cases = {
        {"a computer player's five queens", 1, Five(kQueen), false, true},
        {"the player's five kings", 0, Five(kKing), false, false},
        {"the player leading a king and a queen", 0, {Card(kSpade, kKing), Card(kSpade, kQueen)},
         true, false},
    };
    const _tagGAME_PUBLIC_INFO standing = *table->GetPublicInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _tagGAME_PUBLIC_INFO& pub = *table->GetPublicInfo();
        pub.standingChair = c.leading ? -1 : standing.standingChair;
        pub.unite = c.leading ? _tagUNITE_TYPE{} : standing.unite;
        table->SetCurrentChair(c.chair);
        scene->throws.clear();
        scene->passes.clear();
        NPC* npc = judge->GetNPC(c.chair);
        const int held = table->HaveCards(c.chair);
        const _tagCARDS_THROW thrown = Throw(c.chair, c.cards);
        EXPECT_EQ(npc ? static_cast<INpcReferee*>(judge)->ThrowCards(thrown)
                      : judge->OnThrowCards(thrown),
                  0);
        EXPECT_TRUE(scene->throws.empty());
        EXPECT_EQ(scene->passes.size(), c.answeredWithAPass ? 1u : 0u);
        EXPECT_EQ(table->GetCurrentChair() == c.chair, !c.answeredWithAPass);
        EXPECT_EQ(table->HaveCards(c.chair), held) << "the cards stay in the hand";
    }
}

}  // namespace
}  // namespace offline_test
