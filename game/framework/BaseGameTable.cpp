// The table base layer: the connection, the slow-network indicator and the table's flow.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/Toast.h"
#include "game/framework/BaseGame.h"
#include "game/framework/BaseGameListeners.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameHall.h"
#include "game/framework/GameWinApp.h"
#include "platform/base/Log.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"

namespace {

constexpr int kToUtf8 = 1;
constexpr float kSpinStep = -30;
constexpr float kSpinSeconds = 0.1f;

// The index counts 32-bit words, so index 4 reads bytes 16 to 19. Copying avoids any demand on the
// record's alignment. The caller must have made sure that the record is long enough.
int32_t wordOf(const void* record, int index) {
    int32_t word;
    std::memcpy(&word, static_cast<const char*>(record) + 4 * index, sizeof word);
    return word;
}

}  // namespace

void BaseGame::goToLobby() {
    if (GameHall* hall = GameHall::shared()) hall->startRoomScene();
}

void BaseGame::goToLogin() {
    if (GameHall* hall = GameHall::shared()) hall->startLoginScene();
}

// WAITING_NOTHING is the value unexpectCallback tests for, so a check that is already armed passes
// without showing the indicator.
void BaseGame::clearWaiting() {
    if (Response* response = GetGameWinApp()->GetResponse()) response->setResponse(WAITING_NOTHING);
}

// --- the slow-network indicator -------------------------------------------------------------

void BaseGame::armUnexpectCallback(float seconds) {
    // The delay gives a request time to finish: the indicator appears only if one is still pending
    // when the callback runs.
    scheduleOnce(&BaseGame::unexpectCallback, seconds);
}

void BaseGame::unexpectCallback(float) {
    Response* response = GetGameWinApp()->GetResponse();
    if (response && response->getResponse() != WAITING_NOTHING) unexpectionAni();
}

// Shows the slow-network indicator and starts its timeout. The spinner, label and board must
// already be children of the table.
void BaseGame::unexpectionAni() {
    engine::Node* spinner = getChildByTag(kSlowSpinnerTag);
    // If the indicator is already up, the old timeout and rotation are dropped. The time then
    // counts afresh from this call, and two rotations do not add up.
    if (spinner->isVisible()) {
        unschedule(&BaseGame::unexpectTimeOver);
        spinner->stopAllActions();
    }
    getChildByTag(kSlowLabelTag)->setVisible(true);
    getChildByTag(kSlowBoardTag)->setVisible(true);
    spinner->setVisible(true);
    spinner->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, kSpinStep)));
    scheduleOnce(&BaseGame::unexpectTimeOver, kSlowTimeout);
}

// Cancels the armed check as well as the running timeout, so it can be called whether or not the
// indicator is visible. A timeout left scheduled would later disconnect the table although the
// wait was over.
void BaseGame::stopUnexpectionAni() {
    unschedule(&BaseGame::unexpectTimeOver);
    unschedule(&BaseGame::unexpectCallback);
    engine::Node* spinner = getChildByTag(kSlowSpinnerTag);
    spinner->stopAllActions();
    spinner->setVisible(false);
    getChildByTag(kSlowBoardTag)->setVisible(false);
    getChildByTag(kSlowLabelTag)->setVisible(false);
}

void BaseGame::unexpectTimeOver(float) {
    // The indicator has used up its time: the connection is given up before the dialog, whose OK
    // leads to the lobby.
    stopUnexpectionAni();
    disconnect();
    showDialogKey("G_NETWORKSPEED_SLOW", GameStartedErrorListener::create(this));
}

// --- the connection --------------------------------------------------------------------------

void BaseGame::socketConnect() {
    resumed_ = false;
    // A request from before this connection no longer counts as pending, so neither its waiting
    // state nor its indicator is kept.
    clearWaiting();
    stopUnexpectionAni();
}

void BaseGame::backToRoom() {
    showDialogKey("G_DISCONNECTION_NOPLAYING", GameStartedErrorListener::create(this));
}

void BaseGame::socketError() {
    // A table-info request still waiting for its delay is dropped, as the connection has failed.
    // The indicator then bridges the gap: socketConnect hides it, or its timeout ends the attempt.
    unschedule(&BaseGame::getTableInfo);
    unexpectionAni();
}

void BaseGame::reconnectionFailed() {
    stopUnexpectionAni();
    showDialogKey("G_RECONNECTION_FAIELD", SocketGracefullyErrorListener::create(this));
}

void BaseGame::backToLoginScene() {
    stopUnexpectionAni();
    // Without this a delayed table-info request would still go out while the dialog is sending the
    // player to the login.
    unschedule(&BaseGame::getTableInfo);
    showDialogKey("G_DISCONNECTION", SocketGracefullyErrorListener::create(this));
}

void BaseGame::enterGameFailed() {
    disconnect();
    stopUnexpectionAni();
    // A running game changes only the wording; OK goes to the lobby either way.
    showDialogKey(
        GetGameWinApp()->IsGameRunning() ? "G_ENTERGAME_FAILED_PLAYING" : "G_ENTERGAME_FAILED",
        GameStartedErrorListener::create(this));
}

