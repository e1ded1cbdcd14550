// The online table's call-bao stage: the deng-ji question with its yields (rang wei) and
// redeals, the rob question, the cards handed over, the king's announcement and the answers
// the player sends. Answers go out only on the own turn and never from an onlooker.
#include <algorithm>

#include "game/framework/Clock.h"
#include "game/framework/CCard.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/HandActions.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

// Turns each server notice about the call into changes of the hand, the buttons, the clock and the
// seat plates, and turns button presses into requests. NTF_CallBao clears the rob question and
// then dispatches by the record's kind. The stage bits in the game info decide which buttons may
// appear, so handlers change the status before they show buttons. A plain yield passes the
// question on, while a once-only yield or a rob settles the roles, enters the throw stage and
// schedules GameStartThrow. The roles are kept in the shared game start info.
constexpr int kDengJiTag = 10084;
constexpr int kRangWeiTag = 10085;
constexpr int kQiangDuTag = 10087;
constexpr int kBuQiangTag = 10088;
constexpr int kWaitDengJiTag = 10092;
constexpr int kWaitBaoZiTag = 10093;
constexpr int kChuChangTag = 62;
constexpr int kKingAnnouncementTag = 63;
constexpr int kChuChangLongTag = 64;
constexpr int kCallSeconds = 10;
constexpr int kRobSeconds = 15;
constexpr int kHuangPai = 215;
// On a once-only yield the identity update at 1.0 s comes before the throw at 1.2 s; after a rob
// the throw is due at 0.5 s, ahead of that update.
constexpr float kIdentityDelay = 1.0f;
constexpr float kYieldThrowDelay = 1.2f;
constexpr float kRobThrowDelay = 0.5f;

void changeStatus(CGameInfoEx* info, unsigned clear, unsigned set) {
    // Bits are cleared first and set second, so a bit named in both ends up set; bits named in
    // neither keep their value.
    if (info) info->SetStatus((info->GetStatus() & ~clear) | set);
}

// True if at least one of the given bits is set; without game info no stage is active.
bool inStage(CGameInfoEx* info, unsigned bit) { return info && (info->GetStatus() & bit); }

}  // namespace

// --- shared steps ------------------------------------------------------------------------------------

void CGameScene::clearShutOutMarks() {
    for (int seat = 0; seat < GameManager::kSeats; ++seat) {
        if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + seat)) plate->shutOut = false;
    }
}

void CGameScene::ungreyHand() {
    // Undoes both the greying and the selection, so anything that needs the selected cards must
    // read them first, and fresh greying must come afterwards.
    getGameManager()->OPE_UnGrayCard();
    getGameManager()->OPE_UnSelectCards();
}

// The own chair may name cards for deng ji: the others grey; with none to name it yields.
void CGameScene::greyForDengJi() {
    // Without this rule the hand is neither greyed nor yielded automatically, and the player
    // answers with the buttons.
    if (!ruleManager_->EnableSelectCardsForDengJi()) return;
    int value = 0;
    // The value filled in here travels with the automatic yield as yieldValue. The call judges the
    // hand as it stands, so cards handed over must already have been added.
    if (getGameManager()->OPE_GreyCardForDengJi(value) == 0) OPE_AutoRangWei(value);
}

