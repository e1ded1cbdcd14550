#pragma once

#include "platform/engine/Layer.h"

class PlaneDelegate;
namespace engine {
class Label;
class Sprite;
}

// The table's status bar, online and offline: a battery gauge with its charging flash, and the
// wall clock (hours and minutes, read every 60 s through the clock seam). It follows the
// battery the Java side reports ("Battery" with {level, status}; status 2 is charging): while
// charging the gauge climbs in steps from the level to full every 0.8 s and starts again; when
// a report of discharging says 9 % or less it switches the stored settings to the low-power
// profile, once until the next charging report.
//
// Main thread only.
class CTimeInfoPlane : public engine::Layer {
public:
    static constexpr int kClockTag = 0;
    static constexpr int kCharging = 2;
    static constexpr int kLowPower = 9;
    static constexpr float kChargeStepSeconds = 0.8f;
    static constexpr float kClockSeconds = 60;

    // The values every status bar shares: the last report and the charging animation's start.
    // Until the Java side has told a level the battery counts as full, so a device (or this
    // host) that cannot tell does not switch the settings to low power.
    struct Shared {
        int lastLevel = 100;
        int chargeStartLevel = 100;
        int chargeSteps = 0;
        int batteryStatus = 0;
        int wifiLevel = 0;
        int wifiState = 0;
    };
    static Shared& shared();

    static CTimeInfoPlane* create();
    ~CTimeInfoPlane() override;
    bool init() override;
    void onExit() override;

    void setDelegate(PlaneDelegate* delegate) { delegate_ = delegate; }
    void updateTime(float dt);
    // Payloads: a BatteryChangedInfo and a WifiChangedInfo (the Java side's two values).
    void updateBattery(engine::Ref* payload);
    void updateCharging(float dt);
    void updateSignal(engine::Ref* payload);
    void updateBattery(int level, int status);

    bool isCharging() const { return charging_; }
    bool isLowPowerApplied() const { return lowPowerApplied_; }
    // The fill's share of the gauge, 0 to 1.
    float getGauge() const;
    engine::Sprite* getFlash() const { return flash_; }
    engine::Label* getClock() const { return clock_; }

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch&) override {}

private:
    CTimeInfoPlane() = default;
    using engine::Layer::init;
    void readJava();

    engine::Sprite* frame_ = nullptr;  // children
    engine::Sprite* fill_ = nullptr;
    engine::Sprite* flash_ = nullptr;
    engine::Label* clock_ = nullptr;
    PlaneDelegate* delegate_ = nullptr;  // not owned; nothing of the bar calls it
    bool charging_ = false;
    int step_ = 0;
    float stepSize_ = 0;
    bool lowPowerApplied_ = false;
};
