// The start of a hand, the deal, the exchanges, the call and the declarations.
#include <algorithm>
#include <cstring>

#include "common/session/HallEvents.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"
#include "game/offline/scene/SceneAnimations.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameRuleManager.h"
#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

namespace {

constexpr int kPlainSound = GameAudio::kNoVoiceFolder;
constexpr int kComputerCallSeconds = 10;  // shown while a computer player decides
constexpr int32_t kStarted = 0x2;  // the chair's user-status bit in the enter information

_tagDealOver dealOverRecord(CMyGameWinApp* app) {
    return {app->GetUserID(), app->GetRoomID(), app->GetTableNO(), app->GetChairNO()};
}

// Stops at the first entry with a non-zero flag. runTribute asks this to decide whether the
// card-moving sound plays, so a tribute in which no entry is flagged stays silent, though its tip
// and its report to the referee follow as usual.
bool anyFlag(const _tagJinGong& gong) {
    for (const auto& entry : gong.entries) {
        if (entry.flag) return true;
    }
    return false;
}

// The player's started bit in the user-status words of the enter information (word 5 + chair).
void markStarted(bool started) {
    GAME_ENTER_INFO* enter = CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo()->GetEnterInfo();
    if (!enter) return;
    int32_t status = 0;
    // The word is copied out of the block and back with memcpy, which needs no alignment or
    // aliasing assumption about the block. One bit changes and the rest stay as they were: 0x5
    // becomes 0x7 on start and 0x5 again when the hand is cleared.
    std::memcpy(&status, enter->positionBlock, sizeof status);
    status = started ? (status | kStarted) : (status & ~kStarted);
    std::memcpy(enter->positionBlock, &status, sizeof status);
}

void play(const char* sound) { GameAudio::shareGameAudio()->playEffect(sound, kPlainSound, false); }

}  // namespace

// --- the start ------------------------------------------------------------------------------

void SinglePlayerGame::menuStartCallback(void*) { menuStartCallback(static_cast<engine::Ref*>(nullptr)); }

// The player is ready; the referee shuffles and deals.
void SinglePlayerGame::menuStartCallback(engine::Ref* sender) {
    HallEvents::log("event_singlegame_startgame");
    // opeAutoPlay counts clock ticks up to this threshold before it moves a computer chair; with 1
    // the first tick is enough.
    autoPlayThreshold_ = 1;
    clearWaiting();
    showMenu(kReadyTag0, true);
    showMenu(kStartLayerTag, false);
    markStarted(true);
    if (sender) AudioEngine::shareAudioEngine()->playPressEffect();
    CJudgement::GetInstance()->StartDealCard();
}

// The table is cleared for the next hand; with show start the start button waits.
void SinglePlayerGame::restartGame(bool showStart) {
    noTouch_ = false;
    // A running hand is left alone. Past this check the clock, the observers, the scheduled steps
    // and the cards are all wiped, so the hand must have been stopped first, as NTF_GameWin does
    // through GameStop.
    if (GetGameWinApp()->IsGameRunning()) return;
    darkMenu(false);
    clearPassMarks();
    showDealBuyThreeTip(false);
    showDealTributeTip(false);
    OPE_ShowWaitDengji(false);
    OPE_ShowWaitGeMingAndMingAn(false);
    OPE_ShowWaitShowBaoZi(false);
    stopClock();
    setTrusteeship(false);
    // Scheduled steps and observers of the old hand, such as dealStep and the DealDone listener,
    // must go before the table is reused, or they would act on the cards of the next hand.
    unscheduleAllSelectors();
    engine::NotificationCenter::shared().removeAllObservers(this);
    stopDealSound();
    // With playerDue_ false, the handlers for calling, declaring, throwing and passing return
    // without reaching the referee, so a late press on an old button does nothing.
    dealing_ = playerDue_ = false;
    pacing_ = NpcPacing();
    OPE_HideButtons();
    for (int tag : {int(kCallMenuTag), int(kBaoMenuTag), int(kGeMingMenuTag)}) showMenu(tag, false);
    removeAutoPlay();
    GameManager* manager = getGameManager();
    manager->reset();
    for (int index = 1; index < SK_CHAIRS; ++index) UpdateOtherCardsCountInUI(index, 0);
    OPE_ShowUpTableTip(true);
    manager->OPE_HideWinPlace();
    UpdateGameBaseInfo(false, 0);
    // The identity pictures (hideIdentify) are the tutorial's: this table never shows them.
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        if (CMyPlayerPlane* seat = plate(RUL_GetDrawIndexByChairNO(chair))) {
            seat->shutOut = false;
            seat->banker = false;
            seat->ResetPlayerStatus();
            seat->UpdatePlayer(sexOf(chair));
        }
        shownIdentity_[chair] = SK_IDENTITY_UNKNOWN;
    }
    setHandRunning(false);
    markStarted(false);
    showMenu(kReadyTag0, false);
    if (showStart) showStartButton();
    // prepareThrow reads these marks to see whether a seat's ten-left voice is still due; cleared,
    // every seat can have it again in the next hand.
    std::fill(std::begin(remainTen_), std::end(remainTen_), false);
}