// Shows a pair of buttons on either side of the clock, or hides their menu when it is not due: for
// an onlooker, or out of turn if ownTurnOnly is set. Hiding leaves the clock alone, so callers
// deal with it themselves. Both buttons come back enabled, so a caller that wants one disabled
// must do that after this call.
void CGameScene::OPE_ShowTwoButtonsInCenter(int menu, int left, int right, bool ownTurnOnly,
                                            bool show) {
    engine::Node* holder = getChildByTag(menu);
    if (!holder) return;
    CGameWinApp* app = GetGameWinApp();
    CGameInfoEx* info = getGameInfo();
    bool due = show && !app->IsLookOn();
    if (due && ownTurnOnly) due = info && info->GetCurrentChairNO() == app->GetChairNO();
    if (!due) return holder->setVisible(false);
    holder->setVisible(true);
    engine::MenuItem* leftItem = menuButton(menu, left);
    engine::MenuItem* rightItem = menuButton(menu, right);
    Clock* clock = getClock();
    const float half = clock ? clock->getContentSize().width / 2 : 0;
    const float centre = VisibleRect::center().x;
    if (clock) {
        clock->setPositionX(centre);
        clock->setVisible(true);
    }
    if (rightItem) {
        rightItem->setEnabled(true);
        // Leaves a gap of 30 between the clock's edge and the button's edge. With the centre at
        // 480, a clock 80 wide and a button 160 wide, the right button sits at 480 + 40 + 30 + 80
        // = 630 and the left one at 330.
        rightItem->setPositionX(centre + half + 30 + rightItem->getContentSize().width / 2);
    }
    if (leftItem) {
        leftItem->setEnabled(true);
        leftItem->setPositionX(centre - half - 30 - leftItem->getContentSize().width / 2);
    }
    if (clock && rightItem) {
        // The button's position is relative to its menu, so it goes through world space into the
        // scene's space before the clock takes its height.
        const Vec2 at = convertToNodeSpace(holder->convertToWorldSpace(rightItem->getPosition()));
        clock->setPositionY(at.y);
    }
}

void CGameScene::OPE_ShowWaitAni(int tag, const char* frame, int z, bool show) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    if (!show) {
        removeChildByTag(tag);
        // Both waiting banners draw on this one plist, which is why showing a banner loads it
        // again.
        frames.removeSpriteFramesFromFile("waitting_ani.plist");
        return;
    }
    engine::Node* shown = getChildByTag(tag);
    // A banner already on screen is left as it is, so repeated notices don't restart its dots; a
    // hidden one is removed and rebuilt.
    if (shown && shown->isVisible()) return;
    removeChildByTag(tag);
    frames.addSpriteFramesWithFile("waitting_ani.plist");
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(frame);
    if (!board) return;
    board->setPosition(VisibleRect::center() - Vec2(0, 80));
    addChild(board, z, tag);
    if (engine::Sprite* dots = engine::Sprite::createWithSpriteFrameName("arragep_1.png")) {
        dots->setAnchorPoint(Vec2(0, 1));
        dots->setPosition(board->getContentSize().width, board->getContentSize().height / 2);
        // As a child of the board, the dots disappear with it when the tag is removed.
        board->addChild(dots);
        dots->runAction(engine::RepeatForever::create(
            engine::Animate::create(handactions::frames("arragep_", 1, 3, 0.3f))));
    }
}

void CGameScene::OPE_ShowWaitDengji(bool show) {
    OPE_ShowWaitAni(kWaitDengJiTag, "wait_dengji.png", 0, show);
}

void CGameScene::OPE_ShowWaitShowBaoZi(bool show) {
    OPE_ShowWaitAni(kWaitBaoZiTag, "wait_show_baozi.png", 0, show);
}

void CGameScene::OPE_ShowDengJiButton(bool show) {
    // A request to show outside the call stage turns into a hide, so a late notice can't leave the
    // buttons up.
    if (show && !inStage(getGameInfo(), SK_STATUS_CALL)) show = false;
    OPE_ShowTwoButtonsInCenter(kDengJiMenuTag, kRangWeiTag, kDengJiTag, true, show);
    CGameInfoEx* info = getGameInfo();
    CGameWinApp* app = GetGameWinApp();
    // What follows adjusts single buttons, which matters just to the player whose turn it is.
    if (!show || app->IsLookOn() || !info || info->GetCurrentChairNO() != app->GetChairNO()) return;
    if (engine::Node* menu = getChildByTag(kDengJiMenuTag)) menu->setVisible(true);
    if (ruleManager_->IsRangWeiOnlyOnce()) {
        if (engine::MenuItem* yield = menuButton(kDengJiMenuTag, kRangWeiTag)) {
            // Under the once-only rule a yield is offered only while the own hand holds both cards
            // asked for here.
            yield->setEnabled(getGameManager()->IsMyHasHuangPai() &&
                              getGameManager()->IsMyHasBaoPai());
        }
    }
    if (engine::MenuItem* take = menuButton(kDengJiMenuTag, kDengJiTag)) {
        // When cards must be named for deng ji, the button starts out disabled, since nothing is
        // selected yet.
        take->setEnabled(!ruleManager_->EnableSelectCardsForDengJi());
    }
}

