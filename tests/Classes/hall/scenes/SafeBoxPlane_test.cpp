// The hall's safe-box plane in the lobby against the stand-in hall: saving and taking out by
// taps and typed text, with and without the safe-box password, refusals, closing, the amount
// box's rules,.
#include "Classes/hall/scenes/HallMoneyBoxPlane.h"
#include "Classes/hall/scenes/PasswordPlane.h"
#include "Classes/hall/scenes/SafeBoxAmount.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/NotificationCenter.h"
#include "tests/Classes/hall/scenes/MoneyLobby.h"

#include <algorithm>

namespace moneytest {
namespace {

// Types into a box as the keyboard does and presses return.
void typeInto(engine::EditBox* box, const std::string& text) {
    // A failed ASSERT leaves this helper but not the test that called it, which then runs on with
    // the text untyped.
    ASSERT_NE(box, nullptr);
    tap(box);
    // Editing must have begun before the old text is deleted: the loop below ends when the box is
    // empty, so key presses without effect would keep it running for ever.
    ASSERT_TRUE(box->isEditing());
    while (!box->getText().empty()) box->deleteBackward();
    box->typeText(text);
    box->pressReturn();
}

// Each test drives the plane through real taps and reads the outcome from three places: the plane
// itself, the counters of the lobby, and the messages the peer received.
class SafeBoxPlaneTest : public MoneyLobbyTest {
protected:
    // The plane from the safe-box button, once the box deposit has come.
    HallMoneyBoxPlane* open(int expectedBox) {
        // Waiting for the expected box deposit makes this helper a balance check as well as a way
        // in, which is why some tests end by calling it and dropping the result. It uses EXPECT
        // because gtest's ASSERT cannot be used in a function that returns a value.
        HallMoneyBoxPlane* plane = hallmoney::onSafeboxClicked(lobby);
        EXPECT_NE(plane, nullptr);
        if (!plane) return nullptr;
        EXPECT_TRUE(pumpUntil([&] { return plane->boxDeposit() == expectedBox; }))
            << plane->boxDeposit();
        return plane;
    }
    static engine::EditBox* amountBox(HallMoneyBoxPlane* plane) {
        return dynamic_cast<engine::EditBox*>(plane->getChildByTag(HallMoneyBoxPlane::kAmountTag));
    }
    // The save, take and close buttons.
    static engine::MenuItem* button(HallMoneyBoxPlane* plane, int index) {
        // The index follows the order in which the items were added: 0 saves, 1 takes out, 2
        // closes. An index past the end gives null, which tap reports as a failure.
        auto items = menuItems(plane);
        return index < static_cast<int>(items.size()) ? items[index] : nullptr;
    }
    bool planeShown() { return hallmoney::shownPlane(lobby) != nullptr; }
};

// Follows the money both ways. Saving 1000 turns 3000 carried and 9000 boxed into 2000 and 10000;
// taking out 2500 then gives 4500 and 7500.
TEST_F(SafeBoxPlaneTest, SavingAndTakingOutWithoutAPassword) {
    logOn("dave", "secret4");  // 3,000 carried, 9,000 in the box, no password
    HallMoneyBoxPlane* plane = open(9000);
    ASSERT_NE(plane, nullptr);
    EXPECT_FALSE(plane->needsPassword());
    EXPECT_EQ(labelText(plane, HallMoneyBoxPlane::kBoxDepositTag), "9000两");
    EXPECT_EQ(labelText(plane, HallMoneyBoxPlane::kGameDepositTag), "3000");
    shoot(scene, "hall_safebox.png");

    typeInto(amountBox(plane), "1000");
    tap(button(plane, 0));
    ASSERT_TRUE(pumpUntil([&] { return lobby->saved == 1; }));
    EXPECT_FALSE(planeShown()) << "the plane goes once the save succeeded";
    EXPECT_EQ(toastText(lobby), StringUtils::getStringById("HLS_OPERATE_SUCCEED"));
    EXPECT_EQ(gameDeposit(), 2000) << "the carried deposit through the listener";

    // The first plane went with the successful save, so the old pointer must not be used again and
    // a new plane is opened. Its expected 10000 also proves that the saved 1000 reached the box.
    plane = open(10000);
    typeInto(amountBox(plane), "2500");
    tap(button(plane, 1));
    ASSERT_TRUE(pumpUntil([&] { return lobby->moved == 1; }));
    EXPECT_FALSE(planeShown());
    EXPECT_EQ(gameDeposit(), 4500);
    EXPECT_EQ(countReceived(*peer, 30120), 0) << "no random key without a password";
    // Reopening checks the other side of the move: 10000 less 2500 leaves 7500 in the box.
    open(7500);
}

// The same move for an account with a password. 20000 taken from 120000 leaves 100000 in the box
// and raises the carried deposit from 50000 to 70000.
TEST_F(SafeBoxPlaneTest, TakingOutWithThePasswordSendsTheKeyResult) {
    logOn("alice", "secret1");  // 50,000 carried, 120,000 in the box, password "12345678"
    HallMoneyBoxPlane* plane = open(120000);
    ASSERT_TRUE(plane && plane->needsPassword());
    typeInto(amountBox(plane), "20000");
    tap(button(plane, 1));
    // The password plane is a child of the safe-box plane, not of the lobby, so it is looked up
    // there.
    auto* password = dynamic_cast<PasswordPlane*>(plane->getChildByTag(HallMoneyBoxPlane::kPasswordTag));
    ASSERT_NE(password, nullptr) << "the password is asked first";
    auto* box = dynamic_cast<engine::EditBox*>(password->getChildByTag(PasswordPlane::kBoxTag));
    EXPECT_TRUE(box->isPassword());
    EXPECT_EQ(box->getMaxLength(), 16);
    auto buttons = menuItems(password);
    ASSERT_EQ(buttons.size(), 2u);
    tap(buttons[0]);  // OK with an empty box
    // One frame runs after the tap so that work left for the next step gets its turn before the
    // messages are counted.
    engine::Director::shared().step(0);
    EXPECT_EQ(countReceived(*peer, 30120), 0) << "an empty password does nothing";

    typeInto(box, "12345678");
    shoot(scene, "hall_safebox_password.png");
    tap(buttons[0]);
    ASSERT_TRUE(pumpUntil([&] { return lobby->moved == 1; }))
        << "30120, the key, the key result the stand-in checks, 30180";
    // Exactly one key request also shows that the earlier tap with an empty password added none,
    // even after more frames have passed.
    EXPECT_EQ(countReceived(*peer, 30120), 1);
    EXPECT_FALSE(planeShown()) << "both planes go";
    EXPECT_EQ(gameDeposit(), 70000);
    open(100000);
}

// Enters a wrong password, then cancels. The refusal must leave both planes in place for another
// try, and the cancel must remove just the password plane, with the typed amount and the carried
// deposit as they were.
TEST_F(SafeBoxPlaneTest, ARefusedTakeKeepsBothPlanesAndCancelKeepsTheAmount) {
    logOn("alice", "secret1");
    HallMoneyBoxPlane* plane = open(120000);
    ASSERT_NE(plane, nullptr);
    typeInto(amountBox(plane), "500");
    tap(button(plane, 1));
    auto* password = plane->getChildByTag(HallMoneyBoxPlane::kPasswordTag);
    ASSERT_NE(password, nullptr);
    typeInto(dynamic_cast<engine::EditBox*>(password->getChildByTag(PasswordPlane::kBoxTag)),
             "87654321");
    tap(menuItems(password)[0]);
    ASSERT_TRUE(pumpUntil([&] { return !lobby->dialogs.empty(); }));
    EXPECT_EQ(lobby->dialogs[0], StringUtils::getStringById("HLS_SECUREPWD_KEY_ERROR"));
    EXPECT_EQ(plane, hallmoney::shownPlane(lobby));
    // Comparing the pointer, rather than testing for null, shows that the same password plane
    // stayed and was not closed and built again.
    ASSERT_EQ(plane->getChildByTag(HallMoneyBoxPlane::kPasswordTag), password);

    // The refusal dialog is taken off the lobby by its tag first, so that the next tap meets the
    // password plane's cancel button with no dialog in between.
    lobby->removeChildByTag(BaseScene::kDialogTag);
    tap(menuItems(password)[1]);  // cancel
    EXPECT_EQ(plane->getChildByTag(HallMoneyBoxPlane::kPasswordTag), nullptr);
    EXPECT_EQ(plane, hallmoney::shownPlane(lobby));
    EXPECT_EQ(plane->amountText(), "500");
    EXPECT_EQ(gameDeposit(), 50000);
}

TEST_F(SafeBoxPlaneTest, TheCloseButtonTellsTheLobbyAndATouchOutsideDoesNot) {
    logOn("dave", "secret4");
    int notices = 0;
    // The callback writes to a local variable by reference, so the observer has to be removed
    // before this test returns. The fixture object serves as the key for that removal.
    engine::NotificationCenter::shared().addObserver(this, "RoomScene::onSafeBoxClick",
                                                     [&](engine::Ref*) { ++notices; });
    HallMoneyBoxPlane* plane = open(9000);
    engine::Node* panel = plane->getChildByTag(HallMoneyBoxPlane::kPanelTag);
    // A tap within the panel comes first, to show that the next tap closes the plane because of
    // where it lands and not merely because the screen was touched.
    enginetest::Fingers::tap(panel->getPosition());  // inside the panel
    EXPECT_TRUE(planeShown());
    enginetest::Fingers::tap(engine::Vec2(10, 10));
    EXPECT_FALSE(planeShown());
    EXPECT_EQ(notices, 0);

    plane = open(9000);
    // Closing by the button posts the notice once, while the touch outside closed the plane
    // without one. The count therefore goes from 0 to 1 here.
    tap(button(plane, 2));
    EXPECT_FALSE(planeShown());
    EXPECT_EQ(notices, 1);
    engine::NotificationCenter::shared().removeAllObservers(this);
}

TEST_F(SafeBoxPlaneTest, AnEmptyAmountSendsNothing) {
    logOn("dave", "secret4");
    HallMoneyBoxPlane* plane = open(9000);
    // Counted after the plane is open and its deposit has come, so the messages for logging on and
    // opening are part of the baseline and do not look like results of the taps.
    int before = static_cast<int>(peer->hallReceived().size());
    tap(button(plane, 0));
    // Here the toast belongs to the plane, which stays open, whereas the success toast in the
    // first test is read from the lobby after the plane has gone.
    EXPECT_EQ(toastText(plane), StringUtils::getStringById("HLS_SAFEBOX_TAKE"));
    tap(button(plane, 1));
    engine::Director::shared().step(0);
    EXPECT_EQ(static_cast<int>(peer->hallReceived().size()), before);
    EXPECT_TRUE(planeShown());
}

TEST_F(SafeBoxPlaneTest, TheAmountBoxRules) {
    struct Case {
        const char* typed;
        const char* shown;
        bool negativeToast;
    };
    // A negative amount becomes 0 with a toast, leading zeros are dropped, and reading stops at
    // the first letter. Anything above 2147483647 is held at that value, while an empty box stays
    // empty and does not turn into 0.
    const Case cases[] = {
        {"-5", "0", true},
        {"00042", "42", false},
        {"9999999999", "2147483647", false},  // ten digits: past a signed read
        {"99999999999", "2147483647", false},
        {"2147483646", "2147483646", false},
        {"", "", false},
        {"12ab", "12", false},
    };
    HallMoneyBoxPlane* plane = hallmoney::popupSaveBox(lobby, 0, 100, 0, 0);
    ASSERT_NE(plane, nullptr);
    engine::EditBox* box = amountBox(plane);
    // Ten characters are just enough for 2147483647, but they also admit 9999999999, so the length
    // limit cannot replace the cap on the value.
    EXPECT_EQ(box->getMaxLength(), 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The toast of an earlier row would otherwise be read as this row's: the first row raises
        // one, and the second expects none.
        Toast::dismiss(plane);
        box->setText(c.typed);  // the keyboard's filter aside: what a paste can leave
        box->openKeyboard();
        box->pressReturn();
        EXPECT_EQ(box->getText(), c.shown);
        EXPECT_EQ(toastText(plane) == StringUtils::getStringById("HLS_SAFEBOX_NEGATIVE"),
                  c.negativeToast);
        // The box and the plain function must agree, so each row is run through both.
        EXPECT_EQ(safeboxamount::normalise(c.typed).text, c.shown);
    }
    EXPECT_EQ(safeboxamount::amountOf("9999999999"), 2147483647);
    EXPECT_EQ(safeboxamount::amountOf("-7"), 0);
}

TEST_F(SafeBoxPlaneTest, TheStartingAmountAndTheDialogsAmounts) {
    struct Case {
        int amount, cap;
        const char* shown;
    };
    // A given amount is used as it is. With none, the start is the 100 also passed to the popup,
    // held to the cap: a cap of 900 leaves 100, a cap of 60 gives 60, and a cap of 0 leaves the
    // text empty.
    const Case cases[] = {{300, 900, "300"}, {0, 900, "100"}, {0, 60, "60"}, {0, 0, ""}};
    for (const Case& c : cases) {
        HallMoneyBoxPlane* plane = hallmoney::popupSaveBox(lobby, 0, 100, c.amount, c.cap);
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->amountText(), c.shown) << c.amount << " " << c.cap;
    }
    HallMoneyBoxPlane* plane = hallmoney::shownPlane(lobby);
    // With 400 in the box, a request for 1000 is cut to 400 and one for 250 fits. The amount set
    // by onKeepDepositOk is not held to the box, so 5000 stands.
    plane->updateBoxDeposit(400, 0);
    hallmoney::onDepositLimitOk(lobby, 1000);
    EXPECT_EQ(plane->amountText(), "400") << "capped at the box deposit";
    hallmoney::onDepositLimitOk(lobby, 250);
    EXPECT_EQ(plane->amountText(), "250");
    hallmoney::onKeepDepositOk(lobby, 5000);
    EXPECT_EQ(plane->amountText(), "5000");
}

// The lobby has no plane here. The three calls that return a value must answer false, which tells
// the caller that no plane took the reply, and the others must neither fail nor open a plane.
TEST_F(SafeBoxPlaneTest, AnswersWithoutAPlaneGoToTheReliefDecision) {
    EXPECT_FALSE(hallmoney::onQuerySafeDeposit(lobby, 70, 1));
    EXPECT_FALSE(hallmoney::onMoveSucceeded(lobby));
    EXPECT_FALSE(hallmoney::onTransferSucceeded(lobby));
    hallmoney::onGetRndKey(lobby, 5);  // nothing to answer: no crash, nothing sent
    hallmoney::onDepositLimitOk(lobby, 5);
    hallmoney::onQuerySalaryDeposit(lobby, 5);
    EXPECT_FALSE(planeShown());
}

}  // namespace
}  // namespace moneytest
