/*
 * Shows a dimmed panel about the player's winning streak, with one button that shares a link and
 * one that shares a screenshot. Building the panel reads the stored streak, writes the two text
 * lines and keeps the first as the title of a later link share. A button press disables the button
 * and schedules the share shortly after; the share then hands its content over and closes the
 * panel. The lines, buttons and glows are children of the background, so they follow its scale.
 */
#include "game/table/CShareLayer.h"

#include <cstdio>

#include "common/config/GameConfig.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/NumberLabel.h"
#include "game/framework/MyGameWinApp.h"
#include "game/table/TableHelpers.h"
#include "game/table/TableScreenShot.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

constexpr const char* kSheet = "share_gallery.plist";
constexpr float kLineX = 830;
constexpr float kFirstLineY = 280;
constexpr float kSecondLineY = 220;
constexpr float kButtonsY = 130;
constexpr float kGap = 8;
constexpr float kFontSize = 36;
constexpr float kShareDelay = 0.1f;
constexpr int kAnimationFrames = 4;

// The background's scale for the window's aspect ratio.
float aspectScale() {
    const engine::Size frame = engine::Director::shared().getFrameSize();
    // A frame without height gives ratio 0 and so the smallest scale. Otherwise 3:2 (1.5) takes
    // 0.842, 16:10 (1.6) takes 0.9, 5:3 (1.67) takes 0.935 and 16:9 (1.78) takes 1.
    const float r = frame.height > 0 ? frame.width / frame.height : 0;
    if (r < 1.51f) return 0.842f;
    if (r < 1.61f) return 0.9f;
    if (r < 1.68f) return 0.935f;
    return 1;
}

engine::Label* line(const char* text) {
    engine::Label* label = engine::Label::create(text, "Arial", kFontSize);
    label->setColor(engine::Color3B{255, 255, 255});
    return label;
}

// A button's three states from the frames of the stem: up, selected (sel) and disabled (bla).
engine::MenuItemSprite* shareButton(const std::string& stem, engine::MenuItem::Callback callback) {
    engine::Sprite* up = engine::Sprite::createWithSpriteFrameName(stem + "_up.png");
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(stem + "_sel.png");
    engine::Sprite* disabled = engine::Sprite::createWithSpriteFrameName(stem + "_bla.png");
    // The up and selected pictures are required; a missing disabled picture is passed on as null.
    if (!up || !selected) return nullptr;
    return engine::MenuItemSprite::create(up, selected, disabled, std::move(callback));
}

}  // namespace

CShareLayer* CShareLayer::create(bool promotion, bool noStreak) {
    auto* layer = new CShareLayer(promotion, noStreak);
    return engine::finishCreate(layer, layer->init());
}

CShareLayer::~CShareLayer() {
    // Gives back the reference taken in setLianShengCount.
    if (streakLabel_) streakLabel_->release();
}

void CShareLayer::setLianShengCount(NumberLabel* label) {
    // The new label is retained before the old one is released, so passing the label already held
    // cannot free it in between. Null just drops the held one.
    if (label) label->retain();
    if (streakLabel_) streakLabel_->release();
    streakLabel_ = label;
}

// The result is the ending of a text key, and its digits spell the streaks it covers: 12 stands
// for 1 and 2, 345 for 3 to 5, and 10 for ten and more. A streak of 4 therefore reads
// "G_SHARE_TIP2_345".
int CShareLayer::secondLineIndex(int streak) {
    if (streak <= 0) return 0;
    if (streak <= 2) return 12;
    if (streak <= 5) return 345;
    if (streak <= 7) return 67;
    if (streak <= 9) return 89;
    return 10;
}

bool CShareLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 128))) return false;
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    // Loaded before the frames are looked up by name below.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("share_bg.png");
    if (!background) return false;
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(engine::VisibleRect::leftBottom() + Vec2(0, 100));
    // The constants for the lines and buttons are in the background's unscaled units: at scale
    // 0.9, x 830 appears 747 from the background's left edge.
    background->setScale(aspectScale());
    addChild(background, 0, kBackgroundTag);
    addLines(background);
    addButtons(background);
    return true;
}

