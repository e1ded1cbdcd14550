/*
 * Moves cards between hands after the deal, in up to three stages: buy three, men gong and ke
 * gong. For each stage a Calc method tests whether it is due and sets the table status, and a
 * second method picks the cards, records them in m_buy3, m_menGong or m_keGong and moves them with
 * GiveCard. Later stages read the earlier records so that a card used there is not picked again.
 * Both tributes depend on the places and shut-outs of the last hand, which ResetTributeData
 * clears.
 */
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"

namespace {

constexpr int kTableRank = 1;
constexpr int kLastSuit = 3;  // spade, the highest suit

}  // namespace

// ---- Buy three ----

bool CGameTable::CalcBuy3() {
    if (!(m_status & SK_STATUS_DEALT) || !IsThisBie3Room()) return false;
    m_status = SK_TABLE_BUY3;
    return true;
}

// Picks the two the buyer pays with: the highest suit in the hand and, within a suit, the one
// lying first in the deck.
int CGameTable::GetBuyCardUsedCard(int chair) {
    if (!m_image || !IsChair(chair)) return SK_CARD_NONE;
    int best = SK_CARD_NONE;
    int bestSuit = -1;
    for (const SkCardEntry& entry : m_image->pub.cards) {
        if (entry.status != SK_CARD_IN_HAND || entry.chair != chair) continue;
        if (entry.index != SK_INDEX_TWO || entry.shape <= bestSuit) continue;
        best = entry.id;
        bestSuit = entry.shape;
        if (bestSuit == kLastSuit) break;
    }
    return best;
}

int CGameTable::Get3Card(int chair) {
    if (!m_image || !IsChair(chair)) return SK_CARD_NONE;
    for (const SkCardEntry& entry : m_image->pub.cards) {
        if (entry.status == SK_CARD_IN_HAND && entry.chair == chair &&
            entry.index == SK_INDEX_THREE) {
            return entry.id;
        }
    }
    return SK_CARD_NONE;
}

// Starting at the banker, a chair without a three buys one from the nearest chair after it that
// holds more than one. The tally changes at once, so later buyers see what is left: with threes
// {1, 2, 1, 0, 1}, chair 3 tries 4, 0 and 1, buys from 1, and every chair then has one.
void CGameTable::GetBuy3Data() {
    m_buy3 = {};
    if (!IsChair(m_banker)) return;
    int buyer = m_banker;
    for (int turn = 0; turn < SK_CHAIRS; ++turn, buyer = GetNextChair(buyer)) {
        _tagBUY3_ENTRY& entry = m_buy3.entries[buyer];
        entry.buyer = buyer;
        if (m_threesHeld[buyer] > 0) continue;
        int seller = -1;
        for (int step = 1; step < SK_CHAIRS && seller < 0; ++step) {
            int candidate = (buyer + step) % SK_CHAIRS;
            if (m_threesHeld[candidate] > 1) seller = candidate;
        }
        // Without a seller the argument is still -1; Get3Card answers with SK_CARD_NONE and the
        // entry stays unused.
        const int three = Get3Card(seller);
        if (three == SK_CARD_NONE) continue;
        const int two = GetBuyCardUsedCard(buyer);
        --m_threesHeld[seller];
        ++m_threesHeld[buyer];
        GiveCard(seller, buyer, three);
        // A buyer without a two still gets the three and gives nothing back.
        if (two != SK_CARD_NONE) GiveCard(buyer, seller, two);
        entry = {1, buyer, seller, three, two};
    }
}

// Matches the two that was paid, not the three that was bought.
bool CGameTable::IsHaveBuy3(int card) const {
    if (card < 0) return false;
    return std::any_of(std::begin(m_buy3.entries), std::end(m_buy3.entries),
                       [card](const _tagBUY3_ENTRY& e) { return e.flag && e.two == card; });
}

// ---- Men gong ----

bool CGameTable::CalcMenGong() {
    if (m_boutCount == 1 || IsThisBie6Room()) return false;
    if (!(m_status & SK_STATUS_BUY3)) return false;
    bool due = false;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (IsShutOut(chair) && !IsFriend(chair, m_shutOut[chair].chair)) due = true;
    }
    if (!due) return false;
    m_status = SK_TABLE_MENGONG;
    return true;
}

bool CGameTable::IsHaveMenGong(int card) const {
    if (card < 0) return false;
    return std::any_of(std::begin(m_menGong.entries), std::end(m_menGong.entries),
                       [card](const _tagJINGONG_ENTRY& e) { return e.flag && e.cards[0] == card; });
}

