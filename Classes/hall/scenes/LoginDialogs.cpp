/*
 * Builds modal dialogs whose buttons pass the player's choice to listener objects. A dialog
 * retains its listeners through keep and releases them in its destructor. A click goes through
 * answer, which plays the sound, calls the listener if there is one and removes the dialog, so a
 * listener need not close it. The sign-up result dialog is filled in two steps: init builds the
 * fixed parts, and setAccountAndPwd adds the account and password.
 */
#include "Classes/hall/scenes/LoginDialogs.h"

#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/InfoDialog.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/OnNegativeClickListener.h"
#include "common/ui/OnPositiveClickListener.h"
#include "common/ui/StandardButton.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// The buttons act when the finger is lifted inside them, not when it goes down.
constexpr unsigned kUpInside = engine::ControlEvent::TouchUpInside;
constexpr int kModifyNextTimeEvent = 12;
constexpr int kModifyNowEvent = 11;

// The press sound, the listener's action when one is set, and the dialog closed.
template <class Listener>
void answer(engine::Node* dialog, Listener* listener, void (Listener::*action)()) {
    // The listener may replace the scene or otherwise drop the dialog, and removeFromParent may
    // give up its last reference. The guard keeps the object alive until this function has
    // finished with it.
    engine::RefGuard guard(dialog);
    AudioEngine::shareAudioEngine()->playPressEffect();
    if (listener) (listener->*action)();
    dialog->removeFromParent();
}

template <class Listener>
void keep(Listener*& slot, Listener* listener) {
    // The new listener is retained before the old one is released, so setting the same listener
    // again cannot destroy it in between. A null listener empties the slot.
    if (listener) listener->retain();
    if (slot) slot->release();
    slot = listener;
}

void loadSheets(std::initializer_list<const char*> sheets) {
    for (const char* sheet : sheets) engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
}

// A 9-slice button with a coloured title that does not zoom.
engine::ControlButton* titledButton(const char* normal, const char* pressed, const char* title,
                                    Color3B colour, engine::Control::Action action, int priority) {
    engine::ControlButton* button =
        standardButtonWithTitle(normal, pressed, nullptr, nullptr, std::move(action), kUpInside,
                                priority);
    if (!button) return nullptr;
    button->setZoomOnTouchDown(false);
    // A null title becomes an empty label. The label is a child placed at the middle of the
    // button, so it moves with it.
    engine::Label* label = engine::Label::create(title ? title : "", "Arial", 32);
    label->setColor(colour);
    label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(label, 4);
    return button;
}

}  // namespace

// --- LoginInfoDialog -----------------------------------------------------------------------

LoginInfoDialog* LoginInfoDialog::create(const char* text, OnPositiveClickListener* positive,
                                         OnNegativeClickListener* negative,
                                         const char* positiveTitle, const char* negativeTitle) {
    auto* dialog = new LoginInfoDialog();
    return engine::finishCreate(dialog,
                                dialog->init(text, positive, negative, positiveTitle, negativeTitle));
}

LoginInfoDialog::~LoginInfoDialog() {
    // The cast gives the template a pointer type to deduce from; a bare nullptr would not compile
    // here.
    keep(positive_, static_cast<OnPositiveClickListener*>(nullptr));
    keep(negative_, static_cast<OnNegativeClickListener*>(nullptr));
}

