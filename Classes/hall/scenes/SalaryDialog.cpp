/*
 * Shows the salary waiting to be collected and asks the hall core to pay it out. create runs init,
 * which lays out the panel, texts and buttons; setSalaryDeposit then supplies the amount that the
 * label shows and menuSubmitCallback sends. The touch methods pass each touch to the close menu or
 * the receive button and remember in two flags which of them took it. Closing can happen inside a
 * control's callback, so the closing paths hold a reference to the dialog while they run.
 */
#include "Classes/hall/scenes/SalaryDialog.h"

#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/HallDialogKit.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/InRectBG.h"
#include "common/ui/StandardButton.h"
#include "common/ui/Toast.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

constexpr engine::Color3B kAmountBrown{125, 45, 0};
constexpr engine::Color3B kUnitGreen{15, 135, 0};

}  // namespace

SalaryDialog* SalaryDialog::create(int unitSalary) {
    auto* dialog = new SalaryDialog();
    return engine::finishCreate(dialog, dialog->init(unitSalary));
}

// The frames are loaded before the panel sprite looks one up by name. The panel must keep
// kPanelTag, because touchEnded finds it by that tag to tell inside from outside. The event is
// logged last, so a dialog that fails to build is not counted.
bool SalaryDialog::init(int unitSalary) {
    if (!initWithColor(hallkit::kVeil)) return false;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("h_info_dialog.plist");
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("h_titledialog_bg.png");
    if (!panel) return false;
    panel->setPosition(engine::VisibleRect::center());
    addChild(panel, 0, kPanelTag);
    hallkit::addPanelTitle(this, panel, "HLS_ROOM_SALARY");
    buildTexts(panel, unitSalary);
    if (!buildButtons()) return false;
    HallEvents::log("event_salary");
    return true;
}

void SalaryDialog::buildTexts(engine::Node* panel, int unitSalary) {
    const engine::Size size = panel->getContentSize();
    // The amount and its background centre an eighth of the panel's height above the panel's
    // position: a panel 400 high puts them 50 up.
    const Vec2 middle = panel->getPosition() + Vec2(0, size.height / 8);
    InRectBG* inner = InRectBG::Create(engine::Size(size.width * 0.8f, size.height / 3));
    if (inner) {
        inner->setPosition(middle);
        addChild(inner, 0);
    }
    amountText_ = engine::Label::create(fillString("HLS_SALARY_MONEY", {0}), "Arial", 80);
    amountText_->setColor(kAmountBrown);
    amountText_->setPosition(middle);
    addChild(amountText_, 1);
    engine::Rect box = panel->boundingBox();
    engine::Label* first =
        engine::Label::create(StringUtils::getStringById("HLS_SALARY_TIP1"), "Arial", 24);
    first->setColor(hallkit::kHintBrown);
    first->setAnchorPoint(Vec2(0, 1));
    first->setPosition(box.origin + Vec2(140, 80));
    addChild(first, 1);
    engine::Label* second =
        engine::Label::create(fillString("HLS_SALARY_TIP2", {unitSalary}), "Arial", 24,
                              engine::Size(460, 70), engine::TextHAlignment::Left);
    second->setColor(kUnitGreen);
    second->setAnchorPoint(Vec2(0, 1));
    // Both labels are anchored at their top left, so starting at the first one's right edge puts
    // them side by side; a longer first text pushes the second along.
    second->setPosition(first->getPosition() + Vec2(first->getContentSize().width, 0));
    addChild(second, 1);
}

bool SalaryDialog::buildButtons() {
    const Vec2 centre = engine::VisibleRect::center();
    receive_ = standardButtonWithTitle("button_submit_up.png", "button_submit_sel.png",
                                       StringUtils::getStringById("HLS_SALARY_RECEIVE"), this,
                                       &SalaryDialog::menuSubmitCallback,
                                       engine::ControlEvent::TouchUpInside, kButtonPriority);
    engine::MenuItemImage* close = engine::MenuItemImage::createWithFrameNames(
        "h_dialog_close_normal.png", "h_dialog_close_press.png", "",
        engine::MenuItem::bind(this, &SalaryDialog::menuCloseCallback));
    if (!receive_ || !close) return false;
    receive_->setAnchorPoint(Vec2(0.5f, 1));
    receive_->setPosition(centre - Vec2(0, 105));
    addChild(receive_, 1);
    close->setAnchorPoint(Vec2(1, 1));
    close->setPosition(centre + Vec2(470, 303));
    closeMenu_ = engine::Menu::create();
    closeMenu_->setPosition(0, 0);
    closeMenu_->addChild(close);
    addChild(closeMenu_, 1);
    return true;
}

// The only place that changes amount_, so the number shown and the number sent stay the same. It
// needs amountText_, which init creates.
void SalaryDialog::setSalaryDeposit(int amount) {
    amount_ = amount;
    amountText_->setString(fillString("HLS_SALARY_MONEY", {amount}));
}

void SalaryDialog::menuSubmitCallback(engine::Ref*, unsigned) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    // An amount of 0, the value held until setSalaryDeposit is called, stops here and no request
    // is sent.
    if (amount_ < 1) {
        Toast::show(StringUtils::getStringById("HLS_NO_SALARY"), Toast::kShort, this);
        return;
    }
    ICore* core = ICore::sharedCore();
    core->takeSalaryDeposit(core->getUserId(), amount_);
}

void SalaryDialog::menuCloseCallback(engine::Ref*) {
    // Removal may drop the last reference to the dialog, so the guard keeps it alive until the
    // method returns.
    engine::RefGuard keep(this);
    AudioEngine::shareAudioEngine()->playPressEffect();
    removeFromParent();
}

// --- touches: the close menu first, then the receive button --------------------------------

bool SalaryDialog::touchBegan(const engine::Touch& touch) {
    menuTouched_ = closeMenu_->touchBegan(touch);
    // The short circuit keeps the receive button from seeing a touch the menu has taken, so at
    // most one flag is set.
    buttonTouched_ = !menuTouched_ && receive_->touchBegan(touch);
    return true;
}

void SalaryDialog::touchMoved(const engine::Touch& touch) {
    if (menuTouched_) closeMenu_->touchMoved(touch);
    if (buttonTouched_) receive_->touchMoved(touch);
}

void SalaryDialog::touchEnded(const engine::Touch& touch) {
    engine::RefGuard keep(this);
    if (menuTouched_) closeMenu_->touchEnded(touch);
    if (buttonTouched_) receive_->touchEnded(touch);
    menuTouched_ = buttonTouched_ = false;
    // The close item may already have removed the dialog; getParent() is then null and it is not
    // removed twice. A touch that began on the panel but ends outside it closes the dialog too.
    if (getParent() && !hallkit::touchInside(getChildByTag(kPanelTag), touch)) {
        removeFromParent();
    }
}

void SalaryDialog::touchCancelled(const engine::Touch& touch) {
    if (menuTouched_) closeMenu_->touchCancelled(touch);
    if (buttonTouched_) receive_->touchCancelled(touch);
    menuTouched_ = buttonTouched_ = false;
}
