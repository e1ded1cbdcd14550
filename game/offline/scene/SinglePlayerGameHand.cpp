// The start of a hand, the deal, the exchanges, the call and the declarations.
#include <algorithm>
#include <cstring>

#include "common/ui/AudioEngine.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameRuleManager.h"
#include "game/rules/GameTable.h"
#include "game/table/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/NotificationCenter.h"

namespace {

_tagDealOver dealOverRecord(CMyGameWinApp* app) {
    return {app->GetUserID(), app->GetRoomID(), app->GetTableNO(), app->GetChairNO()};
}

bool anyFlag(const _tagJinGong& gong) {
    for (const auto& entry : gong.entries) {
        if (entry.flag) return true;
    }
    return false;
}

}  // namespace

// --- the start ------------------------------------------------------------------------------

void SinglePlayerGame::menuStartCallback(void*) { menuStartCallback(static_cast<engine::Ref*>(nullptr)); }

void SinglePlayerGame::menuStartCallback(engine::Ref* sender) {
    platform::log("event_singlegame_startgame");
    autoPlayThreshold_ = 1;
    showMenu(kStartLayerTag, false);
    showMenu(kReadyTag0, true);
    CMyGameWinApp::sharedGpGameWinApp()->GetEnterInfo();
    if (sender) AudioEngine::shareAudioEngine()->playPressEffect();
    CJudgement::GetInstance()->StartDealCard();
}

void SinglePlayerGame::restartGame(bool showStart) {
    unscheduleAllSelectors();
    engine::NotificationCenter::shared().removeAllObservers(this);
    if (dealSound_ >= 0) GameAudio::shareGameAudio()->stopEffect(dealSound_);
    dealSound_ = -1;
    noTouch_ = dealing_ = playerDue_ = false;
    pacing_ = NpcPacing();
    stopClock();
    OPE_HideButtons();
    for (int tag : {int(kCallMenuTag), int(kBaoMenuTag), int(kGeMingMenuTag)}) showMenu(tag, false);
    clearPassMarks();
    getGameManager()->reset();
    getGameManager()->OPE_HideWinPlace();
    setHandRunning(false);
    if (showStart) showStartButton();
}

void SinglePlayerGame::NTF_GameStart(_tagGAME_START_INFO* start) {
    BaseGame::darkMenu(true);
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    app->GameRun();
    setHandRunning(true);
    std::fill(std::begin(remainTen_), std::end(remainTen_), false);
    GameAudio::shareGameAudio()->playEffect("Snd_ArrageTable", GameAudio::kNoVoiceFolder, false);
    autoPlayCount_ = 0;
    for (int i = 0; i < 5; ++i) showMenu(kReadyTag0 + i, false);
    showMenu(kStartLayerTag, false);
    clearPassMarks();
    app->GetGameInfo()->NTF_GameStart(start);
    GetPublicInfo()->standingChair = -1;
    self_->Ntf_GameStart(*start);
    mirrorTable();
    GameManager* manager = getGameManager();
    manager->reset();
    manager->setUserCards(start->cards, start->chairCards);
    // The deal: one step each deal interval until the manager has dealt every card.
    manager->beginDeal(0);
    GetGameStartInfoEx()->soldierCard = rules_->GetSoliderCardIdWhenGameBegining();
    noTouch_ = dealing_ = true;
    engine::NotificationCenter::shared().addObserver(this, "DealDone",
                                                     [this](engine::Ref*) { dealDone(); });
    schedule(&SinglePlayerGame::dealStep, rules_->GetDealCardInterval());
    dealSound_ = static_cast<int>(
        GameAudio::shareGameAudio()->playEffect("Special_Dispatch", GameAudio::kNoVoiceFolder, true));
}

void SinglePlayerGame::dealStep(float dt) {
    if (!getGameManager()->dealCards(dt)) return;
    if (dealSound_ >= 0) GameAudio::shareGameAudio()->stopEffect(dealSound_);
    dealSound_ = -1;
    unschedule(&SinglePlayerGame::dealStep);
}

