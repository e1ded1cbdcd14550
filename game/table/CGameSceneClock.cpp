// The online table scene's turn clock: where it stands, what a time-out on the own turn plays
// in each stage of the hand, and trusteeship.
#include "common/session/HallEvents.h"
#include "game/framework/AnimationFiles.h"
#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CGameScene.h"
#include "game/table/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

constexpr int kRangWeiTag = 10085;  // in the deng-ji menu
constexpr int kAnBaoTag = 10091;    // in the ming/an menu
constexpr int kGeMingTag = 10100;   // in the ge-ming menu

void pressSound() { GameAudio::shareGameAudio()->playPressEffect(); }

}  // namespace

// --- placing and starting the clock ----------------------------------------------------------

// The own clock stands over the hand, higher over two rows; the others' beside their panel.
void CGameScene::placeClock(Clock* clock, int chair) {
    const engine::Size size = clock->getContentSize();
    const float noGameY = VisibleRect::bottom().y + 5 + cardManager_->getCardHeight() + 5 + 20 + 40;
    if (!GetGameWinApp()->IsGameRunning()) {
        clock->setPosition(VisibleRect::center().x, noGameY);
        return;
    }
    const int index = RUL_GetDrawIndexByChairNO(chair);
    if (index == 0) {
        const float rise = getGameManager()->GetIMHandCount() > kRowCards ? kTwoRowRise : 0;
        clock->setPosition(VisibleRect::center().x,
                           VisibleRect::rightBottom().y + 225 + size.height / 2 + rise - 15);
        return;
    }
    engine::Node* panel = getChildByTag(kFirstSeatTag + index);
    if (!panel || index < 1 || index > 4) return;
    const Vec2 at = panel->getPosition();
    const engine::Size box = panel->getContentSize();
    const float y = at.y + box.height / 2 - 25;
    if (index <= 2) {
        clock->setAnchorPoint(Vec2(0, 0.5f));
        clock->setPosition(at.x + box.width + 80, y);
    } else {
        clock->setAnchorPoint(Vec2(1, 0.5f));
        clock->setPosition(at.x - 80, y);
    }
}

// In the play stage the turn passes every chair from the current one to the target: each of
// them throws again, so what they threw before leaves the table.
void CGameScene::clearStepped(int chair) {
    CGameInfoEx* info = GetGameWinApp()->GetGameInfo();
    if (!info || !(info->GetStatus() & kPlayStage)) return;
    int at = info->GetCurrentChairNO();
    if (at < 0 || at >= GameManager::kSeats) return;
    for (int step = 0; at != chair && step < GameManager::kSeats; ++step) {
        at = RUL_GetNextChairNO(at);
        OPE_ClearTable(RUL_GetDrawIndexByChairNO(at));
    }
}

// The turn goes to the chair and the clock starts there (negative seconds: it stays as it
// is); false, and nothing changes, for a chair outside the table.
bool CGameScene::turnClockTo(int chair, int seconds, bool clearPassed) {
    Clock* clock = getClock();
    if (!clock) return false;
    CGameWinApp* app = GetGameWinApp();
    if (chair < 0 || chair >= app->GetTableChairCount()) {
        platform::log("CGameScene: the turn clock cannot go to chair %d, no chair of the table",
                      chair);
        return false;
    }
    clock->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (clearPassed) clearStepped(chair);
    if (CGameInfoEx* info = app->GetGameInfo()) info->SetCurrentChairNO(chair);
    if (seconds >= 0) {
        stopServerTick();
        const bool autoPlay = trusteeship_ && chair == app->GetChairNO();
        clock->start(seconds, static_cast<SkGame*>(this), &SkGame::OPE_GameClockZero,
                     autoPlay ? &SkGame::opeAutoPlay : nullptr);
    }
    clock->setVisible(true);
    return true;
}

void CGameScene::GUI_MoveClock(int chair, int seconds) {
    if (turnClockTo(chair, seconds, true)) placeClock(getClock(), chair);
}

void CGameScene::GUI_MoveClockWithoutVisible(int chair, int seconds) {
    if (!turnClockTo(chair, seconds, false)) return;
    Clock* clock = getClock();
    if (GetGameWinApp()->IsGameRunning()) {
        clock->setPosition(VisibleRect::left().x - 500, VisibleRect::bottom().y - 500);
    } else {
        clock->setPosition(VisibleRect::center().x - 320, VisibleRect::bottom().y + 5 +
                                                              cardManager_->getCardHeight() + 70);
    }
}

void CGameScene::handleClockStop() { startServerTick(); }

void CGameScene::OPE_HideClock() {
    if (Clock* clock = getClock()) {
        clock->stop(false);
        clock->setVisible(false);
    }
}

// --- the time-out ------------------------------------------------------------------------------

namespace {

bool shownIn(engine::Node* scene, int menuTag, int itemTag) {
    engine::Node* menu = scene->getChildByTag(menuTag);
    engine::Node* item = menu ? menu->getChildByTag(itemTag) : nullptr;
    return menu && item && menu->isVisible() && item->isVisible();
}

}  // namespace

