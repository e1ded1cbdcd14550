#pragma once

#include <memory>

#include "game/rules/CardFunctions.h"
#include "game/rules/CardTypes.h"
#include "game/rules/Qop.h"

struct _tagCARDS_THROW;
struct _tagCARDS_PASS;
struct SelectionCopy;

// The climbing-game family's rule table: classifies a selection of card ids into units,
// compares units, folds a list of readings to the one that is played, and finds the smallest
// unit of a given type that beats a given unit (the hint search). It holds no game: it is built
// for a moment by the selection check and the hint search, and it is the base of the game's
// table engine, which keeps its members and replaces the classification.
//
// Building a table installs its six card functions for the whole process (CardFunctions.h).
//
// Priorities are index priorities at the current rank (always 1 here), so the two stands
// between the ace and the jokers; runs are valued by plain index, so the two never joins one.
//
// Count arrays are SK_INDEX_SLOTS ints indexed by card index. Every operation bounds itself by
// the lengths it is given and never reads or writes past them: a selection of more than
// SK_HAND_SLOTS cards is refused, a count array is read only as far as its given length, ids
// outside 0..215 are passed over, and a candidate list is read for at most five candidates and
// takes none when its count is outside 0..4.
//
// The empty unit (type 0, nothing on the table) is beaten by every unit: a type is in a mask
// when all of its bits are, so the empty type is in every mask.
//
// Main thread only.
class CSkTable {
public:
    CSkTable(int, int, int, int, unsigned option, unsigned option2, int, int cardBound, int packs,
             int handCapacity, int rule4, int rule5, int rule6, int rule7, const int* ruleTable,
             int rule24, int rule26, int rule25, int rule27, int rule28, int rule29,
             SkCardFunction getCardIndex, SkCardFunction getCardShape, SkCardFunction getCardValue,
             SkCardFunction getCardScore, SkPriFunction getCardPri, SkPriFunction getIndexPri);
    CSkTable(const CSkTable&) = delete;
    CSkTable& operator=(const CSkTable&) = delete;
    virtual ~CSkTable();

    virtual void ResetMembers(int full);
    virtual void AddScoreCard(int chair);
    virtual int WinScoreCard(int chair);
    virtual int SetCardStatus(int card, int status, int chair);
    virtual void PutThrowCardsToCost(int chair);
    virtual void PutAllCardsToCost();
    virtual int GetTributeCard(int chair);
    virtual SkCardEntry* GetCard(int card);
    virtual int GetInHandCard(int chair, int* out);
    virtual bool IsCardInHand(int chair, const int* cards, int n);
    virtual void CalcBombInThrow(_tagCARDS_THROW* thrown);
    virtual void CalcBombInHand(int chair);
    virtual int CalcWinOnThrow(_tagCARDS_THROW* thrown);
    virtual int CalcWinOnPass(_tagCARDS_PASS* pass);
    virtual void SetCurrentRank(int rank);
    virtual int GetCurrentRank();
    virtual int GetCardCount(const int* cards, int n);
    // The cards the chair holds (0 for a chair with no count array).
    virtual int HaveCards(int chair) {
        return chair >= 0 && chair < kHandCountArrays
                   ? QopCardRemains(m_handCounts[chair], SK_INDEX_SLOTS)
                   : 0;
    }
    // The cards of each index the chair holds, as the table keeps them (SK_INDEX_SLOTS counts);
    // null for a chair outside 0..4.
    const int* GetHandCounts(int chair) const {
        return chair >= 0 && chair < SK_CHAIRS ? m_handCounts[chair] : nullptr;
    }
    virtual int SetGroupsOnAuctionFinished();

    // Counting and search primitives over count arrays (counts, n slots).
    virtual int PreDealCards(const int* cards, int n, int* counts, int countSlots, int& jokers);
    virtual bool IsJoker(int card);
    virtual bool IsJokerEx(int index);
    virtual int GetJokerCount(const int* counts, int n, int skipIndex);
    virtual int GetSameCount(const int* counts, int n, int need, int jokers);
    virtual int GetSameCountEx(const int* counts, int n, int need, int jokers, int floor);
    virtual bool GetDoubleCount(const int* counts, int n, int needA, int needB, int jokers,
                                int floor, int& indexA, int& indexB);
    virtual int ReMoveBigestPair(int* counts, int n, int need, int& jokers);

    // Classifies the selection into every type of the mask, appending one candidate per type
    // that reads it (at most five in all); true when the list holds a candidate.
    virtual bool GetUniteDetails(int chair, const int* cards, int n, _tagCARD_UNITE& list,
                                 unsigned typeMask);
    // True when b beats a.
    virtual bool CompareCards(const _tagUNITE_TYPE& a, const _tagUNITE_TYPE& b);
    // Folds the list to the reading that beats the unit; false when none does.
    virtual bool GetBestUnitType(const _tagUNITE_TYPE& toBeat, _tagCARD_UNITE& list);
    // Folds the list to the reading that stands above the others; always true.
    virtual bool GetBestUnitType(_tagCARD_UNITE& list);
    virtual int GetMinFitValue(const int* counts, int n, int floor);
    // Moves up to count cards of the index (and shape, unless -1) from source to the free slots
    // of dest, jokers filling the shortfall; returns how many were moved.
    virtual int PutCardToArray(int* dest, int destN, int* source, int sourceN, int index, int count,
                               int shape);

