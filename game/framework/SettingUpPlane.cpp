/*
 * Builds the modal settings board and keeps four things in step: the controls, the sound player,
 * the screen and the shared record in AudioEngine::setData. On entry the record is applied first
 * and the silence and energy-saving modes are laid over it; buttons and sliders then write the
 * record as they act. The two modes mute or dim the device but leave the recorded volumes and
 * brightness alone, so switching them off can restore the values. On leaving, the two mode flags
 * are taken from the switches and the record is saved.
 */
#include "game/framework/SettingUpPlane.h"

#include "common/jni/JniUtils.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/CustomSlider.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

constexpr const char* kSheet = "setting_dialog.plist";
constexpr const char* kTexture = "setting_dialog.png";
constexpr float kRowHalfWidth = 210;
constexpr engine::Color3B kCaptionColour{40, 52, 74};  // dark on the light board

engine::AudioPlayer& player() {
    return engine::AudioPlayer::shared();
}
// A reference to the shared record, so writing through it changes the settings at once, before
// they are saved.
AudioEngine::SetData& record() {
    return AudioEngine::setData;
}

// An empty dark name is passed for buttons that have no picture for the disabled state.
engine::MenuItemImage* button(const std::string& frame, const std::string& light,
                              const std::string& dark, engine::MenuItem::Callback callback) {
    return engine::MenuItemImage::createWithFrameNames(frame, light, dark, std::move(callback));
}

}  // namespace

SettingUpPlane* SettingUpPlane::create(AudioEngine* audio, int mode) {
    auto* plane = new SettingUpPlane(audio, mode);
    return engine::finishCreate(plane, plane->init());
}

bool SettingUpPlane::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 127))) return false;
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    // The frames must be loaded before buildLayout, which makes its sprites and buttons by frame
    // name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    return buildLayout();
}

// The board with three rows (music, effects, brightness: off button, slider, on button), the
// two switches under them and the close button at the top right corner.
bool SettingUpPlane::buildLayout() {
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("settingboard.png");
    if (!board) return false;
    const Vec2 centre = engine::VisibleRect::center();
    board->setPosition(centre);
    addChild(board, 0, kBoard);
    menu_ = engine::Menu::create();
    // With the menu at the origin, its items and the panel's own children are placed in the same
    // coordinates.
    menu_->setPosition(0, 0);
    menu_->setTouchPriority(kMenuPriority);
    addChild(menu_, 1, kMenu);

    // Each row gives its slider tag, height from the centre, range, title key and its off and on
    // buttons. The volumes run from 0 to 1; the brightness starts at minScreen instead of 0, so
    // neither the slider nor its button can go below that.
    const Row rows[] = {
        {kMusicSlider,
         100,
         0,
         1,
         "G_SETTING_MUSIC_TITLE",
         {kMusicOff,
          {"silence.png", "silencelight.png", "silence3.png"},
          &SettingUpPlane::musicOff},
         {kMusicOn,
          {"unsilence.png", "unsilencelight.png", "unsilence3.png"},
          &SettingUpPlane::musicOn}},
        {kEffectSlider,
         20,
         0,
         1,
         "G_SETTING_EFFECT_TITLE",
         {kEffectOff,
          {"closeeff.png", "closeefflight.png", "closeeff3.png"},
          &SettingUpPlane::effectOff},
         {kEffectOn,
          {"soundeff.png", "soundefflight.png", "soundeff3.png"},
          &SettingUpPlane::effectOn}},
        {kBrightSlider,
         -60,
         AudioEngine::minScreen,
         kMaxBright,
         "G_SETTING_LIGHT_TITLE",
         {kBrightDown,
          {"voldark1.png", "voldark1light.png", "voldark13.png"},
          &SettingUpPlane::brightDown},
         {kBrightUp, {"light.png", "lightlight.png", "light3.png"}, &SettingUpPlane::brightUp}},
    };
    for (const Row& row : rows) addSliderRow(row, centre.y + row.y);

    const char* switches[] = {"G_SETTING_SILENCEMODE", "G_SETTING_ENERGYSAVINGMODE"};
    for (int i = 0; i < 2; ++i) {
        // The order of the two pictures matters: index 0 is off and index 1 is on, and the
        // handlers, onEnter and onExit all test for 1.
        auto* toggle = engine::MenuItemToggle::create(
            {button("setting_unselected.png", "setting_unselected.png", "", nullptr),
             button("setting_selected.png", "setting_selected.png", "", nullptr)},
            engine::MenuItem::bind(
                this, i == 0 ? &SettingUpPlane::silenceMode : &SettingUpPlane::energySavingMode));
        // Puts the switches side by side, 190 left of the centre and 70 right of it, in one line
        // below the brightness row.
        const Vec2 at(centre.x - 190 + 260 * i, centre.y - 135);
        toggle->setPosition(at);
        menu_->addChild(toggle, 0, i == 0 ? kSilenceToggle : kSavingToggle);
        engine::Label* caption =
            engine::Label::create(StringUtils::getStringById(switches[i]), "Arial", 26);
        caption->setColor(kCaptionColour);
        // Anchored at its left edge, so the caption starts 30 to the right of the switch whatever
        // the length of its text.
        caption->setAnchorPoint(Vec2(0, 0.5f));
        caption->setPosition(at + Vec2(30, 0));
        addChild(caption, 1);
    }
    auto* closer = button("setting_close.png", "setting_closelight.png", "",
                          engine::MenuItem::bind(this, &SettingUpPlane::close));
    const engine::Size size = board->getContentSize();
    // The offset is half the board's size less 20 each way, which keeps the button just inside the
    // corner at any board size.
    closer->setPosition(centre + Vec2(size.width / 2 - 20, size.height / 2 - 20));
    menu_->addChild(closer);
    return true;
}

