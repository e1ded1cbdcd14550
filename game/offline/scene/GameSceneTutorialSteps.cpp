// The tutorial's steps: each kind of the script performed on the offline table's views.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/ui/AudioEngine.h"
#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/scene/GameSceneTutorial.h"
#include "game/offline/scene/TeachLayer.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/GameManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

// Stage bits within start->status. Receiving the cards adds kCallStage, the player's call swaps it
// for kDeclareStage, and the hidden-bao step swaps that for kThrowStage, so the other bits of the
// word survive each change.
constexpr unsigned kCallStage = 0x200000;
constexpr unsigned kDeclareStage = 0x400000;
constexpr unsigned kThrowStage = 0x100;
constexpr int kHuangRank = 119;  // the card whose rank the call marks
constexpr int kRevolution = 3;   // a chair's declaration word after it revolts
// A chair's declaration word that showPlaceMark turns into kRevolution once the chair has its
// place.
constexpr int kRevolutionAsked = 4;
constexpr const char* kChuChangAnimation = "ChuChang_Animation_Long";

engine::Action* sequence(std::vector<engine::FiniteTimeAction*> steps) {
    return engine::Sequence::create(std::move(steps));
}

}  // namespace

// --- the chain ----------------------------------------------------------------------------------

void GameSceneTutorial::TutorialsStep() {
    // One pass of the chain: fetch a step, perform it, then arm a timer for the next one or leave
    // that to an event. Every path forward, whether timer, button or animation end, comes back
    // through here, so the resets below hold for each step whatever started it.
    _tagXSYD_STEP_INFO step;
    std::memset(&step, 0, sizeof step);
    // Zero counts as a real hint number, so "no hint" has to be set to -1 after the memset and
    // before the script fills the step.
    step.hint = step.hintSub = -1;
    // Cards are locked at the start of each step; only kXsydPickCards unlocks them, and the
    // following step locks them again.
    cardsClickable_ = 0;
    // Drops a timer still pending from the previous step. Without this, a step started early by a
    // button or an animation would be followed by a second one when the old timer fired.
    unschedule("tutorial-step");
    const int kind = script_->GetNextStep(step);
    lastKind_ = kind;
    // Recorded before the step is performed, so code called from perform already sees the state of
    // this step and not of the last one.
    waitsForPlayer_ = kind != kXsydOver && step.wait == kXsydPlayer;
    if (step.hint < 0) teach_->hideTeachHint();  // a step without a hint shows no bubble
    perform(kind, step);
    // The final step arms no timer, which ends the chain.
    if (kind != kXsydOver) goOn(step.wait);
}

// Turns the step's wait into a timer. The next step runs from the scheduler even for kXsydNext
// (0.1 s), so a run of such steps doesn't nest one TutorialsStep call inside another.
void GameSceneTutorial::goOn(int wait) {
    float delay = -1;
    switch (wait) {
        case kXsydNext:
            delay = kNextStepDelay;
            break;
        case kXsydLong:
            delay = script_->GetWaitTimeLong();
            break;
        case kXsydShort:
            delay = script_->GetWaitTimeShort();
            break;
        default:
            return;  // the player's button, touch or an animation's end goes on
    }
    // The key must match the one TutorialsStep unschedules, or a pending timer could no longer be
    // cancelled.
    scheduleOnce(
        "tutorial-step", [this](float) { TutorialsStep(); }, delay);
}

// With closeSpotlight the current spotlight goes away, so a step that opens its own must call this
// first and open it afterwards.
void GameSceneTutorial::showHint(const _tagXSYD_STEP_INFO& step, bool closeSpotlight) {
    if (closeSpotlight) teach_->setClippingNode(nullptr);
    teach_->showTeachHint(script_->GetHintPrefix().c_str(), step.hint, step.hintSub);
}

void GameSceneTutorial::perform(int kind, const _tagXSYD_STEP_INFO& step) {
    // The split relies on the order of the kinds: those from kXsydPickCards to kXsydResult must
    // lie together, with no exchange or call kind between them. A kind that neither switch knows
    // does nothing.
    if (kind >= kXsydPickCards && kind <= kXsydResult) return performPlay(kind, step);
    performCall(kind, step);
}

// --- the exchange, the call and the declarations -----------------------------------------------

