#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/ui/AudioEngine.h"
#include "common/session/HallEvents.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/UserDefault.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/engine/TempFolder.h"

namespace uikittest {

// What the UI kit reported to the hall.
class HallEventLog : public HallEvents {
public:
    std::vector<std::string> events;
    void logEvent(const char* name, const std::map<std::string, std::string>*) override {
        events.push_back(name);
    }
    void recordHallEvent(int event) override { events.push_back("hall " + std::to_string(event)); }
};

// A running scene, a private writable folder for the user defaults, a fresh audio engine and a
// hall that records what it is told.
class UiKitTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared().setWritablePath(folder.path());
        engine::UserDefault::reset();
        AudioEngine::purgeAudioEngine();
        AudioEngine::setData = AudioEngine::SetData();
        HallEvents::install(&hall);
    }
    void TearDown() override {
        HallEvents::install(nullptr);
        AudioEngine::purgeAudioEngine();
        EngineTest::TearDown();
        engine::UserDefault::reset();
        engine::FileUtils::reset();
    }

    // A plain 100 x 50 button centred at the point that records its taps.
    engine::ControlButton* plainButton(const std::string& name, engine::Vec2 at, int priority = 0) {
        using namespace engine;
        ControlButton* button =
            ControlButton::create(Scale9Sprite::create("b.png", Rect(0, 0, 100, 50), Rect()));
        button->setAdjustBackgroundImage(false);
        button->setTouchPriority(priority);
        button->setPosition(at);
        button->addActionForControlEvents(
            this, [this, name](Ref*, unsigned) { record(name); }, ControlEvent::TouchUpInside);
        scene->addChild(button);
        return button;
    }

    static void tap(engine::Vec2 at) { enginetest::Fingers::tap(at); }

    enginetest::TempFolder folder;
    HallEventLog hall;
};

}  // namespace uikittest
