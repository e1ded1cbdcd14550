// The online table scene rebuilding a running hand from a fresh table image: after entering a
// game already under way, or when the table information came again after the background.
#include <cstring>

#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/MyGameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/ResultPlane.h"
#include "platform/base/Log.h"
#include "platform/engine/NotificationCenter.h"
#include "game/rules/GameTable.h"

namespace {

constexpr int kHuangPaiWord = 2637;  // of the table image; -1 when no card is marked
constexpr int kAnswerSeconds = 10;   // deng ji, bao and ge ming
constexpr int kFirstShutOutWord = 1817;  // of the public part, + chair

int imageWord(const void* image, int word) {
    int32_t value = 0;
    if (image) std::memcpy(&value, static_cast<const char*>(image) + 4 * word, 4);
    return value;
}

}  // namespace

void CGameScene::OPE_UpDateIdentifyDXXW() {
    const _tagGAME_START_INFO* start = CMyGameWinApp::sharedGpGameWinApp()->GetStartInfo();
    if (!start) return;
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        const int tag = getPlayerTagByChair(chair);
        CMyPlayerPlane* plate = seatPanel(tag);
        if (!plate) continue;
        plate->king = plate->guard = plate->rebel = plate->alone = false;
        plate->geMingBadge = false;
        plate->geMingKind = 0;
        const int identity = start->identities[chair];
        switch (identity) {
            case 5: plate->king = plate->alone = true; break;
            case 1: plate->king = true; break;
            case 2: plate->guard = true; break;
            case 3: {
                plate->rebel = true;
                const int answer = start->geMing[chair];
                plate->geMingBadge = answer == 1 || answer == 2;
                plate->geMingKind = plate->geMingBadge ? answer : 0;
                break;
            }
            default: break;
        }
        plate->shutOut = false;
        updatePlayer(tag, chair, identity != 0);
    }
}

void CGameScene::OPE_DXXW() {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    CGameInfoEx* info = app->GetGameInfo();
    _tagGAME_START_INFO* start = app->GetStartInfo();
    if (!info || !start) return;

    // 1. What the hand might have left running.
    touchLocked_ = false;
    stopServerTick();
    StopEffectDeal();
    StopDealCardAni();
    unschedule(&CGameScene::dealCards);
    dealRunning_ = false;
    cardManager_->stopAllactionsWhenDeal();
    unschedule(&CGameScene::resultCallback);
    StopKickOffTimer();

    // 2. The kick-off waits, the result suppressed, the chat, the observers, the plates.
    if (GAME_ENTER_INFO* enter = app->GetEnterInfo()) {
        char* bytes = reinterpret_cast<char*>(enter);
        std::memcpy(bytes + kKickOffAt, &start->kickOffWaits[0], 4);
        std::memcpy(bytes + kKickOffAllReadyAt, &start->kickOffWaits[1], 4);
    }
    resultPending_ = true;
    GameAudio::shareGameAudio()->playEffect("Snd_pu", GameAudio::kNoVoiceFolder, false);
    OPE_ShowChatMenu();
    engine::NotificationCenter::shared().removeAllObservers(this);
    OPE_UpDateIdentifyDXXW();
    if (!app->IsLookOn()) REQ_SendMsgToServer(GR_PLAYER_OFFLINE_BACK, 0, nullptr, 0);

    // 3, 4. No game: the table waits for the next hand; a game: it runs.
    const unsigned status = info->GetStatus();
    if (!(status & SK_STATUS_PLAYING)) {
        app->GameStop();
        if (getChildByTag(kResultTag)) {
            scheduleAfresh(&CGameScene::autoCloseResultCallback, kRejoinCloseSeconds);
        } else {
            restartGameEx();
            darkMenu(false);
        }
        return;
    }
    app->GameRun();
    info->ResetStatusWhenStart();

    // 5. The cards.
    if (ruleManager_->UnShowHuangPaiFlag() && imageWord(app->GetTableInfo(), kHuangPaiWord) != -1) {
        getGameManager()->OPE_UnShowHuangPaiCard();
    }
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    const int standing = pub ? pub->standingChair : -1;
    cardManager_->opeGameDXXW(CGameTable::IsChair(standing) ? RUL_GetDrawIndexByChairNO(standing) : -1);

    // 6. The waiting views give way to the hand.
    OPE_ShowRuleHelpButton(false);
    hideWaitArrangeTable();
    removeAutoPlay();
    for (int seat = 0; seat < GameManager::kSeats; ++seat) {
        if (engine::Node* icon = getChildByTag(kFirstReadyTag + seat)) icon->setVisible(false);
    }
    OPE_ShowUpTableTip(false);
    if (engine::Node* layer = getChildByTag(kStartLayerTag)) layer->setVisible(false);
    darkMenu(true);
    cancleKickoff();
    if (getGameManager()->GetIMHandCount() > 0) darkTuoguanMenu(false);

    // 7. The answers' buttons start hidden.
    for (int tag : {kQiangDuMenuTag, kGeMingMenuTag, kMingBaoMenuTag}) {
        if (engine::Node* menu = getChildByTag(tag)) menu->setVisible(false);
    }

    // 8 to 11. The stage.
    const int own = app->GetChairNO();
    const int current = start->currentChair;
    const int elapsed = start->elapsed;
    if (ruleManager_->IsSupportQiangDu() && (status & SK_STATUS_QIANGDU)) {
        if (!app->IsLookOn()) menuBtnBuQiangCallback(nullptr);
        return;
    }
    if (status & SK_STATUS_CALL) {
        GUI_MoveClock(current, kAnswerSeconds - elapsed);
        OPE_ShowDengJiButton(false);
        if (current == own && !app->IsLookOn()) answerDengJiByRule();
        return;
    }
    if (status & SK_STATUS_DECLARE) {
        OPE_ShowDengJiButton(false);
        rejoinDeclaration(own, current, elapsed);
        return;
    }
    if (status & kPlayStage) rejoinPlay(own, current, elapsed);
}

