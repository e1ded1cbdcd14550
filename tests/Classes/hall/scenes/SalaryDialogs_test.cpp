// The salary dialog and the gift deposit plane against the stand-in hall.
#include "Classes/hall/scenes/DepositGetPlane.h"
#include "Classes/hall/scenes/HallMoneyBoxPlane.h"
#include "Classes/hall/scenes/SalaryDialog.h"
#include "common/session/GameData.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/VisibleRect.h"
#include "tests/Classes/hall/scenes/MoneyLobby.h"

#include <algorithm>

namespace moneytest {
namespace {

// Looks at direct children and returns the first control button, or null if there is none.
engine::ControlButton* receiveButton(SalaryDialog* dialog) {
    for (engine::Node* child : dialog->getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child)) return button;
    }
    return nullptr;
}

class SalaryDialogTest : public MoneyLobbyTest {
protected:
    // Gives null both when nothing stands at the tag and when the node there is of another type,
    // so the tests can use it to see that the dialog has gone.
    SalaryDialog* shownDialog() {
        return dynamic_cast<SalaryDialog*>(lobby->getChildByTag(hallmoney::kSalaryTag));
    }
};

TEST_F(SalaryDialogTest, ReceivingTheSalaryTheHallHolds) {
    logOn("alice", "secret1");
    SalaryDialog* dialog = hallmoney::onSalaryClicked(lobby);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), hallmoney::kSalaryZ);

    // No frames are pumped between opening and this tap, so the hall's answer has not been handled
    // yet. The dialog must say so with a toast and stay usable.
    tap(receiveButton(dialog));  // before the answer: nothing to collect yet
    EXPECT_EQ(toastText(dialog), StringUtils::getStringById("HLS_NO_SALARY"));
    ASSERT_TRUE(pumpUntil([&] { return !lobby->salaries.empty(); }));
    EXPECT_EQ(dialog->salaryDeposit(), 120);
    shoot(scene, "hall_salary.png");

    // A touch on the button that the system cancels collects nothing.
    engine::Size size = receiveButton(dialog)->getContentSize();
    // Touches are given in screen coordinates, so the middle of the button is converted from the
    // button's own space.
    engine::Vec2 on = receiveButton(dialog)->convertToWorldSpace(
        engine::Vec2(size.width / 2, size.height / 2));
    // Both calls use touch id 7, which makes the cancel end the very touch that began on the
    // button. No message 30182 may follow and the dialog must remain.
    engine::TouchDispatcher::shared().touchBegan(7, on);
    engine::TouchDispatcher::shared().touchCancelled(7, on);
    engine::Director::shared().step(0);
    EXPECT_EQ(countReceived(*peer, 30182), 0);
    EXPECT_EQ(shownDialog(), dialog);

    tap(receiveButton(dialog));
    ASSERT_TRUE(pumpUntil([&] { return lobby->salariesTaken == 1; }));
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(toastText(lobby), StringUtils::getStringById("HLS_SALARY_GOT"));
    // The payout is confirmed by asking the hall afresh, not by trusting the dialog: 50000 carried
    // plus a salary of 120 gives 50120.
    hall->queryUserGameInfo();
    ASSERT_TRUE(pumpUntil([&] { return gameDeposit() == 50120; }));
}

TEST_F(SalaryDialogTest, ATouchEndingOutsideThePanelClosesIt) {
    SalaryDialog* dialog = hallmoney::onSalaryClicked(lobby);
    ASSERT_NE(dialog, nullptr);
    // The centre of the screen lies inside the panel. Tapping it first shows that the dialog
    // survives a touch there, so the later close is due to the position near the corner.
    enginetest::Fingers::tap(engine::VisibleRect::center());
    EXPECT_EQ(shownDialog(), dialog) << "inside the panel";
    enginetest::Fingers::tap(engine::Vec2(5, 5));
    EXPECT_EQ(shownDialog(), nullptr);
}

class GiftDepositTest : public MoneyLobbyTest {};

// Follows the gift plane through its life as a child of the safe-box plane: opening asks for the
// salary, the answer enables collecting, the payout clears the amount, and closing makes the box
// ask for its deposit again.
TEST_F(GiftDepositTest, TheGiftPlaneAsksCollectsAndClosesIntoTheBox) {
    logOn("alice", "secret1");
    HallMoneyBoxPlane* box = hallmoney::onSafeboxClicked(lobby);
    ASSERT_TRUE(pumpUntil([&] { return box->boxDeposit() == 120000; }));
    // Messages of this kind may have arrived already, so the test remembers the count and waits
    // for it to grow instead of expecting a fixed number.
    int salaryAsks = countReceived(*peer, 30163);
    box->getDeposit(nullptr);
    auto* gift = dynamic_cast<DepositGetPlane*>(box->getChildByTag(HallMoneyBoxPlane::kGiftTag));
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->collectEnabled()) << "disabled until the hall answers";
    GameData* data = GameData::sharedGameData();
    // Compared with the loaded configuration rather than with a fixed value, so the check holds
    // whether or not payment is supported. Without session data the button is expected to be
    // disabled.
    EXPECT_EQ(gift->chargeEnabled(), data && data->getConfig().isPaySupport());
    // Two waits, because the request reaching the peer does not mean that its answer has come back
    // to the plane.
    ASSERT_TRUE(pumpUntil([&] { return countReceived(*peer, 30163) > salaryAsks; }));
    ASSERT_TRUE(pumpUntil([&] { return gift->amount() == 120; }))
        << "the answer reaches the gift plane through the safe-box plane";
    EXPECT_TRUE(gift->collectEnabled());
    shoot(scene, "hall_giftdeposit.png");

    struct Case {
        int amount;
        bool enabled;
    };
    // Collecting is allowed from 1 upwards; 0 and negative amounts disable it. The row with 120
    // comes last so that the plane again holds the hall's amount when it is collected below.
    for (Case c : {Case{0, false}, Case{-3, false}, Case{1, true}, Case{120, true}}) {
        gift->setSalaryEnable(c.amount);
        EXPECT_EQ(gift->collectEnabled(), c.enabled) << c.amount;
    }
    gift->chargeCallback(nullptr);  // only the analytics event
    gift->salaryCallback(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return lobby->salariesTaken == 1; }));
    EXPECT_EQ(gift->amount(), 0) << "the payout clears the plane's salary";

    // Taken just before closing, so that the earlier requests for the box deposit do not satisfy
    // the wait.
    int boxAsks = countReceived(*peer, 30161);
    gift->closeCallback(nullptr);
    EXPECT_EQ(box->getChildByTag(HallMoneyBoxPlane::kGiftTag), nullptr);
    EXPECT_TRUE(pumpUntil([&] { return countReceived(*peer, 30161) > boxAsks; }))
        << "closing asks the box again";
}

}  // namespace
}  // namespace moneytest