// Only the start item shows; the others stay hidden offline.
void SinglePlayerGame::showStartButton() { showMenu(kStartLayerTag, true); }

// Takes over a freshly dealt hand: the hand is marked as running, the leftovers of the last one
// are cleared, the start record goes to the game information and to the player's own hand, and
// only then is the table mirrored and the card manager filled. Nothing is shown of the deal until
// the last line starts the shuffle.
void SinglePlayerGame::NTF_GameStart(_tagGAME_START_INFO* start) {
    dealing_ = true;  // the quit item stays disabled until the deal is done
    darkMenu(true);
    platform::log(" SinglePlayerGame::NTF_GameStart");
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    app->GameRun();
    setHandRunning(true);
    OPE_ShowUpTableTip(false);
    OPE_HideRuleHelpLayer();
    play("Snd_ArrageTable");
    autoPlayCount_ = 0;
    stopClock();
    setTrusteeship(false);
    clearWaiting();
    for (int i = 0; i < 5; ++i) showMenu(kReadyTag0 + i, false);
    showMenu(kStartLayerTag, false);
    clearPassMarks();
    buChuCount_ = 0;
    guardRevealed_ = false;
    darkTuoguanMenu(true);
    app->GetGameInfo()->NTF_GameStart(start);
    // A standing chair of -1 means that no throw lies on the table, so the next chair to act
    // leads. The buttons, the hint, the time-out and readSelection all test for this value.
    GetPublicInfo()->standingChair = -1;
    self_->Ntf_GameStart(*start);
    mirrorTable();
    GameManager* manager = getGameManager();
    // The reset comes before setUserCards, so that it clears the old hand and not the one just
    // handed over.
    manager->reset();
    manager->setUserCards(start->cards, start->chairCards);
    noTouch_ = true;
    OPE_ShowDealCardAnimation();
}

// The shuffle, then the deal.
void SinglePlayerGame::OPE_ShowDealCardAnimation() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("DealCardAnimation.plist");
    engine::Sprite* shuffle = engine::Sprite::createWithSpriteFrameName("Animation_DealCard_1.png");
    // Without the first frame there is no sprite to carry the animation, and the deal begins at
    // once. The callback at the end of the sequence is the other way to beginDeal, so just
    // returning here would leave the hand undealt.
    if (!shuffle) return beginDeal(0);
    shuffle->setPosition(engine::VisibleRect::center() + engine::Vec2(0, 100));
    addChild(shuffle, 6, kDealAnimationTag);
    shuffle->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), SceneAnimations::playOnce("DealCard_Animation.plist"),
         engine::DelayTime::create(0.1f), engine::Hide::create(),
         engine::CallFunc::create([this] {
             removeChildByTag(kDealAnimationTag);
             engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("DealCardAnimation.plist");
             beginDeal(0);
         })}));
}

// One step each deal interval until the manager has dealt every card.
void SinglePlayerGame::beginDeal(float) {
    GameManager* manager = getGameManager();
    manager->beginDeal(0);
    // The rules name the soldier card as the deal begins. It is kept in the start record because
    // prepareThrow and revealGuard compare thrown cards with it later in the hand.
    GetGameStartInfoEx()->soldierCard = rules_->GetSoliderCardIdWhenGameBegining();
    noTouch_ = true;
    // The listener is in place before dealStep is scheduled, so a DealDone posted from the last
    // step finds it.
    engine::NotificationCenter::shared().addObserver(this, "DealDone",
                                                     [this](engine::Ref*) { dealDone(); });
    schedule(&SinglePlayerGame::dealStep, rules_->GetDealCardInterval());
    dealSound_ = static_cast<int>(
        GameAudio::shareGameAudio()->playEffect("Special_Dispatch", kPlainSound, true));
}

