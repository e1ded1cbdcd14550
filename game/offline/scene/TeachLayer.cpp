/*
 * Shades the screen around a spotlight, points an animated hand at it and lets touches through
 * only there. init() builds the lasting parts once; afterwards both setClippingNode() overloads
 * choose a stencil and a hand position and meet in open(), while a null node closes everything
 * again. target_ and spotlight_ are the state they share with touchBegan(), which decides by them
 * alone. Hints are set separately through showTeachHint(), but closing the spotlight hides the
 * bubble too.
 */
#include "game/offline/scene/TeachLayer.h"

#include <cstdio>

#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "game/table/TableDelegates.h"
#include "platform/base/Log.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

constexpr const char* kSheet = "Tutorial.plist";
constexpr const char* kHandAnimation = "game_TutorialHand_ani";
constexpr int kHandActionTag = 1;

// The pointing hand's frames, loaded once with their animation.
engine::Animation* handAnimation() {
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    // The cache is asked first, so the plist is read only until the animation is known. Two frames
    // at 0.3 s make a cycle of 0.6 s.
    if (engine::Animation* known = cache.animationByName(kHandAnimation)) return known;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_TutorialHand_ani.plist");
    cache.addAnimation(
        engine::Animation::create({"TutorialHand01.png", "TutorialHand02.png"}, 0.3f),
        kHandAnimation);
    return cache.animationByName(kHandAnimation);
}

}  // namespace

TeachLayer* TeachLayer::create(OnDialogDismissListener* listener) {
    auto* layer = new TeachLayer(listener);
    return engine::finishCreate(layer, layer->init());
}

TeachLayer::~TeachLayer() {
    // stencil_ and cover_ may be the same sprite. Each field holds its own reference, so both
    // releases are needed even then.
    if (stencil_) stencil_->release();
    if (cover_) cover_->release();
}

bool TeachLayer::init() {
    if (!engine::Layer::init()) return false;
    // Must come before the sprites below, which are looked up by frame name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);

    auto* up = engine::Scale9Sprite::createWithSpriteFrameName("tutorial_btn_exit_up.png");
    auto* exit = engine::ControlButton::create(up);
    if (exit) {
        exit->setBackgroundSpriteForState(
            engine::Scale9Sprite::createWithSpriteFrameName("tutorial_btn_exit_sel.png"),
            engine::ControlState::Highlighted);
        exit->setAdjustBackgroundImage(false);
        // One below the layer's own priority (-10131 against -10130), so the button is offered a
        // touch before the overlay swallows it.
        exit->setTouchPriority(kExitPriority);
        exit->setAnchorPoint(Vec2(1, 1));
        exit->setPosition(VisibleRect::rightTop() - Vec2(10, 10));
        exit->addActionForControlEvents(
            this, [this](engine::Ref*, unsigned) { exitPressed(); },
            engine::ControlEvent::TouchUpInside);
        addChild(exit, 2, kExitTag);
    }

    cover_ = engine::Sprite::createWithSpriteFrameName("tutorial_btn_cover.png");
    // The cover is never added as a child, so this reference is what keeps it alive between
    // spotlights.
    if (cover_) cover_->retain();
    clip_ = engine::ClippingNode::create();
    // Inverted, the shade is drawn outside the stencil instead of inside it. The alpha threshold
    // keeps the nearly transparent pixels of the cover from counting as part of the hole.
    clip_->setInverted(true);
    clip_->setAlphaThreshold(0.05f);
    shade_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    clip_->addChild(shade_, 0, kShadeTag);
    clip_->setVisible(false);
    addChild(clip_, 0);

    hand_ = engine::Sprite::createWithSpriteFrameName("TutorialHand01.png");
    hand_->setAnchorPoint(Vec2(0, 0));
    hand_->setVisible(false);
    addChild(hand_, 10, kHandTag);

    // The first hint shows with no spotlight open, so until setClippingNode() is called the layer
    // keeps every touch that reaches it.
    showTeachHint("G_TUTORIALS_HINTS_", 1, -1);
    return true;
}

void TeachLayer::onExit() {
    // Pairs with the load in init(). The hand's own plist is left loaded, since its animation
    // stays in the shared cache.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kSheet);
    engine::Layer::onExit();
}

void TeachLayer::buildBubble() {
    engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName("tutorial-bg.png");
    bubble->setPosition(VisibleRect::center() + Vec2(0, 50));
    engine::Sprite* girl = engine::Sprite::createWithSpriteFrameName("tutorial-girl.png");
    girl->setAnchorPoint(Vec2(0, 0));
    girl->setPosition(-8, 4);
    bubble->addChild(girl, 0, kGirlTag);
    auto* text = engine::Label::create("", "Arial", 26);
    text->setAnchorPoint(Vec2(0, 0.5f));
    // The girl starts at -8, so the text begins 12 units after her right edge: at a width of 120
    // she ends at 112 and the text starts at 124.
    text->setPosition(girl->getContentSize().width + 4, bubble->getContentSize().height / 2);
    bubble->addChild(text, 0, kHintTag);
    addChild(bubble, 2, kBubbleTag);
}

