/*
 * Runs the file helper against real temporary folders: plain and JSON saving, the order in which
 * folders are searched, names that must not leave the writable folder, and encrypted text from
 * storing to reading back. The encryption tests take their key from the shared settings, so a test
 * changes or drops the key by changing those settings between calls. Text that cannot be
 * deciphered shows up as an empty string, and files in an older form are rewritten or removed once
 * read. The fixture sets the process-wide folders, settings and log sink before each test and puts
 * them back afterwards.
 */
#include "common/config/SimpleFileOperator.h"

#include "common/config/FileTextCipher.h"
#include "common/config/Settings.h"
#include "common/kit/Base64.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A package folder and a writable folder of their own; the settings of tests/settings.json.
class SimpleFileOperatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::shared().setResourceRoot(package_.path());
        engine::FileUtils::shared().setWritablePath(writable_.path());
        ASSERT_TRUE(
            Settings::shared().loadFile(std::string(QUIB_SOURCE_DIR) + "/tests/settings.json"));
        // The log sink is process-wide too; lines logged while a test feeds in bad input are
        // dropped here, and TearDown takes the sink out again.
        platform::setLogSink(ignoreLine);
    }
    void TearDown() override {
        platform::setLogSink(nullptr);
        engine::FileUtils::reset();
        Settings::shared().reset();
    }

    static void ignoreLine(const char*) {}

    static void write(const std::string& path, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the next call reads it.
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    enginetest::TempFolder package_;
    enginetest::TempFolder writable_;
};

TEST_F(SimpleFileOperatorTest, SavesTextToTheWritableFolderReplacingTheFile) {
    SimpleFileOperator::saveToFile("cache.txt", "a much longer first text");
    // The second text is the shorter one on purpose: writing over the first without truncating it
    // would leave "shorth longer first text".
    SimpleFileOperator::saveToFile("cache.txt", "short");
    EXPECT_EQ("short", read(writable_.path() + "cache.txt"));
}

TEST_F(SimpleFileOperatorTest, SavesStyledJsonThatLoadsBack) {
    Json::Value value;
    value["Data"][0]["GoodsPrice"] = 6;
    value["Successed"] = true;
    // The subfolder is made beforehand, so this test does not depend on whether saving creates it.
    std::filesystem::create_directory(writable_.path() + "records");
    SimpleFileOperator::saveToFile("records/pay.json", value);
    EXPECT_EQ(value.toStyledString(), read(writable_.path() + "records/pay.json"));
    EXPECT_EQ(value, SimpleFileOperator::loadJsonFromFile("records/pay.json"));
}

TEST_F(SimpleFileOperatorTest, LoadPrefersThePackageToTheWritableFolder) {
    write(package_.path() + "both.json", "package");
    write(writable_.path() + "both.json", "writable");
    write(writable_.path() + "only.json", "writable only");
    EXPECT_EQ("package", SimpleFileOperator::loadFromFile("both.json"));
    EXPECT_EQ("writable only", SimpleFileOperator::loadFromFile("only.json"));
    EXPECT_EQ("", SimpleFileOperator::loadFromFile("neither.json"));
}

TEST_F(SimpleFileOperatorTest, NamesThatLeaveTheWritableFolderAreRefused) {
    // The writable folder sits inside a folder that holds a file it must not reach.
    std::string outer = writable_.path();
    // "inner" has to exist, or "inner/../../outside.txt" would fail to open merely because a
    // folder on its way is absent, and the check would prove nothing.
    std::filesystem::create_directories(outer + "data/inner");
    engine::FileUtils::shared().setWritablePath(outer + "data/");
    write(outer + "outside.txt", "outside");
    const std::string absolute = outer + "absolute.txt";
    // With outer/data/ as the writable folder, the first two names both resolve to
    // outer/outside.txt. The next two name folders, the fifth is empty, and the last is an
    // absolute path to a file that does not exist yet.
    for (const std::string& name :
         {std::string("../outside.txt"), std::string("inner/../../outside.txt"), std::string(".."),
          std::string("inner/.."), std::string(), absolute}) {
        SimpleFileOperator::saveToFile(name.c_str(), "escaped");
        EXPECT_EQ("outside", read(outer + "outside.txt")) << name;
        EXPECT_EQ("", SimpleFileOperator::loadFromFile(name.c_str())) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(absolute));
    // Names that only look alike stay allowed.
    SimpleFileOperator::saveToFile("inner/..hidden", "kept");
    // "..hidden" begins with two dots but is an ordinary file name; only a path component that is
    // exactly ".." climbs a folder.
    EXPECT_EQ("kept", read(outer + "data/inner/..hidden"));
    EXPECT_EQ("kept", SimpleFileOperator::loadFromFile("inner/..hidden"));
}

