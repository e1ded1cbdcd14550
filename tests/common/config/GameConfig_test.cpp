/*
 * Writes small JSON documents as mconfig.json into a temporary resource folder, lets a GameConfig
 * load them and checks its answers. The cases cover a full document, members of the wrong type,
 * broken documents and no file at all, and expectDefaults holds the answers that must remain when
 * nothing usable was read. Log lines are gathered through a sink, since some results can be seen
 * only there. The resource root and the sink are shared by the process, so the fixture sets both
 * before a test and puts them back after it. The last test reads the project's own configuration
 * instead.
 */
#include "common/config/GameConfig.h"

#include "common/config/RoomConfig.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Global because the log sink is a plain function, which has no object to keep its lines in.
std::vector<std::string> logLines;

void keepLine(const char* line) {
    logLines.push_back(line);
}

// Looks for part of a line, so whatever else the log puts around the message does not matter.
bool logged(const std::string& text) {
    for (const std::string& line : logLines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Several values are chosen for the tests below: the room states overlap at 10 and from 50 to 100,
// one room name appears twice, one boutCount is 2, and the client id is a number. Changing them
// changes what those tests prove.
const char* const kEveryMember = R"({"mconfig": {
  "hallip": {"debug": {"use": 1, "value": "10.0.0.1"}},
  "offline": {"support": 1, "deposit": 1},
  "roomconfig": {
    "roomstates": {"roomstate": [
      {"name": "idle", "image": "idle.png", "min": 0, "max": 10},
      {"name": "busy", "image": "busy.png", "min": 10, "max": 100},
      {"name": "crowded", "image": "crowded.png", "min": 50, "max": 1000}]},
    "roomranks": {"defaultrank": "rank_default.png", "defaultrankbg": "rankbg_default.png",
      "roomrank": [
        {"name": "新手房", "rank": "rank1.png", "rankbg": "bg1.png", "boutCount": 3},
        {"name": "高手房", "rank": "rank2.png", "rankbg": "bg2.png", "boutCount": 2},
        {"name": "单局房", "rank": "old.png", "rankbg": "old_bg.png", "boutCount": 3},
        {"name": "单局房", "rank": "rank3.png", "rankbg": "bg3.png"}]},
    "roomPanelType": {"type": 1}},
  "gameconfig": {"gametype": {"isscoregame": true, "isdepositgame": true}},
  "preventupdate": {"support": 1},
  "huafeiactroom": {"debug": 1, "dactroomid": 901, "actroomid": 902},
  "appversioninfo": {"gameid": 288, "appname": "quib", "clientid": 4021,
    "hallversion": "3.10.7", "gameversion": "1.2.3", "resoptimize": 1, "isNolauncher": 1,
    "isSupportDiTuirecommender": 1, "isDeleteSoundPuTong": 1},
  "utils": {
    "safebox": {"support": 1},
    "authlogin": {"support": 1, "postlogin": true, "debugmode": true, "ownswitchable": false},
    "pay": {"support": 1, "debug": {"use": 0, "value": 0}, "skypay": 1, "sshellpay": 1,
      "mobilecarrierspay": 1, "wostoreappid": "wo-1", "wostorethirdchannelid": "wo-2",
      "mobilemmappid": "mm-1", "mobilemmappkey": "mm-2", "egamesappid": "eg-1",
      "wechatpaychannelid": "wx-9", "recharge": {"support": 1}, "prop": {"support": 1},
      "vipmember": {"support": 1}, "paymethods": [1, 2]},
    "checkin": {"support": 1, "actid": 11},
    "welfare": {"support": 1, "actid": 12},
    "activity": {"support": 1},
    "sns": {"support": 1, "wechat": {"support": 1, "appid": "wx-app"}},
    "salary": {"support": 1},
    "task": {"support": 1},
    "qrcode": {"support": 1, "supportsms": 1},
    "officialQQ": {"support": 1},
    "ditui": {"support": 1, "actid": 13},
    "ranklist": {"support": 1},
    "sharesdk": {"support": 1, "appkey": "share-key"},
    "xinge": {"support": 1},
    "gamecenter": {"support": 1},
    "feedback": {"debug": true, "offlinemode": false},
    "moravi": {"support": 1}}}})";

