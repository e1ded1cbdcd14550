/*
 * Checks the message box and its relatives: button layout, the way from a tap to a listener and on
 * to removal, touch priorities and the references held on listeners. The fixture puts each box
 * into the scene under tag 77, and its listeners write to a shared log. Whether a box is still
 * open is asked through that tag and not through its pointer, because closing may destroy it.
 */
#include "common/ui/InfoDialog.h"

#include <gtest/gtest.h>

#include "common/ui/DepositNotDlg.h"
#include "common/ui/DialogBase.h"
#include "common/ui/OnNegativeClickListener.h"
#include "common/ui/OnPositiveClickListener.h"
#include "common/text/StringUtils.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/VisibleRect.h"
#include "tests/common/ui/UiKitTest.h"

namespace {

using namespace engine;
using uikittest::UiKitTest;

// Listeners that record their clicks and whether their dialog was still on stage then.
class Positive : public OnPositiveClickListener {
public:
    // Both pointers are borrowed from the fixture, so the listener must not be called after the
    // fixture is gone.
    explicit Positive(std::vector<std::string>* log, Node* scene) : log_(log), scene_(scene) {}
    void onPositiveClick() override {
        // The scene is asked at the moment of the click, so the longer text proves that the
        // listener ran before the box was removed.
        log_->push_back(scene_->getChildByTag(77) ? "positive, dialog shown" : "positive");
    }

private:
    std::vector<std::string>* log_;
    Node* scene_;
};

// Logs the click alone, so a test with this listener proves the call but not whether it came
// before the removal.
class Negative : public OnNegativeClickListener {
public:
    explicit Negative(std::vector<std::string>* log) : log_(log) {}
    void onNegativeClick() override { log_->push_back("negative"); }

private:
    std::vector<std::string>* log_;
};

class InfoDialogTest : public UiKitTest {
protected:
    // The returned pointer is borrowed: once a tap has closed the box, tests go on with shown()
    // and the log.
    InfoDialog* show(OnPositiveClickListener* positive, OnNegativeClickListener* negative) {
        InfoDialog* dialog = InfoDialog::create("text", positive, negative);
        scene->addChild(dialog, 0, 77);
        return dialog;
    }
    Positive* positive() { return autoreleased(new Positive(&log, scene)); }
    Negative* negative() { return autoreleased(new Negative(&log)); }
    bool shown() const { return scene->getChildByTag(77) != nullptr; }

