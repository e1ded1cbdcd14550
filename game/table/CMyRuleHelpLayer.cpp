/*
 * Lays out the rules once, when the panel is made, as labels on the board's sprite, and afterwards
 * scrolls by moving those labels. CreateRuleText walks down the board section by section and
 * leaves in overflow_ how far the text runs past the bottom margin. The touch handlers keep
 * scroll_ between 0 and that value. Closing hides the panel at once and removes it later.
 */
#include "game/table/CMyRuleHelpLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/text/StringUtils.h"
#include "game/framework/GameAudio.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/TableDelegates.h"
#include "game/table/TableHelpers.h"
#include "platform/engine/VisibleRect.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

using engine::Vec2;

namespace {

constexpr engine::Color3B kTitleColour{25, 46, 38};
constexpr engine::Color3B kTextColour{40, 22, 3};
constexpr float kBottomMargin = 30;

// Section 2 of key "K" becomes "K_2". A key too long for the buffer is cut off, not written past
// its end.
std::string sectionKey(const char* key, int i) {
    char made[96];
    std::snprintf(made, sizeof made, "%s_%d", key, i);
    return made;
}

// A text of the string table read as an integer: 0 when it is no number.
int keyNumber(const std::string& key) {
    return std::atoi(StringUtils::getStringById(key));
}

// A positive width wraps the text and lets the height grow, while zero or less leaves it
// unwrapped. The anchor is the upper left corner, so a label's y is its top edge.
engine::Label* text(const std::string& key, float size, float width = 0) {
    engine::Label* label =
        width > 0 ? engine::Label::create(StringUtils::getStringById(key), "Arial", size,
                                          engine::Size(width, 0), engine::TextHAlignment::Left)
                  : engine::Label::create(StringUtils::getStringById(key), "Arial", size);
    label->setColor(kTextColour);
    label->setAnchorPoint(Vec2(0, 1));
    return label;
}

}  // namespace

CMyRuleHelpLayer* CMyRuleHelpLayer::create(OnDialogDismissListener* listener,
                                           CGameRuleManager* rules, bool showTutorialButton) {
    // CreateRuleText uses the rule manager without a test. The listener may be null, as it is
    // tested when the button is pressed.
    if (!rules) return nullptr;
    auto* layer = new CMyRuleHelpLayer(listener, rules, showTutorialButton);
    return engine::finishCreate(layer, layer->init());
}

bool CMyRuleHelpLayer::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_rule.plist");
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("game_rule_bg.png");
    if (!background) return false;
    // The board is centred on the layer's origin, so the buttons below are placed from minus half
    // to plus half of its size.
    background->setPosition(0, 0);
    addChild(background, 0, kBackgroundTag);
    setContentSize(background->getContentSize());
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);

    const engine::Size size = background->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The menu's priority value is one lower than the layer's, so its buttons are asked first.
    // Otherwise touchBegan, which accepts every touch, would come before them.
    menu->setTouchPriority(kMenuPriority);
    addChild(menu, 1, kMenuTag);
    if (auto* closer = engine::MenuItemImage::createWithFrameNames(
            "game_ruleclose.png", "game_rulecloselight.png", "",
            engine::MenuItem::bind(this, &CMyRuleHelpLayer::menuCloseCallback))) {
        closer->setPosition(size.width / 2 - 18, size.height / 2 - 18);
        menu->addChild(closer, 0, kCloseTag);
    }
    if (auto* tutorial = engine::MenuItemImage::createWithFrameNames(
            "game_btn_xsyd_up.png", "game_btn_xsyd_sel.png", "",
            engine::MenuItem::bind(this, &CMyRuleHelpLayer::menuGoToXsYdCallback))) {
        tutorial->setAnchorPoint(Vec2(0.5f, 0));
        tutorial->setPosition(0, -size.height / 2 + 30);
        // The button is always made, and merely hidden where no tutorial is offered.
        tutorial->setVisible(showTutorial_);
        menu->addChild(tutorial, 0, kTutorialTag);
    }
    CreateRuleText();
    return true;
}

void CMyRuleHelpLayer::placeOverTable(float below) {
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    // The layer's anchor is its middle but the board is centred on its origin, so half the size is
    // added to bring the origin to the screen's centre. With a board of 800 by 500, a centre of
    // (480, 320) and 10 below, the position is (880, 560) and the board's middle lands on (480,
    // 310).
    setPosition(engine::VisibleRect::center().x + size.width / 2,
                engine::VisibleRect::center().y + size.height / 2 - below);
    setVisible(true);
}

