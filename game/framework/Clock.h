#pragma once

#include <type_traits>

#include "game/framework/ClockTarget.h"
#include "platform/engine/Sprite.h"

class NumberLabel;

// The turn clock shown at the seat whose turn it is: a sprite with a digit label that counts
// the seconds down once a second. While time is left each tick calls the per-second callback;
// at zero the clock stops, then calls the time-out callback and the target's handleClockStop.
// Stopping comes first, so a callback may start the clock again.
//
// The target (the table layer) is not retained: it owns the clock.
//
// Main thread only.
class Clock : public engine::Sprite {
public:
    static constexpr int kServerTickMessage = 19840327;

    // From a sprite frame (the tables: the frame "game_clock.png" of the sheet
    // "game_numandshareicon.plist", its image "game_numandshareicon.png", the digit prefix
    // "clock_") or from an image file; null when the sprite cannot be made.
    static Clock* create(engine::SpriteFrame* frame, const char* plist, const char* png,
                         const char* prefix);
    static Clock* create(const char* file, const char* plist, const char* png, const char* prefix);
    ~Clock() override;

    // Counts down from the seconds; a running count is replaced and begins a full second.
    template <class T>
    void start(int seconds, T* target, void (T::*timeout)(Clock*),
               void (T::*tick)(Clock*) = nullptr) {
        static_assert(std::is_base_of<ClockTarget, T>::value, "the target is a ClockTarget");
        startWith(seconds, target, static_cast<ClockTarget::Callback>(timeout),
                  static_cast<ClockTarget::Callback>(tick));
    }
    void start(int seconds, ClockTarget* target, ClockTarget::Callback timeout,
               ClockTarget::Callback tick) {
        startWith(seconds, target, timeout, tick);
    }
    // Stops the count; with the flag also the server tick.
    void stop(bool serverTick);
    // Replaces the per-second callback (none: null).
    template <class T>
    void setTickCallback(void (T::*tick)(Clock*)) {
        tick_ = static_cast<ClockTarget::Callback>(tick);
    }
    void clearTickCallback() { tick_ = nullptr; }
    bool hasTickCallback() const { return tick_ != nullptr; }
    bool isCounting() const;

    void step(float dt);
    void sendMsgToServer(float dt);

    // The seconds left; setDigit does not redraw the label.
    int getDigit() const { return digit_; }
    void setDigit(int digit) { digit_ = digit; }
    NumberLabel* getNumberLabel() const { return label_; }
    // Retains the new label and releases the old one.
    void setNumberLabel(NumberLabel* label);
    ClockTarget* getTarget() const { return target_; }

private:
    Clock() = default;
    bool initLabel(const char* plist, const char* png, const char* prefix);
    void startWith(int seconds, ClockTarget* target, ClockTarget::Callback timeout,
                   ClockTarget::Callback tick);
    void showDigit();

    NumberLabel* label_ = nullptr;
    int digit_ = 0;
    ClockTarget* target_ = nullptr;
    ClockTarget::Callback timeout_ = nullptr;
    ClockTarget::Callback tick_ = nullptr;
    int serverTicks_ = 0;
};
