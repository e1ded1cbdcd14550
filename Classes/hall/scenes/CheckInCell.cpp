/*
 * Builds the pictures of the check-in feature: a day cell, a row showing a claimed amount, and the
 * layer that celebrates the claim with that row. Each create passes the result of its private init
 * to the engine's finishCreate, and init gives up as soon as a needed picture is missing. The
 * celebration creates the row, scales it up and then removes itself, while its sound is tied to
 * entering and leaving the scene.
 */
#include "Classes/hall/scenes/CheckInCell.h"

#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/NumberLabel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Label.h"
#include "platform/engine/VisibleRect.h"

#include <algorithm>
#include <string>

using engine::Vec2;

namespace {

// Text colour of a day that is not yet due; the two bright colours below serve claimed and
// claimable days alike.
constexpr engine::Color3B kDim{231, 225, 214};
constexpr engine::Color3B kDayBright{238, 253, 199};
constexpr engine::Color3B kAmountBright{255, 219, 53};

}  // namespace

// --- the day cell --------------------------------------------------------------------------

CCheckInCell* CCheckInCell::create(int day, int amount, int type, int state) {
    // Checked before anything is allocated, because init uses the state as an index into kPlanes
    // without a check of its own.
    if (state != kNotYet && state != kClaimed && state != kToClaim) return nullptr;
    auto* cell = new CCheckInCell();
    return engine::finishCreate(cell, cell->init(day, amount, type, state));
}

bool CCheckInCell::init(int day, int amount, int type, int state) {
    // In the order of the State values 0, 1 and 2; a change to the enum must be matched here.
    static const char* const kPlanes[] = {"checkin_plane_notcheck.png", "checkin_plane_checked.png",
                                          "checkin_plane_tocheck.png"};
    if (!initWithSpriteFrameName(kPlanes[state])) return false;
    const engine::Size size = getContentSize();
    // A claimed day keeps the bright look and is told apart by the cover laid over it.
    const bool bright = state != kNotYet;
    engine::Label* dayText = engine::Label::create(fillString("HLS_CHECKIN_DAY", {day}), "Arial", 24);
    dayText->setAnchorPoint(Vec2(0.5f, 1));
    dayText->setPosition(size.width / 2, 220);
    dayText->setColor(bright ? kDayBright : kDim);
    addChild(dayText, 1);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(
        bright ? "checkin_icon_enable.png" : "checkin_icon_disable.png");
    if (!icon) return false;
    icon->setPosition(size.width / 2, size.height / 2 + 5);
    addChild(icon, 1);
    // Only silver (1) and score (6) have a text here; for another type the cell shows its icon
    // without an amount.
    if (type == 1 || type == 6) {
        engine::Label* amountText = engine::Label::create(
            fillString(type == 1 ? "HLS_CHECKIN_DEPOSITE" : "HLS_CHECKIN_SCORE", {amount}),
            "Arial", 27);
        amountText->setAnchorPoint(Vec2(0.5f, 0));
        amountText->setPosition(size.width / 2, 23);
        amountText->setColor(bright ? kAmountBright : kDim);
        addChild(amountText, 1);
    }
    // Made for each state and merely hidden when the day is not claimed, so the cell always has a
    // child under kCoverTag.
    engine::Sprite* cover = engine::Sprite::createWithSpriteFrameName("checkin_cover.png");
    if (!cover) return false;
    const engine::Size coverSize = cover->getContentSize();
    // Width and height are scaled separately to fit the plane: for a plane 160 wide and a cover 80
    // wide the horizontal factor is 1.01 * 160 / 80 = 2.02. The cover ends slightly wider and
    // slightly lower than the plane.
    cover->setScale(1.01f * size.width / coverSize.width, 0.95f * size.height / coverSize.height);
    cover->setAnchorPoint(Vec2(0, 0));
    cover->setVisible(state == kClaimed);
    // The depths keep the order of layers: texts and icon at 1, the cover over them at 2, the mark
    // of today on top at 3.
    addChild(cover, 2, kCoverTag);
    if (state == kToClaim) {
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("checkin_icon_tocheck.png");
        if (!mark) return false;
        mark->setAnchorPoint(Vec2(1, 0));
        mark->setPosition(size.width - 5, 5);
        addChild(mark, 3);
    }
    return true;
}

// --- the claimed amount --------------------------------------------------------------------

SuccessLabel* SuccessLabel::create(int amount, int type) {
    auto* label = new SuccessLabel();
    return engine::finishCreate(label, label->init(amount, type));
}

bool SuccessLabel::init(int amount, int type) {
    if (!engine::Node::init()) return false;
    engine::Sprite* plus = engine::Sprite::createWithSpriteFrameName("success_add.png");
    NumberLabel* digits = NumberLabel::createWithString(
        std::to_string(amount).c_str(), "success_number.plist", "success_number.png", "success_");
    if (!plus || !digits) return false;
    plus->setAnchorPoint(Vec2(0, 0));
    addChild(plus);
    // x is the right edge of what has been placed so far. With a plus 30 wide, digits 60 and a
    // unit 40, the digits start at 30, the unit at 90, and the total width is 130.
    float x = plus->getContentSize().width;
    const float height = digits->getContentSize().height;
    digits->setAnchorPoint(Vec2(0, 0));
    digits->setPosition(x, 0);
    addChild(digits);
    x += digits->getContentSize().width;
    const char* unit = type == 1 || type == 5 ? "success_deposit.png"
                       : type == 6            ? "success_score.png"
                                              : nullptr;
    if (unit) {
        engine::Sprite* unitPicture = engine::Sprite::createWithSpriteFrameName(unit);
        if (!unitPicture) return false;
        unitPicture->setAnchorPoint(Vec2(0, 0));
        unitPicture->setPosition(x, 0);
        addChild(unitPicture);
        x += unitPicture->getContentSize().width;
    }
    // The parts are placed by hand, so the size has to be set by hand too; the celebration's
    // centre anchor depends on it to put the row in the middle of the screen.
    setContentSize(engine::Size(x, height));
    return true;
}

// --- the celebration -----------------------------------------------------------------------

CheckinSuccessLayer* CheckinSuccessLayer::create(int amount, int type) {
    auto* layer = new CheckinSuccessLayer();
    return engine::finishCreate(layer, layer->init(amount, type));
}

bool CheckinSuccessLayer::init(int amount, int type) {
    if (!engine::Layer::init()) return false;
    SuccessLabel* label = SuccessLabel::create(amount, type);
    if (!label) return false;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(engine::VisibleRect::center());
    // Starts at nothing for the ScaleTo below, which runs for one second to full size; the
    // back-out easing overshoots a little before it settles.
    label->setScale(0);
    addChild(label);
    label->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::ScaleTo::create(1, 1)),
         engine::CallFunc::create([this] {
             // Removal may drop the last reference to the layer, and with it the label whose
             // action is running this function. The guard keeps the layer alive until the function
             // returns.
             engine::RefGuard keep(this);
             removeFromParent();
         })}));
    return true;
}

void CheckinSuccessLayer::onEnter() {
    engine::Layer::onEnter();
    // The effect loops, so its id must be kept: onExit needs it to stop the sound, which would
    // otherwise outlast the layer.
    effect_ = AudioEngine::shareAudioEngine()->playHallEffect("chouma", true);
}

void CheckinSuccessLayer::onExit() {
    AudioEngine::shareAudioEngine()->stopEffect(effect_);
    engine::Layer::onExit();
}
