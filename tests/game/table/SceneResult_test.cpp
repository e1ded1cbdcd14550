// The online table at the end of a hand: the result notice, the dialog half a second later
// and its own close after 15 s, the redeal that opens none, the held table (word 456) and the
// streak of wins.
#include "game/framework/Clock.h"
#include "game/rules/WinResult.h"
#include "game/table/CMyNotify.h"
#include "game/table/ResultPlane.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/FileUtils.h"
#include "tests/game/table/SceneTest.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using scenetest::SceneTest;
using scenetest::sentCount;

// Compared with the outer id of each recorded request by sentCount; inner game messages are not
// looked at here.
constexpr int kStartRequest = 201165;
constexpr int kCheckOffline = 19840340;

class SceneResultTest : public SceneTest {
protected:
    // The writable path is changed before the user defaults are reset, so that the store is opened
    // afresh in this test's own folder, and both come before build(). A streak saved by another
    // test can therefore not leak into this one.
    void SetUp() override {
        SceneTest::SetUp();
        engine::FileUtils::shared().setWritablePath(folder.path());
        engine::UserDefault::reset();
        ASSERT_NE(build(), nullptr);
        seatFive();
        app()->NotifyGameStart();
    }
    // A hand the own chair (0, the king) won or lost, or a redeal.
    static _tagGAME_WIN_RESULT result(int ownResult, int endCode = 0, int restart = 0) {
        // Everything not set below stays zero, so the other four chairs have neither won nor lost
        // and only the own result drives a test. The king and guard chairs must agree with the
        // sides filled in by the loop.
        _tagGAME_WIN_RESULT r{};
        r.baoKind = 1;
        r.king = 0;
        r.guard = 2;
        r.endCode = endCode;
        r.restart = restart;
        for (int chair = 0; chair < SK_CHAIRS; ++chair) {
            r.places[chair] = chair + 1;
            r.sides[chair] = chair == 0 ? SK_SIDE_KING : chair == 2 ? SK_SIDE_GUARD : SK_SIDE_OTHER;
        }
        r.results[0] = ownResult;
        return r;
    }
    void endHand(const _tagGAME_WIN_RESULT& r) {
        // The game must be running when the result arrives. The argument is often a temporary that
        // is gone once this call returns, while the dialog opens half a second later, so the table
        // cannot rely on the pointer until then.
        app()->GameRun();
        layer->getNotify()->NTF_GameWin(&r);
    }
    static void pass(double seconds) { engine::FrameDriver::advance(seconds); }
    engine::MenuItem* topItem(int tag) const {
        return dynamic_cast<engine::MenuItem*>(layer->topMenuItem(tag));
    }
    void TearDown() override {
        // The scene goes first, while the store still works; then the store is dropped, and only
        // then the path is put back. The folder is a member and outlives all three steps.
        SceneTest::TearDown();
        engine::UserDefault::reset();
        engine::FileUtils::reset();
    }
    // The request waited for gets its answer.
    void answered() { app()->GetResponse()->setResponse(WAITING_NOTHING); }
    enginetest::TempFolder folder;  // the user defaults' own
};

TEST_F(SceneResultTest, TheDialogOpensHalfASecondLaterAndClosesItselfAfterFifteen) {
    endHand(result(SK_RESULT_WON));
    EXPECT_FALSE(layer->getClock()->isVisible());
    EXPECT_FALSE(topItem(CGameScene::kQuitItemTag)->isEnabled()) << "quit disabled";
    EXPECT_FALSE(topItem(CGameScene::kTrusteeshipItemTag)->isEnabled());
    EXPECT_EQ(child(CGameScene::kResultTag), nullptr);
    // The dialog is due at 0.5 s, so 0.6 s is just past it. The times below add up from the end of
    // the hand: it closes at 15.5 s, checked at 15.6, and the offline check is due at 18.5 s,
    // looked for at 18.6.
    pass(0.6);
    auto* plane = dynamic_cast<ResultPlane*>(child(CGameScene::kResultTag));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getZOrder(), CGameScene::kResultZ);
    EXPECT_FALSE(plane->isStay());
    EXPECT_EQ(sentCount(client, kStartRequest), 0);
    pass(15);
    EXPECT_EQ(child(CGameScene::kResultTag), nullptr);
    EXPECT_EQ(sentCount(client, kStartRequest), 1) << "the next hand is asked for at once";
    // No reply comes from the recording client, so the wait for the start request is ended by hand
    // before time goes on.
    answered();
    pass(3);
    EXPECT_EQ(sentCount(client, kCheckOffline), 1) << "18 s after the dialog opened";
}

