// The texts of the safe box's failures and of relief money.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "game/framework/GameConnect.h"
#include "game/framework/SafeBoxTexts.h"
#include "tests/game/framework/FrameworkFakes.h"

namespace {

using safeboxtexts::FailureText;

// Checks how a failure code, the pending state and the payload become the text a player sees, and
// how raw server text is converted. The payloads are built by copying integers in the machine's
// own byte order with no gaps, the layout FailureText reads. Expected texts are either looked up
// in the loaded strings or spelled out where numbers are filled in. The strings must therefore be
// loaded before the lookups, which the fixture's constructor sees to.
std::string words(std::vector<int32_t> values) {
    std::string bytes(values.size() * 4, '\0');
    std::memcpy(&bytes[0], values.data(), bytes.size());
    return bytes;
}

// The payload of the monthly limit: the amount already moved, then the limit, 8 bytes each. 1000
// and 3000 leave 2000 to move.
std::string int64s(int64_t first, int64_t second) {
    std::string bytes(16, '\0');
    std::memcpy(&bytes[0], &first, 8);
    std::memcpy(&bytes[8], &second, 8);
    return bytes;
}

// Returning a string makes the comparisons look at characters and not at pointers.
std::string key(const char* name) {
    return StringUtils::getStringById(name);
}

class SafeBoxTexts : public ::testing::Test, protected frameworkfakes::TableFixtureBase {
protected:
    // The name and the two limits reappear in the texts spelled out below: "quib" for 60042, 3000
    // for 229603 and 900000 for 229604.
    SafeBoxTexts() {
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
        hall.room.exeName = "quib";
        hall.room.minDeposit = 3000;
        hall.room.maxDeposit = 900000;
    }
    ~SafeBoxTexts() override { StringUtils::purgeStringUtils(); }

