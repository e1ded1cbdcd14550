#pragma once

#include "platform/engine/ControlButton.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"

class OnNegativeClickListener;
class OnPositiveClickListener;

// The message box: a black veil (touch priority -20000) with a panel, a text and one or two
// buttons (one step ahead of the veil, -20001). With both listeners it shows cancel on the
// left and OK on the right; otherwise OK alone, centred. A button plays the click, calls its
// listener and closes the box; the single button of a box that holds only a negative
// listener calls that listener. Without any listener, a touch that ends outside the panel
// closes the box. The box holds one reference to each listener.
//
// Callers add the box to the running scene themselves.
//
// Main thread only.
class InfoDialog : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -20000;
    static constexpr int kBackgroundTag = 1;
    static constexpr int kOkTitleTag = 1234;
    static constexpr int kCancelTitleTag = 1235;
    // The message's colour, dark on the light panel "h_info_dialog_bg.png".
    static constexpr engine::Color3B kTextColor{83, 67, 46};

    static InfoDialog* create(const char* text, OnPositiveClickListener* positive,
                              OnNegativeClickListener* negative);
    ~InfoDialog() override;

    virtual bool init(const char* text, OnPositiveClickListener* positive,
                      OnNegativeClickListener* negative);
    virtual void setButtonsTitle(const char* okTitle, const char* cancelTitle);
    virtual const char* getRightButtonNormalSprite();
    virtual const char* getRightButtonPressSprite();
    virtual const char* getLeftButtonNormalSprite();
    virtual const char* getLeftButtonPressSprite();
    virtual OnPositiveClickListener* getPositiveListener();
    virtual void setPositiveListener(OnPositiveClickListener* listener);
    virtual OnNegativeClickListener* getNegativeListener();
    virtual void setNegativeListener(OnNegativeClickListener* listener);

    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    void setTouchPriority(int priority) override;

    void onPositiveClick(engine::Ref* sender, unsigned event);
    void onNegativeClick(engine::Ref* sender, unsigned event);

    engine::Label* getTextLabel() const { return textLabel_; }
    engine::ControlButton* getOkButton() const { return okButton_; }
    engine::ControlButton* getCancelButton() const { return cancelButton_; }

protected:
    using engine::LayerColor::init;

private:
    engine::ControlButton* makeButton(const char* normal, const char* pressed,
                                      void (InfoDialog::*action)(engine::Ref*, unsigned),
                                      const char* titleKey, int titleTag);
    void close();

    engine::Label* textLabel_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;      // one reference held
    engine::ControlButton* cancelButton_ = nullptr;  // one reference held
    OnPositiveClickListener* positive_ = nullptr;    // one reference held
    OnNegativeClickListener* negative_ = nullptr;    // one reference held
};
