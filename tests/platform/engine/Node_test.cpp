/*
 * Covers the node tree: the order of children, adding and removing, stage events across a subtree,
 * bounding boxes and conversion between coordinate spaces. The fixture hangs tagged nodes under a
 * running scene, so a node enters as soon as it is added, and Probe nodes write their events into
 * a log. A new node is freed once its parent and the end of the frame have both let it go, so
 * tests with a local log run a frame before that log disappears.
 */
#include "platform/engine/Node.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Layer.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using ::testing::ElementsAre;

using Probe = enginetest::Logged<Node>;

class NodeTest : public EngineTest {
protected:
    std::vector<int> tagsOf(const Node* parent) {
        std::vector<int> tags;
        for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
        return tags;
    }
    // The tag identifies the node in tagsOf and getChildByTag. The scene keeps the node alive, so
    // the pointer is good only as long as the node stays there.
    Node* child(int z, int tag) {
        Node* node = Node::create();
        scene->addChild(node, z, tag);
        return node;
    }
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    child(0, 1);
    child(-1, 2);
    child(0, 3);
    child(5, 4);
    Node* two = scene->getChildByTag(2);
    // Tag 2 has z -1 and comes first, tags 1 and 3 share z 0 and keep their order of arrival, and
    // tag 4 has z 5.
    EXPECT_THAT(tagsOf(scene), ElementsAre(2, 1, 3, 4));
    scene->reorderChild(two, 0);  // joins the end of its new group
    EXPECT_THAT(tagsOf(scene), ElementsAre(1, 3, 2, 4));
    // Changing z on the node itself must also move it within its parent's list.
    scene->getChildByTag(4)->setZOrder(-3);
    EXPECT_THAT(tagsOf(scene), ElementsAre(4, 1, 3, 2));
    EXPECT_EQ(scene->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, RemovalByTagFromParentAndAll) {
    for (int tag = 1; tag <= 4; ++tag) child(0, tag);
    scene->removeChildByTag(2);
    scene->getChildByTag(3)->removeFromParent();
    scene->removeChildByTag(42);  // not there: nothing happens
    EXPECT_THAT(tagsOf(scene), ElementsAre(1, 4));
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AChildWithAParentIsNotAddedTwice) {
    Node* a = child(0, 1);
    Node* other = Node::create();
    // Must exist before the first refused addChild: a refusal shows only as a log line.
    enginetest::LogCapture logged;
    other->addChild(a);
    EXPECT_EQ(a->getParent(), scene);
    Node* grandChild = Node::create();
    a->addChild(grandChild);
    // The scene has no parent, so the first check lets it through; the second has to find that
    // grandChild already lies below it. Such a loop would keep a walk over the tree from ending.
    grandChild->addChild(scene);  // a loop
    EXPECT_THAT(logged.lines, ElementsAre(::testing::HasSubstr("already has a parent"),
                                          ::testing::HasSubstr("its own descendant")));
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterExitAndCleanupReachTheWholeSubtree) {
    std::vector<std::string> log;
    Probe* parent = Probe::make(&log, "parent");
    parent->addChild(Probe::make(&log, "child"));
    scene->addChild(parent);
    // Logged writes its enter line after the base call that enters the children, but its exit line
    // before the base call; so the child comes first on entering and the parent first on leaving.
    EXPECT_THAT(log, ElementsAre("enter child", "enter parent"));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    log.clear();
    // Keeps the node alive while it has no parent; the release below balances it.
    parent->retain();
    // With false the nodes only exit, ready to be added again; with true a cleanup of the whole
    // subtree follows the exits.
    parent->removeFromParent(false);
    EXPECT_THAT(log, ElementsAre("exit parent", "exit child"));
    log.clear();
    scene->addChild(parent);
    parent->removeFromParent(true);
    EXPECT_THAT(log, ElementsAre("enter child", "enter parent", "exit parent", "exit child",
                                 "cleanup parent", "cleanup child"));
    parent->release();
    frames(1);  // both are freed with the log still alive
}

TEST_F(NodeTest, ChildRemovingASiblingDuringExit) {
    std::vector<std::string> log;
    struct Remover : Node {
        void onExit() override {
            Node::onExit();
            // Changes the parent's list of children while the parent is still walking it to send
            // the exits.
            if (getParent()) getParent()->removeChildByTag(2);
        }
    };
    Node* holder = Node::create();
    scene->addChild(holder);
    holder->addChild(autoreleased(new Remover()), 0, 1);
    holder->addChild(Probe::make(&log, "sibling"), 0, 2);
    scene->removeChild(holder);  // must not touch the removed sibling afterwards
    // The log is a local and is gone before TearDown, so the nodes have to be freed here.
    frames(1);
    // Each line appears once: the sibling exits through its own removal and must not be told again
    // by the holder.
    EXPECT_THAT(log,
                ElementsAre("enter sibling", "exit sibling", "cleanup sibling", "free sibling"));
}

// The lower left corner is the position minus anchor x size x scale. Scaled 2 x 0.5, the 40 x 20
// node becomes 80 x 10 and starts at 100 - 40 = 60 and 50 - 5 = 45. With the anchor ignored, the
// position is the corner itself. A quarter turn swaps the sides around the same centre.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Row {
        const char* name;
        Vec2 anchor;
        bool ignoreAnchor;
        float scaleX, scaleY, rotation;
        Rect box;
    };
    const std::vector<Row> table = {
        {"anchor at the bottom left", {0, 0}, false, 1, 1, 0, {100, 50, 40, 20}},
        {"anchor at the centre", {0.5f, 0.5f}, false, 1, 1, 0, {80, 40, 40, 20}},
        {"centre, scaled 2 x 0.5", {0.5f, 0.5f}, false, 2, 0.5f, 0, {60, 45, 80, 10}},
        {"centre, ignored for position", {0.5f, 0.5f}, true, 1, 1, 0, {100, 50, 40, 20}},
        {"centre, turned 90 degrees", {0.5f, 0.5f}, false, 1, 1, 90, {90, 30, 20, 40}},
    };
    for (const Row& row : table) {
        // The node has no parent: the box follows from its own values alone.
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(100, 50);
        node->setAnchorPoint(row.anchor);
        node->ignoreAnchorPointForPosition(row.ignoreAnchor);
        node->setScale(row.scaleX, row.scaleY);
        node->setRotation(row.rotation);
        Rect box = node->boundingBox();
        EXPECT_NEAR(box.minX(), row.box.minX(), 1e-3) << row.name;
        EXPECT_NEAR(box.minY(), row.box.minY(), 1e-3) << row.name;
        EXPECT_NEAR(box.size.width, row.box.size.width, 1e-3) << row.name;
        EXPECT_NEAR(box.size.height, row.box.size.height, 1e-3) << row.name;
    }
}