    // The payload's length is passed explicitly because its bytes may contain zeros. An omitted
    // payload has length 0; the null pointer is tested on its own.
    std::string failure(int code, int waiting, const std::string& payload = {}) {
        return FailureText(code, waiting, payload.data(), static_cast<int>(payload.size()), *app);
    }
};

TEST_F(SafeBoxTexts, EachCodeShowsItsText) {
    // Expected and shown texts come from the same strings, so they would agree even if none had
    // been loaded. This stops the test in that case.
    ASSERT_STRNE(StringUtils::getStringById("G_SAFEBOX_OPERATE_FAILD"), "");
    struct Case {
        int code;
        int waiting;
        std::string payload;
        std::string shown;
    };
    const std::string failed = key("G_SAFEBOX_OPERATE_FAILD");
    // The state matters as well as the code: 60005 means too little carried while saving and too
    // little in the box while taking, and shows nothing during a look or a key request. A code
    // without a text of its own, such as 12345, gets the general failure, whatever payload comes
    // with it.
    const std::vector<Case> cases = {
        {1011, WAITING_TAKE_SAFE_DEPOSIT, {}, key("G_SAFEBOX_SECUREPWD_KEY_ERROR")},
        {50998, WAITING_LOOK_SAFE_DEPOSIT, {}, key("G_SAFEBOX_SERVICE_BUSY")},
        {60005, WAITING_SAVE_DEPOSIT, {}, key("G_SAFEBOX_TRANSFER_NOTENOUGH")},
        {60005, WAITING_SAVE_BACK_DEPOSIT, {}, key("G_SAFEBOX_TRANSFER_NOTENOUGH")},
        {60005, WAITING_TAKE_SAFE_DEPOSIT, {}, key("G_SAFEBOX_MOVESAFEDEPOSIT_NOTENOUGH")},
        {60005, WAITING_TAKE_BACK_DEPOSIT, {}, key("G_SAFEBOX_MOVESAFEDEPOSIT_NOTENOUGH")},
        {60005, WAITING_LOOK_SAFE_DEPOSIT, {}, ""},  // looking: nothing is shown
        {60005, WAITING_TAKE_RNDKEY, {}, ""},
        {60017, WAITING_NOTHING, {}, key("G_SAFEBOX_NO_THIS_FUNCTION")},
        {60019, WAITING_SAVE_DEPOSIT, {}, key("G_SAFEBOX_SYSTEM_LOCKED")},
        {60023, WAITING_SAVE_DEPOSIT, {}, key("G_SAFEBOX_TOKENID_MISMATCH")},
        {60029,
         WAITING_TAKE_SAFE_DEPOSIT,
         {},
         key("G_SAFEBOX_CONTINUE_SECUREPWDERROR_TAKEDEPOSIT")},
        {60038, WAITING_TAKE_SAFE_DEPOSIT, {}, key("G_SAFEBOX_PWDLEN_INVALID")},
        {60039, WAITING_LOOK_SAFE_DEPOSIT, {}, key("G_SAFEBOX_NEED_LOGON")},
        {60040, WAITING_LOOK_SAFE_DEPOSIT, {}, key("G_SAFEBOX_ROOM_NOT_EXIST")},
        {60042, WAITING_LOOK_SAFE_DEPOSIT, {}, "“quib”不是银子游戏，不能使用保险箱。"},
        {60050, WAITING_LOOK_SAFE_DEPOSIT, {}, key("G_SAFEBOX_ROOM_CLOSED")},
        {60070, WAITING_TAKE_SAFE_DEPOSIT, words({12}), "至少玩满12局游戏才能从保险箱取银子。"},
        {60071, WAITING_TAKE_SAFE_DEPOSIT, words({30}), "至少游戏30分钟才能从保险箱取银子。"},
        {60078, WAITING_LOOK_SAFE_DEPOSIT, {}, key("G_SAFEBOX_ROOM_NOT_OPENED")},
        // received 5000 on first entering, 2000 must stay: 5000 - 2000 = 3000 may go
        {60092, WAITING_SAVE_DEPOSIT, words({5000, 2000}),
         "很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出3000两。(至少保留2000两)"},
        // moved 1000 of 3000 this month: 3000 - 1000 = 2000 left
        {60095, WAITING_TAKE_SAFE_DEPOSIT, int64s(1000, 3000),
         "系统限定每月划入游戏总额不能超过3000两，\r\n本月您最多还可以划入2000两。"},
        {60095, WAITING_TAKE_SAFE_DEPOSIT, int64s(3000, 3000),
         "系统限定每月划入游戏不能超过3000两，\r\n本月您已经超限，到下个月才能划银。"},
        // beyond 32 bits on both sides: 6000000000 - 1000000000
        {60095, WAITING_TAKE_SAFE_DEPOSIT, int64s(1000000000, 6000000000),
         "系统限定每月划入游戏总额不能超过6000000000两，\r\n本月您最多还可以划入5000000000两。"},
        {60101, WAITING_LOOK_SAFE_DEPOSIT, {}, key("G_SAFEBOX_USER_FORBIDDEN")},
        {210060, WAITING_LOOK_SAFE_DEPOSIT, {}, key("G_SAFEBOX_HARDID_MISMATCHEX")},
        {229600, WAITING_SAVE_DEPOSIT, {}, key("G_SAFEBOX_GAME_USER_START")},
        {229601, WAITING_SAVE_DEPOSIT, {}, key("G_SAFEBOX_PLAYING_GAME_NOTTRANS")},
        {229603, WAITING_TAKE_SAFE_DEPOSIT, {}, "取出后携带的银子不能少于3000两。"},
        {229604, WAITING_TAKE_SAFE_DEPOSIT, {}, "携带的银子不能超过900000两。"},
        {10100, WAITING_LOOK_SAFE_DEPOSIT, {}, failed},
        {12345, WAITING_SAVE_DEPOSIT, words({1, 2, 3, 4}), failed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure(c.code, c.waiting, c.payload), c.shown)
            << c.code << " in state " << c.waiting;
    }
}

// Regression: a failure shorter than the words its code reads was read past its end.
TEST_F(SafeBoxTexts, AShortFailurePayloadShowsTheOperationFailed) {
    const std::string failed = key("G_SAFEBOX_OPERATE_FAILD");
    // Sixteen bytes, enough for the longest of the four payloads, the two 64-bit numbers of 60095.
    const std::string full = words({7, 8, 9, 10});
    for (int code : {60070, 60071, 60092, 60095}) {
        // The limit is tested from both sides: one byte less than needed gives the general text,
        // and exactly the needed length gives the code's own. A change to what a code reads must
        // change FailurePayloadBytes with it.
        int needed = safeboxtexts::FailurePayloadBytes(code);
        EXPECT_EQ(failure(code, WAITING_TAKE_SAFE_DEPOSIT, full.substr(0, needed - 1)), failed)
            << code;
        EXPECT_EQ(FailureText(code, WAITING_TAKE_SAFE_DEPOSIT, nullptr, 0, *app), failed) << code;
        EXPECT_NE(failure(code, WAITING_TAKE_SAFE_DEPOSIT, full.substr(0, needed)), failed) << code;
    }
}

// Regression: the monthly-limit texts used a conversion this C library does not know.
TEST_F(SafeBoxTexts, TheMonthlyLimitPrintsSigned64BitNumbers) {
    // A moved amount of -5 would put the remainder 5 above the largest 64-bit number. Both the
    // limit and the remainder are then printed as 9223372036854775807.
    std::string text = failure(60095, WAITING_TAKE_SAFE_DEPOSIT, int64s(-5, INT64_MAX));
    EXPECT_EQ(text.find("I64"), std::string::npos) << text;
    // INT64_MAX - (-5) overflows: the room left is held at the largest number
    EXPECT_NE(text.find("9223372036854775807两，"), std::string::npos) << text;
    EXPECT_NE(text.find("划入9223372036854775807两。"), std::string::npos) << text;
    // The remainder is -3000000000 - (-1) = -2999999999, below zero, so the text for a used-up
    // limit is chosen. The limit lies outside the 32-bit range, so printing it as a 32-bit number
    // would show here.
    text = failure(60095, WAITING_TAKE_SAFE_DEPOSIT, int64s(-1, -3000000000));
    EXPECT_NE(text.find("-3000000000两"), std::string::npos) << text;
    EXPECT_NE(text.find("已经超限"), std::string::npos) << text;
}

TEST_F(SafeBoxTexts, ServerTextsAreCutAt255BytesAndConverted) {
    // A null pointer, a zero length and a negative length each give the fallback, even when the
    // pointer leads to readable text.
    EXPECT_EQ(safeboxtexts::ServerText(nullptr, 0, "fallback"), "fallback");
    EXPECT_EQ(safeboxtexts::ServerText("abc", 0, "fallback"), "fallback");
    EXPECT_EQ(safeboxtexts::ServerText("abc", -1, "fallback"), "fallback");
    // The bytes go in as GBK and must come out as the UTF-8 of this source, so text passed through
    // unconverted would fail the comparison.
    std::string gbk = Charset::convert(2, "领取失败", static_cast<int>(strlen("领取失败")));
    EXPECT_EQ(safeboxtexts::ServerText(gbk.data(), static_cast<int>(gbk.size()), ""), "领取失败");
    // The letter x is the same single byte in both encodings, so the length can change only
    // through the cut from 300 to 255.
    std::string longText(300, 'x');
    EXPECT_EQ(safeboxtexts::ServerText(longText.data(), 300, ""), std::string(255, 'x'));
    EXPECT_EQ(safeboxtexts::WelfareGranted(2000), "已赠送银子2000两到游戏中!");
}

}  // namespace
