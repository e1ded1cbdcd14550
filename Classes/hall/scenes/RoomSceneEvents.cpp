// The lobby's dialogs, the exit and update-error dialogs, the store, the safe box and salary,
// the pay result and the buttons that open the other hall screens.
#include "Classes/hall/scenes/RoomScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/HallListeners.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/scenes/HallMoneyScreens.h"
#include "Classes/hall/scenes/HallScreens.h"
#include "Classes/hall/scenes/LoginDialogs.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/DepositNotDlg.h"
#include "common/ui/InfoDialog.h"
#include "common/ui/Toast.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"

namespace {

constexpr int kStaleDialogTag = 7;
constexpr int kPayEvent = 46, kSafeBoxEvent = 42, kActivityEvent = 35, kTaskEvent = 41;
constexpr int kHelpEvent = 36, kSettingsEvent = 19, kHeadEvent = 15;
constexpr int kBalanceRequest = 4, kExchangeRequest = 5;
constexpr float kStoreWaitDelay = 1.0f, kStoreWaitTimeout = 30.0f;

GameConfig& config() {
    return GameData::sharedGameData()->getConfig();
}

}  // namespace

// --- dialogs -----------------------------------------------------------------------------

void RoomScene::showDialog(const char* text, OnPositiveClickListener* positive,
                           OnNegativeClickListener* negative) {
    // While the update layer or the exit dialog is up, the message is dropped, not queued.
    // Otherwise the new dialog takes the place of the one under kDialogTag.
    if (IsUpdateLayerShow() || IsExitDialogShow()) return;
    removeChildByTag(kDialogTag);
    removeChildByTag(kStaleDialogTag);
    InfoDialog* dialog = InfoDialog::create(text, positive, negative);
    if (!dialog) return platform::log("network error dialog is null");
    dialog->setPosition(engine::Vec2(0, 0));
    addChild(dialog, kDialogZ, kDialogTag);
}

void RoomScene::showDepositNotEnoughDialog(const char* text, OnPositiveClickListener* positive,
                                           OnNegativeClickListener* negative) {
    // Uses the same tag as showDialog, so either kind replaces the other and dismissDialog closes
    // either. Unlike showDialog it doesn't hold back for the update layer or the exit dialog.
    removeChildByTag(kDialogTag);
    DepositNotDlg* dialog = DepositNotDlg::create(text, positive, negative);
    if (!dialog) return;
    dialog->setPosition(engine::Vec2(0, 0));
    addChild(dialog, kDialogZ, kDialogTag);
}

void RoomScene::showWaitingProcess(float delay, float timeOut, int n) {
    if (IsUpdateLayerShow() || IsExitDialogShow()) return;
    BaseScene::showWaitingProcess(delay, timeOut, n);
}

bool RoomScene::dismissDialog() {
    // Looked up before the removal, so that the caller learns whether there was a dialog to close.
    bool shown = getChildByTag(kDialogTag) != nullptr;
    removeChildByTag(kDialogTag);
    return shown;
}

// --- exit and update ---------------------------------------------------------------------

void RoomScene::OnQuitGame() {
    // With the error dialog up, the first press only sets quitTip_, and a second one within
    // kQuitTipSeconds ends the process. After that time the timer clears the flag and two presses
    // are needed again. Without the error dialog, a press goes to OnExitDialogShow.
    if (IsErrorDialogShow()) {
        if (quitTip_) return JniUtils_terminateProcess();
        quitTip_ = true;
        scheduleOnce(&RoomScene::autoCloseQuitTip, kQuitTipSeconds);
        return;
    }
    OnExitDialogShow();
}

void RoomScene::autoCloseQuitTip(float) {
    quitTip_ = false;
}

