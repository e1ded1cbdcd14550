// The pump's frame rule, with the worker's side played by the test: every event queued when a
// frame's pump begins is heard in that frame, in order; what comes meanwhile waits a frame.
#include "tests/Classes/network/NetworkTestKit.h"

#include "platform/engine/FrameDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using nettest::ChannelRecorder;

// A recorder whose pump runs as a connection's does, and which can react inside a call.
class Pumped : public ChannelRecorder {
public:
    Pumped() {
        pump = MCNetworkTask::create(this);
        pump->retain();
        engine::Scheduler::shared().scheduleUpdate(pump, [p = pump](float dt) { p->update(dt); });
    }
    ~Pumped() override { letGo(); }
    void letGo() {
        if (!pump) return;
        engine::Scheduler::shared().unscheduleUpdate(pump);
        pump->release();
        pump = nullptr;
    }
    int onDataRecived(const char* data, int length, int channelId) override {
        ChannelRecorder::onDataRecived(data, length, channelId);
        if (onChunk) onChunk();
        return 0;
    }
    void onException(int channelId, int code) override {
        ChannelRecorder::onException(channelId, code);
        if (onFailure) onFailure();
    }

    MCNetworkTask* pump = nullptr;
    std::function<void()> onChunk, onFailure;
};

class PumpTest : public nettest::NetworkTest {};

// Bytes sliced into pieces of 1 to 16 used to be heard one piece a frame, so the queue grew
// without bound and a reset behind it was heard seconds late.
TEST_F(PumpTest, AFrameHearsEveryEventQueuedWhenItBegan) {
    Pumped channel;
    const std::string sent = nettest::pattern(4000);
    size_t pieces = 0;
    for (size_t at = 0; at < sent.size(); ++pieces) {
        const size_t piece = std::min<size_t>(1 + pieces % 16, sent.size() - at);
        ASSERT_EQ(0, channel.pump->onDataRecived(sent.data() + at, static_cast<int>(piece), 1));
        at += piece;
    }
    channel.pump->onException(1, MMCcpChannel::kError);
    engine::FrameDriver::frames(1);

    EXPECT_EQ(sent, channel.received());
    ASSERT_EQ(pieces, channel.chunks.size());
    for (const auto& chunk : channel.chunks) EXPECT_EQ(channel.chunks[0].frame, chunk.frame);
    EXPECT_EQ(std::vector<int>({MMCcpChannel::kError}), channel.codes);
}

TEST_F(PumpTest, EventsQueuedWhileAFrameHearsWaitForTheNext) {
    Pumped channel;
    channel.onChunk = [&channel] {
        if (channel.chunks.size() == 1) channel.pump->onDataRecived("late", 4, 1);
    };
    channel.pump->onDataRecived("first", 5, 1);
    channel.pump->onDataRecived("second", 6, 1);
    engine::FrameDriver::frames(1);
    ASSERT_EQ(2u, channel.chunks.size());
    EXPECT_EQ("firstsecond", channel.received());
    engine::FrameDriver::frames(1);
    ASSERT_EQ(3u, channel.chunks.size());
    EXPECT_EQ("late", channel.chunks[2].bytes);
    EXPECT_EQ(channel.chunks[0].frame + 1, channel.chunks[2].frame);
}

TEST_F(PumpTest, AConnectionThatLetsGoOfItsPumpHearsNoMore) {
    Pumped channel;
    channel.onFailure = [&channel] { channel.letGo(); };  // the last reference goes here
    channel.pump->onException(1, MMCcpChannel::kClosedByPeer);
    channel.pump->onDataRecived("after", 5, 1);
    channel.pump->onConnected(1);
    engine::FrameDriver::frames(2);
    EXPECT_EQ(std::vector<int>({MMCcpChannel::kClosedByPeer}), channel.codes);
    EXPECT_TRUE(channel.chunks.empty());
    EXPECT_FALSE(channel.connected);
}

}  // namespace
