#pragma once

// The classes of a card in the computer player's search: the soldier card of the hand, big
// joker, small joker, two, and every other (normal) card.
enum class CardClass { Soldier, Big, Small, Two, Normal, None };

// The class of a card id under the installed card functions and the hand's soldier card.
CardClass ClassOfCard(int id, int soldierCard);

// Appends to out[pos...] up to want cards of the class from the 64 slots of hand, in slot
// order, advancing pos; returns how many it appended. The hand is not changed.
int AppendCardsOfClass(const int* hand, CardClass cls, int want, int soldierCard, int* out,
                       int& pos);
