#pragma once

#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemToggle.h"

class AudioEngine;
class CustomSlider;

// The modal settings board: music, effects and brightness sliders with their off/on buttons,
// and the silence and energy-saving switches. It works on the shared settings record
// (AudioEngine::setData), the sound player and the screen; the buttons and the sliders write
// the record, and closing the board saves it.
//
// Main thread only.
class SettingUpPlane : public engine::LayerColor {
public:
    // Children by tag; 4, 5 and 8 to 13 are items of the menu 6.
    enum Tag {
        kMusicSlider = 1,
        kEffectSlider = 2,
        kBrightSlider = 3,
        kSilenceToggle = 4,
        kSavingToggle = 5,
        kMenu = 6,
        kBoard = 7,
        kMusicOff = 8,
        kMusicOn = 9,
        kEffectOff = 10,
        kEffectOn = 11,
        kBrightDown = 12,
        kBrightUp = 13,
    };
    static constexpr int kTouchPriority = -129;
    static constexpr int kSliderPriority = -130;
    static constexpr int kMenuPriority = -131;
    static constexpr int kTableMode = 1;  // music restarts when it comes back on
    static constexpr int kMaxBright = 255;

    // Mode 1 from a table, 0 from the hall; the audio engine plays the press sound (may be
    // null). Null when the board cannot be made.
    static SettingUpPlane* create(AudioEngine* audio, int mode);
    SettingUpPlane(AudioEngine* audio, int mode) : mode_(mode), audio_(audio) {}
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- the controls ------------------------------------------------------------------
    void musicOff(engine::Ref* sender);
    void musicOn(engine::Ref* sender);
    void effectOff(engine::Ref* sender);
    void effectOn(engine::Ref* sender);
    void brightDown(engine::Ref* sender);
    void brightUp(engine::Ref* sender);
    void close(engine::Ref* sender);
    void valueChanged(engine::Ref* sender, unsigned event);
    void silenceMode(engine::Ref* toggle);
    void energySavingMode(engine::Ref* toggle);

    // --- the modes ---------------------------------------------------------------------
    void enableSilenceMode();
    void disableSilenceMode();
    void enableSavingMode();
    void disableSavingMode();
    // The sliders, the sound player and the screen take the record's values.
    void initSlider();

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

    CustomSlider* slider(int tag) const;
    engine::MenuItem* item(int tag) const;
    engine::MenuItemToggle* toggle(int tag) const;

protected:
    // The device's screen brightness (the Java side).
    virtual void setScreenBrightness(int brightness);
    virtual void playPress();
    virtual void restartMusic();
    // Builds the board, the menu (kept in menu_), the sliders and the switches; false when the
    // board or the menu cannot be made. A game's own panel lays them out its own way.
    virtual bool buildLayout();
    int getMode() const { return mode_; }

    engine::Menu* menu_ = nullptr;  // a child

private:
    using engine::LayerColor::init;
    // A row of the layout: its slider, its title and its two buttons.
    struct Button {
        int tag;
        const char* frames[3];  // normal, pressed, disabled
        void (SettingUpPlane::*action)(engine::Ref*);
    };
    struct Row {
        int slider;
        float y;  // from the board's centre
        float minimum, maximum;
        const char* title;
        Button off, on;
    };
    void addSliderRow(const Row& row, float y);
    // A button's value: the player or the screen, the slider (without its event), the record.
    void setMusic(float volume);
    void setEffects(float volume);
    void setBrightness(int brightness);
    void leaveSilenceAndSaving();
    void setItemsEnabled(int from, int to, bool enabled);

    int mode_;
    AudioEngine* audio_;  // not owned
};
