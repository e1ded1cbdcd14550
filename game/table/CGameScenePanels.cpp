// The online table's side panels: the status bar under the top bar, and the settings, rule
// help and sharing panels its buttons open.
#include "common/config/GameConfig.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "game/framework/GameAudio.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyRuleHelpLayer.h"
#include "game/table/CMySettingUpPlane.h"
#include "game/table/CShareLayer.h"
#include "game/table/CTimeInfoPlane.h"
#include "platform/engine/VisibleRect.h"

using engine::VisibleRect;
using engine::Vec2;

namespace {
void pressSound() { GameAudio::shareGameAudio()->playPressEffect(); }
}  // namespace

// Does nothing when the scene already holds a status bar, so repeated calls do not stack bars.
void CGameScene::createCurrentTime() {
    if (getChildByTag(kStatusBarTag)) return;
    CTimeInfoPlane* bar = CTimeInfoPlane::create();
    if (!bar) return;
    engine::Node* top = getChildByTag(kTopBarTag);
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(Vec2(0, 0));
    // At the bar's right end, clear of the room logo that hangs in its middle, as on the offline
    // table.
    const float width = bar->getContentSize().width;
    // With the anchor at the lower left, the position is the bar's own corner. For a centred top
    // bar at x 640 that is 1280 wide, and a status bar 300 wide, x is 640 + 640 - 20 - 300 = 960,
    // so the bar ends 20 short of the right edge. Without a top bar it is centred against the top
    // of the visible area.
    if (top) {
        bar->setPosition(top->getPositionX() + top->getContentSize().width / 2 - 20 - width,
                         top->getPositionY() + 8);
    } else {
        bar->setPosition(VisibleRect::center().x - width / 2,
                         VisibleRect::top().y - bar->getContentSize().height);
    }
    bar->setDelegate(this);
    addChild(bar, kTopBarZ, kStatusBarTag);
}

void CGameScene::menuSettingCallback(engine::Ref* sender) {
    // A call with a null sender still opens the panel but is not logged as a click.
    if (sender) HallEvents::log("GAME_CLICK_SHEZHI");
    OPE_HideInfoPlane();
    removeAutoPlay();
    if (CMySettingUpPlane* panel = CMySettingUpPlane::create(nullptr, SettingUpPlane::kTableMode)) {
        panel->setPosition(0, 0);
        addChild(panel, kPanelZ, kSettingTag);
    }
    pressSound();
}

void CGameScene::menuHelpButtonCallback(engine::Ref*) {
    HallEvents::log("GAME_CLICK_GAMERULE");
    pressSound();
    // The button works as a toggle. Visibility is read before the layer is removed: an open layer
    // is closed and the call ends, while a hidden leftover is replaced by a fresh layer below.
    if (engine::Node* layer = getChildByTag(kRuleHelpLayerTag)) {
        const bool open = layer->isVisible();
        layer->stopAllActions();
        if (open) layer->setVisible(false);
        removeChild(layer);
        if (open) return;
    }
    CMyRuleHelpLayer* layer = CMyRuleHelpLayer::create(this, ruleManager_, false);
    if (!layer) return;
    layer->placeOverTable(20);
    addChild(layer, kTopBarZ, kRuleHelpLayerTag);
}

void CGameScene::menuShareCallback(engine::Ref* sender) {
    if (sender) HallEvents::log("GAME_CLICK_FENXIANG");
    OPE_HideInfoPlane();
    engine::Node* panel = getChildByTag(kShareTag);
    // The panel is built once and kept under its tag; later calls show the same one again.
    if (!panel) {
        panel = CShareLayer::create(GameData::sharedGameData()->getConfig().isDituiSupport(), false);
        if (panel) {
            panel->setPosition(0, 0);
            addChild(panel, kShareZ, kShareTag);
        }
    }
    if (panel) panel->setVisible(true);
    pressSound();
}
