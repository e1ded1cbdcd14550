// The online table scene: construction, building, life cycle, leaving, the start buttons,
// the kick-off countdown and the server tick.
#include "game/table/CGameScene.h"

#include <cstring>

#include "Classes/network/MCClient.h"
#include "common/session/HallEvents.h"
#include "game/framework/BaseGameListeners.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/Toast.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameHall.h"
#include "game/framework/MyGameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameTable.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "game/table/CMyGameLogo.h"
#include "game/table/CMyNotify.h"
#include "game/table/GameManager.h"
#include "game/table/ResultPlane.h"
#include "game/table/TableFurniture.h"
#include "game/table/TableRegistry.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/VisibleRect.h"

using engine::VisibleRect;
using engine::Vec2;

namespace {

// Sent by sendMsgToServer with no payload.
constexpr int kTickMessage = GR_TABLE_TICK;

void pressSound() { GameAudio::shareGameAudio()->playPressEffect(); }

// Reads one 32-bit word at a byte offset of the enter record. memcpy avoids an unaligned or
// wrongly typed read. Without a record the answer is 0, which callers take as not ready or as no
// countdown.
int enterWord(CGameWinApp* app, int offset) {
    GAME_ENTER_INFO* enter = app->GetEnterInfo();
    if (!enter) return 0;
    int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(enter) + offset, sizeof value);
    return value;
}

}  // namespace

// --- construction ------------------------------------------------------------------------------

CGameRuleManager* CGameScene::makeRuleManager(int options) {
    // The order decides when several option bits are set: with both kRoomWeiHaiBieLiu and
    // kRoomBieLiu the first one wins. No known bit at all gives the BieSan rules, the same
    // fallback IsThisBie3Room reports.
    if (options & CGameTable::kRoomWeiHaiBieLiu) return new CGameWeiHaiBieLiuRuleManager();
    if (options & CGameTable::kRoomBieLiu) return new CGameBieLiuRuleManager();
    if (options & CGameTable::kRoomQingDaoBuBie) return new CGameQingDaoBuBieRuleManager();
    return new CGameBieSanRuleManager();
}

CGameScene::CGameScene() {
    if (TableRegistry* registry = TableRegistry::shared()) {
        registry->setOnlineTable(this);
        registry->setCurrentTable(this);
    }
    // The rule manager must exist before the GameManager, which receives its pointer. The options
    // are read once here, so the rules stay the same for the life of the scene.
    ruleManager_ = makeRuleManager(GetGameWinApp()->GetRoomOptions());
    setCardManager(new GameManager(this, ruleManager_, 64, 205, 5, 4, 0, 128, 173, 80, 110, 29, 41));
}

CGameScene* CGameScene::create() {
    auto* scene = new CGameScene();
    return engine::finishCreate(scene, scene->init());
}

engine::Scene* CGameScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // When the layer cannot be made the caller still gets a scene, only an empty one.
    if (CGameScene* layer = create()) scene->addChild(layer);
    return scene;
}

CGameScene::~CGameScene() {
    delete gameNotify_;
    gameNotify_ = nullptr;
    delete assistNotify_;
    assistNotify_ = nullptr;
    // Clears the pointer handed over in init before the object behind it is deleted, so
    // getGameConnect cannot return a dead connection.
    setGameConnect(nullptr);
    delete request_;  // destroys the game connection
    request_ = nullptr;
    delete ruleTable_;
    ruleTable_ = nullptr;
    delete ruleManager_;
    ruleManager_ = nullptr;
    CMyGameWinApp::purgeGpGameWinApp();
    if (TableRegistry* registry = TableRegistry::shared()) {
        // Undoes the registration made in the constructor; otherwise the registry would keep
        // pointing at a destroyed scene.
        registry->setOnlineTable(nullptr);
        registry->setCurrentTable(nullptr);
    }
}

CGameWinApp* CGameScene::GetGameWinApp() { return CMyGameWinApp::sharedGpGameWinApp(); }

// Null until init has created the rule table, which happens after buildTable.
CSkTable* CGameScene::getTable() { return ruleTable_; }

// The cast relies on the constructor having passed a GameManager to setCardManager.
GameManager* CGameScene::getGameManager() const { return static_cast<GameManager*>(cardManager_); }

