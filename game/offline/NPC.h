#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "game/offline/CardClass.h"
#include "game/offline/NpcReferee.h"
#include "game/rules/CardTypes.h"
#include "game/rules/HandRecords.h"
#include "game/rules/TableImage.h"

class CGameTable;

// The computer player of one chair of the offline game. The referee that makes it (CJudgement)
// feeds it every deal and exchange and asks it to play; the offline scene asks it for its call
// and declaration. It has no randomness: its choices depend only on its hand, the referee's
// table and the unit to beat.
//
// Hand model: 64 slots in arrival order, -1 empty; compacted before each turn. It must equal
// the table's hand of its chair after every step of the hand.
//
// Priority scale (its own order of cards): 2 (three) .. 13 (ace) by rank index, 20 the two,
// 21 the small joker, 22 the big joker, 23 the soldier card of the hand. Joker-class cards are
// those of 21 to 23.
//
// Main thread only; it reads and answers through the referee it was made by, which outlives it.
class NPC {
public:
    // One candidate the cover search already returned in the current turn (the table's card
    // manager keeps its own list of the same name: this one is the player's).
    struct _tagREMAINLIST {
        int cards[SK_HAND_SLOTS];
    };

    // The nine words of the resumable candidate search, zero at the start of each turn.
    struct SearchState {
        int inProgress = 0;     // the normal-card search produced a candidate in this turn
        int currentValue = 0;   // the value the next normal group must exceed
        int sameCountDone = 0;  // the exact-size group stage is exhausted
        int largerDone = 0;     // the split-a-larger-group stage is exhausted
        int jokerLevel = 0;     // 1..4, the joker level reached
        int jokerCount = 0;     // joker-class cards mixed in, reached
        int bigOrder = 0;       // 1..2, cover order for big jokers
        int smallOrder = 0;     // 1..2, cover order for small jokers
        int twoOrder = 0;       // 1..3, cover order for twos
    };

    // Cards of a set by class.
    struct ClassCounts {
        int soldier = 0;
        int big = 0;
        int small = 0;
        int twos = 0;
        int others = 0;
        int jokers() const { return soldier + big + small; }
    };

    // The hand a step of the candidate search takes cards from: a copy of the hand searched,
    // the slots that still hold a card, and its counts by index as the table counts them.
    struct HandCopy {
        int cards[SK_HAND_SLOTS];
        uint64_t held = 0;
        int counts[SK_INDEX_SLOTS] = {};
    };

    static constexpr int kPriorityBuckets = 30;
    static constexpr int kPriorityTwo = 20;
    static constexpr int kPrioritySmallJoker = 21;
    static constexpr int kPriorityBigJoker = 22;
    static constexpr int kPrioritySoldier = 23;

    // The name and the two trailing values are not kept.
    NPC(INpcReferee& referee, int chair, const char* name, int, int);

    int GetChair() const { return m_chair; }
    const int* GetHand() const { return m_hand; }
    int GetHandCardsCount() const;
    int GetGuardSuit() const { return m_guardSuit; }
    int GetGuardRank() const { return m_guardRank; }

    // ---- Hand model (NPCHand.cpp) ----

    int GetPriorityWithId(int id) const;
    static int GetPriority(int index);
    // GetPriorityWithId with the soldier card given.
    static int PriorityOf(int id, int soldierCard);
    int LayoutCardsByPriority(const int* cards, int n, int* hist, int buckets) const;
    void GetSpecialCardsCount(const int* cards, int n, int& soldier, int& big, int& small,
                              int& twos, int& others) const;
    ClassCounts GetClassCounts(const int* cards, int n) const;
    ClassCounts GetClassCounts(const _tagUNITE_TYPE& unit) const;
    int GetCardCountWithPriority(int priority) const;
    int GetHandCardWithPriority(int priority) const;
    int GetHandCardsWithPriority(int priority, int* out, int max) const;
    int GetHandCards(int* out);
    void AddCardToHand(int id);
    void AddCardsToHand(const int* ids, int n);
    void RemoveCardFromHand(int id);
    void RemoveCardsFromHand(const int* ids, int n);
    void SortCardsInHand();
    bool HasCard(int id) const;

    // ---- Deal, exchanges, identity, call and declaration (NPCHand.cpp, NPCCall.cpp) ----

    void Ntf_GameStart(const _tagGAME_START_INFO& start);
    void Ntf_BuyThree(const _tagBuy3& buy3);
    void Ntf_MengGong(const _tagJinGong& gong);
    void Ntf_KeGong(const _tagJinGong& gong);
    void UpdateIdentity();
    int Ntf_CallBodyGuard(const _tagCALLBAO& record);
    int BeKing();
    int GiveUpBeKing();
    int Ntf_ShowHide();

    // ---- Leading (NPCLead.cpp) ----

    int GetMinUnit(int* out, int& count);
    int GetMinUnitBie6(int* out, int& count);

    // ---- Candidate search for following (NPCSearch.cpp, NPCCover.cpp) ----

