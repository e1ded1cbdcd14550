/*
 * Builds the offline table's scene and ties it to the local referee. The constructor makes the
 * rules and the card manager, init() adds plates and hidden menus around them, and onEnter()
 * starts the referee, which onExit() takes down again. Plates, menus and dialogs are found by tag
 * when needed instead of being kept in fields. Game state flows one way: mirrorTable() copies the
 * referee's table into the application's shared records, and the plates are redrawn from those.
 * Leaving goes through onDialogDissmiss(), with or without the exit dialog.
 */
#include "game/offline/scene/SinglePlayerGame.h"

#include <algorithm>
#include <cstring>

#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/CPlayerPlane.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameHall.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/Judgement.h"
#include "game/offline/NPC.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/GameTable.h"
#include "game/rules/GameWeiHaiBieLiuRuleManager.h"
#include "game/table/CMyBtnSprite.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/GameManager.h"
#include "game/table/TableRegistry.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

// Names of the computer players: two boys' and two girls' are drawn, never one twice.
const char* const kBoyNames[] = {"阿强", "小刚", "大鹏", "老王", "石头", "小虎"};
const char* const kGirlNames[] = {"小芳", "莉莉", "阿紫", "小雪", "婷婷", "青青"};

// Where the seat plates stand, by draw index, as the card manager lays out around them: the
// player in the bottom left corner beside the hand, 1 lower left, 2 upper left, 3 upper right,
// 4 lower right.
const Vec2 kPlateSpots[5] = {{6, 6}, {20, 330}, {260, 560}, {900, 560}, {1150, 330}};

// Both pictures carry the same caption, and no disabled picture is given. The casts to
// engine::Node* are needed because the two branches of each choice are unrelated pointer types
// otherwise.
engine::MenuItem* button(const char* caption, bool green, engine::MenuItem::Callback callback) {
    engine::Node* normal = green ? static_cast<engine::Node*>(CMyGreenNormalBtnSprite::create(caption))
                                 : CMyBlueNormalBtnSprite::create(caption);
    engine::Node* pressed = green ? static_cast<engine::Node*>(CMyGreenPressBtnSprite::create(caption))
                                  : CMyBluePressBtnSprite::create(caption);
    return CMyMenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
}

}  // namespace

// When the layer cannot be made the caller still gets a scene, an empty one.
engine::Scene* SinglePlayerGame::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SinglePlayerGame* layer = create()) scene->addChild(layer);
    return scene;
}

SinglePlayerGame* SinglePlayerGame::create() {
    auto* layer = new SinglePlayerGame();
    return engine::finishCreate(layer, layer->init());
}

// The first matching bit wins: options 0x18 have both the 0x8 and the 0x10 bit and give the WeiHai
// rules. With none of the three bits the BieSan rules apply. The caller owns the returned object.
CGameRuleManager* SinglePlayerGame::rulesForOptions(int options) {
    if (options & kRoomWeiHaiBieLiu) return new CGameWeiHaiBieLiuRuleManager();
    if (options & kRoomBieLiu) return new CGameBieLiuRuleManager();
    if (options & kRoomQingDao) return new CGameQingDaoBuBieRuleManager();
    return new CGameBieSanRuleManager();
}

SinglePlayerGame::SinglePlayerGame()
    : rules_(rulesForOptions(CMyGameWinApp::sharedGpGameWinApp()->GetRoomOptions())),
      result_(std::make_unique<_tagGAME_WIN_RESULT>()) {
    // The manager is given the bare rules pointer, so rules_ has to be filled in the initialiser
    // list before this runs, and stays the owner.
    auto* manager =
        new GameManager(this, rules_.get(), 64, 205, 5, 4, 0, 128, 173, 80, 110, 29, 41);
    setCardManager(manager);
    // The application's background and foreground reach this table while it lives.
    if (TableRegistry* registry = TableRegistry::shared()) registry->setCurrentTable(this);
}

SinglePlayerGame::~SinglePlayerGame() {
    if (TableRegistry* registry = TableRegistry::shared()) registry->setCurrentTable(nullptr);
    // The loop of the deal, whichever way the table is left.
    if (dealSound_ >= 0) GameAudio::shareGameAudio()->stopEffect(dealSound_);
}

