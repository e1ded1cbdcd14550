// The player screen's recommender row against the stand-in hall and the stand-in recommender
// service, by touches and typed text; and how the box and the answer are read.
#include "Classes/hall/scenes/PlayerInfoScene.h"
#include "Classes/hall/scenes/RecommenderBind.h"
#include "common/config/Settings.h"
#include "common/session/GameData.h"
#include "common/session/PopularityInfo.h"
#include "common/text/TextFormat.h"
#include "platform/engine/MenuItem.h"
#include "tests/Classes/hall/scenes/PlayerInfoKit.h"
#include "tests/peers/web/WebPeer.h"

namespace {

using accountkit::AccountScenesTest;

class PlayerInfoRecommenderTest : public AccountScenesTest {
protected:
    void SetUp() override {
        GameData::purgeGameData();
        AccountScenesTest::SetUp();
        useRecommenderConfiguration();
        HallScenes::install(&lobbies);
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
        ASSERT_TRUE(peers::loadTestSettings());
    }
    void adjustWorld(peers::HallWorld& world) override {
        peers::HallAccount guest;
        guest.name = "wan~88";
        guest.password = "pass88";
        guest.userId = 3001;
        guest.memberFlags = 1;
        guest.memberStart = 20260101;
        guest.memberEnd = 20991231;
        world.accounts.push_back(guest);
    }
    // Our packaged configuration with the recommender row and the launcher's controls on.
    void useRecommenderConfiguration() {
        playerinfokit::useConfiguration(writable.path(),
                                        {{"isNolauncher", '0'}, {"isSupportDiTuirecommender", '1'}});
        ASSERT_TRUE(GameData::sharedGameData()->getConfig().isSupportDiTuirecommender());
    }
    // The screen in place of the lobby, its entering queries answered.
    PlayerInfoScene* open() {
        engine::Scene* scene = PlayerInfoScene::scene();
        engine::Director::shared().replaceScene(scene);
        engine::Director::shared().step(0);
        auto* screen = static_cast<PlayerInfoScene*>(scene->getChildren().front());
        EXPECT_TRUE(peers::pumpUntil([&] {
            auto* vip = dynamic_cast<engine::Label*>(screen->getChildByTag(PlayerInfoScene::kVipTextTag));
            return vip && vip->getString() != text("HLS_VIP_TIP_NOT_VIP") &&
                   !screen->isUnexpectionLayerVisible();
        }));
        return screen;
    }
    static int builds() {
        return engine::UserDefault::shared().getIntegerForKey(recommender::kCountKey, 0);
    }
    int asked() {
        int n = 0;
        for (const std::string& path : web.paths()) n += path == "/spreader/UpdateUserBind";
        return n;
    }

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
    EXPECT_EQ(builds(), recommender::kBound);

    screen = open();
    EXPECT_EQ(screen->recommenderBox(), nullptr) << "bound: the row never returns";
}

TEST_F(PlayerInfoRecommenderTest, AWrongSaltOrASecondBindIsRefusedAndAFailedAnswerShowsNothing) {
    PlayerInfoScene* screen = open();
    Settings::shared().set(recommender::kSaltSetting, "WRONGSLT");
    type(screen->recommenderBox(), "2046");
    tap(screen->recommenderButton());
    EXPECT_EQ(dialogText(screen), text("HLS_RECOMMEND_INFO_FAILED"));
    EXPECT_TRUE(screen->recommenderBox()->isVisible());
    pressOk(screen);

    web.failNext("/spreader/UpdateUserBind", 500);
    tap(screen->recommenderButton());
    EXPECT_TRUE(screen->isUnexpectionLayerVisible());
    ASSERT_TRUE(peers::pumpUntil([&] { return asked() == 2 && !screen->isUnexpectionLayerVisible(); }))
        << "the waiting layer goes with the answer";
    EXPECT_EQ(screen->getChildByTag(BaseScene::kDialogTag), nullptr) << "nothing shown";
    EXPECT_EQ(builds(), 1);
}

TEST_F(PlayerInfoRecommenderTest, TheRowShowsOnTheFirstTenBuilds) {
    engine::UserDefault::shared().setIntegerForKey(recommender::kCountKey, 9);
    EXPECT_NE(open()->recommenderBox(), nullptr) << "the tenth build";
    EXPECT_EQ(builds(), 10);
    EXPECT_EQ(open()->recommenderBox(), nullptr) << "the eleventh";
    EXPECT_EQ(builds(), 11);
}

// Each ground holds both counts, as wide as its own ground at most: the two never overlap.
TEST_F(PlayerInfoRecommenderTest, TheCountTextsStayOnTheirOwnGrounds) {
    _tagGetPopularityInfoQuibOK popularity = {};
    popularity.nUserID = 3001;
    popularity.nFlowerCount = 12345;
    popularity.nEggCount = 678;
    GameData::sharedGameData()->SetPopularityInfo(&popularity);
    PlayerInfoScene* screen = open();
    const std::string counts = fillString("HLS_PLAYERINFO_FLOWEREGG_COUNT", {12345, 678});
    float lastRight = -1e9f;
    for (auto [ground, tag] : {std::pair{PlayerInfoScene::kFlowerCountGroundTag, PlayerInfoScene::kFlowerCountTag},
                               std::pair{PlayerInfoScene::kEggCountGroundTag, PlayerInfoScene::kEggCountTag}}) {
        engine::Node* under = screen->getChildByTag(ground);
        auto* shown = static_cast<engine::Label*>(under->getChildByTag(tag));
        EXPECT_EQ(shown->getString(), counts);
        const float left = under->convertToWorldSpace(shown->boundingBox().origin).x;
        const float right = left + shown->boundingBox().size.width;
        const float groundLeft = under->convertToWorldSpace(engine::Vec2(0, 0)).x;
        EXPECT_GE(left + 0.01f, groundLeft) << tag;
        EXPECT_LE(right, groundLeft + under->getContentSize().width + 0.01f) << tag;
        EXPECT_GE(left + 0.01f, lastRight) << "the counts overlap";
        lastRight = right;
    }
    shoot("hall_playerinfo_counts.png");
}

TEST(RecommenderRules, TheBoxNamesItsLeadingDigitsWithinAnInt) {
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"12ab", 12}, {"ab12", 0}, {"2147483647", 2147483647}, {"12345678901", 0}};
    for (auto [box, id] : cases) EXPECT_EQ(recommender::readId(box), id) << '"' << box << '"';
}

TEST(RecommenderRules, OnlyAJsonObjectIsAnAnswerAndOnlyStatusOneBinds) {
    using recommender::Reply;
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
    ASSERT_EQ(Settings::shared().get(recommender::kSaltSetting), "FAKESALT");
    EXPECT_EQ(recommender::bindUrl({7, 3001, 0}),
              "http://h/spreader/UpdateUserBind?newSuperiorUserId=7&userId=3001&oldSuperiorUserId=0"
              "&md5Key=42ecc1f18aba3ec3999ce7854bc73adc");  // md5 of "7|3001|0|FAKESALT"
}

}  // namespace
