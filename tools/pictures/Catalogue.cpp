#include "tools/pictures/Catalogue.h"

#include <dirent.h>
#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace pictures {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxRange = 1000;

// Takes "64x128" as 64 and 128. Each side has one to four digits, which keeps stoi from throwing,
// and must lie in 1 to kMaxSide, so "0x10" and "4097x1" are refused.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size() || x > 4) return false;
    if (text.size() - x - 1 > 4) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != x && (text[i] < '0' || text[i] > '9')) return false;
    }
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits leave the alpha at 255; eight set it, so "ff000080" becomes 255, 0, 0, 128. The
// colour is written only once every digit has passed.
bool parseColour(const std::string& text, Colour& colour) {
    if (text.size() != 6 && text.size() != 8) return false;
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// A lone "-" succeeds with an empty list, so a row can go without colours of its own.
bool parseColours(const std::string& text, std::vector<Colour>& colours) {
    if (text == "-") return true;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        Colour colour;
        if (!parseColour(item, colour)) return false;
        colours.push_back(colour);
    }
    return !colours.empty();
}

// The range "{FIRST..LAST}" of a name: where it starts, how long it is and its ends.
struct Range {
    // Stays npos for a name without braces; parseRow tells plain names from ranged ones by it.
    size_t at = std::string::npos;
    size_t length = 0;
    int first = 0, last = 0;
};

bool parseNumber(const std::string& text, int& number) {
    if (text.empty() || text.size() > 4) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    number = std::stoi(text);
    return true;
}

// A name without braces succeeds and leaves the range untouched. "card_{1..13}.png" gives at 5,
// length 7 and the ends 1 and 13. Unpaired, nested or second braces fail.
bool findRange(const std::string& name, Range& range) {
    size_t open = name.find('{');
    if (open == std::string::npos) return name.find('}') == std::string::npos;
    size_t close = name.find('}', open);
    // With no second "{" find returns npos, the largest size_t, so the comparison is false and the
    // name passes.
    if (close == std::string::npos || name.find('{', open + 1) < close) return false;
    if (name.find_first_of("{}", close + 1) != std::string::npos) return false;
    std::string inside = name.substr(open + 1, close - open - 1);
    size_t dots = inside.find("..");
    if (dots == std::string::npos) return false;
    if (!parseNumber(inside.substr(0, dots), range.first) ||
        !parseNumber(inside.substr(dots + 2), range.last)) {
        return false;
    }
    range.at = open;
    range.length = close - open + 1;
    // Both ends count, so a range makes at most kMaxRange entries.
    return range.first <= range.last && range.last - range.first < kMaxRange;
}

std::string rankText(int rank) {
    static const char* const kRanks[] = {"2", "3", "4",  "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
    return rank >= 1 && rank <= 13 ? kRanks[rank - 1] : std::to_string(rank);
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop for ever. The searched text must not be empty.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// For index 10, "{n}" becomes "10", "{n+1}" becomes "11" and "{rank}" becomes "J"; a rank outside
// 1 to 13 is written as its number.
std::string labelFor(const std::string& label, int index) {
    std::string text = label;
    replaceAll(text, "{n}", std::to_string(index));
    replaceAll(text, "{n+1}", std::to_string(index + 1));
    replaceAll(text, "{rank}", rankText(index));
    return text;
}

// Dropping "\r" matters because load reads in binary mode, which can leave one at the end of a
// line.
std::string trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

// Replaces what an earlier call loaded. Skipped lines still count, so the reported number is the
// line's place in the text. After a failure the entries made before it remain.
bool Catalogue::parse(const std::string& text, const Strings& strings, std::string& error) {
    entries_.clear();
    byName_.clear();
    std::stringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        if (!parseRow(line, strings, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

bool Catalogue::parseRow(const std::string& line, const Strings& strings, std::string& error) {
    std::stringstream row(line);
    std::string name, kind, size, colours;
    row >> name >> kind >> size >> colours;
    std::string label;
    // The label is the rest of the line, so it may contain spaces.
    std::getline(row, label);
    label = trimmed(label);
    Entry entry;
    entry.kind = kind;
    Range range;
    // The fields are read in order, so an empty last one reveals any shorter row.
    if (colours.empty()) return error = "a row needs a name, a kind, a size and colours", false;
    if (!findRange(name, range)) return error = "bad range in " + name, false;
    if (!parseSize(size, entry.width, entry.height)) return error = "bad size " + size, false;
    if (!parseColours(colours, entry.colours)) return error = "bad colours " + colours, false;
    if (label.empty() || label == "-") {
        label.clear();
    } else if (label[0] == '@') {
        // The text is looked up before labelFor runs, so placeholders inside a string-table text
        // are filled in too.
        auto found = strings.find(label.substr(1));
        if (found == strings.end()) return error = "no string " + label.substr(1), false;
        label = found->second;
    }
    bool ranged = range.at != std::string::npos;
    entry.first = ranged ? range.first : 0;
    entry.last = ranged ? range.last : 0;
    // A plain name has both ends 0 and passes once, with index 0.
    for (int index = entry.first; index <= entry.last; ++index) {
        Entry one = entry;
        one.index = index;
        one.name = ranged ? name.substr(0, range.at) + std::to_string(index) +
                                name.substr(range.at + range.length)
                          : name;
        one.label = labelFor(label, index);
        if (byName_.count(one.name)) return error = "the name " + one.name + " is listed twice", false;
        // The position must be taken before the push, while size() is still the new entry's index.
        byName_[one.name] = entries_.size();
        entries_.push_back(std::move(one));
    }
    return true;
}

bool Catalogue::load(const std::string& path, const Strings& strings, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return error = "cannot read " + path, false;
    std::stringstream text;
    text << file.rdbuf();
    if (!parse(text.str(), strings, error)) return error = path + ": " + error, false;
    return true;
}

const Entry* Catalogue::find(const std::string& name) const {
    auto found = byName_.find(name);
    // The pointer leads into entries_, so it must not be used after another parse or load.
    return found == byName_.end() ? nullptr : &entries_[found->second];
}

// A folder that cannot be opened gives an empty table and a file that does not parse is skipped;
// the loss shows up when a row asks for a missing key.
Catalogue::Strings loadStrings(const std::string& folder) {
    Catalogue::Strings strings;
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* item = readdir(dir)) {
            std::string name = item->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) {
                files.push_back(folder + "/" + name);
            }
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());  // the same texts whatever order the folder lists
    for (const std::string& path : files) {
        tinyxml2::XMLDocument document;
        if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) continue;
        const tinyxml2::XMLElement* root = document.RootElement();
        for (const tinyxml2::XMLElement* item = root ? root->FirstChildElement("string") : nullptr;
             item; item = item->NextSiblingElement("string")) {
            const char* key = item->Attribute("name");
            const char* text = item->GetText();
            // emplace keeps the first text of a repeated key, so the file earliest in sorted order
            // wins. An element without text gives an empty string.
            if (key) strings.emplace(key, text ? text : "");
        }
    }
    return strings;
}

}  // namespace pictures
