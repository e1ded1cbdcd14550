#pragma once

#include "Classes/network/MCHandler.h"
#include "Classes/network/MCLooper.h"
#include "Classes/network/MCWakeup.h"

#include <atomic>
#include <map>
#include <memory>
#include <thread>

class MCChannelDelegate;
class MCDataSource;
class MMCcpChannel;

// The network worker: the one thread of the process that touches sockets. It serves every
// channel in one select loop. The main thread reaches it only through the entry points
// below, each of which posts one message to the worker's looper; the worker answers only
// through the channels' delegates (the connections' pumps).
//
// One turn of the loop: take in at most one message; with no channel, sleep 100 ms; else
// watch every live channel (connecting: writable; connected: readable, and writable while
// frames wait; write blocked: both), select for at most 10 ms, serve what is ready, and fail
// connects past their 10 s deadline. Every message posted cuts the sleep or the select short
// (the queue signals a wake-up descriptor the worker watches), and neither waits while
// messages are queued.
//
// Created on first use (main thread) and never stopped while the process runs.
class MCAsyncNobTask : public MCHandler {
public:
    enum MessageType {
        kAddChannel = 1,
        kRemoveChannel = 2,
        kPushData = 4,
        kClearData = 6,
        kStop = 7,
        kPause = 8,
        kResume = 9,
        kDetach = 10,
    };

    // The waits of the loop, and the send buffer of new sockets (0: the system's, which grows
    // on its own). Tests and benchmarks may change them; safe to call from any thread.
    struct Tuning {
        int selectTimeoutMs = 10;
        int idleSleepMs = 100;
        int connectTimeoutMs = 10000;
        int sendBufferBytes = 0;
    };
    static void setTuning(const Tuning& tuning);
    static Tuning tuning();

    // Main thread: the worker, started on the first call.
    static MCAsyncNobTask* getSharedAsyncNobTask();
    // Main thread: stops the worker, joins its thread and frees it (nothing calls it while the
    // process runs).
    static void purge();

    // Main thread. Makes a channel for host and port whose events go to the delegate and
    // whose frames come from the data source, and hands it to the worker, which connects it.
    // Returns the new channel id; ids start at 1 and are never reused.
    int addChannelAsync(const char* host, const char* port, MCChannelDelegate* delegate,
                        MCDataSource* dataSource);
    void removeChannelAsync(int channelId);
    void stopAsync();
    void notifyPauseAsync(MCChannelDelegate* delegate);
    void notifyResumeAsync(MCChannelDelegate* delegate);
    // Asks for the delegate's onDetached once every message posted before has been handled.
    void detachAsync(MCChannelDelegate* delegate);
    int lastChannelId() const { return lastChannelId_; }

    // Worker thread.
    int32_t handleMessage(MCMessage* message) override;

    ~MCAsyncNobTask() override;

private:
    MCAsyncNobTask();

    void post(int type, int arg = 0, void* object = nullptr);
    void run();
    void serveChannels();
    void addChannel(MMCcpChannel* channel);
    void removeChannel(int channelId);
    void idle();

    bool hasMessages() { return !messages_.isEmpty(); }

    MCWakeup wakeup_;
    MCLooper messages_{&wakeup_};
    std::map<int, std::unique_ptr<MMCcpChannel>> channels_;  // by id: worker thread only
    bool stop_ = false;                                      // worker thread only
    int lastChannelId_ = 0;                                  // main thread only
    std::thread thread_;

    static std::atomic<int> selectTimeoutMs_;
    static std::atomic<int> idleSleepMs_;
    static std::atomic<int> connectTimeoutMs_;
    static std::atomic<int> sendBufferBytes_;
};
