// Composed cards show their rank and suits in the right ink where the table's card kinds put
// them, drawn from the generated set.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CardFace.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Renderer.h"

namespace {

using app::CardFace;
using Kind = CardFace::Kind;
using engine::Rect;
using engine::Size;

void cleanEngine() {
    engine::Director::shared().reset();
    engine::SpriteFrameCache::shared().reset();
    engine::TextureCache::shared().reset();
    engine::FrameSizes::shared().reset();
    engine::FileUtils::reset();
    render::PictureCache::shared().reset();
}

class CardCompositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        cleanEngine();
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CardFace::kSheet);
    }
    void TearDown() override { cleanEngine(); }
};

enum class Ink { Red, Black };

// The ink of a pixel: clearly red, clearly black, or neither (white, grey, edges).
bool isInk(render::Rgba p, Ink ink) {
    if (p.a < 200) return false;
    if (ink == Ink::Red) return p.r > 140 && p.g < 100 && p.b < 100;
    return p.r < 90 && p.g < 90 && p.b < 90;
}

struct InkCount {
    int red = 0, black = 0, area = 0;
};

// Counts the inks inside a box given from the card's bottom-left corner.
InkCount countInk(const render::Canvas& canvas, const Rect& box) {
    InkCount count;
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            render::Rgba p = canvas.pixel(x, canvas.height() - 1 - y);
            count.red += isInk(p, Ink::Red);
            count.black += isInk(p, Ink::Black);
            ++count.area;
        }
    }
    return count;
}

// A part's place as the card kinds give it: x from the left; y from the bottom, or down from
// the top; the part hangs from that point by its top-left corner unless it stands on it.
struct Place {
    float x, y;
    bool fromTop;
    bool standsOn = false;
};

Rect boxOf(const Place& place, const std::string& frame, float cardHeight) {
    Size size = engine::FrameSizes::shared().sizeOf(frame);
    float y = place.fromTop ? cardHeight - place.y : place.y;
    float bottom = place.standsOn ? y : y - size.height;
    return Rect(place.x, bottom, size.width, size.height);
}

struct KindCase {
    Kind kind;
    const char* name;
    const char* colours[2];
    const char* suitStem;
    const char* jokerStem;
    Place rank, large, small, joker1, joker2;
    float strip;  // how much of the card's left side a row of them leaves in view
};

const KindCase kKinds[] = {
    {Kind::Hand, "hand", {"red_", "black_"}, "game_", "game_",
     {13, 15, true}, {46, 88, false}, {15, 57, true}, {15, 15, true}, {42, 98, false}, 40},
    {Kind::FrameworkHand, "framework hand", {"red_", "black_"}, "game_", "game_",
     {14, 14, true}, {76, 15, false, true}, {16, 64, true}, {14, 14, true}, {35, 57, true}, 40},
    {Kind::Table, "table", {"game_throwred", "game_throwblack"}, "game_throw", "game_throw",
     {12, 12, true}, {35, 53, false}, {12, 42, true}, {16, 11, true}, {29, 62, false}, 29},
    {Kind::FrameworkTable, "framework table", {"game_throwred", "game_throwblack"},
     "game_throw", "game_throw",
     {9, 9, true}, {46, 69, true}, {10, 51, true}, {9, 9, true}, {26, 39, true}, 29},
    {Kind::Bottom, "bottom", {"game_bmred", "game_bmblack"}, "game_bm", "game_bm",
     {6, 6, true}, {28, 42, true}, {6, 29, true}, {6, 6, true}, {17, 25, true}, 50},
};

const char* const kSuits[] = {"diamond", "club", "heart", "spade"};