void CGameScene::OPE_ShowQiangDuButton(bool show) {
    // Without the rule even a hide does nothing, so callers may call this unconditionally.
    if (!ruleManager_->IsSupportQiangDu()) return;
    if (show && !inStage(getGameInfo(), SK_STATUS_QIANGDU)) show = false;
    // Turn order is not checked here, unlike for deng ji: each seated player may answer the rob
    // question.
    OPE_ShowTwoButtonsInCenter(kQiangDuMenuTag, kBuQiangTag, kQiangDuTag, false, show);
}

// --- the hand's cards on a yield ------------------------------------------------------------------

void CGameScene::AddCardsWhenRangwei(const _tagCALLBAO* record, int card) {
    int ids[SK_CALL_BUNDLE_SLOTS + 2];
    int n = 0;
    // The count comes from the record, so it is clamped to the slots that exist before it drives
    // the loop.
    const int handed = std::clamp(record->bundleCount, 0, SK_CALL_BUNDLE_SLOTS);
    for (int k = 0; k < handed && n < 10; ++k) {
        // A slot of -1 is empty. A count of 3 with 12, -1 and 40, followed by card 215, gives the
        // ids 12, 40 and 215 with n = 3.
        if (record->bundle[k] != -1) ids[n++] = record->bundle[k];
    }
    if (n < 10) ids[n++] = card;
    getGameManager()->OPE_AddCardByID(ids, n);
}

void CGameScene::DelCardsWhenRangwei(const _tagCALLBAO* record, bool withSpecial) {
    const int handed = std::clamp(record->bundleCount, 0, SK_CALL_BUNDLE_SLOTS);
    // Empty slots need no test here, because DelCardWithID ignores -1.
    for (int k = 0; k < handed; ++k) DelCardWithID(record->bundle[k]);
    if (withSpecial) DelCardWithID(kHuangPai);
}

void CGameScene::DelCardWithID(int id) {
    if (id == -1) return;
    for (CCard* card : getGameManager()->getHand()) {
        if (card->getId() != id) continue;
        CardList one{card};
        card->removeFromParent();
        getGameManager()->OPE_RemoveCardByID(one);
        // Leaves at once, so the loop over the hand doesn't go on after a removal. One card at
        // most goes per call, and an id that isn't in the hand changes nothing.
        return;
    }
}

// --- announcements ---------------------------------------------------------------------------------

void CGameScene::PlayDengJiSound(int chair) { playVoice("gamedengji", chair); }

void CGameScene::OPE_ShowChuChangAnimation(int chair) {
    if (chair < 0 || chair > 5) return;
    // The frames must be in the cache before the sprite is created, as it is looked up by frame
    // name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Animation_ChuChang.plist");
    engine::Sprite* flash = handactions::replaceSprite(this, kChuChangTag, "Animation_ChuChang_0.png",
                                                       6, VisibleRect::center() + Vec2(0, 80));
    if (!flash) return;
    flash->runAction(engine::Sequence::create(
        {engine::Animate::create(handactions::frames("Animation_ChuChang_", 0, 5, 0.08f)),
         engine::DelayTime::create(0.05f), engine::Hide::create(), engine::DelayTime::create(1.5f),
         engine::CallFunc::create([this](engine::Node* node) { ChuChangAnimationCallback(node); })}));
}