void GameSceneTutorial::performCall(int kind, const _tagXSYD_STEP_INFO& step) {
    GameManager* manager = getGameManager();
    // The table's shared start record. The steps write the stage, king, guard and identities here
    // because the referee, which would otherwise report them, is not running the hand.
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    switch (kind) {
        case kXsydHint:
            if (step.clockHidden) showNode(kClockTag, false);
            showHint(step, true);
            break;
        case kXsydBuy3: {
            teach_->setClippingNode(nullptr);
            _tagBuy3 buy3;
            std::memset(&buy3, 0, sizeof buy3);
            script_->GetBuy3Data(buy3);
            // Called with the base class's name on purpose: this class's own override only counts
            // the notice and drops it, so an unqualified call would show nothing.
            SinglePlayerGame::NTF_DealOverStartBuy3(&buy3);
            // A plain assignment, unlike the |= of later steps: any stage bits set before the
            // exchange are wiped.
            start->status = SK_TABLE_BUY3;
            break;
        }
        case kXsydYield:
            showSign(kWaitSignTag, "wait_dengji.png", waitSignPlace());
            manager->OPE_UnGrayCard();
            // Ten seconds for another chair; if the step names chair 0, moveClock stops and hides
            // the clock instead.
            moveClock(step.chair, 10);
            showHint(step, step.spotlight != 0);
            break;
        case kXsydReceive:
            manager->OPE_UnGrayCard();
            manager->OPE_UnSelectCards();
            manager->OPE_AddCardByID(step.cards, step.cardCount);
            // The negative time stops and hides the clock, as the player may take as long as they
            // like.
            moveClock(0, -1);
            start->status |= kCallStage;
            // Holds only until the player calls; menuBtnDengJiCallback then replaces it with the
            // script's soldier card.
            start->soldierCard = kHuangRank;  // the rank the call is about
            OPE_ShowDengJiButton(true);
            // Sorted after the received cards were added, so they take their places among the old
            // ones.
            manager->OPE_SortHand();
            showHint(step, true);
            break;
        // Two steps share the button work. The first also raises the script's cards in the hand,
        // the second explains the button with a hint; both end with the spotlight on it.
        case kXsydSelectDengJi:
        case kXsydDengJi:
            if (kind == kXsydSelectDengJi) {
                manager->selectAICardsEx(manager->getArrayByIDs(step.cards, step.cardCount));
            } else {
                showHint(step, true);
            }
            // Enabled before the spotlight opens on it (the call menu showed it disabled).
            if (engine::MenuItem* dengJi = item(kCallMenuTag, kDengJiTag)) dengJi->setEnabled(true);
            spotlightItem(kCallMenuTag, kDengJiTag);
            break;
        case kXsydWaitBao:
            showHint(step, true);
            // Takes the place of the sign from kXsydYield, as both use the same tag; the
            // hidden-bao step removes it.
            showSign(kWaitSignTag,
                     scriptNumber_ == kScriptBieLiu ? "wait_show_GeMingAndMingAn.png"
                                                    : "wait_show_baozi.png",
                     waitSignPlace());
            GameAudio::shareGameAudio()->playEffect("Snd_Start", GameAudio::kNoVoiceFolder, false);
            showNode(kClockTag, false);
            manager->OPE_UnGrayCard();
            manager->OPE_UnSelectCards();
            AudioEngine::shareAudioEngine()->playPressEffect();
            break;
        case kXsydHiddenBao:
            showSign(kWaitSignTag, nullptr, Vec2());
            manager->OPE_UnGrayCard();
            for (int seat = 0; seat < SK_CHAIRS; ++seat) {
                manager->OPE_ShowBuy3BatchByChairNo(seat, false);
            }
            showNode(kBaoMenuTag, false);
            start->baoKind = 2;
            start->identities[0] = SK_IDENTITY_KING;
            // Declaring ends and throwing begins in one write: a status of 0x400000 becomes 0x100,
            // and unrelated bits stay as they are.
            start->status = (start->status & ~kDeclareStage) | kThrowStage;
            start->currentChair = 0;
            showNode(kClockTag, false);
            // The end of this tip calls TutorialsStep, so the script's step should wait for the
            // player; a timed wait shorter than the tip would move the script on twice.
            ShowBaoziYinshengTip();
            GameAudio::shareGameAudio()->playEffect("Snd_ArrageTable", GameAudio::kNoVoiceFolder,
                                                    false);
            break;
        case kXsydStartThrow:
            start->status |= kThrowStage;
            break;
        case kXsydRevolt:
            // The chair indexes geMing below, so a step with another flag or a chair out of range
            // is skipped whole.
            if (step.flagF != 1 || step.chairA < 0 || step.chairA >= SK_CHAIRS) break;
            start->geMing[step.chairA] = kRevolution;
            if (engine::Node* plate = getChildByTag(getPlayerTagByChair(step.chairA))) {
                showSign(kGeMingTipTag, "pic_GeMing_tip.png", plate->getPosition() + Vec2(180, 60));
                // The lookup can't come back empty, as showSign has just added the sign under this
                // tag. The sign removes itself after 2.0 + 0.5 seconds.
                getChildByTag(kGeMingTipTag)
                    ->runAction(
                        sequence({engine::DelayTime::create(2.0f), engine::FadeOut::create(0.5f),
                                  engine::RemoveSelf::create()}));
            }
            showPlateIdentity(step.chairA, SK_IDENTITY_OPPONENT);
            GameAudio::shareGameAudio()->playEffect("Snd_GeMing", sexOf(step.chairA), false);
            break;
        default:
            break;
    }
}

