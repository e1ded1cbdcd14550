// The online table's hand: the accessors of the table state, the start of a hand and the deal,
// the server's hand check, the start of the play stage, the banker and base score, and the
// music of the guard search. The later stages have files of their own.
#include <cstdio>

#include "game/framework/GameAudio.h"
#include "game/framework/CCard.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/MyGameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyGameLogo.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/HandActions.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Menu.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

constexpr int kDealAnimationTag = 67;
constexpr int kDealAnimationZ = 6;
constexpr int kLaoHuaTag = 77;
constexpr float kRoomTypeDelay = 30;
// Wait before the first look at whether the guard-search music has ended. After that the look is
// repeated at kMusicCheckSeconds, so the normal music can return at 24.5 s, 25 s, 25.5 s and so
// on.
constexpr float kBaoZiMusicSeconds = 24.5f;
constexpr float kMusicCheckSeconds = 0.5f;

}  // namespace

// --- accessors -----------------------------------------------------------------------------------

CGameInfoEx* CGameScene::getGameInfo() { return GetGameWinApp()->GetGameInfo(); }

// Callers share this record through the pointer: beginDeal writes soldierCard into it and
// ShowLaoHuaInTopBase reads it back. Null when there is no game info, so callers test the result.
_tagGAME_START_INFO* CGameScene::GetGameStartInfoEx() {
    CGameInfoEx* info = getGameInfo();
    return info ? info->GetGameStartInfo() : nullptr;
}

_tagGAME_PUBLIC_INFO* CGameScene::GetPublicInfo() { return GetPublicInfoEx(); }

// Gives the address of the part inside the table info, so what a caller writes, as
// OPE_ResetPublicInfo does, changes the shared state. Null without a game info.
_tagGAME_PUBLIC_INFO* CGameScene::GetPublicInfoEx() {
    CGameInfoEx* info = getGameInfo();
    return info ? &info->GetGameTableInfo()->pub : nullptr;
}

// Clears what the last hand left in the public record; -1 is outside the chair numbers, which
// start at 0. buChuCount_ belongs to the scene and is reset even when there is no public record.
void CGameScene::OPE_ResetPublicInfo() {
    if (_tagGAME_PUBLIC_INFO* pub = GetPublicInfoEx()) {
        pub->standingChair = -1;
        pub->unite.type = 1;
    }
    buChuCount_ = 0;
}

// Goes from chair to user id to player record, as players are looked up by user id. A chair with
// no player record yields 0, the same as a player whose nNickSex is 0.
int CGameScene::chairSex(int chair) {
    CGameWinApp* app = GetGameWinApp();
    const _tagGAMEPLAYER* player = app->GetGamePlayerByUserID(app->GetPlayerIDByChairNO(chair));
    return player ? player->nNickSex : 0;
}

void CGameScene::playVoice(const char* name, int chair) {
    GameAudio::shareGameAudio()->playEffect(name, chairSex(chair), false);
}

int CGameScene::baseAmount() {
    CGameInfoEx* info = getGameInfo();
    if (!info) return 0;
    return GetGameWinApp()->IsPlayDeposit() ? info->GetBaseDeposit() : info->GetBaseScore();
}

engine::MenuItem* CGameScene::menuButton(int menu, int tag) const {
    engine::Node* holder = getChildByTag(menu);
    return holder ? dynamic_cast<engine::MenuItem*>(holder->getChildByTag(tag)) : nullptr;
}

