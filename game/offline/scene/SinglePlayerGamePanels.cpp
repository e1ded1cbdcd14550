// The panels the offline table opens over itself: the result plane, the exit dialog, the
// settings, chat and rule-help panels and the time plane, and the way to the tutorial. Each
// is made in one function here, from the classes the online table uses too.

#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/scene/OfflineTutorial.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CMyChatPlane.h"
#include "game/table/CMyChatTip.h"
#include "game/table/CMyInfoDialog.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/CMyRuleHelpLayer.h"
#include "game/table/CMySettingUpPlane.h"
#include "game/table/CTimeInfoPlane.h"
#include "game/table/ResultPlane.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"

using engine::Vec2;

namespace {

OfflineTutorial::Factory g_tutorialFactory = nullptr;

void pressSound() { GameAudio::shareGameAudio()->playPressEffect(); }

}  // namespace

void OfflineTutorial::registerFactory(Factory factory) { g_tutorialFactory = factory; }
OfflineTutorial::Factory OfflineTutorial::factory() { return g_tutorialFactory; }

bool SinglePlayerGame::openTutorial(int kind) {
    OfflineTutorial::Factory factory = OfflineTutorial::factory();
    engine::Scene* tutorial = factory ? factory(kind) : nullptr;
    if (!tutorial) {
        platform::log("SinglePlayerGame: no tutorial %d to open", kind);
        return false;
    }
    engine::Director::shared().replaceScene(tutorial);
    return true;
}

// --- the result ----------------------------------------------------------------------------

// The hand's result dialog, the online table's own; it tells the table how it goes on.
void SinglePlayerGame::showResultPlane(bool watched) {
    removeChildByTag(kResultTag);
    if (ResultPlane* plane = ResultPlane::create(result_.get(), rules_.get(), this, watched, false)) {
        addChild(plane, kResultZ, kResultTag);
    }
}

bool SinglePlayerGame::pressResultOk() {
    auto* plane = dynamic_cast<ResultPlane*>(getChildByTag(kResultTag));
    if (plane) plane->menuSureCallback(nullptr);
    return plane != nullptr;
}

// --- the exit dialog ---------------------------------------------------------------------

// Its buttons call this table's continue and exit.
void SinglePlayerGame::showExitDialog() {
    CMyInfoDialog* dialog = CMyInfoDialog::create(
        this, StringUtils::getStringById(exitTipKey()),
        [this](engine::Ref* sender) { menuContinueButtonCallback(sender); },
        [this](engine::Ref* sender) { menuExitButtonCallback(sender); });
    if (!dialog) return;
    dialog->setPosition(0, 0);
    addChild(dialog, kExitDialogZ, kExitDialogTag);
    dialog->setVisible(true);
    darkMenu(true);
}

// --- settings, chat and rule help ---------------------------------------------------------

void SinglePlayerGame::menuSettingCallback(engine::Ref* sender) {
    if (sender) HallEvents::log("GAME_CLICK_SHEZHI");
    OPE_HideInfoPlane();
    removeAutoPlay();
    openSettingsPlane();
    pressSound();
}

void SinglePlayerGame::openSettingsPlane() {
    if (CMySettingUpPlane* plane = CMySettingUpPlane::create(nullptr, SettingUpPlane::kTableMode)) {
        plane->setPosition(0, 0);
        addChild(plane, kPanelZ, kSettingTag);
    }
}

// The player's sex and role, and the chat style (the plane's last send time) it keeps.
void SinglePlayerGame::openChatPlane(int role) {
    if (getChildByTag(kChatTag)) return;
    CGameWinApp* app = GetGameWinApp();
    const int me = app->GetUserID();
    const int sex = app->GetGamePlayerByUserID(me) ? sexes0_ : 0;
    CMyChatPlane* chat = CMyChatPlane::create(false, app->IsMember(me), sex, role, chatStyle_);
    if (!chat) return;
    chat->setPosition(0, 0);
    chat->setDelegate(this);
    addChild(chat, kPanelZ, kChatTag);
    CMyChatTip::restackAll(this);
}

// A second press closes the layer.
void SinglePlayerGame::menuHelpButtonCallback(engine::Ref*) {
    HallEvents::log("GAME_CLICK_GAMERULE");
    pressSound();
    if (engine::Node* layer = getChildByTag(kRuleHelpTag)) {
        const bool visible = layer->isVisible();
        layer->stopAllActions();
        removeChild(layer);
        if (visible) return;
    }
    openRuleHelpLayer();
}

// The table's rules, with the button to the tutorial (code 3).
void SinglePlayerGame::openRuleHelpLayer() {
    CMyRuleHelpLayer* layer = CMyRuleHelpLayer::create(this, rules_.get(), true);
    if (!layer) return;
    layer->placeOverTable(0);
    addChild(layer, kTopBarZ, kRuleHelpTag);
}

void SinglePlayerGame::OPE_HideRuleHelpLayer() {
    engine::Node* layer = getChildByTag(kRuleHelpTag);
    if (layer && layer->isVisible()) removeChild(layer);
}

void SinglePlayerGame::addTimePlane() {
    CTimeInfoPlane* plane = CTimeInfoPlane::create();
    engine::Node* bar = getChildByTag(kTopBarTag);
    if (!plane || !bar) return;
    // At the bar's right end, clear of the room logo in its middle.
    plane->ignoreAnchorPointForPosition(false);
    plane->setAnchorPoint(Vec2(0, 0));
    plane->setPosition(bar->getPositionX() + bar->getContentSize().width / 2 - 20 -
                           plane->getContentSize().width,
                       bar->getPositionY() + 8);
    plane->setDelegate(this);
    addChild(plane, kTopBarZ, kTimePlaneTag);
}

engine::MenuItem* SinglePlayerGame::shownItem(int menu, int tag) const {
    engine::Node* parent = getChildByTag(menu);
    if (!parent || !parent->isVisible()) return nullptr;
    auto* item = static_cast<engine::MenuItem*>(parent->getChildByTag(tag));
    return item && item->isVisible() && item->isEnabled() ? item : nullptr;
}
