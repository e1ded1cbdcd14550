/*
 * Builds a modal dialog whose wording, numbers and main button depend on one state value, fixed in
 * init before anything is drawn. The texts come first and the buttons last, on a layer above them.
 * Numbers are separate coloured labels laid over runs of spaces in the translated texts, so the
 * layout is measured from the text itself. A press in state 0 goes to the listener, and each way
 * of closing ends in exitLayer.
 */
#include "Classes/hall/scenes/WelfareLayer.h"

#include "Classes/hall/scenes/HallDialogKit.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/StandardButton.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Dividing by it enlarges a design size: the font size 24 becomes about 36.
constexpr float kScale = 0.667f;  // the dialog's sizes are design values over this
constexpr engine::Color3B kLowerRed{160, 0, 0};
constexpr engine::Color3B kGreen{14, 130, 0};

engine::Label* text(const std::string& content, engine::Color3B colour, Vec2 anchor) {
    engine::Label* label = engine::Label::create(content, "Arial", 24 / kScale);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    return label;
}

// Sets a value into the n-th blank run of a text (the texts leave room for their values as
// runs of spaces), centred on it, whatever the font's widths.
void inset(engine::Label* into, engine::Label* value, int gap) {
    const std::string& content = into->getString();
    size_t at = 0, start = std::string::npos;
    // Starting at -1 makes gap 0 take one pass, which finds the first run. A run needs at least
    // two spaces, so the single spaces between words are passed over.
    for (int found = -1; found < gap; ++found) {
        start = content.find("  ", at);
        // With fewer runs than asked for, the value is not added and the text stays as it is.
        if (start == std::string::npos) return;
        at = content.find_first_not_of(' ', start);
        // A run that reaches the end of the text has no character after it, so it ends at the
        // text's size.
        if (at == std::string::npos) at = content.size();
    }
    // Only the text on the run's own line counts for the horizontal position, so measuring starts
    // after the last line break before it, or at 0 on the first line.
    size_t lineStart = content.rfind('\n', start);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    int line = static_cast<int>(std::count(content.begin(), content.begin() + start, '\n'));
    int lines = static_cast<int>(std::count(content.begin(), content.end(), '\n')) + 1;
    auto width = [&](const std::string& part) {
        return engine::Label::create(part, into->getFontName(), into->getFontSize())
            ->getContentSize()
            .width;
    };
    // Measures throwaway labels in the same font: with 100 units of text before the run and a run
    // 60 wide, x is 130, the middle of the run.
    float x = width(content.substr(lineStart, start - lineStart)) + width(content.substr(start, at - start)) / 2;
    float lineHeight = into->getContentSize().height / lines;
    value->setAnchorPoint(Vec2(0.5f, 0.5f));
    value->setPosition(x, into->getContentSize().height - (line + 0.5f) * lineHeight);
    into->addChild(value);
}

// A text wider than the dialog's inside shrinks to fit it.
void fit(engine::Label* label) {
    constexpr float kWidth = 800;
    float width = label->getContentSize().width;
    // A label 1000 wide gets the scale 0.8. Values set into it are its children and shrink along
    // with it, so inset may run before or after this.
    if (width > kWidth) label->setScale(kWidth / width);
}

}  // namespace

// The fifth argument is accepted but not used; the dialog shows n and the limits.
WelfareLayer* WelfareLayer::create(int state, int lowerLimit, int upperLimit, int n, int,
                                   int dailyLimit) {
    auto* layer = new WelfareLayer();
    return engine::finishCreate(layer, layer->init(state, lowerLimit, upperLimit, n, dailyLimit));
}

