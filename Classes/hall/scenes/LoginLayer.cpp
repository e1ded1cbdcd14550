/*
 * Builds the login form and keeps its two fields in step with the stored accounts. onEnter reads
 * the store into accounts_ and fills the fields; from then on that array serves both the drop-down
 * list and the lookup made when the name has been edited. The list reports back through
 * onDropDownBox and the two delete calls, which act on the same fields and arrows. The login,
 * sign-up and lost-password actions go to listener_ and leave the form open, so taking it away
 * afterwards is up to the listener.
 */
#include "Classes/hall/scenes/LoginLayer.h"

#include "Classes/hall/scenes/DropDownBox.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/StandardButton.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemLabel.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

#include <cstring>

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr unsigned kUpInside = engine::ControlEvent::TouchUpInside;
constexpr int kLoginEvent = 14, kSignUpEvent = 9, kQuickSignUpEvent = 10, kLostEvent = 7;
constexpr float kFieldWidth = 420, kFieldHeight = 64;
constexpr size_t kField = 32;

// Stops at the first zero byte or after kField bytes, so a name that fills all 32 bytes without a
// closing zero still ends there.
std::string text(const char* bytes) {
    return std::string(bytes, strnlen(bytes, kField));
}

void pressSound() {
    AudioEngine::shareAudioEngine()->playPressEffect();
}

}  // namespace

LoginLayer* LoginLayer::create() {
    return engine::createDefault<LoginLayer>();
}

// Fails when the background, a titled button, a field or an arrow cannot be made; the plate behind
// the login button and the close button are simply left out when their pictures are missing.
bool LoginLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 77))) return false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The sheets go into the cache first, because the sprites and buttons below are looked up by
    // frame name.
    for (const char* sheet : {"loagin_layer.plist", "h_info_dialog.plist", "base_all.plist"}) {
        frames.addSpriteFramesWithFile(sheet);
    }
    Vec2 centre = engine::VisibleRect::center();
    background_ = engine::Sprite::createWithSpriteFrameName("h_titledialog_bg.png");
    if (!background_) return false;
    background_->setPosition(centre);
    addChild(background_, 0, kBackgroundTag);
    engine::Size box = background_->getContentSize();
    float top = centre.y + box.height / 2, right = centre.x + box.width / 2;
    auto* title = engine::Label::create(StringUtils::getStringById("HLS_LOGIN_TITLE"), "Arial", 42);
    title->setColor(Color3B{233, 209, 132});
    title->setPosition(centre.x, top - 40);
    addChild(title, 1);

    auto* login = standardButtonWithTitle(
        "h_login_loginbutton_normal.png", "h_login_loginbutton_press.png",
        StringUtils::getStringById("HLS_BUTTONTITLE_LOGIN"), this, &LoginLayer::onLoginClicked,
        kUpInside, kButtonPriority);
    auto* signUp = standardButtonWithTitle(
        "all_button_normal.png", "all_button_press.png",
        StringUtils::getStringById("HLS_BUTTONTITLE_REGISTER"), this, &LoginLayer::onRegisterClicked,
        kUpInside, kButtonPriority);
    auto* quick = standardButtonWithTitle(
        "all_button_normal.png", "all_button_press.png",
        StringUtils::getStringById("HLS_BUTTONTITLE_QUICKREGISTER"), this,
        &LoginLayer::onQuickRegisterClicked, kUpInside, kButtonPriority);
    if (!login || !signUp || !quick) return false;
    // Added before the login button at the same depth, so the button is drawn on top of the plate.
    if (auto* base = engine::Sprite::createWithSpriteFrameName("h_login_button_base.png")) {
        base->setPosition(centre.x + 290, centre.y + 15);
        addChild(base, 1);
    }
    login->setPosition(centre.x + 290, centre.y + 15);
    signUp->setPosition(centre.x - 110, centre.y - box.height / 2 + 110);
    quick->setPosition(centre.x + 110, centre.y - box.height / 2 + 110);
    addChild(login, 1, kLoginTag);
    addChild(signUp, 1, kSignUpTag);
    addChild(quick, 1, kQuickSignUpTag);

    name_ = field(kNameTag, false);
    password_ = field(kPasswordTag, true);
    if (!name_ || !password_) return false;
    name_->setPosition(centre.x - 90, centre.y + 60);
    password_->setPosition(centre.x - 90, centre.y - 30);
    // The depths let the drop-down box (6) cover the password field (0) but stay behind the name
    // field (7) and the arrows (8).
    addChild(name_, 7, kNameTag);
    addChild(password_, 0, kPasswordTag);
    const char* captions[] = {"HLS_LOGIN_USERID", "HLS_LOGIN_PASSWORD"};
    engine::EditBox* fields[] = {name_, password_};
    for (int i = 0; i < 2; ++i) {
        auto* caption = engine::Label::create(StringUtils::getStringById(captions[i]), "Arial", 34);
        caption->setColor(Color3B{50, 30, 0});
        // Anchored at its right end, so captions of different length all stop 16 units left of
        // their field: with the field centred at x 500 its left edge is 290 and the caption ends
        // at 274.
        caption->setAnchorPoint(Vec2(1, 0.5f));
        caption->setPosition(fields[i]->getPositionX() - kFieldWidth / 2 - 16, fields[i]->getPositionY());
        addChild(caption, 1);
    }
    auto* advice = engine::Label::create(StringUtils::getStringById("HEALTH_GAME_ADVICE"), "Arial", 18,
                                         engine::Size(box.width - 60, 0), engine::TextHAlignment::Center);
    // The height of 0 lets the text wrap to as many lines as it needs; the bottom anchor makes it
    // grow upward from the panel's lower edge.
    advice->setAnchorPoint(Vec2(0.5f, 0));
    advice->setPosition(centre.x, centre.y - box.height / 2 + 16);
    addChild(advice, 1);

    auto* lostText = engine::Label::create(StringUtils::getStringById("HLS_LOGIN_LOST_PWS_TITLE"), "Arial", 30);
    lostText->setColor(Color3B{15, 130, 0});
    auto* lost = engine::MenuItemLabel::create(lostText, [this](engine::Ref* s) { onLostPwdClicked(s); });
    engine::Menu* lostMenu = engine::Menu::create(lost, nullptr);
    lostMenu->setPosition(password_->getPositionX() + kFieldWidth / 2 - 70, password_->getPositionY() - 62);
    addChild(lostMenu, 1, kLostTag);

    Vec2 arrowAt(name_->getPositionX() + kFieldWidth / 2 - 30, name_->getPositionY());
    down_ = standardButtonWithTitle("h_login_arrow_down_normal.png", "h_login_arrow_down_press.png",
                                    nullptr, this, &LoginLayer::onArrowDownClicked, kUpInside,
                                    kButtonPriority);
    up_ = standardButtonWithTitle("h_login_arrow_down_normal.png", "h_login_arrow_down_press.png",
                                  nullptr, this, &LoginLayer::onArrowUpClicked, kUpInside,
                                  kButtonPriority - 1);
    if (!down_ || !up_) return false;
    down_->setPosition(arrowAt);
    up_->setPosition(arrowAt);
    // Both arrows use the same picture on the same spot; this one is turned over, and the handlers
    // keep just one of them visible.
    up_->setRotation(180);
    up_->setVisible(false);
    addChild(down_, 8);
    addChild(up_, 8);

    auto* close = engine::MenuItemImage::createWithFrameNames(
        "h_dialog_close_normal.png", "h_dialog_close_press.png", "",
        [this](engine::Ref* s) { onCloseLoginLayer(s); });
    if (close) {
        close->setPosition(right - 20, top - 20);
        engine::Menu* menu = engine::Menu::create(close, nullptr);
        menu->setPosition(Vec2(0, 0));
        addChild(menu, 8);
    }
    setTouchEnabled(true);
    return true;
}

