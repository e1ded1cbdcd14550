/*
 * Checks who owns a reference-counted object and when it dies, using destructors that add to a
 * counter outside the object. References come from the autorelease pool, from retain() and from a
 * parent node; running a frame drains the pool.
 */
#include "platform/engine/Ref.h"

#include <gtest/gtest.h>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Node.h"
#include "tests/platform/engine/EngineTest.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

class Counted : public Ref {
public:
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    bool init(bool ok) { return ok; }
    static Counted* create(int* deaths, bool ok) {
        auto* object = new Counted(deaths);
        // The result of init() decides the outcome: true hands back a pooled object, false deletes
        // it and gives null without touching the pool.
        return finishCreate(object, object->init(ok));
    }

private:
    int* deaths_;
};

using RefTest = EngineTest;

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheEndOfTheFrameUnlessRetained) {
    int deaths = 0;
    Counted* kept = Counted::create(&deaths, true);
    Counted* dropped = Counted::create(&deaths, true);
    // Two references now, the pool's and this one. The frame takes the first away and leaves 1.
    kept->retain();
    EXPECT_EQ(AutoreleasePool::shared().countOf(dropped), 1u);
    frames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(RefTest, FailedInitDeletesAndGivesNull) {
    int deaths = 0;
    size_t pooled = AutoreleasePool::shared().size();
    EXPECT_EQ(Counted::create(&deaths, false), nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(AutoreleasePool::shared().size(), pooled);
}

TEST_F(RefTest, DrainingGivesUpWhatTheDrainItselfAutoreleases) {
    struct Chain : Ref {
        explicit Chain(int* deaths) : deaths(deaths) {}
        ~Chain() override {
            ++*deaths;
            // Deaths 1 and 2 each put a new object into the pool being drained; death 3 stops the
            // chain. One drain() must follow it to the end.
            if (*deaths < 3) (new Chain(deaths))->autorelease();
        }
        int* deaths;
    };
    int deaths = 0;
    (new Chain(&deaths))->autorelease();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 3);
}

TEST_F(RefTest, ParentHoldsItsChildren) {
    int deaths = 0;
    struct Probe : Node {
        explicit Probe(int* d) : deaths(d) {}
        ~Probe() override { ++*deaths; }
        int* deaths;
    };
    auto* probe = autoreleased(new Probe(&deaths));
    scene->addChild(probe);
    frames(1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(probe->referenceCount(), 1u);
    // The scene's reference is the last one, so the destructor runs inside this call.
    scene->removeChild(probe);
    EXPECT_EQ(deaths, 1);
}

}  // namespace
