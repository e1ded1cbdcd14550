/*
 * Turns the failure codes, payload numbers and GBK texts of safe-box requests into messages for
 * the player. FailureText tries the key table first, then checks that the payload holds the bytes
 * FailurePayloadBytes names for the code, and only then reads numbers and fills a text. A new code
 * that reads the payload therefore needs its size in FailurePayloadBytes as well as a case in
 * FailureText.
 */
#include "game/framework/SafeBoxTexts.h"

#include "common/kit/PayloadReader.h"
#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameWinApp.h"

namespace safeboxtexts {

namespace {

constexpr int kServerTextBytes = 255;

// Codes whose text is a string key alone.
struct KeyedCode {
    int code;
    const char* key;
};
// Matched before the payload is looked at, so a missing or short payload does not change these
// texts.
constexpr KeyedCode kKeyed[] = {
    {1011, "G_SAFEBOX_SECUREPWD_KEY_ERROR"},
    {50998, "G_SAFEBOX_SERVICE_BUSY"},
    {60017, "G_SAFEBOX_NO_THIS_FUNCTION"},
    {60019, "G_SAFEBOX_SYSTEM_LOCKED"},
    {60023, "G_SAFEBOX_TOKENID_MISMATCH"},
    {60029, "G_SAFEBOX_CONTINUE_SECUREPWDERROR_TAKEDEPOSIT"},
    {60038, "G_SAFEBOX_PWDLEN_INVALID"},
    {60039, "G_SAFEBOX_NEED_LOGON"},
    {60040, "G_SAFEBOX_ROOM_NOT_EXIST"},
    {60050, "G_SAFEBOX_ROOM_CLOSED"},
    {60078, "G_SAFEBOX_ROOM_NOT_OPENED"},
    {60101, "G_SAFEBOX_USER_FORBIDDEN"},
    {210060, "G_SAFEBOX_HARDID_MISMATCHEX"},
    {229600, "G_SAFEBOX_GAME_USER_START"},
    {229601, "G_SAFEBOX_PLAYING_GAME_NOTTRANS"},
};

constexpr const char* kFirstEntryGift =
    "很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出%d两。(至少保留%d两)";
constexpr const char* kMonthlyRoomLeft =
    "系统限定每月划入游戏总额不能超过%d两，\r\n本月您最多还可以划入%d两。";
constexpr const char* kMonthlyOverLimit =
    "系统限定每月划入游戏不能超过%d两，\r\n本月您已经超限，到下个月才能划银。";

const char* text(const char* key) {
    return StringUtils::getStringById(key);
}

// Joins two 32-bit words, the low one first. Each passes through uint32_t so that a low word with
// its top bit set does not spread its sign into the high half: low 0x80000000 and high 0 give
// 2147483648.
int64_t int64At(const PayloadReader& payload, int offset) {
    uint64_t low = static_cast<uint32_t>(payload.word(offset));
    uint64_t high = static_cast<uint32_t>(payload.word(offset + 4));
    return static_cast<int64_t>(high << 32 | low);
}

// One code, two directions: the waiting state tells whether money was going into the box or out of
// it. Any other state gives an empty string.
std::string notEnough(int waiting) {
    switch (waiting) {
        case WAITING_SAVE_DEPOSIT:
        case WAITING_SAVE_BACK_DEPOSIT:
            return text("G_SAFEBOX_TRANSFER_NOTENOUGH");
        case WAITING_TAKE_SAFE_DEPOSIT:
        case WAITING_TAKE_BACK_DEPOSIT:
            return text("G_SAFEBOX_MOVESAFEDEPOSIT_NOTENOUGH");
        default:
            return std::string();
    }
}

// The amount already moved comes at byte 0 and the limit at byte 8. A limit of 1000000 with 300000
// moved leaves 700000; with 1000000 or more moved the over-limit text is used, which takes the
// limit alone.
std::string monthlyLimit(const PayloadReader& payload) {
    int64_t moved = int64At(payload, 0);
    int64_t limit = int64At(payload, 8);
    int64_t left = 0;  // both come from the server: an overflow saturates
    // The difference can overflow upward only when the moved amount is negative, so its sign picks
    // the end to saturate to.
    if (__builtin_sub_overflow(limit, moved, &left)) left = moved < 0 ? INT64_MAX : INT64_MIN;
    if (left > 0) return fillText("safe box", kMonthlyRoomLeft, {limit, left});
    return fillText("safe box", kMonthlyOverLimit, {limit});
}

}  // namespace

int FailurePayloadBytes(int code) {
    switch (code) {
        case 60070:
        case 60071:
            return 4;
        case 60092:
            return 8;
        case 60095:
            return 16;
        default:
            return 0;
    }
}

std::string FailureText(int code, int waiting, const char* data, int length,
                        const CGameWinApp& app) {
    for (const KeyedCode& keyed : kKeyed) {
        if (keyed.code == code) return text(keyed.key);
    }
    PayloadReader payload(data, length);
    // Has to come before the switch, whose cases read the words without checking the length again.
    if (!payload.holds(0, FailurePayloadBytes(code))) return text(kOperateFailed);
    switch (code) {
        case 60005:
            return notEnough(waiting);
        case 60042:
            return fillString("G_SAFEBOX_NODEPOSIT_GAME", {app.GetGameName().c_str()});
        case 60070:
            return fillString("G_SAFEBOX_OUTPUT_BOUT_NOTENOUGH", {payload.word(0)});
        case 60071:
            return fillString("G_SAFEBOX_OUTPUT_TIMECOST_NOTENOUGH", {payload.word(0)});
        case 60092: {
            // The second word is the sum that must stay. Words 5000 and 2000 give a text with 3000
            // to move out and 2000 to keep.
            int kept = payload.word(4);
            return fillText("safe box", kFirstEntryGift,
                            {SaturatedDifference(payload.word(0), kept), kept});
        }
        case 60095:
            return monthlyLimit(payload);
        case 229603:
            return fillString("G_SAFEBOX_MIN_DEPOSIT",
                              {GameData::sharedGameData()->getRoomMinDeposit()});
        case 229604:
            return fillString("G_SAFEBOX_MAX_DEPOSIT",
                              {GameData::sharedGameData()->getRoomMaxDeposit()});
        default:
            return text(kOperateFailed);
    }
}

std::string ServerText(const char* gbk, int length, const char* fallback) {
    // The fallback also covers a null text, whatever its length says.
    if (!gbk || length <= 0) return fallback;
    return Charset::convert(Charset::kGbkToUtf8, gbk,
                            length < kServerTextBytes ? length : kServerTextBytes);
}

std::string WelfareGranted(int amount) {
    return fillText("safe box", "已赠送银子%d两到%s中!", {amount, "游戏"});
}

}  // namespace safeboxtexts
