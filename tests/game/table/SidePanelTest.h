#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/session/HallEvents.h"
#include "common/text/Charset.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/GameAudio.h"
#include "platform/base/Clock.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "game/table/TableHelpers.h"
#include "platform/share/ShareSDK.h"
#include "tests/game/table/SceneTest.h"
#include "tests/platform/engine/Fingers.h"
#include "tests/platform/engine/TempFolder.h"

namespace sidepanels {

// What the table reported to the hall's analytics.
class HallEventLog : public HallEvents {
public:
    std::vector<std::string> events;
    void logEvent(const char* name, const std::map<std::string, std::string>*) override {
        events.push_back(name);
    }
    void recordHallEvent(int) override {}
    int count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

inline std::string gbk(const std::string& utf8) {
    return Charset::convert(2, utf8.data(), static_cast<int>(utf8.size()));
}

// The online table of the scene tests, with a private writable folder (user defaults, files),
// fresh sounds and settings, the sharing stand-in reset, the analytics recorded, and the wall
// clock fixed at 2026-06-15 09:00:00 local time.
class SidePanelTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::FileUtils::shared().setWritablePath(folder.path());
        engine::UserDefault::reset();
        AudioEngine::setData = AudioEngine::SetData();
        GameAudio::purgeGameAudio();
        engine::AudioPlayer::shared().reset();
        engine::AnimationCache::shared().reset();
        share::ShareSDK::shared().reset();
        share::ShareSDK::shared().open("fake-app-key");
        HallEvents::install(&hall);
        platform::Clock::setFixed(localMoment(2026, 6, 15, 9, 0, 0));
    }
    void TearDown() override {
        SceneTest::TearDown();
        HallEvents::install(nullptr);
        GameAudio::purgeGameAudio();
        share::ShareSDK::shared().reset();
        engine::UserDefault::reset();
        engine::FileUtils::reset();
        platform::Clock::useSystem();
    }
    static const std::vector<std::string>& played() {
        return engine::AudioPlayer::shared().getPlayedEffects();
    }
    static bool playedWith(const std::string& word) {
        return std::any_of(played().begin(), played().end(),
                           [&](const std::string& path) { return path.find(word) != std::string::npos; });
    }
    static void tap(engine::Vec2 at) { enginetest::Fingers::tap(at); }
    // Merges the string table of the XML into the loaded one.
    void strings(const std::string& xml) {
        const std::string path = folder.path() + "strings_" + std::to_string(++stringFiles_) + ".xml";
        std::ofstream(path) << xml;
        StringUtils::sharedStringUtils()->loadString(path);
    }
    // The centre of a node in world space.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.midX(), box.midY()));
    }

    enginetest::TempFolder folder;
    HallEventLog hall;

private:
    int stringFiles_ = 0;
};

}  // namespace sidepanels
