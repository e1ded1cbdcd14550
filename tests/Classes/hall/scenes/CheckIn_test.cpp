// The check-in record: its replies, its page of day cells, its cache and day key, and the
// activity service's requests.
#include "Classes/hall/scenes/CheckIn.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/config/Settings.h"
#include "platform/base/Clock.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>
#include <json/value.h>
#include <json/writer.h>

#include <sys/stat.h>

namespace {

// A period reply of n rewards from day `firstDay`, today's at `today` (-1: none), the ones
// before it claimed.
std::string period(int n, int today, int firstDay = 1, int status = 1) {
    Json::Value reply;
    reply["Status"] = status;
    reply["Message"] = "ok";
    reply["TotalJoinNum"] = 3;
    reply["Reward"] = Json::arrayValue;
    for (int i = 0; i < n; ++i) {
        Json::Value reward;
        reward["ContinueJoinNum"] = firstDay + i;
        reward["IsCheck"] = i == today;
        reward["IsRewarded"] = today >= 0 && i < today;
        reward["ItemCode"] = "S" + std::to_string(i);
        reward["SilverNum"] = 100 * (i + 1);
        reward["Type"] = i % 2 ? 6 : 1;
        reply["Reward"].append(reward);
    }
    return Json::FastWriter().write(reply);
}

class CheckInTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::FileUtils::shared().setWritablePath(writable.path());
        engine::UserDefault::reset();
        platform::Clock::setFixed(1798372800);  // 2026-12-27, mid-day UTC
        record.CleanCheckInInfo();
    }
    void TearDown() override {
        platform::Clock::useSystem();
        engine::UserDefault::reset();
        record.CleanCheckInInfo();
    }
    enginetest::TempFolder writable;
    CheckIn& record = CheckIn::shared();
};

TEST_F(CheckInTest, ThePageOfDayCells) {
    struct Case {
        int rewards, today;
        int first, firstDay, count;  // the page
    };
    const Case cases[] = {
        {3, 1, 0, 1, 3},
        {5, 4, 0, 1, 5},
        {6, 5, 5, 6, 1},   // 5 / 5 * 5 = 5
        {7, 6, 5, 6, 2},   // 6 / 5 * 5 = 5: days 6 and 7
        {7, -1, 0, 1, 5},  // none checked: the first page
        {12, 11, 10, 11, 2},
        {0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rewards << " rewards, today " << c.today);
        record.parseGetCheckInData(period(c.rewards, c.today));
        CheckInPage page = checkInPage(record);
        EXPECT_EQ(page.first, c.first);
        EXPECT_EQ(page.firstDay, c.firstDay);
        EXPECT_EQ(page.count, c.count);
        EXPECT_EQ(record.currentRewardIndex, c.today);
    }
}

// Regression: the index of a long cached period survived into a shorter reply and the page
// read past its rewards.
TEST_F(CheckInTest, AShortReplyAfterALongPeriodStartsClean) {
    record.parseGetCheckInData(period(365, 300));
    ASSERT_EQ(record.currentRewardIndex, 300);
    record.parseGetCheckInData(period(3, -1));
    EXPECT_EQ(record.currentRewardIndex, -1);
    EXPECT_EQ(record.currentReward(), nullptr);
    CheckInPage page = checkInPage(record);
    EXPECT_EQ(page.first, 0);
    EXPECT_EQ(page.count, 3);
    record.currentRewardIndex = 50;  // however it came there
    EXPECT_EQ(record.currentReward(), nullptr);
    EXPECT_EQ(checkInPage(record).count, 3);
}

