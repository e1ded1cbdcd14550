/*
 * Stands in for the screens, the game and the services around the hall core, so that tests can
 * check what it calls and in what order. Each fake keeps its own list of lines, which shows order
 * within one fake but not between two. Calls without recorded arguments leave the bare name,
 * others the name with the values in brackets, and dialogs also describe their listeners. A
 * listener kept from a dialog can be clicked by the test, and the resulting callback appears as a
 * further line.
 */
#pragma once

// Fakes of what the hall core routes to: a hall scene and a game delegate that record every
// call as one line ("onRoomFull", "showDialog(text|ok|-)"), and the forward services.

#include "Classes/hall/core/GameDelegate.h"
#include "Classes/hall/core/HallListeners.h"
#include "Classes/hall/core/HallScene.h"
#include "Classes/hall/core/HallServices.h"

#include <string>
#include <vector>

namespace hallfakes {

// What is recorded of a dialog's listeners: "-" for none, else the listener's kind and value.
std::string describe(OnPositiveClickListener* positive);
std::string describe(OnNegativeClickListener* negative);

// None of the overrides reacts beyond recording, so a test has to trigger any follow-up itself,
// for instance by clicking lastPositive.
class RecordingScene : public HallScene {
public:
    // Grows until the test clears it; lines from the set-up of a test stay in front of those it is
    // about.
    std::vector<std::string> calls;
    // Overwritten by each dialog, including with null when the new one has no such listener.
    OnPositiveClickListener* lastPositive = nullptr;  // valid until the frame ends
    OnNegativeClickListener* lastNegative = nullptr;

    // An empty result means that nothing has been recorded yet.
    std::string last() const { return calls.empty() ? "" : calls.back(); }
    // Takes a finished line as it is, which is how calls without arguments end up with no
    // brackets.
    void note(const std::string& call) { calls.push_back(call); }
    // For calls whose arguments are all whole numbers. They appear in parameter order without
    // labels, so (a, b) and (b, a) give different lines.
    void note(const std::string& name, std::initializer_list<long long> values);

