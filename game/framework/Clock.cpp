/*
 * Countdown sprite with a number label, driven by a one-second schedule. startWith stores the
 * target and its callbacks, step counts down and reports to them, and a separate server tick keeps
 * its own count, which decides whether the timeout callback runs.
 */
#include "game/framework/Clock.h"

#include "common/ui/NumberLabel.h"

Clock* Clock::create(engine::SpriteFrame* frame, const char* plist, const char* png,
                     const char* prefix) {
    auto* clock = new Clock();
    // The sprite must be initialised first, because initLabel centres the label by the content
    // size.
    bool made = clock->initWithSpriteFrame(frame) && clock->initLabel(plist, png, prefix);
    return engine::finishCreate(clock, made);
}

Clock* Clock::create(const char* file, const char* plist, const char* png, const char* prefix) {
    auto* clock = new Clock();
    bool made = file && clock->initWithFile(file) && clock->initLabel(plist, png, prefix);
    return engine::finishCreate(clock, made);
}

Clock::~Clock() {
    if (label_) label_->release();
}

bool Clock::initLabel(const char* plist, const char* png, const char* prefix) {
    NumberLabel* label = NumberLabel::create(plist, png, prefix);
    if (!label) return false;
    setNumberLabel(label);
    engine::Size size = getContentSize();
    label->setPosition(size.width / 2 - 2, size.height / 2 + 6);
    addChild(label);
    return true;
}

void Clock::setNumberLabel(NumberLabel* label) {
    if (label == label_) return;
    // The clock holds its own reference besides the one as parent; the destructor releases it.
    if (label) label->retain();
    if (label_) label_->release();
    label_ = label;
}

void Clock::startWith(int seconds, ClockTarget* target, ClockTarget::Callback timeout,
                      ClockTarget::Callback tick) {
    target_ = target;
    timeout_ = timeout;
    tick_ = tick;
    digit_ = seconds;
    showDigit();
    // Dropping a running schedule makes a restart begin with a full second.
    unschedule(&Clock::step);
    schedule(&Clock::step, 1.0f);
}

void Clock::stop(bool serverTick) {
    unschedule(&Clock::step);
    if (serverTick) unschedule(&Clock::sendMsgToServer);
}

bool Clock::isCounting() const {
    return isScheduled(&Clock::step);
}

void Clock::showDigit() {
    if (label_) label_->setNumber(digit_);
}

void Clock::step(float) {
    --digit_;
    showDigit();
    // Started with 3, the clock shows 2 and 1 with a tick callback each, then runs out on the
    // third step.
    if (digit_ > 0) {
        serverTicks_ = 0;
        unschedule(&Clock::sendMsgToServer);
        if (target_ && tick_) (target_->*tick_)(this);
        return;
    }
    // Stopped before the callbacks, so one that calls startWith keeps its new countdown. The
    // server tick is left running.
    stop(false);
    // A clock started without a target calls nothing when it runs out.
    if (!target_) return;
    // The timeout is skipped once server ticks have been counted since the last positive step;
    // handleClockStop follows either way.
    if (serverTicks_ == 0 && timeout_) (target_->*timeout_)(this);
    target_->handleClockStop();
}

void Clock::sendMsgToServer(float) {
    ++serverTicks_;
    // True at counts 3, 13, 23 and so on: first on the third call, then on every tenth after it.
    if (serverTicks_ % 10 == 3 && target_) {
        target_->REQ_SendMsgToServer(kServerTickMessage, 0, nullptr, 0);
    }
}
