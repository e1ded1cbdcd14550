/*
 * Builds a gauge from three sprites and a clock from a label, then keeps both current through two
 * timers and two notifications. The first reading of the Java values and the later "Battery"
 * notifications end in the same updateBattery(level, status), which draws a fixed level or starts
 * the charging timer. updateCharging then works from the numbers that method left in the static
 * Shared values. Because those outlive a single bar, a new one starts from the last level and
 * status an earlier one received. The subscriptions made at the end of init are dropped in onExit.
 */
#include "game/table/CTimeInfoPlane.h"

#include <algorithm>
#include <cstdio>

#include "common/jni/BatteryChangedInfo.h"
#include "common/jni/JavaStaticMethod.h"
#include "common/jni/WifiChangedInfo.h"
#include "game/table/CGameScene.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Label.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"

using engine::Vec2;

namespace {

constexpr const char* kActivity = "com/qelmo/mobile/quib/MainActivity";

std::string clockText() {
    const std::tm now = platform::Clock::localTime();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", now.tm_hour, now.tm_min);
    return text;
}

// The Java side's value, or the previous one when the method is missing.
void readInt(const char* method, int& value) {
    JavaStaticMethod java(kActivity, method, "()I");
    if (!java.found()) {
        platform::log("jni: %s not exist.", method);
        return;
    }
    platform::log("jni: %s exist.", method);
    // A call that yields nothing also leaves the caller's value alone, so callers pass in the
    // value they already hold.
    if (auto read = java.call<int>()) value = *read;
}

// The fuller the battery, the fewer steps are needed to reach 100: level 20 gives 6 steps of about
// 13.3 points, level 50 gives 4 of 12.5. The result is at least 1, which matters because
// updateCharging divides by it.
int stepsFor(int level) {
    if (level <= 20) return 6;
    if (level <= 40) return 5;
    if (level <= 60) return 4;
    if (level <= 80) return 3;
    return 1;
}

}  // namespace

CTimeInfoPlane::Shared& CTimeInfoPlane::shared() {
    static Shared values;
    return values;
}

CTimeInfoPlane* CTimeInfoPlane::create() {
    auto* plane = new CTimeInfoPlane();
    return engine::finishCreate(plane, plane->init());
}

CTimeInfoPlane::~CTimeInfoPlane() {
    unschedule(&CTimeInfoPlane::updateTime);
    unschedule(&CTimeInfoPlane::updateCharging);
    delegate_ = nullptr;
}

bool CTimeInfoPlane::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    frame_ = engine::Sprite::createWithSpriteFrameName("game_battery.png");
    fill_ = engine::Sprite::createWithSpriteFrameName("game_batteryinfo.png");
    flash_ = engine::Sprite::createWithSpriteFrameName("game_lightning.png");
    if (!frame_ || !fill_ || !flash_) return false;
    addChild(frame_);
    addChild(fill_);
    addChild(flash_);
    flash_->setVisible(false);
    clock_ = engine::Label::create(clockText(), "Arial", 34);
    clock_->setColor(engine::Color3B{128, 52, 34});
    addChild(clock_, 0, kClockTag);
    schedule(&CTimeInfoPlane::updateTime, kClockSeconds);

    const engine::Size frame = frame_->getContentSize(), label = clock_->getContentSize();
    const float height = std::max(frame.height, label.height);
    setContentSize(engine::Size(frame.width + label.width + 8, height));
    // The cast drops the half pixel: a height of 45 gives 22, not 22.5.
    const float y = static_cast<int>(height / 2);
    frame_->setAnchorPoint(Vec2(0, 0.5f));
    frame_->setPosition(0, y);
    // Anchored at its left edge, the fill shrinks towards the left when its x scale falls, so the
    // gauge empties from the right.
    fill_->setAnchorPoint(Vec2(0, 0.5f));
    fill_->setPosition(frame_->getPositionX() + 1, y);
    flash_->setPosition(frame_->getPositionX() + frame.width / 2 - 2, y);
    clock_->setAnchorPoint(Vec2(0, 0.5f));
    clock_->setPosition(frame.width + 8, y);
    // This comes last because updateBattery uses the fill and the flash at once.
    readJava();
    return true;
}