void RoomScene::OnExitDialogShow() {
    // Works as a switch: a call with the dialog up takes it away.
    if (IsExitDialogShow()) return removeChildByTag(kExitTag);
    LoginInfoDialog* dialog = LoginInfoDialog::create(
        StringUtils::getStringById("HLS_EXIT_CONTENT"), GameExitListener::create(this),
        GameContinueListener::create(this), StringUtils::getStringById("HLS_EXIT_EXITBTN_TITLE"),
        StringUtils::getStringById("HLS_EXIT_CONTINUEBTN_TITLE"));
    if (!dialog) return;
    dialog->setPosition(engine::Vec2(0, 0));
    addChild(dialog, kExitZ, kExitTag);
}

void RoomScene::OnErrorDialogShow(const char* text) {
    // The exit dialog and the update layer go first, even when an error dialog is already up; in
    // that case the old text stays and the new one is dropped.
    removeChildByTag(kExitTag);
    removeChildByTag(kUpdateTag);
    if (IsErrorDialogShow()) return;
    LoginInfoDialog* dialog = LoginInfoDialog::create(
        text, GameExitListener::create(this), nullptr,
        StringUtils::getStringById("HLS_UPDATE_ERRORDIALOG_EXITBTN_TITLE"), nullptr);
    if (!dialog) return;
    dialog->setPosition(engine::Vec2(0, 0));
    addChild(dialog, kExitZ, kUpdateErrorTag);
}

void RoomScene::onGameExitButtonClick() {
    HallCore* hall = hallCore_;
    // This and the delegate's call must come before the process is ended, which leaves no later
    // chance for them. The delegate may be null.
    hall->resetTicketData();
    if (GameDelegate* delegate = hall->gameDelegate()) delegate->HuaFeiActSvrDisConnect();
    JniUtils_terminateProcess();
}

void RoomScene::onUpdatePositiveClick() {
    core_->getUpdateServer();
}

void RoomScene::CloseOtherPlane() {
    hideMorePlanet();
    // Tested before the loop removes the safe box. Closing an open box also clears
    // enterAfterTakeOut_; with no box open the flag is left alone.
    if (getChildByTag(kSafeBoxTag)) enterAfterTakeOut_ = false;
    for (int tag : {int(kPresentTag), int(kSalaryTag), int(kSafeBoxTag), int(kSettingsTag),
                    int(kLoginTag), int(kShareTag), int(kNewerTrainTag)}) {
        removeChildByTag(tag);
    }
}

// --- screens of the bottom bar -----------------------------------------------------------

bool RoomScene::addScreen(engine::Node* screen, int z, int tag, const char* what) {
    // A null screen is logged and reported as false, so callers can pass a getter's result
    // unchecked and go on only after success.
    if (!screen) {
        platform::log("RoomScene: no %s screen", what);
        return false;
    }
    screen->setPosition(engine::Vec2(0, 0));
    addChild(screen, z, tag);
    return true;
}

void RoomScene::popupSaveBox(int salary, int deposit, int takeOut, int saveIn) {
    if (!hallmoney::popupSaveBox(this, salary, deposit, takeOut, saveIn)) {
        platform::log("RoomScene: no safe-box plane");
    }
}

