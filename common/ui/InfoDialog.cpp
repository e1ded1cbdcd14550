/*
 * Builds a message box from a veil, a panel, a text and one or two buttons, and reports the answer
 * to reference-counted listeners. The listeners given to init() decide the layout: with both,
 * cancel stands left and OK right, otherwise OK stands alone in the middle. A button click plays
 * the key sound, calls a listener if one applies and closes the box. Without listeners, a touch
 * that ends outside the panel closes it too.
 */
#include "common/ui/InfoDialog.h"

#include <initializer_list>

#include "common/ui/AudioEngine.h"
#include "common/ui/OnNegativeClickListener.h"
#include "common/ui/OnPositiveClickListener.h"
#include "common/ui/StandardButton.h"
#include "common/text/StringUtils.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

namespace {

using namespace engine;

// Alpha 153 of 255 leaves the scene visible through a 60 percent black veil.
constexpr Color4B kVeil{0, 0, 0, 153};
constexpr Color3B kButtonTitleColor{245, 225, 190};
// Lower numbers are asked first, so the buttons get a touch before the dialog claims it.
constexpr int kButtonPriority = InfoDialog::kTouchPriority - 1;
constexpr int kButtonTitleZ = 4;

// Keeps exactly one reference per slot. The new object is retained before the old one is released,
// in case the old one held the last reference to it; null empties the slot.
template <class T>
void hold(T*& slot, T* object) {
    if (object == slot) return;
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

}  // namespace

InfoDialog* InfoDialog::create(const char* text, OnPositiveClickListener* positive,
                               OnNegativeClickListener* negative) {
    auto* dialog = new InfoDialog();
    return engine::finishCreate(dialog, dialog->init(text, positive, negative));
}

InfoDialog::~InfoDialog() {
    // These four were retained through hold(). The panel and the text label are plain children and
    // must not be released here.
    for (Ref* held : std::initializer_list<Ref*>{okButton_, cancelButton_, positive_, negative_}) {
        if (held) held->release();
    }
}

bool InfoDialog::init(const char* text, OnPositiveClickListener* positive,
                      OnNegativeClickListener* negative) {
    if (!initWithColor(kVeil)) return false;
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    // Both sheets have to be in the cache before the panel and the buttons ask for frames by name.
    SpriteFrameCache::shared().addSpriteFramesWithFile("h_info_dialog.plist");
    SpriteFrameCache::shared().addSpriteFramesWithFile("base_all.plist");
    setNegativeListener(negative);
    setPositiveListener(positive);

    Vec2 centre = VisibleRect::center();
    Sprite* background = Sprite::createWithSpriteFrameName("h_info_dialog_bg.png");
    background->setPosition(centre);
    addChild(background, 0, kBackgroundTag);

    textLabel_ = Label::create(text ? text : "", "Arial", 36, Size(540, 320), TextHAlignment::Left,
                               TextVAlignment::Center);
    textLabel_->setColor(InfoDialog::kTextColor);
    textLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    textLabel_->setPosition(centre.x, centre.y + 63);
    addChild(textLabel_, 1);

    // The buttons are retained because cancel may never become a child, and later code still asks
    // for its parent and its title. The picture names come from virtual getters, so a subclass can
    // change them, but its getters must not rely on anything it sets up after this init().
    hold(okButton_, makeButton(getRightButtonNormalSprite(), getRightButtonPressSprite(),
                               &InfoDialog::onPositiveClick, "HLS_INFODIALOG_OK", kOkTitleTag));
    hold(cancelButton_,
         makeButton(getLeftButtonNormalSprite(), getLeftButtonPressSprite(),
                    &InfoDialog::onNegativeClick, "HLS_INFODIALOG_CANCEL", kCancelTitleTag));
    // With the centre at x 640, cancel lands at 507 and OK at 773. Only the arguments are tested
    // here, so listeners set later do not move or add buttons.
    if (positive && negative) {
        cancelButton_->setPosition(centre.x - 133, centre.y - 113);
        okButton_->setPosition(centre.x + 133, centre.y - 113);
        addChild(cancelButton_, 1);
    } else {
        okButton_->setPosition(centre.x, centre.y - 113);
    }
    addChild(okButton_, 1);
    return true;
}

ControlButton* InfoDialog::makeButton(const char* normal, const char* pressed,
                                      void (InfoDialog::*action)(Ref*, unsigned),
                                      const char* titleKey, int titleTag) {
    // The helper gets no title; the label is added below under its own tag, by which
    // setButtonsTitle() finds it again.
    ControlButton* button = standardButtonWithTitle(normal, pressed, nullptr, this, action,
                                                    ControlEvent::TouchUpInside, kButtonPriority);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    Size size = button->getContentSize();
    Label* title = Label::create(StringUtils::getStringById(titleKey), "Arial", 27);
    title->setColor(kButtonTitleColor);
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    title->setPosition(size.width / 2, size.height / 2);
    button->addChild(title, kButtonTitleZ, titleTag);  // above the button's pictures
    return button;
}

// A null title leaves that button's text as it is. The cancel button can be renamed even while it
// is not on stage.
void InfoDialog::setButtonsTitle(const char* okTitle, const char* cancelTitle) {
    auto retitle = [](ControlButton* button, int tag, const char* text) {
        if (!button || !text) return;
        if (auto* label = dynamic_cast<Label*>(button->getChildByTag(tag))) label->setString(text);
    };
    retitle(okButton_, kOkTitleTag, okTitle);
    retitle(cancelButton_, kCancelTitleTag, cancelTitle);
}

const char* InfoDialog::getRightButtonNormalSprite() {
    return "all_button_normal.png";
}
const char* InfoDialog::getRightButtonPressSprite() {
    return "all_button_press.png";
}
const char* InfoDialog::getLeftButtonNormalSprite() {
    return "all_button_normal.png";
}
const char* InfoDialog::getLeftButtonPressSprite() {
    return "all_button_press.png";
}

OnPositiveClickListener* InfoDialog::getPositiveListener() {
    return positive_;
}
void InfoDialog::setPositiveListener(OnPositiveClickListener* listener) {
    hold(positive_, listener);
}
OnNegativeClickListener* InfoDialog::getNegativeListener() {
    return negative_;
}
void InfoDialog::setNegativeListener(OnNegativeClickListener* listener) {
    hold(negative_, listener);
}

void InfoDialog::close() {
    removeFromParent();
}

void InfoDialog::onPositiveClick(Ref*, unsigned) {
    // The listener may remove the dialog, and close() may drop its last reference; the guard keeps
    // the members valid until the end.
    RefGuard keep(this);
    AudioEngine::shareAudioEngine()->playPressEffect();
    // A positive listener takes precedence. With neither case met, OK just closes the box.
    if (positive_) {
        positive_->onPositiveClick();
    } else if (negative_ && !cancelButton_->getParent()) {
        // The one button of a box that was given only a negative listener.
        negative_->onNegativeClick();
    }
    close();
}

void InfoDialog::onNegativeClick(Ref*, unsigned) {
    RefGuard keep(this);
    AudioEngine::shareAudioEngine()->playPressEffect();
    // The listener runs before close(), so the box is still in place unless the listener itself
    // removes it.
    if (negative_) negative_->onNegativeClick();
    close();
}

bool InfoDialog::touchBegan(const Touch&) {
    // Claiming the touch is what brings its end to touchEnded().
    return true;
}

void InfoDialog::touchMoved(const Touch&) {}

void InfoDialog::touchEnded(const Touch& touch) {
    // A box with a listener waits for a button, so that the question is not dismissed unanswered.
    if (positive_ || negative_) return;
    Node* background = getChildByTag(kBackgroundTag);
    if (!background) return;
    // The bounding box is in the coordinates of the panel's parent, this layer, so the touch is
    // converted to them. Only the end point counts: a touch that starts on the panel and is lifted
    // outside also closes the box.
    if (!background->boundingBox().containsPoint(convertToNodeSpace(touch.getLocation()))) close();
}

void InfoDialog::touchCancelled(const Touch&) {}

void InfoDialog::setTouchPriority(int priority) {
    LayerColor::setTouchPriority(priority);
    // init() sets the priority before it makes the buttons, so both may still be null. Later calls
    // keep them one step ahead of the dialog.
    if (okButton_) okButton_->setTouchPriority(getTouchPriority() - 1);
    if (cancelButton_) cancelButton_->setTouchPriority(getTouchPriority() - 1);
}