void CMyRuleHelpLayer::CreateRuleText() {
    engine::Node* background = getChildByTag(kBackgroundTag);
    const engine::Size size = background->getContentSize();
    engine::Label* title =
        engine::Label::create(StringUtils::getStringById(rules_->GetRuleTitleStr()), "Arial", 32);
    title->setColor(kTitleColour);
    title->setAnchorPoint(Vec2(0, 1));
    title->setPosition(40, size.height - 90);
    background->addChild(title, 1, kTitleTag);

    // A missing number or a negative count gives no sections, leaving the title alone.
    sections_ = std::max(0, keyNumber(rules_->GetRuleSubTitleCountStr()));
    const float x = title->getPositionX();
    // From here on y is the top edge of the next section and only goes down.
    float y = title->getPositionY() - title->getContentSize().height - 5;
    for (int i = 0; i < sections_; ++i) {
        engine::Label* subtitle = engine::Label::create(
            StringUtils::getStringById(sectionKey(rules_->GetRuleSubTitleStr(), i)), "Arial", 26);
        subtitle->setColor(kTextColour);
        subtitle->setAnchorPoint(Vec2(0, 1));
        subtitle->setPosition(x, y);
        background->addChild(subtitle, 1);
        const engine::Size sub = subtitle->getContentSize();
        const int mode = keyNumber(sectionKey(rules_->GetRuleSubTitleOneRoleStr(), i));
        const std::string contentKey = sectionKey(rules_->GetRuleSubContentStr(), i);
        // Beside a subtitle the text gets what is left of the line: a subtitle of 130 leaves 520
        // of 650.
        const float width = mode == 2 ? static_cast<int>(kTextWidth - sub.width) : kTextWidth;
        engine::Label* body = text(contentKey, 22, width);
        background->addChild(body, 1);
        if (mode == 1) {
            // Text and subtitle share their lower edge here, so the smaller type stands on the
            // same line. From y = 300 with a subtitle 30 high, that edge is 270 and the next
            // section starts at 265.
            body->setAnchorPoint(Vec2(0, 0));
            body->setPosition(x + sub.width + 4, y - sub.height);
            y = body->getPositionY() - 5;
        } else if (mode == 2) {
            body->setPosition(x + sub.width + 4, y - 2);
            y = body->getPositionY() - body->getContentSize().height - 5;
        } else {
            // From y = 300 with a subtitle 30 high and a text 80 high, the text runs from 268 to
            // 188 and the next section starts at 183.
            body->setPosition(x + 4, y - sub.height - 2);
            y = body->getPositionY() - body->getContentSize().height - 5;
        }
    }
    // If y ends at -170 the text can scroll by 200. If it ends at or above the margin the overflow
    // is 0, and touchMoved then moves nothing.
    overflow_ = std::max(0.0f, kBottomMargin - y);
}

// --- touches: a drag that began on the board scrolls; a touch that began off it closes -------

bool CMyRuleHelpLayer::touchBegan(const engine::Touch& touch) {
    engine::Node* background = getChildByTag(kBackgroundTag);
    // The board's bounding box is in the layer's space, so the touch is converted to that space
    // first.
    touchInside_ = background && background->boundingBox().containsPoint(
                                     convertToNodeSpace(touch.getLocation()));
    lastTouch_ = touch.getLocation();
    // Touches off the board are accepted too, since touchEnded needs them to close the panel.
    return true;
}

void CMyRuleHelpLayer::touchMoved(const engine::Touch& touch) {
    const Vec2 at = touch.getLocation();
    const float dy = at.y - lastTouch_.y;
    lastTouch_ = at;
    if (!touchInside_) return;
    // The labels move by the clamped distance, not the finger's. At scroll 190 of 200, a drag of
    // 25 moves them 10, so label positions and scroll_ never drift apart.
    const float scroll = std::clamp(scroll_ + dy, 0.0f, overflow_);
    const float moved = scroll - scroll_;
    if (moved == 0) return;
    scroll_ = scroll;
    // The title scrolls with the sections, being a child of the board as well. The buttons belong
    // to the layer's menu and stay in place.
    for (engine::Node* label : getChildByTag(kBackgroundTag)->getChildren()) {
        label->setPositionY(label->getPositionY() + moved);
    }
}

void CMyRuleHelpLayer::touchEnded(const engine::Touch&) {
    // The visibility test keeps a second touch from closing a panel that is already hidden and
    // waiting for removal.
    if (isVisible() && !touchInside_) close();
}

void CMyRuleHelpLayer::close() {
    setVisible(false);
    // Removal waits for the end of the frame because close() runs inside the panel's own touch or
    // button handler.
    removeAtFrameEnd(this);
}

void CMyRuleHelpLayer::menuCloseCallback(engine::Ref*) {
    GameAudio::shareGameAudio()->playPressEffect();
    close();
}

void CMyRuleHelpLayer::menuGoToXsYdCallback(engine::Ref*) {
    GameAudio::shareGameAudio()->playPressEffect();
    // The panel does not close itself here; what follows is up to the listener.
    if (listener_) listener_->onDialogDissmiss(kStartTutorial);
}
