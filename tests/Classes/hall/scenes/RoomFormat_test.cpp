/*
 * Checks how the lobby words amounts, score and deposit limits, and room availability. Expected
 * texts are built with fillString from string keys, so the tests follow the string table instead
 * of fixed wording. The amount cases settle when a unit replaces the digits, and the limit cases
 * reuse those amounts inside longer texts. The last test sets options on rooms to see which limit
 * is chosen for them.
 */
#include "Classes/hall/scenes/RoomFormat.h"

#include "Classes/hall/core/IRoom.h"
#include "common/text/TextFormat.h"
#include "platform/engine/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

using namespace roomformat;

std::string tenThousand(int n) {
    return fillString("HLS_ROOM_UNIT_TEN_THOUSAND", {n});
}
std::string hundredMillion(int n) {
    return fillString("HLS_ROOM_UNIT_HUNDRED_MILLION", {n});
}

TEST(RoomFormat, AmountsTakeTheirUnitOnlyWhenWhole) {
    struct Case {
        int n;
        std::string point, deposit;
    } cases[] = {
        {0, "0", "0"},
        {20000, tenThousand(2), tenThousand(2)},
        {12345, "12345", "12345"},
        {-20000, tenThousand(-2), "-20000"},  // a deposit below zero keeps its digits
        {300000000, hundredMillion(3), hundredMillion(3)},
        {-100000000, hundredMillion(-1), hundredMillion(-1)},
        {2147480000, tenThousand(214748), tenThousand(214748)},
    };
    // 300000000 is also 30000 whole ten-thousands, so that row shows the larger unit wins. 12345
    // divides by neither unit and keeps its digits. For deposits the sign matters at ten thousand
    // but not at a hundred million: -20000 stays in digits while -100000000 takes its unit.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPoint(c.n), c.point) << c.n;
        EXPECT_EQ(FormatDeposit(c.n), c.deposit) << c.n;
    }
}

TEST(RoomFormat, ScoreLimitsOpenAtEitherBound) {
    EXPECT_EQ(scoreLimit(kNoLowerScore, kNoUpperScore, false), fillString("HLS_LIMIT_NONE", {}));
    EXPECT_EQ(scoreLimit(kNoLowerScore, 50000, false),
              fillString("HLS_ROOM_SCORE_HIGH_LIMIT", {tenThousand(5)}));
    EXPECT_EQ(scoreLimit(100, kNoUpperScore, true),
              fillString("HLS_ROOM_SCORE_LOW_LIMIT2", {"100"}));
    EXPECT_EQ(scoreLimit(-10, 10, false), fillString("HLS_ROOM_SCORE_RANGE_LIMIT", {"-10", "10"}));
    EXPECT_EQ(depositLimit(10000, true), fillString("HLS_ROOM_DEPOSIT_LIMIT2", {tenThousand(1)}));
}

TEST(RoomFormat, ClosedBitsOrTwoVariantsMakeARoomUnavailable) {
    struct Case {
        int options;
        bool available;
    } cases[] = {
        {0, true},     {0x04, true},  {0x08, true},  {0x10, true},  {0x20, true},
        {0x01, false}, {0x40, false}, {0x80, false}, {0x18, false}, {0x38, false},
    };
    // 0x08, 0x10 and 0x20 are each harmless alone, but 0x18 is 0x08 with 0x10 and closes the room.
    // 0x01, 0x40 and 0x80 each close it by themselves.
    for (const Case& c : cases) EXPECT_EQ(isAvailable(c.options), c.available) << c.options;
}

TEST(RoomFormat, TheOfflineRoomIsAlwaysOpenAndADepositRoomShowsItsMinimum) {
    IRoom* offline = IRoom::create(kOfflineRoomId);
    // The offline room gets the deposit option too, so an answer of no limit shows that its id
    // outranks the option.
    offline->setOptions(kDepositRoom);
    EXPECT_EQ(roomLimit(*offline, false), fillString("HLS_LIMIT_NONE", {}));
    IRoom* deposit = IRoom::create(5);
    deposit->setOptions(kDepositRoom);
    deposit->setMinDeposit(1000);
    EXPECT_EQ(roomLimit(*deposit, false), fillString("HLS_ROOM_DEPOSIT_LIMIT", {"1000"}));
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