// The buttons of the hand's stages answer through this scene's operations.
void CGameScene::bindHandButtons() {
    struct Binding {
        int menu;
        int tag;
        void (CGameScene::*callback)(engine::Ref*);
    };
    // createButton gives the two declaration buttons of a menu the menu's tag plus 1 and plus 2,
    // and these literals have to match: 10084 and 10085 need kDengJiMenuTag to be 10083.
    // createButton also has to run before this, as an absent button is passed over without a word.
    const Binding bindings[] = {
        {kDeclarePlayTag, kBuChuTag, &CGameScene::menuBuChuCallback},
        {kDengJiMenuTag, 10084, &CGameScene::menuBtnDengJiCallback},
        {kDengJiMenuTag, 10085, &CGameScene::menuBtnRangWeiCallback},
        {kQiangDuMenuTag, 10087, &CGameScene::menuBtnQiangDuCallback},
        {kQiangDuMenuTag, 10088, &CGameScene::menuBtnBuQiangCallback},
        {kMingBaoMenuTag, 10090, &CGameScene::menuBtnMingBaoCallback},
        {kMingBaoMenuTag, 10091, &CGameScene::menuBtnAnBaoCallback},
        {kGeMingMenuTag, 10100, &CGameScene::menuBtnGeMingCallback},
        {kGeMingMenuTag, 10101, &CGameScene::menuBtnNotGeMingCallback},
    };
    for (const Binding& binding : bindings) {
        if (engine::MenuItem* item = menuButton(binding.menu, binding.tag)) {
            item->setCallback(engine::MenuItem::bind(this, binding.callback));
        }
    }
}

// --- entering a running game ---------------------------------------------------------------------

void CGameScene::OnEnterGameDXXW() {
    SkGame::OnEnterGameDXXW();
    GameAudio::shareGameAudio()->startBackgroundMusic();
}

// --- the start of a hand --------------------------------------------------------------------------

void CGameScene::NTF_GameStart(const _tagGAME_START_INFO*) {
    // The notice's own record is not read: the hand comes from the game info's start record below.
    // The order matters at the end, where the cards go to the manager before the animation starts,
    // because beginDeal runs from the animation's last step or, without a sprite, at once.
    platform::log(" CGameScene::NTF_GameStart");
    gameInProgress_ = 1;
    StopKickOffTimer();
    OPE_ShowUpTableTip(false);
    OPE_ShowRuleHelpButton(false);
    OPE_HideRuleHelpLayer();
    handactions::sound("Snd_ArrageTable");
    autoPlayCount_ = 0;
    stopServerTick();
    setTrusteeship(false);
    if (Response* response = GetGameWinApp()->GetResponse()) response->setResponse(WAITING_NOTHING);
    for (int tag = kFirstReadyTag; tag < kFirstReadyTag + GameManager::kSeats; ++tag) {
        setReadyIcon(tag, false);
    }
    cancleKickoff();
    hideWaitArrangeTable();
    OPE_ResetPublicInfo();
    darkMenu(true);
    darkTuoguanMenu(false);
    if (engine::Node* layer = getChildByTag(kStartLayerTag)) layer->setVisible(false);
    // The receiver bounded the own count to 0..64.
    if (_tagGAME_START_INFO* start = GetGameStartInfoEx()) {
        getGameManager()->setUserCards(start->cards, start->chairCards);
    }
    OPE_ShowDealCardAnimation();
}

// --- the deal ---------------------------------------------------------------------------------------

void CGameScene::OPE_ShowDealCardAnimation() {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("DealCardAnimation.plist");
    engine::Sprite* sprite = handactions::replaceSprite(
        this, kDealAnimationTag, "Animation_DealCard_1.png", kDealAnimationZ,
        VisibleRect::center() + Vec2(0, 100));
    // The deal hangs on the animation's last step, so without a picture it is begun here;
    // otherwise the hand would stand still.
    if (!sprite) return beginDeal(0);
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::Animate::create(handactions::frames("Animation_DealCard_", 1, 6, 0.1f)),
         engine::DelayTime::create(0.1f), engine::Hide::create(),
         engine::CallFunc::create([this](engine::Node* node) { DealCardAnimationCallback(node); })}));
}

void CGameScene::DealCardAnimationCallback(engine::Node*) {
    removeChildByTag(kDealAnimationTag);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("DealCardAnimation.plist");
    beginDeal(0);
}

