// Checks of our own string tables in assets/: every key the code names is there, counts agree
// with the keys they count, formats take what their callers pass, and every text survives
// the conversion to GBK that texts sent to the servers go through.

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "platform/engine/FileUtils.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kRoot = QUIB_SOURCE_DIR;

struct Entry {
    std::string file;
    std::string text;
};

// Every entry of both tables, by key; a key twice in the tables is a failure.
class StringTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        entries_ = new std::map<std::string, Entry>();
        for (const char* file : {StringUtils::kHallStrings, StringUtils::kGameStrings}) {
            read(file);
        }
    }
    static void TearDownTestSuite() {
        delete entries_;
        entries_ = nullptr;
    }

    static void read(const std::string& file) {
        tinyxml2::XMLDocument document;
        ASSERT_EQ(tinyxml2::XML_SUCCESS, document.LoadFile((kRoot + "/assets/" + file).c_str()))
            << file;
        const tinyxml2::XMLElement* root = document.RootElement();
        ASSERT_NE(nullptr, root) << file;
        for (const tinyxml2::XMLElement* e = root->FirstChildElement("string"); e;
             e = e->NextSiblingElement("string")) {
            const char* key = e->Attribute("name");
            ASSERT_NE(nullptr, key) << file;
            ASSERT_NE(nullptr, e->GetText()) << key;
            bool added = entries_->emplace(key, Entry{file, e->GetText()}).second;
            EXPECT_TRUE(added) << key << " is given twice";
        }
    }

    static bool has(const std::string& key) { return entries_->count(key) != 0; }
    static const std::string& text(const std::string& key) { return entries_->at(key).text; }

    static std::map<std::string, Entry>* entries_;
};

std::map<std::string, Entry>* StringTablesTest::entries_ = nullptr;

bool isKeyCharacter(char c) {
    return std::isupper(static_cast<unsigned char>(c)) ||
           std::islower(static_cast<unsigned char>(c)) ||
           std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '%';
}

// The conversion letters of a printf format ("%s ... %02d" gives "sd"); "%%" is no conversion.
std::string conversions(const std::string& format) {
    std::string letters;
    for (size_t i = format.find('%'); i != std::string::npos; i = format.find('%', i + 1)) {
        size_t end = format.find_first_not_of("-+ #0123456789.hl", i + 1);
        if (end == std::string::npos) break;
        if (format[end] != '%') letters += format[end];
        i = end;
    }
    return letters;
}

// The string literals of the code that name a key ("HLS_..." or "G_..."), with their file.
std::vector<std::pair<std::string, std::string>> keysNamedInTheCode() {
    std::vector<std::pair<std::string, std::string>> found;
    for (const char* folder : {"app", "Classes", "common", "game", "platform", "services"}) {
        std::filesystem::path path = std::filesystem::path(kRoot) / folder;
        if (!std::filesystem::exists(path)) continue;
        for (const auto& item : std::filesystem::recursive_directory_iterator(path)) {
            std::string extension = item.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(item.path());
            std::stringstream source;
            source << in.rdbuf();
            const std::string content = source.str();
            for (size_t quote = content.find('"'); quote != std::string::npos;
                 quote = content.find('"', quote + 1)) {
                size_t end = quote + 1;
                while (end < content.size() && isKeyCharacter(content[end])) ++end;
                std::string literal = content.substr(quote + 1, end - quote - 1);
                bool named = literal.rfind("HLS_", 0) == 0 || literal.rfind("G_", 0) == 0;
                if (named && end < content.size() && content[end] == '"') {
                    found.emplace_back(literal, item.path().filename().string());
                    quote = end;
                }
            }
        }
    }
    return found;
}

// Whether a key is one the code builds from a literal: a format whose "%d" (or "%02d")
// stands for a number and "%s" for any text, or a prefix that a number follows.
bool builds(const std::string& literal, size_t at, const std::string& key, size_t keyAt) {
    if (at == literal.size()) return keyAt == key.size();
    if (literal[at] != '%') {
        return keyAt < key.size() && key[keyAt] == literal[at] &&
               builds(literal, at + 1, key, keyAt + 1);
    }
    size_t letter = literal.find_first_of("ds", at);
    if (letter == std::string::npos) return false;
    bool number = literal[letter] == 'd';
    for (size_t end = keyAt + 1; end <= key.size(); ++end) {
        if (number && !std::isdigit(static_cast<unsigned char>(key[end - 1]))) break;
        if (builds(literal, letter + 1, key, end)) return true;
    }
    return false;
}

