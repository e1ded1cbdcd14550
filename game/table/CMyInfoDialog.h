#pragma once

#include <string>

#include "platform/engine/LayerColor.h"
#include "platform/engine/MenuItem.h"

class OfflineExitTable;
namespace engine {
class Label;
}

// The confirmation shown when the player asks to leave an offline game: the message, a
// continue button on the left and an exit button on the right. A tap that ends off the
// dialog's background, and the back key, continue too. The two actions are the offline
// table's; exiting also records the analytics event "event_singlegame_quit".
//
// Main thread only.
class CMyInfoDialog : public engine::LayerColor {
public:
    static constexpr int kDialogTag = 84;  // as the offline table adds it
    static constexpr int kMenuTag = 85;
    static constexpr int kExitTag = 86;
    static constexpr int kContinueTag = 87;
    static constexpr int kBackgroundTag = 88;
    static constexpr int kTouchPriority = -20000;
    static constexpr int kMenuPriority = -20001;

    // The two callbacks are accepted and not kept: the buttons always call the table's own
    // continue and exit. Null when the dialog cannot be made.
    static CMyInfoDialog* create(OfflineExitTable* game, const std::string& text,
                                 engine::MenuItem::Callback continueCallback,
                                 engine::MenuItem::Callback exitCallback);
    virtual bool init(OfflineExitTable* game, const std::string& text,
                      engine::MenuItem::Callback continueCallback,
                      engine::MenuItem::Callback exitCallback);
    virtual void setButtonsTitle(const char* left, const char* right);
    virtual const char* getRightButtonNormalSprite() const { return "all_button_normal.png"; }
    virtual const char* getRightButtonPressSprite() const { return "all_button_press.png"; }
    virtual const char* getLeftButtonNormalSprite() const { return "all_button_normal.png"; }
    virtual const char* getLeftButtonPressSprite() const { return "all_button_press.png"; }

    void menuContinueButtonCallback(engine::Ref* sender);
    void menuExitButtonCallback(engine::Ref* sender);
    engine::Label* getMessage() const { return message_; }

    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch&) override {}
    void touchCancelled(const engine::Touch&) override {}
    void touchEnded(const engine::Touch& touch) override;
    void keyBackClicked() override;
    void setTouchPriority(int priority) override;

private:
    CMyInfoDialog() = default;
    using engine::LayerColor::init;

    engine::Label* message_ = nullptr;          // a child
    engine::MenuItem* leftButton_ = nullptr;    // never set here
    engine::MenuItem* rightButton_ = nullptr;   // never set here
    OfflineExitTable* game_ = nullptr;          // not retained
};
