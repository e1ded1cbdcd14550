/*
 * Drives the touch and back-key dispatchers directly and checks who hears an event and in what
 * order. Recorders are plain handlers registered by hand, while TapLayers register through their
 * own switches once they stand in the scene. Both append to a log shared by the test, so the order
 * of its entries is the order of dispatch, and one comparison covers who was asked as well as
 * when. Several tests change the registrations from inside a handler, to pin down what becomes of
 * a dispatch already under way.
 */
#include "platform/engine/TouchDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/BackKeyDispatcher.h"
#include "platform/engine/Layer.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using ::testing::ElementsAre;

// A handler that writes what it sees into a shared log.
class Recorder : public TouchHandler {
public:
    // `claims` is the answer touchBegan() gives; a recorder that answers false hears nothing of
    // how that touch ends. The log is borrowed and must outlive the recorder.
    Recorder(std::vector<std::string>* log, std::string name, bool claims = true)
        : log_(log), name_(std::move(name)), claims_(claims) {}
    bool touchBegan(const Touch& t) override {
        note("began", t);
        // Runs after the entry is logged and before the claim is returned, so a test can change
        // the dispatcher while it is still asking its handlers.
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(const Touch& t) override { note("moved", t); }
    void touchEnded(const Touch& t) override {
        note("ended", t);
        if (onEnded) onEnded();
    }
    void touchCancelled(const Touch& t) override { note("cancelled", t); }
    std::function<void()> onBegan;
    std::function<void()> onEnded;

private:
    void note(const char* what, const Touch& t) {
        // Gives entries such as "a began 1", which the tests compare word for word.
        log_->push_back(name_ + " " + what + " " + std::to_string(t.getId()));
    }
    std::vector<std::string>* log_;
    std::string name_;
    bool claims_;
};

class TouchTest : public EngineTest {
protected:
    TouchDispatcher& touches = TouchDispatcher::shared();
    std::vector<std::string> log;
    // A touch that begins and ends on the same spot without a move; the id tells fingers apart.
    void tap(int id = 1) {
        touches.touchBegan(id, Vec2(10, 10));
        touches.touchEnded(id, Vec2(10, 10));
    }
};

// Lower numbers are asked first, and a touch goes no further once a handler both claims and
// swallows it. In the first row a at -10 comes before b at 0 and takes the touch alone. In the
// second a at 10 comes after b, which claims without swallowing, so both hear it.
TEST_F(TouchTest, PriorityAndSwallowingDecideWhoSeesATouch) {
    struct Row {
        const char* name;
        int priorityA;
        bool swallowsA;
        bool claimsA;
        std::vector<std::string> seen;
    };
    const std::vector<Row> table = {
        {"lower asks first and swallows", -10, true, true, {"a began 1", "a ended 1"}},
        {"higher asks later", 10, true, true, {"b began 1", "a began 1", "b ended 1", "a ended 1"}},
        {"claims without swallowing: both see it",
         -10,
         false,
         true,
         {"a began 1", "b began 1", "a ended 1", "b ended 1"}},
        {"does not claim: only the next one follows it",
         -10,
         true,
         false,
         {"a began 1", "b began 1", "b ended 1"}},
    };
    for (const Row& row : table) {
        SetUp();
        log.clear();
        Recorder a(&log, "a", row.claimsA);
        Recorder b(&log, "b");
        touches.addTargetedHandler(&a, row.priorityA, row.swallowsA);
        // b keeps the same settings in each row, so the differences between the logs come from a.
        touches.addTargetedHandler(&b, 0, false);
        tap();
        EXPECT_EQ(log, row.seen) << row.name;
        // The dispatcher was given the addresses of a and b, which go out of scope with this pass,
        // so it is emptied while they still exist.
        touches.reset();
    }
}

// Both would claim and swallow, so the one asked first gets the touch alone; that "below" is
// missing from the log shows it was not even asked.
TEST_F(TouchTest, AmongEqualPrioritiesTheLastRegisteredIsAskedFirst) {
    Recorder below(&log, "below"), above(&log, "above");
    touches.addTargetedHandler(&below, -10000, true);
    touches.addTargetedHandler(&above, -10000, true);
    tap();
    EXPECT_THAT(log, ElementsAre("above began 1", "above ended 1"));
}

TEST_F(TouchTest, MovesFollowTheClaimedTouchWithItsPreviousLocation) {
    struct Tracker : TouchHandler {
        bool touchBegan(const Touch&) override { return true; }
        void touchMoved(const Touch& t) override {
            delta = t.getDelta();
            start = t.getStartLocation();
        }
        Vec2 delta, start;
    } tracker;
    touches.addTargetedHandler(&tracker, 0, true);
    touches.touchBegan(3, Vec2(5, 5));
    touches.touchMoved(3, Vec2(8, 9));
    touches.touchMoved(3, Vec2(10, 10));
    // The delta is the last step, (10,10) - (8,9) = (2,1), not the (5,5) travelled since the touch
    // began.
    EXPECT_EQ(tracker.delta, Vec2(2, 1));
    EXPECT_EQ(tracker.start, Vec2(5, 5));
    touches.touchMoved(4, Vec2(0, 0));  // never began: nobody hears of it
    touches.touchCancelled(3, Vec2(10, 10));
}

TEST_F(TouchTest, TwoFingersAreTwoTouches) {
    Recorder a(&log, "a");
    touches.addTargetedHandler(&a, 0, true);
    touches.touchBegan(1, Vec2());
    touches.touchBegan(2, Vec2());
    touches.touchEnded(2, Vec2());
    // Touch 2 has already ended, so touch 1 is the one left to cancel.
    touches.cancelAllTouches();
    EXPECT_THAT(log, ElementsAre("a began 1", "a began 2", "a ended 2", "a cancelled 1"));
}

TEST_F(TouchTest, ATouchThatBeginsAgainCancelsTheOneWhoseEndWasLost) {
    Recorder a(&log, "a");
    touches.addTargetedHandler(&a, 0, true);
    touches.touchBegan(1, Vec2());
    // The same id begins while its first touch is still open. The old touch is cancelled before
    // the new one is announced, so the handler does not hold two touches under one id.
    touches.touchBegan(1, Vec2());
    touches.touchEnded(1, Vec2());
    EXPECT_THAT(log, ElementsAre("a began 1", "a cancelled 1", "a began 1", "a ended 1"));
}

TEST_F(TouchTest, HandlerRemovedDuringADispatchIsNotAskedAgain) {
    Recorder first(&log, "first", false), second(&log, "second");
    // At priority 2 the second handler is still waiting for its turn when this runs. The first one
    // does not claim, so without the removal the touch would have gone on to it.
    first.onBegan = [&] { touches.removeHandler(&second); };
    touches.addTargetedHandler(&first, 1, true);
    touches.addTargetedHandler(&second, 2, true);
    tap();
    EXPECT_THAT(log, ElementsAre("first began 1"));
    EXPECT_FALSE(touches.hasHandler(&second));
}

TEST_F(TouchTest, HandlerAddedDuringADispatchHearsFromTheNextTouch) {
    Recorder opener(&log, "opener"), dialog(&log, "dialog");
    // At -20000 the dialog ranks ahead of the opener, yet it hears nothing of the touch whose end
    // added it. The next touch reaches it first and is swallowed there.
    opener.onEnded = [&] { touches.addTargetedHandler(&dialog, -20000, true); };
    touches.addTargetedHandler(&opener, 0, true);
    tap(1);
    tap(2);
    EXPECT_THAT(
        log, ElementsAre("opener began 1", "opener ended 1", "dialog began 2", "dialog ended 2"));
}

TEST_F(TouchTest, PriorityChangedDuringADispatchReordersAfterIt) {
    Recorder waiting(&log, "waiting", true), button(&log, "button");
    touches.addTargetedHandler(&button, -130, true);
    touches.addTargetedHandler(&waiting, 100, true);
    // Going from 100 to -228 puts the waiting handler ahead of the button at -130. The first touch
    // still ends with the button that claimed it; the new order shows with the second.
    button.onEnded = [&] { touches.setPriority(&waiting, -228); };
    tap(1);
    tap(2);
    EXPECT_THAT(
        log, ElementsAre("button began 1", "button ended 1", "waiting began 2", "waiting ended 2"));
    EXPECT_EQ(touches.getPriority(&waiting), -228);
}

TEST_F(TouchTest, EveryHandlerThatClaimedATouchHearsItsEndAfterAPriorityChange) {
    // The watcher claims without swallowing, the board claims and swallows; a dialog raised
    // mid-touch moves the board ahead of the watcher.
    Recorder watcher(&log, "watcher"), board(&log, "board");
    touches.addTargetedHandler(&watcher, -10, false);
    touches.addTargetedHandler(&board, 0, true);
    touches.touchBegan(1, Vec2(10, 10));
    // The board goes from 0 to -20 and so passes the watcher at -10 while both hold the touch.
    // Moves and the end follow the new order, but the swallowing board now in front does not cut
    // the watcher off: swallowing counts when a touch begins, not afterwards.
    touches.setPriority(&board, -20);
    touches.touchMoved(1, Vec2(12, 10));
    touches.touchEnded(1, Vec2(12, 10));
    EXPECT_THAT(log, ElementsAre("watcher began 1", "board began 1", "board moved 1",
                                 "watcher moved 1", "board ended 1", "watcher ended 1"));
}

// Logs the start of a touch and the back key, but not the end of a touch, so a tap leaves a single
// entry.
class TapLayer : public Layer {
public:
    // T lets a test build its own subclass through the same factory.
    template <class T = TapLayer>
    static T* make(std::vector<std::string>* log, std::string name) {
        auto* layer = new T();
        // Log and name are set before init(), so nothing that runs from there on meets a null log.
        layer->log_ = log;
        layer->name_ = std::move(name);
        return finishCreate(layer, layer->init());
    }
    bool touchBegan(const Touch&) override {
        log_->push_back(name_ + " touched");
        return true;
    }
    void keyBackClicked() override { log_->push_back(name_ + " back"); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(TouchTest, LayersTakeTouchesAndTheBackKeyOnlyWhileOnStage) {
    TapLayer* layer = TapLayer::make(&log, "layer");
    layer->setTouchEnabled(true);
    layer->setBackKeyEnabled(true);
    // Set while the layer is off the stage, the priority is kept and handed to the dispatcher when
    // the layer joins the scene.
    layer->setTouchPriority(-10000);
    EXPECT_FALSE(touches.hasHandler(layer));
    scene->addChild(layer);
    EXPECT_EQ(touches.getPriority(layer), -10000);
    tap();
    BackKeyDispatcher::shared().dispatchBackKey();
    // On the stage a change reaches the registered handler at once.
    layer->setTouchPriority(-5);
    EXPECT_EQ(touches.getPriority(layer), -5);
    // The tap and back key that follow find no layer, which is why the log holds one entry of
    // each.
    layer->removeFromParent();
    tap();
    BackKeyDispatcher::shared().dispatchBackKey();
    EXPECT_THAT(log, ElementsAre("layer touched", "layer back"));
}

TEST_F(TouchTest, LayerThatLetsTouchesThroughAndOneThatRegistersItsOwnWay) {
    struct Dialog : TapLayer {
        // Overrides the getter instead of calling setTouchPriority(); the registration must pick
        // up this value.
        int getTouchPriority() const override { return -10000; }
    };
    TapLayer* list = TapLayer::make(&log, "list");
    list->setTouchEnabled(true);
    // The list is asked first, at -20000 against -10000, so the dialog gets the tap only because
    // the list lets it through.
    list->setSwallowsTouches(false);
    list->setTouchPriority(-20000);
    Dialog* dialog = TapLayer::make<Dialog>(&log, "dialog");
    dialog->setTouchEnabled(true);
    scene->addChild(list);
    scene->addChild(dialog);
    EXPECT_EQ(touches.getPriority(dialog), -10000);
    tap();
    EXPECT_THAT(log, ElementsAre("list touched", "dialog touched"));
}

TEST_F(TouchTest, BackKeyReachesEveryLayerThatAsksInTheOrderTheyAsked) {
    TapLayer* game = TapLayer::make(&log, "game");
    TapLayer* dialog = TapLayer::make(&log, "dialog");
    TapLayer* quiet = TapLayer::make(&log, "quiet");
    game->setBackKeyEnabled(true);
    dialog->setBackKeyEnabled(true);
    scene->addChild(game);
    scene->addChild(dialog);
    scene->addChild(quiet);
    // The back key has no swallowing: both layers that enabled it are told, and the quiet one,
    // which did not, is left out.
    BackKeyDispatcher::shared().dispatchBackKey();
    EXPECT_THAT(log, ElementsAre("game back", "dialog back"));
}

TEST_F(TouchTest, LayerThatClosesItselfOnTheBackKey) {
    struct Closing : TapLayer {
        // Takes the layer out of the list of back-key listeners while it is being walked; the
        // layer behind it must still get its turn.
        void keyBackClicked() override { removeFromParent(); }
    };
    Closing* closing = TapLayer::make<Closing>(&log, "closing");
    closing->setBackKeyEnabled(true);
    TapLayer* after = TapLayer::make(&log, "after");
    after->setBackKeyEnabled(true);
    scene->addChild(closing);
    scene->addChild(after);
    BackKeyDispatcher::shared().dispatchBackKey();  // closing is freed at the end of the frame
    frames(1);
    EXPECT_THAT(log, ElementsAre("after back"));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(TouchTest, LayerThatClosesItselfStaysAliveUntilItsHandlerReturns) {
    // The scene holds the only reference: removing itself would free the layer while its own
    // handler still runs, unless the dispatch holds it.
    struct Closing : TapLayer {
        bool touchBegan(const Touch&) override { return true; }
        void touchEnded(const Touch&) override {
            removeFromParent();
            // Writes to the layer after the scene has let go of it, so the object has to be still
            // alive here.
            closed = true;
        }
        void keyBackClicked() override {
            removeFromParent();
            closed = true;
        }
        bool closed = false;
    };
    for (bool byTouch : {true, false}) {
        Closing* closing = TapLayer::make<Closing>(&log, "closing");
        closing->setTouchEnabled(true);
        closing->setBackKeyEnabled(true);
        scene->addChild(closing);
        // The test means something only if the scene's reference is the last one, so a frame runs
        // before the count is checked.
        frames(1);
        ASSERT_EQ(closing->referenceCount(), 1u);
        if (byTouch) {
            tap();
        } else {
            BackKeyDispatcher::shared().dispatchBackKey();
        }
        EXPECT_EQ(scene->getChildrenCount(), 0u) << byTouch;
        EXPECT_FALSE(touches.hasHandler(closing));
    }
}

}  // namespace
