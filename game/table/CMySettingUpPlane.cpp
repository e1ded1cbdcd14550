/*
 * Builds this game's settings panel on top of the shared one: three slider rows with a button at
 * each end, two switches and a voice language switch. Sliders, row buttons and the closer call the
 * base class's handlers directly, while the methods here add what differs, namely the language,
 * when music starts again, and a notification after the silence switch. The layout gives the knob
 * only a starting place, and onEnter sets it from the stored language. A changed language is
 * applied at once but saved in onExit.
 */
#include "game/table/CMySettingUpPlane.h"

#include "common/text/StringUtils.h"
#include "game/framework/CustomSlider.h"
#include "game/framework/GameAudio.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

namespace {

constexpr const char* kSheet = "setting_dialog.plist";
// These offsets are measured from the board's upper left corner, so a negative y goes down.
constexpr float kTitleX = 85;
constexpr float kOffX = 180;
constexpr float kSliderX = 270;
constexpr float kRows[] = {-170, -260, -350};  // music, effects, brightness
constexpr float kSwitchesY = -440;
constexpr float kVoiceY = -95;
constexpr engine::Color3B kTitleColour{40, 52, 74};

// The three pictures are the normal, the pressed and the disabled state. The callback is null for
// the faces of a toggle, which reports through the toggle itself.
engine::MenuItemImage* button(const char* normal, const char* selected, const char* disabled,
                              engine::MenuItem::Callback callback) {
    return engine::MenuItemImage::createWithFrameNames(normal, selected, disabled, std::move(callback));
}

// Anchored at the middle of the left edge, so captions of different type sizes line up with their
// row's controls.
engine::Label* title(const char* key, float size) {
    engine::Label* label = engine::Label::create(StringUtils::getStringById(key), "Arial", size);
    label->setColor(kTitleColour);
    label->setAnchorPoint(Vec2(0, 0.5f));
    return label;
}

GameAudio* audio() { return GameAudio::shareGameAudio(); }

}  // namespace

CMySettingUpPlane* CMySettingUpPlane::create(AudioEngine* audio, int mode) {
    auto* plane = new CMySettingUpPlane(audio, mode);
    return engine::finishCreate(plane, plane->init());
}