bool builds(const std::string& literal, const std::string& key) {
    return builds(literal.back() == '_' ? literal + "%d" : literal, 0, key, 0);
}

// What the callers pass to each text they use as a format, in order (s text, d integer).
// A text may use fewer of the arguments than are passed, never other ones.
const std::map<std::string, std::string> kFormats = {
    {"HLS_QUICK_SINGUP_ACCOUNT", "s"},
    {"HLS_QUICK_SINGUP_PWD", "s"},
    {"HLS_NAMELEN_LIMIT", "dd"},
    {"HLS_PASSWORDLEN_LIMIT", "dd"},
    {"HLS_USERNAME_EXIST", "s"},
    {"HLS_USERNAME_EXIST_EX", "s"},
    {"HLS_FORBID_UNEXPIRATION", "dddddd"},
    {"HLS_ENTERROOM_FORBIDDEN", "dddddd"},
    {"HLS_VERSION", "dd"},
    {"HLS_ROOM_ONLINE_HUMANS", "dd"},
    {"HLS_ROOM_ONLINE_SUM", "d"},
    {"HLS_ROOM_SCORE", "d"},
    {"HLS_ROOM_DESPOIT_NOTITLE", "d"},
    {"HLS_ROOM_DEPOSIT_LIMIT", "s"},
    {"HLS_ROOM_DEPOSIT_LIMIT2", "s"},
    {"HLS_ROOM_SCORE_HIGH_LIMIT", "s"},
    {"HLS_ROOM_SCORE_HIGH_LIMIT2", "s"},
    {"HLS_ROOM_SCORE_LOW_LIMIT2", "s"},
    {"HLS_ROOM_SCORE_RANGE_LIMIT2", "ss"},
    {"HLS_ROOM_SCORE_LOW_LIMIT", "s"},
    {"HLS_ROOM_SCORE_RANGE_LIMIT", "ss"},
    {"HLS_ROOM_UNIT_HUNDRED_MILLION", "d"},
    {"HLS_ROOM_UNIT_TEN_THOUSAND", "d"},
    {"HLS_ROOM_FORBID_PROXYIP", "s"},
    {"HLS_LEVEL_NOTENOUGH_ROOM", "ss"},
    {"HLS_EXPERIENCE_NOTENOUGH", "dd"},
    {"HLS_ROOMSCORE_NOTENOUGH", "dd"},
    {"HLS_ROOMSCORE_OVERFLOW", "dd"},
    {"HLS_DEPOSIT_NOTENOUGH_ROOM", "dd"},
    {"HLS_DEPOSIT_OVERFLOW_ROOM", "dd"},
    {"HLS_KEEP_DEPOSIT", "dd"},
    {"HLS_INPUTLIMIT_TOMORROW", "d"},
    {"HLS_INPUTLIMIT_DAILY", "dd"},
    {"HLS_OUTPUT_BOUT_NOTENOUGH", "d"},
    {"HLS_OUTPUT_TIMECOST_NOTENOUGH", "d"},
    {"HLS_SAFEBOX_DEPOSIT_UNIT", "d"},
    {"HLS_SALARY_MONEY", "d"},
    {"HLS_SALARY_TIP2", "d"},
    {"HLS_WELFARE_MONEY", "d"},
    {"HLS_WELFARE_GET_SUCCEEDED", "d"},
    {"HLS_CHECKIN_DAY", "d"},
    {"HLS_CHECKIN_DEPOSITE", "d"},
    {"HLS_CHECKIN_SCORE", "d"},
    {"HLS_PLAYERINFO_SHENGWANG_INFO", "dd"},
    {"HLS_PLAYERINFO_FLOWEREGG_COUNT", "dd"},
    {"HLS_VIP_TIP_VIP_INFO", "ddd"},
    {"HLS_PAY_JINGE", "d"},
    {"HLS_PAY_PRICE_YUAN", "d"},
    {"HLS_PAY_PRODUCT_DEPOSIT", "d"},
    {"HLS_PAY_PRODUCT_SCORE", "d"},
    {"HLS_PAY_PRODUCT_KELBO", "d"},
    {"HLS_PAY_KELBO_REMAIN", "d"},
    {"HLS_PAY_EXCHANGE_DEPOSIT", "d"},
    {"HLS_PAY_VIP_PRICE", "d"},
    {"HLS_HUAFEIACTL_CHOUJIANG_PROGRESS", "dd"},
    {"HLS_HUAFEIACTL_DUIHUANHUAFEI_INEEDBI", "dd"},
    {"HLS_HUAFEIACTL_HINTTIP", "dddd"},
    {"HLS_HUAFEIDUIHUANBROADCAST_ACTTIME_MSG1", "d"},
    {"HLS_HUAFEIDUIHUANBROADCAST_LOTTERY_MSG1", "sd"},
    {"HLS_HUAFEIDUIHUANBROADCAST_LOTTERY_MSG2", "sd"},
    {"HLS_HUAFEIDUIHUANBROADCAST_EXCHANGE_MSG1", "sd"},
    {"HLS_HUAFEIDUIHUANBROADCAST_EXCHANGE_MSG2", "sd"},
    {"HLS_HUAFEIDUIHUANBROADCAST_EXCHANGE_MSG3", "sd"},
    {"HLS_HUAFEIDUIHUANBROADCAST_OTHER_MSG2", "dddddd"},
    {"HLS_HUAFEIDUIHUANTIP_EXCHANGEABLE", "d"},
    {"HLS_HUAFEIDUIHUANTIP_EXCHANGESUCCEED", "d"},
    {"HLS_HUAFEIDUIHUANTIP_FIRSTAWARD", "d"},
    {"HLS_HUAFEIDUIHUAN_HUAFEI_VALUE", "d"},
    {"HLS_HUAFEIDUIHUAN_HUAFEI_LINGQU_JILU", "dd"},
    {"HLS_DUIHUANHUAFEI_XIAOHAO", "dd"},
    {"HLS_DUIHUANHUAFEICONFIRM_4", "d"},
    {"HLS_DUIHUANHUAFEIFAILED_MSG", "d"},
    {"HLS_DUIHUANHUAFEIFAILED_DETAIL2", "d"},
    {"HLS_DUIHUANHUAFEISUCCESS_SHUOMING3_1", "d"},
    {"G_NEED_WAIT_FOR_RANDOM", "d"},
    {"G_CHANGETABLE_OK", "d"},
    {"G_GAMEABORT", "s"},
    {"G_GAMEABORT_FORCE", "sdd"},
    {"G_PLAYER_ABORT", "sd"},
    {"G_DEPOSIT_NOTENOUGH", "s"},
    {"G_SCORE_NOTENOUGH", "s"},
    {"G_SCORE_TOOHIGH", "s"},
    {"G_TABLEBOUT_TOOHIGH", "d"},
    {"G_USERBOUT_TOOHIGH", "sd"},
    {"G_INPUTLIMIT_TOMORROW", "d"},
    {"G_INPUTLIMIT_DAILY", "dd"},
    {"G_MOVEDEPOSIT_NOTENOUGH", "d"},
    {"G_MOVEDEPOSIT_TOOHIGHT", "d"},
    {"G_SAFEBOX_NODEPOSIT_GAME", "s"},
    {"G_SAFEBOX_OUTPUT_BOUT_NOTENOUGH", "d"},
    {"G_SAFEBOX_OUTPUT_TIMECOST_NOTENOUGH", "d"},
    {"G_SAFEBOX_MIN_DEPOSIT", "d"},
    {"G_SAFEBOX_MAX_DEPOSIT", "d"},
    {"G_SKYPAY_VALUE", "d"},
    {"G_SKYPAY_DEPOSIT_VALUE", "d"},
    {"G_INFO_SWLV", "dd"},
};

