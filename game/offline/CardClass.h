#pragma once

#include <cstdint>

#include "game/rules/CardFunctions.h"
#include "game/rules/CardTypes.h"

// The classes of a card in the computer player's search: the soldier card of the hand, big
// joker, small joker, two, and every other (normal) card.
enum class CardClass { Soldier, Big, Small, Two, Normal, None };

// The class of a card id under the installed card functions and the hand's soldier card.
CardClass ClassOfCard(int id, int soldierCard);

// ClassOfCard for a walk over many cards: the card functions are read once, and the class of
// each id comes from a table while the defaults are installed.
class CardClassReader {
public:
    explicit CardClassReader(int soldierCard);
    CardClass operator()(int id) const {
        if (!SK_IsCardId(id)) return CardClass::None;
        if (id == m_soldierCard) return CardClass::Soldier;
        return m_defaults ? kDefaultClasses.of[id] : Ask(id);
    }

private:
    struct Table {
        CardClass of[SK_MAX_CARDS];
    };
    static constexpr Table DefaultClasses();
    static const Table kDefaultClasses;
    static CardClass Ask(int id);

    int m_soldierCard;
    bool m_defaults;
};

// Appends to out[pos...] up to want cards of the class from the 64 slots of hand, in slot
// order, advancing pos; returns how many it appended. The hand is not changed.
int AppendCardsOfClass(const int* hand, CardClass cls, int want, int soldierCard, int* out,
                       int& pos);

// The class and index of every slot of a hand, worked out once for the many steps of a search
// that take cards from copies of it. A copy is served while each of its slots holds the hand's
// card or no card; Classify classifies any other hand anew.
class HandClasses {
public:
    // Classifies hand (64 slots) unless it is served already; returns the slots that hold a
    // card, to be handed to the readers below with that hand.
    uint64_t Classify(const int* hand, int soldierCard);
    bool Serves(const int* hand, int soldierCard) const;

    // Of the held slots, those with a card of the class, or (the soldier card apart) of the index.
    uint64_t SlotsOf(uint64_t held, CardClass cls) const;
    uint64_t SlotsOfIndex(uint64_t held, int index) const;
    int IndexAt(int slot) const { return m_indexes[slot]; }
    // Adds to counts (SK_INDEX_SLOTS) the held cards of each index, the soldier card apart, as
    // the table's PreDealCards counts them; false (nothing added) unless the default card
    // indexes were installed when the hand was classified, under which the two read alike.
    bool CountIndexes(uint64_t held, int* counts) const;

    // AppendCardsOfClass over a served hand and its held slots.
    int Append(const int* hand, uint64_t held, CardClass cls, int want, int* out, int& pos) const;

private:
    static constexpr int kClasses = 5;

    bool Matches(int soldierCard) const;

    int m_ids[SK_HAND_SLOTS];
    int m_indexes[SK_HAND_SLOTS];
    uint64_t m_ofClass[kClasses] = {};
    uint64_t m_ofIndex[SK_INDEX_SLOTS] = {};
    int m_soldierCard = SK_CARD_NONE;
    SkCardFunction m_indexFunction = nullptr;
    SkPriFunction m_priFunction = nullptr;
    bool m_valid = false;
};