void SinglePlayerGame::dealDone() {
    noTouch_ = dealing_ = false;
    engine::NotificationCenter::shared().removeObserver(this, "DealDone");
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    getGameManager()->dealDone(start->cards, start->chairCards - 1);
    scheduleOnce(&SinglePlayerGame::afterDeal, OfflineDelays::kAfterDeal);
    BaseGame::darkMenu(false);
}

void SinglePlayerGame::afterDeal(float) {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    if (app->IsLookOn()) return;
    _tagDealOver over = dealOverRecord(app);
    CJudgement::GetInstance()->OnDealOver(over);
}

// --- the exchanges ----------------------------------------------------------------------------

void SinglePlayerGame::NTF_DealOverStartBuy3(_tagBuy3* buy3) {
    self_->Ntf_BuyThree(*buy3);
    mirrorTable();
    engine::NotificationCenter::shared().addObserver(this, "Buy3Over", [this](engine::Ref*) {
        engine::NotificationCenter::shared().removeObserver(this, "Buy3Over");
        scheduleOnce(&SinglePlayerGame::delaySendBuy3OverMsg, OfflineDelays::kAfterBuy3);
    });
    GameManager* manager = getGameManager();
    manager->createAllBuyCards(buy3);
    manager->BuyCard3(buy3);
    if (std::any_of(std::begin(buy3->entries), std::end(buy3->entries),
                    [](const _tagBUY3_ENTRY& e) { return e.flag != 0; })) {
        GameAudio::shareGameAudio()->playEffect("Snd_MoveCard", GameAudio::kNoVoiceFolder, false);
    }
}

void SinglePlayerGame::delaySendBuy3OverMsg(float) {
    _tagDealOver over = dealOverRecord(CMyGameWinApp::sharedGpGameWinApp());
    CJudgement::GetInstance()->OnBuy3Over(over);
}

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
// hears of it after the pause, never from the handler.
void SinglePlayerGame::runTribute(const _tagJinGong& gong, const char* notification,
                                  std::function<void()> report) {
    mirrorTable();
    const std::string name = notification;
    engine::NotificationCenter::shared().addObserver(
        this, name, [this, name, report = std::move(report)](engine::Ref*) {
            engine::NotificationCenter::shared().removeObserver(this, name);
            later(name, OfflineDelays::kAfterTribute, report);
        });
    if (anyFlag(gong)) {
        GameAudio::shareGameAudio()->playEffect("Snd_MoveCard", GameAudio::kNoVoiceFolder, false);
    }
}

// --- the call ---------------------------------------------------------------------------------

void SinglePlayerGame::NTF_CallBao(_tagCALLBAO* call) { onCallStep(*call); }
void SinglePlayerGame::NTF_CallBao_Bie6(_tagCALLBAO* call) { onCallStep(*call); }

// The hand follows the yields (a bounded count of handed-over cards); the chair due decides:
// the player with the call buttons, a computer player after its pause.
void SinglePlayerGame::onCallStep(_tagCALLBAO& call) {
    CJudgement* judge = CJudgement::GetInstance();
    GameManager* manager = getGameManager();
    if (call.kind == SK_CALL_RANGWEI) {
        const int handed = std::clamp(call.bundleCount, 0, SK_CALL_BUNDLE_SLOTS);
        if (call.prevChair == 0) {
            playerDue_ = false;
            showMenu(kCallMenuTag, false);
            manager->removeThrowCards(call.bundle, handed);
            const int huangPai = SK_CARD_HUANGPAI;
            manager->removeThrowCards(&huangPai, 1);
        } else if (call.chair == 0 && !self_->HasCard(SK_CARD_HUANGPAI)) {
            self_->AddCardsToHand(call.bundle, handed);
            self_->AddCardToHand(SK_CARD_HUANGPAI);
            manager->OPE_AddCardByID(call.bundle, handed);
            const int huangPai = SK_CARD_HUANGPAI;
            manager->OPE_AddCardByID(&huangPai, 1);
        }
    }
    judge->RefreshIdentity();
    self_->UpdateIdentity();
    mirrorTable();
    if (call.kind == SK_CALL_DENGJI) {
        playerDue_ = false;
        showMenu(kCallMenuTag, false);
        return scheduleDeclarations(call.prevChair, call.chair);
    }
    if (call.kind != SK_CALL_ENTER && call.kind != SK_CALL_RANGWEI) return;
    GUI_MoveClock(call.chair, -1);
    if (call.chair == 0) {
        playerDue_ = true;
        self_->Ntf_CallBodyGuard(call);  // the player's model learns the guard it would name
        showMenu(kCallMenuTag, true);
        return;
    }
    NPC* due = judge->GetNPC(call.chair);
    const double delay = due ? pacing_.DecideCall(*due, call) : -1;
    if (delay < 0) return;
    later("call", static_cast<float>(delay), [this] { pacing_.ActOnCall(); });
}

