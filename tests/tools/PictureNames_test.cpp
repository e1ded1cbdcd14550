// Every picture name the code of game/ and common/ shows resolves to a picture of our set.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tests/tools/PictureSet.h"

namespace {

using picturetest::projectCatalogue;

// The literals of the sources that name a picture, with where each was found: plain names
// ("game_clock.png"), formats ("face_%s.png") and the digit prefixes of number labels, whose
// pictures are the prefix with 0 to 9.
struct Names {
    std::map<std::string, std::string> pictures, formats, digitPrefixes;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The string literals of a source text, in order.
std::vector<std::pair<size_t, std::string>> literalsOf(const std::string& text) {
    std::vector<std::pair<size_t, std::string>> literals;
    for (size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && text[end] != '"' && text[end] != '\n') {
            end += text[end] == '\\' ? 2 : 1;
        }
        if (end >= text.size() || text[end] != '"') continue;
        literals.emplace_back(at, text.substr(at + 1, end - at - 1));
        at = end;
    }
    return literals;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A name of a picture: a stem of letters, digits, "_", "-", "." and conversions, then ".png".
bool isPictureName(const std::string& text) {
    if (!endsWith(text, ".png") || text.size() == 4) return false;
    if (!std::isalnum(static_cast<unsigned char>(text[0])) && text[0] != '_' && text[0] != '%') {
        return false;
    }
    return text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                  "0123456789_%.-") == std::string::npos;
}

// A literal that is appended to a name made at run time ("s.png" in suit + "s.png") is the end
// of a name, not a name.
bool isAppended(const std::string& text, size_t at) {
    size_t before = text.find_last_not_of(" \t\n", at == 0 ? 0 : at - 1);
    return at > 0 && before != std::string::npos && text[before] == '+';
}

void collect(const std::string& text, const std::string& where, Names& names) {
    auto literals = literalsOf(text);
    std::set<std::string> sheets;
    for (const auto& [at, literal] : literals) {
        if (endsWith(literal, ".plist")) sheets.insert(literal.substr(0, literal.size() - 6));
    }
    for (const auto& [at, literal] : literals) {
        if (!isPictureName(literal) || isAppended(text, at)) continue;
        if (sheets.count(literal.substr(0, literal.size() - 4))) continue;  // a sheet's texture
        if (literal.find('%') == std::string::npos) {
            names.pictures.emplace(literal, where);
        } else if (literal[0] != '%') {  // a format with a stem of its own
            names.formats.emplace(literal, where);
        }
    }
    // A number label's digit prefix is the last text its create call is given.
    for (size_t call = text.find("NumberLabel::create"); call != std::string::npos;
         call = text.find("NumberLabel::create", call + 1)) {
        size_t end = text.find(';', call);
        const std::string* last = nullptr;
        for (const auto& [at, literal] : literals) {
            if (at > call && at < end && !literal.empty()) last = &literal;
        }
        if (last) names.digitPrefixes.emplace(*last, where);
    }
}

Names namesOfTheCode() {
    Names names;
    for (const char* folder : {"game", "common"}) {
        std::filesystem::path root = std::filesystem::path(QUIB_SOURCE_DIR) / folder;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
            std::string extension = item.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            collect(readFile(item.path()), item.path().lexically_relative(QUIB_SOURCE_DIR).string(),
                    names);
        }
    }
    return names;
}

// Whether a name is one the format makes: %d stands for digits, %s for a word.
bool matchesFormat(const char* name, const char* format) {
    if (*format == '\0') return *name == '\0';
    if (format[0] == '%' && (format[1] == 'd' || format[1] == 's')) {
        auto fits = [&](char c) {
            return format[1] == 'd' ? std::isdigit(static_cast<unsigned char>(c)) != 0
                                    : std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        };
        for (const char* rest = name; *rest && fits(*rest); ++rest) {
            if (matchesFormat(rest + 1, format + 2)) return true;
        }
        return false;
    }
    return *name == *format && matchesFormat(name + 1, format + 1);
}

TEST(PictureNamesTest, EveryPictureTheCodeShowsIsDrawnOrMarkedNotDrawnYet) {
    const pictures::Catalogue& catalogue = projectCatalogue();
    Names names = namesOfTheCode();
    ASSERT_FALSE(names.pictures.empty()) << "the sources hold no picture names: wrong folder?";
    std::set<std::string> notDrawn;
    auto check = [&](const std::string& name, const std::string& where) {
        const pictures::Entry* entry = catalogue.find(name);
        EXPECT_NE(entry, nullptr) << name << " (" << where << ") has no row in assets/pictures.txt";
        if (entry && !entry->isDrawn()) notDrawn.insert(name);
    };
    for (const auto& [name, where] : names.pictures) check(name, where);
    for (const auto& [prefix, where] : names.digitPrefixes) {
        for (char digit = '0'; digit <= '9'; ++digit) check(prefix + digit + ".png", where);
    }
    for (const auto& [format, where] : names.formats) {
        bool matched = false;
        for (const pictures::Entry& entry : catalogue.entries()) {
            matched = matched || matchesFormat(entry.name.c_str(), format.c_str());
        }
        EXPECT_TRUE(matched) << "no row of assets/pictures.txt is a " << format << " (" << where
                             << ")";
    }
    std::printf("%zu names, %zu formats and %zu digit sets of the code; not drawn yet:%s\n",
                names.pictures.size(), names.formats.size(), names.digitPrefixes.size(),
                notDrawn.empty() ? " none" : "");
    for (const std::string& name : notDrawn) std::printf("  %s\n", name.c_str());
}

// The scan itself: the kinds of literal it takes and the ones it leaves.
TEST(PictureNamesTest, TheScanTakesNamesFormatsAndDigitPrefixes) {
    Names names;
    collect(R"(Sprite::createWithSpriteFrameName("game_clock.png");
               cache->addSpriteFramesWithFile("base_all.plist", "base_all.png");
               sprintf(name, "face_%s%d.png", stem, 0);
               sprintf(name, "%s%d%s", prefix, face, ".png");
               std::string digit = prefix_ + d + "-.png";
               std::string small = suit + "s.png";
               NumberLabel::create("card_number.plist", "card_number.png", "card_");)",
            "here", names);
    EXPECT_EQ(names.pictures, (std::map<std::string, std::string>{{"game_clock.png", "here"}}));
    EXPECT_EQ(names.formats, (std::map<std::string, std::string>{{"face_%s%d.png", "here"}}));
    EXPECT_EQ(names.digitPrefixes, (std::map<std::string, std::string>{{"card_", "here"}}));
    EXPECT_TRUE(matchesFormat("face_huaix0.png", "face_%s%d.png"));
    EXPECT_TRUE(matchesFormat("game_ren_bao_xiao_1.png", "game_ren_%s_%s_%d.png"));
    EXPECT_FALSE(matchesFormat("face_huaix.png", "face_%s%d.png"));
    EXPECT_FALSE(matchesFormat("face_huaix0.pngx", "face_%s%d.png"));
}

}  // namespace
