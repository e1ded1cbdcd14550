// The play stage's sounds, tips and counts on the online table: the throw and card-type
// voices, pass voices and pictures, the count of thrown cards, the other seats' remaining
// counts with the ten-left voice, and the tip when nothing beats the table.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/ui/NumberLabel.h"
#include "game/framework/GameAudio.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameRuleManager.h"
#include "game/framework/CCard.h"
#include "game/framework/GameWinApp.h"
#include "game/table/CGameScene.h"
#include "game/table/GameManager.h"
#include "game/table/HandActions.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

// The tags in this block let a later call find and remove the earlier picture, since these nodes
// stay in the scene after they have faded or hidden.
constexpr int kNoBiggerTag = 35;
constexpr int kPassPictureTag = 36;
constexpr int kCountFlashTag = 71;
constexpr int kCountCaptionTag = 10096;
constexpr int kCountDigitsTag = 10097;
// The value SK_GetCardPRIEx must give, called with 1 and 0, for holdsBigJoker to accept a card.
constexpr int kBigJokerPri = 22;
// The card index compared with the first thrown card in playCardTypeEffect; a match rules out both
// special voices there.
constexpr int kThreeIndex = 2;
constexpr int kTenLeft = 10;

// The clamp keeps the search within SK_HAND_SLOTS entries whatever count the unit carries; a
// negative count reads as an empty unit and gives false.
bool holdsCard(const _tagUNITE_TYPE& unit, int id) {
    const int n = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    return std::find(unit.cards, unit.cards + n, id) != unit.cards + n;
}

bool holdsBigJoker(const _tagUNITE_TYPE& unit) {
    const int n = std::clamp(unit.count, 0, SK_HAND_SLOTS);
    return std::any_of(unit.cards, unit.cards + n,
                       [](int id) { return SK_GetCardPRIEx(id, 1, 0) == kBigJokerPri; });
}

}  // namespace

// A seat's anchor: its ready icon, for the own seat the centre raised by ownRise above it.
Vec2 CGameScene::seatAnchor(int drawIndex, float ownRise) {
    // Without an icon the screen centre stands in for it. ownRise counts for draw index 0 alone:
    // with the icon at y 200 and a rise of 120, the anchor is at y 320.
    engine::Node* icon = getChildByTag(kFirstReadyTag + drawIndex);
    const Vec2 at = icon ? icon->getPosition() : VisibleRect::center();
    if (drawIndex == 0) return Vec2(VisibleRect::center().x, at.y + ownRise);
    return at;
}

// Runs while the seat's count still includes the cards being thrown, because the remainder is
// worked out here by subtraction.
void CGameScene::prepareCardThrow(const _tagCARDS_THROW* record) {
    handactions::sound("Snd_Throw");
    const int seat = RUL_GetDrawIndexByChairNO(record->chair);
    // The card manager counts the other seats; the own seat's count is its hand.
    GameManager* manager = getGameManager();
    const int before = seat == 0 ? manager->GetIMHandCount() : manager->GetCardsNum(seat);
    const int left = before - record->unite.count;
    // When the throw brings the seat to between one and ten cards and its ten-left voice has not
    // played, the card-type voice is held back so the two do not overlap. 14 cards less 5 leaves
    // 9, which qualifies; throwing the last card leaves 0 and keeps the type voice. The ten-left
    // voice itself comes from PlayRemainTenCardsSound.
    const bool tenLeftVoice = ruleManager_->CanPlaySoundRemain10() && left >= 1 &&
                              left <= kTenLeft && remainTenPlayed_[seat] != 1;
    if (!tenLeftVoice) playCardTypeEffect(record);
    clearCardTypeAnimation();
    removePassPicture();
}

// The picture from showPassTip fades out but is not removed by its own action, so it is taken away
// here when the next cards are thrown.
void CGameScene::removePassPicture() {
    if (engine::Node* pass = getChildByTag(kPassPictureTag)) {
        pass->stopAllActions();
        removeChild(pass);
    }
}