TEST_F(StringTablesTest, EveryKeyTheCodeNamesIsInTheTables) {
    for (const auto& [literal, file] : keysNamedInTheCode()) {
        if (literal == "HLS_" || literal == "G_") continue;  // the prefixes themselves
        // A literal is a key, or the stem of numbered keys ("G_GAMERULE_BIE3_SUBTITLE" that
        // the rule panel numbers "_0", "_1", ...), or a format or prefix the code fills in.
        bool built = literal.find('%') != std::string::npos || literal.back() == '_';
        if (!built && has(literal)) continue;
        std::string pattern = built ? literal : literal + "_%d";
        bool any = false;
        for (const auto& entry : *entries_) any = any || builds(pattern, entry.first);
        EXPECT_TRUE(any) << "no key for " << literal << " (named in " << file << ")";
    }
}

TEST_F(StringTablesTest, HallKeysAreInTheHallFileAndGameKeysInTheGameFile) {
    for (const auto& [key, entry] : *entries_) {
        bool hall = key.rfind("HLS_", 0) == 0 || key.rfind("HALL_RECORD_EVENT_", 0) == 0 ||
                    key == "HEALTH_GAME_ADVICE";  // the login form's notice
        EXPECT_TRUE(hall || key.rfind("G_", 0) == 0) << key;
        EXPECT_EQ(hall ? StringUtils::kHallStrings : StringUtils::kGameStrings, entry.file) << key;
    }
}

