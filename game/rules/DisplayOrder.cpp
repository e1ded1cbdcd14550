/*
 * Orders a hand by running over a private copy of it several times, once for each group to be
 * shown, and appending the matching slots to the output. A used flag for each input slot keeps the
 * later passes from taking a card again. The order of the passes is therefore the display order,
 * and the padding must come last.
 */
#include "game/rules/DisplayOrder.h"

#include <algorithm>

#include "game/rules/CardFunctions.h"
#include "game/rules/CardTypes.h"

namespace {

constexpr int kSuitsHighFirst[] = {3, 2, 1, 0};

class DisplaySorter {
public:
    DisplaySorter(const int* in, int* out, int n) : m_out(out), m_n(n) {
        std::copy(in, in + n, m_in);  // out may be in itself
    }

    void special(int card) {
        // Testing card >= 0 keeps a special of -1 from matching an empty slot.
        for (int i = 0; i < m_n && card >= 0; ++i) {
            if (m_in[i] == card) {
                emit(i);
                return;
            }
        }
    }
    void reversed(int index) {
        for (int i = m_n - 1; i >= 0; --i) {
            if (matches(i, index, -1)) emit(i);
        }
    }
    void bySuit(int index) {
        for (int suit : kSuitsHighFirst) {
            for (int i = 0; i < m_n; ++i) {
                if (matches(i, index, suit)) emit(i);
            }
        }
    }
    void finish() { std::fill(m_out + m_written, m_out + m_n, SK_CARD_NONE); }

private:
    bool matches(int i, int index, int suit) const {
        int card = m_in[i];
        if (m_used[i] || card < 0 || card >= SK_MAX_CARDS) return false;
        if (SK_GetCardIndexEx(card, 0) != index) return false;
        return suit < 0 || SK_GetCardShapeEx(card, 0) == suit;
    }
    void emit(int i) {
        // The flag belongs to the slot, not the id, so a second copy of an id still gets its own
        // place.
        m_used[i] = true;
        m_out[m_written++] = m_in[i];
    }

    int m_in[SK_MAX_CARDS];
    int* m_out;
    int m_n;
    int m_written = 0;
    bool m_used[SK_MAX_CARDS] = {};
};

}  // namespace

void SK_SortCardsForDisplay(const int* in, int* out, int n, std::initializer_list<int> specials) {
    // The sorter's arrays hold 216 entries; a negative n becomes 0 and writes nothing.
    n = std::clamp(n, 0, SK_MAX_CARDS);
    DisplaySorter sorter(in, out, n);
    for (int card : specials) sorter.special(card);
    sorter.reversed(SK_INDEX_BIG_JOKER);
    sorter.reversed(SK_INDEX_SMALL_JOKER);
    sorter.bySuit(SK_INDEX_TWO);
    for (int index = SK_INDEX_ACE; index >= SK_INDEX_THREE; --index) sorter.bySuit(index);
    sorter.finish();
}
