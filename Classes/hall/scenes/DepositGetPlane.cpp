/*
 * Shows how much silver the user can collect, with buttons to collect it, to charge and to close.
 * Entering the scene disables the collect button and asks the core for the amount; setSalaryEnable
 * then stores the amount, shows it and enables the button if it is positive. A press on collect
 * sends that stored amount back to the core. The sheet of pictures is loaded in init and dropped
 * again when the plane leaves the scene.
 */
#include "Classes/hall/scenes/DepositGetPlane.h"

#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/HallDialogKit.h"
#include "Classes/hall/scenes/HallMoneyBoxPlane.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/VisibleRect.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr const char* kSheet = "getdeposit_all.plist";
constexpr const char* kSheetTexture = "getdeposit_all.pvr.ccz";
constexpr engine::Color3B kPale{182, 197, 164};
constexpr engine::Color3B kAmber{243, 170, 0};

// The anchor at the lower left lets layOutAmount place the parts by their left edges on a common
// base line.
engine::Label* label(const std::string& text, engine::Color3B colour) {
    engine::Label* made = engine::Label::create(text, "Arial", 26);
    made->setColor(colour);
    made->setAnchorPoint(Vec2(0, 0));
    return made;
}

// Missing session data counts as no payment support, which leaves the charge button disabled.
bool paySupported() {
    GameData* data = GameData::sharedGameData();
    return data && data->getConfig().isPaySupport();
}

}  // namespace

DepositGetPlane* DepositGetPlane::create() {
    auto* plane = new DepositGetPlane();
    return engine::finishCreate(plane, plane->init());
}

bool DepositGetPlane::init() {
    if (!initWithColor(hallkit::kVeil)) return false;
    setTouchEnabled(true);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    const Vec2 centre = engine::VisibleRect::center();
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("gdeposit_board.png");
    if (!board) return false;
    board->setPosition(centre);
    addChild(board);
    // Prefix, number and unit are separate labels because the number has its own colour and
    // changes later. layOutAmount walks the tags 1 to 3 without a null check, so kAmountTag has to
    // be 2.
    amountGroup_ = engine::Node::create();
    amountGroup_->addChild(label(StringUtils::getStringById("HLS_GIFT_DEPOSIT_PREFIX"), kPale), 0,
                           1);
    amountGroup_->addChild(label("0", kAmber), 0, kAmountTag);
    amountGroup_->addChild(label(StringUtils::getStringById("HLS_GIFT_DEPOSIT_UNITE"), kPale), 0,
                           3);
    amountGroup_->setAnchorPoint(Vec2(0.5f, 1));
    amountGroup_->setPosition(centre + Vec2(-20, 79));
    addChild(amountGroup_, 1);
    // Needs all three labels in place, and gives the group the size that its centred anchor works
    // with.
    layOutAmount();
    // The text wraps in a box 410 wide that starts 223 left of the centre and so ends 187 right of
    // it.
    engine::Label* charge = engine::Label::create(
        StringUtils::getStringById("HLS_CHARGE_TEXT"), "Arial", 26, engine::Size(410, 124),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    charge->setColor(kPale);
    charge->setAnchorPoint(Vec2(0, 0.5f));
    charge->setPosition(centre + Vec2(-223, -68));
    addChild(charge, 1);
    if (!buildButtons(board)) return false;
    HallEvents::log("dialog_getdeposit");
    return true;
}

bool DepositGetPlane::buildButtons(engine::Node* board) {
    collect_ = engine::MenuItemImage::createWithFrameNames(
        "gdeposit_collect.png", "gdeposit_collectlight.png", "gdeposit_collectdark.png",
        engine::MenuItem::bind(this, &DepositGetPlane::salaryCallback));
    charge_ = engine::MenuItemImage::createWithFrameNames(
        "gdeposit_charge.png", "gdeposit_chargelight.png", "gdeposit_chargedisabled.png",
        engine::MenuItem::bind(this, &DepositGetPlane::chargeCallback));
    engine::MenuItemImage* close = engine::MenuItemImage::createWithFrameNames(
        "gdeposit_close.png", "gdeposit_closelight.png", "gdeposit_close.png",
        engine::MenuItem::bind(this, &DepositGetPlane::closeCallback));
    if (!collect_ || !charge_ || !close) return false;
    // The board is a child of the plane, so its bounding box is in the same coordinates as the
    // menu items, whose menu sits at 0, 0.
    engine::Rect box = board->boundingBox();
    const Vec2 topLeft(box.minX(), box.maxY());
    collect_->setAnchorPoint(Vec2(0, 1));
    // Anchored at its upper left corner, the button starts 213 in from the board's right edge and
    // 64 below its top; the charge button hangs 130 below it.
    collect_->setPosition(topLeft + Vec2(box.size.width - 213, -64));
    charge_->setAnchorPoint(Vec2(0, 1));
    charge_->setPosition(collect_->getPosition() - Vec2(0, 130));
    charge_->setEnabled(paySupported());
    close->setAnchorPoint(Vec2(1, 1));
    close->setPosition(topLeft + Vec2(box.size.width - 3, -3));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(kMenuPriority);
    for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*>{collect_, charge_, close}) {
        menu->addChild(item);
    }
    addChild(menu, 2);
    return true;
}

