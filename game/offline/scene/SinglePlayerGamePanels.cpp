// The panels the offline table opens over itself: the result plane, the exit dialog, the
// settings, chat and rule-help panels and the time plane, and the way to the tutorial. Each
// panel that another part of the game builds is made in one function here; until those
// classes exist these functions make plain stand-ins with the same tags, z orders and
// buttons.
#include <cstdio>

#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "game/framework/GameAudio.h"
#include "game/framework/MyGameWinApp.h"
#include "game/framework/SettingUpPlane.h"
#include "game/offline/scene/OfflineTimePlane.h"
#include "game/offline/scene/OfflineTutorial.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CMyMenuItemSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

OfflineTutorial::Factory g_tutorialFactory = nullptr;

void pressSound() { GameAudio::shareGameAudio()->playPressEffect(); }

// A dark board with a text and a menu (tag 1) of buttons below it.
engine::LayerColor* board(const std::string& text, engine::Size size) {
    auto* layer = engine::LayerColor::create(engine::Color4B(20, 30, 50, 225), size.width, size.height);
    layer->setPosition(VisibleRect::center() - Vec2(size.width / 2, size.height / 2));
    auto* label = engine::Label::create(text, "Arial", 30);
    label->setPosition(Vec2(size.width / 2, size.height / 2 + 50));
    layer->addChild(label);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    layer->addChild(menu, 0, SinglePlayerGame::kDialogMenuTag);
    return layer;
}

void addButton(engine::LayerColor* layer, const char* picture, float x, int tag,
               CMyMenuItemSprite::Callback callback) {
    auto* item = CMyMenuItemSprite::create(picture, std::move(callback));
    if (!item) return;
    item->setPosition(Vec2(x, 60));
    layer->getChildByTag(SinglePlayerGame::kDialogMenuTag)->addChild(item, 0, tag);
}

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

// The places and points of the hand, its OK closing with code 1.
void SinglePlayerGame::showResultPlane(bool) {
    std::string text;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const std::string name = chair == 0 ? std::string("我") : names_[chair - 1];
        char line[160];
        std::snprintf(line, sizeof line, "%s    第%d名    %+d\n", name.c_str(),
                      result_->places[chair], result_->gameWin.points[chair]);
        text += line;
    }
    resultText_ = text;
    engine::LayerColor* plane = board(text, engine::Size(640, 420));
    addButton(plane, "btn_exit_sure.png", 320, kOkTag, [this](engine::Ref*) {
        pressSound();
        removeChildByTag(kResultTag);
        onDialogDissmiss(1);
    });
    addChild(plane, kResultZ, kResultTag);
}

bool SinglePlayerGame::pressResultOk() {
    engine::Node* plane = getChildByTag(kResultTag);
    engine::Node* menu = plane ? plane->getChildByTag(kDialogMenuTag) : nullptr;
    auto* ok = menu ? static_cast<engine::MenuItem*>(menu->getChildByTag(kOkTag)) : nullptr;
    if (ok) ok->activate();
    return ok != nullptr;
}

// --- the exit dialog ---------------------------------------------------------------------

void SinglePlayerGame::showExitDialog() {
    engine::LayerColor* dialog =
        board(StringUtils::getStringById("G_SINGLEGAME_EXIT_TIP"), engine::Size(640, 300));
    addButton(dialog, "btn_exit_sure.png", 200, kOkTag,
              [this](engine::Ref* sender) { menuExitButtonCallback(sender); });
    addButton(dialog, "btn_exit_cancel.png", 440, kStayTag,
              [this](engine::Ref* sender) { menuContinueButtonCallback(sender); });
    addChild(dialog, kExitDialogZ, kExitDialogTag);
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
    if (SettingUpPlane* plane =
            SettingUpPlane::create(AudioEngine::shareAudioEngine(), SettingUpPlane::kTableMode)) {
        plane->setPosition(0, 0);
        addChild(plane, kPanelZ, kSettingTag);
    }
}

// The role and the chat style go to the table's own chat plane when it exists.
void SinglePlayerGame::openChatPlane(int) { BaseGame::menuChatCallback(nullptr); }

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

// The table's rules in brief, a button to the tutorial (code 3) and one to close.
void SinglePlayerGame::openRuleHelpLayer() {
    std::string rules = StringUtils::getStringById((std::string(rules_->GetGuiZeStr()) + "0").c_str());
    engine::LayerColor* layer = board(rules, engine::Size(900, 360));
    addButton(layer, "tutorial_btn_exit_up.png", 300, kOkTag, [this](engine::Ref*) {
        pressSound();
        removeChildByTag(kRuleHelpTag);
        onDialogDissmiss(3);
    });
    addButton(layer, "btn_exit_cancel.png", 600, kStayTag, [this](engine::Ref*) {
        pressSound();
        removeChildByTag(kRuleHelpTag);
    });
    addChild(layer, 5, kRuleHelpTag);
}

void SinglePlayerGame::OPE_HideRuleHelpLayer() {
    engine::Node* layer = getChildByTag(kRuleHelpTag);
    if (layer && layer->isVisible()) removeChild(layer);
}

void SinglePlayerGame::addTimePlane() {
    engine::Node* plane = makeOfflineTimePlane();
    engine::Node* bar = getChildByTag(kTopBarTag);
    if (!plane || !bar) return;
    // At the bar's right end, clear of the room logo in its middle.
    plane->setAnchorPoint(Vec2(0, 0));
    plane->setPosition(bar->getPositionX() + bar->getContentSize().width / 2 - 20 -
                           plane->getContentSize().width,
                       bar->getPositionY() + 8);
    addChild(plane, kTopBarZ, kTimePlaneTag);
}

engine::MenuItem* SinglePlayerGame::shownItem(int menu, int tag) const {
    engine::Node* parent = getChildByTag(menu);
    if (!parent || !parent->isVisible()) return nullptr;
    auto* item = static_cast<engine::MenuItem*>(parent->getChildByTag(tag));
    return item && item->isVisible() && item->isEnabled() ? item : nullptr;
}
