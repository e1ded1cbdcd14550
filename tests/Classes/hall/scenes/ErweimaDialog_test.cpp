// The invitation dialog: one share every 1.5 s at the most, what each platform is sent, the
// pictures it makes, and the results it records, over a recording sharing bridge.
#include "Classes/hall/scenes/CheckIn.h"
#include "Classes/hall/scenes/ErweimaDialog.h"
#include "platform/base/Clock.h"
#include "platform/engine/Actions.h"
#include "platform/engine/UserDefault.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "tests/Classes/hall/scenes/ScreenKit.h"
#include "tests/peers/TestSettings.h"
#include "tests/platform/engine/TempFolder.h"

#include <filesystem>

namespace moneytest {
namespace {

struct RecordingEvents : HallEvents {
    std::vector<int> events;
    void logEvent(const char*, const std::map<std::string, std::string>*) override {}
    void recordHallEvent(int event) override { events.push_back(event); }
};

class ErweimaDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peers::loadTestSettings());
        engine::FileUtils::shared().setWritablePath(writable.path());
        engine::Director::shared().reset();
        render::Renderer::install();
        HallEvents::install(&events);
        GameData::sharedGameData()->getConfig().loadConfigure();
        hallshare::install({[this](int platform, const hallshare::Content& content,
                                   hallshare::Result result) {
                                shares.push_back({platform, content});
                                result(state, platform);
                            },
                            [this](int platform, const hallshare::Content& content) {
                                configs.push_back({platform, content});
                            }});
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(32, 72, 56, 255), 1280, 720));
        engine::Director::shared().runWithScene(scene);
        engine::Director::shared().step(0);
        dialog = ErweimaDialog::create();
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog, 90, 9);
        engine::Director::shared().step(0);
    }
    void TearDown() override {
        hallshare::install({});
        HallEvents::install(nullptr);
        engine::RenderTexture::setPainter(nullptr);
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
    }
    engine::Node* button(int tag) {
        return dialog->getChildByTag(ErweimaDialog::kMenuTag)->getChildByTag(tag);
    }
    static void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine::Director::shared().step(0.05f);
    }
    bool recorded(int event) {
        return std::find(events.events.begin(), events.events.end(), event) != events.events.end();
    }

    struct Shared {
        int platform;
        hallshare::Content content;
    };
    enginetest::TempFolder writable;
    RecordingEvents events;
    std::vector<Shared> shares, configs;
    int state = hallshare::kSuccess;
    engine::Scene* scene = nullptr;
    ErweimaDialog* dialog = nullptr;
};

TEST_F(ErweimaDialogTest, TwoSharesWithinOneAndAHalfSecondsStartOnlyTheFirst) {
    shoot(scene, "hall_share.png");
    tap(button(ErweimaDialog::kWeChatTag));
    EXPECT_TRUE(shares.empty()) << "the share step comes 0.1 s later";
    run(0.5f);
    ASSERT_EQ(shares.size(), 1u);
    tap(button(ErweimaDialog::kTimelineTag));
    run(0.5f);
    EXPECT_EQ(shares.size(), 1u) << "within 1.5 s of the first";
    run(0.6f);
    EXPECT_TRUE(dialog->shareAllowed());
    tap(button(ErweimaDialog::kTimelineTag));
    run(0.2f);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[1].platform, hallshare::kWeChatTimeline);
}