// Shows the call menu with the deng-ji item disabled and the rang-wei item enabled. The deng-ji
// item stays disabled until a later step enables it and opens the spotlight on it.
void GameSceneTutorial::OPE_ShowDengJiButton(bool on) {
    showNode(kCallMenuTag, on);
    if (!on) return;
    for (int tag : {int(kDengJiTag), int(kRangWeiTag)}) {
        engine::MenuItem* button = item(kCallMenuTag, tag);
        if (!button) continue;
        button->setEnabled(tag == kRangWeiTag);
        // Half the height is added so that items of different heights share a lower edge: with a
        // height of 80 the item sits 245 above the visible bottom.
        button->setPositionY(VisibleRect::bottom().y + 205 + button->getContentSize().height / 2);
    }
    if (Clock* clock = getClock()) {
        clock->setPosition(VisibleRect::center());
        clock->setVisible(false);
    }
}

// The player calls: the king is chair 0, the script's guard partners it.
void GameSceneTutorial::menuBtnDengJiCallback(engine::Ref*) {
    // Undoes what the call steps put up (spotlight, wait sign, grey and raised cards, menu) before
    // the record changes. It doesn't call TutorialsStep itself: the animation started at the end
    // does so when it is over.
    teach_->setClippingNode(nullptr);
    showSign(kWaitSignTag, nullptr, Vec2());
    GameManager* manager = getGameManager();
    manager->OPE_UnGrayCard();
    manager->OPE_UnSelectCards();
    OPE_ShowDengJiButton(false);
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    start->status = (start->status & ~kCallStage) | kDeclareStage;
    start->king = 0;
    start->soldierCard = script_->GetSoldierCardId();
    // The guard is recorded now, but only the king's plate is marked; the guard's identity stays
    // unseen until baozishowIdentify.
    start->guard = script_->GetGuardChair();
    start->identities[0] = SK_IDENTITY_KING;
    showPlateIdentity(0, SK_IDENTITY_KING);
    OPE_ShowDengJiAnimation(0);
}