engine::EditBox* LoginLayer::field(int, bool secret) {
    engine::EditBox* box = engine::EditBox::create(
        engine::Size(kFieldWidth, kFieldHeight), engine::Scale9Sprite::createWithSpriteFrameName("all_editbox.png"));
    if (!box) return nullptr;
    box->setFont("Arial", 28);
    box->setFontColor(Color3B{50, 30, 0});
    box->setPlaceholderFontColor(Color3B{187, 182, 163});
    box->setMaxLength(kMaxLength);
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setInputMode(engine::EditBox::InputMode::SingleLine);
    if (secret) box->setInputFlag(engine::EditBox::InputFlag::Password);
    box->setDelegate(this);
    return box;
}

// Lower numbers are served first, so the children must stay ahead of the layer, which claims every
// touch it gets. The arrows go one step further because they lie on the name field: for priority
// -300 the fields get -301 and the arrows -302. Children not yet built are skipped.
void LoginLayer::setTouchPriority(int priority) {
    engine::LayerColor::setTouchPriority(priority);
    for (int tag : {int(kLoginTag), int(kQuickSignUpTag), int(kSignUpTag), int(kLostTag),
                    int(kNameTag), int(kPasswordTag)}) {
        if (auto* layer = dynamic_cast<engine::Layer*>(getChildByTag(tag))) layer->setTouchPriority(priority - 1);
    }
    if (down_) down_->setTouchPriority(priority - 2);
    if (up_) up_->setTouchPriority(priority - 2);
}

void LoginLayer::onEnter() {
    engine::LayerColor::onEnter();
    fillFromStore();
}