TEST_F(ErweimaDialogTest, WhatEachPlatformIsSent) {
    const bool bySms = GameData::sharedGameData()->getConfig().isSharebySMSSupport();
    EXPECT_EQ(button(ErweimaDialog::kSmsTag)->isVisible(), bySms);
    EXPECT_EQ(button(ErweimaDialog::kWeiboTag)->isVisible(), !bySms) << "one takes the other's place";

    dialog->popWeixinSession(0);
    dialog->popWeixinTimeline(0);
    dialog->popSMS(0);
    dialog->popSinaWeibo(0);
    ASSERT_EQ(shares.size(), 4u);
    const std::string link = StringUtils::getStringById("HLS_SHARE_DOWNLOAD_WEBSITE");
    const hallshare::Content& chat = shares[0].content;
    EXPECT_EQ(shares[0].platform, hallshare::kWeChatSession);
    EXPECT_EQ(chat.at("url"), link);
    EXPECT_EQ(chat.at("titleUrl"), StringUtils::getStringById("HLS_SHARE_OFFICIAL_WEBSITE"));
    EXPECT_EQ(chat.at("type"), "2");
    EXPECT_FALSE(chat.at("title").empty()) << "one of the counted titles";

    // Regression: with no shared folder the pictures went to the working directory.
    const std::string picture = shares[1].content.at("imagePath");
    EXPECT_EQ(picture.rfind(engine::FileUtils::shared().getWritablePath(), 0), 0u) << picture;
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(shares[1].content.at("image"), picture);

    EXPECT_EQ(shares[2].platform, hallshare::kSms);
    EXPECT_EQ(shares[2].content.at("content"),
              StringUtils::getStringById("HLS_SHARE_SMS_CONTENT") + link);
    ASSERT_EQ(configs.size(), 1u) << "without the promoter the SMS content is configured first";
    EXPECT_EQ(configs[0].platform, hallshare::kSms);

    EXPECT_EQ(shares[3].platform, hallshare::kSinaWeibo);
    EXPECT_EQ(shares[3].content.at("venueName"),
              StringUtils::getStringById("HLS_SHARE_SINAWEIBO_TITLE"));
    EXPECT_TRUE(std::filesystem::exists(shares[3].content.at("image")));
    for (int event : {23, 24, 26, 27, 32, 33, 29, 30}) EXPECT_TRUE(recorded(event)) << event;

    state = hallshare::kFail;
    dialog->popWeixinSession(0);
    EXPECT_TRUE(recorded(25));
}

// Regression: the chat share picked modulo 5 whatever the number of titles.
TEST_F(ErweimaDialogTest, TheTitlesAreTheCountedOnes) {
    std::set<std::string> counted;
    int count = std::atoi(StringUtils::getStringById("HLS_SHARE_WEIXINTIMELINE_CONTENT_COUNT"));
    for (int i = 0; i < std::max(count, 1); ++i) {
        counted.insert(StringUtils::getStringById(
            ("HLS_SHARE_WEIXINTIMELINE_CONTENT_" + std::to_string(i)).c_str()));
    }
    for (int i = 0; i < 50; ++i) EXPECT_EQ(counted.count(ErweimaDialog::invitationTitle()), 1u);
    EXPECT_EQ(ErweimaDialog::qrPicture(), "qrcode.png") << "without the promoter";
}

TEST_F(ErweimaDialogTest, ClosingCancelsThePendingShare) {
    tap(button(ErweimaDialog::kWeChatTag));
    dialog->menuCloseCallback(nullptr);
    run(0.5f);
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(scene->getChildByTag(9), nullptr);
}

// Regression: the promoter's QR file, which other applications can write, was shown whatever
// it held.
TEST_F(ErweimaDialogTest, OnlyAPngOfSensibleSizeIsTakenAsTheQrPicture) {
    engine::RenderTexture* picture = engine::RenderTexture::create(200, 200);
    ASSERT_TRUE(picture->saveToFile("good.png"));
    const std::string folder = engine::FileUtils::shared().getWritablePath();
    EXPECT_TRUE(ErweimaDialog::usableQrFile(folder + "good.png"));
    auto write = [&](const char* name, const std::string& bytes) {
        std::FILE* file = std::fopen((folder + name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return folder + name;
    };
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x00\x10\x00\x00\x00\x10\x00\x00", 24);
    EXPECT_FALSE(ErweimaDialog::usableQrFile(write("huge.png", huge))) << "1,048,576 a side";
    EXPECT_FALSE(ErweimaDialog::usableQrFile(write("text.png", "not a picture at all, no")));
    EXPECT_FALSE(ErweimaDialog::usableQrFile(write("short.png", "\x89PNG")));
    EXPECT_FALSE(ErweimaDialog::usableQrFile(folder + "missing.png"));
}

TEST_F(ErweimaDialogTest, TheLobbysShareButton) {
    engine::Node* lobby = engine::Node::create();
    scene->addChild(lobby);
    engine::Node* glitter = engine::Node::create();
    lobby->addChild(glitter);
    glitter->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    hallshare::onShareClicked(lobby, glitter);
    EXPECT_NE(dynamic_cast<ErweimaDialog*>(lobby->getChildByTag(hallshare::kDialogTag)), nullptr);
    EXPECT_TRUE(recorded(hallshare::kShareEvent));
    engine::UserDefault& store = engine::UserDefault::shared();
    EXPECT_EQ(store.getStringForKey("lastopendate"), checkInDayKey(platform::Clock::localTime()));
    EXPECT_EQ(store.getIntegerForKey("firstopen", 1), 0);
    EXPECT_EQ(glitter->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace moneytest
