/*
 * Lets the player move money between the safe box and the carried deposit, with the booking left
 * until the answer arrives. A save or take-out click stores its amount and asks the listener; on
 * success the matching update method books that stored amount, refreshes both numbers, shows a
 * toast and removes the plane. A take-out that needs a password runs from sureDeposit through the
 * password plane, onPasswordListener, the random key and moveDeposit before updateMoveDeposit can
 * book it. Both clicks read their amount from the amount box, so presets and the owner's
 * suggestions are written into its text.
 */
#include "Classes/hall/scenes/HallMoneyBoxPlane.h"

#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/DepositGetPlane.h"
#include "Classes/hall/scenes/HallDialogKit.h"
#include "Classes/hall/scenes/PasswordPlane.h"
#include "Classes/hall/scenes/SafeBoxAmount.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/Toast.h"
#include "game/framework/SafeBoxListener.h"
#include "platform/base/Log.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/VisibleRect.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using engine::Vec2;

namespace {

constexpr const char* kSheet = "safebox_all.plist";
constexpr const char* kSheetTexture = "safebox_all.pvr.ccz";
constexpr const char* kSafeBoxNotice = "RoomScene::onSafeBoxClick";
constexpr engine::Color3B kTitleBrown{50, 30, 0};

// Adds in 64 bits and clamps to int, so a deposit stops at the limit instead of wrapping:
// 2147483647 plus 1 stays 2147483647.
int clampedSum(int a, int64_t b) {
    return static_cast<int>(std::clamp<int64_t>(a + b, INT_MIN, INT_MAX));
}

// A point at fractions of a node's box, in its parent's space.
Vec2 at(const engine::Node* node, float fx, float fy) {
    // For a box starting at x 100 and 800 wide, fx 0.3 gives 340. The panel is a child of the
    // plane, so these points suit the plane's other children, not the panel's own.
    engine::Rect box = node->boundingBox();
    return Vec2(box.minX() + box.size.width * fx, box.minY() + box.size.height * fy);
}

MoneyBoxPlane* makePlane(int boxDeposit, int gameDeposit, int amount, int cap,
                         SafeBoxListener* listener) {
    return HallMoneyBoxPlane::create(boxDeposit, gameDeposit, amount, cap, listener);
}

}  // namespace

HallMoneyBoxPlane* HallMoneyBoxPlane::create(int boxDeposit, int gameDeposit, int amount, int cap,
                                             SafeBoxListener* listener) {
    auto* plane = new HallMoneyBoxPlane(listener);
    return engine::finishCreate(plane, plane->init(boxDeposit, gameDeposit, amount, cap));
}

void HallMoneyBoxPlane::install() {
    MoneyBoxPlane::installFactory(&makePlane);
}

// --- building ------------------------------------------------------------------------------

bool HallMoneyBoxPlane::init(int boxDeposit, int gameDeposit, int amount, int cap) {
    if (!MoneyBoxPlane::init()) return false;
    boxDeposit_ = boxDeposit;
    addChild(engine::LayerColor::create(hallkit::kVeil), -1);
    setTouchEnabled(true);
    // The frames must be in the cache before anything is built from them, and the panel comes
    // first because the other parts take their positions from its box.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : {kSheet, "base_all.plist", "h_info_dialog.plist"}) {
        frames.addSpriteFramesWithFile(sheet);
    }
    if (!buildPanel()) return false;
    engine::Node* panel = getChildByTag(kPanelTag);
    if (!buildButtons(panel) || !buildAmountBox(panel, gameDeposit, amount, cap)) return false;
    buildTexts(panel, gameDeposit);
    HallEvents::log("dialog_safebox");
    return true;
}