// The bao stage: with ge ming the guard answers hidden bao and every other chair but the king
// no ge ming, each at once and only once (a chair whose answer the table holds sends nothing
// again); the king waits. Without ge ming only the guard, on its turn, has buttons.
void CGameScene::rejoinDeclaration(int own, int current, int elapsed) {
    const _tagGAME_START_INFO* start = CMyGameWinApp::sharedGpGameWinApp()->GetStartInfo();
    const bool onlooker = GetGameWinApp()->IsLookOn();
    const int left = kAnswerSeconds - elapsed;
    if (ruleManager_->IsSupportGeMing()) {
        if (own == start->guard) {
            GUI_MoveClock(own, left);
            if (engine::Node* menu = getChildByTag(kMingBaoMenuTag)) menu->setVisible(true);
            if (!onlooker) OPE_AutoAnBao();
        } else if (own != start->king) {
            GUI_MoveClock(own, left);
            const int answered = CGameTable::IsChair(own) ? start->geMing[own] : 0;
            if (answered == 1 || answered == 2 || onlooker) return;
            if (engine::Node* menu = getChildByTag(kGeMingMenuTag)) menu->setVisible(true);
            OPE_AutoNotGeMing();
        } else {
            GUI_MoveClockWithoutVisible(start->guard, kAnswerSeconds);
            OPE_ShowDengJiButton(false);
        }
        return;
    }
    if (current == own) {
        GUI_MoveClock(own, left);
        if (engine::Node* menu = getChildByTag(kMingBaoMenuTag)) menu->setVisible(true);
    } else {
        GUI_MoveClockWithoutVisible(start->guard, kAnswerSeconds);
        OPE_ShowDengJiButton(false);
    }
}

// The play stage: places, shut-out marks, the clock with the seconds left, the buttons.
void CGameScene::rejoinPlay(int own, int current, int elapsed) {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    const _tagGAME_START_INFO* start = app->GetStartInfo();
    const _tagGAME_PUBLIC_INFO* pub = GetPublicInfo();
    CGameInfoEx* info = app->GetGameInfo();
    const bool open = start->baoKind == 1 || start->baoKind == 3;
    UpdateGameBaseInfo(open, info->GetBaseDeposit() ? info->GetBaseDeposit() : info->GetBaseScore());
    GameManager* manager = getGameManager();
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        const int place = pub->places[chair];
        if (place < 1 || place > GameManager::kSeats) continue;
        const int seat = RUL_GetDrawIndexByChairNO(chair);
        manager->OPE_ShowWinPlace(seat, place);
        if (chair == own && ruleManager_->CanShowWinPlaceFlag(place)) OPE_ShowUpTableTip(true);
    }
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        const int tag = getPlayerTagByChair(chair);
        CMyPlayerPlane* plate = seatPanel(tag);
        if (!plate) continue;
        const int place = pub->places[chair];
        if (place >= 1 && place <= GameManager::kSeats) {
            plate->shutOut = imageWord(pub, kFirstShutOutWord + chair) == 1;
        }
        updatePlayer(tag, chair);
    }
    const int wait = start->thrown == 0 ? start->firstThrowWait : start->laterThrowWait;
    GUI_MoveClock(current, wait - elapsed);
    OPE_ShowButtons();
}
