/*
 * Holds the sound and screen settings in one static record and carries them to the engine's audio
 * player and, through JNI, to the window brightness. The first shareAudioEngine() call creates the
 * object and fills the record from the user defaults. Loading changes no volume or brightness, so
 * initCurrentEnv() has to follow, both then and after an edit of the record. Edits reach the disk
 * through saveSetting(), which purgeAudioEngine() also runs on its way out.
 */
#include "common/ui/AudioEngine.h"

#include <cstdio>
#include <string>

#include "common/jni/JniUtils.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/UserDefault.h"

namespace {

constexpr const char* kBackgroundVolKey = "background_vol";
constexpr const char* kGameVolKey = "game_vol";
constexpr const char* kScreenBrightKey = "screen_bright";
constexpr const char* kSilenceModeKey = "silence_mode";
constexpr const char* kSaveEnergineKey = "save_energine";
constexpr const char* kDefaultMusic = "BG.mp3";
constexpr const char* kPressEffect = "KeypressStandard";

std::string effectPath(const char* name) {
    return std::string("sound/android/") + name + ".ogg";
}

engine::AudioPlayer& player() {
    return engine::AudioPlayer::shared();
}

}  // namespace

AudioEngine::SetData AudioEngine::setData;
AudioEngine* AudioEngine::instance_ = nullptr;

// Creating the object reloads the record, so values written to setData before the first call, or
// between a purge and the next call, are replaced by the stored ones.
AudioEngine* AudioEngine::shareAudioEngine() {
    if (!instance_) {
        instance_ = new AudioEngine();
        instance_->loadSetting();
    }
    return instance_;
}

void AudioEngine::purgeAudioEngine() {
    if (!instance_) return;
    instance_->cleanup();
    delete instance_;
    instance_ = nullptr;
}

bool AudioEngine::isMuted() {
    return setData.silenceMode != 0 || setData.saveEnergine != 0;
}

void AudioEngine::loadSetting() {
    engine::UserDefault& store = engine::UserDefault::shared();
    setData.backgroundVol = store.getFloatForKey(kBackgroundVolKey, 0.5f);
    setData.gameVol = store.getFloatForKey(kGameVolKey, 0.5f);
    // The fallback is the brightness the window has now, so until a value has been saved, applying
    // the record keeps the screen as the user had it.
    setData.screenBright = store.getIntegerForKey(kScreenBrightKey, JniUtils_getScreenBrightness());
    setData.silenceMode = store.getIntegerForKey(kSilenceModeKey, 0);
    setData.saveEnergine = store.getIntegerForKey(kSaveEnergineKey, 0);
}

void AudioEngine::saveSetting() {
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setFloatForKey(kBackgroundVolKey, static_cast<float>(setData.backgroundVol));
    store.setFloatForKey(kGameVolKey, static_cast<float>(setData.gameVol));
    store.setIntegerForKey(kScreenBrightKey, setData.screenBright);
    store.setIntegerForKey(kSilenceModeKey, setData.silenceMode);
    store.setIntegerForKey(kSaveEnergineKey, setData.saveEnergine);
    store.flush();
}

void AudioEngine::cleanup() {
    saveSetting();
    // The music is stopped through the shared player, so this has to come before end() shuts that
    // player down.
    unLoadBackground();
    engine::AudioPlayer::end();
}

void AudioEngine::initCurrentEnv() {
    // The plain values go out first and the switches then override them. With screenBright 80 and
    // saveEnergine 1, the brightness is set to 80, then to 30, and both volumes end at 0. The
    // record itself keeps 80 and its volumes, so a call after the switch is cleared brings them
    // back.
    player().setBackgroundMusicVolume(static_cast<float>(setData.backgroundVol));
    player().setEffectsVolume(static_cast<float>(setData.gameVol));
    JniUtils_setScreenBrightness(setData.screenBright);
    if (setData.saveEnergine == 1) {
        JniUtils_setScreenBrightness(minScreen);
        player().setBackgroundMusicVolume(0);
        player().setEffectsVolume(0);
    }
    if (setData.silenceMode == 1) {
        player().setBackgroundMusicVolume(0);
        player().setEffectsVolume(0);
    }
}

void AudioEngine::startBackgroundMusic(const char* name) {
    // Music that is already playing stays, even when another name is asked for; to change the
    // track, call stopBackgroundMusic() first.
    if (isMuted() || !name || player().isBackgroundMusicPlaying()) return;
    player().playBackgroundMusic(std::string("sound/") + name, true);
}

void AudioEngine::startBackgroundMusic() {
    startBackgroundMusic(kDefaultMusic);
}

void AudioEngine::stopBackgroundMusic() {
    player().stopBackgroundMusic(true);
}

void AudioEngine::unLoadBackground() {
    stopBackgroundMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    player().pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    player().resumeBackgroundMusic();
}

unsigned AudioEngine::playEffect(const char* name, bool loop) {
    if (!name) return 0;
    return player().playEffect(effectPath(name), loop);
}

unsigned AudioEngine::playEffect(const char* name, int voice, bool loop) {
    if (isMuted() || !name) return 0;
    // The buffer holds 59 characters and the terminator, and snprintf cuts what is longer. The
    // female prefix takes 19 of them, which leaves 40 for the name.
    char composed[kComposedNameLength];
    if (voice == 1) {
        std::snprintf(composed, sizeof composed, "FemaleSound/female_%s", name);
    } else if (voice == 2) {
        std::snprintf(composed, sizeof composed, "%s", name);
    } else {
        std::snprintf(composed, sizeof composed, "MaleSound/%s", name);
    }
    // The plain overload adds folder and extension: "x" becomes
    // "sound/android/FemaleSound/female_x.ogg" for voice 1, "sound/android/x.ogg" for 2 and
    // "sound/android/MaleSound/x.ogg" for 0.
    return playEffect(composed, loop);
}

unsigned AudioEngine::playPressEffect() {
    // Voice 2 adds no voice folder, yet takes the overload that checks isMuted(), so key clicks
    // obey the switches.
    return playEffect(kPressEffect, 2, false);
}

unsigned AudioEngine::playHallEffect(const char* name, bool loop) {
    if (isMuted() || !name) return 0;
    return player().playEffect(std::string("sound/android/hall/") + name + ".ogg", loop);
}

void AudioEngine::preloadEffect(const char* name) {
    // The path is built as in the plain playEffect(), so a voiced or hall effect needs its folder
    // in the name, such as "MaleSound/x" or "hall/x".
    if (name) player().preloadEffect(effectPath(name));
}

void AudioEngine::unloadEffect(const char* name) {
    if (name) player().unloadEffect(effectPath(name));
}

void AudioEngine::stopEffect(unsigned id) {
    player().stopEffect(id);
}