void BaseGame::disconnect() {
    if (connect_) connect_->disconnect();
}

void BaseGame::pause() {
    if (connect_) connect_->pause();
}

void BaseGame::resume() {
    if (connect_) connect_->resume();
    resumed_ = true;
    platform::log("Base Game Resume");
    // The table's state is asked for after a delay and not at once, which lets socketError or
    // backToLoginScene cancel the request in the meantime.
    scheduleOnce(&BaseGame::getTableInfo, kTableInfoDelay);
}

void BaseGame::getTableInfo(float) {
    platform::log("BaseGame:: get Table Info");
    if (connect_) connect_->GC_GetTableInfo();
}

void BaseGame::getTableInfoFailed() {
    showDialogKey("G_NETWORKSPEED_SLOW", GameStartedErrorListener::create(this));
}

// --- the table's flow ------------------------------------------------------------------------

void BaseGame::onEnterGameOk() {
    resumed_ = false;
    // From here the pulse repeats every kPulseSeconds; sendPluse skips it while there is no
    // connection object.
    schedule(&BaseGame::sendPluse, kPulseSeconds);
}

void BaseGame::OnEnterGameDXXW() {
    onEnterGameOk();
}

void BaseGame::OnEnterGameIDLE() {
    onEnterGameOk();
}

void BaseGame::sendPluse(float) {
    if (connect_) connect_->GC_SendGamePulse();
}

void BaseGame::onUserPosition(const _tagUser_Position* record) {
    stopUnexpectionAni();
    if (!record) return;
    // Table numbers count from 0 in the record and from 1 on screen, so 0 is shown as 1.
    Toast::show(fillString("G_CHANGETABLE_OK", {record->tableNo + 1}).c_str(), Toast::kShort, this);
}

void BaseGame::onUserDepositEvent(const char* record, int length) {
    // The highest word read below is index 4, which ends at byte 20.
    if (!record || length < 20) return;
    const int userId = wordOf(record, 0), chair = wordOf(record, 1);
    CGameWinApp* app = GetGameWinApp();
    // A zero in word 2 means the record is ignored. The chair is checked against the table's size
    // before it is used to ask for a player.
    if (!wordOf(record, 2) || chair < 0 || chair >= app->GetTableChairCount()) return;
    if (!app->IsPlayerEnter(chair)) return;
    if (_tagGAMEPLAYER* player = app->GetGamePlayerByUserID(userId)) {
        player->nDeposit = wordOf(record, 4);
        updatePlayer(getPlayerTagByChair(chair), chair);
    }
}

// Empty in this layer: the deposit changes above and in the safe box call it, and redrawing the
// plate is left to the concrete table.
void BaseGame::updatePlayer(int, int) {}

void BaseGame::leaveGameTooFast(int seconds) {
    leaveGameFailed();
    showDialog(fillString("G_NEED_WAIT_FOR_RANDOM", {seconds}), OnPositiveClickListener::create(),
               nullptr);
}

void BaseGame::onGameAbort(const _tagGAME_ABORT* record) {
    CGameWinApp* app = GetGameWinApp();
    // The game is stopped even without a record, which is needed only for the message.
    app->GameStop();
    resumed_ = false;
    if (!record) return;
    const std::string gbk = app->GetUserNameByID(record->userId);
    const std::string name = Charset::convert(kToUtf8, gbk.data(), gbk.size());
    const std::string text =
        wordOf(record, 2) ? fillString("G_GAMEABORT_FORCE",
                                       {name.c_str(), -int64_t{wordOf(record, 6)},
                                        -int64_t{wordOf(record, 5)}})
                          : fillString("G_GAMEABORT", {name.c_str()});
    showDialog(text, GameAbortListener::create(this), nullptr);
}

void BaseGame::onGameAbortPositiveClick() {
    goToLobby();
}

void BaseGame::onPlayerAbort(const _tagGAME_ABORT* record) {
    CGameWinApp* app = GetGameWinApp();
    // The notice is only for a seated player while no game is running, and not in a random room.
    // The next check leaves out the player's own departure.
    if (!record || app->IsLookOn() || app->IsGameRunning() || app->IsRandomRoom()) return;
    if (record->userId == app->GetUserID()) return;
    resumed_ = false;
    const std::string gbk = app->GetUserNameByID(record->userId);
    const std::string name = Charset::convert(kToUtf8, gbk.data(), gbk.size());
    Toast::show(fillString("G_PLAYER_ABORT", {name.c_str(), record->tableNo + 1}).c_str(), 1, this);
}

// --- the dialog listeners' operations ----------------------------------------------------------

void BaseGame::onGameStartedErrorPositiveClick() {
    goToLobby();
}

void BaseGame::onSocketGracefullyErrorPositiveClick() {
    goToLogin();
}

void BaseGame::onKickedOffPositiveClick() {
    goToLogin();
}

void BaseGame::onKickedOffIdlePlayerPositiveClick() {
    // Unlike a timeout, which disconnects before its dialog, this path keeps the connection until
    // OK and drops it before changing the scene.
    disconnect();
    goToLobby();
}