bool CGameScene::init() {
    if (!engine::Layer::init()) return false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : {"game_widgets.plist", "game_btn.plist", "game_ren.plist"}) {
        frames.addSpriteFramesWithFile(sheet);
    }
    GameAudio::shareGameAudio();
    frames.addSpriteFramesWithFile("game_numandshareicon.plist");
    buildTable();
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    // The game notifier has to exist before createClient below, which takes its pointer.
    gameNotify_ = new CMyNotify(this, CMyNotify::kGameServer);
    assistNotify_ = new CMyNotify(this, CMyNotify::kAssistServer);
    ruleTable_ = new CGameTable(-1, -1, 1, 5, 0, 0, 3, 205, 4, 64, 0, 16, 13, 0, nullptr, 30, 4,
                                2, 3, 0, 1, SK_GetCardIndex, SK_GetCardShape, SK_GetCardValue,
                                SK_GetCardScore, SK_GetCardPRI, SK_GetIndexPRI);
    CGameWinApp* app = GetGameWinApp();
    client_ = mc::MCClientFactory::createClient(app->GetGameIP().c_str(),
                                                app->GetGamePort().c_str(), gameNotify_);
    // From here the request owns client_: deleting request_ in the destructor also ends the
    // connection, so client_ must not be deleted separately.
    request_ = new CMyRequest(client_);
    request_->setTableLayer(this);
    setGameConnect(request_);
    HallEvents::log("event_game");
    reminderArmed_ = false;
    nextReminder_ = 600;
    activityCheckPeriod_ = 300;
    startActivityChecks();
    return true;
}

// The nodes of the table, each skipped alone when it cannot be made.
void CGameScene::buildTable() {
    TableFurniture::addClothAndLogo(this, kLogoTag);
    CreateTopBase();
    createSlowNetworkIndicator();
    createChatTip();
    createTradeWaiting();
    CreateUpTableTip();
    // cardManager_ comes from the constructor. It is initialised here, ahead of createCards
    // further down, and the nodes made between the two calls fix the order in which things join
    // the table.
    cardManager_->init();
    createButton();
    createStart();
    createPlayer();
    createStartIcon();
    CreateMyChatTip();
    cardManager_->createCards();
    createInfoPlane();
    CreateSkillMenu();
    CreateRuleHelpButton();
    bindHandButtons();
}

// --- the stage, background and foreground -------------------------------------------------------

void CGameScene::onEnter() {
    BaseGame::onEnter();
    OPE_ShowRuleHelpButton(true);
}

void CGameScene::onExit() {
    unschedule(&CGameScene::CheckHuaFeiActTime);
    engine::Layer::onExit();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet :
         {"game_widgets.plist", "game_card_all_new.plist", "game_numandshareicon.plist"}) {
        frames.removeSpriteFramesFromFile(sheet);
    }
    GameAudio::shareGameAudio()->stopBackgroundMusic();
    GameAudio::purgeGameAudio();
}

void CGameScene::pause() {
    // A negative id means no deal sound is running. Setting it back to -1 afterwards keeps a
    // second pause from stopping an id that is no longer ours.
    if (dealSoundId_ >= 0) GameAudio::shareGameAudio()->stopEffect(dealSoundId_);
    GameAudio::shareGameAudio()->unloadEffect("Special_Dispatch");
    dealSoundId_ = -1;
    BaseGame::pause();
}

void CGameScene::resume() {
    BaseGame::resume();
    engine::Node* result = getChildByTag(kResultTag);
    // Music stays off while the result panel is showing; onDialogDissmiss turns it on again once
    // that panel is answered.
    if (!result || !result->isVisible()) GameAudio::shareGameAudio()->resumeBackgroundMusic();
}

void CGameScene::sendPluse(float dt) { BaseGame::sendPluse(dt); }

void CGameScene::disconnect() { BaseGame::disconnect(); }

// --- the server tick ---------------------------------------------------------------------------

void CGameScene::sendMsgToServer(float) {
    ++tickCount_;
    if (tickCount_ > 0 && tickCount_ % 10 == 3) REQ_SendMsgToServer(kTickMessage, 0, nullptr, 0);
}

void CGameScene::startServerTick() {
    // Starting from 0 again restores the three-second delay before the first message.
    tickCount_ = 0;
    schedule(&CGameScene::sendMsgToServer, 1);
}

void CGameScene::stopServerTick() {
    tickCount_ = 0;
    unschedule(&CGameScene::sendMsgToServer);
}

// --- the back key and leaving ---------------------------------------------------------------------

