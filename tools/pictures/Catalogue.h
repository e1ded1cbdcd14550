#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pictures {

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// One picture of the set: its file name, what kind of drawing makes it, its size in pixels
// (a pixel a point), its colours and its label (a text, already taken from the string tables
// where the catalogue names a key). A row with a range makes one entry a number of the
// range; `index` is that number, `first` and `last` the range's ends.
struct Entry {
    std::string name;
    std::string kind;
    int width = 0;
    int height = 0;
    std::vector<Colour> colours;
    std::string label;
    int index = 0;
    int first = 0;
    int last = 0;

    // The colour at a place of the list, or the fallback when the row gives fewer.
    Colour colour(size_t at, Colour fallback) const {
        return at < colours.size() ? colours[at] : fallback;
    }
    bool isDrawn() const { return kind != kNotDrawn; }

    static constexpr const char* kNotDrawn = "none";
};

// The catalogue of our picture set, a text file of rows
//
//     name  kind  WIDTHxHEIGHT  colours  label
//
// separated by spaces; "#" starts a comment. The colours are hex RRGGBB or RRGGBBAA, comma
// separated, "-" for none. The label is the rest of the line: "-" for none, "@KEY" for the text
// of that string-table key, else the text itself. A name may hold one range "{FIRST..LAST}":
// the row stands for each number of it, and the label's "{n}" is that number, "{n+1}" the
// next one, "{rank}" the rank it names on a card (1 the two .. 9 the ten, 10 J, 11 Q, 12 K,
// 13 A). The kind "none" lists a name whose picture is not drawn yet: it keeps its size.
class Catalogue {
public:
    using Strings = std::map<std::string, std::string>;

    // Parses the text; false with the line and the fault in `error` on the first bad row.
    bool parse(const std::string& text, const Strings& strings, std::string& error);
    // The file's rows, or false with the reason.
    bool load(const std::string& path, const Strings& strings, std::string& error);

    const std::vector<Entry>& entries() const { return entries_; }
    // The entry of a file name, or null.
    const Entry* find(const std::string& name) const;

private:
    bool parseRow(const std::string& line, const Strings& strings, std::string& error);

    std::vector<Entry> entries_;
    std::map<std::string, size_t> byName_;
};

// The texts of the string-table files (<string name="KEY">text</string>) of a folder's
// "*.xml" files, by key; a file that is not such a table is skipped.
Catalogue::Strings loadStrings(const std::string& folder);

}  // namespace pictures
