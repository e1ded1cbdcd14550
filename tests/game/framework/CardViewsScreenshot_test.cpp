/*
 * Draws a whole table of card views into a picture file and then samples pixels of the hand row.
 * The fixture's manager lays out 41 hand cards and raises three, while throwRow() and place() add
 * thrown cards, bottom cards, marked cards and a clock to the same layer. After enough frames for
 * the raised cards to arrive, the scene is rendered once and both the file and the pixel checks
 * use that canvas.
 */
#include <cstdio>
#include <filesystem>

#include "game/framework/BottomCard.h"
#include "game/framework/CMyCard.h"
#include "game/framework/CMySpriteCard.h"
#include "game/framework/Clock.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/framework/FrameworkTest.h"

namespace {

using engine::Vec2;
using frameworktest::card;
using frameworktest::FrameworkTest;

class CardViewsScreenshot : public FrameworkTest {
protected:
    // A row of table cards at the thrown interval, centred on a point, in a batch of the layer.
    void throwRow(const std::vector<int>& ids, Vec2 centre) {
        engine::SpriteBatchNode* batch =
            engine::SpriteBatchNode::create(CCardManager::kCardTexture);
        // Half the row's width lies left of the centre: six cards span 5 * 29 = 145, so around x
        // 640 they run from 567.5 to 712.5.
        float left = centre.x - (static_cast<float>(ids.size()) - 1) * 29 / 2;
        for (size_t i = 0; i < ids.size(); ++i) {
            CMySpriteCard* thrown = CMySpriteCard::createWithID(ids[i], "game_throwbase.png", true);
            thrown->setPosition(left + static_cast<float>(i) * 29, centre.y);
            batch->addChild(thrown);
        }
        layer->addChild(batch, 3);
        manager->setThrownBatch(0, batch);
    }
    void place(engine::Node* node, Vec2 at) {
        node->setPosition(at);
        layer->addChild(node, 3);
    }
};

TEST_F(CardViewsScreenshot, TheCardViewsOnATable) {
    // 41 different cards of the four packs (53 and 216 have no common factor).
    std::vector<int> dealt;
    // The ids begin 7, 60, 113, 166 and wrap to 3, which mixes suits and packs while staying the
    // same on every run.
    for (int i = 0; i < 41; ++i) dealt.push_back((i * 53 + 7) % SK_MAX_CARDS);
    show(dealt);
    const RefVector<CCard>& hand = manager->getHand();
    // Stops here on a wrong count, since fixed indexes up to 40 are read from the hand below.
    ASSERT_EQ(hand.size(), 41u);
    manager->selectCards({hand[6], hand[7], hand[25]});
    throwRow({card(9, 3), card(9, 2), card(9, 0, 1), card(9, 1, 2), card(14), card(1, 3)},
             Vec2(640, 420));
    for (int i = 0; i < 3; ++i) {
        place(BottomCard::createWithID(card(5 + 4 * i, i), "game_bmbase.png"),
              Vec2(560 + 80 * i, 640));
    }
    place(CMyCard::createWithID(215, "game_handbase.png", true), Vec2(200, 420));
    CMyCard* big = CMyCard::createWithID(card(12, 2), "game_handbase.png", true);
    big->SignByBaoZi(true);
    place(big, Vec2(340, 420));
    CMyCard* flagged = CMyCard::createWithID(card(12, 3), "game_handbase.png", true);
    flagged->SignByBaoZi(false);
    place(flagged, Vec2(480, 420));
    // The frames must be in the cache before the clock's picture is looked up by name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_numandshareicon.plist");
    Clock* clock =
        Clock::create(engine::SpriteFrameCache::shared().spriteFrameByName("game_clock.png"),
                      "game_numandshareicon.plist", "game_numandshareicon.png", "clock_");
    place(clock, Vec2(1000, 420));
    clock->start(15, static_cast<ClockTarget*>(nullptr), nullptr, nullptr);
    frames(10);  // the raised cards arrive

    render::Canvas canvas(1280, 720);
    render::Renderer::renderScene(*scene, canvas);
    // The picture is written before the pixel checks, so it is there to look at when one of them
    // fails.
    std::filesystem::create_directories(FRAMEWORK_TEST_DIR "/screens");
    const std::string path = FRAMEWORK_TEST_DIR "/screens/card_views.png";
    ASSERT_TRUE(canvas.writePng(path));
    std::printf("card views: %s\n", path.c_str());

    // Each card's own strip of the row (its left part, the next card covers the rest) shows
    // ink at the row's height; above a resting card that no raised card covers the table is
    // bare.
    float start = 0, interval = 0;
    manager->computeCardinterval(41, start, interval);
    // The row's y is the centre of its cards, hence half of 173 up to the top edge. The scene
    // counts y upwards and the canvas downwards, so the samples below use 720 - y.
    const float rowY = manager->getHandRowY(), top = rowY + 173 / 2.0f;
    // True where a raised card, 64 to each side of its centre, covers the column x.
    auto underRaised = [&](float x) {
        for (CCard* c : manager->getSelectedCards()) {
            if (x >= c->getPositionX() - 64 && x <= c->getPositionX() + 64) return true;
        }
        return false;
    };
    const render::Rgba bare{0, 0, 0, 255};
    for (int i = 0; i < 41; ++i) {
        CCard* c = hand[static_cast<size_t>(i)];
        int x = static_cast<int>(start + i * interval + interval / 2);
        float lift = c->isSelected() ? 15 : 0;
        render::Rgba on = canvas.pixel(x, static_cast<int>(720 - (rowY + lift)));
        EXPECT_FALSE(on == bare) << "card " << i << " at x " << x << " shows nothing";
        // A raised card stands 15 higher, so it would cover the point 3 above a resting neighbour
        // and the bare check would fail there. The raised card itself is sampled 3 above its own
        // lifted top.
        if (underRaised(static_cast<float>(x)) && !c->isSelected()) continue;
        render::Rgba above = canvas.pixel(x, static_cast<int>(720 - (top + lift + 3)));
        EXPECT_TRUE(above == bare) << "above card " << i << " at x " << x << ": (" << int(above.r)
                                   << "," << int(above.g) << "," << int(above.b) << ")";
    }
}

}  // namespace