bool SinglePlayerGame::init() {
    SK_InstallCardFunctions(SK_DefaultCardFunctions());
    if (!SkGame::init()) return false;
    // The scene's own table, which getTable() returns. It is separate from the referee's table
    // that mirrorTable() reads.
    checkTable_ = std::make_unique<CGameTable>(
        0, -1, 1, 5, 0, 0, 3, 205, 4, 64, 0, 16, 13, 0, nullptr, 30, 4, 2, 3, 0, 1, SK_GetCardIndex,
        SK_GetCardShape, SK_GetCardValue, SK_GetCardScore, SK_GetCardPRI, SK_GetIndexPRI);
    buildTable();
    buildPlates();
    getGameManager()->init();
    getGameManager()->createCards();
    // The menus are placed by buttonsY(), which asks the card manager for the card height, so the
    // manager must be set by now.
    buildMenus();
    buildStart();
    setTouchEnabled(true);
    return true;
}

void SinglePlayerGame::onEnter() {
    SkGame::onEnter();
    CGameInfoEx* info = CMyGameWinApp::sharedGpGameWinApp()->GetGameInfo();
    // Records of an earlier table are cleared before the referee starts filling them for this one.
    info->ClearTableInfo(false);
    CJudgement* judge = CJudgement::GetInstance();
    judge->Initialize(this);
    self_ = std::make_unique<NPC>(*judge, 0, nullptr, -1, -1);
    // Last, because the referee may report back to the scene from here on; by now the records are
    // cleared and self_ exists.
    judge->OnEnterGameOk();
}

void SinglePlayerGame::onExit() {
    // Delayed actions go first, so that none of them reaches for the referee while it is being
    // taken down.
    unscheduleAllSelectors();
    if (dealSound_ >= 0) GameAudio::shareGameAudio()->stopEffect(dealSound_);
    // -1 means no sound is running, which keeps the destructor from stopping the same one again.
    dealSound_ = -1;
    engine::NotificationCenter::shared().removeAllObservers(this);
    CJudgement::GetInstance()->Destroy();
    // The model was built on a reference to the referee, so it has to go before the referee is
    // released.
    self_.reset();
    CJudgement::Release();
    SkGame::onExit();
}

// --- building ---------------------------------------------------------------------------------

void SinglePlayerGame::buildTable() {
    auto* table = engine::Sprite::createWithSpriteFrameName("game_background_table.png");
    if (table) {
        table->setPosition(VisibleRect::center());
        const engine::Size size = table->getContentSize();
        const engine::Size visible = VisibleRect::rect().size;
        // Guards the divisions below. Width and height are scaled separately to fill the visible
        // area: a picture 640 wide on a visible width of 1280 is scaled by 2 across, whatever its
        // height needs.
        if (size.width > 0 && size.height > 0) {
            table->setScaleX(visible.width / size.width);
            table->setScaleY(visible.height / size.height);
        }
        addChild(table, -1);
    }
    auto* tip = engine::Label::create("", "Arial", 26);
    tip->setPosition(VisibleRect::center() + Vec2(0, 40));
    addChild(tip, 0, kTableTipTag);
}

void SinglePlayerGame::buildPlates() {
    for (int index = 0; index < 5; ++index) {
        CPlayerPlane* plate = CPlayerPlane::create(index == 0 ? "我" : "", 0, index % 2);
        if (index == 0) plate->updateplayer_("我", 0, 0);
        plate->setPosition(kPlateSpots[index]);
        // The tag is made from the draw index; getPlayerTagByChair() arrives at the same number
        // from a chair.
        addChild(plate, kMenuZ, kPlaneTag0 + index);
        auto* ready = engine::Sprite::createWithSpriteFrameName("game_starticon.png");
        ready->setPosition(kPlateSpots[index] + Vec2(60, 150));
        ready->setVisible(false);
        addChild(ready, kMenuZ, kReadyTag0 + index);
        auto* pass = engine::Sprite::createWithSpriteFrameName("game_pass.png");
        // The player's mark stands near the middle of the table, the others 200 to the right of
        // their plates. Plate 4 stands far right at x 1150, so its mark goes 90 to the left, to
        // 1060 instead of 1350.
        pass->setPosition(index == 0 ? VisibleRect::center() + Vec2(0, -20)
                                     : kPlateSpots[index] + Vec2(index == 4 ? -90 : 200, 60));
        pass->setVisible(false);
        addChild(pass, 5, kPassMarkTag0 + index);  // chair = draw index: the player sits at 0
    }
}

