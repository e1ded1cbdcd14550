/*
 * Sets up and resets the table's shared state and gives the virtual hooks their neutral defaults.
 * The constructor clears the state, installs the card functions, then stores options and rule
 * words. The hooks keep no cards here, so a derived table supplies them by overriding;
 * IsCardInHand already works through the virtual GetCard.
 */
#include "game/rules/SkTable.h"

#include "game/rules/Qop.h"

#include <algorithm>
#include <iterator>

CSkTable::CSkTable(int, int, int, int, unsigned option, unsigned option2, int, int cardBound,
                   int packs, int handCapacity, int rule4, int rule5, int rule6, int rule7,
                   const int* ruleTable, int rule24, int rule26, int rule25, int rule27, int rule28,
                   int rule29, SkCardFunction getCardIndex, SkCardFunction getCardShape,
                   SkCardFunction getCardValue, SkCardFunction getCardScore,
                   SkPriFunction getCardPri, SkPriFunction getIndexPri) {
    // Runs before the rule words are stored, so m_resetCopy stays 0 until a later reset picks up
    // word 29.
    CSkTable::ResetMembers(0);
    SkCardFunctions defaults = SK_DefaultCardFunctions();
    // Each null argument falls back to its default on its own, so a caller may replace just one
    // function.
    SK_InstallCardFunctions(
        {getCardIndex ? getCardIndex : defaults.index, getCardShape ? getCardShape : defaults.shape,
         getCardValue ? getCardValue : defaults.value, getCardScore ? getCardScore : defaults.score,
         getCardPri ? getCardPri : defaults.cardPri,
         getIndexPri ? getIndexPri : defaults.indexPri});
    m_option = option;
    m_option2 = option2;
    // Keeps the bound within 0..SK_MAX_CARDS, so an id that passes the bound check is also a valid
    // table position.
    m_cardBound = std::clamp(cardBound, 0, SK_MAX_CARDS);
    m_packs = packs;
    m_handCapacity = handCapacity;
    const int words4to7[] = {rule4, rule5, rule6, rule7};
    std::copy(std::begin(words4to7), std::end(words4to7), m_ruleWords4to7);
    // A non-null table must hold kRuleTableSlots ints; null leaves the slots at zero.
    if (ruleTable) std::copy(ruleTable, ruleTable + kRuleTableSlots, m_ruleTable);
    // Word 26 arrives before word 25 in the parameter list; here they are put in numeric order, so
    // slot i holds word 24 + i.
    const int words24to29[] = {rule24, rule25, rule26, rule27, rule28, rule29};
    std::copy(std::begin(words24to29), std::end(words24to29), m_ruleWords24to29);
}

CSkTable::~CSkTable() {
    CSkTable::ResetMembers(0);
}

void CSkTable::ResetMembers(int) {
    std::fill(std::begin(m_state), std::end(m_state), 0);
    std::fill(std::begin(m_state2), std::end(m_state2), 0);
    std::fill(&m_handCounts[0][0], &m_handCounts[0][0] + kHandCountArrays * SK_INDEX_SLOTS, 0);
    m_state2Word = 0;
    m_resetCopy = m_ruleWords24to29[5];
}

void CSkTable::AddScoreCard(int) {}
int CSkTable::WinScoreCard(int) {
    return 0;
}
int CSkTable::SetCardStatus(int, int, int) {
    return 0;
}
void CSkTable::PutThrowCardsToCost(int) {}
void CSkTable::PutAllCardsToCost() {}
int CSkTable::GetTributeCard(int) {
    return 0;
}
// With this default, IsCardInHand refuses every selection that has a filled slot.
SkCardEntry* CSkTable::GetCard(int) {
    return nullptr;
}
int CSkTable::GetInHandCard(int, int*) {
    return 0;
}
void CSkTable::CalcBombInThrow(_tagCARDS_THROW*) {}
void CSkTable::CalcBombInHand(int) {}
int CSkTable::CalcWinOnThrow(_tagCARDS_THROW*) {
    return 1;
}
int CSkTable::CalcWinOnPass(_tagCARDS_PASS*) {
    return 1;
}
void CSkTable::SetCurrentRank(int) {}
int CSkTable::GetCurrentRank() {
    return 1;
}
int CSkTable::SetGroupsOnAuctionFinished() {
    return 1;
}
bool CSkTable::IsJoker(int) {
    return false;
}
bool CSkTable::IsJokerEx(int) {
    return false;
}

// Empty slots are skipped, so a selection of only -1 entries, or of none, counts as held.
bool CSkTable::IsCardInHand(int chair, const int* cards, int n) {
    if (n < 0 || n > SK_HAND_SLOTS) return false;
    for (int i = 0; i < n; ++i) {
        if (cards[i] == SK_CARD_NONE) continue;
        const SkCardEntry* entry = GetCard(cards[i]);
        if (!entry || entry->chair != chair) return false;
    }
    return true;
}

int CSkTable::GetCardCount(const int* cards, int n) {
    if (n < 0 || n > SK_HAND_SLOTS) return 0;
    // Ids at or above the bound are left out along with the empty slots.
    return static_cast<int>(
        std::count_if(cards, cards + n, [this](int id) { return id >= 0 && id < m_cardBound; }));
}