void CShareLayer::addLines(engine::Node* background) {
    // Stays 0 when the caller asked for no streak, which selects the texts for zero.
    int streak = 0;
    if (!noStreak_) {
        char key[48];
        // The count is stored per user: user 123 has the key "123_lianshengcount". A user without
        // a stored value counts as 0.
        std::snprintf(key, sizeof key, "%d_lianshengcount", CMyGameWinApp::sharedGpGameWinApp()->GetUserID());
        streak = engine::UserDefault::shared().getIntegerForKey(key, 0);
    }
    // Below two there is no number to show, so one centred text is enough. A negative count reads
    // as 0 here and in secondLineIndex.
    if (streak < 2) {
        const char* text = StringUtils::getStringById(streak == 1 ? "G_SHARE_TIP1_1" : "G_SHARE_TIP1_0");
        engine::Label* first = line(text);
        first->setAnchorPoint(Vec2(0.5f, 0));
        first->setPosition(kLineX, kFirstLineY);
        background->addChild(first, 1, kFirstLineTag);
        title_ = text;
    } else {
        const char* preText = StringUtils::getStringById("G_SHARE_TIP1_PRE");
        const char* afterText = StringUtils::getStringById("G_SHARE_TIP1_AFTER");
        engine::Label* pre = line(preText);
        engine::Label* after = line(afterText);
        NumberLabel* digits = NumberLabel::createWithString(
            std::to_string(streak).c_str(), "game_numandshareicon.plist", "game_numandshareicon.png",
            "share_gallery_num_");
        setLianShengCount(digits);
        // The digits may be missing; the two texts are then still laid out, with nothing between
        // them.
        const float digitsWidth = digits ? digits->getContentSize().width : 0;
        // The three parts are centred on kLineX as one block. With widths of 200, 40 and 160 the
        // block is 416 wide: the first text starts at 622, the digits at 830 and the last text at
        // 878, ending at 1038.
        const float width = pre->getContentSize().width + kGap + digitsWidth + kGap +
                            after->getContentSize().width;
        pre->setAnchorPoint(Vec2(0, 0));
        // The cast drops the fraction, so the row starts on a whole unit.
        pre->setPosition(static_cast<int>(kLineX - width / 2), kFirstLineY);
        background->addChild(pre, 1, kFirstLineTag);
        float x = pre->getPositionX() + pre->getContentSize().width + kGap;
        if (digits) {
            digits->setAnchorPoint(Vec2(0, 0.5f));
            // The digits are anchored at their middle, so they are set from the first text's
            // middle, raised by 6.
            digits->setPosition(x, pre->getPositionY() + pre->getContentSize().height / 2 + 6);
            background->addChild(digits, 10, kDigitsTag);
            x += digitsWidth + kGap;
        }
        after->setAnchorPoint(Vec2(0, 0));
        after->setPosition(x, kFirstLineY);
        background->addChild(after, 1, kAfterTextTag);
        // The digits on screen are a separate picture label, so the title has to join the number
        // in as text.
        title_ = std::string(preText) + std::to_string(streak) + afterText;
    }
    char key[32];
    std::snprintf(key, sizeof key, "G_SHARE_TIP2_%d", secondLineIndex(streak));
    engine::Label* second = line(StringUtils::getStringById(key));
    second->setAnchorPoint(Vec2(0.5f, 0));
    second->setPosition(kLineX, kSecondLineY);
    background->addChild(second, 1, kSecondLineTag);
}

void CShareLayer::addButtons(engine::Node* background) {
    engine::Menu* menu = engine::Menu::create();
    // At the background's origin, so positions inside the menu are also positions in the
    // background; the glows below rely on this.
    menu->setPosition(0, 0);
    // The panel itself accepts each touch it is offered, so the menu needs a priority of its own
    // for the buttons to get theirs.
    menu->setTouchPriority(kMenuPriority);
    background->addChild(menu, 2, kMenuTag);
    auto* friends = shareButton("share_wx_btn_friend",
                                engine::MenuItem::bind(this, &CShareLayer::menuShareFriendareaCallback));
    auto* screenshot = shareButton("share_wx_btn_xuan",
                                   engine::MenuItem::bind(this, &CShareLayer::menuShareWxScreenShot));
    // With either button's pictures missing the menu stays empty, but the panel still opens.
    if (!friends || !screenshot) return;
    // The left edge at 880 and the other button's right edge at 780 leave a gap of 100, centred on
    // kLineX.
    friends->setAnchorPoint(Vec2(0, 0.5f));
    friends->setPosition(880, kButtonsY);
    screenshot->setAnchorPoint(Vec2(1, 0.5f));
    screenshot->setPosition(780, kButtonsY);
    const GameConfig& config = GameData::sharedGameData()->getConfig();
    if (!config.isQrcodeSupport() && !config.isGameCenterSupport()) {
        friends->setVisible(false);
        // The anchor is still the right edge, so half the width is added to centre the lone button
        // on kLineX: one 200 wide spans 730 to 930.
        screenshot->setPositionX(screenshot->getContentSize().width / 2 + kLineX);
    }
    menu->addChild(friends, 0, kFriendButtonTag);
    menu->addChild(screenshot, 0, kScreenShotButtonTag);

    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Share_Animation.plist");
    struct Glow {
        engine::Node* button;
        const char* frame;
        const char* animation;
        const char* stem;
    };
    const Glow glows[] = {{friends, "share_friend0.png", "Share_Friend_Animation", "share_friend"},
                          {screenshot, "share_xuanyao0.png", "Share_XuanYao_Animation", "share_xuanyao"}};
    for (const Glow& glow : glows) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(glow.frame);
        // Only the glow is left out when its frame is missing; the button keeps working.
        if (!sprite) continue;
        // Read after the buttons have their final places, so the glow also follows a screenshot
        // button that was moved to the centre.
        const engine::Rect box = glow.button->boundingBox();
        sprite->setPosition(box.midX(), box.midY());
        // A hidden friend button must not leave its glow behind.
        sprite->setVisible(glow.button->isVisible());
        background->addChild(sprite, 3);
        if (engine::Animation* animation = frameAnimation(glow.animation, glow.stem, kAnimationFrames, 0.15f)) {
            sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
    }
}