void CGameScene::playCardTypeEffect(const _tagCARDS_THROW* record) {
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfoEx();
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!pub || !start) return;
    const _tagUNITE_TYPE& thrown = record->unite;
    const int sex = chairSex(record->chair);
    // A standing chair of -1 means there is nothing on the table to beat, so the throw is a lead.
    const bool standing = pub->standingChair != -1;
    // The two special voices are for a throw that answers a unit on the table with at least as
    // many cards. pub->unite must therefore still hold the beaten unit, not the new one.
    if (ruleManager_->CanMieBaoAndWang() && standing && thrown.count >= pub->unite.count) {
        const bool strong = holdsCard(thrown, start->soldierCard) || holdsBigJoker(thrown);
        const bool firstIsTwo = thrown.count > 0 && SK_GetCardIndexEx(thrown.cards[0], 0) == kThreeIndex;
        // The soldier card is tested before the big joker, so a beaten unit holding both gets
        // "game_miebao". A throw that itself holds either card, or starts with the excluded index,
        // falls through to the ordinary voices.
        if (!strong && !firstIsTwo && holdsCard(pub->unite, start->soldierCard)) {
            GameAudio::shareGameAudio()->playEffect("game_miebao", sex, false);
            return;
        }
        if (!strong && !firstIsTwo && holdsBigJoker(pub->unite)) {
            GameAudio::shareGameAudio()->playEffect("game_miedawang", sex, false);
            return;
        }
    }
    // Without the rule the mark is simply true; with it, the game manager's current state decides.
    const bool mark = ruleManager_->UnShowHuangPaiFlag() ? getGameManager()->isShowHuangPai() : true;
    // A lead is voiced by its card type, an answer through the call for beating the table.
    if (!standing) {
        GameAudio::shareGameAudio()->playEffect(thrown, sex, start->soldierCard, mark);
    } else {
        GameAudio::shareGameAudio()->playeBiggerEffect(thrown, sex, start->soldierCard, mark);
    }
}

void CGameScene::playCardPassEffect(int chair) {
    const bool mandarin = GameAudio::shareGameAudio()->getLanguage() == GameAudio::kMandarin;
    const bool female = chairSex(chair) == 1;
    // The number of pass recordings to draw from: four in Mandarin for both sexes, otherwise five
    // for sex 1 and three for the rest.
    const int variants = mandarin ? 4 : (female ? 5 : 3);
    playVoice(("pass_" + std::to_string(handactions::randomOf(variants))).c_str(), chair);
}

void CGameScene::showPassTip(int chair) {
    const int index = RUL_GetDrawIndexByChairNO(chair);
    if (index < 0 || index > 4) return;
    // All seats share one tag, so a new pass replaces the picture of the one before. It holds for
    // 0.6 seconds and fades over 0.8.
    engine::Sprite* pass = handactions::replaceSprite(this, kPassPictureTag, "game_passpic.png", 5,
                                                      seatAnchor(index, 120));
    if (!pass) return;
    pass->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.6f), engine::FadeOut::create(0.8f)}));
}

void CGameScene::showNoBiggerTip() {
    // The previous tip is still a child after its fade, so it is removed before the new one takes
    // its tag.
    removeChildByTag(kNoBiggerTag);
    engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName("game_biggertip.png");
    if (!tip) return;
    tip->setAnchorPoint(Vec2(0.5f, 0));
    if (getChildByTag(kFirstReadyTag)) {
        tip->setPosition(VisibleRect::center().x, VisibleRect::bottom().y + 10);
    }
    addChild(tip, 6, kNoBiggerTag);
    tip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::FadeOut::create(1.0f)}));
}

