/*
 * Shows a player's head picture in a frame with the name above it, and turns the head over to an
 * identity badge and back. init builds the nodes with the head hidden, and updateplayer_ fills
 * them for a player. The turn is made of horizontal scales: one picture shrinks to 0, then
 * identityCallback opens the other. The x scales of head and badge therefore also serve as the
 * record of which side shows.
 */
#include "game/framework/CPlayerPlane.h"

#include "platform/base/Log.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextMetrics.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr engine::Color3B kNameColour{180, 211, 156};

// The longest prefix of the name that fits the width.
std::string fitted(const std::string& name, float width, float fontSize) {
    // Counts in the units of TextMetrics::length and always cuts from the full name. If 8 and 7
    // units are too wide and 6 fit, the first 6 are returned; if nothing fits, the loop ends at 0
    // units.
    size_t count = engine::TextMetrics::length(name);
    std::string cut = name;
    while (count > 0 && engine::TextMetrics::lineWidth(cut, fontSize) > width) {
        cut = engine::TextMetrics::prefix(name, --count);
    }
    return cut;
}

}  // namespace

CPlayerPlane* CPlayerPlane::create(const std::string& name, int value, int sex) {
    auto* plane = new CPlayerPlane();
    // Has to come before init, which picks the head frame by sex_. The name is not used here; the
    // label stays empty until updateplayer_.
    plane->initPlayer(name, value, sex);
    return engine::finishCreate(plane, plane->init());
}

void CPlayerPlane::initPlayer(const std::string&, int value, int sex) {
    value_ = value;
    sex_ = sex;
}

bool CPlayerPlane::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("game_widgets.plist");
    frames.addSpriteFramesWithFile("game_btn.plist");
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("game_headframe.png");
    engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(headFrame(sex_));
    if (!frame || !head) return false;
    frame->setAnchorPoint(Vec2(0, 0));
    frame->setPosition(0, 0);
    addChild(frame, 0, kFrameTag);
    const Size frameSize = frame->getContentSize();
    head->setPosition(frameSize.width / 2, frameSize.height / 2);
    head->setVisible(false);
    frame->addChild(head, 0, kHeadTag);

    // The sample name fixes the label's box, and updateplayer_ later reads that width back as the
    // limit for real names.
    const Size box = engine::TextMetrics::measure(kSampleName, kFontSize);
    engine::Label* name =
        engine::Label::create("", "Arial", kFontSize, box, engine::TextHAlignment::Left);
    name->setColor(kNameColour);
    name->setAnchorPoint(Vec2(0, 0.5f));
    // The name fills a strip directly above the frame: with a frame 80 high and a box 20 high its
    // middle is at 90, and the content height below becomes 100.
    name->setPosition(3, frameSize.height + box.height / 2);
    addChild(name, 0, kNameTag);
    ellipsis_ = engine::Label::create("...", "Arial", kFontSize);
    ellipsis_->setColor(kNameColour);
    ellipsis_->setAnchorPoint(Vec2(0, 0.5f));
    // Starts where the name box ends, so the dots follow a shortened name without covering it.
    ellipsis_->setPosition(3 + box.width, name->getPositionY());
    ellipsis_->setVisible(false);
    addChild(ellipsis_);
    setContentSize(Size(frameSize.width, frameSize.height + box.height));
    return true;
}

// The head is a child of the frame, not of the plane, so it takes two lookups.
engine::Sprite* CPlayerPlane::getHead() const {
    engine::Node* frame = getChildByTag(kFrameTag);
    return frame ? static_cast<engine::Sprite*>(frame->getChildByTag(kHeadTag)) : nullptr;
}

engine::Label* CPlayerPlane::getNameLabel() const {
    return static_cast<engine::Label*>(getChildByTag(kNameTag));
}

// Needs a plane whose init succeeded, since label and head are used without a null test.
void CPlayerPlane::updateplayer_(const std::string& name, int sex, int) {
    engine::Label* label = getNameLabel();
    const float width = label->getDimensions().width;
    ellipsis_->setVisible(engine::TextMetrics::lineWidth(name, kFontSize) > width);
    label->setString(fitted(name, width, kFontSize));
    engine::Sprite* head = getHead();
    head->setDisplayFrame(engine::SpriteFrameCache::shared().spriteFrameByName(headFrame(sex)));
    head->setVisible(true);
    // Undoes a turn that left the head at scale 0; the badge is set to 0 in return, which lets
    // showIdentity run for the new player.
    head->setScaleX(1);
    if (badge_) {
        badge_->setVisible(false);
        badge_->setScaleX(0);
    }
}

void CPlayerPlane::clearplayer_() {
    getNameLabel()->setString(" ");
    ellipsis_->setVisible(false);
    engine::Sprite* head = getHead();
    head->setVisible(false);
    head->setScaleX(1);
    if (badge_) badge_->setVisible(false);
}

void CPlayerPlane::showIdentity(const std::string& frame, const std::string&) {
    if (badge_ && badge_->getScaleX() != 0) {
        platform::log("CPlayerPlane::showIdentity: the identity shows already");
        return;
    }
    engine::SpriteFrame* picture = engine::SpriteFrameCache::shared().spriteFrameByName(frame);
    // An unknown frame name ends the call before head or badge has changed.
    if (!picture) return;
    engine::Node* headFrame = getChildByTag(kFrameTag);
    // The badge is created at the first showing and reused later with a new picture.
    if (badge_) {
        badge_->setDisplayFrame(picture);
    } else {
        badge_ = engine::Sprite::createWithSpriteFrame(picture);
        const Size size = headFrame->getContentSize();
        badge_->setPosition(size.width / 2, size.height / 2);
        headFrame->addChild(badge_, 0, kBadgeTag);
    }
    // Closed while the head is still shrinking; the callback opens it once the head has reached 0,
    // so the whole turn takes twice kFlipSeconds.
    badge_->setScaleX(0);
    getHead()->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kFlipSeconds, 0, 1),
         engine::CallFunc::create(this, &CPlayerPlane::identityCallback, badge_)}));
}

void CPlayerPlane::hideIdentity() {
    engine::Sprite* head = getHead();
    // A head scale other than 0 means the head is showing or still turning, so there is nothing to
    // turn back.
    if (head->getScaleX() != 0) {
        platform::log("CPlayerPlane::hideIdentity: the head picture shows already");
        return;
    }
    if (!badge_ || !badge_->isVisible()) return;
    // The same turn with the roles exchanged. It leaves the badge at scale 0, the state
    // showIdentity requires.
    badge_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kFlipSeconds, 0, 1),
         engine::CallFunc::create(this, &CPlayerPlane::identityCallback, head)}));
}

void CPlayerPlane::identityCallback(engine::Node*, void* target) {
    if (!target) return;
    auto* node = static_cast<engine::Node*>(target);
    // The badge may have been hidden by updateplayer_, and scaling alone would not bring it back.
    node->setVisible(true);
    node->runAction(engine::ScaleTo::create(kFlipSeconds, 1, 1));
}

bool CPlayerPlane::containsTouchLocation(const engine::Touch& touch) const {
    const Size size = getContentSize();
    // The point is measured from the anchor and the rectangle is centred on it: a size of 100 by
    // 120 covers -50 to 50 and -60 to 60. It matches the content only while the anchor is the
    // middle.
    const Vec2 at = convertToNodeSpaceAR(touch.getLocation());
    return engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height)
        .containsPoint(at);
}
