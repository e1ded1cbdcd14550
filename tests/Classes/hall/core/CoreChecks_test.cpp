// The local checks of names and passwords, and the safe-box key result.
#include "tests/Classes/hall/core/CoreTestKit.h"

#include "common/text/Charset.h"
#include "common/text/TextFormat.h"

namespace {

using hallfakes::CoreTest;

// The source is saved as UTF-8, while the name checks take the GBK bytes as well as the UTF-8
// text.
std::string gbk(const std::string& utf8) {
    return Charset::convert(2, utf8.data(), static_cast<int>(utf8.size()));
}

struct Check {
    const char* what;
    std::string first;    // the name (UTF-8)
    std::string second;   // the password, for the password checks
    std::string refusal;  // the text shown, "" when it passes
};

class CoreChecksTest : public CoreTest {
protected:
    static std::string text(const char* key) { return StringUtils::getStringById(key); }
    // Turns the check's answer into one string, empty for a pass, so a table row can state it. The
    // core must set the text whenever it refuses, since the pointer becomes the returned string.
    std::string loginName(const std::string& name) {
        const char* shown = nullptr;
        return core->checkLoginName(gbk(name).c_str(), name.c_str(), shown) ? "" : shown;
    }
    std::string signUpName(const std::string& name) {
        const char* shown = nullptr;
        return core->checkSignUpName(gbk(name).c_str(), name.c_str(), shown) ? "" : shown;
    }
    std::string password(const std::string& name, const std::string& typed) {
        const char* shown = nullptr;
        int first = core->checkPassword(name.c_str(), typed.c_str(), shown);
        // Copied before the second check runs, because that call is given the same pointer to
        // write to.
        std::string refusal = first ? "" : shown;
        int second = core->checkPassword1(name.c_str(), typed.c_str(), shown);
        EXPECT_EQ(first, second) << "both checks are one";
        return refusal;
    }
};

// The login check is looser than the one for signing up: a.b-c passes here, though both the dot
// and the minus are among the characters refused below.
TEST_F(CoreChecksTest, LoginNames) {
    const std::string refused = text("HLS_CHECK_USERNAME");
    const Check checks[] = {
        {"plain", "alice", "", ""},
        {"empty", "", "", text("HLS_NAMELEN_EMPTY")},
        {"space after Chinese", "张三 ", "", refused},
        {"percent", "a%b", "", refused},
        {"star", "a*", "", refused},
        {"backquote", "`a", "", refused},
        {"quote", "a'", "", refused},
        {"double quote", "a\"", "", refused},
        {"signs a new name may not have", "a.b-c", "", ""},
    };
    for (const Check& c : checks) EXPECT_EQ(loginName(c.first), c.refusal) << c.what;
}

// Length is counted in GBK bytes, from 4 to 16. Eight Chinese characters make 16 and pass, nine
// make 18 and fail; "ab张" is 2 + 2 = 4 and just passes. The rows for bad content have a valid
// length, so only the content can refuse them.
TEST_F(CoreChecksTest, SignUpNames) {
    const std::string length = fillString("HLS_NAMELEN_LIMIT", {4, 16});
    const std::string refused = text("HLS_CHECK_USERNAME");
    std::vector<Check> checks = {
        {"16 bytes of GBK", "张三李四王五赵六", "", ""},
        {"18 bytes of GBK", "张三李四王五赵六钱", "", length},
        {"17 bytes", "abcdefghijklmnopq", "", length},
        {"3 bytes", "abc", "", length},
        {"4 bytes", "ab张", "", ""},
        {"control byte", "abc\x07", "", refused},
        {"reserved sequence", "我是客服啊", "", refused},
        {"leading underline", "_abcd", "", text("HLS_UNDERLINE_LIMIT")},
        {"trailing underline", "abcd_", "", text("HLS_UNDERLINE_LIMIT")},
        {"inner underline", "ab_cd", "", ""},
    };
    // Each character sits between "abc" and "d", giving five bytes with nothing odd at either end,
    // so the character itself must cause the refusal.
    for (char c : std::string(" !@#$%^~&*`'.,:;\"/\\|?<>()[]{}+-=")) {
        checks.push_back({"forbidden character", std::string("abc") + c + "d", "", refused});
    }
    for (const Check& c : checks)
        EXPECT_EQ(signUpName(c.first), c.refusal) << c.what << " " << c.first;
}

// The rows also fix which text wins when two rules apply: "alice1" is contained in the equal name
// "alice1", yet the same-name text is expected, so equality comes before containment. At least
// three distinct characters are needed: "abcabc" passes and "ababab" does not.
TEST_F(CoreChecksTest, Passwords) {
    const std::string guessed = text("HLS_GUESSED_PASSWORD");
    const Check checks[] = {
        {"three distinct, six long", "alice", "abcabc", ""},
        {"five long", "alice", "ab3de", fillString("HLS_PASSWORDLEN_LIMIT", {6, 16})},
        {"seventeen long", "alice", "abcdefghijklmnopq",
         fillString("HLS_PASSWORDLEN_LIMIT", {6, 16})},
        {"the name", "alice1", "alice1", text("HLS_PWD_SAME_USERNAME")},
        {"inside the name", "xalice1x", "alice1", text("HLS_PWD_IN_USERNAME")},
        {"on the list", "alice", "qwertyuiop", guessed},
        {"two distinct", "alice", "ababab", guessed},
        {"one distinct", "alice", "zzzzzzzz", guessed},
    };
    for (const Check& c : checks) EXPECT_EQ(password(c.first, c.second), c.refusal) << c.what;
}

// The key is split into its last four digits and the rest, 271828 giving 1828 + 27 = 1855. The
// password adds the leading number of each group of four characters: "12ab34cd" adds 12 + 34 for
// 1901, and "1234567890" adds 1234 + 5678 + 90 for 8857. Passwords shorter than 8 or longer than
// 16 give -1.
TEST_F(CoreChecksTest, SafeBoxKeyResults) {
    struct Key {
        int key;
        const char* password;
        int expected;
    };
    const Key keys[] = {
        {271828, "1234567", -1},                               // 7 characters
        {271828, "12345678", 27 + 1828 + 1234 + 5678},         // two groups
        {271828, "1234567890", 27 + 1828 + 1234 + 5678 + 90},  // two groups and a pair
        {271828, "abcdefgh", 27 + 1828},                       // letters count 0
        {271828, "12ab34cd", 27 + 1828 + 12 + 34},             // leading digits of each group
        {9999, "0000000000000000", 9999},
        {9999, "00000000000000000", -1},  // 17 characters
    };
    for (const Key& k : keys)
        EXPECT_EQ(core->calculateKeyResult(k.key, k.password), k.expected) << k.password;
}

}  // namespace