void SinglePlayerGame::menuBtnDengJiCallback(engine::Ref* sender) {
    if (!playerDue_) return;
    removeAutoPlay();
    const bool takes = !sender || static_cast<engine::Node*>(sender)->getTag() == kDengJiTag;
    playerDue_ = false;
    showMenu(kCallMenuTag, false);
    const int accepted = takes ? self_->BeKing() : self_->GiveUpBeKing();
    if (!accepted) offerAgain();
}

// --- the declarations ---------------------------------------------------------------------------

void SinglePlayerGame::scheduleDeclarations(int guard, int king) {
    const bool bieLiu = IsThisBie6Room();
    later("declare", NpcPacing::kDeclareAfterDengJi, [this, guard, king, bieLiu] {
        const int playerIdentity = CJudgement::GetInstance()->GetIdentity(0);
        const bool playerGuards = playerIdentity == SK_IDENTITY_GUARD ||
                                  playerIdentity == SK_IDENTITY_KING_ALONE;
        if (!bieLiu) {
            if (guard == 0) {
                playerDue_ = true;
                showMenu(kBaoMenuTag, true);
                return;
            }
            NpcPacing::DealNPCShowHide(false, CJudgement::GetInstance()->GetNPC(guard));
            return;
        }
        if (king != 0) {
            playerDue_ = true;
            showMenu(playerGuards ? kBaoMenuTag : kGeMingMenuTag, true);
        }
        NpcPacing::DealNPCShowHide(true, nullptr);
    });
}

void SinglePlayerGame::menuBaoCallback(engine::Ref* sender) {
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
    _tagBAO_MING_AN record;
    std::memset(&record, 0, sizeof(record));
    record.chair = 0;
    record.isGeMing = geMing ? 1 : 0;
    (geMing ? record.geMing : record.declaration) = answer;
    if (!CJudgement::GetInstance()->OnShowHide(record)) offerAgain();
}

void SinglePlayerGame::NTF_MingAn(_tagBAO_MING_AN* declaration) {
    mirrorTable();
    startThrow(declaration->outcome);
}

void SinglePlayerGame::NTF_MingAn_Bie6(_tagBAO_MING_AN* declaration) {
    mirrorTable();
    if (declaration->outcome == SK_MINGAN_WAITING) {
        later("ge-ming", NpcPacing::kNextGeMingAnswer,
              [] { NpcPacing::DealNPCShowHide(true, nullptr); });
        return;
    }
    playerDue_ = false;
    showMenu(kBaoMenuTag, false);
    showMenu(kGeMingMenuTag, false);
    startThrow(declaration->outcome);
}

void SinglePlayerGame::startThrow(int outcome) {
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
    if (start->currentChair != 0 && !(start->status & SK_STATUS_DECLARE)) return;
    playerDue_ = true;
    if (start->status & SK_STATUS_CALL) return showMenu(kCallMenuTag, true);
    if (start->status & SK_STATUS_DECLARE) {
        const int identity = CJudgement::GetInstance()->GetIdentity(0);
        const bool guards = identity == SK_IDENTITY_GUARD || identity == SK_IDENTITY_KING_ALONE;
        return showMenu(IsThisBie6Room() && !guards ? kGeMingMenuTag : kBaoMenuTag, true);
    }
    if (start->status & SK_STATUS_THROW) OPE_ShowButtons();
}
