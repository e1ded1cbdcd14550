#pragma once

#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"

class UnexpectionListener;

// The waiting indicator shown while a server answer is awaited: a board with a turning spinner
// and a text. Idle, it is hidden at touch priority 100 and lets every touch through; waiting
// (from `startUnexpectionAni`), it swallows every touch of the scene's ordinary controls at
// priority -228, shows the board after the delay, and on the time-out stops by itself and
// tells its listener (when it has one). A start while waiting changes nothing.
//
// Main thread only.
class UnexpectionLayer : public engine::Layer {
public:
    static constexpr int kSpinnerTag = 1;
    static constexpr int kBoardTag = 2;
    static constexpr int kLabelTag = 3;
    static constexpr int kIdlePriority = 100;
    static constexpr int kWaitingPriority = -228;

    static UnexpectionLayer* create(UnexpectionListener* listener = nullptr);
    UnexpectionLayer() = default;
    explicit UnexpectionLayer(UnexpectionListener* listener) : listener_(listener) {}
    ~UnexpectionLayer() override;

    bool init() override;
    void onExit() override;
    bool touchBegan(const engine::Touch& touch) override;
    void registerWithTouchDispatcher() override;

    // The delay before the board shows and the time-out, in seconds from now.
    void startUnexpectionAni(float delay, float timeout);
    void stopUnexpectionAni();
    void unexpectionAni(float dt);
    void timeOver(float dt);
    void setLabelString(const char* text);

    bool isWaiting() const { return isVisible(); }

private:
    UnexpectionListener* listener_ = nullptr;  // not owned
};