    // Classifiers (cards, n, valid count, list) and finders (cards, n, counts, count slots,
    // jokers, the unit to beat that receives the reading, and a length or size).
    virtual bool CalcCardType_Single(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_Single(const int* cards, int n, _tagUNITE_TYPE& unit);
    virtual bool CalcCardType_Couple(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_Couple(const int* cards, int n, const int* counts, int countSlots,
                                    int jokers, _tagUNITE_TYPE& unit);
    virtual bool CalcCardType_Three(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_Three(const int* cards, int n, const int* counts, int countSlots,
                                   int jokers, _tagUNITE_TYPE& unit);
    virtual bool CalcCardType_Bomb(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_Bomb(const int* cards, int n, const int* counts, int countSlots,
                                  int jokers, _tagUNITE_TYPE& unit, int size);
    virtual bool CaclCardType_SuperBomb(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_SuperBomb(const int* cards, int n, const int* counts, int countSlots,
                                       int jokers, _tagUNITE_TYPE& unit, int size);
    virtual bool CaclCardType_Three_Couple(const int* cards, int n, int valid,
                                           _tagCARD_UNITE* list);
    virtual bool GetCardType_Three_Couple(const int* cards, int n, const int* counts,
                                          int countSlots, int jokers, _tagUNITE_TYPE& unit);
    virtual bool CaclCardType_ABT_Single(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_ABT_Single(const int* cards, int n, const int* counts, int countSlots,
                                        int jokers, _tagUNITE_TYPE& unit, int length);
    virtual bool CaclCardType_ABT_Couple(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_ABT_Couple(const int* cards, int n, const int* counts, int countSlots,
                                        int jokers, _tagUNITE_TYPE& unit, int length);
    virtual bool CaclCardType_ABT_Three(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_ABT_Three(const int* cards, int n, const int* counts, int countSlots,
                                       int jokers, _tagUNITE_TYPE& unit, int length);
    virtual bool CaclCardType_ABT_Three_Couple(const int* cards, int n, int valid,
                                               _tagCARD_UNITE* list);
    virtual bool GetCardType_ABT_Three_Couple(const int* cards, int n, const int* counts,
                                              int countSlots, int jokers, _tagUNITE_TYPE& unit,
                                              int length);
    virtual bool CaclCardType_TongHuaShun(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_TongHuaShun(const int* cards, int n, const int* counts, int countSlots,
                                         int jokers, _tagUNITE_TYPE& unit, int length);
    virtual bool CaclCardType_4King(const int* cards, int n, int valid, _tagCARD_UNITE* list);
    virtual bool GetCardType_4King(const int* cards, int n, const int* counts, int countSlots,
                                   int jokers, _tagUNITE_TYPE& unit);
    virtual bool CalcCardType_Bug(const int* cards, int n, int valid, _tagCARD_UNITE* list);

    static constexpr int kRuleTableSlots = 16;
    static constexpr int kStateWords = 225;
    static constexpr int kHandCountArrays = 8;
    static constexpr int kStateWords2 = 32;

protected:
    // Index priority at the current rank.
    int IndexPri(int index);
    bool IsValidCard(int card) const { return card >= 0 && card < m_cardBound; }
    // Slots of a count array of n slots that may be read: 0 .. SK_INDEX_SLOTS.
    static int CountSlots(int n) { return n < 0 ? 0 : (n > SK_INDEX_SLOTS ? SK_INDEX_SLOTS : n); }

    // Finder steps: lays count cards of the index (and shape) from the pool into the unit.
    void AddToUnit(_tagUNITE_TYPE& unit, SelectionCopy& pool, int index, int count, int shape = -1);
    bool FindSameIndex(const int* cards, int n, const int* counts, int countSlots, int jokers,
                       _tagUNITE_TYPE& unit, int need, int type);
    bool FindBomb(const int* cards, int n, const int* counts, int countSlots, int jokers,
                  _tagUNITE_TYPE& unit, int size, int type, int minSize, int maxSize);
    bool FindRun(const int* cards, int n, const int* counts, int countSlots, int jokers,
                 _tagUNITE_TYPE& unit, int length, int perIndex, int type);

    int m_cardBound = 0;     // ids 0 .. bound - 1 are cards of this table
    int m_packs = 0;         // the bomb search stops at 4 x packs cards
    int m_handCapacity = 0;  // slots of one hand
    int m_ruleWords4to7[4] = {};
    int m_ruleTable[kRuleTableSlots] = {};
    int m_ruleWords24to29[6] = {};  // kept, not read by the analysis
    int m_state[kStateWords] = {};
    int m_resetCopy = 0;  // rule word 29 as it stood at the last reset
    int m_handCounts[kHandCountArrays][SK_INDEX_SLOTS] = {};  // per chair, cards of each index
    std::unique_ptr<int[]> m_handBlock;  // SK_CHAIRS x SK_HAND_SLOTS dealt ids, made by the deal
    int m_state2[kStateWords2] = {};
    int m_state2Word = 0;
    unsigned m_option = 0;  // 0x1: PreDealCards counts jokers apart; the card functions' option
    unsigned m_option2 = 0;
};
