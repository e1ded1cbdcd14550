#pragma once

#include <string>

#include "Classes/hall/core/BaseScene.h"
#include "platform/engine/EditBox.h"

class RadioMenu;
namespace engine {
class MenuItem;
class MenuItemToggle;
class Scene;
class WebView;
}  // namespace engine

// The sign-up screen, pushed over the lobby: a user name (checked on the device, then by the
// hall), a password, a sex and the user agreement (shown in the web view below the top bar).
// Submitting asks the hall whether the name is free and, when it is, signs up; the new account
// pops the screen, and the lobby below logs in with it.
//
// Children by tag: the name box (4), the password box (5), the message dialog (2).
//
// Main thread only.
class SignupScene : public BaseScene, public engine::EditBoxDelegate {
public:
    static constexpr int kNameBoxTag = 4;
    static constexpr int kPasswordBoxTag = 5;
    static constexpr int kMan = 0;
    static constexpr int kWoman = 1;
    static constexpr int kAgreementUnticked = 0;
    static constexpr int kAgreementTicked = 1;
    static constexpr const char* kAgreementPath = "/agreement.html?mode=1";
    static constexpr const char* kUserSiteSetting = "user_site_base";

    // The lobby's way in: a new scene holding a new sign-up screen (pushed).
    static engine::Scene* scene();
    static SignupScene* create();
    ~SignupScene() override;
    bool init() override;
    void onExit() override;

    // --- the menu ------------------------------------------------------------------------
    void menuBackCallBack(engine::Ref* sender);
    void menuCheckUserName(engine::Ref* sender);
    void menuPrivacyCallback(engine::Ref* sender);
    void menuSubmitCallback(engine::Ref* sender);
    void menuPrivacyCheckCallback(engine::Ref* sender);
    void radioCheck(engine::Ref* sender);

    // --- the edit boxes: only a return acts ------------------------------------------------
    void editBoxReturn(engine::EditBox* box) override;

    // --- the hall's answers ----------------------------------------------------------------
    void showDialog(const char* text, OnPositiveClickListener* positive,
                    OnNegativeClickListener* negative) override;
    void onKeyBackClicked() override;
    void processConnectError() override;
    void onConnectErrorPositiveClick() override { pop(); }
    void onSignupOkPositiveClick() override { pop(); }
    void onCheckVersionSucceed() override;
    void onQueryUserNameSucceed() override;
    void onQueryUserNameObjectNotExsit() override;
    void onRegUserOk() override;
    void onSignUpObjectExist() override;
    // The success dialog's OK: back to the lobby.
    virtual void onSignUpOKClick() { pop(); }

    // What the screen shows and holds, for its owner and tests.
    engine::EditBox* nameBox() const { return nameBox_; }
    engine::EditBox* passwordBox() const { return passwordBox_; }
    engine::MenuItemToggle* agreementToggle() const { return agreement_; }
    engine::MenuItem* submitButton() const { return submit_; }
    engine::MenuItem* checkButton() const { return check_; }
    engine::MenuItem* agreementButton() const { return privacy_; }
    engine::MenuItem* backButton() const { return back_; }
    engine::MenuItem* manItem() const { return man_; }
    engine::MenuItem* womanItem() const { return woman_; }
    RadioMenu* sexMenu() const { return sex_; }
    engine::WebView* webView() const { return web_; }
    bool isCheckingName() const { return checkingName_; }
    int sex() const;
    // The user-site setting followed by the agreement's path.
    static std::string agreementUrl();

protected:
    SignupScene() = default;

private:
    void buildForm();
    void buildChoices();
    void buildButtons();
    void buildWebView();
    // The sign-up check of the typed name; false (its text shown) when it fails.
    bool nameChecked();
    void onSignupSubmit();
    void onUserNameExit();
    void pop();

    engine::EditBox* nameBox_ = nullptr;
    engine::EditBox* passwordBox_ = nullptr;
    engine::MenuItem* man_ = nullptr;
    engine::MenuItem* woman_ = nullptr;
    RadioMenu* sex_ = nullptr;
    engine::MenuItemToggle* agreement_ = nullptr;
    engine::MenuItem* submit_ = nullptr;
    engine::MenuItem* check_ = nullptr;
    engine::MenuItem* privacy_ = nullptr;
    engine::MenuItem* back_ = nullptr;
    engine::WebView* web_ = nullptr;  // retained
    bool checkingName_ = false;
    int pendingAction_ = 0;  // nothing to replay after a version check
};