// Runs at the deal interval and does no more than pass the time on while dealCards returns false.
// The first true ends the sound, frees its effect and stops this schedule; what follows the deal
// is not started here but in dealDone, through the notification.
void SinglePlayerGame::dealStep(float dt) {
    if (!getGameManager()->dealCards(dt)) return;
    stopDealSound();
    GameAudio::shareGameAudio()->unloadEffect("Special_Dispatch");
    unschedule(&SinglePlayerGame::dealStep);
}

void SinglePlayerGame::dealDone() {
    noTouch_ = dealing_ = false;
    // The listener serves one deal. beginDeal adds it again for the next hand, and a listener left
    // over would let dealDone run twice then.
    engine::NotificationCenter::shared().removeObserver(this, "DealDone");
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    getGameManager()->dealDone(start->cards, start->chairCards - 1);
    scheduleOnce(&SinglePlayerGame::afterDeal, OfflineDelays::kAfterDeal);
    darkMenu(false);
}

// Reports the finished deal to the referee after the pause set in dealDone. Someone who is looking
// on has no seat to report for, so the method ends there; otherwise the record names the player by
// user, room, table and chair.
void SinglePlayerGame::afterDeal(float) {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    if (app->IsLookOn()) return;
    _tagDealOver over = dealOverRecord(app);
    CJudgement::GetInstance()->OnDealOver(over);
}

// --- the exchanges ----------------------------------------------------------------------------

void SinglePlayerGame::NTF_DealOverStartBuy3(_tagBuy3* buy3) {
    showDealBuyThreeTip(true);
    self_->Ntf_BuyThree(*buy3);
    mirrorTable();
    // Registered before BuyCard3 sets the cards moving, so the end of the movement cannot be
    // missed. The handler removes itself and leaves the report to a scheduled step, which keeps
    // the referee's next stage out of the notification.
    engine::NotificationCenter::shared().addObserver(this, "Buy3Over", [this](engine::Ref*) {
        engine::NotificationCenter::shared().removeObserver(this, "Buy3Over");
        scheduleOnce(&SinglePlayerGame::delaySendBuy3OverMsg, OfflineDelays::kAfterBuy3);
    });
    GameManager* manager = getGameManager();
    manager->createAllBuyCards(buy3);
    manager->BuyCard3(buy3);
    if (std::any_of(std::begin(buy3->entries), std::end(buy3->entries),
                    [](const _tagBUY3_ENTRY& e) { return e.flag != 0; })) {
        play("Snd_MoveCard");
    }
}

void SinglePlayerGame::delaySendBuy3OverMsg(float) {
    showDealBuyThreeTip(false);
    _tagDealOver over = dealOverRecord(CMyGameWinApp::sharedGpGameWinApp());
    CJudgement::GetInstance()->OnBuy3Over(over);
}

// The cards are created first, runTribute then adds the listener, and the last call starts them
// moving. Starting the movement earlier could post MengGongOver with nobody listening, and the
// referee would not be told. NTF_KeGong keeps the same order with its own notification and report.
void SinglePlayerGame::NTF_MengGong(_tagJinGong* gong) {
    self_->Ntf_MengGong(*gong);
    getGameManager()->createMengGongCards(gong);
    runTribute(*gong, "MengGongOver", [] { CJudgement::GetInstance()->OnMenGong(); });
    getGameManager()->DealMengGong(gong);
}

void SinglePlayerGame::NTF_KeGong(_tagJinGong* gong) {
    self_->Ntf_KeGong(*gong);
    getGameManager()->createKeGongCards(gong);
    runTribute(*gong, "KeGongOver", [] { CJudgement::GetInstance()->OnKeGong(); });
    getGameManager()->DealKeGong(gong);
}

// The card manager posts the notification when the tribute's cards have flown; the referee
// hears of it after the pause, never from the handler. The tip stays until the call.
void SinglePlayerGame::runTribute(const _tagJinGong& gong, const char* notification,
                                  std::function<void()> report) {
    showDealTributeTip(true);
    mirrorTable();
    // The handler runs after this method has returned, so it captures its own copy of the name.
    // The name is also the key of the pause, which keeps the two kinds of tribute apart.
    const std::string name = notification;
    engine::NotificationCenter::shared().addObserver(
        this, name, [this, name, report = std::move(report)](engine::Ref*) {
            engine::NotificationCenter::shared().removeObserver(this, name);
            later(name, OfflineDelays::kAfterTribute, report);
        });
    if (anyFlag(gong)) play("Snd_MoveCard");
}

