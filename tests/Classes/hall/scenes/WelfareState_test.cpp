// The relief-money decision and the activity service's answers it reads.
#include "Classes/hall/scenes/WelfareState.h"

#include <gtest/gtest.h>

namespace {

using welfare::Show;

// Each case calls welfare::decide once on a fresh Welfare and checks three results together: the
// Show returned, the state left behind, and receivable being cleared.
TEST(WelfareState, TheDecision) {
    struct Case {
        const char* name;
        int count;
        bool receivable;
        bool pressed;
        // The two amounts count as one sum. 300 + 200 = 500 is below the limit and leaves state 0,
        // while 600 + 400 = 1000, exactly the limit, already leaves state 1.
        int deposit, safe;  // the lower limit is 1,000
        int state;
        Show show;
    };
    const Case cases[] = {
        {"poor, pressed", 2, true, true, 300, 200, 0, Show::kDialog},
        {"poor, background", 2, true, false, 300, 200, 0, Show::kNotice},
        {"equal to the limit", 2, true, true, 600, 400, 1, Show::kDialog},
        {"above the limit", 2, true, true, 5000, 0, 1, Show::kDialog},
        {"refused today", 2, false, true, 10, 0, 3, Show::kDialog},
        {"used up", 0, true, true, 10, 0, 2, Show::kDialog},
        {"used up, background", 0, true, false, 10, 0, 1, Show::kNoNotice},
        {"rich, background", 2, true, false, 5000, 0, 1, Show::kNoNotice},
        // 2,000,000,000 in each: the sum is past an int and far above the limit.
        {"two billion each", 2, true, true, 2000000000, 2000000000, 1, Show::kDialog},
        {"two billion in hand", 2, true, true, 2000000000, 0, 1, Show::kDialog},
        {"two billion in the box", 2, true, true, 0, 2000000000, 1, Show::kDialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        welfare::Welfare state;
        state.count = c.count;
        state.receivable = c.receivable;
        state.lowerLimit = 1000;
        // decide takes no argument for the button press. It reads it from the state it is given,
        // so the start value here selects between a pressed case and a background one.
        state.state = c.pressed ? welfare::kChecking : welfare::kRefusedToday;
        EXPECT_EQ(welfare::decide(state, c.deposit, c.safe), c.show);
        EXPECT_EQ(state.state, c.state);
        EXPECT_FALSE(state.receivable) << "cleared after each decision";
    }
}

TEST(WelfareState, TheAnswersAndTheDialogsNumber) {
    welfare::Welfare state;
    // A body that is not JSON is refused, and the count reads -1, which stays distinct from a real
    // count of 0.
    EXPECT_FALSE(welfare::readPresentCount(state, "<html>busy</html>"));
    EXPECT_EQ(state.count, -1);
    // The floor reward numbers arrive as strings. "15" becomes 15, and 99999999999, too large for
    // an int, is held at 2147483647 and does not wrap.
    ASSERT_TRUE(welfare::readPresentCount(
        state, R"({"Count":2,"status":true,"floorRewardCount":"15","floorRewardUserCount":"99999999999"})"));
    EXPECT_EQ(state.count, 2);
    EXPECT_TRUE(state.receivable);
    EXPECT_EQ(state.floorRewardCount, 15);
    EXPECT_EQ(state.floorRewardUserCount, 2147483647);

    // No reply here carries -9, so the 1 checked below must have come from the body.
    int status = -9;
    ASSERT_TRUE(welfare::readConfig(
        state, R"({"Status":1,"Limit":{"DailyLimitNum":3,"LowerLimit":1000,"UpperLimit":2000}})",
        status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(state.lowerLimit, 1000);
    EXPECT_EQ(state.upperLimit, 2000);
    EXPECT_EQ(state.dailyLimit, 3);
    EXPECT_FALSE(welfare::readConfig(state, "", status));

    ASSERT_TRUE(welfare::readApply(R"({"status":-1})", status));
    EXPECT_EQ(status, -1);
    // Well-formed JSON is not enough: an array in place of an object is refused too.
    EXPECT_FALSE(welfare::readApply("[]", status));

    state.state = welfare::kUsedUp;
    // With dailyLimit 3 and count 2 read above, the used-up dialog shows the daily limit and the
    // eligible one shows the count.
    EXPECT_EQ(welfare::dialogCount(state), 3);
    state.state = welfare::kEligible;
    EXPECT_EQ(welfare::dialogCount(state), 2);
}

}  // namespace