void SettingUpPlane::addSliderRow(const Row& row, float y) {
    const float x = engine::VisibleRect::center().x;
    CustomSlider* slider =
        CustomSlider::create(engine::Sprite::createWithSpriteFrameName("sliderTrack.png"),
                             engine::Sprite::createWithSpriteFrameName("sliderProcess.png"),
                             engine::Sprite::createWithSpriteFrameName("sliderThumb.png"));
    slider->setMinimumValue(row.minimum);
    slider->setMaximumValue(row.maximum);
    slider->setPosition(x + 20, y);
    slider->setTouchPriority(kSliderPriority);
    // Added after the range is set, because valueChanged looks up the two switches, and
    // buildLayout makes those only after the rows.
    slider->addTargetWithActionForControlEvents(this, &SettingUpPlane::valueChanged,
                                                engine::ControlEvent::ValueChanged);
    // The slider belongs to the panel, not the menu, and its tag is how valueChanged tells which
    // setting moved.
    addChild(slider, 1, row.slider);
    engine::Label* caption =
        engine::Label::create(StringUtils::getStringById(row.title), "Arial", 26);
    caption->setColor(kCaptionColour);
    caption->setPosition(x - kRowHalfWidth - 30, y);
    addChild(caption, 1);
    // The off button stands 170 left of the centre and the on button 220 right of it, with the
    // slider centred at 20 between them.
    const float xs[] = {x - kRowHalfWidth + 40, x + kRowHalfWidth + 10};
    const Button* buttons[] = {&row.off, &row.on};
    for (int i = 0; i < 2; ++i) {
        const Button& b = *buttons[i];
        auto* item =
            button(b.frames[0], b.frames[1], b.frames[2], engine::MenuItem::bind(this, b.action));
        item->setPosition(xs[i], y);
        menu_->addChild(item, 0, b.tag);
    }
}

// --- what the panel finds ----------------------------------------------------------------

CustomSlider* SettingUpPlane::slider(int tag) const {
    return static_cast<CustomSlider*>(getChildByTag(tag));
}

// Items are looked up in the menu, while slider() searches the panel. The cast is not checked, so
// the tag must belong to an item that exists.
engine::MenuItem* SettingUpPlane::item(int tag) const {
    return static_cast<engine::MenuItem*>(menu_->getChildByTag(tag));
}

engine::MenuItemToggle* SettingUpPlane::toggle(int tag) const {
    return static_cast<engine::MenuItemToggle*>(menu_->getChildByTag(tag));
}

void SettingUpPlane::setScreenBrightness(int brightness) {
    JniUtils_setScreenBrightness(brightness);
}

void SettingUpPlane::playPress() {
    if (audio_) audio_->playPressEffect();
}

// Does nothing from the hall or without an audio engine, so callers need not test the mode
// themselves.
void SettingUpPlane::restartMusic() {
    if (mode_ == kTableMode && audio_) audio_->startBackgroundMusic();
}

// Both ends are included, and the tags between them must all be menu items. This relies on the
// order in Tag: kMusicOff to kEffectOn covers 8 to 11, the four sound buttons. Renumbering the
// tags would switch the wrong ones.
void SettingUpPlane::setItemsEnabled(int from, int to, bool enabled) {
    for (int tag = from; tag <= to; ++tag) item(tag)->setEnabled(enabled);
}

