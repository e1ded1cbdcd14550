#pragma once

#include "Classes/hall/core/UserData.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/MenuItemSprite.h"

#include <string>

class DropDownBox;

// What the login form hands on: the lobby logs in, signs up or resets the password.
class OnLoginLayerListener {
public:
    virtual void onLoginClicked(const std::string& name, const std::string& password) = 0;
    virtual void onSignUpClicked() = 0;
    virtual void onQuickSignUpClicked() = 0;
    virtual void onLostPwdClicked(const std::string& name) = 0;

protected:
    ~OnLoginLayerListener() = default;
};

// What the account list tells the form.
class OnDropDownBoxListener {
public:
    virtual void onDropDownBox(const std::string& name, bool remembered,
                               const std::string& password) = 0;
    virtual void onDeleteItem(engine::Size size) = 0;
    virtual void onDeleteItemName(const std::string& name) = 0;

protected:
    ~OnDropDownBoxListener() = default;
};

// The modal login form over the lobby: name and password fields filled from the stored
// accounts, login, sign-up and quick sign-up buttons, the lost-password link, a close button
// and the arrow that drops the stored accounts down.
//
// Children by tag: 1 login, 2 quick sign-up, 3 sign-up, 4 name field, 5 password field,
// 6 lost-password menu, 7 drop-down box, 8 background. Touch priority p: the layer p, the
// buttons, link and fields p - 1, the arrows p - 2.
//
// Main thread only.
class LoginLayer : public engine::LayerColor,
                   public engine::EditBoxDelegate,
                   public OnDropDownBoxListener {
public:
    enum Tag {
        kLoginTag = 1, kQuickSignUpTag, kSignUpTag, kNameTag, kPasswordTag, kLostTag, kBoxTag,
        kBackgroundTag
    };
    static constexpr int kButtonPriority = -228;
    static constexpr int kMaxLength = 16;

    static LoginLayer* create();
    bool init() override;
    void onEnter() override;
    void setTouchPriority(int priority) override;
    bool touchBegan(const engine::Touch&) override { return true; }

    void setListener(OnLoginLayerListener* listener) { listener_ = listener; }
    engine::EditBox* nameField() const { return name_; }
    engine::EditBox* passwordField() const { return password_; }
    engine::Node* downArrow() const { return down_; }
    engine::Node* upArrow() const { return up_; }

    void onLoginClicked(engine::Ref*, unsigned);
    void onRegisterClicked(engine::Ref*, unsigned);
    void onQuickRegisterClicked(engine::Ref*, unsigned);
    void onLostPwdClicked(engine::Ref*);
    void onCloseLoginLayer(engine::Ref*);
    void onArrowDownClicked(engine::Ref*, unsigned);
    void onArrowUpClicked(engine::Ref*, unsigned);
    void editBoxReturn(engine::EditBox* box) override;

    void onDropDownBox(const std::string& name, bool remembered,
                       const std::string& password) override;
    void onDeleteItem(engine::Size size) override;
    void onDeleteItemName(const std::string& name) override;

private:
    engine::EditBox* field(int tag, bool secret);
    // The last user's record (or the first) into the fields; both empty without accounts.
    void fillFromStore();
    void placeBox(engine::Node* box);
    void closeBox();

    _tagUSERLIST_USER20 accounts_[UserData::kMaxUsers] = {};
    OnLoginLayerListener* listener_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::EditBox* name_ = nullptr;
    engine::EditBox* password_ = nullptr;
    engine::ControlButton* down_ = nullptr;
    engine::ControlButton* up_ = nullptr;
};
