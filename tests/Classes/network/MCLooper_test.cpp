/*
 * Drives a looper by hand and reads the outcome from a handler that records each number it is
 * given. A handler's sendMessage queues a message on its looper, and each excute call runs one
 * queued message and returns the handler's result, or 0 when nothing waits.
 */
#include "Classes/network/MCLooper.h"
#include "Classes/network/MCHandler.h"
#include "Classes/network/MCMemory.h"
#include "Classes/network/MCMessage.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class Collector : public MCHandler {
public:
    explicit Collector(MCLooper* looper) : MCHandler(looper) {}
    std::vector<int> seen;
    // Returning the number lets excute's result tell which message ran.
    int32_t handleMessage(MCMessage* message) override {
        seen.push_back(message->arg1);
        return message->arg1;
    }
};

MCMessage* numbered(int n) {
    auto* message = new MCMessage;
    message->arg1 = n;
    return message;
}

TEST(MCLooper, ExecutesOneMessagePerCallInOrder) {
    MCLooper looper;
    Collector collector(&looper);
    EXPECT_EQ(looper.excute(&collector), 0);  // nothing queued
    for (int n = 1; n <= 3; ++n) collector.sendMessage(numbered(n));
    EXPECT_EQ(looper.excute(&collector), 1);
    EXPECT_EQ(collector.seen, std::vector<int>({1}));
    EXPECT_EQ(looper.excute(&collector), 2);
    EXPECT_EQ(looper.excute(&collector), 3);
    EXPECT_TRUE(looper.isEmpty());
}

TEST(MCLooper, TakesMessagesFromAnotherThreadWithoutLoss) {
    MCLooper looper;
    Collector collector(&looper);
    constexpr int kCount = 20000;
    // Only sendMessage runs on this thread; seen grows inside excute on the main thread, so the
    // vector itself needs no lock.
    std::thread sender([&] {
        for (int n = 0; n < kCount; ++n) collector.sendMessage(numbered(n));
    });
    while (collector.seen.size() < static_cast<size_t>(kCount)) looper.excute(&collector);
    sender.join();
    for (int n = 0; n < kCount; ++n) ASSERT_EQ(collector.seen[n], n);
}

TEST(MCLooper, FreesWhatIsStillQueued) {
    MCLooper looper;  // the leak checker watches the destructor
    Collector collector(&looper);
    // Neither message is executed, and collector is destroyed before looper, so the queue outlives
    // the handler it was filled through.
    collector.sendMessage(numbered(1));
    collector.sendMessage(numbered(2));
}

TEST(MCMemory, CopiesAreTerminated) {
    char* copy = mc_memndup("abc", 2);
    EXPECT_STREQ(copy, "ab");
    delete[] copy;
    char* text = mc_strdup("hall");
    EXPECT_STREQ(text, "hall");
    delete[] text;
}

}  // namespace
