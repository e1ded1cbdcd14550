/*
 * Keeps the table's state: it picks the rule manager, resets the hand, creates the image on demand
 * and moves cards between chairs and out of play. A card's entry in the image, with its status and
 * chair, is the authority; the position table and the chair sets only say where to look, and the
 * hand counts tally cards by index. Code that changes an entry must therefore update these too.
 * Thrown cards stay in their chair's set until they are put to cost, when they become gone.
 */
#include "game/rules/GameTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/rules/CardSlots.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "game/rules/Qop.h"

CGameTable::CGameTable(int a1, int a2, int a3, int a4, unsigned option, unsigned option2, int a7,
                       int cardBound, int packs, int handCapacity, int rule4, int rule5, int rule6,
                       int rule7, const int* ruleTable, int rule24, int rule26, int rule25,
                       int rule27, int rule28, int rule29, SkCardFunction getCardIndex,
                       SkCardFunction getCardShape, SkCardFunction getCardValue,
                       SkCardFunction getCardScore, SkPriFunction getCardPri,
                       SkPriFunction getIndexPri)
    : CSkTable(a1, a2, a3, a4, option, option2, a7, cardBound, packs, handCapacity, rule4, rule5,
               rule6, rule7, ruleTable, rule24, rule26, rule25, rule27, rule28, rule29,
               getCardIndex, getCardShape, getCardValue, getCardScore, getCardPri, getIndexPri) {
    // The room options are still 0 at this point, so a new table starts with the BieSan manager.
    // After SetRoomOptions the caller has to run CreateGameRuleManager again.
    CreateGameRuleManager();
    ResetMembers(1);
}

CGameTable::~CGameTable() {
    ResetMembers(1);
}

void CGameTable::CreateGameRuleManager() {
    int wanted = 0;  // BieSan
    // The order decides when several bits are set: 0x18 gives WeiHai BieLiu and 0x30 gives BieLiu.
    if (m_roomOptions & kRoomWeiHaiBieLiu) {
        wanted = kRoomWeiHaiBieLiu;
    } else if (m_roomOptions & kRoomBieLiu) {
        wanted = kRoomBieLiu;
    } else if (m_roomOptions & kRoomQingDaoBuBie) {
        wanted = kRoomQingDaoBuBie;
    }
    if (m_ruleManager) {
        int kind = m_ruleManager->GetRoomOptions();
        bool known = kind == kRoomWeiHaiBieLiu || kind == kRoomBieLiu || kind == kRoomQingDaoBuBie;
        // A kind outside the three named ones is read as 0, which is how a BieSan manager matches
        // wanted = 0 and is kept.
        if ((known ? kind : 0) == wanted) return;
    }
    MakeRuleManager(wanted);
    // Kept as a flag so that SoldierOrNone need not ask the manager; it has to follow each change
    // of manager. BieSan's bonus of 10000 sets it, QingDao's 0 clears it.
    m_soldierApart = m_ruleManager->GetSoliderPriAdd() > 0;
}

void CGameTable::MakeRuleManager(int wanted) {
    // A new manager may take the address of one freed before.
    std::fill(std::begin(m_ruleAnswers), std::end(m_ruleAnswers), RuleAnswer{});
    switch (wanted) {
        case kRoomWeiHaiBieLiu:
            m_ruleManager = std::make_unique<CGameWeiHaiBieLiuRuleManager>();
            break;
        case kRoomBieLiu:
            m_ruleManager = std::make_unique<CGameBieLiuRuleManager>();
            break;
        case kRoomQingDaoBuBie:
            m_ruleManager = std::make_unique<CGameQingDaoBuBieRuleManager>();
            break;
        default:
            m_ruleManager = std::make_unique<CGameBieSanRuleManager>();
            break;
    }
}