    // The next candidate against the unit from the hand (64 slots); the search state says
    // where the last one came from.
    int OPE_MyBuildCard(const int* hand, int n, int* out, int ignored, const _tagUNITE_TYPE& unit);
    int OPE_MyBuildCard_Bie3(const int* hand, int n, int* out, int ignored,
                             const _tagUNITE_TYPE& unit);
    int OPE_MyBuildCard_Bie6(const int* hand, int n, int* out, int ignored,
                             const _tagUNITE_TYPE& unit);
    // The search's steps, inside a search OPE_MyBuildCard prepared: each takes from a copy of
    // its hand and writes to out[pos...].
    int OPE_RemainSameCount(const HandCopy& hand, int* out, int value, int n, int& pos);
    int OPE_RemainBigSameCount(const HandCopy& hand, int* out, int value, int n, int& pos);
    int OPE_RemainCardJoker(const HandCopy& hand, int* out, int value, int n, int& pos, int level,
                            bool final);
    int OPE_SelectRemain(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int& pos);
    int OPE_SelectRemain1(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int& pos);
    int OPE_RemainCardPressJoker(HandCopy& hand, int* out, _tagUNITE_TYPE& unit, int bigOrder,
                                 int smallOrder, int twoOrder, int& pos, int& remaining);
    bool IsHaveRemained(const int* cards) const;
    void ResetSearch();

    // ---- The turn and its filter (NPCTurn.cpp) ----

    // Leads, follows or passes; exactly one throw or pass reaches the referee, except when
    // leading from an empty hand (returns 0).
    int Ntf_ThrowCards(const _tagUNITE_TYPE& lastUnit, int lastThrower,
                       const _tagGAME_PUBLIC_INFO& publicInfo);
    int CanFitThrowCondition(const int* cards, int n, const _tagUNITE_TYPE& unit,
                             int lastThrower) const;
    int IsMyFriend(int chair) const;

    // A turn gives up on its candidates after this many and passes.
    static constexpr int kMaxCandidatesPerTurn = 64;

private:
    CGameTable* Table() const;
    bool IsBieLiu() const;
    int SoldierCard() const;
    int HeldJokerClass() const;

    // What every candidate of one search reads, worked out once when it is prepared.
    struct SearchTurn {
        HandCopy hand;  // classified into m_classes
        _tagUNITE_TYPE unit = {};
        ClassCounts unitClasses;
        int soldier = SK_CARD_NONE;
        bool bieLiu = false;  // the table's variant
        bool mixed = false;   // the unit's special cards are answered by the cover search
    };

    // The search's preparation and its candidates (NPCCover.cpp).
    bool PrepareSearch(const int* hand, const _tagUNITE_TYPE& unit, bool bieLiuRules);
    int NextCandidate(int* out);
    int BuildMixed(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, bool resume);
    int TryCover(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int bigOrder,
                 int smallOrder, int twoOrder, bool resume, bool& stop);
    int BuildNormal(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit);
    bool CoverBie3(const ClassCounts& unitCounts, HandCopy& hand, int* out, int& pos);
    bool CoverBie6(const ClassCounts& unitCounts, HandCopy& hand, int* out, int& pos);
    bool CoverTwos(int twos, HandCopy& hand, int* out, int& pos);
    int TakeFromCopy(HandCopy& hand, int* out, int& pos, CardClass cls, int wanted);
    int CountInCopy(const HandCopy& hand, CardClass cls) const;
    int AppendRank(const HandCopy& hand, int index, int want, int* out, int& pos) const;
    int MixedTry(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int& pos, int jokers,
                 int level, int value);
    int JokerStage(const HandCopy& hand, int* out, const _tagUNITE_TYPE& unit, int& pos,
                   int fromLevel);

    // The turn's steps (NPCTurn.cpp).
    int Follow(const _tagUNITE_TYPE& standing, const _tagUNITE_TYPE& lastUnit, int lastThrower,
               int* out, int& count);
    int Lead(int* out, int& count);
    bool ReadUnit(const int* cards, int count, bool leading, const _tagUNITE_TYPE& lastUnit,
                  _tagUNITE_TYPE& unit) const;
    int SendPass();
    int SendThrow(const _tagUNITE_TYPE& unit);
    // What the throw filter reads of the hand and the unit for every candidate of a turn.
    struct FilterTurn {
        const _tagUNITE_TYPE* unit = nullptr;
        ClassCounts unitClasses;
        int unitFirst = 0;  // the priority of the unit's first card
        int soldier = SK_CARD_NONE;
        // GetCardCountWithPriority and HeldJokerClass, each read from the hand when first
        // asked.
        int HeldWithPriority(const NPC& npc, int priority) const;
        int HeldJokers(const NPC& npc) const;

    private:
        mutable bool laidOut = false;
        mutable int byPriority[kPriorityBuckets] = {};  // the hand's cards
        mutable int heldJokers = -1;                    // not read yet
    };
    FilterTurn PrepareFilter(const _tagUNITE_TYPE& unit) const;
    int FitsThrowCondition(const FilterTurn& turn, const int* cards, int n, int lastThrower) const;
    int CanFitFriend(const FilterTurn& turn, const int* cards, int n) const;
    int CanFitNormalUnit(const FilterTurn& turn, const int* cards, int n, int lastThrower) const;

    INpcReferee& m_referee;
    int m_hand[SK_HAND_SLOTS];
    int m_chair;
    int m_guardSuit = -1;
    int m_guardRank = -1;
    _tagCALLBAO m_callRecord = {};
    int m_identity = SK_IDENTITY_UNKNOWN;
    SearchState m_search;
    std::list<_tagREMAINLIST> m_offered;
    HandClasses m_classes;  // of the hand of the current search
    SearchTurn m_turn;
};