// Every member present, each of a type it must not be read as.
const char* const kWrongTypes = R"({"mconfig": {
  "offline": {"support": true, "deposit": "1"},
  "roomconfig": {"roomstates": {"roomstate": {"name": "x", "min": 0, "max": 9}},
    "roomranks": {"defaultrank": 5, "roomrank": [7, {"name": "r", "boutCount": "3"}]},
    "roomPanelType": {"type": "1"}},
  "gameconfig": {"gametype": {"isscoregame": 1, "isdepositgame": "true"}},
  "preventupdate": [1],
  "huafeiactroom": {"debug": "1", "dactroomid": 901.5, "actroomid": "902"},
  "appversioninfo": {"gameid": "288", "appname": 7, "clientid": true, "hallversion": 3.1,
    "gameversion": null, "resoptimize": 2},
  "utils": {
    "safebox": {"support": 2},
    "authlogin": {"support": 1.5, "postlogin": "yes", "ownswitchable": 0},
    "pay": {"support": 0, "skypay": 1, "recharge": {"support": 1}, "wechatpaychannelid": "x"},
    "checkin": {"support": 99999999999, "actid": "11"},
    "sns": {"support": 1, "wechat": "on"},
    "sharesdk": {"support": 1, "appkey": ["k"]},
    "feedback": {"debug": 0, "offlinemode": "no"},
    "moravi": "on"}}})";

class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to point at the temporary folder before a load, or the project's own
        // mconfig.json could be read.
        engine::FileUtils::shared().setResourceRoot(folder_.path());
        logLines.clear();
        platform::setLogSink(keepLine);
    }
    void TearDown() override {
        // The sink is taken away so that later tests do not write into this list.
        platform::setLogSink(nullptr);
        engine::FileUtils::reset();
    }

    void load(const std::string& json) {
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // written and closed before the next line reads it.
        std::ofstream(folder_.path() + "mconfig.json", std::ios::binary) << json;
        config_.loadConfigure();
    }

    // Every answer at its default.
    void expectDefaults() {
        EXPECT_FALSE(config_.isOfflineSupport());
        EXPECT_FALSE(config_.isOfflineDeposit());
        EXPECT_FALSE(config_.isAreaPanelSupport());
        EXPECT_FALSE(config_.isScoreGame());
        EXPECT_FALSE(config_.isDepositGame());
        EXPECT_FALSE(config_.isPreventUpdate());
        EXPECT_EQ(0, config_.getHuaFeiActRoom());
        EXPECT_EQ(0, config_.getGameId());
        EXPECT_STREQ("", config_.getAppName());
        EXPECT_STREQ("", config_.getAppClientId());
        EXPECT_FALSE(config_.isResOptimize());
        EXPECT_FALSE(config_.isSafeBoxSupport());
        EXPECT_FALSE(config_.isPostLoginSupport());
        EXPECT_FALSE(config_.loginPostable());
        // The one switch in this list whose default is on; a document has to say false to turn it
        // off.
        EXPECT_TRUE(config_.isOwnSwitchable());
        EXPECT_FALSE(config_.isPaySupport());
        EXPECT_FALSE(config_.isSkyPaySupport());
        EXPECT_FALSE(config_.isPayRechargeSupport());
        EXPECT_EQ("", config_.getWechatPaychannelid());
        EXPECT_FALSE(config_.isCheckinSupport());
        EXPECT_EQ(0, config_.getCheckInActId());
        EXPECT_FALSE(config_.isWechatSupport());
        EXPECT_STREQ("", config_.getShareSdkAppKey());
        EXPECT_FALSE(config_.isMoraviSupport());
        // With no payment proxy configured the name is "any", not an empty text.
        EXPECT_EQ("any", config_.getUsingSDKPayProxyName());
        EXPECT_TRUE(config_.getSDKPayParaPairs().empty());
        const GameConfig::RoomConfig& rooms = config_.getRoomConfig();
        // A state that is not found gives a null pointer, not an empty text, so callers have to
        // test for it.
        EXPECT_EQ(nullptr, rooms.getStateName(0));
        EXPECT_EQ("", rooms.getDefaultRank());
        // A room that is not listed plays one bout.
        EXPECT_EQ(1, rooms.getBoutCountByRoomName("any room"));
        // Starting from -1 shows that a missing version leaves the caller's numbers untouched. The
        // call still returns 1, so its result does not tell whether a version was there.
        int major = -1, minor = -1, build = -1;
        EXPECT_EQ(1, config_.getHallVersion(major, minor, build));
        EXPECT_EQ(-1, major);
        EXPECT_EQ(-1, build);
    }

    // Declared before the configuration, so the folder is made first and removed last.
    enginetest::TempFolder folder_;
    GameConfig config_;
};

