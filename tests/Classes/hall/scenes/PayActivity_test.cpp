// The lobby's pay-activity badge and announcement against the stand-in activity service: the
// readers of both answers, the signed check, the badge's bobbing, and the ticker's run.
#include "Classes/hall/core/UserData.h"
#include "Classes/hall/scenes/ActivityScene.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "Classes/hall/scenes/PayActivity.h"
#include "common/config/Settings.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"
#include "tests/Classes/hall/scenes/LobbyTestKit.h"
#include "tests/peers/web/WebPeer.h"

#include <algorithm>

namespace lobbytest {
namespace {

// Both readers are run on each body, so a good answer for one of them is also a refusal case for
// the other.
TEST(PayActivityReaders, AnswersAreReadOnlyWhenTheyAreWhatTheySay) {
    struct Case {
        const char* body;
        bool award;
        bool announced;
        const char* text;
    };
    // An award needs the JSON value true itself. An announcement needs a number equal to 1 and a
    // text that is not empty: 1.0 passes as 1, while the text "1", the number 2 and a message of 7
    // are refused.
    const Case cases[] = {
        {R"({"HasAward":true})", true, false, ""},
        {R"({"HasAward":"true"})", false, false, ""},  // a text is not a yes
        {R"({"HasAward":1})", false, false, ""},
        {R"([true])", false, false, ""},
        {"", false, false, ""},
        {R"({"result_code":1,"result_msg":"hello"})", false, true, "hello"},
        {R"({"result_code":"1","result_msg":"hello"})", false, false, ""},
        {R"({"result_code":2,"result_msg":"hello"})", false, false, ""},
        {R"({"result_code":1,"result_msg":""})", false, false, ""},
        {R"({"result_code":1,"result_msg":7})", false, false, ""},
        {R"({"result_code":1.0,"result_msg":"hello"})", false, true, "hello"},
        // past the largest signed word: a number like any other, not an exception
        {R"({"result_code":18446744073709551615,"result_msg":"hello"})", false, false, ""},
        {R"({"result_code":1e300,"result_msg":"hello"})", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(payactivity::readHasAward(c.body), c.award);
        // Filled beforehand to show that a refused body leaves the caller's text alone and doesn't
        // empty it.
        std::string text = "kept";
        EXPECT_EQ(payactivity::readAnnouncement(c.body, text), c.announced);
        EXPECT_EQ(text, c.announced ? c.text : "kept");
    }
}

TEST(PayActivityReaders, ALongAnnouncementIsCutAtAWholeCharacterAndAHugeAnswerIsNotRead) {
    // Built from three-byte characters until it is at least ten bytes past the limit, so the cut
    // has to be made.
    std::string message;
    while (message.size() < payactivity::kAnnouncementMax + 10) message += "\xe5\xa5\xbd";  // 3 bytes
    std::string text;
    ASSERT_TRUE(payactivity::readAnnouncement(
        R"({"result_code":1,"result_msg":")" + message + "\"}", text));
    // The integer division rounds the limit down to whole characters: a limit of 100 would leave
    // 33 characters in 99 bytes, not a thirty-fourth with two bytes missing.
    EXPECT_EQ(text.size(), payactivity::kAnnouncementMax / 3 * 3);
    // Valid JSON with a true award, whose padding alone has kBodyMax bytes, so its size is the one
    // reason left for the false.
    std::string huge = R"({"HasAward":true,"pad":")" + std::string(payactivity::kBodyMax, 'x') + "\"}";
    EXPECT_FALSE(payactivity::readHasAward(huge));
}

// The lobby fixture with the web peer beside it. A test sets the peer's answers first and then
// calls toLoggedOnLobby, because the lobby sends requests of its own while it opens.
class PayActivityLobby : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The reader captures this fixture, which is why TearDown has to put an empty one in its
        // place.
        UserData::setDeviceReader([this] {
            return UserData::Device{"IMEI-1", "SYS-4", "HALL-UNIQUE", accounts.path() + "common.usl"};
        });
        ASSERT_TRUE(web.start());
        Settings::shared().set(hallweb::kActivityBaseSetting, web.base());
        // Switched on here, before a test starts the hall, so the lobby is built with the activity
        // support already set.
        configure([](Json::Value& m) { m["utils"]["activity"]["support"] = 1; });
    }
    void TearDown() override {
        // The client is reset before the peer stops, so no request is left waiting on a service
        // that is going away.
        engine::HttpClient::reset();
        web.stop();
        UserData::setDeviceReader({});
        LobbyTest::TearDown();
    }
    // Compares whole paths. The award check's address carries fields such as Key, yet it is
    // counted by its bare path, so the peer's list holds no query part.
    int asked(const std::string& path) const {
        auto paths = web.paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // It returns nothing because the assertions inside need a void function. The steps build on
    // each other: the version check, the lobby scene, then the logon.
    void toLoggedOnLobby() {
        startHall();
        ASSERT_TRUE(pumpUntil([] { return hall()->hasFlag(HallCore::kVersionChecked); }));
        advance(6.1f);
        engine::Director::shared().step(0);
        ASSERT_NE(lobby(), nullptr);
        ASSERT_TRUE(waitForLogon());
        lobby()->removeChildByTag(RoomScene::kQuickSignUpTag);
    }

    enginetest::TempFolder accounts;
    peers::WebPeer web{peers::WebPeerOptions{}};
};

