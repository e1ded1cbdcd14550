#pragma once

#include <string>

// The safe box's amount box rules, read once from its text: a sign and the leading digits
// count, anything after them drops, and the value saturates instead of overflowing.
namespace safeboxamount {

constexpr int kMaxAmount = 2147483647;

struct Normalised {
    std::string text;       // what the box shows afterwards
    bool negative = false;  // the entry was below 0 (the player is told)
};

// The box's text once editing ended: below 0 gives "0" (negative), above 2147483646 gives
// "2147483647", any other non-empty text its value ("00042" gives "42", "12ab" gives "12");
// an empty text stays empty.
Normalised normalise(const std::string& text);

// The amount of a text, within 0..2147483647.
int amountOf(const std::string& text);

}  // namespace safeboxamount