TEST_F(GameConfigTest, ReadsEveryMember) {
    load(kEveryMember);
    EXPECT_TRUE(config_.isOfflineSupport());
    EXPECT_TRUE(config_.isOfflineDeposit());
    EXPECT_TRUE(config_.isAreaPanelSupport());
    EXPECT_TRUE(config_.isScoreGame());
    EXPECT_TRUE(config_.isDepositGame());
    EXPECT_TRUE(config_.isPreventUpdate());
    EXPECT_EQ(901, config_.getHuaFeiActRoom());  // debug 1 picks the debug room
    EXPECT_EQ(288, config_.getGameId());
    EXPECT_STREQ("quib", config_.getAppName());
    // The document has the number 4021, which is handed out as text.
    EXPECT_STREQ("4021", config_.getAppClientId());
    EXPECT_TRUE(config_.isResOptimize());
    EXPECT_TRUE(config_.isNolauncher());
    EXPECT_TRUE(config_.isSupportDiTuirecommender());
    EXPECT_TRUE(config_.isDeleteSoundPuTong());
    EXPECT_TRUE(config_.isSafeBoxSupport());
    EXPECT_TRUE(config_.isPostLoginSupport());
    EXPECT_TRUE(config_.loginPostable());
    // The document's false overrides the default, which is true.
    EXPECT_FALSE(config_.isOwnSwitchable());
    EXPECT_TRUE(config_.isPaySupport());
    EXPECT_TRUE(config_.isSkyPaySupport());
    EXPECT_TRUE(config_.isSshellPaySupport());
    EXPECT_TRUE(config_.isMobileCarriersPaySupport());
    EXPECT_EQ("wo-1", config_.getWostoreAppid());
    EXPECT_EQ("wo-2", config_.getWostoreThirdchannelid());
    EXPECT_EQ("mm-1", config_.getMobileMMAppid());
    EXPECT_EQ("mm-2", config_.getMobileMMAppkey());
    EXPECT_EQ("eg-1", config_.getEgamesAppid());
    EXPECT_EQ("wx-9", config_.getWechatPaychannelid());
    EXPECT_TRUE(config_.isPayRechargeSupport());
    EXPECT_TRUE(config_.isPayPropSupport());
    EXPECT_TRUE(config_.isMemberSupport());
    EXPECT_TRUE(config_.isCheckinSupport());
    EXPECT_EQ(11, config_.getCheckInActId());
    EXPECT_TRUE(config_.isWelfareSupport());
    EXPECT_EQ(12, config_.getWelfareActId());
    EXPECT_TRUE(config_.isActivitySupport());
    EXPECT_TRUE(config_.isSnsSupport());
    EXPECT_TRUE(config_.isWechatSupport());
    EXPECT_STREQ("wx-app", config_.getWechatAppId());
    EXPECT_TRUE(config_.isSalarySupport());
    EXPECT_TRUE(config_.isTaskSupport());
    EXPECT_TRUE(config_.isQrcodeSupport());
    EXPECT_TRUE(config_.isSharebySMSSupport());
    EXPECT_TRUE(config_.isOfficialQQSupport());
    EXPECT_TRUE(config_.isDituiSupport());
    EXPECT_EQ(13, config_.getDaituiID());
    EXPECT_TRUE(config_.isRanklistSupport());
    EXPECT_TRUE(config_.isShareSdkSupport());
    EXPECT_STREQ("share-key", config_.getShareSdkAppKey());
    EXPECT_TRUE(config_.isXingeSupport());
    EXPECT_TRUE(config_.isGameCenterSupport());
    EXPECT_TRUE(config_.isMoraviSupport());
    // The feedback flags are only logged.
    EXPECT_FALSE(config_.isFeedbackDebug());
    // The document sets debug to true and offlinemode to false, but these two answers stay false
    // either way; the values show up in the log alone.
    EXPECT_FALSE(config_.isFeedbackSupportOfflineMode());
    EXPECT_TRUE(logged("is feedback debug mode : true"));
    EXPECT_TRUE(logged("is feedback offline mode : false"));
    // Overrides are never answered.
    std::string ip = "unchanged";
    // The document switches a debug address on, yet the call returns 0 and leaves the caller's
    // text as it was.
    EXPECT_EQ(0, config_.getCustomHallIp(ip));
    EXPECT_EQ("unchanged", ip);
}

