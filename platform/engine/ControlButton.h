#pragma once

#include <map>
#include <string>

#include "platform/engine/Control.h"

namespace engine {

class Label;
class Scale9Sprite;

// A push button over a 9-slice background, with a title. Each state may have its own
// background sprite, title and title colour; a state without its own shows the normal one.
// The current background and title show, centred; the others are hidden.
//
// Size: with background adjustment on (the default) the button is as large as its title plus
// margins, or its preferred size when that is larger; with it off, as large as the normal
// background sprite.
//
// Touches: a touch that begins inside an enabled, shown button highlights it (TouchDown);
// moving reports DragEnter, DragInside, DragExit or DragOutside and keeps the highlight to
// "inside"; lifting inside reports TouchUpInside, outside TouchUpOutside; a cancellation
// TouchCancel.
//
// Main thread only.
class ControlButton : public Control {
public:
    static ControlButton* create();
    static ControlButton* create(Scale9Sprite* background);
    static ControlButton* create(Label* title, Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& font, float fontSize);
    bool init() override;
    virtual bool initWithLabelAndBackgroundSprite(Label* title, Scale9Sprite* background);

    void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    Scale9Sprite* getCurrentBackground() const;
    void setTitleForState(const std::string& title, ControlState state);
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(Color3B color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    Label* getTitleLabel() const { return titleLabel_; }
    std::string getCurrentTitle() const { return getTitleForState(getState()); }

    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return adjustBackground_; }
    void setPreferredSize(Size size);
    Size getPreferredSize() const { return preferredSize_; }
    void setMargins(float horizontal, float vertical);
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
    bool isPushed() const { return pushed_; }

    void setHighlighted(bool highlighted) override;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    ~ControlButton() override;

protected:
    void needsLayout() override;

private:
    Label* titleLabel_ = nullptr;                        // a child
    std::map<ControlState, Scale9Sprite*> backgrounds_;  // children, each also held
    std::map<ControlState, Size> backgroundSizes_;       // their sizes when given
    std::map<ControlState, std::string> titles_;
    std::map<ControlState, Color3B> titleColors_;
    Size preferredSize_;
    float marginH_ = 24;
    float marginV_ = 12;
    bool adjustBackground_ = true;
    bool zoomOnTouchDown_ = false;
    bool pushed_ = false;
    bool laidOut_ = false;
};

}  // namespace engine