    Vec2 centre = VisibleRect::center();
    std::vector<std::string> log;
};

TEST_F(InfoDialogTest, BothListenersShowCancelLeftAndOkRight) {
    InfoDialog* dialog = show(positive(), negative());
    ASSERT_EQ(dialog->getCancelButton()->getParent(), dialog);
    // Two buttons sit 133 to either side of the centre; a single button sits at 0, on the same
    // height of -113.
    EXPECT_EQ(dialog->getCancelButton()->getPosition(), centre + Vec2(-133, -113));
    EXPECT_EQ(dialog->getOkButton()->getPosition(), centre + Vec2(133, -113));
    // 153 of 255 is an opacity of 60 percent.
    EXPECT_EQ(dialog->getOpacity(), 153);
    EXPECT_EQ(dialog->getTextLabel()->getDimensions(), Size(540, 320));
    tap(dialog->getCancelButton()->getPosition());
    EXPECT_EQ(log, (std::vector<std::string>{"negative"}));
    EXPECT_FALSE(shown());
    // The button played the click.
    EXPECT_EQ(AudioPlayer::shared().getPlayedEffects(),
              (std::vector<std::string>{"sound/android/KeypressStandard.ogg"}));
}

TEST_F(InfoDialogTest, OkCallsItsListenerBeforeTheDialogLeaves) {
    InfoDialog* dialog = show(positive(), nullptr);
    frames(1);  // the scene holds the only reference: the box lets itself go
    // The box keeps its cancel button even when it does not use it, so the parent tells whether
    // the button is on display.
    EXPECT_EQ(dialog->getCancelButton()->getParent(), nullptr);
    EXPECT_EQ(dialog->getOkButton()->getPosition(), centre + Vec2(0, -113));
    tap(dialog->getOkButton()->getPosition());
    EXPECT_EQ(log, (std::vector<std::string>{"positive, dialog shown"}));
    EXPECT_FALSE(shown());
}

TEST_F(InfoDialogTest, TheOneButtonOfABoxWithOnlyANegativeListenerCallsIt) {
    // With one listener of either kind there is one button, the OK button, and it calls whichever
    // listener is set.
    InfoDialog* dialog = show(nullptr, negative());
    EXPECT_EQ(dialog->getCancelButton()->getParent(), nullptr);
    tap(dialog->getOkButton()->getPosition());
    EXPECT_EQ(log, (std::vector<std::string>{"negative"}));
    EXPECT_FALSE(shown());
}

TEST_F(InfoDialogTest, WithoutListenersATouchOutsideThePanelCloses) {
    show(nullptr, nullptr);
    frames(1);    // the scene holds the only reference: the box lets itself go
    tap(centre);  // on the panel
    EXPECT_TRUE(shown());
    // The point near the window's corner lies off the panel; only there does a tap close a box
    // that has no listeners.
    tap(Vec2(5, 5));
    EXPECT_FALSE(shown());
    // With a listener, touches outside do nothing.
    show(positive(), nullptr);
    tap(Vec2(5, 5));
    EXPECT_TRUE(shown());
}

TEST_F(InfoDialogTest, ButtonsStayOneStepAheadOfTheirDialog) {
    InfoDialog* dialog = show(positive(), negative());
    TouchDispatcher& touches = TouchDispatcher::shared();
    EXPECT_EQ(touches.getPriority(dialog), InfoDialog::kTouchPriority);
    // Lower numbers are asked first, so the buttons need a smaller one than the dialog that blocks
    // what lies behind it.
    EXPECT_EQ(touches.getPriority(dialog->getOkButton()), InfoDialog::kTouchPriority - 1);
    // The new priority has to reach the buttons as well: -500 for the dialog makes -501 for them.
    // Otherwise a dialog moved ahead of its buttons would get their touches.
    dialog->setTouchPriority(-500);
    EXPECT_EQ(touches.getPriority(dialog->getOkButton()), -501);
    EXPECT_EQ(touches.getPriority(dialog->getCancelButton()), -501);
}

TEST_F(InfoDialogTest, AListenerGivenAgainKeepsOneReference) {
    Positive* listener = positive();
    InfoDialog* dialog = show(listener, nullptr);
    // Read after show(), so the count already includes the dialog's reference. Setting the same
    // listener again must add nothing, and setting null must give back exactly one.
    unsigned held = listener->referenceCount();
    dialog->setPositiveListener(listener);
    EXPECT_EQ(listener->referenceCount(), held);
    dialog->setPositiveListener(nullptr);
    EXPECT_EQ(listener->referenceCount(), held - 1);
}

TEST_F(InfoDialogTest, ButtonTitlesComeFromTheStringTable) {
    InfoDialog* dialog = show(positive(), negative());
    auto title = [](ControlButton* button, int tag) {
        // The cast is unchecked: the tag has to belong to a Label child of the button.
        return static_cast<Label*>(button->getChildByTag(tag))->getString();
    };
    EXPECT_EQ(title(dialog->getOkButton(), InfoDialog::kOkTitleTag),
              StringUtils::getStringById("HLS_INFODIALOG_OK"));
    dialog->setButtonsTitle("A", "B");
    EXPECT_EQ(title(dialog->getOkButton(), InfoDialog::kOkTitleTag), "A");
    EXPECT_EQ(title(dialog->getCancelButton(), InfoDialog::kCancelTitleTag), "B");
}

TEST_F(InfoDialogTest, TheDepositBoxClosesWithoutListenersAndRecordsTheEvent) {
    // Both listeners are given on purpose, so the empty log at the end shows that the close button
    // calls neither.
    DepositNotDlg* dialog = DepositNotDlg::create("low", positive(), negative());
    scene->addChild(dialog, 0, 77);
    Node* panel = dialog->getChildByTag(InfoDialog::kBackgroundTag);
    Size size = panel->getContentSize();
    // The close button sits 10 left of and 7 below the panel's upper right corner; for a 400 x 200
    // panel that is (190, 93) from its centre.
    EXPECT_EQ(dialog->getCloseButton()->getPosition(),
              panel->getPosition() + Vec2(size.width / 2 - 10, size.height / 2 - 7));
    EXPECT_EQ(static_cast<Label*>(dialog->getOkButton()->getChildByTag(InfoDialog::kOkTitleTag))
                  ->getString(),
              StringUtils::getStringById("HLS_ROOM_SAFEBOX"));
    dialog->setTouchPriority(-600);
    EXPECT_EQ(TouchDispatcher::shared().getPriority(dialog->getCloseButton()), -601);
    frames(1);
    // A point just inside the button's own corner is converted to window coordinates, because the
    // button's position is relative to its parent.
    tap(dialog->getCloseButton()->convertToWorldSpace(Vec2(5, 5)));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(shown());
    EXPECT_EQ(hall.events, (std::vector<std::string>{"hall 74"}));
}

TEST_F(InfoDialogTest, ADialogBaseBlocksTheSceneOnlyWhileOnStage) {
    plainButton("below", Vec2(200, 200));
    auto* dialog = new DialogBase();
    ASSERT_TRUE(dialog->initWithColor(Color4B(0, 0, 0, 100)));
    autoreleased(dialog);
    scene->addChild(dialog);
    EXPECT_EQ(TouchDispatcher::shared().getPriority(dialog), DialogBase::kTouchPriority);
    // The dialog takes this tap although it has no buttons. After its removal the same tap reaches
    // the button below, so the single event comes from the second tap.
    tap(Vec2(200, 200));
    EXPECT_TRUE(events.empty());
    dialog->removeFromParent();
    tap(Vec2(200, 200));
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
