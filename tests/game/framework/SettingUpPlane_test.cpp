// The settings panel: the sliders, the buttons, silence and energy saving, and the record.
#include <vector>

#include "common/ui/AudioEngine.h"
#include "game/framework/CustomSlider.h"
#include "game/framework/SettingUpPlane.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

// The panel with the screen's brightness recorded.
class RecordedSettings : public SettingUpPlane {
public:
    using SettingUpPlane::SettingUpPlane;
    // Runs init() after the constructor has finished, so a brightness set from there through the
    // virtual call reaches the recorder below and not the base class.
    static RecordedSettings* create() {
        auto* plane = new RecordedSettings(nullptr, kTableMode);
        return engine::finishCreate(plane, plane->init());
    }
    std::vector<int> brightness;

protected:
    // The value is only appended and not passed on to the base class, so the vector holds the
    // settings in the order they were made.
    void setScreenBrightness(int value) override { brightness.push_back(value); }
};

class SettingUpPlaneTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioEngine::shareAudioEngine();  // made first: making it loads the stored record
        // The record is static and outlives every panel, so each test starts from defaults and
        // then sets three values that differ from each other. A slider that read the wrong field
        // would show at once.
        record() = AudioEngine::SetData{};
        record().backgroundVol = 0.4;
        record().gameVol = 0.6;
        record().screenBright = 120;
    }
    // The panels are removed before the record and the player are reset, so none is left on the
    // scene when the state they work on changes.
    void TearDown() override {
        scene->removeAllChildren();
        record() = AudioEngine::SetData{};
        engine::AudioPlayer::shared().reset();
        engine::SpriteFrameCache::shared().reset();
        EngineTest::TearDown();
    }
    // Hands out a reference to the static record itself: a test that writes through it before
    // open() decides what the panel reads, and afterwards it sees what the panel wrote.
    static AudioEngine::SetData& record() { return AudioEngine::setData; }
    static engine::AudioPlayer& player() { return engine::AudioPlayer::shared(); }
    RecordedSettings* open() {
        RecordedSettings* plane = RecordedSettings::create();
        scene->addChild(plane);
        return plane;
    }
    // The latest brightness is the one in force. back() needs at least one recorded value, so call
    // this only after open(), which sets the brightness once or more.
    int screen(RecordedSettings* plane) const { return plane->brightness.back(); }
};

TEST_F(SettingUpPlaneTest, OpeningShowsTheRecord) {
    RecordedSettings* plane = open();
    EXPECT_FLOAT_EQ(plane->slider(SettingUpPlane::kMusicSlider)->getValue(), 0.4f);
    EXPECT_FLOAT_EQ(plane->slider(SettingUpPlane::kEffectSlider)->getValue(), 0.6f);
    EXPECT_FLOAT_EQ(plane->slider(SettingUpPlane::kBrightSlider)->getValue(), 120);
    EXPECT_FLOAT_EQ(player().getBackgroundMusicVolume(), 0.4f);
    EXPECT_EQ(screen(plane), 120);
    EXPECT_EQ(plane->toggle(SettingUpPlane::kSilenceToggle)->getSelectedIndex(), 0u);
}

// The record still holds 0.4, 0.6 and 120 here, yet the player gets 0 for both volumes and the
// screen gets minScreen: the two flags override the stored values without the test changing them.
TEST_F(SettingUpPlaneTest, OpeningInEnergySavingMutesDimsAndLocksTheBrightness) {
    record().saveEnergine = 1;
    record().silenceMode = 1;
    RecordedSettings* plane = open();
    EXPECT_EQ(plane->toggle(SettingUpPlane::kSilenceToggle)->getSelectedIndex(), 1u);
    EXPECT_EQ(plane->toggle(SettingUpPlane::kSavingToggle)->getSelectedIndex(), 1u);
    EXPECT_EQ(player().getBackgroundMusicVolume(), 0);
    EXPECT_EQ(player().getEffectsVolume(), 0);
    EXPECT_EQ(screen(plane), AudioEngine::minScreen);
    EXPECT_FALSE(plane->slider(SettingUpPlane::kBrightSlider)->isEnabled());
    EXPECT_FALSE(plane->item(SettingUpPlane::kBrightDown)->isEnabled());
    EXPECT_FALSE(plane->item(SettingUpPlane::kBrightUp)->isEnabled());
    EXPECT_FALSE(plane->toggle(SettingUpPlane::kSilenceToggle)->isEnabled());
    EXPECT_FALSE(plane->slider(SettingUpPlane::kMusicSlider)->isEnabled());
}

