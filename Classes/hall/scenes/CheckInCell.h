#pragma once

#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"

// One day of the check-in dialog: its plane by state (0 not yet, 1 claimed, 2 to claim), the
// day number, the reward's icon and amount (silver or score), the cover of a claimed day and
// the mark of today's.
//
// Main thread only.
class CCheckInCell : public engine::Sprite {
public:
    enum State { kNotYet = 0, kClaimed = 1, kToClaim = 2 };
    static constexpr int kCoverTag = 1;

    // Null for another state.
    static CCheckInCell* create(int day, int amount, int type, int state);

private:
    CCheckInCell() = default;
    using engine::Sprite::init;
    bool init(int day, int amount, int type, int state);
};

// The amount of a claimed reward in digit pictures between "+" and its unit (silver for types
// 1 and 5, score for 6, none otherwise); as wide as its parts, as high as the digits.
class SuccessLabel : public engine::Node {
public:
    static SuccessLabel* create(int amount, int type);

private:
    SuccessLabel() = default;
    using engine::Node::init;
    bool init(int amount, int type);
};

// The celebration of a claim: the amount grows from nothing over a second, with the coins'
// sound looping while it shows; then the layer removes itself.
class CheckinSuccessLayer : public engine::Layer {
public:
    static CheckinSuccessLayer* create(int amount, int type);
    void onEnter() override;
    void onExit() override;

private:
    CheckinSuccessLayer() = default;
    using engine::Layer::init;
    bool init(int amount, int type);
    unsigned effect_ = 0;
};
