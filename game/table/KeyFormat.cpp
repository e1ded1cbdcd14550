/*
 * Expands %s, %d and %% in one pass over the pattern, taking arguments from left to right.
 */
#include "game/table/KeyFormat.h"

std::string formatKeyText(const std::string& pattern,
                          const std::vector<std::variant<std::string, int>>& arguments) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A '%' at the very end sees '\0' here and is copied as an ordinary character.
        const char after = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c != '%' || (after != 's' && after != 'd' && after != '%')) {
            out += c;
            continue;
        }
        // Skips the letter after the '%'. "%s: %d%%" with "A" and 5 gives "A: 5%".
        ++i;
        if (after == '%') {
            out += '%';
        } else if (next < arguments.size()) {
            // The argument's own type decides how it is written, so a number under %s does not
            // fail.
            const auto& argument = arguments[next++];
            if (const std::string* text = std::get_if<std::string>(&argument)) {
                out += *text;
            } else {
                out += std::to_string(std::get<int>(argument));
            }
        }
    }
    return out;
}
