// The result dialog's share path: the table's screenshot, shared to the WeChat timeline.
#include "common/session/HallEvents.h"
#include "common/ui/AudioEngine.h"
#include "game/table/ResultPlane.h"
#include "game/table/TableScreenShot.h"

namespace {

constexpr float kScreenShotDelay = 0.1f;

}  // namespace

// The work is put off through the scheduler, so the caller returns before the picture is taken.
void ResultPlane::gotoScreenShot() {
    scheduleOnce(&ResultPlane::startScreenShot, kScreenShotDelay);
}

void ResultPlane::startScreenShot(float) { SaveScreenShot(); }

// The path is kept in the dialog because ShareToWX reads it from there, so the saving has to come
// first.
void ResultPlane::SaveScreenShot() {
    screenShotPath_ = TableScreenShot::save(this);
    ShareToWX();
}

void ResultPlane::ShareToWX() {
    TableScreenShot::share(screenShotPath_, &ResultPlane::resultShareResultHandler);
}

// Static, so the result can be logged without reaching back into a dialog that may have closed
// meanwhile.
void ResultPlane::resultShareResultHandler(int state, int, const share::Content&,
                                           const share::Content&) {
    TableScreenShot::logResult(state, "ResultLayer_Timeline_S", "ResultLayer_Timeline_F");
}

// A draw logs nothing and only plays the sound.
void ResultPlane::menuShareCallback(engine::Ref*) {
    const int outcome = GetMyWinOrLose();
    if (outcome == 0) HallEvents::log("GAME_CLICK_RESULT_WIN");
    if (outcome == 1) HallEvents::log("GAME_CLICK_RESULT_LOSE");
    AudioEngine::shareAudioEngine()->playPressEffect();
}