engine::Menu* SinglePlayerGame::twoButtons(int menuTag, int leftTag, const char* left,
                                           int rightTag, const char* right,
                                           void (SinglePlayerGame::*callback)(engine::Ref*)) {
    // The menu sits at the origin, so its items are placed in the table's own coordinates. Both
    // items share one callback, which has to tell them apart by the sender. The menu stays hidden
    // until showMenu() or a like call reveals it.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    const float y = buttonsY();
    engine::MenuItem* a = button(left, true, engine::MenuItem::bind(this, callback));
    a->setPosition(VisibleRect::center().x - 120, y);
    menu->addChild(a, 0, leftTag);
    engine::MenuItem* b = button(right, false, engine::MenuItem::bind(this, callback));
    b->setPosition(VisibleRect::center().x + 120, y);
    menu->addChild(b, 0, rightTag);
    menu->setVisible(false);
    addChild(menu, kMenuZ, menuTag);
    return menu;
}

void SinglePlayerGame::buildMenus() {
    engine::Menu* play = engine::Menu::create();
    play->setPosition(0, 0);
    const float y = buttonsY();
    struct Item {
        const char* caption;
        bool green;
        int tag;
        float dx;
        void (SinglePlayerGame::*callback)(engine::Ref*);
    };
    // In order from left to right, as offsets from the centre: with the centre at x 640 the items
    // stand at 420, 640 and 860.
    const Item items[] = {
        {"game_pass.png", false, kPassTag, -220, &SinglePlayerGame::menuPassCallback},
        {"game_tishi.png", false, kHintItemTag, 0, &SinglePlayerGame::menuHelperCallback},
        {"game_throw.png", true, kThrowTag, 220, &SinglePlayerGame::menuThrowCallback},
    };
    for (const Item& item : items) {
        engine::MenuItem* b = button(item.caption, item.green, engine::MenuItem::bind(this, item.callback));
        b->setPosition(VisibleRect::center().x + item.dx, y);
        play->addChild(b, 0, item.tag);
    }
    play->setVisible(false);
    addChild(play, kMenuZ, kPlayMenuTag);

    twoButtons(kCallMenuTag, kDengJiTag, "game_dengji.png", kRangWeiTag, "game_rangwei.png",
               &SinglePlayerGame::menuBtnDengJiCallback);
    twoButtons(kBaoMenuTag, kMingBaoTag, "game_mingbao.png", kAnBaoTag, "game_anbao.png",
               &SinglePlayerGame::menuBaoCallback);
    twoButtons(kGeMingMenuTag, kGeMingTag, "game_geming.png", kNoGeMingTag, "game_notgeming.png",
               &SinglePlayerGame::menuGeMingCallback);

    Clock* clock = Clock::create(
        engine::SpriteFrameCache::shared().spriteFrameByName("game_clock.png"),
        "game_numandshareicon.plist", "game_numandshareicon.png", "clock_");
    // The clock may fail to load; the table is then built without it, so code that looks it up by
    // tag must expect null.
    if (clock) {
        clock->setVisible(false);
        addChild(clock, kMenuZ, kClockTag);
    }
}

void SinglePlayerGame::buildStart() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The callback is overloaded for void* and engine::Ref*; the cast picks the one that a menu
    // item calls.
    engine::MenuItem* start = button(
        "game_start.png", true,
        engine::MenuItem::bind(this, static_cast<void (SinglePlayerGame::*)(engine::Ref*)>(
                                         &SinglePlayerGame::menuStartCallback)));
    start->setPosition(VisibleRect::center().x,
                       buttonsY());
    menu->addChild(start, 0, kStartTag);
    menu->setVisible(false);
    addChild(menu, kMenuZ, kStartLayerTag);
}

// Above the hand's upper row, which a hand of more than 25 cards fills.
float SinglePlayerGame::buttonsY() const {
    return VisibleRect::bottom().y + getCardManager()->getCardHeight() + GameManager::kUpperRowRise +
           50;
}

void SinglePlayerGame::showMenu(int tag, bool show) {
    // A tag with no child is ignored, so callers need not know whether the node has been built.
    if (engine::Node* node = getChildByTag(tag)) node->setVisible(show);
}

// --- entering and the players -------------------------------------------------------------

void SinglePlayerGame::GetRandomNPCName(NpcNames& names, NpcSexes& sexes) {
    // A stable draw per table: the order of seats alternates a boy and a girl.
    const int boys = static_cast<int>(std::size(kBoyNames));
    const int girls = static_cast<int>(std::size(kGirlNames));
    const unsigned seed = static_cast<unsigned>(handsPlayed_ * 7 + std::rand());
    // Taking the next name round the list for the second boy and girl keeps the two different.
    // Seed 20 gives b = 2 and g = 2, so the seats get 大鹏, 阿紫, 老王 and 小雪, in step with the sexes 0,
    // 1, 0, 1 below.
    const int b = static_cast<int>(seed % boys), g = static_cast<int>((seed / 7) % girls);
    names = {kBoyNames[b], kGirlNames[g], kBoyNames[(b + 1) % boys], kGirlNames[(g + 1) % girls]};
    sexes = {0, 1, 0, 1};
}