// Touch stays locked and dealRunning_ stays set from here until dealDone answers the DealDone
// notice. Meanwhile dealCards moves the deal on from its timer.
void CGameScene::beginDeal(float dt) {
    getGameManager()->beginDeal(dt);
    if (_tagGAME_START_INFO* start = GetGameStartInfoEx()) {
        start->soldierCard = ruleManager_->GetSoliderCardIdWhenGameBegining();
    }
    setHandRunning(true);
    touchLocked_ = true;
    dealRunning_ = true;
    // Removing first keeps a single registration if a deal is begun again, and observing before
    // the timer starts means an early DealDone is not missed.
    engine::NotificationCenter::shared().removeObserver(this, "DealDone");
    engine::NotificationCenter::shared().addObserver(this, &CGameScene::dealDone, "DealDone");
    schedule(&CGameScene::dealCards, ruleManager_->GetDealCardInterval());
    dealSoundId_ = static_cast<int>(
        GameAudio::shareGameAudio()->playEffect("Special_Dispatch", GameAudio::kNoVoiceFolder, true));
}

// The manager moves the deal on by dt and returns true when it has finished; until then the timer
// keeps calling. This ends the timer and the sound, while the touch lock is lifted separately by
// dealDone.
void CGameScene::dealCards(float dt) {
    if (!getGameManager()->dealCards(dt)) return;
    StopEffectDeal();
    unschedule(&CGameScene::dealCards);
}

// Answers the DealDone notice once and takes its observer off again; the next beginDeal registers
// afresh. The report to the server waits another 0.2 s in afterDeal.
void CGameScene::dealDone(engine::Ref*) {
    touchLocked_ = false;
    dealRunning_ = false;
    engine::NotificationCenter::shared().removeObserver(this, "DealDone");
    if (_tagGAME_START_INFO* start = GetGameStartInfoEx()) {
        getGameManager()->dealDone(start->cards, start->chairCards - 1);
    }
    scheduleOnce(&CGameScene::afterDeal, 0.2f);
}

void CGameScene::afterDeal(float) {
    if (!GetGameWinApp()->IsLookOn()) OPE_SendDealOverMsg();
}

void CGameScene::OPE_SendDealOverMsg() {
    if (auto* request = dynamic_cast<CMyRequest*>(getGameConnect())) request->GR_SendDealOverMsg();
}

// The id is -1 when no deal sound is known, which lets a second call skip the stop; 0 counts as a
// real id. The effect is unloaded in both cases.
void CGameScene::StopEffectDeal() {
    if (dealSoundId_ >= 0) GameAudio::shareGameAudio()->stopEffect(dealSoundId_);
    GameAudio::shareGameAudio()->unloadEffect("Special_Dispatch");
    dealSoundId_ = -1;
}

// Removing the sprite with its actions also drops the last step, so a deal animation cut short
// here does not go on to beginDeal.
void CGameScene::StopDealCardAni() {
    if (engine::Node* animation = getChildByTag(kDealAnimationTag)) {
        animation->stopAllActions();
        removeChild(animation);
    }
}

void CGameScene::NTF_CheckCards(const _tagCHECK_CARD* record) {
    if (record && !GetGameWinApp()->IsLookOn()) getGameManager()->CheckSelfCards(record);
}

void CGameScene::GameStartThrow(float) {
    CGameWinApp* app = GetGameWinApp();
    if (!app->IsLookOn()) {
        if (auto* request = dynamic_cast<CMyRequest*>(getGameConnect())) request->GR_CheckHandCard();
    }
    CGameInfoEx* info = getGameInfo();
    if (info) GUI_MoveClock(info->GetCurrentChairNO(), info->GetFirstThrowWait());
    OPE_ShowButtons();
}

// --- banker, base score and the soldier card in the top bar ---------------------------------------

void CGameScene::OPE_ShowBanker(int chair, bool flag) {
    const int index = RUL_GetDrawIndexByChairNO(chair);
    if (index < 0 || index >= GameManager::kSeats) return;
    if (GetGameWinApp()->GetPlayerIDByChairNO(chair) <= 0) return;
    if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + index)) {
        plate->shown = flag;
        plate->UpdatePlayer(chairSex(chair));
    }
}