TEST_F(GameConfigTest, SplitsTheVersionTexts) {
    load(kEveryMember);
    int major = 0, minor = 0, build = 0;
    // The parts are read as numbers, not single digits: "3.10.7" gives 3, 10 and 7.
    EXPECT_EQ(1, config_.getHallVersion(major, minor, build));
    EXPECT_EQ(3, major);
    EXPECT_EQ(10, minor);
    EXPECT_EQ(7, build);
    // The same variables are used again, so the new values also prove that the earlier ones are
    // overwritten.
    EXPECT_EQ(1, config_.getGameVersion(major, minor, build));
    EXPECT_EQ(1, major);
    EXPECT_EQ(2, minor);
    EXPECT_EQ(3, build);
}

TEST_F(GameConfigTest, AShortVersionFillsOnlyItsParts) {
    load(R"({"mconfig": {"appversioninfo": {"hallversion": "4.2"}}})");
    // The build starts at 99, a value the document does not hold, so that an untouched part can be
    // told from one set to 0.
    int major = 0, minor = 0, build = 99;
    config_.getHallVersion(major, minor, build);
    EXPECT_EQ(4, major);
    EXPECT_EQ(2, minor);
    EXPECT_EQ(99, build);
}

TEST_F(GameConfigTest, AVersionPartTooLargeForAnIntKeepsItsDefault) {
    load(
        R"({"mconfig": {"appversioninfo": {"hallversion": "99999999999999999999.-99999999999.7"}}})");
    // The first part is too large and the second too small for an int, so 5 and 6 stay. The third
    // is still read as 7: one bad part does not stop those after it.
    int major = 5, minor = 6, build = 0;
    config_.getHallVersion(major, minor, build);
    EXPECT_EQ(5, major);
    EXPECT_EQ(6, minor);
    EXPECT_EQ(7, build);
}

TEST_F(GameConfigTest, RoomStatesMatchTheirBoundsInFileOrder) {
    load(kEveryMember);
    const GameConfig::RoomConfig& rooms = config_.getRoomConfig();
    // Both bounds belong to a state: 0 and 10 are idle, and 1000 is still crowded.
    EXPECT_STREQ("idle", rooms.getStateName(0));
    EXPECT_STREQ("idle", rooms.getStateName(10));  // both states hold 10: the first wins
    EXPECT_STREQ("busy", rooms.getStateName(11));
    // 60 lies in busy (10 to 100) and in crowded (50 to 1000); busy comes first in the document.
    // Reordering the list would therefore change the answers.
    EXPECT_STREQ("busy", rooms.getStateName(60));
    EXPECT_STREQ("crowded.png", rooms.getStateImage(1000));
    // One past the largest bound, and below the smallest, there is no state and the answer is
    // null.
    EXPECT_EQ(nullptr, rooms.getStateName(1001));
    EXPECT_EQ(nullptr, rooms.getStateImage(-1));
}

