// The player screen's recommender row against the stand-in hall and the stand-in recommender
// service, by touches and typed text; and how the box and the answer are read.
#include "Classes/hall/scenes/PlayerInfoScene.h"
#include "Classes/hall/scenes/RecommenderBind.h"
#include "common/config/Settings.h"
#include "common/session/GameData.h"
#include "common/session/PopularityInfo.h"
#include "common/text/TextFormat.h"
#include "common/ui/RectBG.h"
#include "platform/engine/MenuItem.h"
#include "tests/Classes/hall/scenes/PlayerInfoKit.h"
#include "tests/game/table/PlateBoxes.h"
#include "tests/peers/web/WebPeer.h"

namespace {

using accountkit::AccountScenesTest;

// A member account, logged on and with its game information fresh, stands ready before each test.
// The tests then open the screen with open() and read three things: the row's nodes, the build
// count in the user defaults, and the paths the web peer was asked for.
class PlayerInfoRecommenderTest : public AccountScenesTest {
protected:
    void SetUp() override {
        // Purged before the base sets up, so that no configuration or popularity from an earlier
        // test is left in the shared data.
        GameData::purgeGameData();
        AccountScenesTest::SetUp();
        // Has to come after the purge above, since the options are loaded into the current
        // GameData and would go with it.
        useRecommenderConfiguration();
        HallScenes::install(&lobbies);
        // The peer is given its own copy of the salt the client signs with. A test that later
        // changes the setting changes the client's side alone, and the keys no longer agree.
        web.configure([](peers::WebPeerOptions& options) {
            options.recommenderSalt = Settings::shared().get(recommender::kSaltSetting);
        });
        ASSERT_TRUE(web.start());
        Settings::shared().set(recommender::kBaseSetting, "http://127.0.0.1:" +
                                                              std::to_string(web.port()));
        hallCore->login("wan~88", "pass88");
        ASSERT_TRUE(heardInLobby("logon"));
        hallCore->queryUserGameInfo();
        ASSERT_TRUE(peers::pumpUntil([&] { return hallCore->hasFlag(HallCore::kGameInfoFresh); }));
    }
    void TearDown() override {
        AccountScenesTest::TearDown();
        HallScenes::install(nullptr);
        GameData::purgeGameData();
        // Loaded again because SetUp and some tests overwrite the base address and the salt, and
        // the settings are shared with the tests that follow.
        ASSERT_TRUE(peers::loadTestSettings());
    }
    void adjustWorld(peers::HallWorld& world) override {
        peers::HallAccount guest;
        guest.name = "wan~88";
        guest.password = "pass88";
        guest.userId = 3001;
        // The membership matters to open(), which waits for a VIP text other than the one for
        // people who are not members.
        guest.memberFlags = 1;
        guest.memberStart = 20260101;
        guest.memberEnd = 20991231;
        world.accounts.push_back(guest);
    }
    // Our packaged configuration with the recommender row and the launcher's controls on.
    void useRecommenderConfiguration() {
        playerinfokit::useConfiguration(writable.path(),
                                        {{"isNolauncher", '0'}, {"isSupportDiTuirecommender", '1'}});
        // The options are set by replacing single characters in the JSON text, so this makes sure
        // that the configuration really reads the row as on.
        ASSERT_TRUE(GameData::sharedGameData()->getConfig().isSupportDiTuirecommender());
    }
    // The screen in place of the lobby, its entering queries answered.
    PlayerInfoScene* open() {
        engine::Scene* scene = PlayerInfoScene::scene();
        engine::Director::shared().replaceScene(scene);
        engine::Director::shared().step(0);
        // Relies on the screen being the first child of its scene; the cast itself checks nothing.
        auto* screen = static_cast<PlayerInfoScene*>(scene->getChildren().front());
        // Waits for two things: a VIP text that comes from the answered query, and the waiting
        // layer gone. A label that isn't there yet gives null from the cast and just keeps the
        // wait going.
        EXPECT_TRUE(peers::pumpUntil([&] {
            auto* vip = dynamic_cast<engine::Label*>(screen->getChildByTag(PlayerInfoScene::kVipTextTag));
            return vip && vip->getString() != text("HLS_VIP_TIP_NOT_VIP") &&
                   !screen->isUnexpectionLayerVisible();
        }));
        return screen;
    }
    // The right panel as drawn: the widest of the screen's panels.
    static engine::Rect rightPanel(engine::Node* screen) {
        // Starts as an empty rectangle, so a screen without a drawn panel gives that back. Between
        // two boxes of the same width, the first one found stays.
        engine::Rect widest;
        for (engine::Node* child : screen->getChildren()) {
            if (!dynamic_cast<RectBG*>(child)) continue;
            for (const engine::Rect& box : plateboxes::drawnBoxes(child)) {
                if (box.size.width > widest.size.width) widest = box;
            }
        }
        return widest;
    }
    // Reads the row's count from the user defaults, where it outlives the screen. A missing key
    // reads as 0, and a bind puts kBound in place of the count.
    static int builds() {
        return engine::UserDefault::shared().getIntegerForKey(recommender::kCountKey, 0);
    }
    int asked() {
        int n = 0;
        for (const std::string& path : web.paths()) n += path == "/spreader/UpdateUserBind";
        return n;
    }

