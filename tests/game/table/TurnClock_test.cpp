// The online table's turn clock: where it stands for every seat, what a time-out on the own
// turn plays in each stage, and trusteeship.
#include "common/ui/AudioEngine.h"
#include "game/framework/Clock.h"
#include "game/rules/HandRecords.h"
#include "platform/engine/AudioPlayer.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/VisibleRect.h"
#include "tests/game/table/HandImage.h"

namespace {

using engine::Vec2;
using engine::VisibleRect;
using scenetest::SceneTest;
using scenetest::sentCount;
using namespace handimage;

// The id under which sentCount() finds a pass among the messages the client sent.
constexpr int kPass = 223000;

// Drives the clock and its time-outs by hand on a table with five players. No server answers here,
// so a test that needs a second own turn has to restore the waiting state and the play buttons
// itself, through answered() and ownTurnAgain().
class TurnClockTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        seatFive();
    }
    // Moves the frame time on. It has nothing to do with passing a turn, which is counted through
    // kPass.
    static void pass(double seconds) { engine::FrameDriver::advance(seconds); }
    void answered() { app()->GetResponse()->setResponse(WAITING_NOTHING); }
    // The pass was answered and the turn came round again: a pass hides the play buttons,
    // and the next own turn shows them.
    void ownTurnAgain() {
        answered();
        layer->getChildByTag(SkGame::kPlayMenuTag)->setVisible(true);
    }
    // A menu of the scene holding one item, shown.
    void menuWith(int menuTag, int itemTag) {
        engine::Menu* menu = engine::Menu::create();
        engine::MenuItem* item = engine::MenuItem::create();
        menu->addChild(item, 0, itemTag);
        // An older menu under the same tag goes first, or a lookup by tag could still find that
        // one.
        layer->removeChildByTag(menuTag);
        layer->addChild(menu, 3, menuTag);
    }
};

// The clock beside the seat of each draw index, seen from chairs 0 and 3, over a hand of one
// row (25 cards) and of two (26).
TEST_F(TurnClockTest, TheClockStandsAtTheSeatOfTheDrawIndex) {
    // Chair 3 makes the seats wrap: draw index 2 is then chair (3 + 2) % 5 = 0, while from chair 0
    // index and chair are the same number.
    for (int own : {0, 3}) {
        for (int cards : {25, 26}) {
            ASSERT_NE(build(own), nullptr);
            std::vector<int> hand;
            // Nine neighbouring ids from each pack, 54 apart, so no id repeats: i = 0 gives 4, i =
            // 9 gives 58 and i = 25 gives 4 + 7 + 108 = 119.
            for (int i = 0; i < cards; ++i) hand.push_back(4 + i % 9 + 54 * (i / 9));
            runStage(layer, SK_TABLE_PLAY, hand);
            Clock* clock = layer->getClock();
            const engine::Size size = clock->getContentSize();
            for (int index = 0; index < 5; ++index) {
                const int chair = (own + index) % 5;
                layer->GUI_MoveClock(chair, 10);
                const std::string where = "own " + std::to_string(own) + ", " +
                                          std::to_string(cards) + " cards, index " +
                                          std::to_string(index);
                EXPECT_TRUE(clock->isVisible()) << where;
                if (index == 0) {
                    const float rise = cards > 25 ? 49 : 0;  // two rows
                    EXPECT_EQ(clock->getAnchorPoint(), Vec2(0.5f, 0.5f)) << where;
                    // Above the own hand the clock's centre is 225 - 15 = 210 plus half its height
                    // from the bottom edge with one row, and 259 plus half its height with two.
                    EXPECT_EQ(clock->getPosition(),
                              Vec2(VisibleRect::center().x, VisibleRect::bottom().y + 225 +
                                                                size.height / 2 + rise - 15))
                        << where;
                    continue;
                }
                // The panels of indices 1 to 4 have the tags 10042 to 10045. Index 0 has left the
                // loop body by now, as its clock is placed by the hand and not by a panel.
                engine::Node* panel = child(10041 + index);
                const float y = panel->getPositionY() + panel->getContentSize().height / 2 - 25;
                // Indices 1 and 2 anchor the clock at its left edge, 80 to the right of the panel;
                // 3 and 4 anchor it at its right edge, 80 to the left. Either way the clock
                // extends away from its panel, whatever its width.
                if (index <= 2) {
                    EXPECT_EQ(clock->getAnchorPoint(), Vec2(0, 0.5f)) << where;
                    EXPECT_EQ(clock->getPosition(),
                              Vec2(panel->getPositionX() + panel->getContentSize().width + 80, y))
                        << where;
                } else {
                    EXPECT_EQ(clock->getAnchorPoint(), Vec2(1, 0.5f)) << where;
                    EXPECT_EQ(clock->getPosition(), Vec2(panel->getPositionX() - 80, y)) << where;
                }
            }
            // Without a game: the start row, over the cards.
            app()->GameStop();
            layer->GUI_MoveClock(own, 10);
            // The sum is 243 above the bottom edge. The number of card rows plays no part here, so
            // 25 and 26 cards give the same place.
            EXPECT_EQ(clock->getPosition(), Vec2(VisibleRect::center().x,
                                                 VisibleRect::bottom().y + 5 + 173 + 5 + 20 + 40));
            // Out of view while another answers.
            app()->GameRun();
            layer->GUI_MoveClockWithoutVisible((own + 1) % 5, 10);
            EXPECT_EQ(clock->getPosition(), VisibleRect::leftBottom() - Vec2(500, 500));
        }
    }
}