void RoomScene::onSafeboxClicked(engine::Ref*, unsigned) {
    // Recorded ahead of the gate, so a press that buttonClickable refuses is recorded too.
    HallEvents::record(kSafeBoxEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    hideMorePlanet();
    if (!buttonClickable(kGateSafeBox, 0)) return;
    // Clears hints left from an earlier use before the safe box is asked for again.
    takeOutHint_ = saveInHint_ = 0;
    hallmoney::onSafeboxClicked(this);
}

// A safe deposit no plane took is the relief decision's.
void RoomScene::onQuerySafeDepositSucceed(int amount, int second) {
    if (!hallmoney::onQuerySafeDeposit(this, amount, second)) welfare_.onQueryWelfareConfigSucceed(amount);
}

// Takes the safe deposit's path with 0 for second, and so shares its fallback to welfare_.
void RoomScene::onQueryBackDepositSucceed(int amount) {
    onQuerySafeDepositSucceed(amount, 0);
}

void RoomScene::onGetRndKeySucceed(int key) {
    hallmoney::onGetRndKey(this, key);
}

void RoomScene::onTransferSafeDepositSucceed() {
    // hallmoney is told of the transfer before onQueryUserGameInfo is called. The back deposit's
    // transfer below ends the same way.
    hallmoney::onTransferSucceeded(this);
    onQueryUserGameInfo();
}

void RoomScene::onTransferBackDepositSucceed() {
    onTransferSafeDepositSucceed();
}

void RoomScene::onDepositLimitPositiveClick(int amount) {
    hallmoney::onDepositLimitOk(this, amount);
}

void RoomScene::onKeepDepositPositiveClick(int amount) {
    hallmoney::onKeepDepositOk(this, amount);
}

void RoomScene::onSalaryClicked(engine::Ref*, unsigned) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    hideMorePlanet();
    if (!buttonClickable(kGateSalary, 0)) return;
    if (!hallmoney::onSalaryClicked(this)) platform::log("RoomScene: no salary dialog");
}

void RoomScene::onQuerySalaryDepositSucceed(int amount) {
    hallmoney::onQuerySalaryDeposit(this, amount);
}

void RoomScene::onTakeSalaryDepositSucceed() {
    hallmoney::onTakeSalarySucceeded(this);
}

void RoomScene::onActivityClicked(engine::Ref*, unsigned) {
    HallEvents::record(kActivityEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    hideMorePlanet();
    if (!buttonClickable(kGateActivity, 0)) return;
    HallScreens& screens = HallScreens::shared();
    // The factory may be unset or may give no scene; either way the press is logged and the lobby
    // stays.
    engine::Scene* scene = screens.activity ? screens.activity() : nullptr;
    if (!scene) return platform::log("RoomScene: no activity screen");
    engine::Director::shared().replaceScene(scene);
}

void RoomScene::onTaskClicked(engine::Ref*, unsigned) {
    HallEvents::record(kTaskEvent);
    pushDelegateScene(kGateTask, &GameDelegate::getTaskScene);
}

void RoomScene::onRanklistClicked(engine::Ref*, unsigned) {
    pushDelegateScene(kGateRankList, &GameDelegate::getRankListScene);
}

// Press sound, the pop-up closed, the gate, then the game delegate's scene pushed when it
// makes one.
void RoomScene::pushDelegateScene(int gate, engine::Scene* (GameDelegate::*make)()) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    hideMorePlanet();
    if (!buttonClickable(gate, 0)) return;
    GameDelegate* delegate = hallCore_->gameDelegate();
    // make points to a GameDelegate member function and is called after the gate has passed, so a
    // refused press builds no scene. A null delegate or a null scene leaves the lobby as it is.
    if (engine::Scene* scene = delegate ? (delegate->*make)() : nullptr) {
        engine::Director::shared().pushScene(scene);
    }
}

// No gate and no press sound here, unlike the activity button; a missing factory or scene is
// logged and the lobby stays.
void RoomScene::onHelpClicked(engine::Ref*, unsigned) {
    HallEvents::record(kHelpEvent);
    HallScreens& screens = HallScreens::shared();
    engine::Scene* scene = screens.help ? screens.help(-1) : nullptr;
    if (!scene) return platform::log("RoomScene: no help screen");
    engine::Director::shared().replaceScene(scene);
}