    // HallScenes holds the address of this member, so TearDown has to uninstall it before the
    // fixture goes.
    playerinfokit::LobbyScenes lobbies;
    peers::WebPeer web{peers::WebPeerOptions{}};
};

TEST_F(PlayerInfoRecommenderTest, ABindSucceedsOnceAndTheRowNeverReturns) {
    PlayerInfoScene* screen = open();
    ASSERT_NE(screen->recommenderBox(), nullptr);
    EXPECT_EQ(builds(), 1);
    type(screen->recommenderBox(), "2046");
    shoot("hall_playerinfo_recommender.png");
    tap(screen->recommenderButton());
    EXPECT_EQ(dialogText(screen), text("HLS_RECOMMEND_INFO_SUCCEED"));
    EXPECT_EQ(asked(), 1);
    EXPECT_FALSE(screen->recommenderBox()->isVisible());
    EXPECT_FALSE(screen->recommenderButton()->isVisible());
    // The bind overwrites the 1 seen above, and that stored mark is what keeps the row away on the
    // next opening.
    EXPECT_EQ(builds(), recommender::kBound);

    // The first screen's scene is replaced here, so its pointer is given the new screen and the
    // old one isn't used again.
    screen = open();
    EXPECT_EQ(screen->recommenderBox(), nullptr) << "bound: the row never returns";
}

TEST_F(PlayerInfoRecommenderTest, AWrongSaltOrASecondBindIsRefusedAndAFailedAnswerShowsNothing) {
    PlayerInfoScene* screen = open();
    // Changed after the peer took its copy in SetUp, so the key sent with the tap doesn't match
    // the one the peer works out.
    Settings::shared().set(recommender::kSaltSetting, "WRONGSLT");
    type(screen->recommenderBox(), "2046");
    tap(screen->recommenderButton());
    EXPECT_EQ(dialogText(screen), text("HLS_RECOMMEND_INFO_FAILED"));
    EXPECT_TRUE(screen->recommenderBox()->isVisible());
    // The refusal's dialog has to be closed, or the later check that nothing is shown would find
    // this one.
    pressOk(screen);

    web.failNext("/spreader/UpdateUserBind", 500);
    // Tapped with no frame after it: the answer, however soon it comes, waits for the next frame.
    enginetest::Fingers::tap(centreOf(screen->recommenderButton()));
    EXPECT_TRUE(screen->isUnexpectionLayerVisible());
    // The first request was the refused one, so the failed one makes two. The peer counts a
    // request before the screen has handled its answer, so the layer must be gone as well.
    ASSERT_TRUE(peers::pumpUntil([&] { return asked() == 2 && !screen->isUnexpectionLayerVisible(); }))
        << "the waiting layer goes with the answer";
    EXPECT_EQ(screen->getChildByTag(BaseScene::kDialogTag), nullptr) << "nothing shown";
    // Still the 1 of the single opening: neither the refusal nor the failed answer has touched the
    // count.
    EXPECT_EQ(builds(), 1);
}

TEST_F(PlayerInfoRecommenderTest, TheBoxAndItsButtonStandApartInsideTheRightPanel) {
    PlayerInfoScene* screen = open();
    const engine::Rect panel = rightPanel(screen);
    // A bounding box is given in its parent's space, and the box and the button have different
    // parents. Both are turned into world space before they are compared.
    const engine::Rect box = plateboxes::inWorld(screen, screen->recommenderBox()->boundingBox());
    const engine::Rect button = plateboxes::inWorld(screen->recommenderButton()->getParent(),
                                                    screen->recommenderButton()->boundingBox());
    for (const engine::Rect& part : {box, button}) {
        // The rectangles are upright, so two opposite corners inside the panel mean that the whole
        // part is inside.
        EXPECT_TRUE(panel.containsPoint(part.origin) &&
                    panel.containsPoint(engine::Vec2(part.maxX(), part.maxY())))
            << plateboxes::describe(part) << " outside the panel " << plateboxes::describe(panel);
    }
    EXPECT_EQ(plateboxes::firstOverlap(box, {button}), "");
}

TEST_F(PlayerInfoRecommenderTest, TheRowShowsOnTheFirstTenBuilds) {
    // Nine builds are written straight into the defaults, which spares nine openings. The next one
    // makes 10 and still has the row; the one after makes 11 without it, so an opening past the
    // limit is counted too.
    engine::UserDefault::shared().setIntegerForKey(recommender::kCountKey, 9);
    EXPECT_NE(open()->recommenderBox(), nullptr) << "the tenth build";
    EXPECT_EQ(builds(), 10);
    EXPECT_EQ(open()->recommenderBox(), nullptr) << "the eleventh";
    EXPECT_EQ(builds(), 11);
}

// Each ground holds both counts at a legible size, inside its own ground, and the two grounds
// stand apart inside the right panel. Counts of up to four digits each read at full size.
TEST_F(PlayerInfoRecommenderTest, TheCountTextsReadOnTheirOwnGrounds) {
    struct Case {
        int flowers, eggs;
        // The least scale the label may be shown at. Eight digits together, as 9999 with 9999 or
        // 12345 with 678, must keep the full size, while the ten digits of the last case may
        // shrink to 0.85.
        float smallestScale;
    };
    const Case cases[] = {{0, 0, 1}, {9999, 9999, 1}, {12345, 678, 1}, {99999, 99999, 0.85f}};
    _tagGetPopularityInfoQuibOK popularity = {};
    popularity.nUserID = 3001;
    popularity.nFlowerCount = 12345;
    popularity.nEggCount = 678;
    // Set before the screen opens, so it is built with counts in hand; the cases then change them
    // on the living screen.
    GameData::sharedGameData()->SetPopularityInfo(&popularity);
    PlayerInfoScene* screen = open();
    const engine::Rect panel = rightPanel(screen);
    for (const Case& c : cases) {
        popularity.nFlowerCount = c.flowers;
        popularity.nEggCount = c.eggs;
        screen->UpdatePopularityInfo(&popularity);
        const std::string counts =
            fillString("HLS_PLAYERINFO_FLOWEREGG_COUNT", {c.flowers, c.eggs});
        // Far to the left of the screen, so the first ground passes. The second must then begin to
        // the right of where the first one ends.
        float lastRight = -1e9f;
        for (auto [groundTag, tag] :
             {std::pair{PlayerInfoScene::kFlowerCountGroundTag, PlayerInfoScene::kFlowerCountTag},
              std::pair{PlayerInfoScene::kEggCountGroundTag, PlayerInfoScene::kEggCountTag}}) {
            engine::Node* ground = screen->getChildByTag(groundTag);
            auto* shown = static_cast<engine::Label*>(ground->getChildByTag(tag));
            EXPECT_EQ(shown->getString(), counts);
            EXPECT_GE(shown->getScale(), c.smallestScale) << counts;
            const engine::Rect text = plateboxes::inWorld(ground, shown->boundingBox());
            const engine::Rect box = ground->boundingBox();
            // Holds the text's left, right and lower edges to the ground. The second point lies
            // just one point above the lower edge, so the height of the label's box plays no part.
            EXPECT_TRUE(box.containsPoint(text.origin) &&
                        box.containsPoint(engine::Vec2(text.maxX(), text.origin.y + 1)))
                << counts << ": " << plateboxes::describe(text) << " outside its ground "
                << plateboxes::describe(box);
            EXPECT_TRUE(panel.containsPoint(box.origin) &&
                        panel.containsPoint(engine::Vec2(box.maxX(), box.maxY())))
                << plateboxes::describe(box) << " outside the panel "
                << plateboxes::describe(panel);
            EXPECT_GT(box.minX(), lastRight) << counts << ": the grounds run into each other";
            lastRight = box.maxX();
        }
    }
    // The last case left 99999 in both counts, so the earlier pair is put back for the picture.
    popularity.nFlowerCount = 12345;
    popularity.nEggCount = 678;
    screen->UpdatePopularityInfo(&popularity);
    shoot("hall_playerinfo_counts.png");
}

TEST(RecommenderRules, TheBoxNamesItsLeadingDigitsWithinAnInt) {
    // Reading stops at the first character that isn't a digit, so "12ab" gives 12 and "ab12" gives
    // 0. The largest int, 2147483647, is still read, while eleven digits give 0 and not a wrapped
    // number.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"12ab", 12}, {"ab12", 0}, {"2147483647", 2147483647}, {"12345678901", 0}};
    for (auto [box, id] : cases) EXPECT_EQ(recommender::readId(box), id) << '"' << box << '"';
}

TEST(RecommenderRules, OnlyAJsonObjectIsAnAnswerAndOnlyStatusOneBinds) {
    using recommender::Reply;
    // The reader keeps two kinds of failure apart. An object whose Status is missing, another
    // number or the text "1" is a refusal; an array, plain words or an empty body is no answer at
    // all.
    const std::pair<const char*, Reply> cases[] = {
        {R"({"Status":1})", Reply::Bound},     {R"({"Status":2})", Reply::Refused},
        {R"({"Status":"1"})", Reply::Refused}, {"{}", Reply::Refused},
        {"[1]", Reply::Unread},                {"not json", Reply::Unread},
        {"", Reply::Unread}};
    for (auto [body, reply] : cases) {
        EXPECT_EQ(recommender::readReply(body, std::strlen(body)), reply) << body;
    }
}

TEST(RecommenderRules, TheUrlCarriesTheIdsAndTheSaltedKey) {
    ASSERT_TRUE(peers::loadTestSettings());
    Settings::shared().set(recommender::kBaseSetting, "http://h");
    // Checked first because the expected key is worked out from this salt; with another one in the
    // settings the address below could not match.
    ASSERT_EQ(Settings::shared().get(recommender::kSaltSetting), "FAKESALT");
    // The three numbers are the new superior, the user and the old superior, in the order in which
    // both the address and the signed text carry them.
    EXPECT_EQ(recommender::bindUrl({7, 3001, 0}),
              "http://h/spreader/UpdateUserBind?newSuperiorUserId=7&userId=3001&oldSuperiorUserId=0"
              "&md5Key=42ecc1f18aba3ec3999ce7854bc73adc");  // md5 of "7|3001|0|FAKESALT"
}

}  // namespace
