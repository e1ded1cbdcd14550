// The sign-up screen over the lobby against the stand-in hall, by touches and typed text.
#include "Classes/hall/scenes/SignupScene.h"

#include "common/text/TextFormat.h"
#include "common/ui/RadioMenu.h"
#include "platform/engine/MenuItemToggle.h"
#include "platform/engine/WebView.h"
#include "tests/Classes/hall/scenes/AccountScenesKit.h"

namespace {

using accountkit::AccountScenesTest;

// Puts the sign-up screen over the lobby before each test, so a test starts with two scenes and
// popping the screen leads back to the lobby.
class SignupSceneTest : public AccountScenesTest {
protected:
    void SetUp() override {
        AccountScenesTest::SetUp();
        screen = push<SignupScene>(SignupScene::scene());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the screen
        // without checking it again.
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(hallCore->getCurrentScene(), screen);
    }
    SignupScene* screen = nullptr;
};

// Walks the whole path: a taken name is refused, a free one is entered, the missing agreement is
// asked for, the sign-up succeeds, and the lobby logs on with the new account once the screen has
// been popped.
TEST_F(SignupSceneTest, ATakenNameThenAFreeOneSignsUpAndTheLobbyLogsInWithIt) {
    EXPECT_EQ(screen->getChildByTag(SignupScene::kNameBoxTag), screen->nameBox());
    EXPECT_EQ(screen->getChildByTag(SignupScene::kPasswordBoxTag), screen->passwordBox());
    EXPECT_EQ(screen->agreementToggle()->getSelectedIndex(), 1u) << "ticked when built";
    type(screen->nameBox(), "alice");
    type(screen->passwordBox(), "river42");
    // Tag 2 is where a dialog would stand, so null means that neither box objected when its typing
    // ended.
    EXPECT_EQ(screen->getChildByTag(2), nullptr) << "both pass the checks on the device";
    tap(screen->checkButton());
    EXPECT_EQ(dialogText(screen), fillString("HLS_USERNAME_EXIST", {"alice"}));
    EXPECT_EQ(screen->nameBox()->getText(), "") << "the taken name is cleared";
    // The answer ends the check, so the screen is no longer waiting when the second name is typed.
    EXPECT_FALSE(screen->isCheckingName());
    shoot("hall_signup_taken.png");
    pressOk(screen);

    type(screen->nameBox(), "erin42");
    tap(screen->womanItem());
    EXPECT_EQ(screen->sex(), SignupScene::kWoman);
    tap(screen->agreementToggle());
    EXPECT_EQ(screen->agreementToggle()->getSelectedIndex(), 0u);
    shoot("hall_signup.png");
    // Submitting without the tick raises a question instead of signing up. Its OK button ticks the
    // agreement and carries on with the same submit, so no second tap on the submit button
    // follows.
    tap(screen->submitButton());
    EXPECT_EQ(dialogText(screen), text("HLS_SURE_PRIVACY")) << "the agreement is unticked";
    pressOk(screen);
    EXPECT_EQ(screen->agreementToggle()->getSelectedIndex(), 1u) << "OK ticks it and submits";
    EXPECT_EQ(dialogText(screen), text("HLS_SINGUP_SUCCEED"));
    // Signing up does not log the player on. That happens in the lobby after the next OK, which is
    // why the test goes on to wait for the logon there.
    EXPECT_FALSE(hallCore->hasFlag(HallCore::kLoggedOn));
    pressOk(screen);

    ASSERT_TRUE(lobbyIsBack()) << "OK pops the screen";
    ASSERT_TRUE(heardInLobby("logon"));
    EXPECT_EQ(core->getLastUtf8Name(), "erin42");
    EXPECT_GT(core->getUserId(), 5000) << "a user id the stand-in gave out";
}

TEST_F(SignupSceneTest, AFreeNameCheckedSaysSoAndTheCancelledAgreementSendsNothing) {
    // Checking a free name just reports that it is free; the flag for a completed sign-up must
    // stay down.
    type(screen->nameBox(), "gina42");
    tap(screen->checkButton());
    EXPECT_EQ(dialogText(screen), text("HLS_CHECK_USER_NAME"));
    EXPECT_FALSE(hallCore->hasFlag(HallCore::kSignedUp));
    pressOk(screen);

    tap(screen->agreementToggle());
    tap(screen->submitButton());
    InfoDialog* question = dialogOf(screen);
    ASSERT_NE(question, nullptr);
    // Counted once the question is up, so the comparison below covers just what the cancel button
    // causes. Cancelling must leave the agreement unticked and send no message.
    const size_t sent = hall->hallReceived().size();
    tap(question->getCancelButton());
    EXPECT_EQ(screen->getChildByTag(2), nullptr);
    EXPECT_EQ(screen->agreementToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(hall->hallReceived().size(), sent);
}

// Passwords that pass the length and variety checks, held to letters and digits on return
// and, as a fault mended, on a submit whose password box never ended with return.
TEST_F(SignupSceneTest, OnlyLettersAndDigitsPassAsAPasswordOnReturnAndOnSubmit) {
    struct Case {
        const char* password;
        bool passes;
    };
    // The refused rows differ from the accepted one by a single character each: a space, and a
    // Chinese character.
    const Case cases[] = {{"river42", true}, {"riv er42", false}, {"river中42", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        // The name is entered afresh in each round, so that the password is what decides the
        // outcome.
        type(screen->nameBox(), "hana42");
        type(screen->passwordBox(), c.password);
        if (c.passes) {
            EXPECT_EQ(screen->getChildByTag(2), nullptr);
            // The accepted row stops before submitting. Otherwise an account would be made and the
            // later rows could no longer expect the signed-up flag to be down.
            continue;
        }
        EXPECT_EQ(dialogText(screen), text("HLS_SIGNUP_PWD_CANNOT_INPUT"));
        EXPECT_EQ(screen->passwordBox()->getText(), "");
        pressOk(screen);

        // Setting the text directly skips the check made on return, so a refusal now has to come
        // from the submit itself.
        screen->passwordBox()->setText(c.password);  // typed, never ended with return
        tap(screen->submitButton());
        EXPECT_EQ(dialogText(screen), text("HLS_SIGNUP_PWD_CANNOT_INPUT"));
        EXPECT_FALSE(hallCore->hasFlag(HallCore::kSignedUp)) << "nothing signed up";
        pressOk(screen);
    }
}

TEST_F(SignupSceneTest, TheAgreementPageShowsBelowTheBarAndTheBackKeyHidesItFirst) {
    tap(screen->agreementButton());
    engine::WebView* page = screen->webView();
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(page->getURL(), SignupScene::agreementUrl());
    EXPECT_EQ(page->getRect().size.width, 1280);
    // The back key works in two stages: the first press hides the page and keeps both scenes, the
    // second pops the screen.
    screen->keyBackClicked();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(engine::Director::shared().getSceneCount(), 2u) << "the screen stays";
    screen->keyBackClicked();
    EXPECT_TRUE(lobbyIsBack());
}

TEST_F(SignupSceneTest, ALostConnectionHidesThePageAndItsOkReturnsToTheLobby) {
    tap(screen->agreementButton());
    // The loss is reported by calling the handler directly, with the page open. The page must be
    // hidden and the dialog raised in the same call, and OK then leaves the screen, since sign-up
    // needs the connection.
    screen->processConnectError();
    EXPECT_FALSE(screen->webView()->isVisible());
    EXPECT_EQ(dialogText(screen), text("HLS_DISCONNECTION"));
    pressOk(screen);
    EXPECT_TRUE(lobbyIsBack());
}

}  // namespace