// With full at 0 the king, guard, winning side, bao kind, tribute data and win streaks survive, so
// they can carry over to the next hand; the rest of what is set here starts afresh.
void CGameTable::ResetMembers(int full) {
    CSkTable::ResetMembers(full);
    m_status = 0;
    m_currentChair = -1;
    m_banker = -1;
    m_boutCount = 0;
    m_baseScore = 1;
    m_baseDeposit = 0;
    m_endCode = -1;
    std::fill(std::begin(m_threesHeld), std::end(m_threesHeld), 0);
    m_buy3 = {};
    m_callBao = {};
    m_menGong = {};
    m_keGong = {};
    // A table without an image stays without one, which keeps short-lived tables cheap.
    if (m_image) InitImage();
    if (full) {
        m_king = -1;
        m_guard = -1;
        m_winningSide = -1;
        if (m_image) {
            for (auto& player : m_image->players) player.word0 = SK_DEFAULT_TURN_SECONDS;
        }
        m_baoKind = SK_BAO_NONE;
        ResetTributeData();
        std::fill(std::begin(m_winStreaks), std::end(m_winStreaks), 0);
    }
    m_huangPaiHolder = -1;
    m_standingBeforeLast = -1;
    // Taken from the room options as they stand now. Options written later do not alter it until
    // another reset or SetSoldierCard.
    m_soldierCard = IsThisBie6Room() ? SK_CARD_SOLDIER_BIELIU : SK_CARD_NONE;
    std::fill(std::begin(m_identities), std::end(m_identities), 0);
    std::fill(std::begin(m_geMingCounts), std::end(m_geMingCounts), 0);
    m_guardDeclaration = 0;
    std::fill(std::begin(m_geMingAnswers), std::end(m_geMingAnswers), 0);
    std::fill(std::begin(m_indexMissing), std::end(m_indexMissing), 0);
    m_throwAccepted = false;
}

void CGameTable::ConstructGameData() {
    // An existing image is emptied and reused, so pointers to it remain valid but their contents
    // are lost.
    if (!m_image) m_image = std::make_unique<_tagGAME_TABLE_INFO>();
    InitImage();
}

void CGameTable::InitImage() {
    SK_InitGameTableInfo(m_image.get());
    // The position lookups describe the entries just reset and must be emptied with them.
    std::fill(std::begin(m_positionOf), std::end(m_positionOf), -1);
    for (PositionSet& cards : m_chairCards) cards.clear();
}

_tagGAME_PLAYER_INFO* CGameTable::GetPlayerInfo(int chair) {
    // GetTableInfo creates the image if needed, so null can only mean a bad chair.
    return IsChair(chair) ? &GetTableInfo()->players[chair] : nullptr;
}

namespace {

// An entry's status and chair, the two words side by side read as one.
uint64_t statusAndChair(const SkCardEntry& entry) {
    // Relies on chair following status directly, each four bytes wide. Copying the bytes avoids
    // reading two ints through a pointer of another type.
    uint64_t words;
    std::memcpy(&words, &entry.status, sizeof words);
    return words;
}

// Builds the value to compare with through the same layout, so the byte order of the machine does
// not matter.
uint64_t statusAndChairOf(int status, int chair) {
    SkCardEntry entry{};
    entry.status = status;
    entry.chair = chair;
    return statusAndChair(entry);
}

}  // namespace

SkCardEntry* CGameTable::GetCard(int card) {
    if (!m_image || card < 0 || card >= SK_MAX_CARDS) return nullptr;
    const int kept = m_positionOf[card];
    // The remembered position is trusted only if the entry there still carries this id; otherwise
    // the walk below searches the table. A card found by that walk is not remembered.
    if (kept >= 0 && kept < m_cardBound && m_image->pub.cards[kept].id == card) {
        return &m_image->pub.cards[kept];
    }
    for (int p = 0; p < m_cardBound; ++p) {
        if (m_image->pub.cards[p].id == card) return &m_image->pub.cards[p];
    }
    return nullptr;
}

int CGameTable::GetInHandCard(int chair, int* out) {
    if (!m_image || !IsChair(chair) || !out) return 0;
    const int capacity = std::clamp(m_handCapacity, 0, SK_HAND_SLOTS);
    const SkCardEntry* entries = m_image->pub.cards;
    // The chair's set also contains cards lying on the table, so both status and chair must match.
    // Slots of out beyond the returned count are left as they were.
    const uint64_t heldByChair = statusAndChairOf(SK_CARD_IN_HAND, chair);
    int held = 0;
    m_chairCards[chair].forEach([&](int p) {
        if (held == capacity) return false;
        const SkCardEntry& entry = entries[p];
        if (statusAndChair(entry) == heldByChair) out[held++] = entry.id;
        return true;
    });
    return held;
}