void CGameScene::onKeyBackClicked() {
    // Closing the result panel with the back key must also run its dismissal, or the table would
    // never be restarted for the next hand.
    if (getChildByTag(kResultTag)) {
        removeChildByTag(kResultTag);
        onDialogDissmiss(0);
        return;
    }
    for (int tag : {kSettingTag, kMoneyBoxTag, kChatTag}) {
        // One press closes one panel, tried in the listed order. With both settings and chat open,
        // the first press closes settings and the second closes chat.
        if (getChildByTag(tag)) return removeChildByTag(tag);
    }
    // With nothing left to close, the key means leaving. The null sender marks that no button was
    // pressed.
    menuQuitCallback(nullptr);
}

// Also reached without a button, from the back key and from the kick-off countdown; sender is then
// null, so the click is not logged and no item is disabled. The info plane and auto play are
// dismissed before the running check, so that happens even when leaving is refused.
void CGameScene::menuQuitCallback(engine::Ref* sender) {
    if (sender) HallEvents::log("GAME_CLICK_TUICHU");
    OPE_HideInfoPlane();
    removeAutoPlay();
    pressSound();
    if (GetGameWinApp()->IsGameRunning()) {
        Toast::show(StringUtils::getStringById("G_DISABLE_BACKTOROOM"), 2, this);
        return;
    }
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    // Disabled before sending so that a second tap cannot send another leave request.
    if (item) item->setEnabled(false);
    CGameWinApp* app = GetGameWinApp();
    CGameConnect* connect = getGameConnect();
    const int sent = connect ? connect->GC_LeaveGameEx(app->GetUserID(), app->GetChairNO()) : 0;
    // 0 covers both a missing connection and a request that was not sent; no reply will come, so
    // the button is given back at once. A refusal that arrives later goes through leaveGameFailed.
    if (sent == 0 && item) item->setEnabled(true);
}

void CGameScene::leaveGameFailed() {
    if (auto* quit = dynamic_cast<engine::MenuItem*>(topMenuItem(kQuitItemTag))) quit->setEnabled(true);
}

void CGameScene::darkMenu(bool dark) {
    if (auto* quit = dynamic_cast<engine::MenuItem*>(topMenuItem(kQuitItemTag))) quit->setEnabled(!dark);
}

// --- start, change table, re-random ---------------------------------------------------------------

void CGameScene::menuStartCallback(engine::Ref* sender) {
    for (int tag : {kStartTag, kChangeTag}) {
        if (engine::Node* button = startButton(tag)) button->setVisible(false);
    }
    autoPlayCount_ = 0;
    if (CGameConnect* connect = getGameConnect()) connect->GC_StartGameEx();
    removeAutoPlay();
    if (sender) pressSound();
    // The player has acted, so the countdown that would make them leave has to end.
    StopKickOffTimer();
}

void CGameScene::menuChangeCallback(engine::Ref*) {
    removeAutoPlay();
    CGameWinApp* app = GetGameWinApp();
    // Pending means an earlier request still waits for its answer; a new table is not asked for
    // until the response is back at WAITING_NOTHING.
    const bool pending = app->GetResponse() && app->GetResponse()->getResponse() != WAITING_NOTHING;
    if (!app->IsGameRunning() && !pending) {
        if (auto* change = dynamic_cast<engine::MenuItem*>(startButton(kChangeTag))) {
            change->setEnabled(false);
        }
        // The button comes back after a fixed time whatever the server answers, which limits how
        // often a player can ask.
        scheduleOnce(&SkGame::changeEnable, kChangeTableSeconds);
        if (CGameConnect* connect = getGameConnect()) connect->GC_AskNewTableChair();
    }
    pressSound();
}

void CGameScene::menuPeiCallback(engine::Ref*) {
    removeAutoPlay();
    CGameWinApp* app = GetGameWinApp();
    const bool pending = app->GetResponse() && app->GetResponse()->getResponse() != WAITING_NOTHING;
    CGameConnect* connect = getGameConnect();
    // Needs a random room on top of the conditions for changing tables. The countdown below stops
    // even when no request goes out.
    if (!app->IsGameRunning() && !pending && app->IsRandomRoom() && connect) {
        connect->GC_AskReRandomTable();
    }
    pressSound();
    StopKickOffTimer();
}