void LoginLayer::fillFromStore() {
    // Clears the slots so that records of a longer, earlier list cannot linger behind a shorter
    // one.
    std::fill(std::begin(accounts_), std::end(accounts_), _tagUSERLIST_USER20{});
    int count = 0, last = 0;
    UserData::getUserList20(count, last, accounts_);
    name_->setText("");
    password_->setText("");
    if (count <= 0) return;
    // The first record stands in when no id matches the last user. With ids 7 and 9 and last 9 the
    // second record is chosen; with last 4 it is the first.
    const _tagUSERLIST_USER20* chosen = &accounts_[0];
    for (int i = 0; i < count && i < int(UserData::kMaxUsers); ++i) {
        if (accounts_[i].nUserID == last) chosen = &accounts_[i];
    }
    name_->setText(text(chosen->szUserName));
    password_->setText(chosen->nRemember ? text(chosen->szPassword) : "");
}

// Hands over the texts as they stand, empty ones included; without a listener the press only makes
// its sound and is not recorded.
void LoginLayer::onLoginClicked(engine::Ref*, unsigned) {
    pressSound();
    if (!listener_) return;
    HallEvents::record(kLoginEvent);
    listener_->onLoginClicked(name_->getText(), password_->getText());
}

void LoginLayer::onRegisterClicked(engine::Ref*, unsigned) {
    pressSound();
    if (!listener_) return;
    HallEvents::record(kSignUpEvent);
    listener_->onSignUpClicked();
}

void LoginLayer::onQuickRegisterClicked(engine::Ref*, unsigned) {
    pressSound();
    if (!listener_) return;
    HallEvents::record(kQuickSignUpEvent);
    listener_->onQuickSignUpClicked();
}

void LoginLayer::onLostPwdClicked(engine::Ref*) {
    pressSound();
    if (!listener_) return;
    HallEvents::record(kLostEvent);
    listener_->onLostPwdClicked(name_->getText());
}

void LoginLayer::onCloseLoginLayer(engine::Ref*) {
    pressSound();
    // Must stay the last step, as the parent may hold the last reference to this layer.
    removeFromParent();
}

// Hangs the box under the name field by its lower left corner, so the result depends on the box's
// current height. With the name at y 400 and a box 200 high the corner goes to 170 and the top
// edge to 370.
void LoginLayer::placeBox(engine::Node* box) {
    box->setAnchorPoint(engine::Vec2(0, 0));
    box->setPosition(name_->getPositionX() - kFieldWidth / 2,
                     name_->getPositionY() - box->getContentSize().height - 30);
}

void LoginLayer::onArrowDownClicked(engine::Ref*, unsigned) {
    pressSound();
    down_->setVisible(false);
    up_->setVisible(true);
    // Drops an earlier box first, so that kBoxTag always finds the current one.
    removeChildByTag(kBoxTag);
    DropDownBox* box = DropDownBox::create(this, accounts_);
    if (!box) return;
    box->setTouchPriority(getTouchPriority() - 4);
    placeBox(box);
    addChild(box, 6, kBoxTag);
}

void LoginLayer::onArrowUpClicked(engine::Ref*, unsigned) {
    pressSound();
    closeBox();
}

void LoginLayer::closeBox() {
    down_->setVisible(true);
    up_->setVisible(false);
    removeChildByTag(kBoxTag);
}

// Leaving the name field looks the name up in accounts_: the first record with that name supplies
// its password if it was remembered, and blanks the field if not.
void LoginLayer::editBoxReturn(engine::EditBox* box) {
    if (box == name_) {
        for (const _tagUSERLIST_USER20& record : accounts_) {
            // The loop also visits cleared slots, whose name reads as empty; without this test an
            // emptied field would match one of them.
            if (name_->getText().empty() || text(record.szUserName) != name_->getText()) continue;
            password_->setText(record.nRemember ? text(record.szPassword) : "");
            return;
        }
        // An unknown name must not keep the password filled in for another account.
        password_->setText("");
    }
    closeBox();
}

// An empty name leaves both fields untouched; the arrows swap back either way.
void LoginLayer::onDropDownBox(const std::string& name, bool remembered, const std::string& password) {
    if (!name.empty()) {
        name_->setText(name.substr(0, kField));
        password_->setText(remembered ? password : "");
    }
    down_->setVisible(true);
    up_->setVisible(false);
}

// The box is anchored at its bottom, so after its height changes it has to be placed again to keep
// its top edge under the name field.
void LoginLayer::onDeleteItem(engine::Size) {
    engine::Node* box = getChildByTag(kBoxTag);
    if (box && box->isVisible()) placeBox(box);
}

// Refills only when the deleted account is the one shown. The store must have dropped it before
// this call, or it could be filled in again.
void LoginLayer::onDeleteItemName(const std::string& name) {
    if (name_->getText() == name) fillFromStore();
}