void CGameTable::TakeFromHand(int chair, int card) {
    int index = SK_GetCardIndexEx(card, m_option);
    // Index 0 and indexes past the table are ignored here and in AddToHand alike, so the two stay
    // in balance; a count never drops below zero.
    if (IsChair(chair) && index > 0 && index < SK_INDEX_SLOTS && m_handCounts[chair][index] > 0) {
        --m_handCounts[chair][index];
    }
}

void CGameTable::AddToHand(int chair, int card) {
    int index = SK_GetCardIndexEx(card, m_option);
    if (IsChair(chair) && index > 0 && index < SK_INDEX_SLOTS) ++m_handCounts[chair][index];
}

bool CGameTable::GiveCard(int from, int to, int card) {
    SkCardEntry* entry = GetCard(card);
    // All checks come before the first change, so a refused gift leaves the entry, sets and counts
    // untouched.
    if (!entry || !IsChair(from) || !IsChair(to)) return false;
    if (entry->chair != from || entry->status != SK_CARD_IN_HAND) return false;
    entry->chair = to;
    const int position = static_cast<int>(entry - m_image->pub.cards);
    // Erase before insert: if from and to are the same chair, the reverse order would drop the
    // card from its set.
    m_chairCards[from].erase(position);
    m_chairCards[to].insert(position);
    TakeFromHand(from, card);
    AddToHand(to, card);
    return true;
}

void CGameTable::PutThrowCardsToCost(int chair) {
    if (!m_image || !IsChair(chair)) return;
    _tagGAME_PUBLIC_INFO& pub = m_image->pub;
    int onTable[SK_MAX_CARDS];
    int n = 0;
    const uint64_t thrownByChair = statusAndChairOf(SK_CARD_THROWN, chair);
    m_chairCards[chair].forEach([&](int p) {  // without a branch: the statuses mix unpredictably
        onTable[n] = p;
        // A position that does not match is overwritten by the next one. With positions 4, 9 and
        // 12 and only 9 thrown, 4 is replaced by 9, n becomes 1, and 12 lands in slot 1 uncounted.
        n += statusAndChair(pub.cards[p]) == thrownByChair;
        return true;
    });
    // With nothing thrown, the new-round mark and the old lists stay for the next chair that has
    // cards to put away.
    if (n == 0) return;
    // The first chair to put cards away in a new round wipes the lists of all chairs and uses up
    // the mark; later ones replace only their own.
    if (pub.newRound) {
        pub.newRound = 0;
        std::fill(&pub.thrownCards[0][0], &pub.thrownCards[0][0] + SK_CHAIRS * SK_HAND_SLOTS,
                  SK_CARD_NONE);
    } else {
        std::fill(std::begin(pub.thrownCards[chair]), std::end(pub.thrownCards[chair]),
                  SK_CARD_NONE);
    }
    // The chair's list is empty: its cards fill it from the first slot, as many as it holds (an
    // entry written to hold no card fills none).
    int* thrown = pub.thrownCards[chair];
    int filled = 0;
    for (int i = 0; i < n; ++i) {
        SkCardEntry& entry = pub.cards[onTable[i]];
        entry.status = SK_CARD_GONE;
        m_chairCards[chair].erase(onTable[i]);
        // The entry is gone even when it does not fit the list or holds no card.
        if (entry.id != SK_CARD_NONE && filled < SK_HAND_SLOTS) thrown[filled++] = entry.id;
    }
}

// Retires the thrown cards of every chair but, unlike the call for one chair above, leaves the
// public lists and the new-round mark alone.
void CGameTable::PutAllCardsToCost() {
    if (!m_image) return;
    SkCardEntry* entries = m_image->pub.cards;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        int thrown[SK_MAX_CARDS];
        int n = 0;
        m_chairCards[chair].forEach([&](int p) {  // without a branch, as above
            thrown[n] = p;
            n += entries[p].status == SK_CARD_THROWN;
            return true;
        });
        for (int i = 0; i < n; ++i) {
            entries[thrown[i]].status = SK_CARD_GONE;
            m_chairCards[chair].erase(thrown[i]);
        }
    }
}