void CGameScene::askRandomTableOk() {
    SkGame::askRandomTableOk();
    if (void* image = GetGameWinApp()->GetTableInfo()) {
        // The status words lie one per chair, four bytes each, so chair 3 is found 12 bytes after
        // kTableStatusAt.
        char* word = static_cast<char*>(image) + kTableStatusAt + 4 * GetGameWinApp()->GetChairNO();
        int32_t status = 0;
        std::memcpy(&status, word, 4);
        // Only the ready bit is dropped; the other status bits of the chair are written back
        // unchanged.
        status &= ~static_cast<int32_t>(kReadyBit);
        std::memcpy(word, &status, 4);
    }
}

void CGameScene::RSP_AskNewTable() {
    cancleKickoff();
    engine::Node* icon = getChildByTag(kFirstReadyTag);
    // The kick-off is started anew when our chair is marked ready or the first ready icon exists
    // but is hidden. With no icon node, the ready bit alone decides.
    if (isReady(GetGameWinApp()->GetChairNO()) || (icon && !icon->isVisible())) startupKickoff();
    menuStartCallback(nullptr);
}

// --- the kick-off countdown ------------------------------------------------------------------------

bool CGameScene::isReady(int chair) {
    // An unknown chair counts as not ready, which also covers an index that
    // RUL_GetChairNOByDrawIndex cannot place.
    if (chair < 0 || chair >= GameManager::kSeats) return false;
    return enterWord(GetGameWinApp(), kEnterStatusAt + 4 * chair) & kReadyBit;
}

int CGameScene::GetOtherReadyNum() {
    if (!GetGameWinApp()->GetEnterInfo()) return 0;
    int ready = 0;
    // Draw index 0 is skipped, so the highest result is kSeats - 1, the value OPE_GetKickOffTime
    // compares with.
    for (int index = 1; index < GameManager::kSeats; ++index) {
        if (isReady(RUL_GetChairNOByDrawIndex(index))) ++ready;
    }
    return ready;
}

void CGameScene::OPE_GetKickOffTime() {
    // The enter record holds two waiting times, and the one for a fully ready table applies once
    // all the other seats are ready. Without a record the result is 0 and CreateKickOffTimer
    // starts nothing.
    const bool allReady = GetOtherReadyNum() == GameManager::kSeats - 1;
    kickOffSeconds_ = enterWord(GetGameWinApp(), allReady ? kKickOffAllReadyAt : kKickOffAt);
}

void CGameScene::CreateKickOffTimer() {
    // Clears both timers first, so calling this again restarts the countdown instead of running
    // two.
    StopKickOffTimer();
    engine::Node* start = startButton(kStartTag);
    // No countdown runs for a player whose start button is gone or hidden, since they have nothing
    // left to press.
    if (!start || !start->isVisible() || kickOffSeconds_ <= 0) return;
    scheduleOnce(&CGameScene::kickOffStart, static_cast<float>(kickOffSeconds_));
    // Two timers run side by side: the single one acts at the end, the repeating one only moves
    // the clock. With 20 seconds the clock shows 20, then 19 after one second, while kickOffStart
    // fires at 20.
    kickOffLeft_ = kickOffSeconds_;
    schedule(&CGameScene::kickOffStartStep, 1);
    GUI_MoveClock(GetGameWinApp()->GetChairNO(), kickOffLeft_);
}

void CGameScene::kickOffStartStep(float) {
    --kickOffLeft_;
    GUI_MoveClock(GetGameWinApp()->GetChairNO(), kickOffLeft_);
}

// Time is up without a start, so the player leaves as if by the back key, and is refused in the
// same way if a hand is running.
void CGameScene::kickOffStart(float) { menuQuitCallback(nullptr); }

void CGameScene::StopKickOffTimer() {
    unschedule(&CGameScene::kickOffStart);
    unschedule(&CGameScene::kickOffStartStep);
    if (engine::Node* clock = getChildByTag(kClockTag)) clock->setVisible(false);
}

// --- players' connection and the table's end ----------------------------------------------------

void CGameScene::NTF_PlayerOffline(int userId) {
    CGameWinApp* app = GetGameWinApp();
    // Answers only when the notice is about our own seat, meaning the server believes this client
    // is gone. Onlookers never answer, as they hold no seat of their own.
    if (app->IsTablePlayer(userId) && app->GetChairNOByUserID(userId) == app->GetChairNO() &&
        !app->IsLookOn()) {
        REQ_SendMsgToServer(GR_PLAYER_OFFLINE_BACK, 0, nullptr, 0);
    }
}

void CGameScene::checkOffLine(float) {
    auto* request = dynamic_cast<CMyRequest*>(getGameConnect());
    // Asked only between hands. The cast gives null both for no connection and for one of another
    // class, and either skips the check.
    if (gameInProgress_ == 0 && request) request->GR_CheckOffLine();
}

