/*
 * Builds the password entry and routes its touches. init lays out the panel and text, then
 * buildControls adds the buttons and the box one priority step ahead of the plane, which swallows
 * whatever they do not take. The entered text leaves only through sure; cancel and a touch
 * released off the panel both remove the plane.
 */
#include "Classes/hall/scenes/PasswordPlane.h"

#include "Classes/hall/scenes/HallDialogKit.h"
#include "Classes/hall/scenes/PasswordListener.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

PasswordPlane* PasswordPlane::create(PasswordListener* listener) {
    auto* plane = new PasswordPlane(listener);
    return engine::finishCreate(plane, plane->init());
}

bool PasswordPlane::init() {
    if (!initWithColor(hallkit::kVeil)) return false;
    setTouchEnabled(true);
    const Vec2 centre = engine::VisibleRect::center();
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("h_info_dialog_bg.png");
    if (!panel) return false;
    panel->setPosition(centre);
    addChild(panel, 0, kPanelTag);
    engine::Label* text = engine::Label::create(
        StringUtils::getStringById("HLS_SAFEBOX_PASSWORD_CONTENT"), "Arial", 34,
        engine::Size(550, 124), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text->setColor(hallkit::kDarkBrown);
    text->setPosition(centre + Vec2(0, 80));
    addChild(text, 1);
    return buildControls(centre);
}

bool PasswordPlane::buildControls(Vec2 centre) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The plane claims every touch that reaches it, so the menu must be asked first or its buttons
    // would never react.
    menu->setTouchPriority(kControlPriority);
    addChild(menu, 2);
    const char* titles[] = {"HLS_SAFEBOX_SURE", "HLS_SAFEBOX_CANCEL"};
    for (int i = 0; i < 2; ++i) {
        engine::MenuItemImage* button = hallkit::titledButton(
            "button_submit_up.png", "button_submit_sel.png", titles[i], 32,
            engine::MenuItem::bind(this, i == 0 ? &PasswordPlane::sure : &PasswordPlane::cancel));
        if (!button) return false;
        // Half the width keeps the inner edges 36 units from the centre whatever the picture's
        // size: a button 200 wide is centred at -136 or +136.
        float half = button->getContentSize().width / 2;
        button->setPosition(centre + Vec2(i == 0 ? -36 - half : 36 + half, -83));
        menu->addChild(button);
    }
    box_ = hallkit::editBox(engine::Size(510, 54), kMaxLength);
    if (!box_) return false;
    box_->setInputFlag(engine::EditBox::InputFlag::Password);
    box_->setAnchorPoint(Vec2(0.5f, 1));
    box_->setPosition(centre + Vec2(0, 30));
    box_->setTouchPriority(kControlPriority);
    box_->setDelegate(this);
    addChild(box_, 2, kBoxTag);
    return true;
}

// Registers at -10131, three steps ahead of the -10128 that getTouchPriority reports; the last
// argument makes claimed touches stop here.
void PasswordPlane::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedHandler(this, kTouchPriority, true);
}

bool PasswordPlane::touchBegan(const engine::Touch&) {
    return true;
}

// Only the point of release counts: a drag from the panel to the outside closes the plane, one
// from outside onto the panel does not.
void PasswordPlane::touchEnded(const engine::Touch& touch) {
    if (!hallkit::touchInside(getChildByTag(kPanelTag), touch)) removeFromParent();
}

void PasswordPlane::sure(engine::Ref*) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    // An empty box gives just the sound. The listener may remove the plane during this call, so
    // nothing follows it.
    if (listener_ && !box_->getText().empty()) listener_->onPasswordListener(box_->getText());
}

void PasswordPlane::cancel(engine::Ref*) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    removeFromParent();
}
