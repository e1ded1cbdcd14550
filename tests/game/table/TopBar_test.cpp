// The online table's top bar: the top seats' thrown cards keep their rank and suit clear of it,
// and its items stay inside it and apart.
#include "game/table/CTimeInfoPlane.h"
#include "tests/game/table/SceneTest.h"
#include "tests/game/table/Screens.h"
#include "tests/game/table/TopBarBoxes.h"

namespace {

using namespace topbarboxes;
using scenetest::SceneTest;

// The two top seats (draw indices 2 and 3), with one full row and with two.
TEST_F(SceneTest, TheTopSeatsThrownCardsShowTheirIndexBelowTheTopBar) {
    ASSERT_NE(build(), nullptr);
    seatFive();
    const engine::Node* bar = child(CGameScene::kTopBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(firstCoveredIndex(layer->getGameManager(), worldBox(bar)), "");
    letSeatsSettle();
    screens::shoot(scene, "top_seats_two_rows.png");
}

// The room logo and the four items inside the bar and apart; the status bar's battery and
// clock inside the bar, apart from each other, from the logo and from the items.
TEST_F(SceneTest, TheTopBarHoldsItsItemsAndTheStatusBarApart) {
    ASSERT_NE(build(), nullptr);
    engine::Node* bar = child(CGameScene::kTopBarTag);
    auto* status = dynamic_cast<CTimeInfoPlane*>(child(CGameScene::kStatusBarTag));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(status, nullptr);
    // Every item, the rule item too whatever the configuration says of it.
    for (engine::Node* item : bar->getChildByTag(BaseGame::kMenuTag)->getChildren()) {
        item->setVisible(true);
    }
    const engine::Rect barBox = worldBox(bar);
    std::vector<engine::Rect> items = barItems(bar, CGameScene::kRuleLogoTag, BaseGame::kMenuTag);
    EXPECT_EQ(items.size(), 5u) << "the logo and four items";
    EXPECT_EQ(firstOutside(items, barBox), "");
    EXPECT_EQ(firstPairOverlapping(items), "");

    const engine::Rect clock = inWorld(status, status->getClock()->boundingBox());
    std::vector<engine::Rect> battery;
    for (const engine::Rect& box : plateboxes::drawnBoxes(status)) {
        if (!(box.origin == clock.origin)) battery.push_back(box);
    }
    ASSERT_FALSE(battery.empty());
    EXPECT_EQ(firstOutside(battery, barBox), "");
    EXPECT_EQ(firstOutside({clock}, barBox), "");
    EXPECT_EQ(plateboxes::firstOverlap(clock, battery), "");
    EXPECT_EQ(plateboxes::firstOverlap(worldBox(status), items), "");
}

}  // namespace
