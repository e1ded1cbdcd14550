// The online table rebuilding a running hand from the table image: the stage's answers given
// at once, the clock with the seconds left, the plates and places, the result dialog of a hand
// that ended meanwhile, and images whose chairs lie outside the table.
#include "common/ui/NumberLabel.h"
#include "game/framework/Clock.h"
#include "game/rules/HandRecords.h"
#include "game/table/CMyNotify.h"
#include "game/table/ResultPlane.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Menu.h"
#include "tests/game/table/HandImage.h"

namespace {

using scenetest::SceneTest;
using scenetest::sentCount;
using namespace handimage;

constexpr int kCall = 19840343;
constexpr int kMingAn = 19840344;
constexpr int kQiangDu = 19840351;
constexpr int kBack = 19840325;

class RejoinTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        seatFive();
    }
    CGameScene* rebuild(const Image& image, unsigned options = 0, int own = 0) {
        table->hall.room.options = static_cast<int>(options);
        if (!build(own)) return nullptr;
        app()->NotifyGameStart();
        install(layer, image);
        layer->OPE_DXXW();
        return layer;
    }
    static Image midPlay() {
        Image image;
        image.hands[0] = {kFour, kSix, kSix + kSecond, kNine, kKing};
        for (int chair = 1; chair < SK_CHAIRS; ++chair) {
            for (int i = 0; i < 3 + chair; ++i) image.hands[chair].push_back(20 + 10 * chair + i);
        }
        image.current = 0;
        image.standing = 1;
        image.standingCards = {kFive + kSecond};
        image.thrown = 1;
        image.elapsed = 4;
        image.places[3] = 1;
        image.shutOut[3] = 1;
        image.hands[3].clear();
        return image;
    }
};

