#pragma once

#include "common/ui/DialogBase.h"
#include "common/ui/InfoDialog.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"

#include <string>

class OnNegativeClickListener;
class OnPositiveClickListener;

// The three small dialogs of the hall's login and start. Each hands a button press to its
// listener (retained while set) and closes itself; `create` gives null when a part is missing.
//
// Main thread only. Texts are UTF-8.

// A message with one or two titled buttons (the lobby's exit and update-error dialogs). With
// both listeners the positive button stands left of the centre and the negative right of it;
// with only one, the positive button alone, centred.
class LoginInfoDialog : public DialogBase {
public:
    static constexpr int kTouchPriority = DialogBase::kTouchPriority - 10000;
    static LoginInfoDialog* create(const char* text, OnPositiveClickListener* positive,
                                   OnNegativeClickListener* negative, const char* positiveTitle,
                                   const char* negativeTitle);
    ~LoginInfoDialog() override;

    int getTouchPriority() const override { return kTouchPriority; }
    OnPositiveClickListener* getPositiveListener() const { return positive_; }
    OnNegativeClickListener* getNegativeListener() const { return negative_; }
    void setPositiveListener(OnPositiveClickListener* listener);
    void setNegativeListener(OnNegativeClickListener* listener);
    void onPositiveClick(engine::Ref* sender, unsigned event);
    void onNegativeClick(engine::Ref* sender, unsigned event);

    engine::Label* getTextLabel() const { return text_; }
    engine::ControlButton* getPositiveButton() const { return positiveButton_; }
    engine::ControlButton* getNegativeButton() const { return negativeButton_; }

private:
    bool init(const char* text, OnPositiveClickListener* positive, OnNegativeClickListener* negative,
              const char* positiveTitle, const char* negativeTitle);
    using DialogBase::init;

    engine::Label* text_ = nullptr;
    engine::ControlButton* positiveButton_ = nullptr;  // children
    engine::ControlButton* negativeButton_ = nullptr;
    OnPositiveClickListener* positive_ = nullptr;  // one reference held
    OnNegativeClickListener* negative_ = nullptr;  // one reference held
};

// The account and password that a quick sign-up produced, with "change it next time"
// (positive) and "change it now" (negative).
class QuickSignupResultDialog : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -20000;
    static constexpr int kPanelTag = 1;
    static constexpr int kBoxTag = 2;
    static QuickSignupResultDialog* create(OnPositiveClickListener* positive,
                                           OnNegativeClickListener* negative);
    ~QuickSignupResultDialog() override;

    void setAccountAndPwd(const std::string& name, const std::string& password);
    OnPositiveClickListener* getPositiveListener() const { return positive_; }
    OnNegativeClickListener* getNegativeListener() const { return negative_; }
    void setPositiveListener(OnPositiveClickListener* listener);
    void setNegativeListener(OnNegativeClickListener* listener);
    // The buttons take one step ahead of the dialog.
    void setTouchPriority(int priority) override;

    bool touchBegan(const engine::Touch&) override { return true; }
    void onPositiveClick(engine::Ref* sender, unsigned event);
    void onNegativeClick(engine::Ref* sender, unsigned event);

    engine::Label* getAccountLabel() const { return account_; }
    engine::Label* getPasswordLabel() const { return password_; }
    engine::ControlButton* getPositiveButton() const { return positiveButton_; }
    engine::ControlButton* getNegativeButton() const { return negativeButton_; }

private:
    bool init(OnPositiveClickListener* positive, OnNegativeClickListener* negative);
    using engine::LayerColor::init;

    engine::Sprite* panel_ = nullptr;
    engine::Label* account_ = nullptr;
    engine::Label* password_ = nullptr;
    engine::ControlButton* positiveButton_ = nullptr;
    engine::ControlButton* negativeButton_ = nullptr;
    OnPositiveClickListener* positive_ = nullptr;  // one reference held
    OnNegativeClickListener* negative_ = nullptr;  // one reference held
};

// The loading scene's offer of the offline game: an InfoDialog with the plain buttons.
class NetworkErrorDialog : public InfoDialog {
public:
    static NetworkErrorDialog* create(const char* text, OnPositiveClickListener* positive,
                                      OnNegativeClickListener* negative);
    const char* getRightButtonNormalSprite() override { return "all_button_normal.png"; }
    const char* getRightButtonPressSprite() override { return "all_button_press.png"; }
    const char* getLeftButtonNormalSprite() override { return "all_button_normal.png"; }
    const char* getLeftButtonPressSprite() override { return "all_button_press.png"; }
};
