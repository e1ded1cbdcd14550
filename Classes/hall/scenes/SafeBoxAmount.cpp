/*
 * Turns typed text into an amount that always fits an int: leadingValue parses and saturates in 64
 * bits, then normalise and amountOf clamp its result.
 */
#include "Classes/hall/scenes/SafeBoxAmount.h"

#include <cctype>
#include <cstdint>

namespace safeboxamount {
namespace {

// The value of an optional sign and the digits after it, saturated well past an int.
int64_t leadingValue(const std::string& text) {
    constexpr int64_t kCeiling = int64_t{1} << 40;
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool minus = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // Once value reaches 2^40, further digits are read but not added, so it stays near 1.1e13
        // at most and neither this product nor the negation overflows.
        if (value < kCeiling) value = value * 10 + (text[at] - '0');
    }
    return minus ? -value : value;
}

}  // namespace

Normalised normalise(const std::string& text) {
    if (text.empty()) return {};
    int64_t value = leadingValue(text);
    // "-0" parses to 0, so it is not flagged negative.
    if (value < 0) return {"0", true};
    if (value > kMaxAmount - 1) return {std::to_string(kMaxAmount), false};
    return {std::to_string(value), false};
}

int amountOf(const std::string& text) {
    int64_t value = leadingValue(text);
    if (value < 0) return 0;
    return value > kMaxAmount ? kMaxAmount : static_cast<int>(value);
}

}  // namespace safeboxamount
