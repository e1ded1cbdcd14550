/*
 * Builds the invitation dialog and passes its shares to an installed bridge of SDK functions. A
 * button press goes through startShare, which closes a gate and schedules a step; the step gathers
 * the texts, link and picture, and share() hands them to the bridge and records the result. A
 * second timer reopens the gate whatever became of the share. Both timers call back into the
 * dialog, so onExit has to cancel them. The promoter setting changes the link, the QR picture and
 * the SMS set-up.
 */
#include "Classes/hall/scenes/ErweimaDialog.h"

#include "Classes/hall/scenes/CheckIn.h"
#include "Classes/hall/scenes/HallDialogKit.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "platform/base/Clock.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/VisibleRect.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>

using engine::Vec2;

namespace hallshare {
namespace {
Bridge& installed() {
    // Created on first use, so bridge() is valid even before install(); its functions are then
    // unset, and callers test them before calling.
    static Bridge bridge;
    return bridge;
}
}  // namespace
void install(Bridge bridge) {
    // Replaces the whole bridge, so functions set by an earlier install don't remain.
    installed() = std::move(bridge);
}
const Bridge& bridge() {
    return installed();
}

void onShareClicked(engine::Node* lobby, engine::Node* shareButton) {
    HallEvents::record(kShareEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    // Removes a dialog left from an earlier press, so the lobby holds at most one under this tag.
    lobby->removeChildByTag(kDialogTag);
    if (ErweimaDialog* dialog = ErweimaDialog::create()) {
        dialog->setPosition(0, 0);
        lobby->addChild(dialog, kDialogZ, kDialogTag);
    }
    engine::UserDefault& store = engine::UserDefault::shared();
    // The day and the cleared first-open mark are stored even if the dialog could not be created,
    // and flushed at once so they don't depend on a later save.
    store.setStringForKey("lastopendate", checkInDayKey(platform::Clock::localTime()));
    store.setIntegerForKey("firstopen", 0);
    store.flush();
    if (shareButton) shareButton->stopAllActions();
}
}  // namespace hallshare

namespace {

// Two keys let both timers run side by side for the same target and be cancelled one by one.
constexpr const char* kStepKey = "ErweimaDialog::share";
constexpr const char* kRecoveryKey = "ErweimaDialog::shareRecovery";
constexpr const char* kPromoterQr = "QRcodeNew.png";

const char* text(const char* key) {
    return StringUtils::getStringById(key);
}

bool promoter() {
    GameData* data = GameData::sharedGameData();
    // Without game data the user counts as no promoter, which selects the packaged picture and the
    // plain link.
    return data && data->getConfig().isDituiSupport();
}

// Width and height from a PNG file's header; false when it is not one.
bool pngSize(const std::string& path, unsigned& width, unsigned& height) {
    std::ifstream file(path, std::ios::binary);
    // The 24 bytes are the signature (8), the chunk length (4), the chunk name IHDR (4), the width
    // (4) and the height (4). A shorter file fails the read.
    unsigned char head[24];
    if (!file.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        return false;
    }
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 1, 44 make 256 + 44 = 300.
    width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

}  // namespace

ErweimaDialog* ErweimaDialog::create() {
    auto* dialog = new ErweimaDialog();
    return engine::finishCreate(dialog, dialog->init());
}

// --- what the dialog shows -----------------------------------------------------------------

std::string ErweimaDialog::downloadLink() {
    std::string link = text("HLS_SHARE_DOWNLOAD_WEBSITE");
    // Joined without a separator: recommender 57 appends "57.html" to the configured text.
    if (promoter()) link += std::to_string(JniUtils_getRecommenderID()) + ".html";
    return link;
}

std::string ErweimaDialog::qrPicture() {
    if (!promoter()) return "qrcode.png";
    // Another application can write the promoter's file: only a PNG of sensible size is taken.
    std::string path = engine::FileUtils::shared().getWritablePath() + kPromoterQr;
    // The result is either a full path or the name of a sprite frame; init tells them apart by
    // comparing with "qrcode.png", so that name must stay the same in both places.
    return usableQrFile(path) ? path : "qrcode.png";
}

bool ErweimaDialog::usableQrFile(const std::string& path) {
    unsigned width = 0, height = 0;
    // The sizes are meaningful only when pngSize succeeds, so it is tested first. A side of 1024
    // passes, 1025 or 0 doesn't.
    return pngSize(path, width, height) && width > 0 && height > 0 && width <= kQrLimit &&
           height <= kQrLimit;
}

std::string ErweimaDialog::sharePicture(const char* picture, const char* suffix) {
    std::string folder = JniUtils_getCommonFilePath();
    if (folder.empty()) folder = engine::FileUtils::shared().getWritablePath();
    std::string path = folder + text("HLS_GAME_NICKNAME") + suffix;
    // A file already at this path is returned as it is, without drawing. The suffix therefore has
    // to differ for each picture, or one share would get the other's image.
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return path;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(picture);
    if (!sprite) return {};
    engine::Size size = sprite->getContentSize();
    // Puts the sprite's lower left corner at the canvas origin. Anchored at its centre, it would
    // lie mostly outside the canvas.
    sprite->setAnchorPoint(Vec2(0, 0));
    engine::RenderTexture* canvas = engine::RenderTexture::create(
        static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    if (!canvas) return {};
    canvas->begin();
    canvas->visit(sprite);
    canvas->end();
    // An empty path tells the caller that nothing could be saved.
    return canvas->saveToFile(path) ? path : std::string();
}

std::string ErweimaDialog::invitationTitle() {
    int count = std::atoi(text("HLS_SHARE_WEIXINTIMELINE_CONTENT_COUNT"));
    // Text that isn't a number gives 0 from atoi, and a remainder by 0 is undefined, so at least
    // one title is assumed. A count of 3 picks a key ending in 0, 1 or 2.
    if (count < 1) count = 1;
    char key[64];
    std::snprintf(key, sizeof key, "HLS_SHARE_WEIXINTIMELINE_CONTENT_%ld", lrand48() % count);
    return text(key);
}

// --- building ------------------------------------------------------------------------------

bool ErweimaDialog::init() {
    if (!initWithColor(hallkit::kVeil)) return false;
    setBackKeyEnabled(true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // Loaded before any sprite is created, because the frame names below are looked up in these
    // sheets.
    for (const char* sheet : {"erweima.plist", "h_info_dialog.plist", "base_all.plist"}) {
        frames.addSpriteFramesWithFile(sheet);
    }
    const Vec2 centre = engine::VisibleRect::center();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("h_titledialog_bg.png");
    if (!background) return false;
    background->setPosition(centre + Vec2(0, 15));
    addChild(background, 0, kBackgroundTag);
    hallkit::addPanelTitle(this, background, "HLS_SHARE_TITLE");
    const engine::Rect box = background->boundingBox();
    engine::Label* invitation =
        engine::Label::create(text("HLS_ERWEIMA_CONTENT"), "Arial", 25, engine::Size(650, 0),
                              engine::TextHAlignment::Left);
    invitation->setColor(hallkit::kDarkBrown);
    invitation->setAnchorPoint(Vec2(0, 1));
    invitation->setPosition(box.minX() + 60, box.maxY() - 120);
    addChild(invitation, 1);
    if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("all_horizonline.png")) {
        engine::Size size = line->getContentSize();
        // Stretches the picture to 750 x 2 whatever its own size: one of 375 x 4 gets the factors
        // 2 and 0.5.
        line->setScale(750 / size.width, 2 / size.height);
        line->setPosition(centre.x, box.maxY() - 200);
        addChild(line, 1);
    }
    engine::Scale9Sprite* frame = engine::Scale9Sprite::createWithSpriteFrameName("all_box2.png");
    if (!frame) return false;
    frame->setPreferredSize(engine::Size(290, 290));
    frame->setAnchorPoint(Vec2(0, 0.5f));
    frame->setPosition(box.minX() + 60, background->getPositionY() - 90);
    addChild(frame, 1);
    std::string qr = qrPicture();
    // The packaged code is a frame in a sheet, the promoter's a file on disk, so each needs its
    // own way of creation. If neither loads, the dialog still opens without a code.
    engine::Sprite* code = qr == "qrcode.png" ? engine::Sprite::createWithSpriteFrameName(qr)
                                              : engine::Sprite::create(qr);
    if (code) {
        // The frame is anchored at its left edge, so 145, half of its 290, centres the code across
        // it.
        code->setPosition(frame->getPosition() + Vec2(145, 3));
        addChild(code, 2, kQrTag);
    }
    if (!buildButtons(background)) return false;
    HallEvents::log("event_Erweima");
    return true;
}

bool ErweimaDialog::buildButtons(engine::Node* background) {
    const Vec2 centre = engine::VisibleRect::center();
    struct Button {
        int tag;
        const char* up;
        const char* down;
        void (ErweimaDialog::*action)(engine::Ref*);
        Vec2 at;
    };
    // The SMS and Weibo entries share one position; the visibility set below shows exactly one of
    // them.
    const Button buttons[] = {
        {kWeChatTag, "btn_wx_up.png", "btn_wx_down.png", &ErweimaDialog::onSharebyWeixinSession, {300, 70}},
        {kTimelineTag, "btn_pyq_up.png", "btn_pyq_down.png", &ErweimaDialog::onSharebyWeixinTimeline, {300, -35}},
        {kSmsTag, "btn_dx_up.png", "btn_dx_down.png", &ErweimaDialog::onSharebySMS, {300, -140}},
        {kWeiboTag, "btn_xlwb_up.png", "btn_xlwb_down.png", &ErweimaDialog::onSharebySinaWeibo, {300, -140}},
    };
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(getTouchPriority() - 1);
    GameData* data = GameData::sharedGameData();
    // Missing game data counts as no SMS support, so the Weibo button is shown.
    const bool bySms = data && data->getConfig().isSharebySMSSupport();
    for (const Button& b : buttons) {
        engine::MenuItemImage* item = engine::MenuItemImage::createWithFrameNames(
            b.up, b.down, "", engine::MenuItem::bind(this, b.action));
        if (!item) return false;
        item->setAnchorPoint(Vec2(1, 1));
        item->setPosition(centre + b.at);
        if (b.tag == kSmsTag) item->setVisible(bySms);
        if (b.tag == kWeiboTag) item->setVisible(!bySms);
        menu->addChild(item, 0, b.tag);
    }
    engine::MenuItemImage* close = engine::MenuItemImage::createWithFrameNames(
        "h_dialog_close_normal.png", "h_dialog_close_press.png", "",
        engine::MenuItem::bind(this, &ErweimaDialog::menuCloseCallback));
    if (!close) return false;
    const engine::Rect box = background->boundingBox();
    close->setAnchorPoint(Vec2(1, 1));
    close->setPosition(Vec2(box.maxX(), box.maxY()) - Vec2(10, 7));
    menu->addChild(close);
    addChild(menu, 1, kMenuTag);
    return true;
}

// --- sharing -------------------------------------------------------------------------------

void ErweimaDialog::startShare(void (ErweimaDialog::*step)(float)) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    // A press while the gate is closed makes its sound but starts nothing.
    if (!allowed_) return;
    allowed_ = false;
    engine::Scheduler& scheduler = engine::Scheduler::shared();
    // The step runs 0.1 s after the press and the gate reopens 1.5 s after it. With a press at 0,
    // one at 1.0 s is ignored and one at 1.6 s is taken. Both callbacks hold a plain pointer to
    // the dialog, which is valid only because onExit unschedules them.
    scheduler.scheduleOnce(this, kStepKey, [this, step](float dt) { (this->*step)(dt); }, kStepDelay);
    scheduler.scheduleOnce(this, kRecoveryKey, [this](float dt) { shareRecovery(dt); }, kRecovery);
}

void ErweimaDialog::onSharebyWeixinSession(engine::Ref*) {
    startShare(&ErweimaDialog::popWeixinSession);
}

void ErweimaDialog::onSharebyWeixinTimeline(engine::Ref*) {
    startShare(&ErweimaDialog::popWeixinTimeline);
}

void ErweimaDialog::onSharebySMS(engine::Ref*) {
    // Logged ahead of the gate in startShare, so ignored presses are logged as well.
    HallEvents::log("Hall_SMS");
    startShare(&ErweimaDialog::popSMS);
}

void ErweimaDialog::onSharebySinaWeibo(engine::Ref*) {
    startShare(&ErweimaDialog::popSinaWeibo);
}

void ErweimaDialog::shareRecovery(float) {
    allowed_ = true;
}

void ErweimaDialog::share(int platform, hallshare::Content content, int success, int failure) {
    // The content is taken by value, so setting the type leaves the caller's map unchanged.
    content["type"] = "2";
    const hallshare::Bridge& sdk = hallshare::bridge();
    // With no share function installed the share ends quietly, and neither result is recorded.
    if (!sdk.shareContent) return;
    // The callback captures just the two event numbers, not the dialog, so the answer may arrive
    // after the dialog has closed. States other than success and failure record nothing.
    sdk.shareContent(platform, content, [success, failure](int state, int) {
        if (state == hallshare::kSuccess) HallEvents::record(success);
        if (state == hallshare::kFail) HallEvents::record(failure);
    });
}

void ErweimaDialog::popWeixinSession(float) {
    // Recorded when the step runs, before the outcome is known; 24 and 25 then stand for success
    // and failure. The other three steps follow the same pattern with their own numbers.
    HallEvents::record(23);
    std::string site = text("HLS_SHARE_OFFICIAL_WEBSITE");
    share(hallshare::kWeChatSession,
          {{"title", invitationTitle()}, {"titleUrl", site}, {"siteUrl", site},
           {"url", downloadLink()}},
          24, 25);
}

void ErweimaDialog::popWeixinTimeline(float) {
    HallEvents::record(26);
    // May be empty when the picture can't be made; the share is still sent, with the path under
    // both keys.
    std::string picture = sharePicture("sharelogo_bh.png", "_shareLogoCopyBHEx.png");
    share(hallshare::kWeChatTimeline,
          {{"title", invitationTitle()}, {"url", downloadLink()}, {"imagePath", picture},
           {"image", picture}},
          27, 28);
}

void ErweimaDialog::popSMS(float) {
    HallEvents::record(32);
    hallshare::Content content{{"content", text("HLS_SHARE_SMS_CONTENT") + downloadLink()},
                               {"type", "2"}};
    const hallshare::Bridge& sdk = hallshare::bridge();
    if (!promoter() && sdk.setPlatformConfig) sdk.setPlatformConfig(hallshare::kSms, content);
    share(hallshare::kSms, content, 33, 34);
}

void ErweimaDialog::popSinaWeibo(float) {
    HallEvents::record(29);
    std::string picture = sharePicture("sharelogo.png", "_shareLogoCopy.png");
    share(hallshare::kSinaWeibo,
          {{"image", picture},
           {"content", std::string(text("HLS_SHARE_SINAWEIBO_CONTENT")) +
                           text("HLS_SHARE_DOWNLOAD_WEBSITE")},
           {"venueName", text("HLS_SHARE_SINAWEIBO_TITLE")}},
          30, 31);
}

// --- closing -------------------------------------------------------------------------------

void ErweimaDialog::menuCloseCallback(engine::Ref*) {
    // Keeps the dialog alive through its own removal. The back key also arrives here, with a null
    // sender, so the sender must not be used.
    engine::RefGuard keep(this);
    AudioEngine::shareAudioEngine()->playPressEffect();
    allowed_ = true;
    removeFromParent();
}

void ErweimaDialog::onExit() {
    engine::Scheduler& scheduler = engine::Scheduler::shared();
    // A share pressed less than 0.1 s before closing is dropped here, before its step has run.
    scheduler.unschedule(this, kStepKey);
    scheduler.unschedule(this, kRecoveryKey);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("erweima.plist");
    engine::TextureCache::shared().removeTextureForKey("erweima.png");
    // The timer that would reopen the gate has just been cancelled, so it is reopened by hand;
    // otherwise a dialog put on stage again would ignore its share buttons.
    allowed_ = true;
    DialogBase::onExit();
}