bool LoginInfoDialog::init(const char* text, OnPositiveClickListener* positive,
                           OnNegativeClickListener* negative, const char* positiveTitle,
                           const char* negativeTitle) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 127))) return false;
    loadSheets({"h_info_dialog.plist", "base_all.plist"});
    // Stored before the steps that can fail, so the destructor releases both listeners if init
    // gives up later.
    setPositiveListener(positive);
    setNegativeListener(negative);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("h_info_dialog_small.png");
    if (!panel) return false;
    Vec2 centre = engine::VisibleRect::center();
    panel->setPosition(centre);
    addChild(panel, 0);

    text_ = engine::Label::create(text ? text : "", "Arial", 24, engine::Size(560, 90),
                                  engine::TextHAlignment::Center,
                                  engine::TextVAlignment::Center);
    text_->setColor(Color3B{245, 230, 109});
    text_->setPosition(centre + Vec2(0, 36));
    addChild(text_, 1);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("all_alerticon.png")) {
        // Anchored at its right middle and placed at the left edge of the text box. With the text
        // centred at 640 and 560 wide, the icon ends at 360.
        icon->setAnchorPoint(Vec2(1, 0.5f));
        icon->setPosition(text_->getPositionX() - text_->getContentSize().width / 2,
                          text_->getPositionY());
        addChild(icon, 1);
    }

    // Both buttons get the same number, 128 below the dialog's constant.
    int priority = kTouchPriority - 128;
    positiveButton_ = titledButton(
        "all_btn_positive.png", "all_btn_positivepress.png", positiveTitle, Color3B{255, 195, 178},
        [this](engine::Ref* sender, unsigned event) { onPositiveClick(sender, event); }, priority);
    negativeButton_ = titledButton(
        "all_btn_negative.png", "all_btn_negativepress.png", negativeTitle, Color3B{189, 250, 181},
        [this](engine::Ref* sender, unsigned event) { onNegativeClick(sender, event); }, priority);
    if (!positiveButton_ || !negativeButton_) return false;
    Vec2 row = centre + Vec2(0, -55);
    // With two listeners the buttons leave a gap of 90 around the middle: for a centre of 640 the
    // positive one ends at 595 and the negative one starts at 685. Otherwise the positive button
    // stands alone in the middle and the negative one is added but hidden.
    if (positive && negative) {
        positiveButton_->setAnchorPoint(Vec2(1, 0.5f));
        positiveButton_->setPosition(row + Vec2(-45, 0));
        negativeButton_->setAnchorPoint(Vec2(0, 0.5f));
        negativeButton_->setPosition(row + Vec2(45, 0));
    } else {
        positiveButton_->setPosition(row);
        negativeButton_->setVisible(false);
    }
    addChild(positiveButton_, 1);
    addChild(negativeButton_, 1);
    return true;
}

void LoginInfoDialog::setPositiveListener(OnPositiveClickListener* listener) {
    keep(positive_, listener);
}

void LoginInfoDialog::setNegativeListener(OnNegativeClickListener* listener) {
    keep(negative_, listener);
}

void LoginInfoDialog::onPositiveClick(engine::Ref*, unsigned) {
    answer(this, positive_, &OnPositiveClickListener::onPositiveClick);
}

void LoginInfoDialog::onNegativeClick(engine::Ref*, unsigned) {
    answer(this, negative_, &OnNegativeClickListener::onNegativeClick);
}

// --- QuickSignupResultDialog ---------------------------------------------------------------

QuickSignupResultDialog* QuickSignupResultDialog::create(OnPositiveClickListener* positive,
                                                         OnNegativeClickListener* negative) {
    auto* dialog = new QuickSignupResultDialog();
    return engine::finishCreate(dialog, dialog->init(positive, negative));
}

QuickSignupResultDialog::~QuickSignupResultDialog() {
    keep(positive_, static_cast<OnPositiveClickListener*>(nullptr));
    keep(negative_, static_cast<OnNegativeClickListener*>(nullptr));
}

bool QuickSignupResultDialog::init(OnPositiveClickListener* positive,
                                   OnNegativeClickListener* negative) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 127))) return false;
    // The sheets are loaded before the panel and the buttons, which are created from frame names.
    loadSheets({"h_info_dialog.plist", "base_all.plist", "loagin_layer.plist"});
    setPositiveListener(positive);
    setNegativeListener(negative);
    panel_ = engine::Sprite::createWithSpriteFrameName("h_info_dialog_bg.png");
    if (!panel_) return false;
    Vec2 centre = engine::VisibleRect::center();
    panel_->setPosition(centre);
    addChild(panel_, 0, kPanelTag);
    // The title hangs from the panel's upper edge and the button row stands on its lower one, so
    // both follow the height of the panel picture.
    float top = centre.y + panel_->getContentSize().height / 2;
    auto* title =
        engine::Label::create(StringUtils::getStringById("HLS_QUICK_SINGUP_SUCCEED"), "Arial", 30);
    title->setPosition(centre.x, top - 40);
    title->setColor(InfoDialog::kTextColor);  // read on the light panel as the messages are
    addChild(title, 2);
    // Created empty and without a position; setAccountAndPwd gives them text, colour and place.
    account_ = engine::Label::create("", "Arial", 38);
    password_ = engine::Label::create("", "Arial", 38);
    addChild(account_, 2);
    addChild(password_, 2);
    auto* note =
        engine::Label::create(StringUtils::getStringById("HLS_QUICK_SINGUP_MODIFY"), "Arial", 22);
    note->setPosition(centre.x, centre.y - 80);
    note->setColor(InfoDialog::kTextColor);
    // Kept inside the panel: the note is about as wide as the panel on one line.
    note->setDimensions(engine::Size(panel_->getContentSize().width - 60, 0));
    note->setHorizontalAlignment(engine::TextHAlignment::Center);
    addChild(note, 2);

    positiveButton_ = standardButtonWithTitle(
        "all_button_normal.png", "all_button_press.png",
        StringUtils::getStringById("HLS_QUICKSIGNUP_MODIFYNEXTTIME"), this,
        &QuickSignupResultDialog::onPositiveClick, kUpInside, kTouchPriority - 1);
    negativeButton_ = standardButtonWithTitle(
        "all_button_normal.png", "all_button_press.png",
        StringUtils::getStringById("HLS_INFODIALOG_MODIFYNOW"), this,
        &QuickSignupResultDialog::onNegativeClick, kUpInside, kTouchPriority - 1);
    if (!positiveButton_ || !negativeButton_) return false;
    // For a panel 400 high centred at 360 the row is at 205, which is 45 above the lower edge.
    float row = centre.y - panel_->getContentSize().height / 2 + 45;
    positiveButton_->setPosition(centre.x - 150, row);
    negativeButton_->setPosition(centre.x + 150, row);
    addChild(positiveButton_, 2);
    addChild(negativeButton_, 2);
    // Called after both buttons exist, because it passes the priority on to them.
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

