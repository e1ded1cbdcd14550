/*
 * Chooses the cards to lead and takes them out of the NPC's hand: the whole group of the lowest
 * priority, with joker-class cards added when few normal kinds remain. Both variants run the same
 * search and differ only in their LeadRule. The result is 0 only for an empty hand.
 */
#include "game/offline/NPC.h"

namespace {

// Where a variant's lead search looks: the lowest priority of the hand, its held-back rank
// (BieSan threes, BieLiu sixes) last, and the priorities that count as normal kinds.
struct LeadRule {
    int heldBack;
    int normalFrom;
};
constexpr LeadRule kBieSanLead = {2, 3};
constexpr LeadRule kBieLiuLead = {5, 6};

int LeadPriority(const int* hist, const LeadRule& rule) {
    for (int priority = 0; priority < NPC::kPriorityBuckets; ++priority) {
        // Jokers also go before the held-back rank: under kBieSanLead, priorities 2 and 7 lead 7,
        // and 2 leads only when alone.
        if (priority != rule.heldBack && hist[priority] > 0) return priority;
    }
    return rule.heldBack;
}

int MinUnit(NPC& npc, const LeadRule& rule, int* out, int& count) {
    int hand[SK_HAND_SLOTS];
    const int held = npc.GetHandCards(hand);
    count = 0;
    if (held == 0) return 0;
    int hist[NPC::kPriorityBuckets] = {};
    npc.LayoutCardsByPriority(hand, SK_HAND_SLOTS, hist, NPC::kPriorityBuckets);
    int normalKinds = 0;
    for (int priority = rule.normalFrom; priority <= NPC::kPriorityTwo; ++priority) {
        if (hist[priority] > 0) ++normalKinds;
    }
    const int jokers =
        hist[NPC::kPrioritySmallJoker] + hist[NPC::kPriorityBigJoker] + hist[NPC::kPrioritySoldier];

    const int lead = LeadPriority(hist, rule);
    count = npc.GetHandCardsWithPriority(lead, out, -1);
    // Removed before the joker loop, or a lead that is itself a joker would be collected twice.
    npc.RemoveCardsFromHand(out, count);
    // Five kinds against two jokers lead without a joker; two kinds against two jokers add one,
    // from the first class held; one kind adds them all.
    if (normalKinds > jokers) return 1;

    for (int priority = NPC::kPrioritySmallJoker; priority <= NPC::kPrioritySoldier; ++priority) {
        int taken[SK_HAND_SLOTS];
        const int want = normalKinds >= 2 ? 1 : -1;  // one joker, or all of them
        const int n = npc.GetHandCardsWithPriority(priority, taken, want);
        for (int i = 0; i < n && count < SK_HAND_SLOTS; ++i) out[count++] = taken[i];
        npc.RemoveCardsFromHand(taken, n);
        if (normalKinds >= 2 && n > 0) return 1;
    }
    return 1;
}

}  // namespace

int NPC::GetMinUnit(int* out, int& count) {
    return MinUnit(*this, kBieSanLead, out, count);
}

int NPC::GetMinUnitBie6(int* out, int& count) {
    return MinUnit(*this, kBieLiuLead, out, count);
}