void GameSceneTutorial::OPE_ShowDengJiAnimation(int chair) {
    if (chair < 0 || chair > 5) return;
    // Removes what an earlier run may have left, so each tag names one sprite at most.
    removeChildByTag(kDengJiSpriteTag);
    removeChildByTag(kChuChangTag);
    char frame[64];
    // Sex 1 picks picture 1 and any other value picture 0. sexOf gives 0 for chair 0, so the
    // player's own call shows picture 0.
    std::snprintf(frame, sizeof frame, "game_ren_huang_xiao_%d.png", sexOf(chair) == 1 ? 1 : 0);
    engine::Sprite* king = engine::Sprite::createWithSpriteFrameName(frame);
    king->setScale(0.7f);
    king->setPosition(VisibleRect::center() + Vec2(0, 70));
    king->setOpacity(0);
    addChild(king, 7, kDengJiSpriteTag);
    // The script goes on after 0.15 + 0.4 + 1.0 + 0.2 = 1.75 seconds, when the callback at the end
    // of the sequence runs.
    king->runAction(sequence(
        {engine::DelayTime::create(0.15f), engine::FadeIn::create(0.4f),
         engine::DelayTime::create(1.0f), engine::FadeOut::create(0.2f), engine::Hide::create(),
         engine::CallFunc::create([this] { DengjiAnimationOverCallback(); })}));
    engine::Sprite* entrance =
        engine::Sprite::createWithSpriteFrameName("Animation_ChuChang_long0.png");
    entrance->setPosition(VisibleRect::center() + Vec2(0, 80));
    entrance->setVisible(false);
    addChild(entrance, 6, kChuChangTag);
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    // The cache is shared, so the six frames are put together on the first call and reused
    // afterwards.
    if (!cache.animationByName(kChuChangAnimation)) {
        std::vector<std::string> frames;
        for (int i = 0; i < 6; ++i)
            frames.push_back("Animation_ChuChang_long" + std::to_string(i) + ".png");
        cache.addAnimation(engine::Animation::create(frames, 0.1f), kChuChangAnimation);
    }
    // Runs under the king (z 6 against 7) and ends first: 0.2 + 6 × 0.1 + 0.05 = 0.85 seconds. It
    // has no callback, so it doesn't affect the script.
    entrance->runAction(
        sequence({engine::DelayTime::create(0.2f), engine::Show::create(),
                  engine::Animate::create(cache.animationByName(kChuChangAnimation)),
                  engine::DelayTime::create(0.05f), engine::Hide::create()}));
    GameAudio::shareGameAudio()->playEffect("Snd_DengJi", sexOf(chair), false);
}

void GameSceneTutorial::DengjiAnimationOverCallback() {
    TutorialsStep();
}

// Stands for 2 seconds and fades for 1, then its callback takes the next step. The sprite is only
// faded out, not removed, until the next call clears the tag.
void GameSceneTutorial::ShowBaoziYinshengTip() {
    removeChildByTag(kHiddenBaoTipTag);
    engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName("game_baozi_yinsheng.png");
    tip->setPosition(VisibleRect::center() - Vec2(0, 80));
    addChild(tip, 6, kHiddenBaoTipTag);
    tip->runAction(
        sequence({engine::DelayTime::create(2.0f), engine::FadeOut::create(1.0f),
                  engine::CallFunc::create([this] { ShowBaoziYinshengTipCallback(); })}));
}

void GameSceneTutorial::ShowBaoziYinshengTipCallback() {
    TutorialsStep();
}
void GameSceneTutorial::ShowBaoZiTipCallback() {
    TutorialsStep();
}

// The wait signs stand a little over the centre, clear of the action buttons' row under it.
Vec2 GameSceneTutorial::waitSignPlace() {
    return VisibleRect::center() + Vec2(0, 14);
}

void GameSceneTutorial::showSign(int tag, const char* frame, Vec2 at) {
    removeChildByTag(tag);
    if (!frame) return;
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName(frame);
    sign->setPosition(at);
    addChild(sign, 6, tag);
}

// --- the play -----------------------------------------------------------------------------------

