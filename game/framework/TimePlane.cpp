/*
 * Builds a clock panel out of two child labels and turns touches on it into delegate calls. init
 * lays out the labels and sets the content size, which later serves as the touch area. From then
 * on a 60-second timer rewrites the time text and leaves the layout alone. For touches, the panel
 * adds itself to the dispatcher, accepts a touch by its position when it begins, and reports its
 * own tag when it ends.
 */
#include "game/framework/TimePlane.h"

#include <cstdio>

#include "platform/base/Clock.h"
#include "platform/engine/Label.h"
#include "platform/engine/TouchDispatcher.h"

using engine::Label;
using engine::Vec2;

namespace {

constexpr const char* kFont = "Arial";
const engine::Color3B kTextColour{136, 185, 69};

std::string localClockText() {
    std::tm now = platform::Clock::localTime();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", now.tm_hour, now.tm_min);
    return text;
}

}  // namespace

TimePlane* TimePlane::create(const char* caption) {
    auto* plane = new TimePlane(caption);
    return engine::finishCreate(plane, plane->init());
}

TimePlane::~TimePlane() {
    unschedule(&TimePlane::refresh);
}

bool TimePlane::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    timeLabel_ = Label::create(localClockText(), kFont, kFontSize);
    timeLabel_->setHorizontalAlignment(engine::TextHAlignment::Center);
    timeLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
    timeLabel_->setColor(kTextColour);
    float timeHeight = timeLabel_->getContentSize().height;
    captionLabel_ =
        Label::create(caption_, kFont, kFontSize, engine::Size(kCaptionWidth, timeHeight),
                      engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    captionLabel_->setColor(kTextColour);
    engine::Size caption = captionLabel_->getContentSize();
    // 130 is half of kCaptionWidth, so both labels share one x. If both rows are 36 high, the
    // caption goes to y = 18, the time to 36 + 18 = 54, and the panel becomes 72 high.
    captionLabel_->setPosition(130, caption.height / 2);
    timeLabel_->setPosition(130, caption.height + timeHeight / 2);
    addChild(captionLabel_);
    addChild(timeLabel_);
    setContentSize(engine::Size(caption.width, caption.height + timeHeight));
    schedule(&TimePlane::refresh, 60.0f);
    return true;
}

void TimePlane::refresh(float) {
    timeLabel_->setString(localClockText());
}

void TimePlane::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedHandler(this, getTouchPriority(), true);
}

bool TimePlane::contains(Vec2 world) const {
    engine::Size size = getContentSize();
    Vec2 at = convertToNodeSpaceAR(world);
    // The rectangle is centred on the origin of the converted point: a panel of 260 by 72 takes x
    // from -130 to 130 and y from -36 to 36.
    return engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height)
        .containsPoint(at);
}

bool TimePlane::touchBegan(const engine::Touch& touch) {
    return contains(touch.getLocation());
}

void TimePlane::touchEnded(const engine::Touch&) {
    if (delegate_) delegate_->planeDidTouched(getTag());
}
