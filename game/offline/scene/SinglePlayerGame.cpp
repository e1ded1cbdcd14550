// The offline table's life: making it, entering and leaving the stage, the players and their
// records, the table state it shares with the referee, the back key and the way out.
#include "game/offline/scene/SinglePlayerGame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameHall.h"
#include "game/framework/GbkText.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"
#include "game/offline/scene/OfflineAccount.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameTable.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/InfoPlane.h"
#include "game/table/TableRegistry.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace {

constexpr int kGbkToUtf8 = Charset::kGbkToUtf8;
constexpr int kUtf8ToGbk = 0;
constexpr int kNpcDraws = 31;  // values above 14 are girls
constexpr int kLastBoy = 14;

// The table that holds the game delegate's current-table slot: a newer table (the tutorial,
// built before the director lets this one go) takes it over.
BaseGame* g_currentTable = nullptr;

void takeCurrentTable(BaseGame* table) {
    g_currentTable = table;
    if (TableRegistry* registry = TableRegistry::shared()) registry->setCurrentTable(table);
}

}  // namespace

engine::Scene* SinglePlayerGame::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SinglePlayerGame* layer = create()) scene->addChild(layer);
    return scene;
}

SinglePlayerGame* SinglePlayerGame::create() {
    auto* layer = new SinglePlayerGame();
    return engine::finishCreate(layer, layer->init());
}

CGameRuleManager* SinglePlayerGame::rulesForOptions(int options) {
    if (options & kRoomWeiHaiBieLiu) return new CGameWeiHaiBieLiuRuleManager();
    if (options & kRoomBieLiu) return new CGameBieLiuRuleManager();
    if (options & kRoomQingDao) return new CGameQingDaoBuBieRuleManager();
    return new CGameBieSanRuleManager();
}

SinglePlayerGame::SinglePlayerGame()
    : SinglePlayerGame(rulesForOptions(CMyGameWinApp::sharedGpGameWinApp()->GetRoomOptions())) {}

SinglePlayerGame::SinglePlayerGame(CGameRuleManager* rules)
    : rules_(rules), result_(std::make_unique<_tagGAME_WIN_RESULT>()) {
    takeCurrentTable(this);
    auto* manager =
        new GameManager(this, rules_.get(), 64, 205, 5, 4, 0, 128, 173, 80, 110, 29, 41);
    setCardManager(manager);
}

// The table state goes with the table, unless a newer table already uses it.
SinglePlayerGame::~SinglePlayerGame() {
    stopDealSound();
    if (g_currentTable != this) return;
    takeCurrentTable(nullptr);
    CMyGameWinApp::purgeGpGameWinApp();
}

bool SinglePlayerGame::init() {
    SK_InstallCardFunctions(SK_DefaultCardFunctions());
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    for (const char* sheet : {"game_widgets.plist", "game_btn.plist", "game_ren.plist"}) {
        frames.addSpriteFramesWithFile(sheet);
    }
    GameAudio::shareGameAudio();
    frames.addSpriteFramesWithFile("game_numandshareicon.plist");
    // The base builds the cloth and the logo, the top bar, the slow-network indicator and the
    // trade waiting layer through the overrides of the views.
    if (!SkGame::init()) return false;
    CreateUpTableTip();
    getGameManager()->init();
    createButton();
    createStart();
    createPlayer();
    CreateMyChatTip();
    createCurrentTime();
    createStartIcon();
    getGameManager()->createCards();
    createInfoPlane();
    setTouchEnabled(true);
    checkTable_ = std::make_unique<CGameTable>(
        0, -1, 1, 5, 0, 0, 3, 205, 4, 64, 0, 16, 13, 0, nullptr, 30, 4, 2, 3, 0, 1, SK_GetCardIndex,
        SK_GetCardShape, SK_GetCardValue, SK_GetCardScore, SK_GetCardPRI, SK_GetIndexPRI);
    HallEvents::log("event_game");
    return true;
}

void SinglePlayerGame::onEnter() {
    SkGame::onEnter();
    CGameInfoEx* info = CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo();
    info->ClearTableInfo(false);
    CJudgement* judge = CJudgement::GetInstance();
    judge->Initialize(this);
    self_ = std::make_unique<NPC>(*judge, 0, nullptr, -1, -1);
    judge->OnEnterGameOk();
}

void SinglePlayerGame::onExit() {
    unscheduleAllSelectors();
    stopDealSound();
    engine::NotificationCenter::shared().removeAllObservers(this);
    CJudgement::GetInstance()->Destroy();
    self_.reset();
    CJudgement::Release();
    engine::Layer::onExit();  // a plain layer's exit: no table to leave
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    engine::TextureCache& textures = engine::TextureCache::shared();
    if (releaseSheets_) {
        frames.removeSpriteFramesFromFile("game_widgets.plist");
        textures.removeTextureForKey("game_widgets.png");
    }
    frames.removeSpriteFramesFromFile("game_card_all_new.plist");
    frames.removeSpriteFramesFromFile("game_numandshareicon.plist");
    for (const std::string sheet : {"game_personal_ani.plist", "game_numandshareicon.plist"}) {
        textures.removeTextureForKey(sheet.substr(0, sheet.size() - 6) + ".png");  // the sheet's
    }
    for (const char* animation :
         {"game_feiji_animaion", "game_bomb_animaion", "game_huojian_animaion",
          "game_yun_animaion", "game_tg_animaion", "game_smoke", "DengjiAnimation",
          "ShiweiAnimation"}) {
        engine::AnimationCache::shared().removeAnimationByName(animation);
    }
    GameAudio::shareGameAudio()->stopBackgroundMusic();
    GameAudio::purgeGameAudio();
}