// Cards of a priority below SK_PRI_RANK do not qualify, hence the starting value one under it; a
// hand without a better card yields SK_CARD_NONE. Among equal priorities the card met first wins.
int CGameTable::GetMenGongCard(int chair) {
    if (!m_image || !IsChair(chair)) return SK_CARD_NONE;
    int best = SK_CARD_NONE;
    int bestPri = SK_PRI_RANK - 1;
    for (const SkCardEntry& entry : m_image->pub.cards) {
        if (entry.status != SK_CARD_IN_HAND || entry.chair != chair) continue;
        if (entry.id == SK_CARD_HUANGPAI || IsHaveBuy3(entry.id) || IsHaveMenGong(entry.id)) {
            continue;
        }
        int pri = SK_GetCardPRIEx(entry.id, kTableRank, m_option);
        if (pri > bestPri) {
            best = entry.id;
            bestPri = pri;
        }
    }
    return best;
}

void CGameTable::InitMenData(_tagJinGong& record) {
    for (_tagJINGONG_ENTRY& entry : record.entries) {
        entry.flag = 0;
        QopInitChairCards(entry.receivers, SK_TRIBUTE_SLOTS);
        QopInitChairCards(entry.cards, SK_TRIBUTE_SLOTS);
    }
}

void CGameTable::InitKeData(_tagJinGong& record) {
    InitMenData(record);
}

// Each card moves before the next chair is looked at. A chair that has just received one and was
// itself shut out therefore relies on IsHaveMenGong to keep that card from being passed on.
void CGameTable::InitMenGong() {
    InitMenData(m_menGong);
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (!IsShutOut(chair)) continue;
        const int receiver = m_shutOut[chair].chair;
        if (!IsChair(receiver) || IsFriend(chair, receiver)) continue;
        const int card = GetMenGongCard(chair);
        if (card == SK_CARD_NONE) continue;  // nothing to give: the entry stays unused
        _tagJINGONG_ENTRY& entry = m_menGong.entries[chair];
        entry.flag = 1;
        entry.receivers[0] = receiver;
        entry.cards[0] = card;
        GiveCard(chair, receiver, card);
    }
}

// ---- Ke gong ----

bool CGameTable::CalcKeGong() {
    if (m_boutCount == 1 || IsThisBie6Room()) return false;
    if (std::any_of(std::begin(m_places), std::end(m_places), [](int p) { return p == 0; })) {
        return false;
    }
    if (!(m_status & (SK_STATUS_BUY3 | SK_STATUS_MENGONG))) return false;
    if (m_winningSide != 1 && m_winningSide != 2) return false;
    m_status = SK_TABLE_KEGONG;
    return true;
}

// Returns a deck position, not a card id, or -1 when nothing is left to give. excluded lists the
// cards this giver has already promised: they stay in hand until InitKeGong moves them, so without
// the list the same card would be chosen again.
int CGameTable::Get2Card(int chair, const int* excluded) {
    if (!m_image || !IsChair(chair)) return -1;
    for (int p = 0; p < SK_MAX_CARDS; ++p) {
        const SkCardEntry& entry = m_image->pub.cards[p];
        if (entry.status != SK_CARD_IN_HAND || entry.chair != chair) continue;
        if (SK_GetCardPRIEx(entry.id, kTableRank, m_option) != SK_PRI_RANK) continue;
        if (IsHaveBuy3(entry.id) || IsHaveMenGong(entry.id)) continue;
        if (excluded && QopHaveCard(excluded, SK_TRIBUTE_SLOTS, entry.id)) continue;
        return p;
    }
    return -1;
}

// Gives up to twos of the giver's twos, the k-th gift of the whole tribute going to
// receivers[k % cycle].
void CGameTable::GiveTribute(_tagJinGong& record, int giver, int twos, const int* receivers,
                             int cycle, int& gift) {
    if (!IsChair(giver) || cycle <= 0) return;
    _tagJINGONG_ENTRY& entry = record.entries[giver];
    // Gifts are only recorded here. gift counts across givers, so one who is short of twos does
    // not use up a receiver's turn: if the first giver fills one slot of two, the next giver
    // starts at receiver 1.
    for (int slot = 0; slot < twos && slot < SK_TRIBUTE_SLOTS; ++slot) {
        const int p = Get2Card(giver, entry.cards);
        if (p < 0) return;
        entry.flag = 1;
        entry.cards[slot] = m_image->pub.cards[p].id;
        entry.receivers[slot] = receivers[gift++ % cycle];
    }
}