// --- the call ---------------------------------------------------------------------------------

void SinglePlayerGame::NTF_CallBao(_tagCALLBAO* call) { onCallStep(*call); }
void SinglePlayerGame::NTF_CallBao_Bie6(_tagCALLBAO* call) { onCallStep(*call); }

// The hand follows the yields (a bounded count of handed-over cards); the chair due decides:
// the player with the call buttons, a computer player after its pause.
void SinglePlayerGame::onCallStep(_tagCALLBAO& call) {
    CJudgement* judge = CJudgement::GetInstance();
    GameManager* manager = getGameManager();
    showDealTributeTip(false);
    noTouch_ = false;
    // The count comes from the record and bounds the reads from its bundle array, so it is forced
    // into the array's range: -1 becomes 0, and a count beyond the slots becomes their number.
    const int handed = std::clamp(call.bundleCount, 0, SK_CALL_BUNDLE_SLOTS);
    const int huangPai = SK_CARD_HUANGPAI;
    if (call.kind == SK_CALL_RANGWEI) {
        // The player yielded: the bundle and the huang pai leave both copies of the hand, the one
        // drawn by the card manager and the one kept by self_. The two must change together, since
        // the cards chosen on screen are checked against the referee's table.
        if (call.prevChair == 0) {
            playerDue_ = false;
            showMenu(kCallMenuTag, false);
            manager->removeThrowCards(call.bundle, handed);
            manager->removeThrowCards(&huangPai, 1);
            self_->RemoveCardsFromHand(call.bundle, handed);
            self_->RemoveCardFromHand(SK_CARD_HUANGPAI);
        } else if (call.chair == 0 && !self_->HasCard(SK_CARD_HUANGPAI)) {
            // The yielded cards reach the player. They are added only while the huang pai is not
            // yet in the hand, so a notice for a hand that already has it does not add the bundle
            // a second time.
            self_->AddCardsToHand(call.bundle, handed);
            self_->AddCardToHand(SK_CARD_HUANGPAI);
            manager->OPE_AddCardByID(call.bundle, handed);
            manager->OPE_AddCardByID(&huangPai, 1);
        }
        manager->OPE_SortHand();
        manager->adjustPostionAfterThrow();
        play("Snd_Pass");
    }
    // The referee settles the identities first, the player's hand then takes its own, and the
    // mirrored table follows, so the steps below work with the roles after this call.
    judge->RefreshIdentity();
    self_->UpdateIdentity();
    mirrorTable();
    if (call.kind == SK_CALL_DENGJI) {
        playerDue_ = false;
        PlayDengJiSound(call.chair);
        OPE_ShowWaitDengji(false);
        manager->OPE_UnGrayCard();
        showMenu(kCallMenuTag, false);
        OPE_ShowDengJiAnimation(call.chair);
        later("identities", OfflineDelays::kIdentityRefresh, [this] { AutoUpdataIdentify(0); });
        play("Snd_Start");
        // For a deng ji, prevChair holds the guard and chair the king, in the order
        // scheduleDeclarations takes them. The call stage ends here, so the clock and button steps
        // below are skipped.
        return scheduleDeclarations(call.prevChair, call.chair);
    }
    if (call.kind != SK_CALL_ENTER && call.kind != SK_CALL_RANGWEI) return;
    GUI_MoveClock(call.chair, call.chair == 0 ? -1 : kComputerCallSeconds);
    if (call.chair == 0) {
        OPE_ShowWaitDengji(false);
        // Set before the buttons are prepared: OPE_AutoRangWei returns at once for a player who is
        // not due, and OPE_CheckSelect would keep the deng ji button disabled.
        playerDue_ = true;
        wouldTakeThrone_ = self_->Ntf_CallBodyGuard(call) != 0;
        OPE_ShowDengJiButton(true);
        // BieSan: the guard is named by the cards chosen; with none to choose, the player yields.
        int argument = 0;
        if (rules_->EnableSelectCardsForDengJi() &&
            manager->OPE_GreyCardForDengJi(argument) == 0) {
            return OPE_AutoRangWei(argument);
        }
        OPE_CheckSelect();
        return;
    }
    OPE_ShowWaitDengji(true);
    NPC* due = judge->GetNPC(call.chair);
    const double delay = due ? pacing_.DecideCall(*due, call) : -1;
    // A negative delay means no move is scheduled, whether DecideCall gave it or no computer
    // player sits at the chair. Otherwise the decision waits in pacing_ until ActOnCall carries it
    // out.
    if (delay < 0) return;
    later("call", static_cast<float>(delay), [this] { pacing_.ActOnCall(); });
}

