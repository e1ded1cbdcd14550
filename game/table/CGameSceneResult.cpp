// The online table scene at the end of a hand: the result notice, the streak, the result
// dialog and the restart for the next hand.
#include <cstdio>
#include <cstring>

#include "common/ui/AudioEngine.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/MyGameWinApp.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/ResultPlane.h"
#include "platform/base/Log.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/UserDefault.h"

namespace {

// Takes a hand from the win notice to the next start. NTF_GameWin stops what the hand left
// running, counts the streak and schedules resultCallback, which either restarts at once after a
// redeal or opens the result dialog, closed by a timer if nobody does it sooner. Both restarts go
// through restartWith, which clears the table and then decides between sending the start request,
// showing the start button and doing neither. resultPending_ links this to the rejoin path:
// despite its name, true keeps the result from being shown.
constexpr int kHandTag32 = 32;
constexpr int kHandTag33 = 33;
constexpr int kHandTag34 = 34;
constexpr int kFirstRemainLabelTag = 10107;  // to 10110
constexpr int kFirstSmallBackTag = 10051;    // to 10054

// Reads the chair's status word out of the raw table image; chair 2 is found 8 bytes after
// kTableStatusAt. Without an image or with a chair out of range it returns 0, which callers see as
// no bit set.
unsigned userStatus(CGameWinApp* app, int chair) {
    const char* image = static_cast<const char*>(app->GetTableInfo());
    if (!image || chair < 0 || chair >= GameManager::kSeats) return 0;
    uint32_t word = 0;
    std::memcpy(&word, image + CGameScene::kTableStatusAt + 4 * chair, 4);
    return word;
}

}  // namespace

// Runs the call-back once after the delay counted from now, even when it was waiting already
// (scheduling a waiting call-back again would keep its old delay).
void CGameScene::scheduleAfresh(void (CGameScene::*callback)(float), float delay) {
    unschedule(callback);
    scheduleOnce(callback, delay);
}

// The user id is part of the key, so accounts sharing a device keep separate streaks; user 42 gets
// "42_lianshengcount".
std::string CGameScene::streakKey(int userId) {
    char key[48];
    std::snprintf(key, sizeof key, "%d_lianshengcount", userId);
    return key;
}

void CGameScene::NTF_GameWin(const _tagGAME_WIN* record) {
    platform::log("NTF_GameWin(GAME_WIN_RESULT* pGameWin)");
    CGameWinApp* app = GetGameWinApp();
    app->NotifyGameWin(record);
    if (Response* response = app->GetResponse()) {
        // A pending wait is cancelled because the hand is over, with one exception: after a resume
        // the table information is still awaited, so that wait stays.
        if (!(resumed_ && response->getResponse() == WAITING_GET_TABLE_INFO)) {
            response->setResponse(WAITING_NOTHING);
        }
    }
    if (Clock* clock = getClock()) {
        clock->stop(true);
        clock->setVisible(false);
    }
    AudioEngine::shareAudioEngine()->pauseBackgroundMusic();
    setHandRunning(false);
    std::memset(getHandArea(), 0, kHandAreaBytes);
    darkMenu(true);
    CGameInfoEx* info = app->GetGameInfo();
    if (info) info->ClearTableInfo();
    removeAutoPlay();
    OPE_HideInfoPlane();
    removePassPicture();
    darkTuoguanMenu(true);
    // Must be false before the timer fires, or resultCallback returns without doing anything; a
    // rejoin sets it to true to suppress a result already scheduled.
    resultPending_ = false;
    scheduleAfresh(&CGameScene::resultCallback, kResultDelay);
    HideCardsRemainCounts();
    // Counted now, not when the dialog opens, so a suppressed result still changes the streak.
    // Without game information the outcome is -1, which plays no sound and leaves the count alone.
    keepStreak(info ? ruleManager_->GetPlayerWinOrLose(app->GetChairNO(), info->GetGameWin()) : -1);
}

// Outcome 0 adds one, 1 and 2 reset, anything else keeps the count: a stored 3 becomes 4, 0 or
// stays 3. A user with nothing stored starts from 0.
void CGameScene::keepStreak(int outcome) {
    CGameWinApp* app = GetGameWinApp();
    engine::UserDefault& store = engine::UserDefault::shared();
    const std::string key = streakKey(app->GetUserID());
    int streak = store.getIntegerForKey(key, 0);
    GameAudio* audio = GameAudio::shareGameAudio();
    switch (outcome) {
        case 0:
            audio->playEffect("Snd_win", GameAudio::kNoVoiceFolder, false);
            ++streak;
            break;
        case 1:
            audio->playEffect("Snd_loss", GameAudio::kNoVoiceFolder, false);
            streak = 0;
            break;
        case 2:
            audio->playEffect("Snd_ping", GameAudio::kNoVoiceFolder, false);
            streak = 0;
            break;
        default: break;
    }
    store.setIntegerForKey(key, streak);
    store.flush();
}