TEST_F(NodeTest, WorldAndNodeSpaceConvertBothWays) {
    Node* outer = child(0, 1);
    // outer scales first and then shifts, so its point (x, y) lies at (200 + 2x, 100 + 2y) in the
    // world.
    outer->setPosition(200, 100);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize(Size(10, 10));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 20);
    inner->setRotation(90);  // clockwise
    outer->addChild(inner);
    Vec2 world = inner->convertToWorldSpace(Vec2(10, 5));
    // (10, 5) is 5 right of the anchor (5, 5); turned clockwise it points down: (10, 15) in
    // outer, (220, 130) in the world.
    EXPECT_NEAR(world.x, 220, 1e-3);
    EXPECT_NEAR(world.y, 130, 1e-3);
    Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    // Measured from the anchor instead of the corner: (10, 5) - (5, 5) = (5, 0).
    Vec2 fromAnchor = inner->convertToNodeSpaceAR(world);
    EXPECT_NEAR(fromAnchor.x, 5, 1e-3);
    EXPECT_NEAR(fromAnchor.y, 0, 1e-3);
}

TEST_F(NodeTest, LayersAndScenesFillTheWindow) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1280, 720));
    EXPECT_EQ(scene->getContentSize(), Size(1280, 720));
    // Nothing was positioned, so a new layer must already lie exactly over the window.
    EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 1280, 720));
}

}  // namespace
