// The tutorial scene: building, the start, the deal, touches and leaving.
#include "game/offline/scene/GameSceneTutorial.h"

#include <cstring>

#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/CCard.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/GameBieLiuXsydManager.h"
#include "game/offline/GameBieSanXsydManager.h"
#include "game/offline/scene/OfflineTutorial.h"
#include "game/offline/scene/TeachLayer.h"
#include "game/rules/GameBieLiuXsydRuleManager.h"
#include "game/rules/GameBieSanXsydRuleManager.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/GameManager.h"
#include "game/table/TableRegistry.h"
#include "platform/base/Log.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

// Null when create refuses the script number, so a caller has to test the result before running
// the scene.
engine::Scene* GameSceneTutorial::scene(int script) {
    GameSceneTutorial* layer = create(script);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

int GameSceneTutorial::scriptForRoomOptions(int options) {
    // These two options are tested first, so they win over kRoomBieLiu: a room with both
    // kRoomQingDao and kRoomBieLiu gets 0, no tutorial, and a room with none of the three gets the
    // BieSan script.
    if (options & (kRoomWeiHaiBieLiu | kRoomQingDao)) return 0;
    return (options & kRoomBieLiu) ? kScriptBieLiu : kScriptBieSan;
}

engine::Scene* GameSceneTutorial::sceneForRoomOptions(int options) {
    const int script = scriptForRoomOptions(options);
    // Script 0 stops here with null instead of reaching create, which would log it as an error.
    return script ? scene(script) : nullptr;
}

void GameSceneTutorial::registerWithOfflineTable() {
    OfflineTutorial::registerFactory(&GameSceneTutorial::scene);
}

// The rule manager and the step manager are picked as a pair, since the script's cards have to be
// read under the rules of the same variant.
GameSceneTutorial* GameSceneTutorial::create(int script) {
    GameSceneTutorial* layer = nullptr;
    if (script == kScriptBieSan) {
        layer = new GameSceneTutorial(script, new CGameBieSanXsydRuleManager(),
                                      new CGameBieSanXsydManager());
    } else if (script == kScriptBieLiu) {
        layer = new GameSceneTutorial(script, new CGameBieLiuXsydRuleManager(),
                                      new CGameBieLiuXsydManager());
    } else {
        platform::log("error GameSceneTutorial new status is wrong!");
        return nullptr;
    }
    return engine::finishCreate(layer, layer->init());
}

GameSceneTutorial::GameSceneTutorial(int script, CGameRuleManager* rules, CGameXsydManager* manager)
    : SinglePlayerGame(rules), scriptNumber_(script), script_(manager) {}

GameSceneTutorial::~GameSceneTutorial() {
    // Undoes the registration made in init, so that the registry does not go on naming a destroyed
    // scene.
    if (TableRegistry* registry = TableRegistry::shared()) registry->setCurrentTable(nullptr);
}

// The teach layer has to exist before init succeeds: the start and deal callbacks use teach_
// without a null test. The scene registers itself as the current table after that, once nothing
// can fail any more.
bool GameSceneTutorial::init() {
    if (!SinglePlayerGame::init()) return false;
    setBackKeyEnabled(true);
    teach_ = TeachLayer::create(this);
    if (!teach_) return false;
    addChild(teach_, TeachLayer::kZ, TeachLayer::kTag);
    teach_->setClippingNode(nullptr);
    teach_->showTeachHint("G_TUTORIALS_HINTS_", 1, -1);
    if (TableRegistry* registry = TableRegistry::shared()) registry->setCurrentTable(this);
    platform::log("event_gameTutorial");
    return true;
}

TeachLayer* GameSceneTutorial::teachLayer() const {
    return teach_;
}

void GameSceneTutorial::dropped() {
    ++refereeNotices_;
    platform::log("GameSceneTutorial: a referee notice during the tutorial is dropped");
}

int GameSceneTutorial::OnUpdatePlayerInfo(int userId, const std::string& name, int sex, int extra,
                                          int chair) {
    // Chair 0, the player's own, is left out, and the upper bound keeps a bad chair from writing
    // past the array; the base class still gets the call in either case.
    if (chair > 0 && chair < SK_CHAIRS) sexes_[chair] = sex;
    return SinglePlayerGame::OnUpdatePlayerInfo(userId, name, sex, extra, chair);
}

// Null when the menu or the item is missing, so callers test the result. The cast is unchecked:
// the tag must belong to a menu item.
engine::MenuItem* GameSceneTutorial::item(int menu, int tag) const {
    engine::Node* parent = getChildByTag(menu);
    return parent ? static_cast<engine::MenuItem*>(parent->getChildByTag(tag)) : nullptr;
}

void GameSceneTutorial::showNode(int tag, bool show) {
    if (engine::Node* node = getChildByTag(tag)) node->setVisible(show);
}

// --- the start ----------------------------------------------------------------------------------

void GameSceneTutorial::onEnterGameOk() {
    // The base class goes first; the start layer is then hidden and shown again by
    // showTutorialsStartButton with the tutorial's own layout.
    SinglePlayerGame::onEnterGameOk();
    showNode(kStartLayerTag, false);
    showTutorialsStartButton();
    // The other plates' ready icons stand 55 points further out; the own one is hidden.
    for (int draw = 1; draw < SK_CHAIRS; ++draw) {
        if (engine::Node* icon = getChildByTag(kReadyTag0 + draw)) {
            // Draw positions 1 and 2 move left, the later ones right: an icon at x 200 goes to 145
            // for draw 1 and to 255 for draw 3. The shift is relative, so a second run would move
            // the icons again.
            icon->setPositionX(icon->getPositionX() + (draw <= 2 ? -55 : 55));
        }
    }
    showNode(kReadyTag0, false);
}

void GameSceneTutorial::showTutorialsStartButton() {
    engine::Node* menu = getChildByTag(kStartLayerTag);
    if (!menu) return;
    // Stacked up from the bottom edge to clear the hand: with cards 100 high the buttons stand at
    // bottom + 170.
    const float y = VisibleRect::bottom().y + 5 + getCardManager()->getCardHeight() + 5 + 20 + 40;
    engine::MenuItem* start = item(kStartLayerTag, kStartTag);
    if (start) {
        start->setPosition(VisibleRect::center().x - start->getContentSize().width / 2 + 65, y);
        start->setVisible(true);
    }
    if (engine::MenuItem* change = item(kStartLayerTag, kChangeItemTag)) {
        change->setPosition(VisibleRect::center().x - 65, y);
        change->setVisible(true);
    }
    if (engine::MenuItem* third = item(kStartLayerTag, kStartThirdItemTag))
        third->setVisible(false);
    menu->setVisible(true);
    // Opens the teach layer's highlight on the start button; menuStartCallback clears it again
    // when the button is pressed.
    if (start) teach_->setClippingNode(start);
}

void GameSceneTutorial::menuStartCallback(void*) {}  // the referee's redeal road: no redeal here

void GameSceneTutorial::menuStartCallback(engine::Ref*) {
    showNode(kStartLayerTag, false);
    showNode(kReadyTag0, true);  // the player is ready
    CMyGameWinApp::sharedGpGameWinApp()->GameRun();
    teach_->setClippingNode(nullptr);
    teach_->showTeachHint("G_TUTORIALS_HINTS_", 2, -1);
    scheduleOnce(
        "tutorial-deal", [this](float) { beginDeal(); }, script_->GetWaitTimeLong());
}

// The offline table's deal with the script's cards; its end (afterDeal) takes the first step.
void GameSceneTutorial::beginDeal() {
    _tagGAME_START_INFO start;
    std::memset(&start, 0, sizeof start);
    int cards[SK_HAND_SLOTS];
    // Slots the script leaves unfilled must read as empty; a zero would pass for a card id.
    std::fill(std::begin(cards), std::end(cards), SK_CARD_NONE);
    const int n = script_->GetStartDealCards(cards);
    std::copy(cards, cards + SK_HAND_SLOTS, start.cards);
    start.chairCards = n;
    start.status = SK_TABLE_DEALT;
    // The memset left zeros here, and 0 is a valid chair, so "nobody yet" has to be written as -1.
    start.king = start.guard = start.soldierCard = -1;
    start.baseScore = script_->GetBaseScore();
    SinglePlayerGame::NTF_GameStart(&start);
    // The table's records are the script's, not the referee's.
    _tagGAME_START_INFO* info = GetGameStartInfoEx();
    info->status = SK_TABLE_DEALT;
    info->king = info->guard = -1;
    info->soldierCard = -1;
    info->baoKind = 0;
    std::fill(std::begin(info->identities), std::end(info->identities), SK_IDENTITY_UNKNOWN);
    // No throw stands yet; 0 would name the player's own chair as the one to beat.
    GetPublicInfo()->standingChair = -1;
}

void GameSceneTutorial::afterDeal(float) {
    // The first step of the script. Later ones come from the buttons, a card touch, the end of the
    // buy-three exchange or a step's own wait.
    TutorialsStep();
}

void GameSceneTutorial::delaySendBuy3OverMsg(float dt) {
    SinglePlayerGame::delaySendBuy3OverMsg(dt);  // the referee's stage gate makes it a no-op
    TutorialsStep();
}

void GameSceneTutorial::menuThrowCallback(engine::Ref*) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    // The selected cards are not read: the press just moves the script on, and the script decides
    // what is thrown.
    TutorialsStep();
}

