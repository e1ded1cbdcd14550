#pragma once

#include "platform/engine/Control.h"

namespace engine {

class Sprite;

// A slider: a track, a progress bar over it that grows from the left up to the value, and a
// thumb at the value. The value runs from the minimum to the maximum (clamped); a touch that
// begins on the slider, and its moves, set the value from the touch's x and report
// ValueChanged when the value changed.
//
// Main thread only.
class ControlSlider : public Control {
public:
    static ControlSlider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    static ControlSlider* create(const std::string& trackFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);

    float getValue() const { return value_; }
    void setValue(float value);
    float getMinimumValue() const { return minimum_; }
    void setMinimumValue(float minimum);
    float getMaximumValue() const { return maximum_; }
    void setMaximumValue(float maximum);
    // The value's place between the minimum and the maximum, 0 to 1.
    float getFraction() const;

    Sprite* getBackgroundSprite() const { return track_; }
    Sprite* getProgressSprite() const { return progress_; }
    Sprite* getThumbSprite() const { return thumb_; }

    bool isTouchInside(const Touch& touch) const override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

protected:
    void needsLayout() override;

private:
    void setValueFromTouch(const Touch& touch);

    Sprite* track_ = nullptr;  // children
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Rect progressRect_;  // the whole progress picture
    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 1;
    bool ready_ = false;
};

}  // namespace engine