// The part shows in its ink, and the other ink is nowhere in its box.
::testing::AssertionResult showsInk(const render::Canvas& canvas, const Rect& box, Ink ink) {
    InkCount count = countInk(canvas, box);
    int wanted = ink == Ink::Red ? count.red : count.black;
    int other = ink == Ink::Red ? count.black : count.red;
    if (wanted * 100 >= count.area * 8 && other == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "box (" << box.minX() << ", " << box.minY() << ", " << box.size.width << " x "
           << box.size.height << ") has " << count.red << " red and " << count.black
           << " black pixels of " << count.area;
}

render::Canvas* drawAlone(engine::Sprite* card) {
    Size size = card->getContentSize();
    auto* canvas = new render::Canvas(static_cast<int>(size.width), static_cast<int>(size.height));
    card->setAnchorPoint(engine::Vec2(0, 0));
    card->setPosition(0, 0);
    render::Renderer::renderNode(*card, *canvas);
    return canvas;
}

TEST_F(CardCompositionTest, EveryCardShowsItsRankAndSuitsInTheirInkWhereItsKindPutsThem) {
    for (const KindCase& kind : kKinds) {
        for (int id = 0; id < 216; ++id) {  // four packs: each id shows its card of the pack
            engine::Sprite* card = CardFace::create(kind.kind, id);
            ASSERT_NE(card, nullptr);
            float h = card->getContentSize().height;
            std::unique_ptr<render::Canvas> canvas(drawAlone(card));
            int suit = id % 54 / 13, face = id % 54 % 13 + 1;
            SCOPED_TRACE(std::string(kind.name) + " card " + std::to_string(id));
            if (suit == 4) {
                std::string stem = std::string(kind.jokerStem) + (face == 2 ? "rjoker" : "bjoker");
                Ink ink = face == 2 ? Ink::Red : Ink::Black;
                EXPECT_TRUE(showsInk(*canvas, boxOf(kind.joker1, stem + "s.png", h), ink));
                EXPECT_TRUE(showsInk(*canvas, boxOf(kind.joker2, stem + ".png", h), ink));
                continue;
            }
            Ink ink = suit % 2 == 0 ? Ink::Red : Ink::Black;
            std::string rank = kind.colours[suit % 2] + std::to_string(face) + ".png";
            std::string large = std::string(kind.suitStem) + kSuits[suit] + ".png";
            std::string small = std::string(kind.suitStem) + kSuits[suit] + "s.png";
            Rect rankBox = boxOf(kind.rank, rank, h), smallBox = boxOf(kind.small, small, h);
            EXPECT_TRUE(showsInk(*canvas, rankBox, ink)) << rank;
            EXPECT_TRUE(showsInk(*canvas, boxOf(kind.large, large, h), ink)) << large;
            EXPECT_TRUE(showsInk(*canvas, smallBox, ink)) << small;
            // A row of these cards covers all but the strip: rank and small suit stay in it.
            EXPECT_LE(rankBox.maxX(), kind.strip) << rank;
            EXPECT_LE(smallBox.maxX(), kind.strip) << small;
        }
    }
}

// A row as the table lays one: 41 hand cards 40 points apart (the interval a full hand row
// gets beside the seat panels) or 41 table cards 29 apart, each card over the one before.
// Every card's rank and small suit still show in the strip the next card leaves in view.
TEST_F(CardCompositionTest, EveryCardOfAnOverlappedRowShowsItsRankAndSmallSuit) {
    for (const KindCase& kind : {kKinds[0], kKinds[2]}) {
        const int count = 41;
        const float step = kind.strip;
        engine::Node* row = engine::Node::create();
        float h = 0;
        for (int i = 0; i < count; ++i) {
            engine::Sprite* card = CardFace::create(kind.kind, (i * 5) % 52);
            card->setAnchorPoint(engine::Vec2(0, 0));
            card->setPosition(i * step, 0);
            row->addChild(card, i);
            h = card->getContentSize().height;
        }
        render::Canvas canvas(static_cast<int>(step * count + 128), static_cast<int>(h));
        render::Renderer::renderNode(*row, canvas);
        for (int i = 0; i < count; ++i) {
            int id = (i * 5) % 52, suit = id / 13, face = id % 13 + 1;
            Ink ink = suit % 2 == 0 ? Ink::Red : Ink::Black;
            std::string rank = kind.colours[suit % 2] + std::to_string(face) + ".png";
            std::string small = std::string(kind.suitStem) + kSuits[suit] + "s.png";
            Rect rankBox = boxOf(kind.rank, rank, h), smallBox = boxOf(kind.small, small, h);
            rankBox.origin.x += i * step;
            smallBox.origin.x += i * step;
            SCOPED_TRACE(std::string(kind.name) + " row, card " + std::to_string(i));
            EXPECT_TRUE(showsInk(canvas, rankBox, ink)) << rank;
            EXPECT_TRUE(showsInk(canvas, smallBox, ink)) << small;
        }
    }
}

// Between the parts the base is white with a grey border, and outside its rounded corner
// nothing is drawn.
TEST_F(CardCompositionTest, TheBaseIsWhiteWithAThinBorderAndRoundCorners) {
    for (Kind kind : {Kind::Hand, Kind::Table, Kind::Bottom}) {
        std::unique_ptr<render::Canvas> canvas(drawAlone(CardFace::create(kind, 0)));
        int w = canvas->width(), h = canvas->height();
        SCOPED_TRACE(w);
        render::Rgba middleLeft = canvas->pixel(3, h / 2 + h / 4);
        EXPECT_EQ(middleLeft, (render::Rgba{255, 255, 255, 255}));
        render::Rgba edge = canvas->pixel(w / 2, h - 1);
        EXPECT_LT(edge.r, 220) << "the border";
        EXPECT_EQ(canvas->pixel(0, 0).a, 0) << "the corner is round";
    }
}

TEST_F(CardCompositionTest, BacksAndMarksCoverTheCard) {
    struct Case {
        engine::Sprite* card;
        const char* name;
    };
    const Case cases[] = {
        {CardFace::create(Kind::Hand, -1), "hand back"},
        {CardFace::create(Kind::Table, -1), "table back"},
        {CardFace::createMarked(Kind::Hand, CardFace::Mark::HuangPai), "HuangPai"},
        {CardFace::createMarked(Kind::Table, CardFace::Mark::HuangPai), "table HuangPai"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<render::Canvas> canvas(drawAlone(c.card));
        int white = 0, opaque = 0, area = canvas->width() * canvas->height();
        for (int y = 0; y < canvas->height(); ++y) {
            for (int x = 0; x < canvas->width(); ++x) {
                render::Rgba p = canvas->pixel(x, y);
                opaque += p.a == 255;
                white += p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255;
            }
        }
        EXPECT_GT(opaque * 100, area * 95) << c.name;
        EXPECT_LT(white * 100, area * 20) << c.name << ": " << white << " of " << area
                                          << " pixels show the plain base";
    }
}

}  // namespace