TEST_F(TurnClockTest, NegativeSecondsShowTheClockWithoutStartingIt) {
    ASSERT_NE(build(), nullptr);
    runStage(layer, SK_TABLE_PLAY, {kFour});
    layer->startServerTick();
    // With -1 the turn still moves to chair 2 and the clock shows, but no countdown starts. The
    // server tick must therefore stay scheduled, as no clock would run out and restart it.
    layer->GUI_MoveClock(2, -1);
    EXPECT_TRUE(layer->getClock()->isVisible());
    EXPECT_FALSE(layer->getClock()->isCounting());
    EXPECT_EQ(app()->GetGameInfo()->GetCurrentChairNO(), 2);
    EXPECT_TRUE(layer->isScheduled(&CGameScene::sendMsgToServer)) << "the server tick runs on";
    // A real countdown takes over from the server tick, which is unscheduled and its count set
    // back to 0.
    layer->GUI_MoveClock(2, 5);
    EXPECT_TRUE(layer->getClock()->isCounting());
    EXPECT_FALSE(layer->isScheduled(&CGameScene::sendMsgToServer));
    EXPECT_EQ(layer->getTickCount(), 0);
    // Half a second more than the countdown of 5, so the clock has surely stopped.
    pass(5.5);
    EXPECT_TRUE(layer->isScheduled(&CGameScene::sendMsgToServer)) << "restarted when it stopped";
}

// Regression: a chair outside 0..4 from a notice or the table image walked for ever.
TEST_F(TurnClockTest, AChairOutsideTheTableMovesNothing) {
    ASSERT_NE(build(), nullptr);
    runStage(layer, SK_TABLE_PLAY, {kFour}, 1);
    // A valid move comes first, so the chair and the position compared below are those of a real
    // turn.
    layer->GUI_MoveClock(1, 10);
    const Vec2 before = layer->getClock()->getPosition();
    // Values on both sides of the range. -6 stays negative even after adding 5 once or taking it %
    // 5, so a simple wrap would not bring it back to a chair.
    for (int chair : {5, 7, -1, -6}) {
        layer->GUI_MoveClock(chair, 10);
        layer->GUI_MoveClockWithoutVisible(chair, 10);
        EXPECT_EQ(app()->GetGameInfo()->GetCurrentChairNO(), 1) << chair;
        EXPECT_EQ(layer->getClock()->getPosition(), before) << chair;
    }
    // A current chair outside the table: the turn still moves, nothing is cleared.
    app()->GetStartInfo()->currentChair = -10;
    layer->GUI_MoveClock(3, 10);
    EXPECT_EQ(app()->GetGameInfo()->GetCurrentChairNO(), 3);
}

// Each chair the turn passes on its way throws again: its cards leave the table.
TEST_F(TurnClockTest, TheTurnClearsTheTableOfEveryChairItPasses) {
    ASSERT_NE(build(), nullptr);
    runStage(layer, SK_TABLE_PLAY, {kFour}, 1);
    GameManager* manager = layer->getGameManager();
    // Every seat gets a card on the table, so a batch missing afterwards was cleared by the move
    // and was not absent from the start.
    for (int seat = 0; seat < 5; ++seat) {
        manager->createThrowCards(seat, unitOf(layer->getTable(), {kNine + seat}));
    }
    layer->GUI_MoveClock(3, 10);  // 1 -> 0 -> 4 -> 3
    // Chair 1, which the turn leaves, keeps its cards, and chair 2 is not on the way. Chairs 0 and
    // 4 are cleared in passing, and so is 3, where the turn ends.
    const bool kept[] = {false, true, true, false, false};
    for (int seat = 0; seat < 5; ++seat) {
        EXPECT_EQ(manager->getThrownBatch(seat) != nullptr, kept[seat]) << seat;
    }
}

