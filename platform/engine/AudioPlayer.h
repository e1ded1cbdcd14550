#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The platform's simple audio player: one background music and any number of effects, each
// with an id. It plays nothing: it records what it is asked and keeps the state a player has
// (what plays, paused or not, volumes, what is loaded), so callers and tests can read it.
// As on the phone, an effect stays loaded from its preload or its first play until it is
// unloaded, whether or not it still plays.
// Ids start at 1 and are never reused (0 means no effect).
//
// Main thread only.
class AudioPlayer {
public:
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    static AudioPlayer& shared();
    // Shuts the player down: everything stops and is unloaded.
    static void end();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops the music; with `release` also lets its data go.
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& getBackgroundMusic() const { return music_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    unsigned playEffect(const std::string& path, bool loop = false);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    bool isEffectLoaded(const std::string& path) const { return loaded_.count(path) != 0; }
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    // The effects that have not been stopped, by id.
    const std::map<unsigned, Effect>& getPlayingEffects() const { return effects_; }
    // Every effect path played, in order.
    const std::vector<std::string>& getPlayedEffects() const { return played_; }
    bool isShutDown() const { return shutDown_; }

    // Tests: a fresh player.
    void reset();

private:
    AudioPlayer() = default;

    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    bool musicLoaded_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextId_ = 1;
    std::map<unsigned, Effect> effects_;
    std::set<std::string> loaded_;
    std::vector<std::string> played_;
    bool shutDown_ = false;
};

}  // namespace engine