TEST_F(CheckInTest, RepliesThatAreNotObjectsChangeNothing) {
    record.parseGetCheckInData(period(7, 2));
    for (const char* text : {"", "[1,2]", "not json", "{\"Status\":", "42"}) {
        record.parseGetCheckInData(text);
        record.parseAddCheckInData(text);
    }
    EXPECT_EQ(record.status, 1);
    EXPECT_EQ(record.rewards.size(), 7u);
    EXPECT_EQ(record.claimStatus, -1);

    record.parseGetCheckInData(
        R"({"Status":"1","Reward":[1,null,{"ContinueJoinNum":"x","IsCheck":1},{"IsCheck":true}]})");
    EXPECT_EQ(record.status, 0) << "a field of the wrong type reads as 0";
    ASSERT_EQ(record.rewards.size(), 2u) << "only objects are rewards";
    EXPECT_FALSE(record.rewards[0].isCheck);
    EXPECT_EQ(record.currentRewardIndex, 1);
}

TEST_F(CheckInTest, TheClaimReply) {
    record.parseAddCheckInData(R"({"Status":6,"Message":"no","SilverNum":500})");
    EXPECT_EQ(record.claimStatus, 6);
    EXPECT_EQ(record.claimMessage, "no");
    EXPECT_EQ(record.claimedSilver, 0) << "the silver only of a success";
    record.parseAddCheckInData(R"({"Status":1,"Message":"ok","SilverNum":500})");
    EXPECT_EQ(record.claimedSilver, 500);
}

TEST_F(CheckInTest, TheCacheAndItsRewriteAfterAClaim) {
    EXPECT_EQ(record.GetCurrentCheckInInfo(), "");
    record.AddRecordFileForCurrent(period(7, 2));
    struct stat folder {};
    ASSERT_EQ(::stat((writable.path() + "/" + CheckIn::kFolder).c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the owner's only";
    EXPECT_EQ(record.GetCurrentCheckInInfo(), period(7, 2));

    record.OnAddCheckInSucceeded();
    record.parseGetCheckInData(record.GetCurrentCheckInInfo());
    EXPECT_EQ(record.status, 3);
    EXPECT_STREQ(checkInStatusKey(record.status), "HLS_CHECKIN_CHECKED_ALREADY_TIP");
    ASSERT_NE(record.currentReward(), nullptr);
    EXPECT_TRUE(record.currentReward()->isRewarded);
    EXPECT_FALSE(record.rewards[3].isRewarded);

    record.RemoveCurrentRecord();
    EXPECT_EQ(record.GetCurrentCheckInInfo(), "");
    EXPECT_EQ(CheckIn::ModifyCurrentRecord("not json"), "not json");
}

TEST_F(CheckInTest, TheDayKeyChangesOnlyWithAClaim) {
    std::tm date{};
    date.tm_year = 126;
    date.tm_mon = 11;
    date.tm_mday = 27;
    EXPECT_EQ(checkInDayKey(date), "01261127") << "years since 1900, zero-based month";

    EXPECT_TRUE(record.IsNewDay()) << "never claimed";
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey(CheckIn::kFirstOpenKey), 1);
    EXPECT_TRUE(record.IsNewDay()) << "opening again without a claim";
    record.SetLastCheckInDay();
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey(CheckIn::kFirstOpenKey), 0);
    EXPECT_FALSE(record.IsNewDay());
    platform::Clock::advance(86400);
    EXPECT_TRUE(record.IsNewDay());
}

TEST_F(CheckInTest, TheStatusTexts) {
    struct Case {
        int status;
        const char* key;
    };
    const Case cases[] = {{0, "HLS_CHECKIN_VERIFY_FAILED"},
                          {1, "HLS_CHECKIN_TIP"},
                          {7, "HLS_CHECKIN_NETWORK_ERROR"},
                          {11, "HLS_CHECKIN_REWARD_ONCE_PER_DEVICE"},
                          {12, "HLS_CHECKIN_UNKNOW_ERROR"},
                          {-1, "HLS_CHECKIN_UNKNOW_ERROR"}};
    for (const Case& c : cases) EXPECT_STREQ(checkInStatusKey(c.status), c.key) << c.status;
}