void CShareLayer::onEnter() {
    LayerColor::onEnter();
}

void CShareLayer::onExit() {
    LayerColor::onExit();
    stopAllActions();
    cleanup();
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kSheet);
}

void CShareLayer::close() {
    // The removal is deferred because close runs inside the layer's own touch and timer handlers,
    // which must return before the layer goes.
    removeAtFrameEnd(this);
}

// --- the two buttons ----------------------------------------------------------------------------

void CShareLayer::menuShareFriendareaCallback(engine::Ref* sender) {
    // A sender that is not a menu item gives null; the press is then logged but nothing is shared.
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (item && item->isEnabled()) {
        // Disabling the item makes the share happen once: a further press fails the check above
        // and schedules nothing. Nothing here enables it again, since the share ends by closing
        // the panel.
        item->setEnabled(false);
        scheduleOnce(&CShareLayer::popWeixiTimeline, kShareDelay);
    }
    HallEvents::log("ShareLayer_WeixinTimeline");
}

void CShareLayer::menuShareWxScreenShot(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (item && item->isEnabled()) {
        // The same single use as the friend button, with the screenshot as the scheduled step.
        item->setEnabled(false);
        scheduleOnce(&CShareLayer::startScreenShot, kShareDelay);
    }
    HallEvents::log("ShareLayer_WeixinSession");
}

std::string CShareLayer::logoPath() {
    return TableScreenShot::folder() + StringUtils::getStringById("HLS_GAME_NICKNAME") + "_shareLogoCopyBHEx.png";
}

void CShareLayer::popWeixiTimeline(float) {
    const std::string logo = logoPath();
    // The share takes its logo as a file path, but the picture is a sprite frame. It is therefore
    // drawn into a texture and written out once; later shares find the file and skip this.
    if (!engine::FileUtils::shared().isFileExist(logo)) {
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("sharelogo_bh.png")) {
            // Puts the picture's lower left corner at the texture's origin, so it fills a texture
            // of exactly its size.
            picture->setAnchorPoint(Vec2(0, 0));
            picture->setPosition(0, 0);
            const engine::Size size = picture->getContentSize();
            engine::RenderTexture* texture = engine::RenderTexture::create(
                static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
            texture->begin();
            texture->visit(picture);
            texture->end();
            // A failed write is only logged; the share below still goes out with the same path.
            if (!texture->saveToFile(logo)) platform::log("CShareLayer: the logo was not written");
        }
    }
    std::string link = StringUtils::getStringById("HLS_SHARE_DOWNLOAD_WEBSITE");
    // A promotion link ends in the recommender's page: id 123 appends "123.html" to the configured
    // address.
    if (promotion_) link += std::to_string(JniUtils_getRecommenderID()) + ".html";
    // The title is the first line as addLines composed it. The result handler is passed without an
    // object and uses no member, so it does not depend on the panel, which closes right after.
    share::ShareSDK::shared().shareContent(
        kPlatform,
        {{"title", title_}, {"url", link}, {"imagePath", logo}, {"image", logo}, {"type", "2"}},
        &CShareLayer::shareLayerWeixinTimelineShareResultHandler);
    close();
}

void CShareLayer::startScreenShot(float) {
    // The picture is saved first because ShareToWX passes on this path and then closes the panel.
    screenShotPath_ = TableScreenShot::save(this);
    ShareToWX();
}

void CShareLayer::ShareToWX() {
    TableScreenShot::share(screenShotPath_, &CShareLayer::shareLayerWeixinTimelineShareResultHandler);
    close();
}

void CShareLayer::shareLayerWeixinTimelineShareResultHandler(int state, int, const share::Content&,
                                                             const share::Content&) {
    TableScreenShot::logResult(state, "ShareLayer_Timeline_S", "ShareLayer_Timeline_F");
}

void CShareLayer::shareLayerWeixinSessionShareResultHandler(int state, int, const share::Content&,
                                                            const share::Content&) {
    TableScreenShot::logResult(state, "ShareLayer_Session_S", "ShareLayer_Session_F");
}

// --- touches: the panel is modal; a touch that ends anywhere closes it ------------------------------

bool CShareLayer::touchBegan(const engine::Touch&) {
    // Accepting the touch is what brings its end to touchEnded, where the panel closes.
    return true;
}

void CShareLayer::touchEnded(const engine::Touch&) {
    close();
}
