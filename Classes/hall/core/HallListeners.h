#pragma once

#include "Classes/hall/core/HallScene.h"
#include "common/ui/OnNegativeClickListener.h"
#include "common/ui/OnPositiveClickListener.h"

#include <string>

// The hall dialogs' button listeners: each holds its scene (and an amount or a room id where
// it has one) and calls one handler of the scene; a listener whose scene is null does
// nothing. Each is made by `create` and autoreleased; the dialog keeps what it is given.
//
//     scene->showDialog(text, MoveSafeBoxDeposit::create(scene, 600), nullptr);
//
// Main thread only.
class BasePositiveListener : public OnPositiveClickListener {
public:
    HallScene* scene() const { return scene_; }
    int value() const { return value_; }

protected:
    BasePositiveListener(HallScene* scene, int value) : scene_(scene), value_(value) {}

private:
    HallScene* scene_;
    int value_;
};

class BaseNegativeListener : public OnNegativeClickListener {
public:
    HallScene* scene() const { return scene_; }
    int value() const { return value_; }

protected:
    BaseNegativeListener(HallScene* scene, int value) : scene_(scene), value_(value) {}

private:
    HallScene* scene_;
    int value_;
};

// An OK listener calling a handler without arguments.
template <void (HallScene::*Handler)()>
class ScenePositive : public BasePositiveListener {
public:
    static ScenePositive* create(HallScene* scene) {
        return engine::autoreleased(new ScenePositive(scene));
    }
    void onPositiveClick() override {
        if (scene()) (scene()->*Handler)();
    }

private:
    explicit ScenePositive(HallScene* scene) : BasePositiveListener(scene, 0) {}
};

// An OK listener calling a handler with its amount.
template <void (HallScene::*Handler)(int)>
class ScenePositiveAmount : public BasePositiveListener {
public:
    static ScenePositiveAmount* create(HallScene* scene, int amount) {
        return engine::autoreleased(new ScenePositiveAmount(scene, amount));
    }
    void onPositiveClick() override {
        if (scene()) (scene()->*Handler)(value());
    }

private:
    ScenePositiveAmount(HallScene* scene, int amount) : BasePositiveListener(scene, amount) {}
};

// A cancel listener calling a handler without arguments.
template <void (HallScene::*Handler)()>
class SceneNegative : public BaseNegativeListener {
public:
    static SceneNegative* create(HallScene* scene) {
        return engine::autoreleased(new SceneNegative(scene));
    }
    void onNegativeClick() override {
        if (scene()) (scene()->*Handler)();
    }

private:
    explicit SceneNegative(HallScene* scene) : BaseNegativeListener(scene, 0) {}
};

// A cancel listener calling a handler with its amount.
template <void (HallScene::*Handler)(int)>
class SceneNegativeAmount : public BaseNegativeListener {
public:
    static SceneNegativeAmount* create(HallScene* scene, int amount) {
        return engine::autoreleased(new SceneNegativeAmount(scene, amount));
    }
    void onNegativeClick() override {
        if (scene()) (scene()->*Handler)(value());
    }

private:
    SceneNegativeAmount(HallScene* scene, int amount) : BaseNegativeListener(scene, amount) {}
};

using ConnectErrorListener = ScenePositive<&HallScene::onConnectErrorPositiveClick>;
using HardidMismatchListener = ScenePositive<&HallScene::onHardidMismatchPositiveClick>;
using LogonHardidMismatchListener = ScenePositive<&HallScene::onLogonHardidMismatchPositiveClick>;
using UpdateListener = ScenePositive<&HallScene::onUpdatePositiveClick>;
using SignupOk = ScenePositive<&HallScene::onSignupOkPositiveClick>;
using QuickSignupOk = ScenePositive<&HallScene::onQuickSignupOkPositiveClick>;
using KickedOff = ScenePositive<&HallScene::onKickedOffPositiveClick>;
using GameExitListener = ScenePositive<&HallScene::onGameExitButtonClick>;
using CloseLoginErrBoxListener = ScenePositive<&HallScene::onCloseLoginErrBoxButtonClick>;
using MoveSafeBoxDeposit = ScenePositiveAmount<&HallScene::onMoveDepositPositiveClick>;
using DepositOverFlow = ScenePositiveAmount<&HallScene::onTransferDepositPositiveClick>;
using RoomNeedDXXW = ScenePositiveAmount<&HallScene::onNeedDXXWPositiveClick>;
using DepositLimitDaily = ScenePositiveAmount<&HallScene::onDepositLimitPositiveClick>;
using KeepDeposit = ScenePositiveAmount<&HallScene::onKeepDepositPositiveClick>;
using StartupSkyPay = SceneNegativeAmount<&HallScene::onStartupSkyPayPositiveClick>;
using GameContinueListener = SceneNegative<&HallScene::onGameContinueButtonClick>;

// Opens its address (a copy) in the device's browser.
class ActiveListener : public BasePositiveListener {
public:
    static ActiveListener* create(HallScene* scene, const char* url);
    void onPositiveClick() override;
    const std::string& url() const { return url_; }

private:
    ActiveListener(HallScene* scene, const char* url);
    std::string url_;
};

// The password-reset scene's success dialog.
class ResetPwdSucceed : public OnPositiveClickListener {
public:
    static ResetPwdSucceed* create(ResetPasswordScene* scene) {
        return engine::autoreleased(new ResetPwdSucceed(scene));
    }
    void onPositiveClick() override {
        if (scene_) scene_->onResetPwdSucceed();
    }

private:
    explicit ResetPwdSucceed(ResetPasswordScene* scene) : scene_(scene) {}
    ResetPasswordScene* scene_;
};
