// The online table's exchanges after the deal: buy three, men gong and ke gong. Each notice
// sets its stage, lets the card manager fly the cards and tells the server a fixed time after
// the flights have started.
#include "game/framework/CCard.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/table/CGameScene.h"
#include "game/table/GameManager.h"
#include "game/table/HandActions.h"
#include "platform/engine/NotificationCenter.h"

namespace {

constexpr float kBuy3Report = 2.5f;
constexpr float kTributeReport = 3.0f;

void moveStatus(CGameInfoEx* info, unsigned clear, unsigned set) {
    if (info) info->SetStatus((info->GetStatus() & ~clear) | set);
}

bool anyTribute(const _tagJinGong* record) {
    if (!record) return false;
    for (const _tagJINGONG_ENTRY& entry : record->entries) {
        if (entry.flag) return true;
    }
    return false;
}

}  // namespace

void CGameScene::NTF_DealOverStartBuy3(const _tagBuy3* record) {
    moveStatus(getGameInfo(), SK_STATUS_DEALT, SK_STATUS_BUY3);
    engine::NotificationCenter::shared().removeObserver(this, "Buy3Over");
    engine::NotificationCenter::shared().addObserver(this, &CGameScene::DealBuy3Over, "Buy3Over");
    const _tagBuy3 none{};
    getGameManager()->createAllBuyCards(record ? record : &none);
    getGameManager()->BuyCard3(record ? record : &none);
    bool used = false;
    for (const _tagBUY3_ENTRY& entry : (record ? record : &none)->entries) {
        used = used || (entry.flag && entry.seller >= 0 && entry.seller < GameManager::kSeats);
    }
    if (used) handactions::sound("Snd_MoveCard");
}

void CGameScene::DealBuy3Over(engine::Ref*) {
    engine::NotificationCenter::shared().removeObserver(this, "Buy3Over");
    scheduleOnce(&CGameScene::delaySendBuy3OverMsg, kBuy3Report);
}

void CGameScene::delaySendBuy3OverMsg(float) {
    // An onlooker has nothing to report.
    if (GetGameWinApp()->IsLookOn()) return;
    if (auto* request = dynamic_cast<CMyRequest*>(getGameConnect())) request->GR_SendBuy3OverMsg();
}

namespace {

// A tribute's stage: its status, the observer of its flights' start, the cards laid and flown.
void startTribute(CGameScene* scene, const _tagJinGong* record, unsigned clear, unsigned set,
                  const char* over, void (CGameScene::*onOver)(engine::Ref*),
                  void (GameManager::*lay)(const _tagJinGong*),
                  void (GameManager::*fly)(const _tagJinGong*)) {
    moveStatus(scene->getGameInfo(), clear, set);
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.removeObserver(scene, over);
    centre.addObserver(scene, onOver, over);
    const _tagJinGong none{};
    GameManager* manager = scene->getGameManager();
    (manager->*lay)(record ? record : &none);
    (manager->*fly)(record ? record : &none);
    if (anyTribute(record)) handactions::sound("Snd_MoveCard");
}

// The tribute is over for the own chair: one word, the own chair (an onlooker has none).
void reportTribute(CGameScene* scene, int message) {
    CGameWinApp* app = scene->GetGameWinApp();
    if (app->IsLookOn()) return;
    const int32_t chair = app->GetChairNO();
    scene->REQ_SendMsgToServer(message, sizeof chair, &chair, 0);
}

}  // namespace

void CGameScene::NTF_MengGong(const _tagJinGong* record) {
    startTribute(this, record, SK_STATUS_BUY3, SK_STATUS_MENGONG, "MengGongOver",
                 &CGameScene::DealMenggongOver, &GameManager::createMengGongCards,
                 &GameManager::DealMengGong);
}

void CGameScene::DealMenggongOver(engine::Ref*) {
    engine::NotificationCenter::shared().removeObserver(this, "MengGongOver");
    scheduleOnce(&CGameScene::delaySendDealMengGongOverMsg, kTributeReport);
}

void CGameScene::delaySendDealMengGongOverMsg(float) { reportTribute(this, GR_MENGONG_OVER); }

void CGameScene::NTF_KeGong(const _tagJinGong* record) {
    startTribute(this, record, SK_STATUS_BUY3 | SK_STATUS_MENGONG, SK_STATUS_KEGONG, "KeGongOver",
                 &CGameScene::DealKeGongOver, &GameManager::createKeGongCards,
                 &GameManager::DealKeGong);
}

void CGameScene::DealKeGongOver(engine::Ref*) {
    engine::NotificationCenter::shared().removeObserver(this, "KeGongOver");
    scheduleOnce(&CGameScene::delaySendDealKeGongOverMsg, kTributeReport);
}

void CGameScene::delaySendDealKeGongOverMsg(float) { reportTribute(this, GR_KEGONG_OVER); }