// --- the buttons: the player or the screen, the slider without its event, and the record -----

void SettingUpPlane::setMusic(float volume) {
    playPress();
    player().setBackgroundMusicVolume(volume);
    record().backgroundVol = volume;
    // Set without the event: otherwise valueChanged would run as if the player had dragged the
    // slider, writing the record again and switching the modes off.
    slider(kMusicSlider)->setValueNoEvent(volume);
}

void SettingUpPlane::setEffects(float volume) {
    playPress();
    player().setEffectsVolume(volume);
    record().gameVol = volume;
    slider(kEffectSlider)->setValueNoEvent(volume);
}

void SettingUpPlane::setBrightness(int brightness) {
    playPress();
    setScreenBrightness(brightness);
    record().screenBright = brightness;
    slider(kBrightSlider)->setValueNoEvent(static_cast<float>(brightness));
}

void SettingUpPlane::musicOff(engine::Ref*) {
    setMusic(0);
}

// The music is restarted after the volume is back at 1; musicOff has no need of it.
void SettingUpPlane::musicOn(engine::Ref*) {
    setMusic(1);
    restartMusic();
}

void SettingUpPlane::effectOff(engine::Ref*) {
    setEffects(0);
}
void SettingUpPlane::effectOn(engine::Ref*) {
    setEffects(1);
}
void SettingUpPlane::brightDown(engine::Ref*) {
    setBrightness(AudioEngine::minScreen);
}
void SettingUpPlane::brightUp(engine::Ref*) {
    setBrightness(kMaxBright);
}

// The sender is not used, so touchEnded can pass null. Taking the panel out of its parent leads to
// onExit, where the settings are saved.
void SettingUpPlane::close(engine::Ref*) {
    playPress();
    retain();  // the menu runs on after its call-back: the panel lives to the end of the frame
    autorelease();
    removeFromParent();
}

// --- the sliders and the switches ----------------------------------------------------------

void SettingUpPlane::valueChanged(engine::Ref* sender, unsigned) {
    auto* moved = static_cast<CustomSlider*>(sender);
    const float value = moved->getValue();
    switch (moved->getTag()) {
        case kMusicSlider:
            player().setBackgroundMusicVolume(value);
            record().backgroundVol = value;
            leaveSilenceAndSaving();
            // A moved sound slider means the player wants sound again, so both modes that mute it
            // are ended.
            break;
        case kEffectSlider:
            player().setEffectsVolume(value);
            record().gameVol = value;
            leaveSilenceAndSaving();
            break;
        case kBrightSlider:
            // The slider holds a float while screen and record take whole steps, so the fraction
            // is cut off: 130.9 becomes 130.
            setScreenBrightness(static_cast<int>(value));
            record().screenBright = static_cast<int>(value);
            // Brightness ends only the energy-saving mode, since the silence mode does not touch
            // the screen.
            if (toggle(kSavingToggle)->getSelectedIndex() == 1) {
                toggle(kSavingToggle)->setSelectedIndex(0);
                record().saveEnergine = 0;
            }
            break;
        default:
            return;
    }
    // Reached after a change of any of the three settings; only an unknown tag returns earlier.
    restartMusic();
}

// Switch and flag are cleared together. Clearing only the flag would not last, because onExit
// writes the flags again from the switches.
void SettingUpPlane::leaveSilenceAndSaving() {
    if (toggle(kSilenceToggle)->getSelectedIndex() == 1) {
        toggle(kSilenceToggle)->setSelectedIndex(0);
        record().silenceMode = 0;
    }
    if (toggle(kSavingToggle)->getSelectedIndex() == 1) {
        toggle(kSavingToggle)->setSelectedIndex(0);
        record().saveEnergine = 0;
    }
}

void SettingUpPlane::silenceMode(engine::Ref* sender) {
    playPress();
    if (static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 1) {
        enableSilenceMode();
        // Recorded here and not in enableSilenceMode, because the energy-saving mode calls that
        // too and must not mark silence as chosen by the player.
        record().silenceMode = 1;
    } else {
        disableSilenceMode();
        restartMusic();
    }
}

void SettingUpPlane::energySavingMode(engine::Ref* sender) {
    playPress();
    if (static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 1) {
        enableSavingMode();
        setScreenBrightness(AudioEngine::minScreen);
    } else {
        disableSavingMode();
        restartMusic();
    }
}