TEST_F(TurnClockTest, FollowingTheFirstTimeOutPassesAndTheSecondThrowsTheHint) {
    ASSERT_NE(build(), nullptr);
    // The hand has one card too low for the five, a pair that could beat it only by being split,
    // and one loose higher card. That leaves a single right answer for the hint.
    runStage(layer, SK_TABLE_PLAY, {kFour, kSix, kSix + kSecond, kNine});
    stand(layer, 1, {kFive});
    layer->OPE_GameClockZero(layer->getClock());
    EXPECT_EQ(sentCount(client, kPass), 1);
    EXPECT_TRUE(throwsSent(client).empty());
    EXPECT_TRUE(layer->isTrusteeship());
    EXPECT_NE(child(BaseGame::kTrusteeshipAniTag), nullptr);
    EXPECT_EQ(child(BaseGame::kTrusteeshipAniTag)->getZOrder(), CGameScene::kTrusteeshipZ);
    EXPECT_EQ(layer->getTimeoutCount(), 1);
    // The first time-out has sent its pass, so the turn has to be opened again before a second one
    // can play.
    ownTurnAgain();
    layer->OPE_GameClockZero(layer->getClock());
    ASSERT_EQ(throwsSent(client).size(), 1u);
    EXPECT_EQ(throwsSent(client)[0], std::vector<int>{kNine}) << "the smallest single that beats "
                                                                 "a five and breaks no pair";
    EXPECT_EQ(sentCount(client, kPass), 1);
    EXPECT_EQ(layer->getTimeoutCount(), 2);
}

TEST_F(TurnClockTest, APartnersThrowIsAlwaysPassed) {
    ASSERT_NE(build(), nullptr);
    runStage(layer, SK_TABLE_PLAY, {kFour, kNine});
    stand(layer, 2, {kFive});  // the guard
    // Three rounds cover the first time-out and the later ones under trusteeship. The nine would
    // beat the five, as the test before shows, so passing each time is a choice and not a lack of
    // cards.
    for (int time = 1; time <= 3; ++time) {
        layer->OPE_GameClockZero(layer->getClock());
        ownTurnAgain();
        EXPECT_EQ(sentCount(client, kPass), time);
    }
    EXPECT_TRUE(throwsSent(client).empty());
}

TEST_F(TurnClockTest, LeadingThrowsTheWholeHandWhenItIsOneUnitElseTheSmallestUnit) {
    struct Case {
        std::vector<int> hand;
        std::vector<int> thrown;
    };
    // The pair is a complete unit and goes out whole. The second hand does not form one unit, so
    // its lowest single goes alone and the pair of sixes stays.
    const Case cases[] = {
        {{kSix, kSix + kSecond}, {kSix, kSix + kSecond}},
        {{kNine, kFour, kSix, kSix + kSecond, kKing}, {kFour}},
    };
    for (const Case& c : cases) {
        // The client outlives each build(), so the throws of the previous case would be counted
        // again.
        client.sent.clear();
        ASSERT_NE(build(), nullptr);
        runStage(layer, SK_TABLE_PLAY, c.hand);
        // Whatever is selected.
        layer->getGameManager()->selectCards(CardList{layer->getGameManager()->getHand()[0]});
        layer->OPE_GameClockZero(layer->getClock());
        ASSERT_EQ(throwsSent(client).size(), 1u);
        EXPECT_EQ(throwsSent(client)[0], c.thrown);
    }
}

// The check of this table refuses every unit of more than one card.
class SinglesOnlyScene : public CGameScene {
public:
    static SinglesOnlyScene* create() {
        auto* scene = new SinglesOnlyScene();
        return engine::finishCreate(scene, scene->init());
    }
    using CGameScene::OPE_CheckSelect;
    // The size is tested first, so an empty list is refused as well, without asking the base
    // check. The using declaration above keeps other overloads of the base visible, which this
    // override would hide.
    bool OPE_CheckSelect(const CardList& cards) override {
        return cards.size() == 1 && CGameScene::OPE_CheckSelect(cards);
    }
};

// Regression: a time-out that found nothing the check took sent nothing, and the hand hung.
TEST_F(TurnClockTest, ATimeOutWhoseChoiceIsRefusedStillPlays) {
    ASSERT_NE(build<SinglesOnlyScene>(), nullptr);
    // Leading with pairs only: the smallest unit is refused, the lowest single goes.
    runStage(layer, SK_TABLE_PLAY, {kNine, kNine + kSecond, kSix, kSix + kSecond});
    layer->OPE_GameClockZero(layer->getClock());
    ASSERT_EQ(throwsSent(client).size(), 1u);
    EXPECT_EQ(throwsSent(client)[0].size(), 1u);
    // The remainder drops the pack, so the test accepts either of the two sixes.
    EXPECT_EQ(throwsSent(client)[0][0] % 54, kSix);
    answered();
    child(SkGame::kPlayMenuTag)->setVisible(true);  // the turn comes back
    // Following a pair with a beating pair refused: a pass.
    stand(layer, 1, {kFive, kFive + kSecond});
    // This has to be the scene's second time-out: a first one while following passes anyway and
    // would not show what happens when the hint is refused.
    layer->OPE_GameClockZero(layer->getClock());
    EXPECT_EQ(sentCount(client, kPass), 1);
    // Still the one throw from leading, so the refused pair was not sent along with the pass.
    EXPECT_EQ(throwsSent(client).size(), 1u);
}