int SinglePlayerGame::OnUpdatePlayerInfo(int, const std::string& name, int sex, int, int chair) {
    // The arrays hold the four computer chairs, with chair 3 at index 2. Chair 0 and chairs off
    // the table are refused with 0. Name and sex are kept even when the plate is not found, since
    // refreshPlate() reads the sex later.
    if (chair < 1 || chair > 4) return 0;
    names_[chair - 1] = name;
    sexes_[chair - 1] = sex;
    auto* plate = static_cast<CPlayerPlane*>(getChildByTag(getPlayerTagByChair(chair)));
    if (plate) plate->updateplayer_(name, sex, 0);
    return 1;
}

void SinglePlayerGame::onEnterGameOk() {
    showStartButton();
}

void SinglePlayerGame::showStartButton() {
    showMenu(kStartLayerTag, true);
    if (auto* tip = static_cast<engine::Label*>(getChildByTag(kTableTipTag))) tip->setString("");
}

// --- the table state --------------------------------------------------------------------------

CGameWinApp* SinglePlayerGame::GetGameWinApp() { return CMyGameWinApp::sharedGpGameWinApp(); }
CSkTable* SinglePlayerGame::getTable() { return checkTable_.get(); }
GameManager* SinglePlayerGame::getGameManager() const {
    return static_cast<GameManager*>(getCardManager());
}
// This record and the start record belong to the shared application, so what mirrorTable() writes
// here is seen by others who ask the application for them.
_tagGAME_PUBLIC_INFO* SinglePlayerGame::GetPublicInfo() {
    return CMyGameWinApp::sharedGpGameWinApp()->GetPublicInfo();
}
_tagGAME_START_INFO* SinglePlayerGame::GetGameStartInfoEx() {
    return CMyGameWinApp::sharedGpGameWinApp()->GetStartInfo();
}
void SinglePlayerGame::GameStop() { GetGameWinApp()->GameStop(); }

// Defined as the opposite of the other kind, so a QingDao room (0x20 alone) counts as Bie3 too.
bool SinglePlayerGame::IsThisBie3Room() { return !IsThisBie6Room(); }
bool SinglePlayerGame::IsThisBie6Room() {
    return (GetGameWinApp()->GetRoomOptions() & (kRoomBieLiu | kRoomWeiHaiBieLiu)) != 0;
}
bool SinglePlayerGame::IsThisWeiHaiBie6Room() {
    return (GetGameWinApp()->GetRoomOptions() & kRoomWeiHaiBieLiu) != 0;
}
int SinglePlayerGame::GetHandCount() { return getGameManager()->GetIMHandCount(); }

int SinglePlayerGame::getPlayerTagByChair(int chair) {
    // 0 is no plate's tag, those being 10041 to 10045, so callers that look up the plate must
    // check what they find.
    if (chair < 0 || chair >= SK_CHAIRS) return 0;
    return kPlaneTag0 + RUL_GetDrawIndexByChairNO(chair);
}

void SinglePlayerGame::refreshPlate(int chair) {
    auto* plate = static_cast<CPlayerPlane*>(getChildByTag(getPlayerTagByChair(chair)));
    const _tagGAME_START_INFO* start = GetGameStartInfoEx();
    // A plate is redrawn only on a change of identity. The remembered values start at 0, so an
    // identity of 0 at the start of a table causes no redraw.
    if (!plate || shownIdentity_[chair] == start->identities[chair]) return;
    const int identity = start->identities[chair];
    shownIdentity_[chair] = identity;
    // sexes_ has no entry for the player, so chair 0 uses picture 0.
    const int sex = chair == 0 ? 0 : sexes_[chair - 1];
    // Both kinds of king share one picture, so a king playing alone is not told apart here. A
    // guard at chair 2 whose sex is 1 gets "game_ren_bao_xiao_1.png"; an identity outside these
    // cases takes the picture away.
    const char* kind = identity == SK_IDENTITY_KING || identity == SK_IDENTITY_KING_ALONE ? "huang"
                       : identity == SK_IDENTITY_GUARD                                   ? "bao"
                       : identity == SK_IDENTITY_OPPONENT                                ? "fan"
                                                                                         : nullptr;
    if (kind) {
        plate->showIdentity(std::string("game_ren_") + kind + "_xiao_" + std::to_string(sex) + ".png");
    } else {
        plate->hideIdentity();
    }
}

