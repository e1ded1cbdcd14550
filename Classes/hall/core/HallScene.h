#pragma once

#include "Classes/hall/core/HallRecords.h"

class OnNegativeClickListener;
class OnPositiveClickListener;

// The handlers of a hall scene as the hall core routes events to them and the hall's dialog
// listeners call them. The hall scenes' base implements every one (most do nothing) and
// makes itself the hall core's current scene while it is on stage.
//
// Main thread only. Texts are UTF-8.
class HallScene {
public:
    // --- dialogs and the waiting layer ---------------------------------------------------
    // One message dialog at a time: replaces the one shown. The listeners may be null.
    virtual void showDialog(const char* text, OnPositiveClickListener* positive,
                            OnNegativeClickListener* negative) = 0;
    virtual void showDepositNotEnoughDialog(const char* text, OnPositiveClickListener* positive,
                                            OnNegativeClickListener* negative) = 0;
    virtual void showWaitingProcess(float delay, float timeOut, int unused) = 0;
    virtual void hideWaitingProcess() = 0;
    virtual void processConnectError() = 0;

    // --- what the dialogs' buttons do ----------------------------------------------------
    virtual void onConnectErrorPositiveClick() = 0;
    virtual void onHardidMismatchPositiveClick() = 0;
    virtual void onLogonHardidMismatchPositiveClick() = 0;
    virtual void onActivePositiveClick() = 0;
    virtual void onUpdatePositiveClick() = 0;
    virtual void onMoveDepositPositiveClick(int amount) = 0;
    virtual void onStartupSkyPayPositiveClick(int amount) = 0;
    virtual void onTransferDepositPositiveClick(int amount) = 0;
    virtual void onSignupOkPositiveClick() = 0;
    virtual void onQuickSignupOkPositiveClick() = 0;
    virtual void onNeedDXXWPositiveClick(int room) = 0;
    virtual void onKickedOffPositiveClick() = 0;
    virtual void onDepositLimitPositiveClick(int amount) = 0;
    virtual void onKeepDepositPositiveClick(int amount) = 0;
    virtual void onGameExitButtonClick() = 0;
    virtual void onGameContinueButtonClick() = 0;
    virtual void onCloseLoginErrBoxButtonClick() = 0;

    // --- hall events ---------------------------------------------------------------------
    virtual void onGetRoomsFinished() = 0;
    virtual void onUpdateSpecifyUserInfoDataError() = 0;
    virtual void onQueryMemberSucceed(int first, int second, int third) = 0;
    virtual void onBuyVipResultFailed() = 0;
    virtual void onLogonSucceed() = 0;
    virtual void onGetAreasSucceed() = 0;
    virtual void onQuerySafeDepositSucceed(int amount, int second) = 0;
    virtual void onQueryBackDepositSucceed(int amount) = 0;
    virtual void onQuerySalaryDepositSucceed(int amount) = 0;
    virtual void onMoveSafeDepositSucceed() = 0;
    virtual void onMoveBackDepositSucceed() = 0;
    virtual void onTransferSafeDepositSucceed() = 0;
    virtual void onTransferBackDepositSucceed() = 0;
    virtual void onTakeSalaryDepositSucceed() = 0;
    virtual void onGetRndKeySucceed(int key) = 0;
    virtual void onCheckVersionSucceed() = 0;
    virtual void onQueryUserNameSucceed() = 0;
    virtual void onModifyUserNameSucceed() = 0;
    virtual void onQueryUserGameInfoSucceed() = 0;
    virtual void onGetNewTableSucceed() = 0;
    virtual void onResetPasswordSucceed() = 0;
    virtual void onRegNickInfoSucceed() = 0;
    virtual void onEnterRoomOk() = 0;
    virtual void onEnterCloakingRoomOk() = 0;
    virtual void onRegUserOk() = 0;
    virtual void onQueryUserNameObjectNotExsit() = 0;
    virtual void onSignUpObjectExist() = 0;
    virtual void onModifyUserNameObjectExist() = 0;
    virtual void onQueryWelfareConfigComplete(int first, int second) = 0;
    virtual void onQueryWelfarePresentCountComplete() = 0;
    virtual void onQueryApplyWelfareComplete(int result) = 0;
    virtual void onLoginObjectNotExsit() = 0;
    virtual void onLoginPasswordWrong() = 0;
    virtual void onContinueReg() = 0;
    virtual void onPayResult(_tagPAY_RESULT* record) = 0;
    virtual void updateApk(const char* url, const char* version, int way, bool maySkip,
                           const char* description) = 0;
    virtual void onResume() = 0;

protected:
    ~HallScene() = default;  // scenes are engine nodes, freed by their reference count
};

// The password-reset scene's one answer to its success dialog.
class ResetPasswordScene {
public:
    virtual void onResetPwdSucceed() = 0;

protected:
    ~ResetPasswordScene() = default;
};