void CGameScene::ChuChangAnimationCallback(engine::Node*) {
    removeChildByTag(kChuChangTag);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("Animation_ChuChang.plist");
}

void CGameScene::OPE_ShowDengJiAnimation(int chair) {
    if (chair < 0 || chair > 5) return;
    OPE_ShowChuChangAnimation(chair);
    // Sex 1 selects the first picture; any other value falls back to the second.
    const char* frame = chairSex(chair) == 1 ? "game_ren_huang_xiao_1.png" : "game_ren_huang_xiao_0.png";
    if (engine::Sprite* king = handactions::replaceSprite(this, kKingAnnouncementTag, frame, 7,
                                                          VisibleRect::center())) {
        king->setScale(0.7f);
        // Starts fully transparent and relies on the announcement action to bring the picture up.
        king->setOpacity(0);
        king->runAction(handactions::announcement(nullptr));
    }
    if (engine::Sprite* trail = handactions::replaceSprite(this, kChuChangLongTag,
                                                           "Animation_ChuChang_long0.png", 6,
                                                           VisibleRect::center())) {
        trail->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.2f),
             engine::Animate::create(handactions::frames("Animation_ChuChang_long", 0, 5, 0.08f)),
             engine::DelayTime::create(0.05f), engine::Hide::create()}));
    }
}

// --- the notices ---------------------------------------------------------------------------------------

void CGameScene::NTF_CallBao(const _tagCALLBAO* record) {
    if (!record) return;
    // Any call notice means the rob question is over for this client, so its buttons and the
    // waiting banner go before the kind is looked at.
    OPE_ShowQiangDuButton(false);
    OPE_ShowWaitGeMingAndMingAn(false);
    switch (record->kind) {
        case SK_CALL_ENTER:
            // The extra card is added first, so that the entry step judges and greys the hand with
            // that card in it.
            NTF_CallBao_AddCardAfterDengJi(record);
            NTF_CallBao_EnterDengJi(record);
            break;
        case SK_CALL_RANGWEI:
            // Under the once-only rule a single yield settles who is king and guard; otherwise the
            // question moves to the next chair and may be yielded again.
            if (ruleManager_->IsRangWeiOnlyOnce()) {
                NTF_CallBao_WeiHaiBie6RangWei(record);
            } else {
                NTF_CallBao_RangWei(record);
            }
            break;
        case SK_CALL_DENGJI: NTF_CallBao_DengJi(record); break;
        case SK_CALL_CHONGKAI: NTF_CallBao_ChongKai(record); break;
        case SK_CALL_QIANGDU:
            if (!ruleManager_->IsSupportQiangDu()) break;
            NTF_CallBao_AddCardAfterDengJi(record);
            NTF_CallBao_QiangDu(record);
            break;
        default: break;
    }
}

void CGameScene::NTF_DealOverStartQiangDu(int seconds) {
    touchLocked_ = false;
    // The stage bit has to be set before the buttons are asked for, or OPE_ShowQiangDuButton would
    // turn the request into a hide.
    changeStatus(getGameInfo(), 0, SK_STATUS_QIANGDU);
    clearShutOutMarks();
    ungreyHand();
    // A negative time means none was given and becomes 15 seconds; zero is kept as zero.
    GUI_MoveClock(GetGameWinApp()->GetChairNO(), seconds < 0 ? kRobSeconds : seconds);
    OPE_ShowQiangDuButton(true);
}