// Mutes the player only. The record and the slider positions keep their volumes: with 0.6 recorded
// the player goes to 0 while the slider still shows 0.6, and disableSilenceMode brings 0.6 back.
// The sliders and buttons are locked so that they cannot raise the volume meanwhile.
void SettingUpPlane::enableSilenceMode() {
    player().setBackgroundMusicVolume(0);
    player().setEffectsVolume(0);
    slider(kMusicSlider)->setEnabled(false);
    slider(kEffectSlider)->setEnabled(false);
    setItemsEnabled(kMusicOff, kEffectOn, false);
}

void SettingUpPlane::disableSilenceMode() {
    // This also sets the screen to its recorded brightness, which would undo the dimming of the
    // energy-saving mode. That mode therefore keeps the silence switch disabled while it is on.
    initSlider();
    slider(kMusicSlider)->setEnabled(true);
    slider(kEffectSlider)->setEnabled(true);
    setItemsEnabled(kMusicOff, kEffectOn, true);
    record().silenceMode = 0;
}

// Silence plus a dimmed, locked screen. The dimmed value is not written to screenBright, which
// still holds the brightness to return to.
void SettingUpPlane::enableSavingMode() {
    enableSilenceMode();
    setScreenBrightness(AudioEngine::minScreen);
    slider(kBrightSlider)->setEnabled(false);
    setItemsEnabled(kBrightDown, kBrightUp, false);
    toggle(kSilenceToggle)->setEnabled(false);
    record().saveEnergine = 1;
}

void SettingUpPlane::disableSavingMode() {
    record().saveEnergine = 0;
    // If the player had silence on before, the sound stays muted and its controls stay locked;
    // only the screen part is undone.
    if (toggle(kSilenceToggle)->getSelectedIndex() != 1) disableSilenceMode();
    // Needed when the silence mode stays on, because then initSlider has not run to restore the
    // brightness.
    setScreenBrightness(record().screenBright);
    slider(kBrightSlider)->setEnabled(true);
    toggle(kSilenceToggle)->setEnabled(true);
    setItemsEnabled(kBrightDown, kBrightUp, true);
}

// The values are set without events, so showing the record does not count as a change by the
// player and leaves the mode switches as they are.
void SettingUpPlane::initSlider() {
    slider(kMusicSlider)->setValueNoEvent(static_cast<float>(record().backgroundVol));
    slider(kEffectSlider)->setValueNoEvent(static_cast<float>(record().gameVol));
    slider(kBrightSlider)->setValueNoEvent(static_cast<float>(record().screenBright));
    player().setBackgroundMusicVolume(static_cast<float>(record().backgroundVol));
    player().setEffectsVolume(static_cast<float>(record().gameVol));
    setScreenBrightness(record().screenBright);
}

// --- entering and leaving ------------------------------------------------------------------

void SettingUpPlane::onEnter() {
    LayerColor::onEnter();
    // Comes before the modes: it puts the recorded volumes and brightness on the device, and run
    // later it would lift the muting and dimming again.
    initSlider();
    toggle(kSilenceToggle)->setSelectedIndex(record().silenceMode == 1 ? 1 : 0);
    if (record().silenceMode == 1) enableSilenceMode();
    toggle(kSavingToggle)->setSelectedIndex(record().saveEnergine == 1 ? 1 : 0);
    // After the silence switch has been set, since disableSavingMode later reads that switch to
    // decide whether the sound may return.
    if (record().saveEnergine == 1) enableSavingMode();
}

void SettingUpPlane::onExit() {
    // The flags must be settled before the save that follows. Without an engine of its own the
    // panel saves through the shared one.
    record().silenceMode = toggle(kSilenceToggle)->getSelectedIndex() == 1 ? 1 : 0;
    record().saveEnergine = toggle(kSavingToggle)->getSelectedIndex() == 1 ? 1 : 0;
    (audio_ ? audio_ : AudioEngine::shareAudioEngine())->saveSetting();
    // Undoes the loading in init: first the frames, then the texture they were cut from.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::shared().removeTextureForKey(kTexture);
    LayerColor::onExit();
}

// --- touches: the panel takes them all; one that ends off the board closes it ---------------

bool SettingUpPlane::touchBegan(const engine::Touch&) {
    return true;
}

void SettingUpPlane::touchEnded(const engine::Touch& touch) {
    engine::Node* board = getChildByTag(kBoard);
    // The board's box is in the panel's coordinates, so the touch is converted to them first. Only
    // the end point counts: a touch that began on the board and was dragged off it closes the
    // panel too.
    if (board && !board->boundingBox().containsPoint(convertToNodeSpace(touch.getLocation()))) {
        close(nullptr);
    }
}
