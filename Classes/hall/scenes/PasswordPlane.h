#pragma once

#include "platform/engine/EditBox.h"
#include "platform/engine/LayerColor.h"

class PasswordListener;

namespace engine {
class Menu;
}

// The safe box's password entry: a veiled panel with a hidden numeric box (at most 16
// characters), OK and cancel. OK with a non-empty box tells the listener and keeps the plane
// (it goes when the take-out succeeds); cancel, or a touch ending outside the panel, removes
// it. Touches never pass through.
//
// Children by tag: the panel (1), the password box (123).
//
// Main thread only.
class PasswordPlane : public engine::LayerColor, public engine::EditBoxDelegate {
public:
    static constexpr int kPanelTag = 1;
    static constexpr int kBoxTag = 123;
    static constexpr int kReportedPriority = -10128;
    static constexpr int kTouchPriority = kReportedPriority - 3;  // -10131
    static constexpr int kControlPriority = kTouchPriority - 1;   // -10132
    static constexpr int kMaxLength = 16;

    // Null when the plane cannot be built. The listener is not owned.
    static PasswordPlane* create(PasswordListener* listener);

    void sure(engine::Ref* sender);
    void cancel(engine::Ref* sender);

    void registerWithTouchDispatcher() override;
    int getTouchPriority() const override { return kReportedPriority; }
    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void editBoxReturn(engine::EditBox*) override {}

private:
    explicit PasswordPlane(PasswordListener* listener) : listener_(listener) {}
    bool init() override;
    bool buildControls(engine::Vec2 centre);

    PasswordListener* listener_;
    engine::EditBox* box_ = nullptr;  // a child
};