// The guard is named by the selected cards, at most four, in hand order.
void SinglePlayerGame::menuBtnDengJiCallback(engine::Ref* sender) {
    // Both conditions must hold: the player is due and the hand is still in its call stage. As
    // playerDue_ is cleared below, a second press on the same button ends here.
    if (!playerDue_ || !(GetGameStartInfoEx()->status & SK_STATUS_CALL)) return;
    removeAutoPlay();
    _tagCALLBAO call;
    std::memset(&call, 0, sizeof(call));
    // This prepares the slots for named cards and must follow the memset, which would overwrite
    // them. With three cards selected, their ids then fill slots 0 to 2 and namedCount ends at 3.
    QopInitChairCards(call.named, SK_CALL_NAMED_SLOTS);
    call.chair = 0;
    call.kind = SK_CALL_DENGJI;
    for (CCard* card : getGameManager()->getSelectedCards()) {
        if (call.namedCount == SK_CALL_NAMED_SLOTS) break;
        call.named[call.namedCount++] = card->getId();
    }
    // Cleared before the referee is asked, so that a new turn given to the player by onCallStep is
    // not undone afterwards. If the referee refuses, offerAgain sets it again.
    playerDue_ = false;
    showMenu(kCallMenuTag, false);
    OPE_HideClock();
    getGameManager()->OPE_UnGrayCard();
    if (sender) AudioEngine::shareAudioEngine()->playPressEffect();
    if (!CJudgement::GetInstance()->OnCallBodyGuard(call)) offerAgain();
}

void SinglePlayerGame::menuBtnRangWeiCallback(engine::Ref* sender) {
    removeAutoPlay();
    OPE_AutoRangWei(0);
    if (sender) AudioEngine::shareAudioEngine()->playPressEffect();
}

// Yields the call for the player. It serves the yield button, the clock running out and a hand
// with no cards to choose for the guard. The argument travels to the referee as yieldValue: 0 from
// the button and the clock, the value from OPE_GreyCardForDengJi in the third case.
void SinglePlayerGame::OPE_AutoRangWei(int argument) {
    if (!playerDue_ || !(GetGameStartInfoEx()->status & SK_STATUS_CALL)) return;
    _tagCALLBAO call;
    std::memset(&call, 0, sizeof(call));
    call.chair = 0;
    call.kind = SK_CALL_RANGWEI;
    call.yieldValue = argument;
    getGameManager()->OPE_UnGrayCard();
    playerDue_ = false;
    showMenu(kCallMenuTag, false);
    OPE_HideClock();
    if (!CJudgement::GetInstance()->OnCallBodyGuard(call)) offerAgain();
}

// --- the declarations ---------------------------------------------------------------------------

void SinglePlayerGame::scheduleDeclarations(int guard, int king) {
    const bool bieLiu = IsThisBie6Room();
    const int playerIdentity = CJudgement::GetInstance()->GetIdentity(0);
    // A king who plays alone is his own guard, so he too gets the ming and an buttons.
    const bool playerGuards =
        playerIdentity == SK_IDENTITY_GUARD || playerIdentity == SK_IDENTITY_KING_ALONE;
    // Outside BieLiu the guard alone declares. When that is the player, the buttons come at once
    // and no computer player is scheduled; otherwise the guard's computer player is asked after
    // the pause.
    if (!bieLiu && guard == 0) {
        GUI_MoveClock(0, -1);
        playerDue_ = true;
        return OPE_ShowTwoButtonsInCenter(kBaoMenuTag, kMingBaoTag, kAnBaoTag, true, true);
    }
    if (!bieLiu) OPE_ShowWaitShowBaoZi(true);
    if (bieLiu && king == 0 && !playerGuards) OPE_ShowWaitGeMingAndMingAn(true);
    // The roles are captured by value, so the delayed step asks according to what held when the
    // call ended.
    later("declare", NpcPacing::kDeclareAfterDengJi, [this, guard, king, bieLiu, playerGuards] {
        if (!bieLiu) {
            NpcPacing::DealNPCShowHide(false, CJudgement::GetInstance()->GetNPC(guard));
            return;
        }
        // The player answers beside the computer players, who are asked in turn.
        if (king != 0) {
            playerDue_ = true;
            if (playerGuards) {
                OPE_ShowTwoButtonsInCenter(kBaoMenuTag, kMingBaoTag, kAnBaoTag, true, true);
            } else {
                OPE_ShowTwoButtonsInCenter(kGeMingMenuTag, kGeMingTag, kNoGeMingTag, true, true);
            }
        }
        NpcPacing::DealNPCShowHide(true, nullptr);
    });
}