bool WelfareLayer::init(int state, int lowerLimit, int upperLimit, int n, int dailyLimit) {
    // The result indexes the four-entry tables in buildTexts, so the state given must not be
    // negative. For example, 5 becomes 2, while 3 stays 3.
    state_ = state > 3 ? 2 : state;
    if (!initWithColor(hallkit::kVeil)) return false;
    setBackKeyEnabled(true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The frame files are loaded before the sprites that are looked up by frame name.
    frames.addSpriteFramesWithFile("pay_vip_scene.plist");
    frames.addSpriteFramesWithFile("h_info_dialog.plist");
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("h_titledialog_bg.png");
    if (!background) return false;
    background->setPosition(engine::VisibleRect::center());
    addChild(background);
    hallkit::addPanelTitle(this, background, "HLS_WELFARE_TITLE");
    buildTexts(lowerLimit, upperLimit, n, dailyLimit);
    return buildButtons(background);
}

void WelfareLayer::buildTexts(int lowerLimit, int upperLimit, int n, int dailyLimit) {
    const Vec2 centre = engine::VisibleRect::center();
    // These make a new label on each call, because a node can have just one parent. The empty
    // anchor does not matter, since inset sets its own.
    auto lower = [&] { return text(fillString("HLS_WELFARE_MONEY", {lowerLimit}), kLowerRed, {}); };
    auto upper = [&] { return text(fillString("HLS_WELFARE_MONEY", {upperLimit}), kGreen, {}); };
    auto count = [&](int value) { return text(std::to_string(value), kGreen, {}); };
    static const char* const kMain[] = {"HLS_WELFARE_SATISFIED", "HLS_WELFARE_UNSATISEFIED",
                                        "HLS_WELFARE_USEDUP", "HLS_WELFARE_TIMES_OVERFLOW"};
    static const float kMainY[] = {120, 150, 120, 80};
    engine::Label* main =
        text(StringUtils::getStringById(kMain[state_]), hallkit::kDarkBrown, Vec2(0, 1));
    // The anchor (0, 1) makes this the text's top left corner: 350 left of the centre, at a height
    // chosen by state.
    main->setPosition(centre + Vec2(-350, kMainY[state_]));
    fit(main);
    addChild(main, 1);
    // Taken after the fit, so that the second text is placed 20 below the main text at its shown
    // size.
    const engine::Rect mainBox = main->boundingBox();
    // The gap numbers follow the order of the space runs in each text, so a translation must keep
    // both the runs and their order. State 3 has no value to set in.
    if (state_ == 0) {
        inset(main, lower(), 0);
        inset(main, upper(), 1);
        engine::Label* left = text(StringUtils::getStringById("HLS_WELFARE_TIMES_LEFT"),
                                   hallkit::kHintBrown, Vec2(0.5f, 1));
        left->setPosition(mainBox.midX(), mainBox.minY() - 20);
        inset(left, count(n), 0);
        addChild(left, 1);
    } else if (state_ == 1) {
        engine::Label* condition = text(StringUtils::getStringById("HLS_WELFARE_CONDITION"),
                                        hallkit::kHintBrown, Vec2(0, 1));
        condition->setPosition(mainBox.minX(), mainBox.minY() - 20);
        inset(condition, lower(), 0);
        inset(condition, upper(), 1);
        inset(condition, count(dailyLimit), 2);
        fit(condition);
        addChild(condition, 1);
    } else if (state_ == 2) {
        inset(main, count(n), 0);
    }
}

bool WelfareLayer::buildButtons(engine::Node* background) {
    const Vec2 centre = engine::VisibleRect::center();
    engine::ControlButton* button = standardButtonWithTitle(
        "button_submit_up.png", "button_submit_sel.png",
        StringUtils::getStringById(state_ == 0 ? "HLS_WELFARE_RECEIVE" : "HLS_INFODIALOG_OK"),
        this, &WelfareLayer::onButtonClicked, engine::ControlEvent::TouchUpInside,
        kButtonPriority);
    engine::MenuItemImage* close = engine::MenuItemImage::createWithFrameNames(
        "h_dialog_close_normal.png", "h_dialog_close_press.png", "",
        engine::MenuItem::bind(this, &WelfareLayer::onCloseMenuClicked));
    // Both controls are checked before either is added; on failure init returns false as well.
    if (!button || !close) return false;
    button->setAnchorPoint(Vec2(0.5f, 1));
    button->setPosition(centre - Vec2(0, 120));
    addChild(button, 2, kButtonTag);
    engine::Rect box = background->boundingBox();
    // Near the panel's top right corner: for a panel of 600 by 400 at the origin this gives (576,
    // 376).
    close->setPosition(box.origin + Vec2(box.size.width * 0.95f + 6, box.size.height * 0.95f - 4));
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the close item's position, worked out in the layer's
    // coordinates, holds unchanged.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kMenuPriority);
    menu->addChild(close);
    addChild(menu, 2);
    return true;
}

// The request goes out before the layer is taken from its parent. The other states only close the
// dialog.
void WelfareLayer::onButtonClicked(engine::Ref*, unsigned) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    if (state_ == 0) onClickReceiceMoney();
    exitLayer();
}

void WelfareLayer::onClickReceiceMoney() {
    // Without a listener the press sends nothing, and the dialog still closes.
    if (listener_) listener_->OnApplyWelfare();
}

void WelfareLayer::onCloseMenuClicked(engine::Ref*) {
    if (clickable_) exitLayer();
}

void WelfareLayer::keyBackClicked() {
    if (clickable_) exitLayer();
}

void WelfareLayer::exitLayer() {
    // Removal can drop the last reference to this layer while its own method is running; the guard
    // holds one until the method returns.
    engine::RefGuard keep(this);
    removeFromParent();
}

void WelfareLayer::onExit() {
    // The cast gives null when there is no parent or it is not a Layer, and then no back key is
    // switched on.
    if (auto* parent = dynamic_cast<engine::Layer*>(getParent())) parent->setBackKeyEnabled(true);
    DialogBase::onExit();
}
