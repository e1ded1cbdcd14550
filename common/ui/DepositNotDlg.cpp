/*
 * Extends the two-button message box with a close button and its own titles and pictures. The base
 * init() runs first, because it creates the panel that the close button is placed on and the
 * labels that are renamed afterwards.
 */
#include "common/ui/DepositNotDlg.h"

#include "common/ui/AudioEngine.h"
#include "common/session/HallEvents.h"
#include "common/ui/StandardButton.h"
#include "common/text/StringUtils.h"

using namespace engine;

DepositNotDlg* DepositNotDlg::create(const char* text, OnPositiveClickListener* positive,
                                     OnNegativeClickListener* negative) {
    auto* dialog = new DepositNotDlg();
    return finishCreate(dialog, dialog->init(text, positive, negative));
}

DepositNotDlg::~DepositNotDlg() = default;

bool DepositNotDlg::init(const char* text, OnPositiveClickListener* positive,
                         OnNegativeClickListener* negative) {
    if (!InfoDialog::init(text, positive, negative)) return false;
    closeButton_ = standardButtonWithTitle("h_dialog_close_normal.png", "h_dialog_close_press.png",
                                           nullptr, this, &DepositNotDlg::onCloseClicked,
                                           ControlEvent::TouchUpInside, kTouchPriority - 1);
    if (Node* background = getChildByTag(kBackgroundTag)) {
        Size size = background->getContentSize();
        // The panel's position is its centre, so half its size leads to the corner. With the panel
        // at x 640 and 600 wide, the button's right edge lies at 640 + 300 - 10 = 930.
        closeButton_->setAnchorPoint(Vec2(1, 1));
        closeButton_->setPosition(background->getPositionX() + size.width / 2 - 10,
                                  background->getPositionY() + size.height / 2 - 7);
    }
    addChild(closeButton_, 1);
    setButtonsTitle(StringUtils::getStringById("HLS_ROOM_SAFEBOX"),
                    StringUtils::getStringById("HLS_PAY_DEPOSIT_LAYER_TITLE"));
    return true;
}

// The base init() asks for these four names through virtual calls while it builds the buttons.
// Normal and pressed share one picture, so a press changes no picture.
const char* DepositNotDlg::getRightButtonNormalSprite() {
    return "all_button_normal.png";
}
const char* DepositNotDlg::getRightButtonPressSprite() {
    return "all_button_normal.png";
}
const char* DepositNotDlg::getLeftButtonNormalSprite() {
    return "all_button_normal.png";
}
const char* DepositNotDlg::getLeftButtonPressSprite() {
    return "all_button_normal.png";
}

void DepositNotDlg::setTouchPriority(int priority) {
    InfoDialog::setTouchPriority(priority);
    // The base init() calls this before the close button exists, hence the check. Afterwards the
    // button has to stay one step ahead of the dialog to get its touches.
    if (closeButton_) closeButton_->setTouchPriority(getTouchPriority() - 1);
}

void DepositNotDlg::onCloseClicked(Ref*, unsigned) {
    // Leaving the parent may drop the last reference, so the guard keeps the dialog alive until
    // the handler returns.
    RefGuard keep(this);
    HallEvents::record(kCloseEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    removeFromParent();
}