TEST_F(TurnClockTest, ADengJiTimeOutAnswersByTheRule) {
    struct Case {
        unsigned options;
        int kind;
    };
    // The room option decides the answer: without it the time-out declines with SK_CALL_RANGWEI,
    // with it the time-out calls SK_CALL_DENGJI and names the selected card.
    const Case cases[] = {{0, SK_CALL_RANGWEI}, {CGameTable::kRoomWeiHaiBieLiu, SK_CALL_DENGJI}};
    for (const Case& c : cases) {
        client.sent.clear();
        // The option is set before build(), so the scene starts out with it.
        table->hall.room.options = static_cast<int>(c.options);
        ASSERT_NE(build(), nullptr);
        runStage(layer, SK_TABLE_CALL, {kFour, kNine});
        // The stage alone is not enough for an answer; the menu must be there too. This first
        // time-out also has to leave nothing behind, because exactly one call is expected after
        // the second.
        layer->OPE_GameClockZero(layer->getClock());
        EXPECT_TRUE(innerBodies(client, 19840343).empty()) << "no deng-ji buttons: no answer";
        menuWith(CGameScene::kDengJiMenuTag, 10085);
        // One card is selected, which is the 1 expected in word 16 of the call below.
        layer->getGameManager()->selectCards(CardList{layer->getGameManager()->getHand()[1]});
        layer->OPE_GameClockZero(layer->getClock());
        const auto calls = innerBodies(client, 19840343);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(wordOf(calls[0], 11), c.kind);
        EXPECT_EQ(wordOf(calls[0], 0), 0) << "the own chair";
        if (c.kind == SK_CALL_DENGJI) {
            EXPECT_EQ(wordOf(calls[0], 16), 1) << "the selection named";
        }
        EXPECT_FALSE(child(CGameScene::kDengJiMenuTag)->isVisible());
        EXPECT_FALSE(layer->isTrusteeship()) << "only the play stage hands over";
    }
}

TEST_F(TurnClockTest, TrusteeshipTappedOutsidePlayChangesNothing) {
    ASSERT_NE(build(), nullptr);
    runStage(layer, SK_TABLE_CALL, {kFour});
    AudioEngine::setData = AudioEngine::SetData();  // sound on
    // The shared player keeps its list across tests, so sounds are compared with this starting
    // count and not with zero.
    const size_t sounds = engine::AudioPlayer::shared().getPlayedEffects().size();
    engine::Node* item = layer->topMenuItem(CGameScene::kTrusteeshipItemTag);
    layer->menuTrusteeshipCallback(item);
    EXPECT_FALSE(layer->isTrusteeship());
    EXPECT_EQ(child(BaseGame::kTrusteeshipAniTag), nullptr);
    EXPECT_EQ(engine::AudioPlayer::shared().getPlayedEffects().size(), sounds) << "no sound";

    // In play a tap turns it on (the clock plays the own turns) and a second tap off.
    app()->GetStartInfo()->status = SK_TABLE_PLAY;
    // Gives chair 0 the turn with 20 s on the clock, far more than the 2.1 s that pass below. The
    // throw can then come only from trusteeship and not from a time-out.
    layer->GUI_MoveClock(0, 20);
    layer->menuTrusteeshipCallback(item);
    EXPECT_TRUE(layer->isTrusteeship());
    EXPECT_TRUE(layer->getClock()->hasTickCallback());
    EXPECT_EQ(engine::AudioPlayer::shared().getPlayedEffects().size(), sounds + 1);
    pass(2.1);
    EXPECT_EQ(throwsSent(client).size(), 1u) << "played at the clock's second tick";
    // The second tap must also take the tick callback off the clock, or the clock would go on
    // playing the own turns.
    layer->menuTrusteeshipCallback(item);
    EXPECT_FALSE(layer->isTrusteeship());
    EXPECT_FALSE(layer->getClock()->hasTickCallback());
    EXPECT_EQ(child(BaseGame::kTrusteeshipTipTag), nullptr);
}

}  // namespace