TEST_F(StringTablesTest, CountsAgreeWithTheKeysTheyCount) {
    const std::string suffix = "_COUNT";
    for (const auto& [key, entry] : *entries_) {
        bool counts = key.size() > suffix.size() &&
                      key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (!counts || kFormats.count(key) != 0) continue;  // a format is no count
        std::string prefix = key.substr(0, key.size() - suffix.size() + 1);
        int count = std::atoi(entry.text.c_str());
        EXPECT_GT(count, 0) << key;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(has(prefix + std::to_string(i))) << key << ": " << i;
        }
        EXPECT_FALSE(has(prefix + std::to_string(count))) << key << " counts too few";
    }
}

TEST_F(StringTablesTest, EveryRuleSectionHasItsTextAndLayout) {
    for (const char* rule : {"BIE3", "BIE6", "WEIHAIBIE6", "QINGDAO"}) {
        std::string base = std::string("G_GAMERULE_") + rule;
        ASSERT_TRUE(has(base + "_TITLE")) << rule;
        int sections = std::atoi(text(base + "_SUBTITLE_COUNT").c_str());
        for (int i = 0; i < sections; ++i) {
            std::string n = std::to_string(i);
            EXPECT_TRUE(has(base + "_SUBCONTENT_" + n)) << rule << " " << i;
            ASSERT_TRUE(has(base + "_SUBCONTENT_ONEROW_" + n)) << rule << " " << i;
            std::string layout = text(base + "_SUBCONTENT_ONEROW_" + n);
            EXPECT_TRUE(layout == "0" || layout == "1" || layout == "2") << rule << " " << i;
        }
    }
}

TEST_F(StringTablesTest, FormatsTakeWhatTheirCallersPassAndOtherTextsNoConversion) {
    for (const auto& [key, entry] : *entries_) {
        std::string used = conversions(entry.text);
        auto format = kFormats.find(key);
        if (format == kFormats.end()) {
            EXPECT_EQ("", used) << key << " is shown as it stands: " << entry.text;
        } else {
            EXPECT_EQ(0u, format->second.rfind(used, 0))
                << key << " uses " << used << " but is given " << format->second;
        }
    }
    for (const auto& [key, passed] : kFormats) EXPECT_TRUE(has(key)) << key;
}

// The places a text leaves blank for numbers drawn over it: runs of two or more spaces.
int blankRuns(const std::string& text) {
    int runs = 0;
    for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) {
        ++runs;
        at = text.find_first_not_of(' ', at);
    }
    return runs;
}