void SinglePlayerGame::menuBaoCallback(engine::Ref* sender) {
    // With no sender the declaration counts as open (1). menuGeMingCallback does the opposite and
    // takes a missing sender as no (2).
    const bool open = !sender || static_cast<engine::Node*>(sender)->getTag() == kMingBaoTag;
    declare(kBaoMenuTag, false, open ? 1 : 2);
}

void SinglePlayerGame::menuGeMingCallback(engine::Ref* sender) {
    const bool yes = sender && static_cast<engine::Node*>(sender)->getTag() == kGeMingTag;
    declare(kGeMingMenuTag, true, yes ? 1 : 2);
}

// The player's declaration (1 ming, 2 an) or ge-ming answer (1 yes, 2 no).
void SinglePlayerGame::declare(int menuTag, bool geMing, int answer) {
    if (!playerDue_) return;
    playerDue_ = false;
    showMenu(menuTag, false);
    OPE_HideClock();
    AudioEngine::shareAudioEngine()->playPressEffect();
    _tagBAO_MING_AN record;
    // The memset leaves the field that was not asked for at zero. A ge-ming no, for example, goes
    // out as isGeMing 1, geMing 2 and declaration 0.
    std::memset(&record, 0, sizeof(record));
    record.chair = 0;
    record.isGeMing = geMing ? 1 : 0;
    (geMing ? record.geMing : record.declaration) = answer;
    if (!CJudgement::GetInstance()->OnShowHide(record)) offerAgain();
}

void SinglePlayerGame::NTF_MingAn(_tagBAO_MING_AN* declaration) {
    noTouch_ = false;
    OPE_ShowWaitDengji(false);
    OPE_ShowWaitShowBaoZi(false);
    GameManager* manager = getGameManager();
    // The cards laid out for the three exchanges are taken off every seat before the first throw
    // needs the room.
    for (int seat = 0; seat < SK_CHAIRS; ++seat) {
        manager->OPE_ShowBuy3BatchByChairNo(seat, false);
        manager->OPE_ShowMengGongBatchByChairNo(seat, false);
        manager->OPE_ShowKeGongBatchByChairNo(seat, false);
    }
    showMenu(kBaoMenuTag, false);
    mirrorTable();
    onDeclared(*declaration);
    startThrow(declaration->outcome);
}

void SinglePlayerGame::NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) {
    noTouch_ = false;
    OPE_ShowWaitDengji(false);
    mirrorTable();
    // While answers are outstanding, a yes gets its tip, badge and voice, and the next computer
    // player is asked after a pause. The return keeps the closing steps below for the notice that
    // settles the matter.
    if (declaration->outcome == SK_MINGAN_WAITING) {
        const int chair = declaration->chair;
        if (declaration->isGeMing && declaration->geMing == 1 && chair >= 0 && chair < SK_CHAIRS) {
            showGeMingTip(chair);
            if (CMyPlayerPlane* seat = plate(RUL_GetDrawIndexByChairNO(chair))) {
                seat->rebel = seat->geMingBadge = true;
                seat->geMingKind = 1;
                seat->UpdatePlayer(sexOf(chair));
            }
            PlayZaoFanSound(chair, 1);
        }
        if (chair == 0) OPE_ShowWaitGeMingAndMingAn(true);
        later("ge-ming", NpcPacing::kNextGeMingAnswer,
              [] { NpcPacing::DealNPCShowHide(true, nullptr); });
        return;
    }
    // The matter is settled, perhaps before the player has answered. Both menus close and
    // playerDue_ falls, so a late press can no longer send a declaration.
    playerDue_ = false;
    showMenu(kBaoMenuTag, false);
    showMenu(kGeMingMenuTag, false);
    OPE_ShowWaitGeMingAndMingAn(false);
    if (declaration->outcome == SK_MINGAN_OPEN_BY_GEMING) {
        PlayZaoFanSound(declaration->chair, 2);
        showGeMingTip(declaration->chair);
        OPE_ShowGeMingAnimation(declaration->chair);
        play("Snd_Surprise");
        later("identities", OfflineDelays::kIdentityRefresh, [this] { AutoUpdataIdentify(0); });
    } else {
        onDeclared(*declaration);
    }
    startThrow(declaration->outcome);
    play("Snd_ArrageTable");
}