void CGameScene::OPE_GameClockZero(Clock*) {
    CGameWinApp* app = GetGameWinApp();
    CGameInfoEx* info = app->GetGameInfo();
    if (app->IsLookOn() || !info) return;
    const unsigned status = info->GetStatus();
    const bool ownTurn = info->GetCurrentChairNO() == app->GetChairNO();
    if (ruleManager_->IsSupportQiangDu() && (status & SK_STATUS_QIANGDU)) {
        if (ownTurn) menuBtnBuQiangCallback(nullptr);
        return;
    }
    if (status & SK_STATUS_CALL) {
        if (ownTurn && shownIn(this, kDengJiMenuTag, kRangWeiTag)) answerDengJiByRule();
        return;
    }
    if (status & SK_STATUS_DECLARE) {
        if (!ownTurn) return;
        if (shownIn(this, kMingBaoMenuTag, kAnBaoTag)) OPE_AutoAnBao();
        if (ruleManager_->IsSupportGeMing() && shownIn(this, kGeMingMenuTag, kGeMingTag)) {
            OPE_AutoNotGeMing();
        }
        return;
    }
    if (!(status & kPlayStage) || !ownTurn) return;
    timeOutPlay();
    if (!trusteeship_) menuTrusteeshipCallback(nullptr);
    ++timeoutCount_;
}

// Deng ji with the selection, or rang wei, as the rule answers for a player who let it pass.
void CGameScene::answerDengJiByRule() {
    if (ruleManager_->IsGameClockZeroDengJiFirst()) {
        menuBtnDengJiCallback(nullptr);
    } else {
        OPE_AutoRangWei(0);
    }
}

// The own turn of the play stage ran out. Whatever it plays it sends something, so the hand
// never waits on a clock that has stopped: a refused hint passes, and a lead whose smallest
// unit is refused throws the lowest single card the check takes.
void CGameScene::timeOutPlay() {
    engine::Node* menu = getChildByTag(kPlayMenuTag);
    engine::MenuItem* throwButton = playButton(kThrowTag);
    if (!menu || !throwButton || !menu->isVisible() || !throwButton->isVisible()) {
        platform::log(" throw btn is hidden");
        return;
    }
    GameManager* manager = getGameManager();
    const CardList whole(manager->getHand().begin(), manager->getHand().end());
    auto throwCards = [&](const CardList& cards) {
        OPE_UnSelectCard();
        manager->selectCards(cards);
        OPE_ThrowCard();
    };
    if (!whole.empty() && OPE_CheckSelect(whole)) return throwCards(whole);
    if (isLeading()) {
        const CardList smallest = manager->opeSeclectMinUnite();
        OPE_HideButtons();
        if (!smallest.empty() && OPE_CheckSelect(smallest)) return throwCards(smallest);
        for (auto card = whole.rbegin(); card != whole.rend(); ++card) {
            if (OPE_CheckSelect(CardList{*card})) return throwCards(CardList{*card});
        }
        platform::log("CGameScene::timeOutPlay: the lead finds no card to throw");
        return;
    }
    OPE_UnSelectCard();
    manager->resetReMind();
    manager->reSetRemain();
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    if (!pub || RUL_IsFriend(pub->standingChair)) return OPE_PassCard();
    const CardList hint = manager->OnMyReMindEx(pub->unite);
    if (hint.empty() || timeoutCount_ == 0) return OPE_PassCard();
    manager->clearRemainList();
    manager->reSetRemain();
    if (!OPE_CheckSelect(hint)) return OPE_PassCard();
    OPE_HideButtons();
    throwCards(hint);
}

// --- trusteeship -----------------------------------------------------------------------------------

void CGameScene::menuTrusteeshipCallback(engine::Ref* sender) {
    if (sender) HallEvents::log("GAME_CLICK_TUOGUAN");
    OPE_HideInfoPlane();
    CGameInfoEx* info = GetGameWinApp()->GetGameInfo();
    if (!info || !(info->GetStatus() & kPlayStage)) return;
    trusteeship_ = !trusteeship_;
    Clock* clock = getClock();
    if (trusteeship_) {
        if (clock) clock->setTickCallback(&SkGame::opeAutoPlay);
        TgAnimation();
    } else {
        if (clock) clock->clearTickCallback();
        removeTrusteeship();
    }
    pressSound();
}

void CGameScene::TgAnimation() {
    removeTrusteeship();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_tg.plist");
    engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName("game_tg_tip.png");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("game_tg_1.png");
    if (!tip || !sprite) return;
    tip->setAnchorPoint(Vec2(1, 0));
    tip->setPosition(VisibleRect::right().x + 15, VisibleRect::bottom().y + 10);
    sprite->setAnchorPoint(Vec2(1, 0));
    sprite->setPosition(VisibleRect::right().x - 40, VisibleRect::bottom().y + 40);
    addChild(sprite, kTrusteeshipZ, kTrusteeshipAniTag);
    addChild(tip, kTrusteeshipZ, kTrusteeshipTipTag);
    if (engine::Animation* animation = AnimationFiles::load("game_tg_animation.plist")) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
}

void CGameScene::removeAutoPlay() {
    timeoutCount_ = 0;
    SkGame::removeAutoPlay();
}

void CGameScene::darkTuoguanMenu(bool dark) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(topMenuItem(kTrusteeshipItemTag))) {
        item->setEnabled(!dark);
    }
}
