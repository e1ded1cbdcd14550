/*
 * Takes the NPC through the call. A call record for its own chair puts the call's cards into the
 * hand and, outside BieLiu, looks for a rank and suit held three times; BeKing then names those
 * cards to the referee, while GiveUpBeKing yields and takes the call's cards out again.
 * m_guardRank and m_guardSuit link the steps, so outside BieLiu BeKing returns 0 until
 * Ntf_CallBodyGuard has found such a card in the current deal. Ntf_ShowHide makes its declaration
 * from m_identity.
 */
#include <algorithm>
#include <cstring>

#include "game/offline/NPC.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"

namespace {

constexpr int kSuits = 4;
constexpr int kCalledCopies = 3;  // copies of one card that make a rank worth calling

bool IsCallableRank(int index) {
    return index != SK_INDEX_TWO && index != SK_INDEX_THREE && index != SK_INDEX_SMALL_JOKER &&
           index != SK_INDEX_BIG_JOKER;
}

}  // namespace

int NPC::Ntf_CallBodyGuard(const _tagCALLBAO& record) {
    if (record.chair != m_chair) return 0;
    m_callRecord = record;
    if (IsBieLiu()) {
        if (!HasCard(SK_CARD_HUANGPAI)) AddCardToHand(SK_CARD_HUANGPAI);
        return 1;
    }
    // Holding SK_CARD_HUANGPAI means the bundle was joined before, so a repeated notice adds
    // nothing twice.
    if (!HasCard(SK_CARD_HUANGPAI)) {
        AddCardsToHand(record.bundle, std::min(record.bundleCount, SK_CALL_BUNDLE_SLOTS));
        AddCardToHand(SK_CARD_HUANGPAI);
    }
    CGameTable* table = Table();
    if (!table) return 0;
    int counts[SK_INDEX_SLOTS] = {};
    table->PreDealCards(m_hand, SK_HAND_SLOTS, counts, SK_INDEX_SLOTS);
    for (int index = 0; index < SK_INDEX_SLOTS; ++index) {
        // counts is per rank across suits, so this is only a first filter: three cards split 2 + 1
        // over two suits pass here and fail the per-suit test below.
        if (!IsCallableRank(index) || counts[index] < kCalledCopies) continue;
        int bySuit[kSuits] = {};
        for (int id : m_hand) {
            if (!SK_IsCardId(id) || SK_GetCardIndexEx(id, 0) != index) continue;
            const int suit = SK_GetCardShapeEx(id, 0);
            if (suit >= 0 && suit < kSuits) ++bySuit[suit];
        }
        // The lowest rank index wins, and within it the highest suit number.
        for (int suit = kSuits - 1; suit >= 0; --suit) {
            if (bySuit[suit] < kCalledCopies) continue;
            m_guardRank = index;
            m_guardSuit = suit;
            return 1;
        }
    }
    return 0;
}

int NPC::BeKing() {
    _tagCALLBAO record;
    std::memset(&record, 0, sizeof(record));
    QopInitChairCards(record.named, SK_CALL_NAMED_SLOTS);
    record.chair = m_chair;
    record.kind = SK_CALL_DENGJI;
    if (!IsBieLiu()) {
        if (m_guardSuit == -1 || m_guardRank == -1) return 0;
        for (int id : m_hand) {
            // Tested before each write, so copies beyond SK_CALL_NAMED_SLOTS are left out.
            if (record.namedCount == SK_CALL_NAMED_SLOTS) break;
            if (!SK_IsCardId(id) || SK_GetCardIndexEx(id, 0) != m_guardRank ||
                SK_GetCardShapeEx(id, 0) != m_guardSuit) {
                continue;
            }
            record.named[record.namedCount++] = id;
        }
    }
    m_referee.CallStep(record);
    return 1;
}

int NPC::GiveUpBeKing() {
    _tagCALLBAO record;
    std::memset(&record, 0, sizeof(record));
    record.chair = m_chair;
    record.kind = SK_CALL_RANGWEI;
    const int deal = m_referee.GetDealSerial();
    const int accepted = m_referee.CallStep(record);
    // When every chair yielded, the referee dealt a new hand during the step: that hand is not
    // the one the yield handed cards from.
    if (!accepted || m_referee.GetDealSerial() != deal) return 1;
    // In BieLiu the bundle was never joined, so only SK_CARD_HUANGPAI leaves the hand.
    if (!IsBieLiu()) {
        if (const CGameTable* table = Table()) {
            const _tagCALLBAO& call = table->GetCallRecord();
            RemoveCardsFromHand(call.bundle, SK_CALL_BUNDLE_SLOTS);
        }
    }
    RemoveCardFromHand(SK_CARD_HUANGPAI);
    return 1;
}

int NPC::Ntf_ShowHide() {
    _tagBAO_MING_AN record;
    std::memset(&record, 0, sizeof(record));
    record.chair = m_chair;
    // Reads m_identity as UpdateIdentity last left it; an unknown identity counts as no guard.
    const bool guard = m_identity == SK_IDENTITY_GUARD || m_identity == SK_IDENTITY_KING_ALONE;
    if (IsBieLiu() && !guard) {
        record.isGeMing = 1;
        record.geMing = 2;
    } else {
        record.declaration = 2;
    }
    return m_referee.Declare(record);
}