bool HallMoneyBoxPlane::buildPanel() {
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("h_titledialog_bg.png");
    if (!panel) return false;
    panel->setPosition(engine::VisibleRect::center());
    addChild(panel, 0, kPanelTag);
    hallkit::addPanelTitle(this, panel, "HLS_ROOM_SAFEBOX");
    // The two pictures are children of the panel, so they are placed by fractions of its content
    // size and not through at().
    const engine::Size size = panel->getContentSize();
    engine::Scale9Sprite* lower = engine::Scale9Sprite::createWithSpriteFrameName("bg_lower.png");
    engine::Sprite* switcher = engine::Sprite::createWithSpriteFrameName("box_switch.png");
    if (!lower || !switcher) return false;
    lower->setPreferredSize(engine::Size(size.width - 100, size.height * 0.38f));
    lower->setPosition(size.width * 0.5f, size.height * 0.36f);
    panel->addChild(lower);
    switcher->setPosition(size.width * 0.5f, size.height * 0.7f);
    panel->addChild(switcher);
    return true;
}

bool HallMoneyBoxPlane::buildButtons(engine::Node* panel) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The plane claims every touch at priority -10001; the menu's -10129 puts the buttons ahead of
    // it, or they would not get their clicks.
    menu->setTouchPriority(kControlPriority);
    addChild(menu, 3);
    engine::MenuItemImage* save = hallkit::titledButton(
        "suresave.png", "suresavelight.png", "HLS_SAFEBOX_BUTTON_SAVE_TITLE", 40,
        engine::MenuItem::bind(this, &HallMoneyBoxPlane::sureSave));
    engine::MenuItemImage* take = hallkit::titledButton(
        "suredeposit.png", "suredepositlight.png", "HLS_SAFEBOX_BUTTON_TAKE_TITLE", 40,
        engine::MenuItem::bind(this, &HallMoneyBoxPlane::sureDeposit));
    engine::MenuItemImage* close = engine::MenuItemImage::createWithFrameNames(
        "h_dialog_close_normal.png", "h_dialog_close_press.png", "",
        engine::MenuItem::bind(this, &HallMoneyBoxPlane::closeBox));
    if (!save || !take || !close) return false;
    save->setPosition(at(panel, 0.3f, 0.24f));
    take->setPosition(at(panel, 0.7f, 0.24f));
    close->setAnchorPoint(Vec2(1, 1));
    close->setPosition(at(panel, 1, 1) - Vec2(10, 7));
    for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*>{save, take, close}) {
        menu->addChild(item);
    }
    return true;
}

bool HallMoneyBoxPlane::buildAmountBox(engine::Node* panel, int gameDeposit, int amount,
                                       int cap) {
    amountBox_ = hallkit::editBox(engine::Size(306, 80), 10);
    if (!amountBox_) return false;
    amountBox_->setFont("Arial", 42);
    amountBox_->setPlaceHolder(StringUtils::getStringById("HLS_SAFEBOX_TIP"));
    amountBox_->setPlaceholderFont("Arial", 42);
    amountBox_->setPlaceholderFontColor(hallkit::kPlaceholderGrey);
    amountBox_->setTouchPriority(kControlPriority);
    amountBox_->setDelegate(this);
    amountBox_->setPosition(at(panel, 0.5f, 0.42f));
    // A preset amount wins over the cap: amount 200 shows 200; amount 0 with cap 5000 and 3000
    // carried shows 3000; with both 0 the box stays empty and the placeholder shows.
    if (amount > 0) {
        amountBox_->setText(std::to_string(amount));
    } else if (cap > 0) {
        amountBox_->setText(std::to_string(std::min(cap, gameDeposit)));
    }
    addChild(amountBox_, 2, kAmountTag);
    return true;
}

