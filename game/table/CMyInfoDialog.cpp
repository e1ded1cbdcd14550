/*
 * Puts a dimming layer with a message and two buttons over the table and turns each way of
 * answering into one of two calls on the table. The continue button, the back key and a tap ending
 * outside the background all reach menuContinueButtonCallback; the exit button alone reaches
 * menuExitButtonCallback. The dialog does not remove itself in either case, so taking it down is
 * left to the table. The table pointer is not retained and must stay valid while the dialog can
 * receive input.
 */
#include "game/table/CMyInfoDialog.h"

#include "common/session/HallEvents.h"
#include "game/table/CMyBtnSprite.h"
#include "game/table/OfflineExitTable.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {
constexpr int kButtonTitleLeft = 1234;
constexpr int kButtonTitleRight = 1235;
}

CMyInfoDialog* CMyInfoDialog::create(OfflineExitTable* game, const std::string& text,
                                     engine::MenuItem::Callback continueCallback,
                                     engine::MenuItem::Callback exitCallback) {
    auto* dialog = new CMyInfoDialog();
    return engine::finishCreate(
        dialog, dialog->init(game, text, std::move(continueCallback), std::move(exitCallback)));
}

bool CMyInfoDialog::init(OfflineExitTable* game, const std::string& text, engine::MenuItem::Callback,
                         engine::MenuItem::Callback) {
    game_ = game;
    // Black at alpha 153 of 255 covers what lies beneath at 60 percent.
    if (!initWithColor(engine::Color4B(0, 0, 0, 153))) return false;
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    setTouchPriority(kTouchPriority);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("h_info_dialog.plist");
    frames.addSpriteFramesWithFile("base_all.plist");
    const Vec2 centre = engine::VisibleRect::center();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("h_info_dialog_bg.png");
    // Without the background there is no dialog, as touchEnded measures taps against it.
    if (!background) return false;
    background->setPosition(centre);
    addChild(background, 0, kBackgroundTag);

    message_ = engine::Label::create(text, "Arial", 36, engine::Size(540, 320),
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    message_->setColor(engine::Color3B{83, 67, 46});
    message_->setPosition(centre.x, centre.y + 88);
    addChild(message_, 1);

    // The cancel picture belongs to continuing, since it cancels the leaving; the sure picture
    // confirms the exit.
    engine::Sprite* continueNormal = CMyBlueNormalBtnSprite::create("btn_exit_cancel.png");
    engine::Sprite* continuePressed = CMyBluePressBtnSprite::create("btn_exit_cancel.png");
    engine::Sprite* exitNormal = CMyGreenNormalBtnSprite::create("btn_exit_sure.png");
    engine::Sprite* exitPressed = CMyGreenPressBtnSprite::create("btn_exit_sure.png");
    // A missing button picture still counts as success: the dialog then has its message and no
    // menu, and can be answered by a tap outside or the back key.
    if (!continueNormal || !continuePressed || !exitNormal || !exitPressed) return true;
    auto* keepOn = engine::MenuItemSprite::create(
        continueNormal, continuePressed, engine::MenuItem::bind(this, &CMyInfoDialog::menuContinueButtonCallback));
    auto* leave = engine::MenuItemSprite::create(
        exitNormal, exitPressed, engine::MenuItem::bind(this, &CMyInfoDialog::menuExitButtonCallback));
    // The offsets add up to 138 below the centre, and half the item's height is added back. An
    // item 50 high is placed at centre.y - 113. The x offsets put the two buttons 133 to either
    // side.
    const float y = centre.y - 63 - 50 - 25 + keepOn->getContentSize().height / 2;
    keepOn->setPosition(centre.x - 18 - 115, y);
    leave->setPosition(centre.x + 18 + 115, y);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // One below the dialog's own priority, so that the buttons get a touch ahead of touchBegan,
    // which claims everything.
    menu->setTouchPriority(kMenuPriority);
    menu->addChild(keepOn, 0, kContinueTag);
    menu->addChild(leave, 0, kExitTag);
    addChild(menu, 3, kMenuTag);
    return true;
}

// A null title leaves that button's text alone, and a button that is null or has no Label under
// its title tag is passed over.
void CMyInfoDialog::setButtonsTitle(const char* left, const char* right) {
    const std::pair<engine::MenuItem*, const char*> buttons[] = {{leftButton_, left}, {rightButton_, right}};
    const int tags[] = {kButtonTitleLeft, kButtonTitleRight};
    for (int i = 0; i < 2; ++i) {
        if (!buttons[i].first || !buttons[i].second) continue;
        if (auto* title = dynamic_cast<engine::Label*>(buttons[i].first->getChildByTag(tags[i]))) {
            title->setString(buttons[i].second);
        }
    }
}

void CMyInfoDialog::setTouchPriority(int priority) {
    LayerColor::setTouchPriority(priority);
}

void CMyInfoDialog::menuContinueButtonCallback(engine::Ref* sender) {
    if (game_) game_->menuContinueButtonCallback(sender);
}

void CMyInfoDialog::menuExitButtonCallback(engine::Ref* sender) {
    // The event is logged before the table acts, and also when there is no table.
    HallEvents::log("event_singlegame_quit");
    if (game_) game_->menuExitButtonCallback(sender);
}

// Claiming each touch brings its end to touchEnded and keeps it from the table below.
bool CMyInfoDialog::touchBegan(const engine::Touch&) {
    return true;
}

// Only the end point counts: a touch that starts on the background and is dragged off it continues
// the game. The point is converted to this layer's space because boundingBox is in the parent's
// coordinates.
void CMyInfoDialog::touchEnded(const engine::Touch& touch) {
    engine::Node* background = getChildByTag(kBackgroundTag);
    if (background && background->boundingBox().containsPoint(convertToNodeSpace(touch.getLocation()))) {
        return;
    }
    // The table's continue handler receives a null sender here and from the back key, so it must
    // not rely on one.
    menuContinueButtonCallback(nullptr);
}

void CMyInfoDialog::keyBackClicked() {
    menuContinueButtonCallback(nullptr);
}