void CGameScene::showThrowCardsCount(int drawIndex, int count) {
    // Throws of up to three cards show no count; four is the first that does.
    if (drawIndex < 0 || drawIndex > 5 || count <= 3) return;
    // Only the five seats have a thrown-card node to stand by.
    engine::Node* thrown = drawIndex < GameManager::kSeats ? getGameManager()->getThrownBatch(drawIndex) : nullptr;
    if (!thrown) return;
    const Vec2 at = thrown->getPosition();
    const engine::Size size = thrown->getContentSize();
    Vec2 point;
    if (drawIndex == 0) {
        // The own count rises 45 for each further row of eight cards. For 20 cards, 20 / 8.0 = 2.5
        // rounds up to 3 rows, giving 2 x 45 + 100 = 190, or 175 after the common drop of 15. The
        // float divisor matters: integer division would leave nothing to round up.
        point = Vec2(at.x, at.y + (std::ceil(count / 8.0f) - 1) * 45 + 100);
    } else if (drawIndex <= 2) {
        // Seats 1 and 2 have the count to the right of their cards, seats 3 and 4 to the left.
        point = Vec2(at.x + size.width + 50, at.y - size.height / 2);
    } else {
        point = Vec2(at.x - size.width - 55, at.y - size.height / 2);
    }
    point.y -= 15;
    // Builds a separate sequence for the caption and the digits. The fixed steps take 0.38
    // seconds, so with their holds the caption lasts 1.08 seconds and the digits 1.03.
    auto pop = [](float hold) {
        return engine::Sequence::create(
            {engine::ScaleTo::create(0.08f, 1.5f), engine::DelayTime::create(0.1f),
             engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(hold),
             engine::FadeOut::create(0.1f), engine::Hide::create()});
    };
    removeChildByTag(kCountCaptionTag);
    if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("Throw_Zhang.png")) {
        caption->setAnchorPoint(Vec2(0, 0));
        caption->setPosition(point.x + 3, point.y);
        addChild(caption, 6, kCountCaptionTag);
        caption->runAction(pop(0.7f));
    }
    removeChildByTag(kCountDigitsTag);
    if (NumberLabel* digits = NumberLabel::create("game_numandshareicon.plist",
                                                  "game_numandshareicon.png", "Throw_Number_")) {
        digits->setNumber(count);
        // The digits are anchored at their right edge and the caption at its left, 3 to either
        // side of the point, so a longer number grows leftwards and the gap stays 6.
        digits->setAnchorPoint(Vec2(1, 0));
        digits->setPosition(point.x - 3, point.y);
        addChild(digits, 6, kCountDigitsTag);
        digits->runAction(pop(0.65f));
    }
    removeChildByTag(kCountFlashTag);
    // The sheet must be loaded before the flash sprite and its frames are asked for by name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("throwcount_animation.plist");
    if (engine::Sprite* flash = handactions::replaceSprite(this, kCountFlashTag, "pzdh_1.png", 6,
                                                           point + Vec2(0, 25))) {
        // The flash stays hidden for 0.1 seconds, so it starts while the digits are at full size,
        // then runs six frames of 0.06 seconds and hides again.
        flash->setVisible(false);
        flash->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::Show::create(),
             engine::Animate::create(handactions::frames("pzdh_", 1, 6, 0.06f)),
             engine::Hide::create()}));
    }
}

void CGameScene::UpdateOtherCardsCountInUI(int drawIndex, int count) {
    // Draw index 0 is left out, as the own seat has no remaining-count label here.
    if (drawIndex < 1 || drawIndex > 4) return;
    engine::Node* label = getChildByTag(GameManager::kRemainTag + drawIndex);
    engine::Node* back = getChildByTag(GameManager::kSmallBackTag + drawIndex);
    int fewest = 0, most = 0;
    // ShowRemainCards has to come first in the condition, because it fills in the limits the next
    // tests read. Both limits are inclusive: with 1 to 10, a count of 12 hides label and card
    // back, and 9 shows them.
    const bool shown = ruleManager_->ShowRemainCards(fewest, most) && fewest <= count &&
                       count <= most && count > 0;
    if (label) label->setVisible(shown);
    if (back) back->setVisible(shown);
    if (!shown) return;
    if (auto* digits = dynamic_cast<NumberLabel*>(label)) digits->setNumber(count);
    // Reached whenever a count is shown; the played flag inside keeps the voice from repeating at
    // each update.
    PlayRemainTenCardsSound(drawIndex);
}

// The nodes are hidden, not removed, and the played flags stay, so showing the counts again does
// not bring the voice back.
void CGameScene::HideCardsRemainCounts() {
    for (int index = 1; index <= 4; ++index) {
        for (int tag : {GameManager::kRemainTag + index, GameManager::kSmallBackTag + index}) {
            if (engine::Node* node = getChildByTag(tag)) node->setVisible(false);
        }
    }
}

// Does not check the count itself: the caller decides when the voice is due. The flag set at the
// end silences later calls for the seat and also lets prepareCardThrow play the card-type voice
// again.
void CGameScene::PlayRemainTenCardsSound(int drawIndex) {
    if (drawIndex < 0 || drawIndex >= GameManager::kSeats || remainTenPlayed_[drawIndex] == 1) return;
    const int chair = RUL_GetChairNOByDrawIndex(drawIndex);
    playVoice(("game_remainten_" + std::to_string(handactions::randomOf(2))).c_str(), chair);
    remainTenPlayed_[drawIndex] = 1;
}

// The caller's tag decides what is replaced: a second tip under the same tag takes the first one's
// place. The tip is gone from view after 2 + 1 = 3 seconds, though its node stays.
void CGameScene::OPE_ShowTipsAni(int tag, const char* frame) {
    engine::Sprite* tip =
        handactions::replaceSprite(this, tag, frame, 6, VisibleRect::center() + Vec2(0, 30));
    if (!tip) return;
    tip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::FadeOut::create(1.0f)}));
}