TEST_F(SimpleFileOperatorTest, JsonFromStringIsAnObjectOrArrayOrNull) {
    EXPECT_TRUE(SimpleFileOperator::loadJsonFromString("123").isNull());
    EXPECT_TRUE(SimpleFileOperator::loadJsonFromString("\"text\"").isNull());
    EXPECT_TRUE(SimpleFileOperator::loadJsonFromString("{broken").isNull());
    EXPECT_TRUE(SimpleFileOperator::loadJsonFromString("").isNull());
    EXPECT_TRUE(SimpleFileOperator::loadJsonFromString(std::string(1200, '[')).isNull());
    // An empty array must stay distinguishable from the null that stands for refused text.
    Json::Value array = SimpleFileOperator::loadJsonFromString("[]");
    EXPECT_TRUE(array.isArray());
    EXPECT_EQ(0u, array.size());
    EXPECT_EQ(2, SimpleFileOperator::loadJsonFromString(R"({"a": 2})")["a"].asInt());
}

TEST_F(SimpleFileOperatorTest, EncryptedTextHidesItsContentAndComesBack) {
    const std::string secret = R"({"uid": "12345", "msg": "我的密码是 hunter2"})";
    std::string stored = SimpleFileOperator::encryptString(secret, "");
    EXPECT_EQ(std::string::npos, stored.find("hunter2"));
    EXPECT_EQ(std::string::npos, stored.find("uid"));
    EXPECT_NE(stored, SimpleFileOperator::encryptString(secret, ""));  // a fresh IV each time
    // The stored text passes through a C string here, so it must hold no zero byte; a marker
    // followed by base64 meets that.
    SimpleFileOperator::saveToFile("feedbackmsg_12345.json", stored.c_str());
    std::string loaded = SimpleFileOperator::loadFromFile("feedbackmsg_12345.json");
    EXPECT_EQ(secret, SimpleFileOperator::decryptString(loaded, ""));
}

TEST_F(SimpleFileOperatorTest, EncryptionRoundTripsEveryLengthAroundABlock) {
    // Lengths 0 to 33 include both neighbours of 16 and of 32, where the number of AES blocks
    // changes, as well as the empty text.
    for (size_t length = 0; length <= 33; ++length) {
        std::string text(length, 'x');
        EXPECT_EQ(text, SimpleFileOperator::decryptString(
                            SimpleFileOperator::encryptString(text, ""), ""))
            << length;
    }
}

TEST_F(SimpleFileOperatorTest, DecryptDropsClearAndDamagedText) {
    EXPECT_EQ("", SimpleFileOperator::decryptString(R"({"old": "cache"})", ""));
    std::string stored = SimpleFileOperator::encryptString("some cached text", "");
    // Four characters are one base64 group: first the last group is missing, then there is one too
    // many.
    EXPECT_EQ("", SimpleFileOperator::decryptString(stored.substr(0, stored.size() - 4), ""));
    EXPECT_EQ("", SimpleFileOperator::decryptString(stored + "AAAA", ""));
    EXPECT_EQ("", SimpleFileOperator::decryptString("aes2:not base64!", ""));
    EXPECT_EQ("", SimpleFileOperator::decryptString("aes1:not base64!", ""));
}

