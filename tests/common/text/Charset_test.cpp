#include "common/text/Charset.h"

#include "common/text/Utf8.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// iconv's CP936, the reference the table was made from.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole conversion, or nothing when iconv refuses any of it.
    bool convert(const std::string& in, std::string* out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* source = const_cast<char*>(in.data());
        size_t sourceLeft = in.size();
        char* dest = buffer;
        size_t destLeft = sizeof buffer;
        if (iconv(cd_, &source, &sourceLeft, &dest, &destLeft) == static_cast<size_t>(-1)) {
            return false;
        }
        out->assign(buffer, dest);
        return sourceLeft == 0;
    }

private:
    iconv_t cd_;
};

std::string gbkToUtf8(const std::string& gbk) {
    return Charset::convert(Charset::kGbkToUtf8, gbk.data(), static_cast<int>(gbk.size()));
}

std::string utf8ToGbk(const std::string& text) {
    return Charset::convert(2, text.data(), static_cast<int>(text.size()));
}

std::string utf8Of(uint32_t codePoint) {
    unsigned char bytes[4];
    int length = utf8::encode(codePoint, bytes);
    return std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(length));
}

const std::string kUndefined = "\xEF\xBF\xBE";  // U+FFFE

TEST(CharsetTest, EveryGbkByteAndPairAgreesWithIconvAndRoundTrips) {
    Iconv reference("UTF-8", "CP936");
    ASSERT_TRUE(reference.ok());
    int defined = 0;
    auto check = [&](const std::string& gbk) {
        std::string expected;
        std::string actual = gbkToUtf8(gbk);
        if (!reference.convert(gbk, &expected)) {
            EXPECT_EQ(kUndefined, actual);
            return !HasFailure();
        }
        ++defined;
        EXPECT_EQ(expected, actual);
        EXPECT_EQ(gbk, utf8ToGbk(actual));
        return !HasFailure();
    };
    for (int byte = 0; byte < 256; ++byte) {
        if (byte >= 0x81 && byte <= 0xFE) continue;
        ASSERT_TRUE(check(std::string(1, static_cast<char>(byte)))) << "byte " << byte;
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_TRUE(check(gbk)) << "pair " << lead << " " << trail;
        }
    }
    EXPECT_EQ(129 + 21791, defined);  // ASCII and the euro sign, then every double-byte code
}

TEST(CharsetTest, EveryBmpCharacterEncodesLikeIconvOrAsQuestionMark) {
    Iconv reference("CP936", "UTF-8");
    ASSERT_TRUE(reference.ok());
    for (uint32_t unit = 1; unit <= 0xFFFF; ++unit) {
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        std::string text = utf8Of(unit);
        std::string expected;
        if (!reference.convert(text, &expected)) expected = "?";
        ASSERT_EQ(expected, utf8ToGbk(text)) << "U+" << std::hex << unit;
    }
}

// Long texts go through word-at-a-time loops; a text converts as its characters do one by
// one (each of those checked above). The pieces mix ASCII runs of every length, characters
// of each size and bytes that start no character.
TEST(CharsetTest, LongTextsConvertAsTheirCharactersDoOneByOne) {
    std::mt19937 random(936);
    auto pick = [&](uint32_t low, uint32_t high) {
        return low + static_cast<uint32_t>(random() % (high - low + 1));
    };
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<std::string> gbk, utf8;
        for (int piece = 0; piece < 600; ++piece) {
            switch (random() % 4) {
                case 0:
                    gbk.push_back(std::string(pick(1, 20), static_cast<char>(pick(1, 0x7F))));
                    utf8.push_back(gbk.back());
                    break;
                case 1:
                    gbk.push_back({static_cast<char>(pick(0x81, 0xFE)), static_cast<char>(pick(0, 0xFF))});
                    utf8.push_back(utf8Of(pick(0x4E00, 0x9FA5)));
                    break;
                case 2:
                    gbk.push_back(std::string(1, static_cast<char>(random() % 2 ? 0x80 : 0xFF)));
                    utf8.push_back(utf8Of(pick(0x80, 0x7FF)));
                    break;
                default:
                    gbk.push_back({static_cast<char>(0xA1), static_cast<char>(pick(0xA1, 0xFE))});
                    const uint32_t kOthers[] = {0x800, 0xD800, 0xFFFF, 0x1F0A1};
                    utf8.push_back(random() % 3 ? utf8Of(kOthers[random() % 4])
                                                : std::string(1, static_cast<char>(pick(0x80, 0xBF))));
                    break;
            }
        }
        std::string gbkText, gbkExpected, utf8Text, utf8Expected;
        for (const std::string& piece : gbk) {
            gbkText += piece;
            gbkExpected += gbkToUtf8(piece);
        }
        for (const std::string& piece : utf8) {
            utf8Text += piece;
            utf8Expected += utf8ToGbk(piece);
        }
        ASSERT_EQ(gbkExpected, gbkToUtf8(gbkText));
        ASSERT_EQ(utf8Expected, utf8ToGbk(utf8Text));
    }
}