TEST_F(SettingUpPlaneTest, MovingTheMusicSliderLeavesSilence) {
    record().silenceMode = 1;
    RecordedSettings* plane = open();
    EXPECT_EQ(player().getBackgroundMusicVolume(), 0);
    // setValue() raises the slider's event, which is what clears the silence flag, turns the
    // toggle back and writes the record. setValueNoEvent() would leave all of these as they were.
    plane->slider(SettingUpPlane::kMusicSlider)->setValue(0.7f);
    EXPECT_EQ(record().silenceMode, 0);
    EXPECT_EQ(plane->toggle(SettingUpPlane::kSilenceToggle)->getSelectedIndex(), 0u);
    EXPECT_FLOAT_EQ(player().getBackgroundMusicVolume(), 0.7f);
    // The record keeps a double while the slider works in float, so 0.7 is compared after
    // narrowing to float.
    EXPECT_FLOAT_EQ(static_cast<float>(record().backgroundVol), 0.7f);
}

// Silence and energy saving are separate flags. Ending the saving gives back the brightness and
// its slider, but the volumes stay 0 and the music slider stays locked because silence is still
// on.
TEST_F(SettingUpPlaneTest, EnergySavingOffWithSilenceOnStaysMutedAndRestoresTheBrightness) {
    record().silenceMode = 1;
    record().saveEnergine = 1;
    RecordedSettings* plane = open();
    engine::MenuItemToggle* saving = plane->toggle(SettingUpPlane::kSavingToggle);
    // The toggle opened at index 1, since the record had saving on, so one activation moves it to
    // 0.
    saving->activate();  // to 0
    EXPECT_EQ(record().saveEnergine, 0);
    EXPECT_EQ(player().getBackgroundMusicVolume(), 0);
    EXPECT_EQ(player().getEffectsVolume(), 0);
    // 120 comes from the record, so dimming the screen on opening must not have overwritten the
    // stored brightness with minScreen.
    EXPECT_EQ(screen(plane), 120);
    EXPECT_TRUE(plane->slider(SettingUpPlane::kBrightSlider)->isEnabled());
    EXPECT_FALSE(plane->slider(SettingUpPlane::kMusicSlider)->isEnabled());
}

// The buttons set the slider without its event and write the record, so that reopening the
// panel keeps what they set (regression: only the player and the screen took it).
TEST_F(SettingUpPlaneTest, TheButtonsWriteTheRecordAndReopeningKeepsIt) {
    RecordedSettings* plane = open();
    // The brightness buttons jump to the ends of the range and do not step: down gives 30 and up
    // gives 255, whatever the 120 it started from. The music and effect buttons likewise go
    // straight to 0 and 1.
    plane->brightDown(nullptr);
    EXPECT_EQ(screen(plane), 30);
    EXPECT_FLOAT_EQ(plane->slider(SettingUpPlane::kBrightSlider)->getValue(), 30);
    plane->brightUp(nullptr);
    EXPECT_EQ(screen(plane), 255);
    plane->musicOff(nullptr);
    plane->effectOn(nullptr);
    EXPECT_EQ(player().getBackgroundMusicVolume(), 0);
    EXPECT_EQ(record().screenBright, 255);
    EXPECT_EQ(record().backgroundVol, 0);
    EXPECT_EQ(record().gameVol, 1);
    plane->close(nullptr);
    // A second panel has nothing to read but the static record, so the values 255, 0 and 1 below
    // can only have come from what the buttons wrote.
    RecordedSettings* again = open();
    EXPECT_FLOAT_EQ(again->slider(SettingUpPlane::kBrightSlider)->getValue(), 255);
    EXPECT_FLOAT_EQ(again->slider(SettingUpPlane::kMusicSlider)->getValue(), 0);
    EXPECT_FLOAT_EQ(again->slider(SettingUpPlane::kEffectSlider)->getValue(), 1);
}

// Disabling fades the background and the progress bar to opacity 60 and recolours the thumb;
// enabling must undo this, so white and 255 are checked again afterwards.
TEST_F(SettingUpPlaneTest, ADisabledSliderLooksSoAndASilentValueRaisesNoEvent) {
    RecordedSettings* plane = open();
    CustomSlider* slider = plane->slider(SettingUpPlane::kBrightSlider);
    slider->setEnabled(false);
    EXPECT_EQ(slider->getThumbSprite()->getColor(), CustomSlider::kDisabledThumb);
    EXPECT_EQ(slider->getBackgroundSprite()->getOpacity(), 60);
    EXPECT_EQ(slider->getProgressSprite()->getOpacity(), 60);
    slider->setEnabled(true);
    // The parentheses keep the macro from splitting the colour at the commas inside its braces.
    EXPECT_EQ(slider->getThumbSprite()->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(slider->getProgressSprite()->getOpacity(), 255);
    record().saveEnergine = 0;
    // 400 lies above the slider's maximum, so the clamp is tested together with the silence: the
    // slider shows 255 while the record keeps the 120 from SetUp().
    slider->setValueNoEvent(400);
    EXPECT_FLOAT_EQ(slider->getValue(), 255);  // clamped
    EXPECT_EQ(record().screenBright, 120);     // no event: the record is untouched
}

}  // namespace