// The abort record is not read: every abort stops the hand and shows the same dialog, whose
// listener takes over from there.
void CGameScene::onMyGameAbort(const _tagGAME_ABORT*) {
    GetGameWinApp()->GameStop();
    setHandRunning(false);
    showDialogKey("G_DISCONNECTION_NOPLAYING", GameAbortListener::create(this));
}

void CGameScene::NTF_WaitArrageTable() {
    setReadyIcon(kFirstReadyTag, false);
    // Clears our ready bit before the board appears, so isReady and the hidden icon agree while
    // the player waits.
    askRandomTableOk();
    showWaitArrangeTable();
}

void CGameScene::showWaitArrangeTable() {
    engine::Node* board = getChildByTag(kWaitArrangeTag);
    // A repeated notice must not add a second board under the same tag, because
    // hideWaitArrangeTable removes by tag.
    if (board && board->isVisible()) return;
    // Drops any outstanding wait; otherwise the pending test would keep blocking later requests to
    // change or re-random the table.
    if (Response* response = GetGameWinApp()->GetResponse()) response->setResponse(WAITING_NOTHING);
    if (engine::Node* layer = getChildByTag(kStartLayerTag)) layer->setVisible(false);
    if (engine::Node* start = startButton(kStartTag)) {
        start->setVisible(false);
        if (engine::Node* pei = startButton(kReRandomTag)) pei->setVisible(false);
    }
    // Loaded ahead of the sprites that are created by frame name, and unloaded again by
    // hideWaitArrangeTable.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("waitting_ani.plist");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("arraget_board.png");
    if (!sprite) return;
    sprite->setPosition(VisibleRect::center() - Vec2(0, 30));
    addChild(sprite, 0, kWaitArrangeTag);
    if (engine::Sprite* dots = engine::Sprite::createWithSpriteFrameName("arragep_1.png")) {
        // Anchored at its top left corner and placed on the board's right edge, the dots begin
        // where the board ends.
        dots->setAnchorPoint(Vec2(0, 1));
        const engine::Size size = sprite->getContentSize();
        dots->setPosition(size.width, size.height / 2);
        sprite->addChild(dots);
    }
}

void CGameScene::hideWaitArrangeTable() {
    removeChildByTag(kWaitArrangeTag);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("waitting_ani.plist");
}

void CGameScene::onDialogDissmiss(int code) {
    // Codes outside 0 to 2 do nothing at all: no restart, and the music stays as it is.
    if (code < 0 || code > 2) return;
    if (code == ResultPlane::kGoOn) {
        restartGameEx();
    } else {
        // Any accepted code other than kGoOn restarts the game, with the flag telling whether it
        // was kStayTap.
        restartGame(code == ResultPlane::kStayTap);
    }
    GameAudio::shareGameAudio()->unloadCardEffect();
    GameAudio::shareGameAudio()->resumeBackgroundMusic();
}

// Only stores the settings; nothing here applies them to the running audio or screen. flush comes
// last so that it covers all five values.
void CGameScene::LowPower() {
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setFloatForKey("background_vol", 0.5f);
    store.setFloatForKey("game_vol", 0.5f);
    store.setIntegerForKey("save_energine", 1);
    store.setIntegerForKey("silence_mode", 1);
    store.setIntegerForKey("screen_bright", 182);
    store.flush();
}

// --- room kinds ----------------------------------------------------------------------------------

bool CGameScene::IsThisBie6Room() const {
    // Either bit is enough, so a WeiHai room is also a Bie6 room.
    return CMyGameWinApp::sharedGpGameWinApp()->GetRoomOptions() &
           (CGameTable::kRoomWeiHaiBieLiu | CGameTable::kRoomBieLiu);
}

bool CGameScene::IsThisWeiHaiBie6Room() const {
    return CMyGameWinApp::sharedGpGameWinApp()->GetRoomOptions() & CGameTable::kRoomWeiHaiBieLiu;
}

bool CGameScene::IsThisQingDaoBuBieRoom() const {
    return CMyGameWinApp::sharedGpGameWinApp()->GetRoomOptions() & CGameTable::kRoomQingDaoBuBie;
}

// Defined by exclusion, so a room with no known option bit counts as Bie3, in step with
// makeRuleManager.
bool CGameScene::IsThisBie3Room() const { return !IsThisBie6Room() && !IsThisQingDaoBuBieRoom(); }
