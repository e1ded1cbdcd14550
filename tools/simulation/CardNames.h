#pragma once

#include <string>

namespace sim {

// A card's short name: rank then suit ("10H", "QS", "2D"), "SJ" and "BJ" for the jokers.
std::string CardName(int card);
// The cards of a -1 padded array, by name, separated by spaces.
std::string CardNames(const int* cards, int n);

}  // namespace sim
