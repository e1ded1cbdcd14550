/*
 * Copies the text into a new string and hands each percent sign to a helper, which appends one
 * blank and moves the position and the argument index past it. The first blank that fails gives up
 * the whole fill, so a caller never sees a half-filled text.
 */
#include "common/text/TextFormat.h"

#include "common/text/StringUtils.h"
#include "platform/base/Log.h"

#include <vector>

namespace {

// Appends one "%..." blank starting at text[at] (the percent sign); false when it is not one
// this filler knows or its argument does not fit. `next` is the next argument to use.
bool fillBlank(const std::string& text, size_t& at, const std::vector<const TextArg*>& args,
               size_t& next, std::string& out) {
    // Position, argument index and output change only when the blank succeeds.
    size_t i = at + 1;
    if (i < text.size() && text[i] == '%') {
        out += '%';
        at = i + 1;
        return true;
    }
    bool zero = i < text.size() && text[i] == '0';
    if (zero) ++i;
    size_t width = 0;
    // Stopping once width reaches 100 bounds it at 999; a further digit is then left where the
    // letter should be, and the blank fails.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && width < 100) {
        width = width * 10 + static_cast<size_t>(text[i] - '0');
        ++i;
    }
    if (i >= text.size() || next >= args.size()) return false;
    const TextArg& arg = *args[next];
    std::string piece;
    if (text[i] == 'd' && arg.isNumber()) {
        piece = std::to_string(arg.number());
        if (piece.size() < width) {
            size_t pad = width - piece.size();
            bool negative = piece[0] == '-';
            // Zeros go after the minus sign, spaces before it: -5 becomes "-05" for "%03d" and "
            // -5" for "%3d".
            if (zero) {
                piece.insert(negative ? 1 : 0, pad, '0');
            } else {
                piece.insert(0, pad, ' ');
            }
        }
    } else if (text[i] == 's' && !arg.isNumber() && width == 0 && !zero) {
        piece = arg.text();
    } else {
        return false;
    }
    out += piece;
    ++next;
    at = i + 1;
    return true;
}

}  // namespace

std::string fillText(const std::string& key, const std::string& text,
                     std::initializer_list<TextArg> args) {
    std::vector<const TextArg*> list;
    // The list points into args, which lives until the call returns.
    for (const TextArg& arg : args) list.push_back(&arg);
    std::string out;
    size_t next = 0;
    for (size_t at = 0; at < text.size();) {
        if (text[at] != '%') {
            out += text[at++];
            continue;
        }
        if (!fillBlank(text, at, list, next, out)) {
            platform::log("fillText: the text of %s has a blank that cannot be filled",
                          key.c_str());
            return text;
        }
    }
    return out;
}

std::string fillString(const std::string& key, std::initializer_list<TextArg> args) {
    return fillText(key, StringUtils::getStringById(key), args);
}