// Can be called again with other values: texts and positions are set anew, while the box is looked
// up by its tag and added once. It needs a dialog whose init succeeded, since the panel and labels
// are used without a null test.
void QuickSignupResultDialog::setAccountAndPwd(const std::string& name,
                                               const std::string& password) {
    Vec2 centre = engine::VisibleRect::center();
    float panelY = panel_->getPositionY();
    account_->setString(fillString("HLS_QUICK_SINGUP_ACCOUNT", {name}));
    password_->setString(fillString("HLS_QUICK_SINGUP_PWD", {password}));
    account_->setColor(Color3B{61, 108, 4});
    password_->setColor(Color3B{61, 108, 4});
    account_->setPosition(centre.x, panelY + 70);
    // The account text is set before this line, as its height decides where the password goes.
    // With the panel at 360 and a text 44 high, the account is at 430 and the password at 366.
    password_->setPosition(centre.x, account_->getPositionY() - account_->getContentSize().height - 20);
    if (!getChildByTag(kBoxTag)) {
        if (auto* box = engine::Scale9Sprite::createWithSpriteFrameName("all_box.png")) {
            box->setContentSize(engine::Size(740, 165));
            // The box hangs from its top edge: for a panel at 360 it reaches from 490 down to 325,
            // behind both texts, which have a higher z.
            box->setAnchorPoint(Vec2(0.5f, 1));
            box->setPosition(centre.x, panelY + 130);
            addChild(box, 1, kBoxTag);
        }
    }
}

void QuickSignupResultDialog::setPositiveListener(OnPositiveClickListener* listener) {
    keep(positive_, listener);
}

void QuickSignupResultDialog::setNegativeListener(OnNegativeClickListener* listener) {
    keep(negative_, listener);
}

// The buttons stay one below the layer's number when it changes, the relation they were created
// with. The tests allow a call before the buttons exist.
void QuickSignupResultDialog::setTouchPriority(int priority) {
    engine::LayerColor::setTouchPriority(priority);
    if (positiveButton_) positiveButton_->setTouchPriority(priority - 1);
    if (negativeButton_) negativeButton_->setTouchPriority(priority - 1);
}

void QuickSignupResultDialog::onPositiveClick(engine::Ref*, unsigned) {
    // On this dialog the positive button means changing the details another time and the negative
    // one means now. The event is recorded before answer, which removes the dialog.
    HallEvents::record(kModifyNextTimeEvent);
    answer(this, positive_, &OnPositiveClickListener::onPositiveClick);
}

void QuickSignupResultDialog::onNegativeClick(engine::Ref*, unsigned) {
    HallEvents::record(kModifyNowEvent);
    answer(this, negative_, &OnNegativeClickListener::onNegativeClick);
}

// --- NetworkErrorDialog --------------------------------------------------------------------

NetworkErrorDialog* NetworkErrorDialog::create(const char* text, OnPositiveClickListener* positive,
                                               OnNegativeClickListener* negative) {
    // The result of init goes to finishCreate along with the dialog. LoadingScene tests the
    // returned pointer for null before it adds the offer.
    auto* dialog = new NetworkErrorDialog();
    return engine::finishCreate(dialog, dialog->init(text, positive, negative));
}
