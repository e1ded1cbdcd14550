#pragma once

#include <initializer_list>

// The display order of a hand shared by the rule variants: the variant's special cards first
// (those of the list the hand holds, in list order), then the big and the small jokers (each
// kind in the reverse of its input order), then the twos and the faces from the ace down to
// the three, each by suit spade, heart, club, diamond and within a suit in input order.
//
// Writes the ids of in (-1 entries and ids that are no card skipped) to out, each once, and
// fills the rest of out's n slots with -1; out may be in. n is bounded by the 216 cards of the
// game.
void SK_SortCardsForDisplay(const int* in, int* out, int n, std::initializer_list<int> specials);