// Flipping bits of the IV used to turn a stored "12345" into "99999": now any changed bit,
// in the IV, the cipher text or the MAC, makes the text unreadable.
TEST_F(SimpleFileOperatorTest, AnyFlippedBitOfTheStoredTextIsRefused) {
    const std::string secret = R"({"uid":"12345"})";
    const std::string stored = SimpleFileOperator::encryptString(secret, "");
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with the prefix.
    ASSERT_EQ(0u, stored.rfind(FileTextCipher::kPrefix, 0));
    const std::string bytes = *base64Decode(stored.substr(std::strlen(FileTextCipher::kPrefix)));
    // The secret is 15 bytes long and so fits one 16-byte block, which gives 64 bytes in all. The
    // loop below relies on this layout to reach every part of the stored text.
    ASSERT_EQ(16u + 16u + 32u, bytes.size());  // IV, one block, MAC
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        std::string damaged = bytes;
        // One bit is flipped per round, 512 rounds in all. Bit 130, for example, is in byte 130 /
        // 8 = 16, the first of the cipher block, with the mask 1 << 2 = 4.
        damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << bit % 8));
        const std::string text =
            FileTextCipher::kPrefix +
            base64Encode(reinterpret_cast<const unsigned char*>(damaged.data()),
                         static_cast<int>(damaged.size()));
        EXPECT_EQ("", SimpleFileOperator::decryptString(text, "")) << "bit " << bit;
    }
    // The untouched text still deciphers, so the refusals above come from the flipped bits and not
    // from a wrong key.
    EXPECT_EQ(secret, SimpleFileOperator::decryptString(stored, ""));
}

// What the earlier version stored: AES-CBC of {"uid":"12345"} under the test key, no MAC.
const char* const kOldForm = "aes1:AAECAwQFBgcICQoLDA0ODwKdBXFq1L8wyn7SpmL8oA8=";

TEST_F(SimpleFileOperatorTest, TheOlderFormIsStillRead) {
    EXPECT_EQ(R"({"uid":"12345"})", SimpleFileOperator::decryptString(kOldForm, ""));
}

TEST_F(SimpleFileOperatorTest, OlderFilesAreReadOnceAndRewrittenInTheCurrentForm) {
    struct Case {
        const char* name;
        std::string content;
        std::string text;
    };
    const Case cases[] = {
        {"clear", R"({"uid":"12345"})", R"({"uid":"12345"})"},
        {"old form", kOldForm, R"({"uid":"12345"})"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so what the previous case left there in the current
        // form plays no part.
        write(writable_.path() + "feedbackmsg_12345.json", c.content);
        EXPECT_EQ(c.text, SimpleFileOperator::loadEncryptedFile("feedbackmsg_12345.json"))
            << c.name;
        const std::string rewritten = read(writable_.path() + "feedbackmsg_12345.json");
        EXPECT_EQ(0u, rewritten.rfind(FileTextCipher::kPrefix, 0)) << c.name;
        EXPECT_EQ(std::string::npos, rewritten.find("12345")) << c.name;
        // This second load reads the rewritten file, which shows that the conversion lost nothing.
        EXPECT_EQ(c.text, SimpleFileOperator::loadEncryptedFile("feedbackmsg_12345.json"))
            << c.name;
    }
    EXPECT_EQ("", SimpleFileOperator::loadEncryptedFile("missing.json"));
}

TEST_F(SimpleFileOperatorTest, WithoutAKeyAnOlderClearFileIsReadOnceAndRemoved) {
    // Dropping the settings drops the key, so the text cannot be written back encrypted; the file
    // is removed instead of staying readable on disk.
    Settings::shared().reset();
    write(writable_.path() + "feedbackmsg_1.json", "clear");
    EXPECT_EQ("clear", SimpleFileOperator::loadEncryptedFile("feedbackmsg_1.json"));
    EXPECT_FALSE(std::filesystem::exists(writable_.path() + "feedbackmsg_1.json"));
}

TEST_F(SimpleFileOperatorTest, WithoutAKeyNothingIsStoredInTheClear) {
    Settings::shared().reset();
    EXPECT_EQ("", SimpleFileOperator::encryptString("secret", ""));
    // Eight hex digits make 4 bytes, while the smallest AES key has 16. A key that is present but
    // unusable must give the same empty result as no key.
    Settings::shared().set("file_text_key", "00112233");  // too short for AES
    EXPECT_EQ("", SimpleFileOperator::encryptString("secret", ""));
}

TEST_F(SimpleFileOperatorTest, TextFromAnotherKeyDoesNotDecipher) {
    std::string stored = SimpleFileOperator::encryptString("text of the first key", "");
    // The key changes between the two calls, so the test also needs decryptString to use the
    // current setting and not a key remembered from encrypting.
    Settings::shared().set("file_text_key", "0102030405060708090a0b0c0d0e0f10");
    EXPECT_EQ("", SimpleFileOperator::decryptString(stored, ""));
}

}  // namespace
