#pragma once

#include <memory>

#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/GameAudio.h"
#include "platform/base/Clock.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/TempFolder.h"

namespace offlinekit {

constexpr int kFramesPerSecond = 60;
constexpr int64_t kStartTime = 1700000000;

// The engine with the table state of the offline room (-2000), a fixed start time (the referee
// deals from the time), the game's strings and a private store for the user defaults (the
// sound settings of no other test). A test removes its table scene before TearDown.
class OfflineSceneTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared().setWritablePath(folder.path());
        engine::UserDefault::reset();
        engine::AudioPlayer::shared().reset();
        AudioEngine::setData = AudioEngine::SetData();
        GameAudio::purgeGameAudio();
        platform::Clock::setFixed(kStartTime, 0);
        engine::NotificationCenter::reset();
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
        table = std::make_unique<frameworkfakes::TableFixtureBase>();
        table->hall.room.roomId = -2000;
    }
    void TearDown() override {
        table.reset();
        platform::Clock::useSystem();
        engine::NotificationCenter::reset();
        engine::SpriteFrameCache::shared().reset();
        engine::TextureCache::shared().reset();
        engine::FrameSizes::shared().reset();
        GameAudio::purgeGameAudio();
        engine::AudioPlayer::shared().reset();
        engine::UserDefault::reset();
        engine::FileUtils::reset();
        EngineTest::TearDown();
    }

    enginetest::TempFolder folder;
    std::unique_ptr<frameworkfakes::TableFixtureBase> table;
};

}  // namespace offlinekit