// The two titles over their numbers in the switch's halves, and the hint above the bottom.
void HallMoneyBoxPlane::buildTexts(engine::Node* panel, int gameDeposit) {
    const char* titles[] = {"HLS_PLAYERINFO_SAFEBOXDEPOSITTITLE_SAFEBOX",
                            "HLS_PLAYERINFO_SAFEBOXDEPOSITTITLE_GAME"};
    const int values[] = {boxDeposit_, gameDeposit};
    const int tags[] = {kBoxDepositTag, kGameDepositTag};
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? 0.3f : 0.7f;
        engine::Label* title =
            engine::Label::create(StringUtils::getStringById(titles[i]), "Arial", 35);
        title->setColor(kTitleBrown);
        title->setPosition(at(panel, x, 0.75f));
        addChild(title, 1);
        engine::Label* number = engine::Label::create(std::to_string(values[i]), "Arial", 35);
        number->setColor(hallkit::kNumberRed);
        number->setPosition(at(panel, x, 0.66f));
        addChild(number, 1, tags[i]);
    }
    engine::Label* hint = engine::Label::create(
        StringUtils::getStringById("HLS_SAFEBOX_BUTTON_LITTLE_TIP"), "Arial", 24);
    hint->setColor(hallkit::kHintBrown);
    hint->setPosition(at(panel, 0.5f, 0) + Vec2(0, 60));
    addChild(hint, 1);
}

// --- what the owner tells ------------------------------------------------------------------

void HallMoneyBoxPlane::showBoxDeposit() {
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kBoxDepositTag))) {
        label->setString(fillString("HLS_SAFEBOX_DEPOSIT_UNIT", {boxDeposit_}));
    }
}

void HallMoneyBoxPlane::showGameDeposit(int deposit) {
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kGameDepositTag))) {
        label->setString(fillString("HLS_SAFEBOX_DEPOSIT_UNIT", {deposit}));
    }
}

// Any needsPassword other than 0 sends later take-outs through the password plane.
void HallMoneyBoxPlane::updateBoxDeposit(int deposit, int needsPassword) {
    boxDeposit_ = deposit;
    needsPassword_ = needsPassword;
    showBoxDeposit();
}

// Sends a take-out that needed a password: the random key and the kept password give a key result,
// which goes to the listener with the amount sureDeposit stored, not with what the box holds now.
void HallMoneyBoxPlane::moveDeposit(int randomKey) {
    int keyResult = ICore::sharedCore()->calculateKeyResult(randomKey, password_.c_str());
    listener_->onMoveSaveDeposit(takeAmount_, keyResult);
}

// Books the stored amount: 5000 in the box and 2000 taken leaves 3000. The negation is done in 64
// bits, where no int can overflow. succeed must stay last, since it can drop the final reference
// to the plane.
void HallMoneyBoxPlane::updateMoveDeposit() {
    boxDeposit_ = clampedSum(boxDeposit_, -static_cast<int64_t>(takeAmount_));
    showBoxDeposit();
    showGameDeposit(listener_->onUpdateDeposit(takeAmount_, 0));
    removeChildByTag(kPasswordTag);
    succeed();
}

// The mirror of updateMoveDeposit: the stored save amount is added to the box, and the listener
// gets 1 instead of 0 and returns the carried deposit to show.
void HallMoneyBoxPlane::updateTransferDeposit() {
    boxDeposit_ = clampedSum(boxDeposit_, saveAmount_);
    showBoxDeposit();
    showGameDeposit(listener_->onUpdateDeposit(saveAmount_, 1));
    succeed();
}

// The toast goes on the parent because the plane is about to leave it; the guard keeps the plane
// alive until the method returns. Without a parent neither happens.
void HallMoneyBoxPlane::succeed() {
    engine::RefGuard keep(this);
    if (engine::Node* parent = getParent()) {
        toast("HLS_OPERATE_SUCCEED", parent);
        removeFromParent();
    }
}

// The suggestion is capped by the safe-box deposit: with 3000 kept there, 5000 becomes 3000.
void HallMoneyBoxPlane::updateEditDeposit(int amount) {
    amountBox_->setText(std::to_string(std::min(amount, boxDeposit_)));
}

// Unlike the overload without arguments, this one books nothing and only fills the box.
void HallMoneyBoxPlane::updateTransferDeposit(int amount) {
    amountBox_->setText(std::to_string(amount));
}

void HallMoneyBoxPlane::updatePlaneSalary(int amount) {
    if (auto* gift = dynamic_cast<DepositGetPlane*>(getChildByTag(kGiftTag))) {
        gift->setSalaryEnable(amount);
    }
}

void HallMoneyBoxPlane::queryMoneybox() {
    listener_->onQueryDeposit();
}