// The other side's receivers by their places in the last hand: the best placed first, then the
// next best, and the worst placed last. Returns how many (3, or 4 when the king played alone).
int CGameTable::KeGongReceivers(int* receivers) {
    int others[SK_CHAIRS];
    int count = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (chair != m_king && chair != m_guard) others[count++] = chair;
    }
    auto bestOf = [&](auto accept, bool worst) {
        int found = -1;
        for (int i = 0; i < count; ++i) {
            int c = others[i];
            if (!accept(c)) continue;
            if (found < 0 ||
                (worst ? m_places[c] > m_places[found] : m_places[c] < m_places[found]))
                found = c;
        }
        return found;
    };
    auto any = [](int) { return true; };
    receivers[0] = bestOf(any, false);
    // Compares places, not chairs, so a chair that shares the place of an earlier receiver is
    // passed over as well.
    auto differs = [&](int upTo) {
        return [&, upTo](int c) {
            for (int k = 0; k < upTo; ++k) {
                if (receivers[k] >= 0 && m_places[c] == m_places[receivers[k]]) return false;
            }
            return true;
        };
    };
    receivers[1] = bestOf(differs(1), false);
    if (!IsKingAlone()) {
        receivers[2] = bestOf(any, true);
        return 3;
    }
    receivers[2] = bestOf(differs(2), false);
    receivers[3] = bestOf(any, true);
    return 4;
}

// The king's side won: every other chair gives up to twos of its twos, alternately to the king
// and the guard, the king first (only to the king when he played alone).
void CGameTable::GiveKeGongToKingSide(int twos) {
    const int receivers[] = {m_king, m_guard};
    int gift = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (chair != m_king && chair != m_guard) {
            GiveTribute(m_keGong, chair, twos, receivers, 2, gift);
        }
    }
}

// The other side won: the givers in the order listed give up to their twos, the gifts going to
// the other side's receivers in turn across all givers.
void CGameTable::GiveKeGongToOtherSide(std::initializer_list<KeGongGiver> givers) {
    int receivers[4];
    const int cycle = KeGongReceivers(receivers);
    int gift = 0;
    for (const KeGongGiver& giver : givers) {
        GiveTribute(m_keGong, giver.chair, giver.twos, receivers, cycle, gift);
    }
}

void CGameTable::GetMingBaoKeGong() {
    if (m_winningSide == 1) {
        GiveKeGongToKingSide(2);
    } else {
        GiveKeGongToOtherSide({{std::min(m_king, m_guard), 3}, {std::max(m_king, m_guard), 3}});
    }
}

void CGameTable::GetAnBaoKeGong() {
    if (m_winningSide == 1) {
        GiveKeGongToKingSide(1);
    } else {
        // When the king can give both, his twos reach receivers 0 and 1 and the guard's reaches
        // receiver 2.
        GiveKeGongToOtherSide({{m_king, 2}, {m_guard, 1}});
    }
}

void CGameTable::GetMingDuKeGong() {
    if (m_winningSide == 1) {
        GiveKeGongToKingSide(2);
    } else {
        // Up to eight gifts over four receivers, so two each at most.
        GiveKeGongToOtherSide({{m_king, 8}});
    }
}

void CGameTable::GetAnDuKeGong() {
    if (m_winningSide == 1) {
        GiveKeGongToKingSide(1);
    } else {
        GiveKeGongToOtherSide({{m_king, 4}});
    }
}

// All gifts are chosen before the first card moves, so the choice rests on the hands as they stood
// when the tribute began. An unknown bao kind leaves the record cleared.
void CGameTable::InitKeGong() {
    InitKeData(m_keGong);
    if (!IsChair(m_king) || !IsChair(m_guard) || !m_image) return;
    switch (m_baoKind) {
        case SK_BAO_MING_BAO:
            GetMingBaoKeGong();
            break;
        case SK_BAO_AN_BAO:
            GetAnBaoKeGong();
            break;
        case SK_BAO_MING_DU:
            GetMingDuKeGong();
            break;
        case SK_BAO_AN_DU:
            GetAnDuKeGong();
            break;
        default:
            return;
    }
    for (int giver = 0; giver < SK_CHAIRS; ++giver) {
        const _tagJINGONG_ENTRY& entry = m_keGong.entries[giver];
        for (int slot = 0; entry.flag && slot < SK_TRIBUTE_SLOTS; ++slot) {
            if (IsChair(entry.receivers[slot]))
                GiveCard(giver, entry.receivers[slot], entry.cards[slot]);
        }
    }
}

// Has to wait until the tributes are done and the next banker is chosen: with the places at 0,
// CalcKeGong refuses and CalcBankerChairBefore finds no winner.
void CGameTable::ResetTributeData() {
    std::fill(std::begin(m_places), std::end(m_places), 0);
    std::fill(std::begin(m_shutOut), std::end(m_shutOut), ShutOut{0, 0});
}
