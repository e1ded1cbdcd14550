/*
 * Runs actions on nodes, steps the frames by hand and checks where the nodes end up and which
 * callbacks fired when. A callback made by mark() appends its name and the current frame to the
 * fixture's events, as "a@1", so one list shows both order and timing. A frame lasts 1/60 s, which
 * turns 0.1 s into 6 frames, and the expected numbers are counted that way. Tests that need a
 * longer frame call Director::step() with its length in seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using ::testing::ElementsAre;

// The helpers are public because the table lambdas reach mark() through an ActionTest pointer,
// which protected access would refuse from inside a test's derived class.
class ActionTest : public EngineTest {
public:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // The name is captured by value, as the callback runs in a later frame, when the caller's
    // string has gone.
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { record(name); });
    }
};

TEST_F(ActionTest, IntervalActionsReachTheirEndAtTheFrameTheirTimeFalls) {
    struct Row {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<bool(const Node&)> atEnd;
    };
    // The end values follow from the position (10, 20) and scale 0.5 set in the loop. Move by
    // gives (10 - 10, 20 + 5) = (0, 25), scale by gives 0.5 * 2 = 1 and 0.5 * 3 = 1.5, and rotate
    // to 350 turns 10 degrees back from 0 to -10 instead of 350 forward.
    const std::vector<Row> table = {
        {"move to", [] { return MoveTo::create(0.2f, Vec2(100, 50)); },
         [](const Node& n) { return n.getPosition() == Vec2(100, 50); }},
        {"move by", [] { return MoveBy::create(0.2f, Vec2(-10, 5)); },
         [](const Node& n) { return n.getPosition() == Vec2(0, 25); }},
        {"scale to", [] { return ScaleTo::create(0.2f, 2.0f); },
         [](const Node& n) { return n.getScaleX() == 2 && n.getScaleY() == 2; }},
        {"scale by per axis", [] { return ScaleBy::create(0.2f, 2.0f, 3.0f); },
         [](const Node& n) { return n.getScaleX() == 1 && n.getScaleY() == 1.5f; }},
        {"rotate by", [] { return RotateBy::create(0.2f, -30); },
         [](const Node& n) { return n.getRotation() == -30; }},
        {"rotate to, the short way", [] { return RotateTo::create(0.2f, 350); },
         [](const Node& n) { return std::abs(n.getRotation() + 10) < 1e-3; }},
        {"fade out", [] { return FadeOut::create(0.2f); },
         [](const Node& n) { return n.getOpacity() == 0; }},
        {"fade to", [] { return FadeTo::create(0.2f, 100); },
         [](const Node& n) { return n.getOpacity() == 100; }},
        {"eased move", [] { return EaseOut::create(MoveTo::create(0.2f, Vec2(1, 1)), 2.5f); },
         [](const Node& n) { return n.getPosition() == Vec2(1, 1); }},
        {"back-out scale", [] { return EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)); },
         [](const Node& n) { return n.getScale() == 1; }},
    };
    for (const Row& row : table) {
        // gtest calls SetUp() once a test, so the loop calls it again to start each row afresh.
        SetUp();
        Node* node = addNode();
        node->setPosition(10, 20);
        node->setScale(0.5f);
        node->runAction(row.make());
        // 11 frames are 0.183 s, one frame short of the end, so an action that finishes early is
        // caught here.
        frames(11);
        EXPECT_FALSE(row.atEnd(*node)) << row.name << " ended early";
        EXPECT_EQ(node->numberOfRunningActions(), 1u) << row.name;
        frames(1);  // 12 frames of 1/60 s make 0.2 s
        EXPECT_TRUE(row.atEnd(*node)) << row.name;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << row.name;
    }
}

TEST_F(ActionTest, EasesChangeThePaceNotTheEnd) {
    Node* linear = addNode();
    Node* in = addNode();
    Node* out = addNode();
    Node* back = addNode();
    linear->runAction(MoveTo::create(1, Vec2(100, 0)));
    in->runAction(EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2));
    out->runAction(EaseOut::create(MoveTo::create(1, Vec2(100, 0)), 2));
    back->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
    frames(30);
    EXPECT_NEAR(linear->getPositionX(), 50, 0.01);
    EXPECT_NEAR(in->getPositionX(), 25, 0.01);      // 0.5 ^ 2
    EXPECT_NEAR(out->getPositionX(), 70.71, 0.01);  // 0.5 ^ (1 / 2)
    EXPECT_GT(back->getPositionX(), 100);           // past the end, on its way back
    frames(30);
    EXPECT_EQ(back->getPositionX(), 100);
}

TEST_F(ActionTest, SequenceCallbacksRunInOrderEvenWhenOneFrameCoversSeveral) {
    Node* node = addNode();
    // The two short delays add up to 0.01 s, less than the first frame's 0.0167 s, so the time
    // left over from one step has to flow into the next within the same frame.
    node->runAction(
        Sequence::create({mark("a"), DelayTime::create(0.005f), mark("b"),
                          DelayTime::create(0.005f), mark("c"), DelayTime::create(1), mark("d")}));
    frames(1);  // the first frame passes a, b and c
    EXPECT_THAT(events, ElementsAre("a@1", "b@1", "c@1"));
    // However long, a step counts as one frame, hence d@2.
    engine::Director::shared().step(5);  // one long frame
    EXPECT_THAT(events, ElementsAre("a@1", "b@1", "c@1", "d@2"));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatsFinishEveryRoundThatALongFramePasses) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), mark("f")})));
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), mark("r")}), 2));
    // 0.35 s holds three full rounds of 0.1 s. Repeat is done after its two and leaves, so one
    // action remains. The 0.05 s left over must be carried along, or the next step would not
    // complete the fourth round.
    engine::Director::shared().step(0.35f);
    EXPECT_THAT(events, ElementsAre("f@1", "f@1", "f@1", "r@1", "r@1"));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    engine::Director::shared().step(0.05f);  // 0.4 s: the fourth round
    EXPECT_EQ(events.back(), "f@2");
}

TEST_F(ActionTest, ActionStartedDuringAFrameShowsItsStartAtOnceAndCountsFromTheNext) {
    Node* node = addNode();
    // 0.5 s is frame 30. The first callback of a sequence started there runs in that same frame,
    // but the delay gets no share of it: 6 more frames give 36.
    node->scheduleOnce(
        "go",
        [&](float) {
            node->runAction(
                Sequence::create({mark("start"), DelayTime::create(0.1f), mark("end")}));
        },
        0.5f);
    frames(60);
    EXPECT_THAT(events, ElementsAre("start@30", "end@36"));
}

TEST_F(ActionTest, TimelinesOfCompositeActions) {
    struct Row {
        const char* name;
        // Takes the test as an argument because the lambdas of the table capture nothing.
        std::function<Action*(ActionTest*)> make;
        std::vector<std::string> events;  // within 60 frames
    };
    const std::vector<Row> table = {
        {"repeat a sequence 3 times",
         [](ActionTest* t) {
             return Repeat::create(Sequence::create({DelayTime::create(0.1f), t->mark("x")}), 3);
         },
         {"x@6", "x@12", "x@18"}},
        {"repeat for ever",
         [](ActionTest* t) {
             return RepeatForever::create(
                 Sequence::create({DelayTime::create(0.25f), t->mark("beat")}));
         },
         {"beat@15", "beat@30", "beat@45", "beat@60"}},
        {"spawn ends with its longest part",
         [](ActionTest* t) {
             // The spawn is as long as its 0.3 s part, 18 frames, and the step after it runs in
             // the very frame it ends.
             return Sequence::create(
                 {Spawn::create({DelayTime::create(0.1f),
                                 Sequence::create({DelayTime::create(0.3f), t->mark("long")})}),
                  t->mark("after")});
         },
         {"long@18", "after@18"}},
        {"nested sequences keep the order",
         [](ActionTest* t) {
             // Frame 1 already counts towards the 0.05 s delay, so its 3 frames end at frame 3 and
             // not at 4.
             return Sequence::create(
                 {Sequence::create({t->mark("1"), Sequence::create({t->mark("2")})}), t->mark("3"),
                  DelayTime::create(0.05f), t->mark("4")});
         },
         {"1@1", "2@1", "3@1", "4@3"}},
        {"repeat of an instant runs it every time at once",
         [](ActionTest* t) { return Repeat::create(t->mark("i"), 3); },
         {"i@1", "i@1", "i@1"}},
    };
    for (const Row& row : table) {
        // The rows count their frames from 1 and expect no events but their own, so both must
        // start over here.
        SetUp();
        Node* node = addNode();
        node->runAction(row.make(this));
        frames(60);
        EXPECT_EQ(events, row.events) << row.name;
    }
}

TEST_F(ActionTest, CallbacksWithTheNodeAndData) {
    Node* node = addNode();
    int datum = 7;
    Node* seen = nullptr;
    void* seenData = nullptr;
    node->runAction(
        Sequence::create({CallFunc::create([&](Node* n) { seen = n; }),
                          CallFunc::create([&](Node*, void* d) { seenData = d; }, &datum)}));
    frames(1);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(seenData, &datum);
}

TEST_F(ActionTest, MemberCallbackKeepsItsTargetAlive) {
    struct Owner : Node {
        int calls = 0;
        void done(Node*) { ++calls; }
    };
    auto* owner = new Owner();  // one reference, ours
    Node* node = addNode();
    // The callback holds the second reference to owner, which is in no scene and has only ours
    // besides.
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create(owner, &Owner::done)}));
    EXPECT_EQ(owner->referenceCount(), 2u);
    frames(6);
    EXPECT_EQ(owner->calls, 1);
    frames(1);  // the finished action is let go at the end of the frame
    EXPECT_EQ(owner->referenceCount(), 1u);
    owner->release();
}

TEST_F(ActionTest, ShowHideAndRemoveSelf) {
    Node* node = addNode();
    // RemoveSelf takes the node from its parent, so our own reference keeps it readable for the
    // checks that follow.
    node->retain();
    node->setVisible(false);
    node->runAction(
        Sequence::create({Show::create(), DelayTime::create(0.1f), Hide::create(),
                          DelayTime::create(0.1f), RemoveSelf::create(), mark("never")}));
    frames(1);
    EXPECT_TRUE(node->isVisible());
    // Frame 6 ends the first delay and hides the node; frame 12 ends the second and removes it.
    frames(5);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getParent(), scene);
    frames(6);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_TRUE(events.empty());  // removing with clean-up stopped the rest
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->release();
}

TEST_F(ActionTest, TagsStopAndCount) {
    Node* node = addNode();
    Action* layout = node->runAction(MoveTo::create(1, Vec2(5, 5)));
    layout->setTag(1024);
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, -30)))->setTag(1025);
    EXPECT_EQ(node->getActionByTag(1024), layout);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    node->stopActionByTag(1024);
    EXPECT_EQ(node->getActionByTag(1024), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // Six frames are one whole turn of 0.1 s; a further frame would already add to the angle.
    frames(6);
    EXPECT_NEAR(node->getRotation(), -30, 1e-3);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(ActionManager::shared().totalRunningActions(), 0u);
}

TEST_F(ActionTest, RunningAnActionThatRunsAlreadyStartsItOverOnTheNewNode) {
    // A kept action run again (a pulse on every tap) runs once, from the start, on the node
    // that ran it last.
    Node* first = addNode();
    Node* second = addNode();
    auto* pulse = Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), mark("pulse")});
    // Our reference keeps the sequence alive across the restarts until the release at the end.
    pulse->retain();
    first->runAction(pulse);
    frames(3);
    // The sequence is halfway through its move here. Running it again must leave a single entry,
    // or it would be stepped twice a frame.
    first->runAction(pulse);
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
    frames(3);
    second->runAction(pulse);
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
    EXPECT_EQ(second->numberOfRunningActions(), 1u);
    // 12 frames are twice what the move needs, so a leftover run would show as a second pulse
    // event.
    frames(12);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("pulse@", 0), 0u);
    EXPECT_EQ(second->getPosition(), Vec2(10, 0));
    EXPECT_EQ(ActionManager::shared().totalRunningActions(), 0u);
    pulse->release();
}

TEST_F(ActionTest, StoppingAnotherNodesActionFromACallback) {
    Node* a = addNode();
    Node* b = addNode();
    // b would fire at frame 12, but the callback on a stops it at frame 6, while actions are being
    // stepped.
    b->runAction(Sequence::create({DelayTime::create(0.2f), mark("b")}));
    a->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFunc::create([b] { b->stopAllActions(); })}));
    frames(30);
    EXPECT_TRUE(events.empty());
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffStage) {
    Node* node = Node::create();
    node->runAction(MoveTo::create(0.1f, Vec2(10, 0)));
    // Longer than the whole move, so time counted off stage would show in the position. The 6
    // frames after addChild() then have to cover the full 0.1 s.
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    frames(6);
    EXPECT_EQ(node->getPositionX(), 10);
}

// Keeps the current frame name and the history of the names set, so a test can also see frames
// that came and went between its checks.
class FrameSprite : public Node, public FrameDisplay {
public:
    void setDisplayFrameName(const std::string& name) override {
        frame = name;
        shown.push_back(name);
    }
    std::string getDisplayFrameName() const override { return frame; }
    std::string frame = "idle.png";
    std::vector<std::string> shown;
};

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndRestores) {
    auto* sprite = autoreleased(new FrameSprite());
    scene->addChild(sprite);
    // Three frames of 0.1 s, played twice, make 0.6 s or 36 frames, split below into 1 + 6 + 29.
    Animation* animation = Animation::create({"a.png", "b.png", "c.png"}, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    frames(1);
    EXPECT_EQ(sprite->frame, "a.png");
    frames(6);
    EXPECT_EQ(sprite->frame, "b.png");
    frames(29);  // 0.6 s in all
    EXPECT_EQ(sprite->frame, "idle.png");
    // A name is set once when its turn begins, not on every tick, and the restore goes through the
    // same setter, which makes it the seventh entry.
    EXPECT_THAT(sprite->shown,
                ElementsAre("a.png", "b.png", "c.png", "a.png", "b.png", "c.png", "idle.png"));
}

}  // namespace
