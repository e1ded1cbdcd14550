#pragma once

#include "game/framework/SettingUpPlane.h"

// This game's settings board, at the table (mode 1) and in the hall (mode 0): the framework's
// panel and rules with its own layout, the sounds of the game's sound player, and the voice
// language of the table voices (menu item 15, its knob 16: left Mandarin, right dialect).
// Switching silence posts "RoomScene::onQuiteClick" for the hall; switching energy saving off
// restarts the music in both modes. A touch off the board neither closes it nor goes through.
// Leaving saves the settings, the voice language too.
//
// Main thread only.
class CMySettingUpPlane : public SettingUpPlane {
public:
    static constexpr int kVoiceSwitchTag = 15;
    static constexpr int kVoiceKnobTag = 16;
    static constexpr int kHallMode = 0;

    // Both callers pass no audio engine: the game's sound player plays.
    static CMySettingUpPlane* create(AudioEngine* audio, int mode);
    void onEnter() override;
    void onExit() override;

    void silenceMode(engine::Ref* toggle);
    void energySavingMode(engine::Ref* toggle);
    void onYuyin(engine::Ref* sender);
    void setYuYan(int value);

    void touchEnded(const engine::Touch&) override {}

protected:
    bool buildLayout() override;
    void playPress() override;
    void restartMusic() override;

private:
    CMySettingUpPlane(AudioEngine* audio, int mode) : SettingUpPlane(audio, mode), myMode_(mode) {}
    void addRow(engine::Node* board, float y, int slider, float minimum, float maximum,
                const char* title);

    int myMode_;
};