void GameSceneTutorial::performPlay(int kind, const _tagXSYD_STEP_INFO& step) {
    GameManager* manager = getGameManager();
    switch (kind) {
        case kXsydPickCards:
            // Before spotlightCards, because the hint may close the spotlight and would otherwise
            // close the new one.
            showHint(step, step.spotlight != 0);
            OPE_ShowButtons();
            spotlightCards(step.cards, step.cardCount);
            // Holds for this step only; the next TutorialsStep clears it.
            cardsClickable_ = 1;
            break;
        case kXsydSelectThrow:
            manager->selectAICardsEx(manager->getArrayByIDs(step.cards, step.cardCount));
            if (engine::MenuItem* throwItem = item(kPlayMenuTag, kThrowTag)) {
                throwItem->setEnabled(true);
            }
            spotlightItem(kPlayMenuTag, kThrowTag);
            break;
        case kXsydThrow:
            showHint(step, true);
            // The throw comes first and the marks follow it: shutOut marks chairC with placeD,
            // while out marks the thrower itself with placeE.
            someonethrowcards(step);
            if (step.shutOut) someonebeimen(step.chairC, step.placeD);
            // Its tip moves the script on when it ends, so a step with guard set should wait for
            // the player and not for a timer.
            if (step.guard) baozishowIdentify();
            if (step.out) someonethrowover(step.chairA, step.placeE);
            // Has to follow someonethrowcards, which starts the clock for the next chair and would
            // show it again.
            if (step.clockHidden) showNode(kClockTag, false);
            break;
        case kXsydOfferPass:
            showNode(kPlayMenuTag, true);
            for (int tag : {int(kPassTag), int(kHintItemTag), int(kThrowTag)}) {
                if (engine::MenuItem* button = item(kPlayMenuTag, tag)) button->setEnabled(true);
            }
            OPE_ShowButtons();
            showSign(kNoBiggerTipTag, "game_biggertip.png", VisibleRect::center() + Vec2(0, 150));
            showNode(kClockTag, false);
            // All three buttons are enabled, but the spotlight opens on the pass button alone.
            spotlightItem(kPlayMenuTag, kPassTag);
            break;
        case kXsydPlayerPass:
            showSign(kNoBiggerTipTag, nullptr, Vec2());
            showNode(kPlayMenuTag, false);
            // The player is chair 0 and the turn goes to the fixed chair 4; only newTrick comes
            // from the script here.
            someonepass(0, 4, step.newTrick != 0);
            teach_->setClippingNode(nullptr);
            break;
        case kXsydPass:
            someonepass(step.chairA, step.chairB, step.newTrick != 0);
            break;
        case kXsydClock:
            moveClock(step.chairA, kOtherTurnSeconds);
            showHint(step, true);
            break;
        case kXsydResult:
            showHint(step, true);
            clearPassMarks();
            showResultPlane();
            break;
        default:
            break;
    }
}

