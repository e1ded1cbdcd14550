/*
 * Keeps the state of a sound player in plain fields and produces no sound. Music is one path with
 * flags for loaded, playing, paused and looping. Effects are map entries under a rising id, while
 * a separate set records which paths are loaded. Starting music or an effect also clears the
 * shut-down mark that end() sets.
 */
#include "platform/engine/AudioPlayer.h"

#include <algorithm>

namespace engine {

AudioPlayer& AudioPlayer::shared() {
    static AudioPlayer player;
    return player;
}

void AudioPlayer::end() {
    AudioPlayer& player = shared();
    player.stopBackgroundMusic(true);
    player.stopAllEffects();
    player.loaded_.clear();
    player.shutDown_ = true;
}

void AudioPlayer::preloadBackgroundMusic(const std::string& path) {
    music_ = path;
    musicLoaded_ = true;
}

void AudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    shutDown_ = false;
    music_ = path;
    musicLoaded_ = true;
    musicPlaying_ = true;
    musicPaused_ = false;
    musicLoop_ = loop;
}

// Without `release` the path and the loaded flag stay, so rewindBackgroundMusic() can set the
// music playing again.
void AudioPlayer::stopBackgroundMusic(bool release) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (release) {
        musicLoaded_ = false;
        music_.clear();
    }
}

void AudioPlayer::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
}

void AudioPlayer::resumeBackgroundMusic() {
    musicPaused_ = false;
}

void AudioPlayer::rewindBackgroundMusic() {
    if (musicLoaded_) musicPlaying_ = true;
}

// A volume out of range moves to the nearest limit: 1.5 becomes 1.
void AudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

unsigned AudioPlayer::playEffect(const std::string& path, bool loop) {
    shutDown_ = false;
    unsigned id = nextId_++;
    // The map, the loaded set and the history are filled together, but stopping the effect later
    // removes only the map entry.
    effects_[id] = Effect{path, loop, false};
    loaded_.insert(path);
    played_.push_back(path);
    return id;
}

void AudioPlayer::pauseEffect(unsigned id) {
    // An id that was stopped or never given out is ignored.
    auto found = effects_.find(id);
    if (found != effects_.end()) found->second.paused = true;
}

void AudioPlayer::resumeEffect(unsigned id) {
    auto found = effects_.find(id);
    if (found != effects_.end()) found->second.paused = false;
}

void AudioPlayer::stopEffect(unsigned id) {
    effects_.erase(id);
}

void AudioPlayer::pauseAllEffects() {
    for (auto& entry : effects_) entry.second.paused = true;
}

void AudioPlayer::resumeAllEffects() {
    for (auto& entry : effects_) entry.second.paused = false;
}

void AudioPlayer::stopAllEffects() {
    effects_.clear();
}

void AudioPlayer::preloadEffect(const std::string& path) {
    loaded_.insert(path);
}

void AudioPlayer::unloadEffect(const std::string& path) {
    loaded_.erase(path);
}

void AudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Puts every field back to its default, so ids start at 1 again and the history is empty.
void AudioPlayer::reset() {
    *this = AudioPlayer();
}

}  // namespace engine
