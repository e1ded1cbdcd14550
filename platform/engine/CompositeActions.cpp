/*
 * Runs actions inside other actions by turning the composite's progress back into seconds and
 * handing each part its own fraction. A part goes through startWithTarget(), update() and stop();
 * Sequence, Spawn and Repeat keep a marker (current_, finished_, done_) so that a part which has
 * ended isn't stopped twice. A part's update() may stop the composite itself, so target_ is tested
 * after it, before more state is touched.
 */
#include "platform/engine/CompositeActions.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/FrameTime.h"

namespace engine {

namespace {

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* part : parts) {
        if (part) kept.push_back(part);
    }
    if (kept.size() != parts.size()) platform::log("Sequence/Spawn: null parts left out");
    return kept;
}

// The fraction of a part of this length after `elapsed` seconds of it.
float fractionOf(double elapsed, float duration) {
    // A part without length counts as complete at once, which also avoids dividing by zero.
    if (duration <= 0 || reachedEnd(elapsed, duration)) return 1;
    return static_cast<float>(std::max(0.0, elapsed / duration));
}

}  // namespace

CompositeAction::CompositeAction(float duration, std::vector<FiniteTimeAction*> parts)
    : ActionInterval(duration), parts_(std::move(parts)) {
    for (FiniteTimeAction* part : parts_) part->retain();
}

CompositeAction::~CompositeAction() {
    for (FiniteTimeAction* part : parts_) part->release();
}

// --- Sequence ---------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) {
    return create(std::vector<FiniteTimeAction*>(parts));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& given) {
    std::vector<FiniteTimeAction*> parts = withoutNulls(given);
    std::vector<double> starts;
    double total = 0;
    for (FiniteTimeAction* part : parts) {
        // Parts of 1, 0 and 2 seconds get the starts 0, 1 and 1, and a total of 3.
        starts.push_back(total);
        total += part->getDuration();
    }
    return autoreleased(
        new Sequence(static_cast<float>(total), std::move(parts), std::move(starts)));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::stop() {
    // Between parts started_ is false, and after the last one current_ is past the end, so only a
    // part under way is stopped.
    if (started_ && current_ < parts_.size()) parts_[current_]->stop();
    started_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    double now = t * static_cast<double>(getDuration());
    if (t >= 1) now = getDuration();
    // With parts of 1, 0 and 2 seconds and t 0.5, now is 1.5: the first two finish in this call,
    // and the third is started and given (1.5 - 1) / 2 = 0.25.
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_];
        if (!started_) {
            started_ = true;
            part->startWithTarget(target);
        }
        double end = starts_[current_] + part->getDuration();
        bool finishes = reachedEnd(now, end);
        part->update(finishes ? 1 : fractionOf(now - starts_[current_], part->getDuration()));
        if (!target_) return;  // stopped by the part (a call-back or a removal)
        if (!finishes) return;
        part->stop();
        started_ = false;
        ++current_;
    }
}

// --- Spawn ------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) {
    return create(std::vector<FiniteTimeAction*>(parts));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& given) {
    std::vector<FiniteTimeAction*> parts = withoutNulls(given);
    float longest = 0;
    for (FiniteTimeAction* part : parts) longest = std::max(longest, part->getDuration());
    return autoreleased(new Spawn(longest, std::move(parts)));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    for (FiniteTimeAction* part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < finished_.size(); ++i) {
        if (!finished_[i]) parts_[i]->stop();
    }
    // Makes a second stop() leave the parts alone.
    finished_.assign(parts_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = t >= 1 ? getDuration() : t * static_cast<double>(getDuration());
    // With parts of 1 and 4 seconds and t 0.5, now is 2: the first gets 1 and is stopped, the
    // second gets 0.5 and goes on.
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        float fraction = fractionOf(now, parts_[i]->getDuration());
        parts_[i]->update(fraction);
        if (!target_) return;
        if (fraction >= 1) {
            // Marked before the part is stopped, so that stopping the spawn from within that call
            // doesn't stop the part again.
            finished_[i] = true;
            parts_[i]->stop();
        }
    }
}

// --- Repeat -----------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* part, unsigned times)
    : CompositeAction(part->getDuration() * times, {part}), times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* part, unsigned times) {
    // The constructor reads the part's duration, so a null has to be turned away before it.
    if (!part) {
        platform::log("Repeat::create() a null action: nothing to repeat");
        return nullptr;
    }
    return autoreleased(new Repeat(part, times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    // With `times` 0 the part is never started, and stop() and update() skip it too.
    if (times_ > 0) parts_[0]->startWithTarget(target);
}

void Repeat::stop() {
    if (done_ < times_) parts_[0]->stop();
    done_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = target_;
    FiniteTimeAction* part = parts_[0];
    double length = part->getDuration();
    double now = t >= 1 ? getDuration() : t * static_cast<double>(getDuration());
    // For a 2 second part repeated 3 times, t 0.75 gives now 4.5: two rounds finish and the third
    // gets 0.5 / 2 = 0.25.
    while (done_ < times_) {
        double roundStart = done_ * length;
        bool finishes = reachedEnd(now, roundStart + length);
        part->update(finishes ? 1 : fractionOf(now - roundStart, part->getDuration()));
        if (!target_) return;
        if (!finishes) return;
        part->stop();
        // The part starts afresh for each further round but not after the last, when done_ equals
        // times_ and stop() has no part left to stop.
        if (++done_ < times_) part->startWithTarget(target);
    }
}

// --- RepeatForever ----------------------------------------------------------------------

RepeatForever::RepeatForever(FiniteTimeAction* part) : part_(part) {
    part_->retain();
}

RepeatForever::~RepeatForever() {
    part_->release();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* part) {
    if (!part) {
        platform::log("RepeatForever::create() a null action: nothing to repeat");
        return nullptr;
    }
    return autoreleased(new RepeatForever(part));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    part_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) part_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    double length = part_->getDuration();
    elapsed_ += dt;
    // A part without length runs once a step; others finish every round the step passes.
    do {
        // With a 1 second part, 0.9 elapsed and dt 1.3, elapsed_ is 2.2: two rounds finish,
        // leaving 1.2 and then 0.2, and the third gets 0.2.
        bool finishes = length <= 0 || reachedEnd(elapsed_, length);
        part_->update(finishes ? 1 : fractionOf(elapsed_, part_->getDuration()));
        if (!target_) return;
        if (!finishes) return;
        part_->stop();
        part_->startWithTarget(target);
        // The time left over is carried into the next round, so long frames don't stretch the
        // rounds.
        elapsed_ = length <= 0 ? 0 : std::max(0.0, elapsed_ - length);
    } while (length > 0);
}

}  // namespace engine