TEST_F(RejoinTest, TheStageThatWaitsForTheOwnAnswerGetsItAtOnce) {
    struct Case {
        const char* what;
        unsigned status;
        unsigned options;
        int own, current;
        int inner;   // the answer's game message, 0: none
        int word, value;  // one word of its body
    };
    const unsigned weiHai = CGameTable::kRoomWeiHaiBieLiu;
    const unsigned bieLiu = CGameTable::kRoomBieLiu;
    const unsigned rob = SK_STATUS_QIANGDU | SK_STATUS_PLAYING;
    const Case cases[] = {
        {"rob: declined", rob, weiHai, 0, 1, kQiangDu, 0, 0},
        {"rob without the rule: nothing", rob, 0, 0, 1, 0, 0, 0},
        {"deng ji, own turn: rang wei", SK_TABLE_CALL, 0, 0, 0, kCall, 11, SK_CALL_RANGWEI},
        {"deng ji, own turn, WeiHai: deng ji", SK_TABLE_CALL, weiHai, 0, 0, kCall, 11, SK_CALL_DENGJI},
        {"deng ji, another's turn: nothing", SK_TABLE_CALL, 0, 0, 3, 0, 0, 0},
        {"bao with ge ming, the guard: hidden bao", SK_TABLE_DECLARE, bieLiu, 2, 2, kMingAn, 4, 2},
        {"bao with ge ming, a rebel: the time-out answer", SK_TABLE_DECLARE, bieLiu, 4, 2, kMingAn,
         0, 2},
        {"bao with ge ming, the king: waits", SK_TABLE_DECLARE, bieLiu, 0, 2, 0, 0, 0},
        {"bao without ge ming: buttons, no answer", SK_TABLE_DECLARE, 0, 2, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        client.sent.clear();
        Image image;
        image.status = c.status;
        image.current = c.current;
        image.hands[c.own] = {kFour, kNine};
        ASSERT_NE(rebuild(image, c.options, c.own), nullptr) << c.what;
        EXPECT_EQ(scenetest::innerMessages(client).front(), kBack) << c.what;
        for (int inner : {kQiangDu, kCall, kMingAn}) {
            const auto sent = innerBodies(client, inner);
            EXPECT_EQ(sent.size(), inner == c.inner ? 1u : 0u) << c.what << ": " << inner;
            if (inner == c.inner && !sent.empty()) {
                EXPECT_EQ(wordOf(sent[0], c.word), c.value) << c.what;
                if (inner != kQiangDu) {
                    EXPECT_EQ(wordOf(sent[0], inner == kCall ? 0 : 1), c.own);
                }
            }
        }
    }
}

// Regression: a chair whose ge-ming answer the table already holds answered again.
TEST_F(RejoinTest, AGeMingAlreadyAnsweredIsNotSentAgain) {
    for (int answer : {1, 2}) {
        client.sent.clear();
        Image image;
        image.status = SK_TABLE_DECLARE;
        image.geMing[4] = answer;
        ASSERT_NE(rebuild(image, CGameTable::kRoomBieLiu, 4), nullptr);
        EXPECT_TRUE(innerBodies(client, kMingAn).empty()) << answer;
    }
}

TEST_F(RejoinTest, AMidPlayTableShowsItsHandsPlatesPlacesAndTheSecondsLeft) {
    ASSERT_NE(rebuild(midPlay()), nullptr);
    GameManager* manager = layer->getGameManager();
    EXPECT_EQ(manager->GetIMHandCount(), 5);
    EXPECT_EQ(manager->getRemaining(1), 4);
    EXPECT_EQ(manager->getRemaining(3), 0);
    EXPECT_NE(manager->getThrownBatch(1), nullptr) << "the standing unit";
    EXPECT_TRUE(app()->IsGameRunning());
    EXPECT_TRUE(layer->isResultPending());
    // Identities and marks.
    EXPECT_TRUE(panel(10041)->king);
    EXPECT_TRUE(panel(10043)->guard);
    EXPECT_TRUE(panel(10042)->rebel);
    EXPECT_TRUE(panel(10044)->shutOut) << "finished and shut out";
    EXPECT_FALSE(panel(10045)->shutOut);
    EXPECT_TRUE(child(GameManager::kPlaceTag + 3)->isVisible());
    // The clock: the later wait (a throw was made) less the 4 s gone.
    Clock* clock = layer->getClock();
    EXPECT_TRUE(clock->isVisible());
    EXPECT_TRUE(clock->isCounting());
    EXPECT_EQ(clock->getDigit(), 30 - 4);
    EXPECT_TRUE(child(SkGame::kPlayMenuTag)->isVisible()) << "the own turn's buttons";
    EXPECT_FALSE(child(SkGame::kStartLayerTag)->isVisible());
    // Before any throw the first wait counts.
    Image first = midPlay();
    first.thrown = 0;
    ASSERT_NE(rebuild(first), nullptr);
    EXPECT_EQ(layer->getClock()->getDigit(), 20 - 4);
}

// Regression: a cut while the own deal still ran left the deal going on the rebuilt hand, whose
// last steps dealt the start record's cards on top of the image's.
TEST_F(RejoinTest, ARebuildDuringTheDealStopsTheDeal) {
    const Image image = midPlay();
    std::vector<int> dealt = image.hands[0];
    dealt.push_back(kNine + kSecond);
    for (double into : {0.3, 1.5}) {  // the deal's picture, the cards flying
        ASSERT_NE(build(), nullptr);
        app()->NotifyGameStart();
        _tagGAME_START_INFO* start = app()->GetStartInfo();
        start->chairCards = static_cast<int>(dealt.size());
        std::copy(dealt.begin(), dealt.end(), start->cards);
        layer->NTF_GameStart(start);
        engine::FrameDriver::advance(into);
        install(layer, image);
        start->chairCards = static_cast<int>(dealt.size());
        std::copy(dealt.begin(), dealt.end(), start->cards);
        layer->OPE_DXXW();
        engine::FrameDriver::advance(10);
        EXPECT_EQ(layer->getGameManager()->GetIMHandCount(), 5) << into;
    }
}

TEST_F(RejoinTest, AHandThatEndedMeanwhileClosesItsDialogShortlyOrRestarts) {
    ASSERT_NE(build(), nullptr);
    app()->NotifyGameStart();
    _tagGAME_WIN_RESULT result{};
    result.baoKind = 1;
    result.guard = 2;
    app()->GameRun();
    layer->getNotify()->NTF_GameWin(&result);
    engine::FrameDriver::advance(0.6);
    ASSERT_NE(child(CGameScene::kResultTag), nullptr);
    Image over;
    over.status = 0;
    install(layer, over);
    layer->OPE_DXXW();
    EXPECT_NE(child(CGameScene::kResultTag), nullptr);
    engine::FrameDriver::advance(0.3);
    EXPECT_EQ(child(CGameScene::kResultTag), nullptr) << "closed 0.2 s after the rebuild";

    // A rebuild in the half second before the dialog: no dialog, the next hand asked for.
    client.sent.clear();
    app()->GameRun();
    layer->getNotify()->NTF_GameWin(&result);
    install(layer, over);
    layer->OPE_DXXW();
    engine::FrameDriver::advance(1);
    EXPECT_EQ(child(CGameScene::kResultTag), nullptr);
    EXPECT_EQ(sentCount(client, 201165), 1);
}

// Chairs of the image outside the table index nothing.
TEST_F(RejoinTest, ChairsOutsideTheTableAreBoundedBeforeTheyIndex) {
    for (int bad : {-7, 5, 1000}) {
        Image image = midPlay();
        image.current = bad;
        image.standing = bad;
        image.king = bad;
        image.guard = bad;
        image.places[2] = bad;
        ASSERT_NE(rebuild(image), nullptr) << bad;
        image.status = SK_TABLE_DECLARE;
        ASSERT_NE(rebuild(image, CGameTable::kRoomBieLiu, 0), nullptr) << bad;
        image.status = SK_TABLE_CALL;
        ASSERT_NE(rebuild(image), nullptr) << bad;
    }
}

}  // namespace