    void showDialog(const char* text, OnPositiveClickListener* positive,
                    OnNegativeClickListener* negative) override;
    void showDepositNotEnoughDialog(const char* text, OnPositiveClickListener* positive,
                                    OnNegativeClickListener* negative) override;
    void showWaitingProcess(float delay, float timeOut, int) override {
        // The casts are needed because a float inside the braces would be a narrowing conversion,
        // which doesn't compile. Fractions are dropped, so a delay of 0.5 is recorded as 0, and
        // the third argument is not recorded at all.
        note("showWaitingProcess",
             {static_cast<long long>(delay), static_cast<long long>(timeOut)});
    }
    void hideWaitingProcess() override { note("hideWaitingProcess"); }
    void processConnectError() override { note("processConnectError"); }
    void onConnectErrorPositiveClick() override { note("onConnectErrorPositiveClick"); }
    void onHardidMismatchPositiveClick() override { note("onHardidMismatchPositiveClick"); }
    void onLogonHardidMismatchPositiveClick() override {
        note("onLogonHardidMismatchPositiveClick");
    }
    void onActivePositiveClick() override { note("onActivePositiveClick"); }
    void onUpdatePositiveClick() override { note("onUpdatePositiveClick"); }
    // The amount appears in the line: a click for 300 leaves "onMoveDepositPositiveClick(300)".
    // The other callbacks that take a number work the same way.
    void onMoveDepositPositiveClick(int a) override { note("onMoveDepositPositiveClick", {a}); }
    void onStartupSkyPayPositiveClick(int a) override { note("onStartupSkyPayPositiveClick", {a}); }
    void onTransferDepositPositiveClick(int a) override {
        note("onTransferDepositPositiveClick", {a});
    }
    void onSignupOkPositiveClick() override { note("onSignupOkPositiveClick"); }
    void onQuickSignupOkPositiveClick() override { note("onQuickSignupOkPositiveClick"); }
    // Here the recorded number is the room that was passed in.
    void onNeedDXXWPositiveClick(int room) override { note("onNeedDXXWPositiveClick", {room}); }
    void onKickedOffPositiveClick() override { note("onKickedOffPositiveClick"); }
    void onDepositLimitPositiveClick(int a) override { note("onDepositLimitPositiveClick", {a}); }
    void onKeepDepositPositiveClick(int a) override { note("onKeepDepositPositiveClick", {a}); }
    void onGameExitButtonClick() override { note("onGameExitButtonClick"); }
    void onGameContinueButtonClick() override { note("onGameContinueButtonClick"); }
    void onCloseLoginErrBoxButtonClick() override { note("onCloseLoginErrBoxButtonClick"); }
    void onGetRoomsFinished() override { note("onGetRoomsFinished"); }
    void onUpdateSpecifyUserInfoDataError() override { note("onUpdateSpecifyUserInfoDataError"); }
    // All three values are recorded, giving a line such as "onQueryMemberSucceed(1,2,3)".
    void onQueryMemberSucceed(int a, int b, int c) override {
        note("onQueryMemberSucceed", {a, b, c});
    }
    void onBuyVipResultFailed() override { note("onBuyVipResultFailed"); }
    void onLogonSucceed() override { note("onLogonSucceed"); }
    void onGetAreasSucceed() override { note("onGetAreasSucceed"); }
    // Both amounts go into one line, so a test that expects it checks their order as well.
    void onQuerySafeDepositSucceed(int a, int b) override {
        note("onQuerySafeDepositSucceed", {a, b});
    }
    void onQueryBackDepositSucceed(int a) override { note("onQueryBackDepositSucceed", {a}); }
    void onQuerySalaryDepositSucceed(int a) override { note("onQuerySalaryDepositSucceed", {a}); }
    void onMoveSafeDepositSucceed() override { note("onMoveSafeDepositSucceed"); }
    void onMoveBackDepositSucceed() override { note("onMoveBackDepositSucceed"); }
    void onTransferSafeDepositSucceed() override { note("onTransferSafeDepositSucceed"); }
    void onTransferBackDepositSucceed() override { note("onTransferBackDepositSucceed"); }
    void onTakeSalaryDepositSucceed() override { note("onTakeSalaryDepositSucceed"); }
    void onGetRndKeySucceed(int key) override { note("onGetRndKeySucceed", {key}); }
    void onCheckVersionSucceed() override { note("onCheckVersionSucceed"); }
    void onQueryUserNameSucceed() override { note("onQueryUserNameSucceed"); }
    void onModifyUserNameSucceed() override { note("onModifyUserNameSucceed"); }
    void onQueryUserGameInfoSucceed() override { note("onQueryUserGameInfoSucceed"); }
    void onGetNewTableSucceed() override { note("onGetNewTableSucceed"); }
    void onResetPasswordSucceed() override { note("onResetPasswordSucceed"); }
    void onRegNickInfoSucceed() override { note("onRegNickInfoSucceed"); }
    void onEnterRoomOk() override { note("onEnterRoomOk"); }
    void onEnterCloakingRoomOk() override { note("onEnterCloakingRoomOk"); }
    void onRegUserOk() override { note("onRegUserOk"); }
    void onQueryUserNameObjectNotExsit() override { note("onQueryUserNameObjectNotExsit"); }
    void onSignUpObjectExist() override { note("onSignUpObjectExist"); }
    void onModifyUserNameObjectExist() override { note("onModifyUserNameObjectExist"); }
    // Like the other results with two values, recorded as "onQueryWelfareConfigComplete(a,b)".
    void onQueryWelfareConfigComplete(int a, int b) override {
        note("onQueryWelfareConfigComplete", {a, b});
    }
    void onQueryWelfarePresentCountComplete() override {
        note("onQueryWelfarePresentCountComplete");
    }
    void onQueryApplyWelfareComplete(int a) override { note("onQueryApplyWelfareComplete", {a}); }
    void onLoginObjectNotExsit() override { note("onLoginObjectNotExsit"); }
    void onLoginPasswordWrong() override { note("onLoginPasswordWrong"); }
    void onContinueReg() override { note("onContinueReg"); }
    void onPayResult(_tagPAY_RESULT* record) override {
        // A null record is noted as -1, which reads the same as a record whose nValue is -1.
        note("onPayResult", {record ? record->nValue : -1});
    }
    void updateApk(const char* url, const char* version, int way, bool maySkip,
                   const char*) override {
        // Built by hand because it mixes text and numbers. The flag becomes 1 or 0, as in
        // "updateApk(u,2.0,1,0)", and the last argument is left out. The url and version must not
        // be null, since they are appended as C strings.
        note(std::string("updateApk(") + url + "," + version + "," + std::to_string(way) + "," +
             std::to_string(maySkip) + ")");
    }
    void onResume() override { note("onResume"); }
};

// Records the notices that the hall passes to the game. The queries and activity calls further
// down return fixed answers, and of those just AddHuaFeiBroadcastSvr leaves a line.
class RecordingGameDelegate : public GameDelegate {
public:
    std::vector<std::string> calls;
    std::string last() const { return calls.empty() ? "" : calls.back(); }