void TeachLayer::showTeachHint(const char* prefix, int n, int m) {
    if (n < 0) return hideTeachHint();  // no hint: no bubble, never a key ending in "-1"
    // Built on first use and from then on only hidden, shown and given new text.
    if (!getChildByTag(kBubbleTag)) buildBubble();
    char key[128];
    // With prefix "G_TUTORIALS_HINTS_", n = 1 and m = -1 the key is "G_TUTORIALS_HINTS_1"; with m
    // = 2 it is "G_TUTORIALS_HINTS_1_2". A key longer than 127 characters is cut off.
    if (m == -1) {
        std::snprintf(key, sizeof key, "%s%d", prefix, n);
    } else {
        std::snprintf(key, sizeof key, "%s%d_%d", prefix, n, m);
    }
    engine::Node* bubble = getChildByTag(kBubbleTag);
    static_cast<engine::Label*>(bubble->getChildByTag(kHintTag))
        ->setString(StringUtils::getStringById(key));
    bubble->setVisible(true);
}

void TeachLayer::hideTeachHint() {
    if (engine::Node* bubble = getChildByTag(kBubbleTag)) bubble->setVisible(false);
}

std::string TeachLayer::hintText() const {
    engine::Node* bubble = getChildByTag(kBubbleTag);
    if (!bubble || !bubble->isVisible()) return std::string();
    return static_cast<engine::Label*>(bubble->getChildByTag(kHintTag))->getString();
}

bool TeachLayer::isHandShown() const {
    return hand_ && hand_->isVisible();
}

void TeachLayer::setClippingNode(engine::Node* node, engine::Rect world) {
    if (!node) return setClippingNode(nullptr);
    // The stencil covers the rectangle (in the layer's coordinates, which are the world's).
    if (stencil_) stencil_->release();
    stencil_ = engine::Node::create();
    stencil_->retain();
    stencil_->setAnchorPoint(Vec2(0, 0));
    stencil_->setPosition(world.origin);
    stencil_->setContentSize(world.size);
    // The hand goes to the middle here, but to the right edge in the other overload: for origin
    // (100, 200) and size 80 x 40 that is (140, 220) against (180, 220).
    open(node, world, Vec2(world.midX(), world.midY()));
}

void TeachLayer::setClippingNode(engine::Node* node) {
    if (!node) {
        target_ = nullptr;
        spotlight_ = engine::Rect();
        clip_->setVisible(false);
        clip_->setStencil(nullptr);
        // Also removes the tagged loop, so the next open() starts it afresh. stencil_ keeps its
        // reference until the next spotlight or the destructor.
        hand_->stopAllActions();
        hand_->setVisible(false);
        hideTeachHint();
        return;
    }
    engine::Rect box = node->boundingBox();
    if (engine::Node* parent = node->getParent()) {
        // A bounding box is in the parent's coordinates. Only the origin is converted; the size is
        // kept, which fits as long as no ancestor is scaled or rotated.
        box.origin = parent->convertToWorldSpace(box.origin);
    }
    // If the old stencil is the cover itself, cover_'s own reference keeps it alive through this
    // release.
    if (stencil_) stencil_->release();
    stencil_ = cover_;
    if (stencil_) {
        stencil_->retain();
        stencil_->setPosition(Vec2(box.midX(), box.midY()));
    }
    open(node, box, Vec2(box.maxX(), box.midY()));
}

void TeachLayer::open(engine::Node* node, engine::Rect world, Vec2 handAt) {
    // The rectangle is a snapshot: if the node moves, setClippingNode() has to be called again for
    // the spotlight to follow.
    target_ = node;
    spotlight_ = world;
    clip_->setStencil(stencil_);
    clip_->setVisible(true);
    hand_->setPosition(handAt);
    hand_->setVisible(true);
    // Moving from one spotlight straight to another leaves the loop running; without this test a
    // second one would be stacked on it.
    if (!hand_->getActionByTag(kHandActionTag)) {
        if (engine::Animation* animation = handAnimation()) {
            engine::Action* loop =
                engine::RepeatForever::create(engine::Animate::create(animation));
            loop->setTag(kHandActionTag);
            hand_->runAction(loop);
        }
    }
}

// Inside the spotlight a touch goes on to the table; anywhere else the overlay keeps it.
bool TeachLayer::touchBegan(const engine::Touch& touch) {
    // Tested against the rectangle, not the stencil's drawn shape, so a touch on a shaded corner
    // of the box still passes.
    if (target_ && spotlight_.containsPoint(touch.getLocation())) return false;
    return true;
}

void TeachLayer::exitPressed() {
    AudioEngine::shareAudioEngine()->playPressEffect();
    // The layer does not close itself; what happens next is up to the listener.
    if (listener_) listener_->onDialogDissmiss(kExitCode);
}