// The spotlight on the smallest rectangle around the listed cards; the others greyed.
void GameSceneTutorial::spotlightCards(const int* ids, int n) {
    // Walks the whole hand, so cards greed by an earlier step are unmasked again if they are
    // listed now. When none of the listed cards is in the hand, every card is greyed and the
    // spotlight stays as it was.
    const CardList listed = getCardManager()->getArrayByIDs(ids, n);
    engine::Rect box;
    bool first = true;
    for (CCard* card : getCardManager()->getHand()) {
        const bool chosen = std::find(listed.begin(), listed.end(), card) != listed.end();
        card->showMask(!chosen);
        if (!chosen) continue;
        engine::Rect r = card->boundingBox();
        // A card's box is relative to its parent, while the spotlight works in world space, so the
        // origin is converted before boxes are joined.
        if (engine::Node* parent = card->getParent())
            r.origin = parent->convertToWorldSpace(r.origin);
        // The first box is taken as it is; joining it with the empty starting box would stretch
        // the result to the origin.
        if (first) {
            box = r;
            first = false;
            continue;
        }
        // Boxes covering x 100 to 180 and x 140 to 220 join into one that starts at 100 and is 120
        // wide.
        const float minX = std::min(box.minX(), r.minX()), minY = std::min(box.minY(), r.minY());
        const float maxX = std::max(box.maxX(), r.maxX()), maxY = std::max(box.maxY(), r.maxY());
        box = engine::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    // Some listed card was found in the hand, so listed has a front element here.
    if (!first) teach_->setClippingNode(listed.front(), box);
}

void GameSceneTutorial::spotlightItem(int menu, int tag) {
    engine::MenuItem* target = item(menu, tag);
    // A missing item leaves the current spotlight alone.
    if (target) teach_->setClippingNode(target);
}

void GameSceneTutorial::moveClock(int chair, int seconds) {
    GUI_MoveClock(chair, seconds);
    // Checked after the move, so the clock ends up stopped and hidden whatever the move did:
    // moveClock(3, 15) leaves it running, moveClock(0, 15) and moveClock(2, -1) don't.
    if (chair == 0 || seconds < 0) {
        if (Clock* clock = getClock()) {
            clock->stop(true);
            clock->setVisible(false);
        }
    }
}

void GameSceneTutorial::someonethrowcards(const _tagXSYD_STEP_INFO& step) {
    const int chair = step.chairA;
    if (chair < 0 || chair >= SK_CHAIRS) return;
    // Bounds the copy into the fixed card array below, whatever count the step carries.
    const int n = std::clamp(step.cardCount, 0, SK_HAND_SLOTS);
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    _tagCARDS_THROW thrown;
    std::memset(&thrown, 0, sizeof thrown);
    thrown.userId = app->GetUserID();
    thrown.roomId = app->GetRoomID();
    thrown.tableNo = app->GetTableNO();
    thrown.chair = chair;
    thrown.nextChair = step.chairB;
    // Slots past the count must read as empty: a throw of three cards fills slots 0 to 2 and
    // leaves SK_CARD_NONE in the rest.
    std::fill(std::begin(thrown.unite.cards), std::end(thrown.unite.cards), SK_CARD_NONE);
    std::copy(step.cards, step.cards + n, thrown.unite.cards);
    thrown.unite.count = n;
    prepareCardThrow();
    GameManager* manager = getGameManager();
    // The views are indexed by seat, the records and voices by chair; mixing the two would draw
    // the cards at the wrong place.
    const int seat = RUL_GetDrawIndexByChairNO(chair);
    hidePassTip(chair);
    manager->clearThrowCards(seat);
    manager->createThrowCards(seat, thrown.unite);
    // For another chair only the number of cards left changes. The player's own cards are taken
    // out of the hand by id, the rest close up, and the buttons and spotlight go away.
    if (chair != 0) {
        manager->updateOtherCards(seat, n);
    } else {
        manager->removeThrowCards(thrown.unite.cards, n);
        manager->OPE_UnGrayCard();
        manager->adjustPostionAfterThrow();
        showNode(kPlayMenuTag, false);
        teach_->setClippingNode(nullptr);
    }
    _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    // Records whose cards now stand on the table; a pass that starts a new trick sets it back to
    // -1.
    pub->standingChair = chair;
    pub->unite = thrown.unite;
    GameAudio::shareGameAudio()->playEffect(thrown.unite, sexOf(chair),
                                            GetGameStartInfoEx()->soldierCard, false);
    moveClock(step.chairB, kOtherTurnSeconds);
}

void GameSceneTutorial::someonepass(int chair, int next, bool newTrick) {
    // Both chairs are checked before anything changes, so a bad step leaves table and record
    // untouched.
    if (chair < 0 || chair >= SK_CHAIRS || next < 0 || next >= SK_CHAIRS) return;
    if (newTrick) GetPublicInfo()->standingChair = -1;
    GameAudio::shareGameAudio()->playEffect("Snd_Pass", sexOf(chair), false);
    // The next chair's old pass tip and thrown cards are cleared along with the passer's cards,
    // leaving its place free for the coming move.
    hidePassTip(next);
    showPassTip(chair);
    clearCardTypeAnimation();
    getGameManager()->clearThrowCards(RUL_GetDrawIndexByChairNO(chair));
    getGameManager()->clearThrowCards(RUL_GetDrawIndexByChairNO(next));
    moveClock(next, next == 0 ? -1 : kOtherTurnSeconds);
}

// Callers must have checked the chair, as it indexes geMing and identities here.
void GameSceneTutorial::showPlaceMark(int chair, int place, const char* sound) {
    getGameManager()->OPE_ShowWinPlace(RUL_GetDrawIndexByChairNO(chair), place);
    GameAudio::shareGameAudio()->playEffect(sound, sexOf(chair), false);
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    const bool guardAndKing = start->king == chair && start->guard == chair;
    // With king 0 and guard 2, chair 3 finishing with word 4 goes to 3 and has its plate redrawn.
    // A chair that is king and guard at once keeps its 4.
    if (start->geMing[chair] == kRevolutionAsked && !guardAndKing) {
        start->geMing[chair] = kRevolution;
        showPlateIdentity(chair, start->identities[chair]);
    }
}

// The random voices come from the process-wide generator, reseeded with the time.
void GameSceneTutorial::someonebeimen(int chair, int place) {
    if (chair < 0 || chair >= SK_CHAIRS) return;
    srand48(static_cast<long>(platform::Clock::time()));
    char sound[48];
    if (chair == GetGameStartInfoEx()->king) {
        // A king whose sex is not 0 draws from voices 0 to 2, one with sex 0 from voices 0 and 1.
        // The number becomes part of the sound's name, so each value needs its sound.
        std::snprintf(sound, sizeof sound, "gameBeiMen_King_%ld",
                      lrand48() % (sexOf(chair) ? 3 : 2));
    } else {
        std::snprintf(sound, sizeof sound, "gameBeiMen_%ld", lrand48() % 2);
    }
    showPlaceMark(chair, place, sound);
}

void GameSceneTutorial::someonethrowover(int chair, int place) {
    if (chair < 0 || chair >= SK_CHAIRS) return;
    srand48(static_cast<long>(platform::Clock::time()));
    char sound[48];
    std::snprintf(sound, sizeof sound, "gameThrowOver_%ld", lrand48() % 2);
    showPlaceMark(chair, place, sound);
}

// The guard shows itself: the bao tip on its seat, every identity written and shown. The
// tip's end moves the script on.
void GameSceneTutorial::baozishowIdentify() {
    GameAudio::shareGameAudio()->playEffect("Sound_baozi", GameAudio::kNoVoiceFolder, false);
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    const int guard = script_->GetGuardChair();
    start->guard = guard;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        // The king is tested first, so a chair that is both king and guard is written as king.
        // With king 0 and guard 2, all chairs but those two become opponents.
        start->identities[chair] = chair == start->king ? SK_IDENTITY_KING
                                   : chair == guard     ? SK_IDENTITY_GUARD
                                                        : SK_IDENTITY_OPPONENT;
        showPlateIdentity(chair, start->identities[chair]);
    }
    removeChildByTag(kBaoTipTag);
    char frame[64];
    std::snprintf(frame, sizeof frame, "game_ren_bao_xiao_%d.png", sexOf(guard) == 1 ? 1 : 0);
    engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Node* plate = getChildByTag(getPlayerTagByChair(guard));
    // Without a plate for the guard the tip falls back to the centre, so its sequence still runs
    // and the script doesn't stall.
    tip->setPosition(plate ? plate->getPosition() + Vec2(60, 120) : VisibleRect::center());
    addChild(tip, 6, kBaoTipTag);
    // The next step comes after 0.3 + 0.3 + 1.0 = 1.6 seconds.
    tip->runAction(
        sequence({engine::ScaleTo::create(0.3f, 1.4f), engine::ScaleTo::create(0.3f, 1.0f),
                  engine::DelayTime::create(1.0f), engine::Hide::create(),
                  engine::CallFunc::create([this] { ShowBaoZiTipCallback(); })}));
}

