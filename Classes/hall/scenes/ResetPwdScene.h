#pragma once

#include <string>

#include "Classes/hall/core/BaseScene.h"
#include "platform/engine/EditBox.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

// The password reset screen, pushed over the lobby by the login layer's lost-password link
// with the name typed there: a new password for an account made on this device (the hall
// checks the device). A reset pops the screen, and the lobby logs in again with the new
// password. The support button leaves for the help screen's first page in place of the lobby.
//
// Children by tag: the password box (6), the message dialog (2).
//
// Main thread only.
class ResetPwdScene : public BaseScene,
                      public engine::EditBoxDelegate,
                      public ResetPasswordScene {
public:
    static constexpr int kPasswordBoxTag = 6;
    static constexpr int kSucceededEvent = 8;
    // The help screen on a page, once the help screen is installed; until then support only
    // pops this screen.
    using HelpScene = engine::Scene* (*)(int page);
    static inline HelpScene helpScene = nullptr;

    // The login layer's way in: a new scene holding a new reset screen for the name (pushed).
    static engine::Scene* scene(const std::string& name);
    static ResetPwdScene* create(const std::string& name);
    bool init(const std::string& name);
    void onExit() override;

    void menuSubmitCallback(engine::Ref* sender);
    void menuSupportCallback(engine::Ref* sender);
    void menuBackCallBack(engine::Ref* sender);
    void editBoxReturn(engine::EditBox* box) override;

    void showDialog(const char* text, OnPositiveClickListener* positive,
                    OnNegativeClickListener* negative) override;
    void onConnectErrorPositiveClick() override { pop(); }
    void onKeyBackClicked() override;
    void onCheckVersionSucceed() override;
    void onResetPasswordSucceed() override;
    // The success dialog's OK: back to the lobby.
    void onResetPwdSucceed() override;

    engine::EditBox* nameBox() const { return nameBox_; }
    engine::EditBox* passwordBox() const { return passwordBox_; }
    engine::MenuItem* submitButton() const { return submit_; }
    engine::MenuItem* supportButton() const { return support_; }

protected:
    ResetPwdScene() = default;

private:
    using BaseScene::init;
    void buildButtons(float k);
    // Shows a failed check's text with an OK; false then.
    bool passes(bool checked, const char* failure);
    void pop();

    engine::EditBox* nameBox_ = nullptr;
    engine::EditBox* passwordBox_ = nullptr;
    engine::MenuItem* submit_ = nullptr;
    engine::MenuItem* support_ = nullptr;
    int pendingAction_ = 0;  // nothing to replay after a version check
};
