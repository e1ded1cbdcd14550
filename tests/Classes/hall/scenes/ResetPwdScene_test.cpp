// The password reset screen over the lobby against the stand-in hall, by touches and typed text.
#include "Classes/hall/scenes/ResetPwdScene.h"

#include "platform/engine/MenuItem.h"
#include "tests/Classes/hall/scenes/AccountScenesKit.h"

namespace {

using accountkit::AccountScenesTest;

// Runs the reset screen pushed over the lobby, so leaving it by its dialog or by the back key
// brings the lobby up again.
class ResetPwdSceneTest : public AccountScenesTest {
protected:
    // An account made from this device in this run, logged out.
    void signUpHere(const char* name, const char* password) {
        hallCore->signUp(name, password, 0, 0, 0);
        ASSERT_TRUE(peers::pumpUntil([&] { return hallCore->hasFlag(HallCore::kSignedUp); }));
        // The flag stays set until it is cleared, and a later look at it would still find this
        // sign-up.
        hallCore->clearFlag(HallCore::kSignedUp);
    }
};

TEST_F(ResetPwdSceneTest, AResetOnTheSignUpDeviceLetsTheLobbyLogInWithTheNewPassword) {
    signUpHere("ivan42", "first42");
    auto* screen = push<ResetPwdScene>(ResetPwdScene::scene("ivan42"));
    EXPECT_EQ(screen->nameBox()->getText(), "ivan42") << "the login layer's name";
    EXPECT_EQ(screen->getChildByTag(ResetPwdScene::kPasswordBoxTag), screen->passwordBox());
    type(screen->passwordBox(), "second42");
    shoot("hall_resetpwd.png");
    tap(screen->submitButton());
    EXPECT_EQ(dialogText(screen), text("HLS_RESET_PWD_SUCCEED"));
    EXPECT_TRUE(hallCore->hasFlag(HallCore::kPasswordReset));
    // The OK leaves the screen. The test makes no login call after it, so the logon heard below is
    // the lobby's own.
    pressOk(screen);

    ASSERT_TRUE(lobbyIsBack());
    ASSERT_TRUE(heardInLobby("logon"));
    // The typed password and not "first42", so the lobby logged on with what the reset had set.
    EXPECT_EQ(core->getLastPwd(), "second42");
}

TEST_F(ResetPwdSceneTest, AResetFromAnotherDeviceIsRefused) {
    auto* screen = push<ResetPwdScene>(ResetPwdScene::scene("bob"));  // bound elsewhere
    type(screen->passwordBox(), "second42");
    tap(screen->submitButton());
    EXPECT_EQ(dialogText(screen), text("HLS_NOT_SIGNUP_DEVICE"));
    EXPECT_FALSE(hallCore->hasFlag(HallCore::kPasswordReset));
    // The two are the lobby beneath and this screen above it.
    EXPECT_EQ(engine::Director::shared().getSceneCount(), 2u) << "the screen stays";
}

TEST_F(ResetPwdSceneTest, TheChecksOnTheDeviceStopTheSubmitWithAnOk) {
    struct Case {
        const char* name;
        const char* password;
        const char* key;
    };
    // Each case has one thing wrong: an empty name beside a good password, then a password equal
    // to the name.
    const Case cases[] = {{"", "second42", "HLS_NAMELEN_EMPTY"},
                          {"ivan42", "ivan42", "HLS_PWD_SAME_USERNAME"}};
    auto* screen = push<ResetPwdScene>(ResetPwdScene::scene(""));
    EXPECT_EQ(screen->nameBox()->getDisplayedText(), text("HLS_SIGNUP_NAME_HINT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        screen->nameBox()->setText(c.name);
        screen->passwordBox()->setText(c.password);
        // Counted just before the tap, because the hall has already had messages from this
        // session.
        const size_t sent = hall->hallReceived().size();
        tap(screen->submitButton());
        InfoDialog* dialog = dialogOf(screen);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTextLabel()->getString(), text(c.key));
        EXPECT_NE(dialog->getOkButton(), nullptr);
        EXPECT_EQ(hall->hallReceived().size(), sent) << "nothing sent";
        // Both cases use the same screen, so the dialog has to be closed before the next one is
        // filled in and tapped.
        pressOk(screen);
    }
}

TEST_F(ResetPwdSceneTest, SupportAndTheBackKeyLeaveForTheLobby) {
    auto* screen = push<ResetPwdScene>(ResetPwdScene::scene("ivan42"));
    screen->keyBackClicked();
    ASSERT_TRUE(lobbyIsBack());

    engine::Scene* help = nullptr;
    // Static, so that the lambda can reach it without capturing anything.
    static engine::Scene* made = nullptr;
    ResetPwdScene::helpScene = [](int page) {
        EXPECT_EQ(page, 0);
        return made = engine::Scene::create();
    };
    screen = push<ResetPwdScene>(ResetPwdScene::scene("ivan42"));
    tap(screen->supportButton());
    help = made;
    // The maker is shared by the whole class, so it is set back before an assertion can end the
    // test.
    ResetPwdScene::helpScene = nullptr;
    ASSERT_NE(help, nullptr);
    // One frame with no time passing, in which the director takes up the new scene.
    engine::Director::shared().step(0);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), help);
    // A count of one means that the help page took the place of both the screen and the lobby
    // beneath it, and was not pushed on top.
    EXPECT_EQ(engine::Director::shared().getSceneCount(), 1u) << "the help page alone";
}

}  // namespace