// A dialog that draws numbers over its text at set places needs a blank place for each; a
// text that leaves none has them drawn over its words.
TEST_F(StringTablesTest, TextsLeaveABlankForEachNumberDrawnIntoThem) {
    const std::map<std::string, int> numbers = {
        {"HLS_WELFARE_SATISFIED", 2},   // the lower and the upper limit
        {"HLS_WELFARE_CONDITION", 3},   // the lower limit, the upper limit, the daily limit
        {"HLS_WELFARE_USEDUP", 1},      // the daily limit
        {"HLS_WELFARE_TIMES_LEFT", 1},  // the times left today
    };
    for (const auto& [key, count] : numbers) {
        ASSERT_TRUE(has(key)) << key;
        EXPECT_EQ(blankRuns(text(key)), count) << key << ": " << text(key);
    }
    // A format fills in its numbers itself; its spaces are its own.
    for (const auto& [key, entry] : *entries_) {
        if (numbers.count(key) == 0 && kFormats.count(key) == 0) {
            EXPECT_EQ(blankRuns(entry.text), 0) << key << " has a blank no number fills";
        }
    }
}

// Texts that must say different things: each refusal to enter a room names its own reason,
// and the dialect voice's quick phrases are not the Mandarin ones.
TEST_F(StringTablesTest, TextsThatStandForDifferentThingsDiffer) {
    const std::vector<std::string> refusals = {
        "HLS_USERNAME_RESERVED",  "HLS_REG_INVALID_WORD",     "HLS_ROOM_FULL",
        "HLS_ROOM_NOT_EXIST",     "HLS_NORIGHTS_TO_ENTER",    "HLS_NO_CHAIRS",
        "HLS_FORBID_SAMEHARDID",  "HLS_FORBID_SAMEIP_ROOM",   "HLS_FORBID_SAMEIP_DXXW",
        "HLS_SCREEN_NOTENOUGH",   "HLS_WINSYSTEM_NOTENOUGH",  "HLS_WINSYSTEM_NOTSUPPORT",
        "HLS_FORBID_NODIANXINIP", "HLS_NO_PERMISSION_ROOM",   "HLS_ROOM_FORBID_PROXY",
        "HLS_ROOM_FORBID_VIRTUAL", "HLS_NO_PROMOTION"};
    std::map<std::string, std::string> seen;
    for (const std::string& key : refusals) {
        ASSERT_TRUE(has(key)) << key;
        auto [it, added] = seen.emplace(text(key), key);
        EXPECT_TRUE(added) << key << " says what " << it->second << " says: " << text(key);
    }
    for (const char* sex : {"MAN", "WOMEN"}) {
        for (int n = 0; has(std::string("G_QUICKCHAT_") + sex + "_PUTONG_" + std::to_string(n));
             ++n) {
            const std::string number = std::to_string(n);
            const std::string dialect = std::string("G_QUICKCHAT_") + sex + "_FANGYAN_" + number;
            ASSERT_TRUE(has(dialect)) << dialect;
            EXPECT_NE(text(dialect), text(std::string("G_QUICKCHAT_") + sex + "_PUTONG_" + number))
                << dialect;
        }
    }
}

TEST_F(StringTablesTest, EveryTextConvertsToGbkAndBack) {
    for (const auto& [key, entry] : *entries_) {
        const std::string& utf8 = entry.text;
        std::string gbk = Charset::convert(2, utf8.data(), static_cast<int>(utf8.size()));
        EXPECT_EQ(utf8,
                  Charset::convert(Charset::kGbkToUtf8, gbk.data(), static_cast<int>(gbk.size())))
            << key;
    }
}

TEST_F(StringTablesTest, TheTableAnswersFromOurAssetsAfterTheMerge) {
    StringUtils::purgeStringUtils();
    engine::FileUtils::reset();  // the project's assets
    StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    for (const auto& [key, entry] : *entries_) {
        EXPECT_EQ(entry.text, StringUtils::getStringById(key)) << key;
    }
    EXPECT_STREQ(text("HLS_PASSWORD_WRONG").c_str(), StringUtils::getReturnString(1020));
    StringUtils::purgeStringUtils();
}

}  // namespace