void CTimeInfoPlane::readJava() {
    Shared& values = shared();
    // Without the Java method the level stays at the stored one, which is 100 at the start, and
    // the bar shows a full gauge.
    int level = values.lastLevel;
    readInt("getBatteryLevel", level);
    readInt("getBatteryStatus", values.batteryStatus);
    updateBattery(level, values.batteryStatus);
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, "Battery", [this](engine::Ref* payload) { updateBattery(payload); });
    readInt("getWifiLevel", values.wifiLevel);
    readInt("getWifiState", values.wifiState);
    updateSignal(WifiChangedInfo::create(values.wifiLevel, values.wifiState));
    centre.addObserver(this, "Wifi", [this](engine::Ref* payload) { updateSignal(payload); });
}

void CTimeInfoPlane::onExit() {
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // The observers' lambdas capture this bar, so they must not outlast it.
    centre.removeObserver(this, "Battery");
    centre.removeObserver(this, "Wifi");
    Layer::onExit();
}

void CTimeInfoPlane::updateTime(float) {
    clock_->setString(clockText());
}

void CTimeInfoPlane::updateBattery(engine::Ref* payload) {
    // A null payload or one of another type fails the cast and is ignored.
    if (auto* info = dynamic_cast<BatteryChangedInfo*>(payload)) updateBattery(info->level, info->status);
}

void CTimeInfoPlane::updateBattery(int level, int status) {
    platform::log("updateBatter");
    Shared& values = shared();
    values.batteryStatus = status;
    if (status == kCharging) {
        lowPowerApplied_ = false;
        flash_->setVisible(true);
        values.lastLevel = level;
        values.chargeSteps = stepsFor(level);
        // Above 100 the animation stops and the fill keeps its width, though the flash stays
        // visible. At exactly 100 the timer still runs, with a step size of 0, so the gauge stays
        // full.
        if (level > 100) {
            charging_ = false;
            unschedule(&CTimeInfoPlane::updateCharging);
            return;
        }
        // Further reports while charging do not schedule the timer again. The new level becomes
        // the animation's start when step_ next returns to 0.
        if (!charging_) {
            schedule(&CTimeInfoPlane::updateCharging, kChargeStepSeconds);
            charging_ = true;
        }
        return;
    }
    flash_->setVisible(false);
    charging_ = false;
    step_ = 0;
    values.lastLevel = level;
    values.chargeStartLevel = level;
    fill_->setScaleX(level / 100.0f);
    unschedule(&CTimeInfoPlane::updateCharging);
    if (level <= kLowPower && !lowPowerApplied_) {
        lowPowerApplied_ = true;
        CGameScene::LowPower();
    }
}

// Draws one frame of the climb. From level 50 with 4 steps the size is 12.5, so five ticks draw
// 0.5, 0.625, 0.75, 0.875 and 1.0, and the sixth starts again at 0.5.
void CTimeInfoPlane::updateCharging(float) {
    Shared& values = shared();
    if (step_ == 0) {
        values.chargeStartLevel = values.lastLevel;
        stepSize_ = static_cast<float>(100 - values.chargeStartLevel) / values.chargeSteps;
    }
    fill_->setScaleX((values.chargeStartLevel + step_ * stepSize_) / 100);
    if (++step_ > values.chargeSteps) step_ = 0;
}

void CTimeInfoPlane::updateSignal(engine::Ref*) {
    platform::log("updateSignal");
}

float CTimeInfoPlane::getGauge() const {
    return fill_->getScaleX();
}

bool CTimeInfoPlane::touchBegan(const engine::Touch& touch) {
    const Vec2 at = convertToNodeSpaceAR(touch.getLocation());
    const engine::Size size = getContentSize();
    // The point is relative to the anchor point, so the rectangle is centred on zero: a bar of 100
    // by 40 takes x from -50 to 50 and y from -20 to 20.
    return engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height).containsPoint(at);
}