    void onNotifyKickedOffAgainLogin() override { calls.push_back("onNotifyKickedOffAgainLogin"); }
    void onNotifyKickedOffByAdmin() override { calls.push_back("onNotifyKickedOffByAdmin"); }
    void onNotifyAdminMsgToRoom(const char* text) override {
        // The text has to be a valid C string; null can't be appended.
        calls.push_back(std::string("onNotifyAdminMsgToRoom(") + text + ")");
    }
    void onStart() override { calls.push_back("onStart"); }
    void onNotifyQuerySalary(int a) override {
        calls.push_back("onNotifyQuerySalary(" + std::to_string(a) + ")");
    }
    void onNotifyTakeSalary(int a) override {
        calls.push_back("onNotifyTakeSalary(" + std::to_string(a) + ")");
    }
    void onNotifyTakeSalaryFailed(const char* text) override {
        calls.push_back(std::string("onNotifyTakeSalaryFailed(") + text + ")");
    }
    // No layer is built, so callers get null.
    engine::Layer* getSettingLayer() override { return nullptr; }
    // A string literal lives for the whole run, so the returned pointer stays valid even after the
    // delegate is gone.
    const char* getPointLevel(int) override { return ""; }
    const char* getDepositLevel(int) override { return ""; }
    // The same negative answer for any list; the rooms passed in are not looked at.
    int GetQuickStartRoomID(RefArray<IRoom>*) override { return -2000; }
    // This call and the activity calls after it leave no trace, so a test that needs to see one
    // has to add a line here first.
    int SendEnterActSvrInfo(bool) override { return 0; }
    int SendExchangeHuaFeiInfo(int, char*, bool) override { return 0; }
    int SendHuaFeiTicketLotteryInfo(bool) override { return 0; }
    int SendUserEnterActPageInfo(bool) override { return 0; }
    void SetHuaFeiActObj(IHuaFeiActRequest*) override {}
    int HuaFeiActSvrConnect() override { return 0; }
    void HuaFeiActSvrDisConnect() override {}
    // Recorded because host and port show which server the hall passed on; the line reads
    // "AddHuaFeiBroadcastSvr(host,port)".
    int AddHuaFeiBroadcastSvr(const std::string& host, const std::string& port) override {
        calls.push_back("AddHuaFeiBroadcastSvr(" + host + "," + port + ")");
        return 0;
    }
    void SendHuaFeiBroadcastInfo(int, int, bool) override {}
};

// The forward services, installed while they live; each call recorded as one line.
struct RecordingServices : UpdateFiles, PushRegistry, PropService, PayWrapResultListener {
    // One list shared by all four interfaces, so it also shows the order of calls between the
    // services.
    std::vector<std::string> calls;
    bool listening = true;  // whether the store's wealth listener is installed

    // Construction alone puts the object into the global slots; no further call is needed.
    RecordingServices();
    // Empties the four slots, so that no caller can reach the object once it is gone.
    ~RecordingServices();
    void cleanupDownloadPath(bool all) override;
    void registerPush(const std::string& account) override;
    // The servers array must hold at least count entries; it is read during the call and not kept.
    void renew(int count, const _tagASSIST_SERVER* servers) override;
    void onQueryWealthResultSucceed(double value) override;
    void onQueryWealthResultFailed(int code, const char* text) override;
    void onExchangeWealthResultSucceed() override;
    void onExchangeWealthResultFailed(int code, const char* text) override;
    void onBuyVipResultSucceed() override;
    void onBuyVipResultFailed() override;
    // Lets a test go on with no pay listener installed. The slot stays empty for the rest of this
    // object's life unless something is installed again.
    void stopListening();
};

}  // namespace hallfakes