void SinglePlayerGame::pause() { GameAudio::shareGameAudio()->pauseBackgroundMusic(); }

void SinglePlayerGame::resume() {
    engine::Node* result = getChildByTag(kResultTag);
    if (result && result->isVisible()) return;
    GameAudio::shareGameAudio()->resumeBackgroundMusic();
}

// --- the players ------------------------------------------------------------------------------

// Two boys and two girls, never one name twice: draws of 0..30, at most two on each side of 14.
void SinglePlayerGame::GetRandomNPCName(NpcNames& names, NpcSexes& sexes) {
    const platform::WallTime now = platform::Clock::now();
    srand48(static_cast<long>(now.seconds * 1000 + now.micros / 1000));
    int drawn[4];
    int held = 0, girls = 0, boys = 0;
    while (held < 4) {
        const int v = static_cast<int>(lrand48() % kNpcDraws);
        const bool girl = v > kLastBoy;
        if (std::find(drawn, drawn + held, v) != drawn + held) continue;
        if ((girl ? girls : boys) == 2) continue;
        ++(girl ? girls : boys);
        drawn[held++] = v;
    }
    for (int i = 0; i < 4; ++i) {
        const bool girl = drawn[i] > kLastBoy;
        char key[32];
        std::snprintf(key, sizeof key, girl ? "G_NPCNAME_GIRL_%02d" : "G_NPCNAME_BOY_%02d",
                      girl ? drawn[i] - kLastBoy - 1 : drawn[i]);
        names[i] = StringUtils::getStringById(key);
        sexes[i] = girl ? 1 : 0;
    }
}

int SinglePlayerGame::OnUpdatePlayerInfo(int, const std::string& name, int sex, int, int chair) {
    if (chair < 1 || chair > 4) return 0;
    names_[chair - 1] = name;
    sexes_[chair - 1] = sex;
    return 1;
}

// The table is set for a new hand: the plates, the players' records, the ready computer
// players and the start button.
void SinglePlayerGame::onEnterGameOk() {
    playerSeatsAndRecords();
    for (int index = 1; index < 5; ++index) showMenu(kReadyTag0 + index, true);
    GameAudio::shareGameAudio()->startBackgroundMusic();
    engine::Node* chat = getChildByTag(kChatMenuTag);
    engine::Node* chatItem = chat ? chat->getChildByTag(kChatItemTag) : nullptr;
    if (chatItem && !chatItem->isVisible()) chatItem->setVisible(true);
    showStartButton();
}

// The five players' records of the table state, the player's own name from the stored
// account list; each name cut at a whole GBK character inside its 32 bytes.
void SinglePlayerGame::playerSeatsAndRecords() {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    _tagGAMEPLAYER players[SK_CHAIRS];
    std::memset(players, 0, sizeof players);
    const int me = app->GetUserID();
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        std::string name = "unknown";
        int sex = 0;
        if (chair == 0) {
            if (OfflineAccount* account = OfflineAccount::shared()) {
                const std::string stored = account->storedNickname(me);
                if (!stored.empty()) name = stored;
            }
            sex = GameData::sharedGameData()->getNickSex();
        } else if (!names_[chair - 1].empty()) {
            name = names_[chair - 1];
            sex = sexes_[chair - 1];
        }
        if (chair == 0) sexes0_ = sex;
        if (CMyPlayerPlane* seat = plate(RUL_GetDrawIndexByChairNO(chair))) {
            seat->updateplayer_(name, sex, 0);
            seat->shown = true;
        }
        _tagGAMEPLAYER& record = players[chair];
        record.nUserID = chair == 0 ? me : chair;
        const std::string gbk =
            Charset::convert(kUtf8ToGbk, name.data(), static_cast<int>(name.size()));
        std::memcpy(record.szUserName, gbk.data(), gbkPrefix(gbk, sizeof record.szUserName - 1));
        record.nNickSex = sex;
        record.nPlayerLevel = 1;
        record.nChairNO = chair;
    }
    app->SetSingleGamePlayer(players);
    app->NotifyGameStart();
}

int SinglePlayerGame::sexOf(int chair) const {
    if (chair == 0) return sexes0_;
    return chair > 0 && chair < SK_CHAIRS ? sexes_[chair - 1] : 0;
}

// --- the table state --------------------------------------------------------------------------

