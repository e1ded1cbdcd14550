/*
 * Checks that sound settings are stored and applied, and which sounds, music and volumes result
 * from them. The settings live in the static record AudioEngine::setData, which tests change
 * directly; the results are read from the shared AudioPlayer. Tests fetch the engine before they
 * change the record, because fetching it can overwrite the record with stored values.
 * UserDefault::reset() plays the part of a process restart, so what is read after it comes from
 * storage.
 */
#include "common/ui/AudioEngine.h"

#include <gtest/gtest.h>

#include "platform/engine/AudioPlayer.h"
#include "platform/engine/UserDefault.h"
#include "tests/common/ui/UiKitTest.h"

namespace {

using namespace engine;
using uikittest::UiKitTest;

class AudioEngineTest : public UiKitTest {
protected:
    // Bound when the fixture is constructed and still read after purgeAudioEngine(), so a purge
    // must leave this object in place.
    AudioPlayer& player = AudioPlayer::shared();
};

TEST_F(AudioEngineTest, AFreshInstallReadsTheDefaults) {
    AudioEngine::setData.silenceMode = 7;  // whatever the record held before
    AudioEngine::shareAudioEngine();
    EXPECT_DOUBLE_EQ(AudioEngine::setData.backgroundVol, 0.5);
    EXPECT_DOUBLE_EQ(AudioEngine::setData.gameVol, 0.5);
    EXPECT_EQ(AudioEngine::setData.silenceMode, 0);
    EXPECT_EQ(AudioEngine::setData.saveEnergine, 0);
    EXPECT_EQ(AudioEngine::setData.screenBright, 0);  // the desktop window's brightness
}

TEST_F(AudioEngineTest, SettingsSurviveASaveAndANewEngine) {
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    // The fields are background volume, effects volume, brightness, silence and energy saving, in
    // that order. 0.25 and 0.75 are exact in binary, so the trip through a float setting loses
    // nothing.
    AudioEngine::setData = AudioEngine::SetData{0.25, 0.75, 182, 1, 0};
    audio->saveSetting();
    UserDefault::reset();  // as a new process would read the file
    EXPECT_FLOAT_EQ(UserDefault::shared().getFloatForKey("background_vol"), 0.25f);
    EXPECT_EQ(UserDefault::shared().getIntegerForKey("screen_bright"), 182);
    // Clears the record so that the values below can only come from loadSetting().
    AudioEngine::setData = AudioEngine::SetData();
    audio->loadSetting();
    EXPECT_DOUBLE_EQ(AudioEngine::setData.gameVol, 0.75);
    EXPECT_EQ(AudioEngine::setData.silenceMode, 1);
    EXPECT_EQ(AudioEngine::setData.screenBright, 182);
}

TEST_F(AudioEngineTest, SilenceMutesVoicedEffectsButNotThePlainOne) {
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    AudioEngine::setData.silenceMode = 1;
    EXPECT_EQ(audio->playPressEffect(), 0u);
    EXPECT_EQ(audio->playHallEffect("coin", false), 0u);
    EXPECT_EQ(audio->playEffect("bomb", 1, false), 0u);
    // The overload without a voice number ignores silence. It is the only call here that returns a
    // nonzero id, so the player's list holds a single path.
    EXPECT_NE(audio->playEffect("bomb", false), 0u);
    EXPECT_EQ(player.getPlayedEffects(), (std::vector<std::string>{"sound/android/bomb.ogg"}));
    audio->startBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    // Lifts silence so that energy saving alone must account for the muted key press.
    AudioEngine::setData.silenceMode = 0;
    AudioEngine::setData.saveEnergine = 1;
    EXPECT_EQ(audio->playPressEffect(), 0u);
}

TEST_F(AudioEngineTest, VoicesComposeTheEffectName) {
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    // The voice number picks the path: 1 gives FemaleSound/ with a female_ prefix, 0 gives
    // MaleSound/ and 2 adds nothing.
    audio->playEffect("pass", 1, false);
    audio->playEffect("pass", 2, true);
    audio->playEffect("pass", 0, false);
    audio->playPressEffect();
    audio->playHallEffect("coin", false);
    audio->playEffect(std::string(80, 'x').c_str(), 2, false);
    std::vector<std::string> played = player.getPlayedEffects();
    ASSERT_EQ(played.size(), 6u);
    EXPECT_EQ(played[0], "sound/android/FemaleSound/female_pass.ogg");
    EXPECT_EQ(played[1], "sound/android/pass.ogg");
    EXPECT_EQ(played[2], "sound/android/MaleSound/pass.ogg");
    EXPECT_EQ(played[3], "sound/android/KeypressStandard.ogg");
    EXPECT_EQ(played[4], "sound/android/hall/coin.ogg");
    EXPECT_EQ(played[5], "sound/android/" + std::string(59, 'x') + ".ogg");  // cut at 59
}

TEST_F(AudioEngineTest, MusicStartsOnceAndLoops) {
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    audio->startBackgroundMusic("BG.mp3");
    EXPECT_EQ(player.getBackgroundMusic(), "sound/BG.mp3");
    EXPECT_TRUE(player.isBackgroundMusicLooping());
    // A start while music is playing is ignored, so the first track stays.
    audio->startBackgroundMusic("Other.mp3");
    EXPECT_EQ(player.getBackgroundMusic(), "sound/BG.mp3");
    audio->stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EnergySavingAndSilenceZeroTheVolumes) {
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    struct Row {
        int saving;
        int silence;
        float volume;  // music and effects
    } rows[] = {{0, 0, 0.4f}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    for (const Row& row : rows) {
        AudioEngine::setData = AudioEngine::SetData{0.4, 0.4, 200, row.silence, row.saving};
        // Assigning the record does not reach the player by itself; this call passes the volumes
        // on. Either flag is enough to turn 0.4 into 0.
        audio->initCurrentEnv();
        EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), row.volume) << row.saving << row.silence;
        EXPECT_FLOAT_EQ(player.getEffectsVolume(), row.volume);
    }
}

TEST_F(AudioEngineTest, PurgingSavesAndShutsThePlayerDown) {
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    audio->startBackgroundMusic();
    AudioEngine::setData.gameVol = 0.1;
    // No saveSetting() came before this, so the 0.1 found after the reset was written by the
    // purge.
    AudioEngine::purgeAudioEngine();
    EXPECT_TRUE(player.isShutDown());
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    UserDefault::reset();
    EXPECT_FLOAT_EQ(UserDefault::shared().getFloatForKey("game_vol"), 0.1f);
}

}  // namespace