TEST_F(GameConfigTest, RoomRanksFallBackToTheDefaults) {
    load(kEveryMember);
    const GameConfig::RoomConfig& rooms = config_.getRoomConfig();
    EXPECT_EQ("rank1.png", rooms.getRankImage("新手房"));
    EXPECT_EQ("bg1.png", rooms.getRankBgImage("新手房"));
    // The name is matched as UTF-8 text, and a boutCount of 3 is accepted as it stands.
    EXPECT_EQ(3, rooms.getBoutCountByRoomName("新手房"));
    EXPECT_EQ(1, rooms.getBoutCountByRoomName("高手房"));  // 2 is no bout count of a room
    // The first entry for this name had old.png and a boutCount of 3. Neither survives: the later
    // entry takes the place of the whole earlier one and is not merged with it, so the missing
    // count falls back to 1.
    EXPECT_EQ("rank3.png", rooms.getRankImage("单局房"));  // the later entry replaces
    EXPECT_EQ(1, rooms.getBoutCountByRoomName("单局房"));  // its boutCount is absent
    // A room missing from the list gets the default pictures, not empty names.
    EXPECT_EQ("rank_default.png", rooms.getRankImage("未列出"));
    EXPECT_EQ("rankbg_default.png", rooms.getRankBgImage("未列出"));
    EXPECT_EQ(1, rooms.getBoutCountByRoomName("未列出"));
    EXPECT_EQ("rankbg_default.png", rooms.getDefaultRankBg());
}

TEST_F(GameConfigTest, HuaFeiRoomWithoutDebugIsTheActivityRoom) {
    // Both room ids are present, so the debug flag alone decides: 0 picks 902, where the full
    // document with 1 picks 901.
    load(R"({"mconfig": {"huafeiactroom": {"debug": 0, "dactroomid": 901, "actroomid": 902}}})");
    EXPECT_EQ(902, config_.getHuaFeiActRoom());
}

TEST_F(GameConfigTest, OnlyOneSwitchesAFeatureOn) {
    // A switch is on for the number 1 and nothing else tried here: 2, -1 and the boolean true
    // leave it off.
    load(R"({"mconfig": {"offline": {"support": 2}, "preventupdate": {"support": -1},
             "utils": {"task": {"support": true}, "salary": {"support": 1.0}}}})");
    EXPECT_FALSE(config_.isOfflineSupport());
    EXPECT_FALSE(config_.isPreventUpdate());
    EXPECT_FALSE(config_.isTaskSupport());
    EXPECT_TRUE(config_.isSalarySupport());  // 1.0 is the number 1
}

TEST_F(GameConfigTest, WithoutPaySupportNothingOfPayIsOn) {
    // The parts under pay are all switched on, so the false answers below can come only from the
    // support of 0 above them. Switching payment off must not leave a single way to pay open.
    load(R"({"mconfig": {"utils": {"pay": {"support": 0, "skypay": 1, "mobilecarrierspay": 1,
             "wostoreappid": "wo", "recharge": {"support": 1}, "prop": {"support": 1},
             "vipmember": {"support": 1}}}}})");
    EXPECT_FALSE(config_.isPaySupport());
    EXPECT_FALSE(config_.isSkyPaySupport());
    EXPECT_FALSE(config_.isMobileCarriersPaySupport());
    EXPECT_EQ("", config_.getWostoreAppid());
    EXPECT_FALSE(config_.isPayRechargeSupport());
    EXPECT_FALSE(config_.isPayPropSupport());
    EXPECT_FALSE(config_.isMemberSupport());
}

