#pragma once

// The one entry to sound and to the sound and screen settings: music and effects through the
// engine's audio player, and the five settings kept in one record shared with the table's
// audio, loaded from and saved to the user defaults.
//
// Effects are "sound/android/<name>.ogg", hall effects "sound/android/hall/<name>.ogg", music
// "sound/<name>". Silence or energy saving mute every voiced effect, hall effect and the music
// start; the plain `playEffect(name, loop)` leaves the switches to its callers.
//
// Main thread only.
class AudioEngine {
public:
    // The settings record; user-default keys in brackets.
    struct SetData {
        double backgroundVol = 0.5;  // "background_vol", 0 to 1
        double gameVol = 0.5;        // "game_vol", 0 to 1
        int screenBright = 0;        // "screen_bright", the window brightness
        int silenceMode = 0;         // "silence_mode", 1 on
        int saveEnergine = 0;        // "save_energine", 1 on: no sound and a dim screen
    };
    static SetData setData;
    // The window brightness while energy saving is on.
    static constexpr int minScreen = 30;
    static constexpr int kComposedNameLength = 60;

    static AudioEngine* shareAudioEngine();
    static void purgeAudioEngine();
    virtual ~AudioEngine() = default;

    void loadSetting();
    void saveSetting();
    // Saves the settings, lets the music go and shuts the audio player down.
    void cleanup();
    // Applies the record: volumes and brightness, then energy saving, then silence.
    void initCurrentEnv();

    void startBackgroundMusic(const char* name);
    virtual void startBackgroundMusic();
    void stopBackgroundMusic();
    void unLoadBackground();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    unsigned playEffect(const char* name, bool loop);
    // A voiced effect: voice 1 female, 2 plain, any other male. 0 and no sound while muted.
    unsigned playEffect(const char* name, int voice, bool loop);
    unsigned playPressEffect();
    unsigned playHallEffect(const char* name, bool loop);
    void preloadEffect(const char* name);
    void unloadEffect(const char* name);
    void stopEffect(unsigned id);

    // Whether silence or energy saving is on.
    static bool isMuted();

protected:
    AudioEngine() = default;

private:
    static AudioEngine* instance_;
};
