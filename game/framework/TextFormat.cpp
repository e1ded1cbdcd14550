/*
 * Formats in two passes: vsnprintf first only measures, on a copied va_list because a pass uses
 * its list up, then prints. An error or an empty result gives an empty string.
 */
#include "game/framework/TextFormat.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

std::string formatText(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), pattern, args);
    va_end(args);
    return std::string(text.data());
}