TEST_F(PayActivityLobby, ASignedCheckWithAnAwardShowsTheBadgeBobbingNoAwardHidesItAWrongKeyIsRefused) {
    web.configure([](peers::WebPeerOptions& o) { o.hasAward = true; });
    toLoggedOnLobby();
    engine::Sprite* badge = lobby()->getActivityBadge();
    ASSERT_NE(badge, nullptr);
    // The lobby may have asked already while it opened, so the check below is counted from here
    // and not from zero.
    int before = asked("/MobileGameActivity/HasAwardByGameAbbr");
    lobby()->checkPayActivity();
    ASSERT_TRUE(pumpUntil([&] { return badge->isVisible(); }));
    EXPECT_EQ(asked("/MobileGameActivity/HasAwardByGameAbbr"), before + 1);
    float rest = badge->getPositionY();
    // The two steps make 1.4 seconds: at 1.05 the badge stands 10 points up, and at 1.4 it is back
    // at the height it had before, so the bobbing doesn't drift.
    engine::Director::shared().step(1.05f);
    EXPECT_FLOAT_EQ(badge->getPositionY(), rest + 10) << "half way up after the pause";
    engine::Director::shared().step(0.35f);
    EXPECT_FLOAT_EQ(badge->getPositionY(), rest);
    shoot("hall_pay_activity.png");

    // No award: the badge goes.
    web.configure([](peers::WebPeerOptions& o) { o.hasAward = false; });
    // An answer without an award hides the badge but keeps the node, so the pointer taken above is
    // still good.
    lobby()->checkPayActivity();
    ASSERT_TRUE(pumpUntil([&] { return !badge->isVisible(); }));

    // The service refuses a Key that does not sign the request.
    web.configure([](peers::WebPeerOptions& o) { o.hasAward = true; });
    std::string url = payactivity::hasAwardUrl(ActivityScene::userFields());
    // The search gives the place of the K, and four more skips "Key=" to the first character of
    // the value. A 0 there becomes 1 and anything else becomes 0, so the key is sure to differ.
    size_t key = url.find("Key=") + 4;
    url[key] = url[key] == '0' ? '1' : '0';
    std::string body;
    engine::HttpRequest request;
    request.setUrl(url);
    // The callback writes into a local of this test, so the wait below has to see it run before
    // the test returns.
    request.setResponseCallback([&](const engine::HttpResponse& response) {
        body.assign(response.getResponseData().begin(), response.getResponseData().end());
    });
    engine::HttpClient::shared().send(request);
    // The wait ends on a body that isn't empty, so the refusal itself must carry some text.
    ASSERT_TRUE(pumpUntil([&] { return !body.empty(); }));
    // The award was switched on again above, so a false here comes from the key and not from a
    // lack of award.
    EXPECT_FALSE(payactivity::readHasAward(body)) << body;
}

TEST_F(PayActivityLobby, TheAnnouncementRunsLeftAPointAFrameAndStartsAgainAtTheRight) {
    const std::string text = "Tonight double points in every room, from eight to ten o'clock";
    web.configure([&](peers::WebPeerOptions& o) { o.announcement = text; });
    toLoggedOnLobby();
    ASSERT_TRUE(pumpUntil([] { return lobby()->getAnnouncementLabel() != nullptr; }));
    engine::Label* label = lobby()->getAnnouncementLabel();
    EXPECT_EQ(label->getString(), text);
    float width = engine::VisibleRect::rect().size.width;
    // The label may have moved already during the waits, so the next frame is measured from where
    // it stands now.
    float x = label->getPositionX();
    engine::Director::shared().step(0.016f);
    EXPECT_EQ(label->getPositionX(), x - 1);
    // Run it until it has left the bar entirely: then it starts again at the right edge.
    int frames = 0;
    float lowest = x;
    // Leaves the loop once the label has jumped back to the right edge. The limit of 5000 frames
    // ends it if that never happens, and the checks below then fail.
    while (label->getPositionX() < width - 1 && frames < 5000) {
        lowest = std::min(lowest, label->getPositionX());
        engine::Director::shared().step(0.016f);
        ++frames;
    }
    // The lowest place is noted before each step, so it holds the last one before the jump. A
    // label 700 points wide must have reached -699 or further, which leaves at most a point of it
    // in the bar.
    EXPECT_LE(lowest, -label->getContentSize().width + 1);
    EXPECT_EQ(label->getPositionX(), width);
    // At a point a frame, 300 frames bring the label 300 points in from the right edge, so the
    // picture shows some of it.
    for (int i = 0; i < 300; ++i) engine::Director::shared().step(0.016f);
    shoot("hall_announcement.png");
}

TEST_F(PayActivityLobby, AFailedOrEmptyAnnouncementShowsNothing) {
    // Set before the lobby opens, because the request that must fail is the one the lobby sends by
    // itself.
    web.failNext("/Lottery/GetTelChargeUser", 500);
    toLoggedOnLobby();
    ASSERT_TRUE(pumpUntil([&] { return asked("/Lottery/GetTelChargeUser") >= 1; }));
    // The count rises when the service gets the request, which is before the lobby has handled the
    // answer. The extra half second gives a label time to appear if one were going to.
    advance(0.5f);
    EXPECT_EQ(lobby()->getAnnouncementLabel(), nullptr);
    lobby()->getAnnouncement();  // answered result_code 0: no text
    // The second request is the one just made by hand; the forced failure was used up by the
    // first.
    ASSERT_TRUE(pumpUntil([&] { return asked("/Lottery/GetTelChargeUser") >= 2; }));
    advance(0.5f);
    EXPECT_EQ(lobby()->getAnnouncementLabel(), nullptr);
}

}  // namespace
}  // namespace lobbytest