const std::string& HallMoneyBoxPlane::amountText() const {
    return amountBox_->getText();
}

// --- the player's actions ------------------------------------------------------------------

void HallMoneyBoxPlane::toast(const char* key, engine::Node* on) {
    Toast::show(StringUtils::getStringById(key), Toast::kShort, on);
}

// The normalised text is written back, so the two buttons later read that and not the raw input.
void HallMoneyBoxPlane::editBoxReturn(engine::EditBox* box) {
    safeboxamount::Normalised result = safeboxamount::normalise(box->getText());
    if (result.negative) toast("HLS_SAFEBOX_NEGATIVE", this);
    box->setText(result.text);
}

void HallMoneyBoxPlane::sureSave(engine::Ref*) {
    HallEvents::record(kSaveEvent);
    engine::NotificationCenter::shared().postNotification(kSafeBoxNotice);
    AudioEngine::shareAudioEngine()->playPressEffect();
    // An empty box ends the click before an amount is stored or sent. saveAmount_ is kept because
    // the success answer carries no amount; updateTransferDeposit adds it then.
    if (amountText().empty()) return toast("HLS_SAFEBOX_TAKE", this);
    saveAmount_ = safeboxamount::amountOf(amountText());
    listener_->onTransferDeposit(saveAmount_);
}

void HallMoneyBoxPlane::sureDeposit(engine::Ref*) {
    HallEvents::record(kTakeEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    if (amountText().empty()) return toast("HLS_SAFEBOX_TAKE", this);
    // The amount is stored before the branch because both ways need it: without a password it is
    // sent at once with key result 0, otherwise it waits for moveDeposit.
    takeAmount_ = safeboxamount::amountOf(amountText());
    if (!needsPassword_) return listener_->onMoveSaveDeposit(takeAmount_, 0);
    if (getChildByTag(kPasswordTag)) return;
    if (PasswordPlane* plane = PasswordPlane::create(this)) {
        addChild(plane, kPasswordZ, kPasswordTag);
    }
}

void HallMoneyBoxPlane::onPasswordListener(const std::string& password) {
    // At most 16 bytes are kept, so 18 lose their last two and a shorter password stays whole. It
    // is a member because the random key arrives later.
    password_ = password.substr(0, kPasswordLength);
    listener_->onGetRndKey();
}

void HallMoneyBoxPlane::closeBox(engine::Ref*) {
    // Removal can release the last reference, so the guard holds the plane until this handler
    // returns.
    engine::RefGuard keep(this);
    HallEvents::record(kCloseEvent);
    engine::NotificationCenter::shared().postNotification(kSafeBoxNotice);
    AudioEngine::shareAudioEngine()->playPressEffect();
    removeFromParent();
}

void HallMoneyBoxPlane::getDeposit(engine::Ref*) {
    platform::log("button_getdeposit");
    if (getChildByTag(kGiftTag)) return;
    if (DepositGetPlane* gift = DepositGetPlane::create()) {
        gift->setPosition(0, 0);
        addChild(gift, kGiftZ, kGiftTag);
    }
}

// --- touches and the stage -----------------------------------------------------------------

void HallMoneyBoxPlane::registerWithTouchDispatcher() {
    // The true makes the handler swallow the touches it claims, and touchBegan claims every one,
    // which also brings their end to touchEnded.
    engine::TouchDispatcher::shared().addTargetedHandler(this, kTouchPriority, true);
}

bool HallMoneyBoxPlane::touchBegan(const engine::Touch&) {
    return true;
}

void HallMoneyBoxPlane::touchEnded(const engine::Touch& touch) {
    if (hallkit::touchInside(getChildByTag(kPanelTag), touch)) return;
    engine::RefGuard keep(this);
    removeFromParent();
}

void HallMoneyBoxPlane::onExit() {
    MoneyBoxPlane::onExit();
    // Of the three sheets init loads, just the safe-box one is dropped here, frames and texture;
    // the next plane's init loads it again.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::shared().removeTextureForKey(kSheetTexture);
}