// The referee's table is the truth: the start and public records of the table state follow it
// after every notification.
void SinglePlayerGame::mirrorTable() {
    CJudgement* judge = CJudgement::GetInstance();
    CGameTable* table = judge->GetTable();
    // Before a table exists the records are left as they are.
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
        // Identities are asked of the referee itself; the other fields come from its table.
        start->identities[chair] = judge->GetIdentity(chair);
    }
    *GetPublicInfo() = *table->GetPublicInfo();
    // A second loop, because refreshPlate() compares with the start record, which must be
    // completely written first.
    for (int chair = 0; chair < SK_CHAIRS; ++chair) refreshPlate(chair);
}

// --- leaving --------------------------------------------------------------------------------

// With no hand running the table is left at once; during a hand a dialog asks first.
void SinglePlayerGame::menuQuitCallback(engine::Ref*) {
    // One dialog at a time: a further press while it is open does nothing.
    if (getChildByTag(kExitDialogTag)) return;
    // Code 1 is the same answer as the dialog's leave button, so both ways out run the same steps.
    if (!GetGameWinApp()->IsGameRunning()) return onDialogDissmiss(1);
    auto* dialog = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    auto* text =
        engine::Label::create(StringUtils::getStringById("G_SINGLEGAME_EXIT_TIP"), "Arial", 34);
    text->setPosition(VisibleRect::center() + Vec2(0, 60));
    dialog->addChild(text);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    auto* leave = CMyMenuItemSprite::create("btn_exit_sure.png", [this](engine::Ref*) {
        onDialogDissmiss(1);
    });
    leave->setPosition(VisibleRect::center() + Vec2(-120, -40));
    auto* stay = CMyMenuItemSprite::create("btn_exit_cancel.png", [this](engine::Ref*) {
        onDialogDissmiss(2);
    });
    stay->setPosition(VisibleRect::center() + Vec2(120, -40));
    menu->addChild(leave);
    menu->addChild(stay);
    dialog->addChild(menu);
    addChild(dialog, kExitDialogZ, kExitDialogTag);
    // Undone in onDialogDissmiss() when the dialog is removed.
    darkMenu(true);
}

void SinglePlayerGame::darkMenu(bool dark) {
    // During a deal the menu stays dark even if a caller asks for light.
    BaseGame::darkMenu(dark || dealing_);
}

// The back key closes what is on top: the result (as its own button would), the exit dialog;
// else it asks whether to leave. Nothing while the quit item is disabled.
void SinglePlayerGame::onKeyBackClicked() {
    if (getChildByTag(kResultTag)) return onDialogDissmiss(0);
    if (getChildByTag(kExitDialogTag)) return onDialogDissmiss(2);
    // Tested after the two panels, so an open one can still be closed during a deal.
    if (dealing_) return;
    menuQuitCallback(nullptr);
}

void SinglePlayerGame::onDialogDissmiss(int code) {
    // An open exit dialog or result is removed whatever the code is; the code decides only whether
    // the table is left afterwards. Code 2 with just the exit dialog open therefore simply returns
    // to the hand.
    if (engine::Node* dialog = getChildByTag(kExitDialogTag)) {
        removeChild(dialog);
        BaseGame::darkMenu(false);
    }
    if (engine::Node* result = getChildByTag(kResultTag)) {
        removeChild(result);
        // The plane's timed close is cancelled with it, so it cannot fire into the next hand.
        unschedule("result-close");
        restartGame(true);
    }
    if (code == 1) {
        // The game is stopped, then timers, notifications and the deal's sound are ended before
        // the lobby is asked for, so nothing pending acts on a table being left. Setting the sound
        // to -1 keeps onExit() from stopping it twice.
        GetGameWinApp()->GameStop();
        unscheduleAllSelectors();
        engine::NotificationCenter::shared().removeAllObservers(this);
        if (dealSound_ >= 0) GameAudio::shareGameAudio()->stopEffect(dealSound_);
        dealSound_ = -1;
        goToLobby();
    }
}

void SinglePlayerGame::later(const std::string& key, float delay, std::function<void()> action) {
    // The action moves into the scheduled closure, so the caller's copy need not outlive this
    // call, and the elapsed time is dropped. The key lets one action be cancelled by name; those
    // still pending end with unscheduleAllSelectors() in onExit().
    scheduleOnce(key, [action = std::move(action)](float) { action(); }, delay);
}
