#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/GameData.h"
#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "game/rules/CardFunctions.h"
#include "game/rules/UniteOps.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SpriteFrameCache.h"
#include "tests/common/session/SessionFakes.h"
#include "tests/platform/engine/EngineTest.h"

namespace frameworktest {

// Card ids by face: rank index (1 the two .. 13 the ace, 14 small, 15 big joker), suit
// (0 diamond, 1 club, 2 heart, 3 spade) and pack.
inline int card(int index, int suit = 0, int pack = 0) {
    int face = index == 14 ? 52 : index == 15 ? 53 : suit * 13 + (index - 1);
    return pack * SK_CARDS_PER_PACK + face;
}

// A unit of the given type and value with its cards.
inline _tagUNITE_TYPE unit(int type, int value, std::vector<int> cards = {}) {
    _tagUNITE_TYPE u;
    StartUnite(u, type, type, value);
    for (int id : cards) u.cards[u.count++] = id;
    return u;
}

// The ids of a list of cards (the hand, the raised cards, a row), in their order.
template <class Cards>
std::vector<int> idsOf(const Cards& cards) {
    std::vector<int> ids;
    for (CCard* c : cards) ids.push_back(c->getId());
    return ids;
}

// A layer that hands its touches to a card manager the way a table layer does.
class HandLayer : public engine::Layer {
public:
    static HandLayer* create() { return engine::createDefault<HandLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(const engine::Touch& touch) override {
        manager->testBeganMask(touch);
        return true;
    }
    void touchMoved(const engine::Touch& touch) override { manager->testTouchMoved(touch, false); }
    void touchEnded(const engine::Touch& touch) override {
        manager->testTouchEnd(touch, table);
        manager->clearTouchMoved();
    }
    CCardManager* manager = nullptr;
    _tagUNITE_TYPE table{};
};

// A running scene with the card sheet loaded, the default card functions, a hall whose user
// is a man, and a base manager of the table's numbers on a layer that forwards touches.
class FrameworkTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SK_InstallCardFunctions(SK_DefaultCardFunctions());
        engine::SpriteFrameCache::shared().reset();
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CCardManager::kCardSheet);
        layer = HandLayer::create();
        scene->addChild(layer);
        manager = new CCardManager(layer, 64, 216, 5, 4, 0, 128, 173, 80, 110, 29, 41);
        layer->manager = manager;
        manager->init();
        manager->createCards();
    }
    void TearDown() override {
        manager->release();
        engine::SpriteFrameCache::shared().reset();
        engine::FrameSizes::shared().reset();
        GameData::purgeGameData();
        EngineTest::TearDown();
    }
    void show(const std::vector<int>& ids) {
        manager->showSelfCards(ids.data(), static_cast<int>(ids.size()));
    }
    std::vector<int> handIds() const { return idsOf(manager->getHand()); }
    std::vector<int> raisedIds() const { return idsOf(manager->getSelectedCards()); }

    sessionfakes::FakeHall hall;
    HandLayer* layer = nullptr;
    CCardManager* manager = nullptr;
};

}  // namespace frameworktest