void CGameScene::NTF_CallBao_EnterDengJi(const _tagCALLBAO* record) {
    touchLocked_ = false;
    // Must come before OPE_ShowDengJiButton, which shows nothing unless SK_STATUS_CALL is set.
    changeStatus(getGameInfo(),
                 SK_STATUS_BUY3 | SK_STATUS_QIANGDU | SK_STATUS_MENGONG | SK_STATUS_KEGONG,
                 SK_STATUS_CALL);
    OPE_ShowWaitGeMingAndMingAn(false);
    clearShutOutMarks();
    GUI_MoveClock(record->chair, kCallSeconds);
    OPE_ShowDengJiButton(true);
    ungreyHand();
    CGameWinApp* app = GetGameWinApp();
    // All but the player being asked, onlookers included, get the waiting banner and stop here.
    if (record->chair != app->GetChairNO() || app->IsLookOn()) return OPE_ShowWaitDengji(true);
    // Comes last because it may yield at once, which ungreys the hand and hides the buttons just
    // shown.
    greyForDengJi();
}

void CGameScene::NTF_CallBao_AddCardAfterDengJi(const _tagCALLBAO* record) {
    if (!ruleManager_->IsNeedAddCardAfterDengJi()) return;
    CGameWinApp* app = GetGameWinApp();
    // The card itself goes only into the hand of the chair that received it; for the other chairs
    // just the count on the table changes.
    if (record->chair == app->GetChairNO()) {
        getGameManager()->OPE_AddCardByID(&record->addedCard, 1);
        getGameManager()->OPE_SortHand();
        getGameManager()->adjustPostionAfterThrow();
    }
    const int seat = RUL_GetDrawIndexByChairNO(record->chair);
    // A seat that gives cards away is passed a positive number and one that receives them a
    // negative one, so -1 records one card gained.
    getGameManager()->updateOtherCardsCount(seat, -1);
    UpdateOtherCardsCountInUI(seat, getGameManager()->GetCardsNum(seat));
    // A rob comes through here as well but skips this movie.
    if (record->kind == SK_CALL_ENTER) getGameManager()->AddKingCardMovie(5, seat);
}

// Moves the handed cards from prevChair to chair and puts the question to the new chair. An
// onlooker's displayed hand is left alone, while the counts of both seats change for everybody.
void CGameScene::NTF_CallBao_RangWei(const _tagCALLBAO* record) {
    OPE_ShowWaitDengji(true);
    ungreyHand();
    CGameWinApp* app = GetGameWinApp();
    const int own = app->GetChairNO();
    const bool looking = app->IsLookOn();
    const bool withKing = ruleManager_->IsDeleSpecialKingWhenRangWei();
    if (record->prevChair == own && !looking) {
        DelCardsWhenRangwei(record, withKing);
    } else if (record->chair == own && !looking) {
        AddCardsWhenRangwei(record, kHuangPai);
        // The banner went up for all at the start; the receiver has to answer now, so it comes
        // down again here.
        OPE_ShowWaitDengji(false);
    }
    GUI_MoveClock(record->chair, kCallSeconds);
    OPE_ShowDengJiButton(true);
    // The special card counts as one more when the rule takes it along: a bundle of 2 then makes
    // 3, passed as 3 for the giver and -3 for the receiver.
    const int moved = std::clamp(record->bundleCount, 0, SK_CALL_BUNDLE_SLOTS) + (withKing ? 1 : 0);
    const int from = RUL_GetDrawIndexByChairNO(record->prevChair);
    const int to = RUL_GetDrawIndexByChairNO(record->chair);
    getGameManager()->updateOtherCardsCount(from, moved);
    getGameManager()->updateOtherCardsCount(to, -moved);
    UpdateOtherCardsCountInUI(from, getGameManager()->GetCardsNum(from));
    UpdateOtherCardsCountInUI(to, getGameManager()->GetCardsNum(to));
    getGameManager()->OPE_SortHand();
    getGameManager()->adjustPostionAfterThrow();
    // Runs after the cards are added and sorted, since it judges the new hand; with no card to
    // name, this chair yields in turn.
    if (record->chair == own && !looking) greyForDengJi();
    handactions::sound("Snd_Pass");
}