void GameSceneTutorial::menuPassCallback(engine::Ref*) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    TutorialsStep();
}

// The offline table's row of buttons; the throw item keeps the enabled state the steps gave
// it: no selection check.
void GameSceneTutorial::OPE_ShowButtons() {
    showNode(kPlayMenuTag, true);
    if (engine::MenuItem* throwItem = item(kPlayMenuTag, kThrowTag)) throwItem->setVisible(true);
    if (engine::MenuItem* buChu = item(kPlayMenuTag, kBuChuTag)) buChu->setVisible(false);
    layOutPlayButtons();
}

// --- touches ------------------------------------------------------------------------------------

bool GameSceneTutorial::touchBegan(const engine::Touch&) {
    // Accepted even while the cards are not clickable; touchEnded makes that test.
    return true;
}
void GameSceneTutorial::touchMoved(const engine::Touch&) {}

// A touch on one of the highlighted cards moves the script on.
void GameSceneTutorial::touchEnded(const engine::Touch& touch) {
    if (!cardsClickable_) return;
    for (CCard* card : getCardManager()->getHand()) {
        // A masked card is not part of the highlight, so touching it does nothing.
        if (card->isMaskShown() || !card->containsTouchLocation(touch)) continue;
        // Cleared before the step, which may make the cards clickable again; clearing it
        // afterwards would undo that. The return keeps a touch on two overlapping cards from
        // taking two steps.
        cardsClickable_ = 0;
        TutorialsStep();
        return;
    }
}

