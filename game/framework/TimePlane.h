#pragma once

#include <string>

#include "game/framework/PlaneDelegate.h"
#include "platform/engine/Layer.h"

namespace engine {
class Label;
}

// A small wall-clock panel: the local time as "hh:mm" above a caption, refreshed every minute.
// A touch that begins and ends on it tells its delegate.
//
// Main thread only.
class TimePlane : public engine::Layer {
public:
    static constexpr float kCaptionWidth = 260;
    static constexpr float kFontSize = 30;

    static TimePlane* create(const char* caption = "");
    ~TimePlane() override;
    bool init() override;

    void setDelegate(PlaneDelegate* delegate) { delegate_ = delegate; }
    // Shows the current local time.
    void refresh(float dt = 0);
    engine::Label* getTimeLabel() const { return timeLabel_; }
    engine::Label* getCaptionLabel() const { return captionLabel_; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

private:
    explicit TimePlane(const char* caption) : caption_(caption ? caption : "") {}
    bool contains(engine::Vec2 world) const;

    std::string caption_;
    engine::Label* timeLabel_ = nullptr;     // a child
    engine::Label* captionLabel_ = nullptr;  // a child
    PlaneDelegate* delegate_ = nullptr;
};
