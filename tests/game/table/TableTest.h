/*
 * Gives tests a card manager on a plain layer, without the real table scene. TableTest holds the
 * fake table data and builds the rules of a variant, a SeatsLayer and a GameManager, and each
 * further build() replaces those three. Tests set the turn, status and standing unit through
 * start(), pub() and stand(), and on a touch the layer reads the same data to choose which of the
 * manager's selections to run. The manager must be dropped before the rules and the table data it
 * works with.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/CCard.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/GameBieLiuRuleManager.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/GameQingDaoBuBieRuleManager.h"
#include "game/rules/UniteOps.h"
#include "game/table/GameManager.h"
#include "game/table/GameManagerScene.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/game/framework/FrameworkTest.h"
#include "tests/platform/engine/EngineTest.h"

namespace tabletest {

using frameworktest::card;
using frameworktest::idsOf;

// This game's unit: a group, type and mask 0x2, valued by its main index's priority.
inline _tagUNITE_TYPE group(int value, std::vector<int> cards) {
    _tagUNITE_TYPE u;
    StartUnite(u, UNITE_TYPE_COUPLE, UNITE_TYPE_COUPLE, value);
    // Cards are appended at the unit's own count with no check of the room left, so the caller
    // must keep the list within the array.
    for (int id : cards) u.cards[u.count++] = id;
    return u;
}

enum class Variant { BieSan, BieLiu, QingDao };

// The caller owns the new object; build() puts it straight into a unique_ptr.
inline CGameRuleManager* makeRules(Variant variant) {
    switch (variant) {
        case Variant::BieSan:
            return new CGameBieSanRuleManager();
        case Variant::BieLiu:
            return new CGameBieLiuRuleManager();
        case Variant::QingDao:
            return new CGameQingDaoBuBieRuleManager();
    }
    // Reached only with a value outside the enumeration, since each variant returns above.
    return nullptr;
}

// A table scene as the card manager sees it: five seat panels, the ten-left voice recorded,
// and the touches of the hand forwarded the way the table scenes forward them.
class SeatsLayer : public engine::Layer, public GameManagerScene {
public:
    static SeatsLayer* create() { return engine::createDefault<SeatsLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        const engine::Vec2 spots[5] = {{10, 10}, {10, 250}, {10, 470}, {1150, 470}, {1150, 250}};
        for (int seat = 0; seat < 5; ++seat) {
            auto* panel = engine::LayerColor::create(engine::Color4B(40, 60, 90, 200), 120, 120);
            panel->setPosition(spots[seat]);
            // The tag ties a panel to its seat. The panels are made in init(), so they are in
            // place before build() creates the manager on this layer.
            addChild(panel, 0, GameManager::kPanelTag + seat);
        }
        return true;
    }
    // Keeps the seats in the order of the calls instead of playing a sound, so a test can check
    // who was announced and how often.
    void PlayRemainTenCardsSound(int seat) override { voices.push_back(seat); }

    bool touchBegan(const engine::Touch& touch) override {
        manager->testBeganMask(touch);
        return true;
    }
    void touchMoved(const engine::Touch& touch) override { manager->testTouchMoved(touch, false); }
    void touchEnded(const engine::Touch& touch) override {
        CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
        _tagGAME_START_INFO* start = app->GetStartInfo();
        _tagGAME_PUBLIC_INFO* pub = app->GetPublicInfo();
        // The turn is judged when the finger lifts, so data changed between the beginning and the
        // end of a touch counts.
        bool ownTurn = start->currentChair == app->GetChairNO();
        CardList chosen;
        // In the call stage the touch picks deng ji cards. The status is tested by its bit, so
        // other bits may be set beside it. On the own turn with a unit standing, the choice is
        // made against that unit. The rest, which includes touches out of turn, takes the
        // first-cards selection.
        if (ownTurn && (start->status & SK_STATUS_CALL)) {
            chosen = manager->opeSelectDengJiCard(touch);
        } else if (ownTurn && pub->standingChair != -1) {
            chosen = manager->opeTouchEnded(pub->unite, touch);
        } else {
            chosen = manager->opeSelectFirstCards(touch);
        }
        if (!chosen.empty()) {
            manager->selectAICardsEx(chosen);
        } else {
            // When no selection comes back, the touch counts as a click on a single card.
            manager->testClickCard(touch, pub->unite);
        }
        // Runs on every path, so that the marks of this drag do not carry over into the next
        // touch.
        manager->clearTouchMoved();
    }

    // Set by build() right after the manager is created and needed by the first touch, since the
    // handlers use it without a null check. The layer does not own it.
    GameManager* manager = nullptr;
    std::vector<int> voices;
};

// A running scene with the card sheet, the user at chair 0 of a table of five, and a manager of
// the table's numbers on a layer of five seat panels.
class TableTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SK_InstallCardFunctions(SK_DefaultCardFunctions());
        engine::SpriteFrameCache::shared().reset();
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CCardManager::kCardSheet);
        engine::NotificationCenter::reset();
        // The table fixture must exist before start() and pub() are used, as they write into the
        // app's table data.
        table = std::make_unique<frameworkfakes::TableFixtureBase>();
        start().soldierCard = SK_CARD_NONE;
        // -1 means that no unit stands on the table, so a touch on the own turn is free to lead.
        pub().standingChair = -1;
        build(Variant::BieSan);
    }
    void TearDown() override {
        // The manager and layer go first, while the table data and the caches they were built on
        // still exist. The rules stay until the fixture itself is destroyed.
        drop();
        table.reset();
        engine::NotificationCenter::reset();
        engine::SpriteFrameCache::shared().reset();
        engine::TextureCache::shared().reset();
        engine::FrameSizes::shared().reset();
        EngineTest::TearDown();
    }
    void drop() {
        // Gives up the reference that came from new. The null checks and resets let drop() run
        // before the first build and more than once.
        if (manager) manager->release();
        manager = nullptr;
        if (layer) layer->removeFromParent();
        layer = nullptr;
    }
    // A new layer and manager under the variant's rules, for the user at the given chair.
    void build(Variant variant, int ownChair = 0) {
        drop();
        table->hall.chairNo = ownChair;
        // The old rules are deleted here, which is possible only because drop() has already
        // released the manager that was given a plain pointer to them.
        rules.reset(makeRules(variant));
        layer = SeatsLayer::create();
        scene->addChild(layer);
        manager = new GameManager(layer, rules.get(), 64, 205, 5, 4, 0, 128, 173, 80, 110, 29, 41);
        // The layer gets the manager before init() and createCards(), so its touch handlers have
        // it from the start.
        layer->manager = manager;
        manager->init();
        manager->createCards();
    }
    CMyGameWinApp* app() const { return CMyGameWinApp::sharedGpGameWinApp(); }
    _tagGAME_START_INFO& start() const { return *app()->GetStartInfo(); }
    _tagGAME_PUBLIC_INFO& pub() const { return *app()->GetPublicInfo(); }
    void show(const std::vector<int>& ids) {
        manager->showSelfCards(ids.data(), static_cast<int>(ids.size()));
    }
    std::vector<int> handIds() const { return idsOf(manager->getHand()); }
    std::vector<int> raisedIds() const { return idsOf(manager->getSelectedCards()); }
    engine::Node* child(int tag) const { return layer->getChildByTag(tag); }
    // The unit standing on the table, thrown by the chair.
    void stand(int chair, const _tagUNITE_TYPE& unit) {
        // Both fields are set together, because the touch handler looks at the chair to see
        // whether a unit stands and then passes the unit on.
        pub().standingChair = chair;
        pub().unite = unit;
    }

    std::unique_ptr<frameworkfakes::TableFixtureBase> table;
    std::unique_ptr<CGameRuleManager> rules;
    SeatsLayer* layer = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace tabletest
