/*
 * Turns a room's numbers and option bits into the limit text of its card and decides whether it
 * can be entered. roomLimit picks the deposit or the score text, and both format their amounts
 * through one shared helper.
 */
#include "Classes/hall/scenes/RoomFormat.h"

#include "Classes/hall/core/IRoom.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"

namespace roomformat {

namespace {

constexpr int kHundredMillion = 100000000;
constexpr int kTenThousand = 10000;

std::string format(int n, bool tenThousandBelowZero) {
    // Zero must go first, as it is a multiple of both units.
    if (n == 0) return "0";
    // The larger unit is tried first because its multiples are also multiples of 10000: 300000000
    // gives 3 in this unit, 150000000 gives 15000 in the next.
    if (n % kHundredMillion == 0) {
        return fillString("HLS_ROOM_UNIT_HUNDRED_MILLION", {n / kHundredMillion});
    }
    // -20000 becomes -2 units for a score but stays "-20000" for a deposit.
    if (n % kTenThousand == 0 && (n > 0 || tenThousandBelowZero)) {
        return fillString("HLS_ROOM_UNIT_TEN_THOUSAND", {n / kTenThousand});
    }
    return std::to_string(n);
}

std::string key(const char* base, bool simple) {
    return std::string(base) + (simple ? "2" : "");
}

}  // namespace

std::string FormatPoint(int n) {
    return format(n, true);
}

std::string FormatDeposit(int n) {
    return format(n, false);
}

std::string depositLimit(int minDeposit, bool simple) {
    return fillString(key("HLS_ROOM_DEPOSIT_LIMIT", simple), {FormatDeposit(minDeposit)});
}

std::string scoreLimit(int minScore, int maxScore, bool simple) {
    bool openLow = minScore == kNoLowerScore, openHigh = maxScore == kNoUpperScore;
    if (openLow && openHigh) return fillString(key("HLS_LIMIT_NONE", simple), {});
    if (openLow) return fillString(key("HLS_ROOM_SCORE_HIGH_LIMIT", simple), {FormatPoint(maxScore)});
    if (openHigh) return fillString(key("HLS_ROOM_SCORE_LOW_LIMIT", simple), {FormatPoint(minScore)});
    return fillString(key("HLS_ROOM_SCORE_RANGE_LIMIT", simple),
                      {FormatPoint(minScore), FormatPoint(maxScore)});
}

bool isAvailable(int options) {
    int variants = options & kVariantBits;
    // Subtracting 1 and masking removes the lowest set bit, so anything left means two variants:
    // 0x18 & 0x17 leaves 0x10, while 0x08 & 0x07 leaves 0.
    return (options & kClosedBits) == 0 && (variants & (variants - 1)) == 0;
}

std::string roomLimit(IRoom& room, bool simple) {
    // Tested before the options, so an offline room shows no limit even with the deposit bit set.
    if (room.getRoomId() == kOfflineRoomId) return scoreLimit(kNoLowerScore, kNoUpperScore, simple);
    if (room.getOptions() & kDepositRoom) {
        return depositLimit(room.getMinDeposit(), simple);
    }
    return scoreLimit(room.getMinScore(), room.getMaxScore(), simple);
}

}  // namespace roomformat