// The script's result in a plane whose OK (item 5) the spotlight opens on.
void GameSceneTutorial::showResultPlane() {
    GetGameWinApp()->GameStop();
    GameAudio::shareGameAudio()->playEffect("Snd_win", GameAudio::kNoVoiceFolder, false);
    _tagGAME_WIN_RESULT result;
    std::memset(&result, 0, sizeof result);
    script_->GetWinResult(result, 0);
    std::string text;
    static const char* const kSides[] = {"皇帝", "保子", "反贼"};
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        // Keeps the index within the three labels: a side above 2 is shown as the last one, a
        // negative one as the first.
        const int side = std::clamp(result.sides[chair], 0, 2);
        char line[160];
        // The score is printed with its sign, so 3 reads +3 and zero reads +0.
        std::snprintf(line, sizeof line, "%d号位 %s    第%d名    %+d\n", chair, kSides[side],
                      result.places[chair], result.gameWin.scoreDiffs[chair]);
        text += line;
    }
    removeChildByTag(kResultTag);
    // Fully transparent: it only carries the board, label and menu, so removing kResultTag takes
    // them all away together.
    auto* plane = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    auto* board = engine::LayerColor::create(engine::Color4B(20, 30, 50, 255), 640, 420);
    // Half of 640 by 420 is taken off the centre, because the layer is placed by its lower left
    // corner.
    board->setPosition(VisibleRect::center() - Vec2(320, 210));
    plane->addChild(board);
    auto* label = engine::Label::create(text, "Arial", 30);
    label->setPosition(VisibleRect::center() + Vec2(0, 40));
    plane->addChild(label);
    engine::Menu* menu = engine::Menu::create();
    // At the origin, so the OK item's position can be given in the plane's own coordinates.
    menu->setPosition(0, 0);
    auto* ok = CMyMenuItemSprite::create("btn_exit_sure.png",
                                         [this](engine::Ref*) { onDialogDissmiss(0); });
    ok->setPosition(VisibleRect::center() - Vec2(0, 150));
    menu->addChild(ok, 0, kResultOkTag);
    plane->addChild(menu, 0, kDialogMenuTag);
    plane->setPosition(0, 0);
    addChild(plane, kResultZ, kResultTag);
    if (engine::Node* info = getChildByTag(kPlaneTag)) info->setVisible(false);
    teach_->setClippingNode(ok);
}
