// The online table against the stand-in game server that cuts the connection in the middle of
// a hand: the client connects again, enters the running game and rebuilds the hand from the
// table image the server answers with.
#include <algorithm>

#include "game/framework/Clock.h"
#include "game/table/GameManager.h"
#include "platform/engine/FrameDriver.h"
#include "tests/game/table/PeerSceneTest.h"

namespace {


struct Cut {
    const char* variant;
    int after;
};

void PrintTo(const Cut& cut, std::ostream* out) { *out << cut.variant << ", cut after " << cut.after; }

class SceneRejoinPeerTest : public scenetest::PeerSceneTest {
protected:
    // The server (chair 0 played by the server after 0.2 s of the client's silence) and the
    // table entered.
    void open(int cutAfter, const char* variant) {
        openVariantTable(variant, {"--seconds", "90", "--seat-timeout", "0.2", "--start",
                                   "1798000000", "--cut-after", std::to_string(cutAfter),
                                   "--verbose"});
    }
    // Virtual time a tenth of a second at a time, with up to 50 ms of real time in between
    // for the server, which plays chair 0 in real time.
    bool liveUntil(const std::function<bool()>& done, double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.1) {
            if (done()) return true;
            engine::FrameDriver::advance(0.1);
            peers::pumpUntil(done, 0.05);
        }
        return done();
    }
    bool said(const std::string& word) const { return linesWith(word) > 0; }
};

class CutTest : public SceneRejoinPeerTest, public ::testing::WithParamInterface<Cut> {};
class VariantTest : public SceneRejoinPeerTest, public ::testing::WithParamInterface<const char*> {};

// The client comes back into the running hand after the cut; its rebuilt view is the table
// image's: the own cards, the plates' identities, the stage; then the hand plays to its end
// (the server plays chair 0 whenever the client is silent).
TEST_P(CutTest, ACutMidHandIsRebuiltFromTheTableImage) {
    const Cut cut = GetParam();
    open(cut.after, cut.variant);
    layer->menuStartCallback(nullptr);
    const std::string line = "cut after message " + std::to_string(cut.after);
    ASSERT_TRUE(liveUntil([&] { return said(line); }, 60))
        << "the hand never reached its message " << cut.after;
    ASSERT_TRUE(liveUntil([&] { return layer->isResultPending(); }, 30))
        << "the client did not come back into the running hand";
    EXPECT_TRUE(app()->IsGameRunning());
    const _tagGAME_START_INFO* start = app()->GetStartInfo();
    const _tagGAME_PUBLIC_INFO* pub = app()->GetPublicInfo();
    int own = 0;
    for (const SkCardEntry& entry : pub->cards) {
        own += entry.chair == 0 && entry.status == SK_CARD_IN_HAND;
    }
    EXPECT_EQ(layer->getGameManager()->GetIMHandCount(), own) << "the own hand as the image has it";
    EXPECT_TRUE(start->status & SK_STATUS_PLAYING);
    EXPECT_FALSE(child(SkGame::kStartLayerTag)->isVisible());
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const int identity = start->identities[chair];
        CMyPlayerPlane* plate = panel(layer->getPlayerTagByChair(chair));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->king, identity == 1 || identity == 5) << chair;
        EXPECT_EQ(plate->guard, identity == 2) << chair;
        EXPECT_EQ(plate->rebel, identity == 3) << chair;
    }
    EXPECT_TRUE(liveUntil([&] { return said("result:"); }, 120)) << "the hand never ended";
}

// Back from the background mid-play: the table information comes again and the hand is
// rebuilt from it.
TEST_P(VariantTest, BackFromTheBackgroundTheHandIsRebuilt) {
    open(0, GetParam());
    layer->menuStartCallback(nullptr);
    ASSERT_TRUE(liveUntil([&] { return said("throws"); }, 60)) << "the play never began";
    layer->pause();
    layer->resume();
    ASSERT_TRUE(liveUntil([&] { return layer->isResultPending(); }, 10))
        << "the table information never came again";
    int own = 0;
    for (const SkCardEntry& entry : app()->GetPublicInfo()->cards) {
        own += entry.chair == 0 && entry.status == SK_CARD_IN_HAND;
    }
    EXPECT_EQ(layer->getGameManager()->GetIMHandCount(), own);
    EXPECT_TRUE(app()->IsGameRunning());
}

// Hands in a row on one table: each result dialog closes itself after 15 s, the start button
// waits (the server holds the table) and the next hand starts when it is pressed.
TEST_P(VariantTest, HandsFollowEachOtherAsTheDialogsCloseThemselves) {
    open(0, GetParam());
    layer->menuStartCallback(nullptr);
    for (int hand = 1; hand <= 2; ++hand) {
        ASSERT_TRUE(liveUntil([&] { return linesWith("result:") >= hand; }, 120))
            << "hand " << hand << " never ended";
        ASSERT_TRUE(liveUntil([&] { return child(CGameScene::kResultTag) != nullptr; }, 2))
            << "no dialog after hand " << hand;
        ASSERT_TRUE(liveUntil([&] { return child(CGameScene::kResultTag) == nullptr; }, 16))
            << "the dialog of hand " << hand << " stayed";
        // The server's results set word 456: the table waits for the player's start.
        EXPECT_TRUE(layer->startButton(SkGame::kStartTag)->isVisible()) << hand;
        layer->menuStartCallback(nullptr);
    }
    EXPECT_TRUE(liveUntil([&] { return linesWith("hand 3 starts") > 0; }, 5))
        << "the third hand did not start";
}

// Cut points in the deal and exchanges, the call and the play, side by side under CTest.
INSTANTIATE_TEST_SUITE_P(Cuts, CutTest,
                         ::testing::Values(Cut{"biesan", 12}, Cut{"biesan", 25}, Cut{"biesan", 40},
                                           Cut{"biesan", 70}, Cut{"bieliu", 12}, Cut{"bieliu", 25},
                                           Cut{"bieliu", 40}, Cut{"bieliu", 70}),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                             return std::string(info.param.variant) + "_" +
                                    std::to_string(info.param.after);
                         });
INSTANTIATE_TEST_SUITE_P(Variants, VariantTest, ::testing::Values("biesan", "bieliu"));

}  // namespace