// Settles the roles in one step: the chair that received the yield becomes king and the one that
// gave it becomes guard. Each thing still asked or awaited is taken down first, because no further
// answer is expected before the throw.
void CGameScene::NTF_CallBao_WeiHaiBie6RangWei(const _tagCALLBAO* record) {
    OPE_ShowWaitDengji(false);
    OPE_ShowMingAnBaoButton(false);
    OPE_ShowGeMingButton(false);
    OPE_ShowWaitGeMingAndMingAn(false);
    OPE_ShowDengJiButton(false);
    ungreyHand();
    CGameWinApp* app = GetGameWinApp();
    const int own = app->GetChairNO();
    if (record->prevChair == own && !app->IsLookOn()) {
        DelCardsWhenRangwei(record, true);
    } else if (record->chair == own && !app->IsLookOn()) {
        AddCardsWhenRangwei(record, kHuangPai);
    }
    GUI_MoveClock(record->chair, kCallSeconds);
    // GUI_MoveClock has just placed the clock, but nobody has to answer now, so it is hidden until
    // play starts.
    if (Clock* clock = getClock()) clock->setVisible(false);
    const int from = RUL_GetDrawIndexByChairNO(record->prevChair);
    const int to = RUL_GetDrawIndexByChairNO(record->chair);
    getGameManager()->updateOtherCardsCount(from, 1);
    getGameManager()->updateOtherCardsCount(to, -1);
    getGameManager()->OPE_SortHand();
    getGameManager()->adjustPostionAfterThrow();
    PlayDengJiSound(record->chair);
    OPE_ShowDengJiAnimation(record->chair);
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    // Without start info there is nowhere to keep the roles, so the status stays unchanged and no
    // throw is scheduled.
    if (!start) return;
    start->king = record->chair;
    start->soldierCard = record->soldierCard;
    start->guard = record->prevChair;
    touchLocked_ = false;
    start->baoKind = 1;
    SetIdentifyInStartInfoEx(start->king, start->guard);
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        const bool king = chair == start->king;
        // With the king at chair 2 and the guard at chair 0, the remaining chairs get the third
        // mark, and nobody gets the fourth.
        const bool guard = chair == start->guard;
        setPlateMarks(chair, king, guard, !king && !guard, false);
    }
    scheduleOnce(&CGameScene::AutoUpdataIdentify, kIdentityDelay);
    changeStatus(getGameInfo(), SK_STATUS_CALL | SK_STATUS_DECLARE | SK_STATUS_QIANGDU,
                 SK_STATUS_THROW);
    // The king leads the first throw, so the turn must be his before GameStartThrow runs.
    if (CGameInfoEx* info = getGameInfo()) info->SetCurrentChairNO(start->king);
    UpdateGameBaseInfo(true, baseAmount());
    scheduleOnce(&CGameScene::GameStartThrow, kYieldThrowDelay);
    handactions::sound("Snd_ArrageTable");
}