// Puts the three parts side by side: with widths of 100, 40 and 60 they start at 0, 100 and 140,
// and the group becomes 200 wide. The group is as high as its tallest part.
void DepositGetPlane::layOutAmount() {
    float x = 0, height = 0;
    for (int tag = 1; tag <= 3; ++tag) {
        engine::Node* part = amountGroup_->getChildByTag(tag);
        part->setPosition(x, 0);
        x += part->getContentSize().width;
        height = std::max(height, part->getContentSize().height);
    }
    amountGroup_->setContentSize(engine::Size(x, height));
}

// Zero or a negative amount is displayed as it is but leaves the button disabled. Call it only on
// a plane whose init succeeded, as it uses the button and the labels unchecked.
void DepositGetPlane::setSalaryEnable(int amount) {
    amount_ = amount;
    collect_->setEnabled(amount > 0);
    static_cast<engine::Label*>(amountGroup_->getChildByTag(kAmountTag))
        ->setString(std::to_string(amount));
    // A number with more digits is wider, so the unit has to move and the group needs its new
    // width to stay centred.
    layOutAmount();
}

bool DepositGetPlane::collectEnabled() const {
    return collect_->isEnabled();
}

bool DepositGetPlane::chargeEnabled() const {
    return charge_->isEnabled();
}

void DepositGetPlane::salaryCallback(engine::Ref*) {
    // Checks the amount itself rather than relying on the button's state, so a call made before an
    // amount is known sends nothing.
    if (amount_ > 0) ICore::sharedCore()->takeSalaryDeposit(ICore::sharedCore()->getUserId(), amount_);
}

void DepositGetPlane::chargeCallback(engine::Ref*) {
    HallEvents::log("button_pay");
}

void DepositGetPlane::closeCallback(engine::Ref*) {
    // Removal may drop the last reference while the menu item's callback is still running; the
    // guard holds the plane until the end.
    engine::RefGuard keep(this);
    // The parent must be read before the removal below. With no parent, or one of another class,
    // the cast gives null and the query is skipped; a hidden money box is not refreshed either.
    auto* box = dynamic_cast<HallMoneyBoxPlane*>(getParent());
    if (box && box->isVisible()) box->queryMoneybox();
    removeFromParent();
}

void DepositGetPlane::onEnter() {
    engine::LayerColor::onEnter();
    // The button stays off until setSalaryEnable brings a positive amount, so an amount from an
    // earlier stay in the scene can't be collected through it before then.
    collect_->setEnabled(false);
    ICore::sharedCore()->querySalaryDeposit(ICore::sharedCore()->getUserId());
}

void DepositGetPlane::onExit() {
    engine::LayerColor::onExit();
    // The frames are loaded in init and not in onEnter, so a plane taken off the scene should be
    // replaced by a new one rather than filled with new pictures from this sheet.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::shared().removeTextureForKey(kSheetTexture);
}

void DepositGetPlane::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedHandler(this, kTouchPriority, true);
}