TEST_F(GameConfigTest, CarrierIdsNeedCarrierPay) {
    // The second gate, one level down: payment is on but carrier payment is off. The carrier's id
    // is dropped, while the WeChat channel id, which does not hang on it, is kept.
    load(R"({"mconfig": {"utils": {"pay": {"support": 1, "mobilecarrierspay": 0,
             "wostoreappid": "wo", "wechatpaychannelid": "wx"}}}})");
    EXPECT_EQ("", config_.getWostoreAppid());
    EXPECT_EQ("wx", config_.getWechatPaychannelid());
}

TEST_F(GameConfigTest, TextClientIdIsKept) {
    // The client id may be a number or a text; this covers the text, the full document the number.
    load(R"({"mconfig": {"appversioninfo": {"clientid": "client-7"}}})");
    EXPECT_STREQ("client-7", config_.getAppClientId());
}

TEST_F(GameConfigTest, MembersOfTheWrongTypeReadAsDefaults) {
    // The wrong types must neither throw nor be converted: "1" is not 1, 901.5 is no room id, and
    // 99999999999 does not fit an int. A single object where the list of room states belongs gives
    // no state, although its bounds would hold 0.
    ASSERT_NO_THROW(load(kWrongTypes));
    expectDefaults();
    // Support is a proper 1 here while the wechat member beside it is a text. One bad member costs
    // only itself, so this answer is on and expectDefaults leaves it out.
    EXPECT_TRUE(config_.isSnsSupport());
    EXPECT_FALSE(config_.isFeedbackDebug());
}

TEST_F(GameConfigTest, MissingFileKeepsEveryDefaultAndSaysSo) {
    // No document was written, so the temporary folder is empty and the read fails. The failure
    // has to appear in the log, as the call itself reports nothing here.
    config_.loadConfigure();
    EXPECT_TRUE(logged("can not read configure xml file!"));
    expectDefaults();
}

TEST_F(GameConfigTest, MalformedOrForeignDocumentsKeepEveryDefault) {
    // Nested deeper than the JSON library goes, a document used to end the process.
    const std::string tooDeep = "{\"mconfig\": " + std::string(1200, '[');
    // In order: a document cut off after a switch was already on, a list and a number at the top,
    // a list where the object belongs, an unknown member, an empty file and the deep nesting.
    for (const std::string& text :
         {std::string("{\"mconfig\": {\"offline\": {\"support\": 1}"), std::string("[1, 2]"),
          std::string("17"), std::string("{\"mconfig\": [1]}"), std::string("{\"other\": {}}"),
          std::string(), tooDeep}) {
        // A new object for each text, so an answer cannot be left over from the one before. The
        // file is opened afresh each time, which cuts away the previous text.
        GameConfig fresh;
        std::ofstream(folder_.path() + "mconfig.json", std::ios::binary) << text;
        ASSERT_NO_THROW(fresh.loadConfigure()) << text;
        // The cut-off document has this switch at 1, so a reader that kept what it had parsed
        // before the error would fail here.
        EXPECT_FALSE(fresh.isOfflineSupport()) << text;
        EXPECT_EQ(0, fresh.getGameId()) << text;
    }
    // The fixture's own configuration has loaded nothing in this test, so this checks the values a
    // new object starts with.
    expectDefaults();
}

TEST(GameConfigAssetTest, OurConfigurationOffersOfflinePlay) {
    // Without the fixture nothing else sets the resource root, so a root left by an earlier test
    // is dropped here.
    engine::FileUtils::reset();  // the project's assets
    GameConfig config;
    config.loadConfigure();
    EXPECT_TRUE(config.isOfflineSupport());
    EXPECT_NE(0, config.getGameId());
    EXPECT_STRNE("", config.getAppName());
    int major = 0, minor = 0, build = 0;
    config.getGameVersion(major, minor, build);
    // The sum is enough to show that a version was read: the three start at 0 and keep it when the
    // text is missing. The exact number is not fixed, so raising the version does not break the
    // test.
    EXPECT_GT(major + minor + build, 0);
}

}  // namespace