CGameWinApp* SinglePlayerGame::GetGameWinApp() { return CMyGameWinApp::sharedGpGameWinApp(); }
CSkTable* SinglePlayerGame::getTable() { return checkTable_.get(); }
GameManager* SinglePlayerGame::getGameManager() const {
    return static_cast<GameManager*>(getCardManager());
}
_tagGAME_PUBLIC_INFO* SinglePlayerGame::GetPublicInfo() {
    return CMyGameWinApp::sharedGpGameWinApp()->GetPublicInfo();
}
_tagGAME_START_INFO* SinglePlayerGame::GetGameStartInfoEx() {
    return CMyGameWinApp::sharedGpGameWinApp()->GetStartInfo();
}
void SinglePlayerGame::GameStop() { GetGameWinApp()->GameStop(); }

bool SinglePlayerGame::IsThisBie3Room() { return !IsThisBie6Room(); }
bool SinglePlayerGame::IsThisBie6Room() {
    return (GetGameWinApp()->GetRoomOptions() & (kRoomBieLiu | kRoomWeiHaiBieLiu)) != 0;
}
bool SinglePlayerGame::IsThisWeiHaiBie6Room() {
    return (GetGameWinApp()->GetRoomOptions() & kRoomWeiHaiBieLiu) != 0;
}
int SinglePlayerGame::GetHandCount() { return getGameManager()->GetIMHandCount(); }

int SinglePlayerGame::getPlayerTagByChair(int chair) {
    if (chair < 0 || chair >= SK_CHAIRS) return 0;
    return kPlaneTag0 + RUL_GetDrawIndexByChairNO(chair);
}

// The referee's table is the truth: the start and public records of the table state follow it
// after every notification.
void SinglePlayerGame::mirrorTable() {
    CJudgement* judge = CJudgement::GetInstance();
    CGameTable* table = judge->GetTable();
    if (!table) return;
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    start->status = table->GetStatus();
    start->currentChair = table->GetCurrentChair();
    start->king = table->GetKing();
    start->guard = table->GetGuard();
    start->soldierCard = table->GetSoldierCard();
    start->baoKind = table->GetBaoKind();
    start->banker = table->GetBanker();
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        start->identities[chair] = judge->GetIdentity(chair);
    }
    *GetPublicInfo() = *table->GetPublicInfo();
    markPlates();
}

// --- the back key and leaving ---------------------------------------------------------------

// Nothing while the quit item is disabled (the deal, the exit dialog); the result closes as
// its own button would; an open panel closes; else the way out.
void SinglePlayerGame::onKeyBackClicked() {
    auto* quit = static_cast<engine::MenuItem*>(topItem(kQuitItemTag));
    if (quit && !quit->isEnabled()) return;
    if (engine::Node* result = getChildByTag(kResultTag)) {
        removeChild(result);
        return onDialogDissmiss(0);
    }
    for (int tag : {int(kSettingTag), int(kMoneyBoxTag), int(kChatTag)}) {
        if (getChildByTag(tag)) return removeChildByTag(tag);
    }
    menuQuitCallback(nullptr);
}

// With no hand running the table is left at once; during a hand a dialog asks first.
void SinglePlayerGame::menuQuitCallback(engine::Ref*) {
    darkMenu(true);
    OPE_HideInfoPlane();
    if (!GetGameWinApp()->IsGameRunning()) return menuExitButtonCallback(nullptr);
    if (engine::Node* dialog = getChildByTag(kExitDialogTag)) return dialog->setVisible(true);
    showExitDialog();
}

void SinglePlayerGame::menuContinueButtonCallback(engine::Ref*) {
    removeChildByTag(kExitDialogTag);
    darkMenu(false);
}

// The hand in progress is dropped: the offline game keeps no score and sends nothing.
void SinglePlayerGame::menuExitButtonCallback(engine::Ref*) {
    removeAutoPlay();
    GetGameWinApp()->GameStop();
    leaveTable();
    removeChildByTag(kExitDialogTag);
    goToLobby();
}

// Every action, schedule, observer and sound of the table stops.
void SinglePlayerGame::leaveTable() {
    stopAllActions();
    unscheduleAllSelectors();
    engine::NotificationCenter::shared().removeAllObservers(this);
    stopDealSound();
    GameAudio::shareGameAudio()->unloadEffect("Special_Dispatch");
    GameAudio::shareGameAudio()->stopAllEffects();
}

void SinglePlayerGame::stopDealSound() {
    if (dealSound_ >= 0) GameAudio::shareGameAudio()->stopEffect(dealSound_);
    dealSound_ = -1;
}

void SinglePlayerGame::onDialogDissmiss(int code) {
    if (code == 3) {
        releaseSheets_ = false;
        const int options = GetGameWinApp()->GetRoomOptions();
        if (options & (kRoomWeiHaiBieLiu | kRoomQingDao)) return;
        openTutorial(options & kRoomBieLiu ? 2 : 1);
        return;
    }
    if (code < 0 || code > 2) return;
    unschedule("result-close");
    restartGame(code == 2);
    GameAudio::shareGameAudio()->unloadCardEffect();
    GameAudio::shareGameAudio()->resumeBackgroundMusic();
    onEnterGameOk();
}

void SinglePlayerGame::later(const std::string& key, float delay, std::function<void()> action) {
    scheduleOnce(key, [action = std::move(action)](float) { action(); }, delay);
}