// Fails only without the board or the menu. Any other picture that cannot be made leaves its
// control out.
bool CMySettingUpPlane::buildLayout() {
    setColor(engine::Color3B{0, 0, 0});
    // A black of 124 out of 255 dims what lies behind by about half.
    setOpacity(124);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("pic_set_bg.png");
    if (!board) return false;
    board->setPosition(engine::VisibleRect::center() - Vec2(0, 15));
    addChild(board, 0, kBoard);
    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    menu_->setTouchPriority(kMenuPriority);
    addChild(menu_, 1, kMenu);

    // The rows come before the buttons, because each right-hand button is placed after the end of
    // its slider.
    addRow(board, kRows[0], kMusicSlider, 0, 1, "G_SETTING_MUSIC_TITLE");
    addRow(board, kRows[1], kEffectSlider, 0, 1, "G_SETTING_EFFECT_TITLE");
    // Brightness starts at minScreen instead of 0, the lower end of the other two rows.
    addRow(board, kRows[2], kBrightSlider, AudioEngine::minScreen, kMaxBright, "G_SETTING_LIGHT_TITLE");
    const engine::Size size = board->getContentSize();
    const Vec2 topLeft = board->getPosition() + Vec2(-size.width / 2, size.height / 2);

    // One row's pair of buttons: tags, pictures in the order normal, pressed, disabled, and the
    // handlers. The handlers are members of the base class, which is why the binding below casts
    // this to it.
    struct Pair {
        int offTag, onTag;
        const char* off[3];
        const char* on[3];
        void (SettingUpPlane::*offAction)(engine::Ref*);
        void (SettingUpPlane::*onAction)(engine::Ref*);
    };
    const Pair pairs[] = {
        {kMusicOff, kMusicOn, {"silencelight.png", "silence.png", "silence3.png"},
         {"unsilence.png", "unsilencelight.png", "unsilence3.png"}, &SettingUpPlane::musicOff,
         &SettingUpPlane::musicOn},
        {kEffectOff, kEffectOn, {"silencelight.png", "silence.png", "silence3.png"},
         {"unsilence.png", "unsilencelight.png", "unsilence3.png"}, &SettingUpPlane::effectOff,
         &SettingUpPlane::effectOn},
        {kBrightDown, kBrightUp, {"voldark1.png", "voldark2.png", "voldark3.png"},
         {"light.png", "light2.png", "light3.png"}, &SettingUpPlane::brightDown,
         &SettingUpPlane::brightUp},
    };
    for (int row = 0; row < 3; ++row) {
        const Pair& pair = pairs[row];
        const float y = topLeft.y + kRows[row];
        if (auto* off = button(pair.off[0], pair.off[1], pair.off[2], engine::MenuItem::bind(static_cast<SettingUpPlane*>(this), pair.offAction))) {
            off->setPosition(topLeft.x + kOffX, y);
            menu_->addChild(off, 0, pair.offTag);
        }
        // The off button's tag tells which slider belongs to the row.
        CustomSlider* slider = this->slider(pair.offTag == kMusicOff ? kMusicSlider
                                            : pair.offTag == kEffectOff ? kEffectSlider
                                                                        : kBrightSlider);
        if (auto* on = button(pair.on[0], pair.on[1], pair.on[2], engine::MenuItem::bind(static_cast<SettingUpPlane*>(this), pair.onAction))) {
            on->setAnchorPoint(Vec2(0, 0.5f));
            // Without a slider the button stands where one of width 300 would end, as 270 + 300 =
            // 570. It follows 12 points later, at 582.
            const float end = slider ? slider->getPositionX() + slider->getContentSize().width : topLeft.x + 570;
            on->setPosition(end + 12, y);
            menu_->addChild(on, 0, pair.onTag);
        }
    }

    // The two switches under the rows, each after its caption.
    const char* captions[] = {"G_SETTING_SILENCEMODE", "G_SETTING_ENERGYSAVINGMODE"};
    // x runs along the line, so a longer caption pushes everything after it to the right. Starting
    // at 85, a caption of 140 and a toggle of 40 put the toggle at 235 and the next caption at
    // 335.
    float x = topLeft.x + kTitleX;
    for (int i = 0; i < 2; ++i) {
        engine::Label* caption = title(captions[i], 34);
        caption->setPosition(x, topLeft.y + kSwitchesY);
        addChild(caption, 1);
        // The faces are in index order: 0 is unselected and 1 selected, which energySavingMode
        // relies on.
        auto* toggle = engine::MenuItemToggle::create(
            {button("setting_unselected.png", "setting_unselected.png", "setting_unselected2.png", nullptr),
             button("setting_selected.png", "setting_selected.png", "setting_selected2.png", nullptr)},
            engine::MenuItem::bind(this, i == 0 ? &CMySettingUpPlane::silenceMode
                                                : &CMySettingUpPlane::energySavingMode));
        toggle->setAnchorPoint(Vec2(0, 0.5f));
        toggle->setPosition(x + caption->getContentSize().width + 10, topLeft.y + kSwitchesY);
        menu_->addChild(toggle, 0, i == 0 ? kSilenceToggle : kSavingToggle);
        x = toggle->getPositionX() + toggle->getContentSize().width + 60;
    }

    // The voice language between its two captions.
    if (auto* voice = button("pic_pth_bg.png", "pic_pth_bg.png", "", engine::MenuItem::bind(this, &CMySettingUpPlane::onYuyin))) {
        const float y = topLeft.y + kVoiceY;
        voice->setPosition(board->getPositionX(), y);
        menu_->addChild(voice, 0, kVoiceSwitchTag);
        if (engine::Sprite* knob = engine::Sprite::createWithSpriteFrameName("btn_pth.png")) {
            // The knob is a child of the switch and uses its coordinates. Anchored at its right
            // edge, it ends flush with the switch whatever its width.
            knob->setAnchorPoint(Vec2(1, 0.5f));
            knob->setPosition(voice->getContentSize().width, voice->getContentSize().height / 2);
            voice->addChild(knob, 1, kVoiceKnobTag);
        }
        const float half = voice->getContentSize().width / 2;
        engine::Label* dialect = title("G_SETTING_DIALECT", 30);
        // Anchored on the right, this caption grows away from the switch and keeps its gap of 16.
        dialect->setAnchorPoint(Vec2(1, 0.5f));
        dialect->setPosition(voice->getPositionX() - half - 16, y);
        addChild(dialect, 1);
        engine::Label* mandarin = title("G_SETTING_PUTONG", 30);
        mandarin->setPosition(voice->getPositionX() + half + 16, y);
        addChild(mandarin, 1);
    }
    if (auto* closer = button("setting_close.png", "setting_close.png", "", engine::MenuItem::bind(static_cast<SettingUpPlane*>(this), &SettingUpPlane::close))) {
        // The button's middle sits on the board's upper right corner.
        closer->setPosition(topLeft.x + size.width, topLeft.y);
        menu_->addChild(closer);
    }
    return true;
}

