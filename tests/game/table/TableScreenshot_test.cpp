/*
 * Draws the card table and the button sprites into two pictures and checks some of the state
 * behind the first. The fixture adds the renderer to TableTest and clears the painter at the end.
 * The card test fills the manager by hand, from the hand and its raised cards through the thrown
 * and bought cards to the counts and places, then lets ten frames pass and shoots. The button test
 * leaves the manager alone and lays its sprites on a plain layer.
 */
#include <cstdio>
#include <filesystem>

#include "game/table/CMyBtnSprite.h"
#include "game/table/CMyGameLogo.h"
#include "game/table/CMyMenuItemSprite.h"
#include "platform/engine/RenderTexture.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/table/Screens.h"
#include "tests/game/table/TableTest.h"

namespace {

using engine::Vec2;
using tabletest::card;
using tabletest::group;
using tabletest::TableTest;
using tabletest::Variant;

using screens::shoot;

class TableScreenshot : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        render::Renderer::install();
    }
    void TearDown() override {
        engine::RenderTexture::setPainter(nullptr);
        TableTest::TearDown();
    }
};

TEST_F(TableScreenshot, TheCardsOfATableOfFive) {
    // Replaces the layer and manager that SetUp made under the Bie San rules, so it must come
    // before anything is shown.
    build(Variant::QingDao);  // shows the counts of 1 to 10 and greys for deng ji
    // The call stage with the own chair to move is the state in which the hand is looked over for
    // deng ji.
    start().status = SK_TABLE_CALL;
    start().currentChair = 0;
    std::vector<int> hand;
    for (int pack = 0; pack < 3; ++pack) hand.push_back(card(7, 3, pack));   // three spade eights
    for (int pack = 0; pack < 3; ++pack) hand.push_back(card(12, 2, pack));  // three heart kings
    // Six cards are in already, so i runs from 0 to 23 and the index passes through 2 to 13 twice.
    // Index 7 comes at i = 5 and 17, both of shape 1, so the three spade eights remain the only
    // ones for the search below.
    for (int i = 0; hand.size() < 30; ++i) hand.push_back(card(2 + i % 12, i % 4, 3));
    show(hand);
    int out = 0;
    EXPECT_GT(manager->OPE_GreyCardForDengJi(out), 0);
    CardList eights;
    for (CCard* c : manager->getHand()) {
        if (SK_GetCardIndex(c->getId(), 0) == 7 && SK_GetCardShape(c->getId(), 0) == 3) {
            eights.push_back(c);
        }
    }
    ASSERT_EQ(eights.size(), 3u);
    manager->selectAICardsEx(eights);

    manager->createThrowCards(0, group(9, {card(10), card(10, 1), card(10, 2)}));
    std::vector<int> nine;
    // The shape is i % 4 and the pack i / 4, so the nine cards of one index are all different:
    // four from pack 0, four from pack 1 and one from pack 2.
    for (int i = 0; i < 9; ++i) nine.push_back(card(6, i % 4, i / 4));
    manager->createThrowCards(1, group(6, nine));  // two rows
    manager->createThrowCards(2, group(4, {card(5, 3), card(14)}));
    manager->createThrowCards(
        3, group(7, {card(8, 1), card(8, 1, 1), card(8, 2), card(8), card(8, 3)}));
    manager->createThrowCards(4, group(11, {card(12), card(12, 1), card(12, 3), card(15)}));
    // Chair 3 buys chair 4's three: the buy-three cards lie over the right end of the thrown
    // rows at seats 3 and 4 (they never meet in a hand).
    _tagBuy3 buys{};
    // The place in the array is the buyer's chair. This one entry gives a batch to both chairs, as
    // the checks on 3 and 4 at the end show.
    buys.entries[3] = {1, 3, 4, card(2, 1), card(1, 2)};
    manager->createAllBuyCards(&buys);
    // Gives each seat its own count, so that a mix-up would show in the picture: 32, 34, 36 and 38
    // for seats 1 to 4.
    for (int seat = 1; seat < 5; ++seat) manager->updateOtherCards(seat, 41 - (11 - 2 * seat));
    manager->OPE_ShowWinPlace(2, 1);
    manager->OPE_ShowWinPlace(4, 2);
    CMyGameLogo* logo = CMyGameLogo::create();
    logo->setPosition(490, 640);
    logo->UpdateBaseScoreAdLaoHuaInfo(5, true);
    layer->addChild(logo, 3);
    frames(10);
    shoot(scene, "scene_cards.png");

    // Starts at 1, since seat 0 is the user's own and its hand lies open.
    for (int seat = 1; seat < 5; ++seat) {
        EXPECT_TRUE(child(GameManager::kRemainTag + seat)->isVisible()) << seat;
        EXPECT_TRUE(child(GameManager::kSmallBackTag + seat)->isVisible()) << seat;
    }
    EXPECT_EQ(manager->getSelectedCards().size(), 3u);
    EXPECT_NE(manager->getBuy3Batch(3), nullptr);
    EXPECT_NE(manager->getBuy3Batch(4), nullptr);
}

TEST_F(TableScreenshot, TheButtonFamily) {
    // The base fixture loads only the card sheet, so the button frames have to be added before the
    // first button is created.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_btn.plist");
    auto* felt = engine::LayerColor::create(engine::Color4B(20, 70, 50, 255), 1280, 720);
    scene->addChild(felt);
    CHelpClass help;
    auto place = [&](engine::Node* node, float x, float y) {
        node->setPosition(x, y);
        felt->addChild(node);
    };
    const char* captions[2] = {"game_throw.png", "game_pass.png"};
    for (int row = 0; row < 2; ++row) {
        float y = 600 - 150.0f * row;
        // The two branches have different pointer types, and the cast of one to the common base
        // lets the other convert to it.
        CMyBtnSprite* normal =
            row == 0 ? static_cast<CMyBtnSprite*>(CMyGreenNormalBtnSprite::create(captions[row]))
                     : CMyBlueNormalBtnSprite::create(captions[row]);
        CMyBtnSprite* pressed =
            row == 0 ? static_cast<CMyBtnSprite*>(CMyGreenPressBtnSprite::create(captions[row]))
                     : CMyBluePressBtnSprite::create(captions[row]);
        // The flag chooses the copy: false gives the grey one and true the light one. Both are
        // made from the normal button, which is then placed itself.
        engine::Sprite* grey = help.graylightWithSprite(normal, false, captions[row]);
        engine::Sprite* light = help.graylightWithSprite(normal, true, "light");
        place(normal, 200, y);
        place(pressed, 450, y);
        place(grey, 700, y);
        place(light, 950, y);
    }
    // The throw item: normal, pressed (held) and disabled (its grey copy).
    for (int state = 0; state < 3; ++state) {
        CMyMenuItemSprite* item = CMyMenuItemSprite::create(
            CMyGreenNormalBtnSprite::create("game_throw.png"),
            CMyGreenPressBtnSprite::create("game_throw.png"), nullptr, nullptr);
        // With the anchor in the middle, the items stand by their centres at x = 200, 450 and 700.
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        if (state == 1) item->setSelected(true);
        if (state == 2) item->setEnabled(false);
        place(item, 200 + 250.0f * state, 250);
    }
    frames(1);
    shoot(scene, "scene_buttons.png");
}

}  // namespace