TEST(CharsetTest, ConvertsAWordBothWays) {
    EXPECT_EQ("\xE4\xBD\xA0\xE5\xA5\xBD", gbkToUtf8("\xC4\xE3\xBA\xC3"));  // U+4F60 U+597D
    EXPECT_EQ("\xC4\xE3\xBA\xC3", utf8ToGbk("\xE4\xBD\xA0\xE5\xA5\xBD"));
}

TEST(CharsetTest, AsciiPassesThroughUnchanged) {
    std::string ascii;
    for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
    EXPECT_EQ(ascii, gbkToUtf8(ascii));
    EXPECT_EQ(ascii, utf8ToGbk(ascii));
}

TEST(CharsetTest, EdgeCasesOfConversion) {
    struct Case {
        const char* name;
        int direction;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"lone lead byte at the end is dropped", 1, "ab\xC4\xE3\xBA", "ab\xE4\xBD\xA0"},
        {"only a lead byte", 1, "\x81", ""},
        {"pair outside the trail range", 1,
         "\x81\x30"
         "1",
         kUndefined + "1"},
        {"byte 0xFF", 1,
         "a\xFF"
         "b",
         "a" + kUndefined + "b"},
        {"euro sign", 1, "\x80", "\xE2\x82\xAC"},
        {"character outside the code page", 2, "a\xE2\x98\x83z", "a?z"},  // U+2603
        {"character above U+FFFF", 2, "\xF0\x9F\x82\xA1", "?"},
        {"stray continuation byte", 2,
         "a\x80"
         "b",
         "a?b"},
        {"character cut at the end", 2, "a\xE4\xBD", "a??"},
        {"overlong slash", 2,
         "a\xC0\xAF"
         "b",
         "a??b"},
        {"overlong slash in three bytes", 2, "\xE0\x80\xAF", "???"},
        {"zero byte inside the text", 1, std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        std::string actual =
            Charset::convert(c.direction, c.input.data(), static_cast<int>(c.input.size()));
        EXPECT_EQ(c.expected, actual) << c.name;
    }
}

TEST(CharsetTest, EmptyOrMissingInputGivesEmptyText) {
    EXPECT_EQ("", Charset::convert(1, "abc", 0));
    EXPECT_EQ("", Charset::convert(2, "abc", 0));
    EXPECT_EQ("", Charset::convert(1, "abc", -1));
    EXPECT_EQ("", Charset::convert(2, nullptr, 3));
}

TEST(CharsetTest, ConvertsAgainAfterPurge) {
    EXPECT_EQ("\xE4\xBD\xA0", gbkToUtf8("\xC4\xE3"));
    Charset::purgeCharset();
    EXPECT_EQ("\xE4\xBD\xA0", gbkToUtf8("\xC4\xE3"));
    EXPECT_EQ("\xC4\xE3", utf8ToGbk("\xE4\xBD\xA0"));
}

}  // namespace