// Records the king and the guard and opens the declare stage, in which the guard, and under some
// rules the others too, answer before play begins.
void CGameScene::NTF_CallBao_DengJi(const _tagCALLBAO* record) {
    PlayDengJiSound(record->chair);
    OPE_ShowWaitDengji(false);
    ungreyHand();
    OPE_ShowDengJiButton(false);
    OPE_ShowDengJiAnimation(record->chair);
    // The call bit goes as the declare bit comes, so a later request for the deng-ji buttons is
    // refused.
    changeStatus(getGameInfo(), SK_STATUS_CALL, SK_STATUS_DECLARE);
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!start) return;
    start->king = record->chair;
    start->soldierCard = record->soldierCard;
    start->guard = record->prevChair;
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        // Plates are tagged by drawing position, so the chair is converted first. The king alone
        // is marked here; the guard is stored in the start info, but its plate stays unmarked at
        // this step.
        if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + RUL_GetDrawIndexByChairNO(chair))) {
            plate->king = chair == start->king;
            plate->guard = plate->rebel = plate->alone = plate->geMingBadge = false;
        }
    }
    scheduleOnce(&CGameScene::AutoUpdataIdentify, kIdentityDelay);
    CGameWinApp* app = GetGameWinApp();
    const int own = app->GetChairNO();
    const bool looking = app->IsLookOn();
    // When both declarations are made together, the guard gets the bao buttons, the king waits,
    // and everyone else is offered ge ming. Otherwise just the guard is asked and the rest wait.
    // Onlookers fall into the last branch of either case.
    if (ruleManager_->IsSupportGeMing() && ruleManager_->IsSelectGeMingAndMingAnBaoTogether()) {
        if (own == start->guard && !looking) {
            GUI_MoveClock(own, kCallSeconds);
            OPE_ShowMingAnBaoButton(true);
        } else if (own == start->king && !looking) {
            // The king has nothing to answer, so the guard's time runs without the clock being
            // shown.
            GUI_MoveClockWithoutVisible(start->guard, kCallSeconds);
            OPE_ShowWaitGeMingAndMingAn(true);
        } else {
            GUI_MoveClock(own, kCallSeconds);
            OPE_ShowGeMingButton(true);
        }
    } else if (own == start->guard && !looking) {
        GUI_MoveClock(start->guard, kCallSeconds);
        OPE_ShowMingAnBaoButton(true);
    } else {
        GUI_MoveClockWithoutVisible(start->guard, kCallSeconds);
        OPE_ShowWaitShowBaoZi(true);
    }
    handactions::sound("Snd_Start");
}

void CGameScene::NTF_CallBao_ChongKai(const _tagCALLBAO* record) {
    OPE_ShowWaitDengji(false);
    OPE_ShowWaitShowBaoZi(false);
    OPE_ShowWaitGeMingAndMingAn(false);
    ungreyHand();
    GUI_MoveClock(record->chair, kCallSeconds);
    // The status is not touched here, so the buttons come back only if SK_STATUS_CALL is still
    // set.
    OPE_ShowDengJiButton(true);
}

// The robber plays alone against all the others: he is stored as both king and guard, and the game
// goes straight to the throw stage without a declare step.
void CGameScene::NTF_CallBao_QiangDu(const _tagCALLBAO* record) {
    PlayDengJiSound(record->chair);
    OPE_ShowWaitDengji(false);
    if (ruleManager_->UnShowHuangPaiFlag()) getGameManager()->OPE_UnShowHuangPaiCard();
    ungreyHand();
    OPE_ShowDengJiButton(false);
    OPE_ShowDengJiAnimation(record->chair);
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!start) return;
    // Using one chair for both roles means that code comparing king and guard finds no separate
    // partner.
    start->king = start->guard = record->chair;
    start->soldierCard = record->soldierCard;
    touchLocked_ = false;
    start->baoKind = 3;
    SetIdentifyInStartInfoEx(record->chair, record->chair);
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        const bool robber = chair == record->chair;
        // The robber gets the king's mark and the fourth one, no chair gets the guard's, and the
        // others get the third.
        setPlateMarks(chair, robber, false, !robber, robber);
    }
    scheduleOnce(&CGameScene::AutoUpdataIdentify, kIdentityDelay);
    OPE_ShowMingAnBaoButton(false);
    OPE_ShowGeMingButton(false);
    OPE_ShowWaitGeMingAndMingAn(false);
    // The declare bit is cleared as well, since a rob leaves nothing to declare.
    changeStatus(getGameInfo(), SK_STATUS_CALL | SK_STATUS_DECLARE | SK_STATUS_QIANGDU,
                 SK_STATUS_THROW);
    if (CGameInfoEx* info = getGameInfo()) info->SetCurrentChairNO(start->king);
    UpdateGameBaseInfo(true, baseAmount());
    if (Clock* clock = getClock()) clock->setVisible(false);
    scheduleOnce(&CGameScene::GameStartThrow, kRobThrowDelay);
    handactions::sound("Snd_ArrageTable");
}

// --- the answers ---------------------------------------------------------------------------------------