void RoomScene::onHeaderClicked(engine::Ref*, unsigned) {
    HallEvents::record(kHeadEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    if (!buttonClickable(kGatePlayerInfo, 0)) return;
    onModifyNow();
}

void RoomScene::onSettingClicked(engine::Ref*) {
    HallEvents::record(kSettingsEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    GameDelegate* delegate = hallCore_->gameDelegate();
    // The old settings layer goes before the new one is asked for, so repeated presses don't stack
    // layers. With no delegate, addScreen gets null, logs it and adds nothing.
    removeChildByTag(kSettingsTag);
    addScreen(delegate ? delegate->getSettingLayer() : nullptr, kSettingsZ, kSettingsTag, "settings");
}

// --- the store ---------------------------------------------------------------------------

// One press, one pass of the gate.
void RoomScene::onPayClicked(engine::Ref*, unsigned) {
    HallEvents::record(kPayEvent);
    hideMorePlanet();
    if (!buttonClickable(kGateStore, 0)) return;
    createPayLayer();
}

void RoomScene::createPayLayer() {
    payActivityCalls_ = 0;
    // One bit for each supported kind: recharge 1, props 2, member 4. Recharge and member without
    // props give 1 + 4 = 5.
    int mask = (config().isPayRechargeSupport() ? 1 : 0) + (config().isPayPropSupport() ? 2 : 0) +
               (config().isMemberSupport() ? 4 : 0);
    IUserGameInfo* info = core_->getUserGameInfo();
    HallScreens& screens = HallScreens::shared();
    engine::Layer* store =
        screens.store ? screens.store(core_->getUserId(), info ? info->getBout() : 0,
                                      config().getAppClientId(), this, mask, 0)
                      : nullptr;
    removeChildByTag(kStoreTag);
    int z = kStoreZ;
    // With the check-in node up, the store goes one level below it, so the node stays in front: a
    // node at 30 puts the store at 29.
    if (engine::Node* done = getChildByTag(kCheckInDoneTag)) {
        z = done->getZOrder() - 1;
        platform::log("pay layyer zorder is : %d", z);
    }
    // Without a store the method must end here: the back key turned off below is turned on again
    // by onLayerRemoved, and with no layer to remove it would stay off.
    if (!addScreen(store, z, kStoreTag, "store")) return;
    store->setTouchPriority(kStorePriority);
    setBackKeyEnabled(false);
}

void RoomScene::onLayerRemoved() {
    setBackKeyEnabled(true);
    getPayActivity(0);
}

void RoomScene::onRequestStart(int request) {
    // These two requests run without the waiting display. onRequestFinish skips the same two, so
    // the end of one doesn't hide a display that another request put up.
    if (request == kBalanceRequest || request == kExchangeRequest) return;
    platform::log("onRequestStart(int request) %d", request);
    showWaitingProcess(kStoreWaitDelay, kStoreWaitTimeout, 0);
}

void RoomScene::onRequestFinish(int request) {
    if (request == kBalanceRequest || request == kExchangeRequest) return;
    platform::log("onRequestFinish(int request) %d", request);
    hideWaitingProcess();
}

void RoomScene::onPayResult(_tagPAY_RESULT* record) {
    if (!record) return;
    // nTarget 1 is the score and 0 the deposit; other values change nothing. For a deposit,
    // nPayKind 2 puts the new value in the lobby's label, so nValue 5000 shows as 5000; other
    // kinds leave the label alone and give just the safe-box message.
    if (record->nTarget == 1) {
        if (score_) score_->setString(fillString("HLS_ROOM_SCORE", {record->nValue}));
        Toast::show(StringUtils::getStringById("HLS_PAYRESULT_SCORE"), Toast::kLong, this);
    } else if (record->nTarget == 0) {
        if (record->nPayKind == 2) {
            if (deposit_) deposit_->setString(fillString("HLS_ROOM_DESPOIT_NOTITLE", {record->nValue}));
            Toast::show(StringUtils::getStringById("HLS_PAYRESULT_DEPOSIT2GAME"), Toast::kLong, this);
        } else {
            Toast::show(StringUtils::getStringById("HLS_PAYRESULT_DEPOSIT2SAFEBOX"), Toast::kLong, this);
        }
    }
}

void RoomScene::onBuyVipResultFailed() {
    // Goes through showDialog, so the message is dropped while the update layer or the exit dialog
    // is up.
    showDialog(StringUtils::getStringById("HLS_PAY_FOR_VIP_FAILED"), nullptr, nullptr);
}
