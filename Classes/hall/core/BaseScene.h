#pragma once

#include "Classes/hall/core/HallScene.h"
#include "common/ui/UnexpectionListener.h"
#include "platform/engine/Layer.h"

class HallCore;
class ICore;
class UnexpectionLayer;

// The base layer of every hall scene: the hall's waiting layer, the one message dialog at a
// time, the current scene of the hall core while on stage, and a handler per hall event that
// does nothing unless a scene overrides it.
//
// Children by tag: the waiting layer (1, z 10000), the message dialog (2, z 1000).
//
// Main thread only.
class BaseScene : public engine::Layer, public HallScene, public UnexpectionListener {
public:
    static constexpr int kWaitingTag = 1;
    static constexpr int kWaitingZ = 10000;
    static constexpr int kDialogTag = 2;
    static constexpr int kDialogZ = 1000;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Ignored while waiting; else closes the dialog, or else the scene's own back action.
    void keyBackClicked() override;

    void showDialog(const char* text, OnPositiveClickListener* positive,
                    OnNegativeClickListener* negative) override;
    // Visible after `delay` seconds; `onUnexpectionListener` after `timeOut` seconds.
    void showWaitingProcess(float delay, float timeOut, int unused) override;
    void hideWaitingProcess() override;
    // Logs out and shows the connection-error dialog.
    void processConnectError() override;
    // Opens the login screen.
    void onConnectErrorPositiveClick() override;
    void onContinueReg() override;
    // The waiting layer timed out: pending state dropped, both connections closed, the
    // connection-error dialog.
    void onUnexpectionListener() override;

    virtual bool isUnexpectionLayerVisible() const;
    virtual void onKeyBackClicked() {}
    virtual const char* getConnectErrorMsg();
    virtual void onUpdateSpecifyUserInfoSucceed() {}
    virtual void onGetAssistSvrOK(int, _tagASSIST_SERVER*) {}
    void stopUnexpectionAni() { hideWaitingProcess(); }
    void unexpectionAni() {}
    void unexpectCallback(float) {}

    void showDepositNotEnoughDialog(const char*, OnPositiveClickListener*, OnNegativeClickListener*) override {}
    void onHardidMismatchPositiveClick() override {}
    void onLogonHardidMismatchPositiveClick() override {}
    void onActivePositiveClick() override {}
    void onUpdatePositiveClick() override {}
    void onMoveDepositPositiveClick(int) override {}
    void onStartupSkyPayPositiveClick(int) override {}
    void onTransferDepositPositiveClick(int) override {}
    void onSignupOkPositiveClick() override {}
    void onQuickSignupOkPositiveClick() override {}
    void onNeedDXXWPositiveClick(int) override {}
    void onKickedOffPositiveClick() override {}
    void onDepositLimitPositiveClick(int) override {}
    void onKeepDepositPositiveClick(int) override {}
    void onGameExitButtonClick() override {}
    void onGameContinueButtonClick() override {}
    void onCloseLoginErrBoxButtonClick() override {}
    void onGetRoomsFinished() override {}
    void onUpdateSpecifyUserInfoDataError() override {}
    void onQueryMemberSucceed(int, int, int) override {}
    void onBuyVipResultFailed() override {}
    void onLogonSucceed() override {}
    void onGetAreasSucceed() override {}
    void onQuerySafeDepositSucceed(int, int) override {}
    void onQueryBackDepositSucceed(int) override {}
    void onQuerySalaryDepositSucceed(int) override {}
    void onMoveSafeDepositSucceed() override {}
    void onMoveBackDepositSucceed() override {}
    void onTransferSafeDepositSucceed() override {}
    void onTransferBackDepositSucceed() override {}
    void onTakeSalaryDepositSucceed() override {}
    void onGetRndKeySucceed(int) override {}
    void onCheckVersionSucceed() override {}
    void onQueryUserNameSucceed() override {}
    void onModifyUserNameSucceed() override {}
    void onQueryUserGameInfoSucceed() override {}
    void onGetNewTableSucceed() override {}
    void onResetPasswordSucceed() override {}
    void onRegNickInfoSucceed() override {}
    void onEnterRoomOk() override {}
    void onEnterCloakingRoomOk() override {}
    void onRegUserOk() override {}
    void onQueryUserNameObjectNotExsit() override {}
    void onSignUpObjectExist() override {}
    void onModifyUserNameObjectExist() override {}
    void onQueryWelfareConfigComplete(int, int) override {}
    void onQueryWelfarePresentCountComplete() override {}
    void onQueryApplyWelfareComplete(int) override {}
    void onLoginObjectNotExsit() override {}
    void onLoginPasswordWrong() override {}
    void onPayResult(_tagPAY_RESULT*) override {}
    void updateApk(const char*, const char*, int, bool, const char*) override {}
    void onResume() override {}

protected:
    BaseScene();
    ICore* core_;
    HallCore* hallCore_;

private:
    UnexpectionLayer* waiting_ = nullptr;  // a child
};