TEST(HallWebUrls, TheCheckInRequests) {
    ASSERT_TRUE(peers::loadTestSettings());
    EXPECT_EQ(hallweb::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");  // RFC 1321
    hallweb::CheckInFields fields{7, 1001, "张 a&b", "860000000000001", 1798372800};
    std::string key = hallweb::md5Hex("7|1001|1798372800000");
    std::string name = "%E5%BC%A0%20a%26b";
    EXPECT_EQ(hallweb::checkInUrl(1, fields),
              "http://127.0.0.1:18080/checkin/GetCheckInByPeriod?actid=7&deviceid=860000000000001"
              "&ip=192.0.2.1&Key=" + key + "&IsTrunk=false&time=1798372800000&UserId=1001"
              "&UserName=" + name);
    EXPECT_EQ(hallweb::checkInUrl(2, fields),
              "http://127.0.0.1:18080/checkin/addcheckin?actid=7&userid=1001&username=" + name +
                  "&deviceid=860000000000001&ip=192.0.2.1&time=1798372800000&key=" + key +
                  "&IsTrunk=false");
    EXPECT_EQ(hallweb::checkInUrl(3, fields), "");
}

TEST(HallWebUrls, TheWelfarePresentAndActivityRequests) {
    ASSERT_TRUE(peers::loadTestSettings());
    hallweb::WelfareFields welfare{9, 1001, "alice", "H,I,S", 1798372800};
    std::string query = hallweb::welfareQuery(welfare);
    EXPECT_EQ(query, "ActId=9&Time=1798372800000&Key=" + hallweb::md5Hex("9|1001|1798372800000") +
                         "&UserId=1001&UserName=alice&SilverLocation=0&DeviceId=H%2CI%2CS"
                         "&input_charset=UTF-8");
    EXPECT_EQ(hallweb::welfareUrl(false, "/FloorReward/GetPresent", "q"),
              "http://127.0.0.1:18080/FloorReward/GetPresent?q");
    EXPECT_EQ(hallweb::welfareUrl(true, "/FloorReward/SendSilver", "q"),
              "http://127.0.0.1:18081/FloorReward/SendSilver?q");
    EXPECT_EQ(hallweb::presentUrl(5, "a b"),
              "http://127.0.0.1:18080/Promote/EActiveAwardPrizes?actid=5&username=a%20b");

    hallweb::ActivityFields page{1001, "alice", "quib", "H,I,S", "12", 1798372800};
    std::string key = hallweb::md5Hex("FAKEFAKEFAKE0000|H,I,S|1001|1798372800000");
    EXPECT_EQ(hallweb::activityUrl(page),
              "http://127.0.0.1:18080/MobileGameActivity/Activities?UID=1001&UserName=alice"
              "&MobileGameAbbr=quib&MobileDeviceID=H%2CI%2CS&AppClientID=12&Key=" + key +
                  "&CreateTime=1798372800000&t=opttrans&bc=533C2A&lc=3A281A");
}

TEST(HallWebUrls, ThePresentBodyAndTheActivityOrigin) {
    ASSERT_TRUE(peers::loadTestSettings());
    for (const char* body : {"", "false", "{\"result\":false}"}) {
        EXPECT_TRUE(hallweb::presentFailed(body)) << body;
    }
    EXPECT_FALSE(hallweb::presentFailed("{\"result\":true}"));

    struct Case {
        const char* url;
        bool own;
    };
    const Case cases[] = {
        {"http://127.0.0.1:18080/MobileGameActivity/Activities?UID=1", true},
        {"HTTP://127.0.0.1:18080/other", true},
        {"http://127.0.0.1:18081/", false},
        {"https://127.0.0.1:18080/", false},
        {"http://evil.example/?http://127.0.0.1:18080/", false},
        {"http://127.0.0.1:18080@evil.example/", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(hallweb::onActivityOrigin(c.url), c.own) << c.url;
}

}  // namespace