void CGameScene::menuBtnQiangDuCallback(engine::Ref*) {
    if (GetGameWinApp()->IsLookOn()) return;
    // The buttons go even when the stage has already passed; the check below then keeps a late
    // press from being sent.
    OPE_ShowQiangDuButton(false);
    if (!inStage(getGameInfo(), SK_STATUS_QIANGDU)) return;
    // The answer is a bare 32-bit number: 1 to rob, 0 to decline.
    const int32_t rob = 1;
    REQ_SendMsgToServer(GR_QIANGDU, sizeof rob, &rob, 0);
    if (Clock* clock = getClock()) {
        clock->setVisible(false);
        handactions::pressSound();
    }
}

void CGameScene::menuBtnBuQiangCallback(engine::Ref*) {
    if (GetGameWinApp()->IsLookOn()) return;
    OPE_ShowQiangDuButton(false);
    if (!inStage(getGameInfo(), SK_STATUS_QIANGDU)) return;
    const int32_t rob = 0;
    REQ_SendMsgToServer(GR_QIANGDU, sizeof rob, &rob, 0);
    OPE_ShowWaitGeMingAndMingAn(true);
    Clock* clock = getClock();
    // The digit is read before the clock moves, and 4 seconds are added for the wait on the
    // others: 6 left becomes 10. Without a clock the wait is 4.
    const int left = clock ? clock->getDigit() + 4 : 4;
    GUI_MoveClockWithoutVisible(RUL_GetNextChairNO(GetGameWinApp()->GetChairNO()), left);
    handactions::pressSound();
}

void CGameScene::menuBtnDengJiCallback(engine::Ref*) {
    CGameWinApp* app = GetGameWinApp();
    CGameInfoEx* info = getGameInfo();
    if (app->IsLookOn() || !info || info->GetCurrentChairNO() != app->GetChairNO()) return;
    _tagCALLBAO call{};
    call.chair = app->GetChairNO();
    call.kind = SK_CALL_DENGJI;
    // Unused slots hold -1, as 0 could be taken for a card id. With cards 12 and 40 selected,
    // namedCount is 2 and the slots after them stay -1.
    std::fill(std::begin(call.named), std::end(call.named), -1);
    for (CCard* card : getGameManager()->getSelectedCards()) {
        // Selected cards beyond the available slots are left out, which keeps the writes inside
        // the array.
        if (call.namedCount == SK_CALL_NAMED_SLOTS) break;
        call.named[call.namedCount++] = card->getId();
    }
    REQ_SendMsgToServer(GR_CALL_BAO, sizeof call, &call, 0);
    if (Clock* clock = getClock()) {
        clock->setVisible(false);
        OPE_ShowDengJiButton(false);
        // Clears the selection, so it has to follow the loop that copied the selected ids into the
        // request.
        ungreyHand();
        handactions::pressSound();
    }
}

// Serves both the automatic yield from greyForDengJi and the yield button. Unlike the deng-ji
// answer it also requires the call stage, because it can be triggered by a notice and not just by
// a press.
void CGameScene::OPE_AutoRangWei(int value) {
    CGameWinApp* app = GetGameWinApp();
    CGameInfoEx* info = getGameInfo();
    if (app->IsLookOn() || !info || info->GetCurrentChairNO() != app->GetChairNO()) return;
    if (!inStage(info, SK_STATUS_CALL)) return;
    _tagCALLBAO call{};
    call.chair = app->GetChairNO();
    call.kind = SK_CALL_RANGWEI;
    call.yieldValue = value;
    REQ_SendMsgToServer(GR_CALL_BAO, sizeof call, &call, 0);
    ungreyHand();
    if (Clock* clock = getClock()) {
        clock->setVisible(false);
        OPE_ShowDengJiButton(false);
    }
}

void CGameScene::menuBtnRangWeiCallback(engine::Ref*) {
    // A yield by hand carries 0, whereas the automatic one carries the value found while greying.
    OPE_AutoRangWei(0);
    handactions::pressSound();
}