// --- leaving ------------------------------------------------------------------------------------

// The exit button and the back key lead to the offline table's quit: at once when no game runs,
// else after the exit dialog asks with the tutorial's text.

void GameSceneTutorial::onKeyBackClicked() {
    engine::Node* bar = getChildByTag(kMenuBarTag);
    engine::Node* menu = bar ? bar->getChildByTag(kMenuTag) : nullptr;
    auto* quit = menu ? static_cast<engine::MenuItem*>(menu->getChildByTag(kQuitItemTag)) : nullptr;
    // A disabled quit item blocks the back key too; when the bar or the item is missing, the key
    // still works.
    if (quit && !quit->isEnabled()) return;
    if (getChildByTag(kResultTag)) {
        removeChildByTag(kResultTag);
        // Closing the result with the back key takes the same road as dialog code 0, which resets
        // the table and quits.
        return onDialogDissmiss(0);
    }
    // One press closes one dialog, the lowest tag first: with 1 and 3 open, the first press
    // removes 1 and the second removes 3. The quit is reached when none is left.
    for (int tag : {1, 2, 3}) {
        if (engine::Node* dialog = getChildByTag(tag)) {
            removeChild(dialog);
            return;
        }
    }
    menuQuitCallback(nullptr);
}

// Codes 0 and 1 end a finished hand, while kExitCode quits without resetting the table; other
// codes do nothing.
void GameSceneTutorial::onDialogDissmiss(int code) {
    if (code == 0 || code == 1) {
        removeChildByTag(kResultTag);
        restartGame(false);
        // The game has to be stopped before menuQuitCallback, which would otherwise find it
        // running and ask with the exit dialog.
        GetGameWinApp()->GameStop();
        GameAudio::shareGameAudio()->unloadCardEffect();
        GameAudio::shareGameAudio()->startBackgroundMusic();
        return menuQuitCallback(nullptr);
    }
    if (code == TeachLayer::kExitCode) menuQuitCallback(nullptr);
}
