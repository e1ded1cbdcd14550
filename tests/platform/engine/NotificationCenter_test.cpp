/*
 * Exercises one shared notification centre by adding handlers under a target and a name, posting
 * names, and comparing the order in `calls` and the count each post returns. Targets are plain
 * addresses that serve as keys. The tests pin down what a running post does when a handler
 * removes, adds, posts or resets: removals take effect at once, additions wait for the next post.
 * The centre outlives a test, so the fixture empties it on both sides.
 */
#include "platform/engine/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::Ref;

class NotificationCenterTest : public ::testing::Test {
protected:
    // `centre` is bound when the fixture is constructed, before this runs, so the tests rely on
    // reset() emptying the shared instance and not replacing it.
    void SetUp() override { NotificationCenter::reset(); }
    void TearDown() override { NotificationCenter::reset(); }

    NotificationCenter& centre = NotificationCenter::shared();
    std::vector<std::string> calls;
    // Only the addresses matter: three distinct ints give three distinct keys.
    int a = 0, b = 0, c = 0;  // targets

    // The handler copies `who` but reaches `calls` through `this`, so it must be gone before the
    // fixture is. The reset in TearDown sees to that.
    NotificationCenter::Handler record(const std::string& who) {
        return [this, who](Ref*) { calls.push_back(who); };
    }
};

TEST_F(NotificationCenterTest, PostReachesObserversOfTheNameInOrderWithTheObject) {
    Ref* seen = nullptr;
    // An int's address posing as a Ref: it is only passed through and compared, so it must not be
    // dereferenced.
    Ref* object = reinterpret_cast<Ref*>(&c);
    centre.addObserver(&a, "DealDone", record("a"));
    centre.addObserver(&b, "DealDone", [&](Ref* o) {
        calls.push_back("b");
        seen = o;
    });
    centre.addObserver(&c, "Battery", record("c"));

    EXPECT_EQ(centre.postNotification("DealDone", object), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seen, object);
    EXPECT_EQ(centre.postNotification("Nobody"), 0);
}

TEST_F(NotificationCenterTest, TargetObservesANameOnce) {
    EXPECT_TRUE(centre.addObserver(&a, "Wifi", record("first")));
    // The pair of target and name is already taken, so the add is refused and the first handler
    // stays in place.
    EXPECT_FALSE(centre.addObserver(&a, "Wifi", record("second")));
    centre.postNotification("Wifi");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(NotificationCenterTest, RemovesOneNameOrEveryNameOfATarget) {
    centre.addObserver(&a, "Battery", record("a.battery"));
    centre.addObserver(&a, "Wifi", record("a.wifi"));
    centre.addObserver(&b, "Wifi", record("b.wifi"));

    centre.removeObserver(&a, "Wifi");
    centre.postNotification("Wifi");
    EXPECT_EQ(calls, (std::vector<std::string>{"b.wifi"}));

    // Returns how many were removed: 1, since Wifi went above and only Battery is left for `a`.
    EXPECT_EQ(centre.removeAllObservers(&a), 1);
    EXPECT_FALSE(centre.hasObserver(&a, "Battery"));
    EXPECT_EQ(centre.postNotification("Battery"), 0);
    EXPECT_TRUE(centre.addObserver(&a, "Wifi", record("a.again")));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledAfterwards) {
    // a removes b, which has not run yet, and then itself; c still runs.
    centre.addObserver(&a, "DealDone", [this](Ref*) {
        calls.push_back("a");
        centre.removeObserver(&b, "DealDone");
        centre.removeObserver(&a, "DealDone");
    });
    centre.addObserver(&b, "DealDone", record("b"));
    centre.addObserver(&c, "DealDone", record("c"));

    // Three were registered when the post began, but the result counts handlers that ran: `a` and
    // `c`.
    EXPECT_EQ(centre.postNotification("DealDone"), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    centre.postNotification("DealDone");
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(NotificationCenterTest, ObserverRemovingAllItsObservationsDuringAPost) {
    centre.addObserver(&a, "Buy3Over", [this](Ref*) {
        calls.push_back("a");
        // Removes the entry now running and also the KeGongOver one, which belongs to a different
        // name than the one being posted.
        centre.removeAllObservers(&a);
        centre.removeAllObservers(&b);
    });
    centre.addObserver(&b, "Buy3Over", record("b"));
    centre.addObserver(&a, "KeGongOver", record("a.kegong"));

    centre.postNotification("Buy3Over");
    centre.postNotification("KeGongOver");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextPost) {
    // Enough additions to make the container grow while the handler runs.
    std::vector<int> targets(64);
    centre.addObserver(&a, "Wifi", [&](Ref*) {
        calls.push_back("a");
        // The elements' addresses are the keys, so `targets` must not be resized once they are
        // registered.
        for (int& target : targets) centre.addObserver(&target, "Wifi", record("new"));
    });
    EXPECT_EQ(centre.postNotification("Wifi"), 1);
    // `a` plus the 64 added in the first post. `a` tries to add them again here, and each is
    // refused as a duplicate.
    EXPECT_EQ(centre.postNotification("Wifi"), 65);
}

TEST_F(NotificationCenterTest, NestedPostsAndReset) {
    centre.addObserver(&a, "outer", [this](Ref*) {
        calls.push_back("outer");
        // Runs `b` to completion before returning, hence "inner" directly after "outer". The reset
        // that follows drops `c`, still waiting in the outer post.
        centre.postNotification("inner");
        NotificationCenter::reset();
    });
    centre.addObserver(&b, "inner", record("inner"));
    centre.addObserver(&c, "outer", record("late"));

    centre.postNotification("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(centre.postNotification("inner"), 0);
}

struct Listener {
    int battery = 0;
    void Battery(Ref*) { ++battery; }
};

TEST_F(NotificationCenterTest, MemberFunctionObserver) {
    Listener listener;
    centre.addObserver(&listener, &Listener::Battery, "Battery");
    centre.postNotification("Battery");
    // After this the second post must not reach the listener, so its counter stays at 1.
    centre.removeAllObservers(&listener);
    centre.postNotification("Battery");
    EXPECT_EQ(listener.battery, 1);
}

}  // namespace