void CGameScene::resultCallback(float) {
    if (resultPending_) return;
    CGameWinApp* app = GetGameWinApp();
    CGameInfoEx* info = app->GetGameInfo();
    if (!info) return;
    _tagGAME_WIN_RESULT* result = info->GetGameWin();
    // A nonzero restart field means the next hand is not started automatically: a redeal then
    // takes the plain restart, and the dialog is told to stay.
    const bool hold = result->restart != 0;
    if (result->endCode == SK_END_REDEAL) {
        if (hold) {
            restartGame(false);
        } else {
            restartGameEx();
            gameInProgress_ = 0;
            scheduleAfresh(&CGameScene::checkOffLine, kRedealOfflineCheck);
        }
        GameAudio::shareGameAudio()->unloadCardEffect();
        // NTF_GameWin paused the music; no dialog opens after a redeal, so it is resumed here.
        GameAudio::shareGameAudio()->resumeBackgroundMusic();
    } else {
        // An onlooker is treated like a held result, so the offline check below is not scheduled
        // either.
        const bool stay = hold || app->IsLookOn();
        // Drops a dialog left from an earlier hand, so that the tag finds the new one when the
        // timer closes it.
        removeChildByTag(kResultTag);
        if (ResultPlane* plane = ResultPlane::create(result, ruleManager_, this, stay, false)) {
            plane->setPosition(0, 0);
            addChild(plane, kResultZ, kResultTag);
            scheduleAfresh(&CGameScene::autoCloseResultCallback, kResultCloseSeconds);
        }
        if (!stay) {
            gameInProgress_ = 0;
            scheduleAfresh(&CGameScene::checkOffLine, kResultOfflineCheck);
        }
    }
    OPE_HideInfoPlane();
}

void CGameScene::autoCloseResultCallback(float) {
    // Closes the dialog as if its button had been pressed. If the player was quicker, the cast
    // gives null and nothing happens.
    if (auto* plane = dynamic_cast<ResultPlane*>(getChildByTag(kResultTag))) {
        plane->menuSureCallback(nullptr);
    }
}

// showOnly matters only where a random room would send the start by itself: true shows the button
// instead.
void CGameScene::restartGame(bool showOnly) { restartWith(false, showOnly, false); }

void CGameScene::restartGameEx() { restartWith(true, false, true); }

// The two restarts: the plain one (quit enabled, the start button shown or, in a random room,
// maybe sent; the kick-off timer armed) and the automatic one (quit stays disabled and the
// start request always goes out).
void CGameScene::restartWith(bool automatic, bool showOnly, bool sendStart) {
    touchLocked_ = false;
    CGameWinApp* app = GetGameWinApp();
    // The table is not cleared under a running hand, though touches have been unlocked by then.
    if (app->IsGameRunning()) return;
    darkMenu(automatic);
    OPE_HideClock();
    trusteeship_ = false;
    if (Clock* clock = getClock()) clock->clearTickCallback();
    if (engine::Node* node = getChildByTag(kHandTag32)) node->setVisible(false);
    for (int index = 0; index < app->GetTableChairCount(); ++index) OPE_ClearTable(index);
    if (engine::Node* menu = getChildByTag(kPlayMenuTag)) {
        menu->setVisible(false);
        for (int tag : {int(kThrowTag), int(kHintTag), int(kPassTag)}) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag))) {
                // The buttons are enabled again while hidden, so the next hand does not inherit a
                // disabled one.
                item->setEnabled(true);
            }
        }
    }
    OPE_ShowDengJiButton(false);
    for (int tag : {kHandTag33, kHandTag34}) {
        if (engine::Node* node = getChildByTag(tag)) node->setVisible(false);
    }
    if (engine::Node* animation = getChildByTag(kTrusteeshipAniTag)) {
        animation->stopAllActions();
        removeChild(animation);
    }
    removeChildByTag(kTrusteeshipTipTag);
    cardManager_->reset();
    ResetPlayerMenStatus();
    // Asked again after the clearing: if a hand is running by now, neither a start request nor a
    // kick-off timer may follow.
    if (app->IsGameRunning()) {
        platform::log("CGameScene::restartGame(),GetGameWinApp()->IsGameRunning()");
        return;
    }
    for (int i = 0; i < GameManager::kSeats - 1; ++i) {
        for (int tag : {kFirstRemainLabelTag + i, kFirstSmallBackTag + i}) {
            if (engine::Node* node = getChildByTag(tag)) node->setVisible(false);
        }
    }
    OPE_ShowUpTableTip(true);
    hideIdentify();
    getGameManager()->OPE_HideWinPlace();
    UpdateGameBaseInfo(false, 0);
    ResetPlayerMenStatus();
    for (int chair = 0; chair < GameManager::kSeats; ++chair) OPE_ShowBanker(chair, false);

    const int own = app->GetChairNO();
    CGameInfoEx* info = app->GetGameInfo();
    const int bouts = info ? info->GetBoutCount() : 0;
    const unsigned status = userStatus(app, own);
    // The order of these branches decides the outcome. A random room comes first, if no bout was
    // played or the auto-start bit is set; there restartGame(true) shows the button, while
    // restartGame(false) and restartGameEx send the start. An onlooker gets neither.
    if (app->IsRandomRoom() && (bouts == 0 || (status & kAutoStartBit))) {
        if (!app->IsLookOn() && !app->IsGameRunning()) {
            if (showOnly && !sendStart) {
                showStartButton();
            } else {
                menuStartCallback(nullptr);
            }
        }
        platform::log("restart game randroom");
    } else if (status & kStartedBit) {
        platform::log("restart game IS_BIT_SET(gti->m_Public.dwUserStatus[GetGameWinApp()->"
                      "GetChairNO()],US_GAME_STARTED)");
    } else if (sendStart) {
        menuStartCallback(nullptr);
    } else {
        showStartButton();
        if (engine::Node* icon = getChildByTag(kFirstReadyTag)) icon->setVisible(false);
    }
    // Only the plain restart arms the kick-off timer, and not while the status says a hand is
    // being played. Missing game information counts as not playing.
    if (!automatic && !(info && (info->GetStatus() & SK_STATUS_PLAYING))) {
        OPE_GetKickOffTime();
        CreateKickOffTimer();
    }
    std::memset(remainTenPlayed_, 0, sizeof remainTenPlayed_);
}