void CGameScene::UpdateGameBaseInfo(bool flag, int amount) {
    if (auto* logo = dynamic_cast<CMyGameLogo*>(getChildByTag(kLogoTag))) {
        logo->UpdateBaseScoreAdLaoHuaInfo(amount, flag);
    }
    if (amount > 0) ShowLaoHuaInTopBase();
}

void CGameScene::ShowLaoHuaInTopBase() {
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!start) return;
    // -1 stands for a rule set that shows no card here. It falls to the same range test as a bad
    // id, which comes before the id is split into shape and value.
    const int card = ruleManager_->IsShowLaoHuaOnInfoPlane()
                         ? ruleManager_->GetLaoHuaIdForShowInPlane(start->soldierCard)
                         : -1;
    if (card < 0 || card >= SK_MAX_CARDS) return;
    if (ruleManager_->IsSupportQiangDu() && start->baoKind == 3) return;
    engine::Node* bar = getChildByTag(kTopBarTag);
    if (!bar) return;
    char frame[32];
    std::snprintf(frame, sizeof frame, "laohua_%d_%d.png", SK_GetCardShapeEx(card, 0),
                  SK_GetCardValueEx(card, 0));
    // The old picture goes first, so a repeat leaves one picture and a missing frame leaves none.
    bar->removeChildByTag(kLaoHuaTag);
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame)) {
        // Anchored at its top middle: in a bar of 400 by 80 the picture hangs from (196, 70), the
        // same point ShowRoomTypeInTopBase uses for the logo.
        picture->setAnchorPoint(Vec2(0.5f, 1));
        const engine::Size size = bar->getContentSize();
        picture->setPosition(size.width / 2 - 4, size.height - 10);
        bar->addChild(picture, 0, kLaoHuaTag);
    }
    if (ruleManager_->GetRoomOptions() == 0) {
        scheduleOnce(&CGameScene::showRoomTypeLater, kRoomTypeDelay);
    }
}

void CGameScene::showRoomTypeLater(float) { ShowRoomTypeInTopBase(); }

// --- the guard-search music -------------------------------------------------------------------------

void CGameScene::PlayFindBaoZiBG() {
    GameAudio* audio = GameAudio::shareGameAudio();
    audio->stopBackgroundMusic();
    audio->startBaoZiMusic();
    // Starting again while this timer is pending restarts the 24.5 s wait, because the old timer
    // is dropped before the new one is set.
    unschedule(&CGameScene::StopBaoZiStartBackgroundMusic);
    scheduleOnce(&CGameScene::StopBaoZiStartBackgroundMusic, kBaoZiMusicSeconds);
}

// This and StopBaoZiStartBackgroundMusic1 pass the check back and forth every half second: each
// takes off its own timer and, while music is still playing, sets the other's, so neither renews
// itself from within its own call. Whichever first finds silence starts the normal music and sets
// no further timer.
void CGameScene::StopBaoZiStartBackgroundMusic(float) {
    unschedule(&CGameScene::StopBaoZiStartBackgroundMusic);
    if (GameAudio::shareGameAudio()->isBackgroundMusicPlaying()) {
        scheduleOnce(&CGameScene::StopBaoZiStartBackgroundMusic1, kMusicCheckSeconds);
    } else {
        GameAudio::shareGameAudio()->startBackgroundMusic();
    }
}

void CGameScene::StopBaoZiStartBackgroundMusic1(float) {
    unschedule(&CGameScene::StopBaoZiStartBackgroundMusic1);
    if (GameAudio::shareGameAudio()->isBackgroundMusicPlaying()) {
        scheduleOnce(&CGameScene::StopBaoZiStartBackgroundMusic, kMusicCheckSeconds);
    } else {
        GameAudio::shareGameAudio()->startBackgroundMusic();
    }
}