TEST_F(SceneResultTest, ARedealOpensNoDialogStartsAtOnceAndChecksOfflineEightSecondsLater) {
    endHand(result(0, SK_END_REDEAL));
    pass(0.6);
    EXPECT_EQ(child(CGameScene::kResultTag), nullptr);
    EXPECT_EQ(sentCount(client, kStartRequest), 1);
    EXPECT_FALSE(topItem(CGameScene::kQuitItemTag)->isEnabled()) << "the automatic restart";
    answered();
    // The restart came at 0.5 s, which puts the offline check at 8.5 s: 0.6 + 7.5 = 8.1 is still
    // too early, and the last half second reaches 8.6.
    pass(7.5);
    EXPECT_EQ(sentCount(client, kCheckOffline), 0);
    pass(0.5);
    EXPECT_EQ(sentCount(client, kCheckOffline), 1);
}

// Word 456 holds the table: nothing starts by itself, the start button waits with the
// kick-off clock.
TEST_F(SceneResultTest, AHeldTableShowsTheStartButtonWhateverClosesTheDialog) {
    setEnterWord(CGameScene::kKickOffAt, 20);
    struct Case {
        const char* how;
        int endCode;
    };
    const Case cases[] = {{"redeal", SK_END_REDEAL}, {"tap", 0}, {"ok", 0}, {"by itself", 0}};
    // The four ways run on one scene, one after the other, and end in the same checks: no start
    // request, the start button shown, quit usable again and the 20 s kick-off clock visible.
    for (const Case& c : cases) {
        client.sent.clear();
        endHand(result(SK_RESULT_LOST, c.endCode, 1));
        pass(0.6);
        auto* plane = dynamic_cast<ResultPlane*>(child(CGameScene::kResultTag));
        // Only the redeal skips the dialog; its checks then apply straight after the 0.6 s.
        EXPECT_EQ(plane != nullptr, c.endCode != SK_END_REDEAL) << c.how;
        if (plane) {
            EXPECT_TRUE(plane->isStay()) << c.how;
            const std::string how = c.how;
            if (how == "tap") {
                engine::Touch touch(1, engine::Vec2(5, 5));
                plane->touchBegan(touch);
                plane->touchEnded(touch);
            } else if (how == "ok") {
                plane->menuSureCallback(nullptr);
            } else {
                // 15.6 s after the hand's end, just past the dialog's own close at 15.5 s. The
                // kick-off countdown starts only then, so none of its 20 s are used up.
                pass(15);
            }
        }
        EXPECT_EQ(child(CGameScene::kResultTag), nullptr) << c.how;
        EXPECT_EQ(sentCount(client, kStartRequest), 0) << c.how;
        EXPECT_TRUE(layer->startButton(SkGame::kStartTag)->isVisible()) << c.how;
        EXPECT_TRUE(topItem(CGameScene::kQuitItemTag)->isEnabled()) << c.how;
        EXPECT_EQ(layer->getKickOffSeconds(), 20) << c.how;
        EXPECT_TRUE(layer->getClock()->isVisible()) << c.how << ": the kick-off clock";
        // Ends this case's countdown, so that it does not run on into the next hand.
        layer->StopKickOffTimer();
    }
}

TEST_F(SceneResultTest, TheStreakCountsWinsInARowAndEndsWithALossOrADraw) {
    const std::string key = CGameScene::streakKey(501);
    EXPECT_EQ(key, "501_lianshengcount");
    struct Step {
        int ownResult;
        int streak;
    };
    // A win adds one; a loss and a plain 0 both set the count back to 0, so the win after each of
    // them starts again at 1.
    const Step steps[] = {{SK_RESULT_WON, 1}, {SK_RESULT_WON, 2}, {SK_RESULT_WON, 3},
                          {SK_RESULT_LOST, 0}, {SK_RESULT_WON, 1}, {0, 0},
                          {SK_RESULT_WON, 1}};
    for (const Step& step : steps) {
        endHand(result(step.ownResult));
        // Read before any time passes: the streak is stored when the result arrives, not when the
        // dialog opens.
        EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey(key), step.streak);
        pass(0.6);
        layer->onKeyBackClicked();  // closes the dialog
        // Closing the dialog of a table that is not held asks for the next hand; ending that wait
        // leaves nothing pending for the next step.
        answered();
    }
    // Dropping the store in memory forces the next read to come from the file, so the 1 of the
    // last step must have been written there.
    engine::UserDefault::reset();
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey(key), 1) << "flushed after each";
}

}  // namespace
