// The sharing SDK's stand-in: shares are recorded, and each result comes in a later frame on
// the main thread with the state the test chose.
#include "platform/share/ShareSDK.h"

#include <gtest/gtest.h>

#include "tests/platform/engine/EngineTest.h"

namespace {

// Both numbers start at -1, so a test can tell a handler that has not run from one that has
// reported a state.
struct Result {
    int state = -1;
    int platform = -1;
    share::Content error;
};

class ShareSDKTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The SDK is one shared object, so each test starts from a reset and opened one, whatever
        // ran before it.
        sdk().reset();
        sdk().open("fake-app-key");
    }
    void TearDown() override {
        sdk().reset();
        EngineTest::TearDown();
    }
    static share::ShareSDK& sdk() { return share::ShareSDK::shared(); }
    // The handler holds a reference to result, so the Result must outlive the frames that deliver
    // the answer.
    share::ResultHandler into(Result& result) {
        return [&result](int state, int platform, const share::Content&, const share::Content& error) {
            result = {state, platform, error};
        };
    }
};

TEST_F(ShareSDKTest, EachShareIsRecordedAndAnsweredInALaterFrame) {
    Result first, second;
    sdk().shareContent(share::kWeChatTimeline, {{"type", "1"}, {"image", "/tmp/s.png"}}, into(first));
    // Set between the two shares: the first still succeeds although it is waiting, so the choice
    // touches only shares made after it.
    sdk().setNextResult(share::kFail, "no network");
    sdk().shareContent(share::kSms, {{"content", "hello"}}, into(second));
    EXPECT_EQ(first.state, -1) << "the result never comes inside the call";
    ASSERT_EQ(sdk().shares().size(), 2u);
    EXPECT_EQ(sdk().shares()[0].platform, 23);
    EXPECT_EQ(sdk().shares()[0].content.at("type"), "1");
    frames(2);
    EXPECT_EQ(first.state, share::kSuccess);
    EXPECT_EQ(first.platform, 23);
    EXPECT_EQ(second.state, share::kFail);
    EXPECT_EQ(second.platform, 19);
    EXPECT_EQ(second.error.at("error_msg"), "no network");
    EXPECT_FALSE(sdk().hasPending());
}

TEST_F(ShareSDKTest, AShareWithoutAHandlerOrBeforeOpenIsStillRecorded) {
    // Undoes the open from SetUp. The log capture starts afterwards, so the one line counted below
    // comes from the share or its frames.
    sdk().reset();
    EXPECT_FALSE(sdk().isOpen());
    enginetest::LogCapture log;
    sdk().shareContent(share::kWeChatSession, {}, nullptr);
    // Running the frames shows that a null handler is passed over when its result falls due.
    frames(2);
    EXPECT_EQ(sdk().shares().size(), 1u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("open the SDK first"), std::string::npos);
}

}  // namespace