// The voices, tips and the base of an open or hidden declaration.
void SinglePlayerGame::onDeclared(const _tagBAO_MING_AN& declaration) {
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    const bool open = declaration.outcome == SK_MINGAN_OPEN;
    if (open) {
        PlayMingBaoSound(declaration.chair);
        play("Snd_Surprise");
        later("identities", OfflineDelays::kIdentityRefresh, [this] { AutoUpdataIdentify(0); });
        OPE_ShowBaoZiAnimation(start->guard, 1);
    } else {
        ShowBaoziYinshengTip();
    }
    // The first argument is true for an open declaration and also for baoKind 3, which
    // SetCallFlagInGameStartInfoExMing writes when king and guard are the same chair.
    UpdateGameBaseInfo(open || start->baoKind == 3, GetGameWinApp()->GetGameInfo()->GetBaseScore());
    OPE_HideClock();
}

void SinglePlayerGame::startThrow(int outcome) {
    // A computer player's next ge-ming answer may still be waiting under this key. It is dropped,
    // or it would be asked for after the throwing has begun.
    unschedule("ge-ming");
    later("game-start-throw", static_cast<float>(NpcPacing::ThrowStartDelay(IsThisBie6Room(), outcome)),
          [this] {
              mirrorTable();
              startTurn();
          });
}

// A refused step leaves the player where it was: the same choice is offered again.
void SinglePlayerGame::offerAgain() {
    mirrorTable();
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    // Nothing is offered while another chair is to act. The declarations are excepted, because
    // there the player answers beside the computer players, whoever the current chair is.
    if (start->currentChair != 0 && !(start->status & SK_STATUS_DECLARE)) return;
    // The step that was refused had cleared this. It must be true again before the buttons return,
    // since OPE_ShowButtons hides the row for a player who is not due.
    playerDue_ = true;
    if (start->status & SK_STATUS_CALL) {
        int argument = 0;
        if (rules_->EnableSelectCardsForDengJi()) getGameManager()->OPE_GreyCardForDengJi(argument);
        return OPE_ShowDengJiButton(true);
    }
    if (start->status & SK_STATUS_DECLARE) {
        const int identity = CJudgement::GetInstance()->GetIdentity(0);
        const bool guards = identity == SK_IDENTITY_GUARD || identity == SK_IDENTITY_KING_ALONE;
        if (IsThisBie6Room() && !guards) {
            return OPE_ShowTwoButtonsInCenter(kGeMingMenuTag, kGeMingTag, kNoGeMingTag, true, true);
        }
        return OPE_ShowTwoButtonsInCenter(kBaoMenuTag, kMingBaoTag, kAnBaoTag, true, true);
    }
    if (start->status & SK_STATUS_THROW) OPE_ShowButtons();
}

// --- the start record's role words ---------------------------------------------------------------

void SinglePlayerGame::SetIdentifyInStartInfoEx(int king, int guard) {
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        // The king is tested first, so when king and guard are one chair it is marked king and the
        // others opponents. With king 2 and guard 0, chair 0 is the guard and the rest opponents;
        // with guard -1, every chair but the king's is hidden.
        start->identities[chair] = chair == king    ? SK_IDENTITY_KING
                                   : guard == -1    ? SK_IDENTITY_HIDDEN
                                   : chair == guard ? SK_IDENTITY_GUARD
                                                    : SK_IDENTITY_OPPONENT;
    }
}

void SinglePlayerGame::SetCallFlagInGameStartInfoExMing(int king, int guard) {
    // Open declarations are kind 1, or 3 when the king is his own guard; the hidden ones below are
    // 2 and 4. revealGuard relies on this numbering when it looks for 2 or 4.
    GetGameStartInfoEx()->baoKind = king == guard ? 3 : 1;
}

void SinglePlayerGame::SetCallFlagInGameStartInfoExAn(int king, int guard) {
    GetGameStartInfoEx()->baoKind = king == guard ? 4 : 2;
}