// Adds one caption and its slider to the panel, not to the board, so positions are worked out from
// the board's corner. If the slider cannot be made the caption stays alone, and code that looks
// the slider up by tag must expect null.
void CMySettingUpPlane::addRow(engine::Node* board, float y, int tag, float minimum, float maximum,
                               const char* key) {
    const engine::Size size = board->getContentSize();
    const Vec2 topLeft = board->getPosition() + Vec2(-size.width / 2, size.height / 2);
    engine::Label* label = title(key, 36);
    label->setPosition(topLeft.x + kTitleX - 60, topLeft.y + y);
    addChild(label, 1);
    CustomSlider* slider =
        CustomSlider::create(engine::Sprite::createWithSpriteFrameName("sliderTrack.png"),
                             engine::Sprite::createWithSpriteFrameName("sliderProcess.png"),
                             engine::Sprite::createWithSpriteFrameName("sliderThumb.png"));
    if (!slider) return;
    slider->setMinimumValue(minimum);
    slider->setMaximumValue(maximum);
    slider->setAnchorPoint(Vec2(0, 0.5f));
    slider->setPosition(topLeft.x + kSliderX, topLeft.y + y);
    slider->setTouchPriority(kSliderPriority);
    // Attached after the range is set, so setting the range cannot reach valueChanged and be taken
    // for the user's change.
    slider->addTargetWithActionForControlEvents(static_cast<SettingUpPlane*>(this), &SettingUpPlane::valueChanged,
                                                engine::ControlEvent::ValueChanged);
    addChild(slider, 1, tag);
}

void CMySettingUpPlane::playPress() { audio()->playPressEffect(); }

// Starts the music only for a panel opened at the table. In other modes the call does nothing.
void CMySettingUpPlane::restartMusic() {
    if (myMode_ == kTableMode) audio()->startBackgroundMusic();
}

void CMySettingUpPlane::silenceMode(engine::Ref* toggle) {
    SettingUpPlane::silenceMode(toggle);
    // Posted after the base class has handled the switch, and for both directions, as the toggle's
    // state is not looked at here.
    engine::NotificationCenter::shared().postNotification("RoomScene::onQuiteClick");
}

void CMySettingUpPlane::energySavingMode(engine::Ref* sender) {
    auto* toggle = static_cast<engine::MenuItemToggle*>(sender);
    // Index 1, switching the mode on, is left wholly to the base class. Switching it off is
    // handled here, including the press sound.
    if (toggle->getSelectedIndex() == 1) return SettingUpPlane::energySavingMode(sender);
    playPress();
    disableSavingMode();
    // Calls the audio directly, because restartMusic would do nothing outside the table.
    audio()->startBackgroundMusic();  // in the hall too
}

void CMySettingUpPlane::onYuyin(engine::Ref*) {
    playPress();
    // Any language other than Mandarin switches to Mandarin, so an unexpected stored value is
    // corrected by one press.
    const int language = audio()->getLanguage() == GameAudio::kMandarin ? GameAudio::kDialect
                                                                        : GameAudio::kMandarin;
    audio()->setLanguage(language);
    setYuYan(language);
}

// Only moves the knob; the language itself is set by the caller. Does nothing when the menu, the
// switch or the knob is missing.
void CMySettingUpPlane::setYuYan(int value) {
    engine::Node* menu = getChildByTag(kMenu);
    engine::Node* voice = menu ? menu->getChildByTag(kVoiceSwitchTag) : nullptr;
    engine::Node* knob = voice ? voice->getChildByTag(kVoiceKnobTag) : nullptr;
    if (!knob) return;
    if (value == GameAudio::kMandarin) {
        // The anchor changes along with the position, so the knob stays inside the switch at both
        // ends. A knob of 40 in a switch of 100 covers 0 to 40 for Mandarin and 60 to 100
        // otherwise.
        knob->setAnchorPoint(Vec2(0, 0.5f));
        knob->setPositionX(0);
    } else {
        knob->setAnchorPoint(Vec2(1, 0.5f));
        knob->setPositionX(voice->getContentSize().width);
    }
}

void CMySettingUpPlane::onEnter() {
    SettingUpPlane::onEnter();
    // The layout always puts the knob at the right end, so it has to be matched to the current
    // language each time the panel appears.
    setYuYan(audio()->getLanguage());
}

void CMySettingUpPlane::onExit() {
    SettingUpPlane::onExit();  // the record's switches, saved
    audio()->saveSetting();    // and the voice language with them
    // Drops the sheet's picture from the texture cache once the panel has gone. buildLayout asks
    // for the sheet again when the next panel is made.
    engine::TextureCache::shared().removeTextureForKey("setting_dialog.png");
}