// Despite the shared name this overload retires the cards still in the chair's hand, not those
// thrown, and so lowers the hand counts as well. It erases the position being visited, which the
// set's walk has to tolerate.
void CGameTable::PutAllCardsToCost(int chair) {
    if (!m_image || !IsChair(chair)) return;
    m_chairCards[chair].forEach([&](int p) {
        SkCardEntry& entry = m_image->pub.cards[p];
        if (entry.status == SK_CARD_IN_HAND && entry.chair == chair) {
            entry.status = SK_CARD_GONE;
            m_chairCards[chair].erase(p);
            TakeFromHand(chair, entry.id);
        }
        return true;
    });
}

int CGameTable::GetCardCount(const int* cards, int n) {
    // A list longer than the hand slots answers 0 instead of being cut short, since the bits
    // counted below come from one 64-bit word.
    if (!cards || n < 0 || n > SK_HAND_SLOTS) return 0;
    return __builtin_popcountll(SK_CardSlots(cards, n));
}

bool CGameTable::IsFriend(int a, int b) const {
    auto inKingSide = [this](int c) { return c == m_king || c == m_guard; };
    // With king 2 and guard 4, chairs 2 and 4 are friends, so are 0 and 1, but 2 and 0 are not.
    // While both roles are -1, any two real chairs count as friends.
    if ((a == m_king && b == m_guard) || (a == m_guard && b == m_king)) return true;
    return !inKingSide(a) && !inKingSide(b);
}

int CGameTable::GetIndexByIndex(const int* cards, int n, int k) const {
    for (int i = 0; cards && i < n; ++i) {
        // k counts from zero over the filled slots only: in {-1, 7, -1, 12}, k = 1 skips 7 and
        // returns 3. A null list, a negative k or too few cards gives -1.
        if (cards[i] >= 0 && k-- == 0) return i;
    }
    return -1;
}

int CGameTable::GetBit1Count(unsigned bits) {
    int count = 0;
    // Each step clears the lowest set bit, so binary 1100 becomes 1000, then 0, and the count is
    // 2.
    for (; bits; bits &= bits - 1) ++count;
    return count;
}

int CGameTable::GetLayPri(const int* counts, int n) {
    int sum = 0;
    for (int index = 0; counts && index < CountSlots(n); ++index) {
        // An index adds its priority once however many cards it has: counts of 3 and 2 add two
        // priorities, not five.
        if (counts[index] > 0) sum += SK_GetIndexPRIEx(index, GetCurrentRank(), m_option);
    }
    return sum;
}

int CGameTable::GetLayPriEx(const int* indexes, int n) {
    int sum = 0;
    for (int i = 0; indexes && i < n; ++i) {
        // Here the input lists indexes rather than counts, so a repeated index is added each time:
        // {3, 3, -1} gives twice the priority of 3.
        if (indexes[i] >= 0) sum += SK_GetIndexPRIEx(indexes[i], GetCurrentRank(), m_option);
    }
    return sum;
}

int CGameTable::GetIdentity(int chair) const {
    return IsChair(chair) ? m_identities[chair] : 0;
}
int CGameTable::GetPlace(int chair) const {
    return IsChair(chair) ? m_places[chair] : 0;
}
int CGameTable::GetWinStreak(int chair) const {
    return IsChair(chair) ? m_winStreaks[chair] : 0;
}
int CGameTable::GetThreesHeld(int chair) const {
    return IsChair(chair) ? m_threesHeld[chair] : 0;
}
bool CGameTable::IsShutOut(int chair) const {
    return IsChair(chair) && m_shutOut[chair].flag != 0;
}
int CGameTable::GetShutOutBy(int chair) const {
    // The stored chair counts only while the flag is set; a cleared record holds 0, which would
    // otherwise read as chair 0.
    return IsShutOut(chair) ? m_shutOut[chair].chair : -1;
}
