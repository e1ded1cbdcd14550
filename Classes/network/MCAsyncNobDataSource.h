#pragma once

#include "Classes/network/MCDataSource.h"

#include <deque>

class MCHandler;

// The send queue of one connection: frames it owns, changed only on the worker thread. The
// connection reaches it through the two asynchronous calls, which post to the worker.
class MCAsyncNobDataSource : public MCDataSource {
public:
    explicit MCAsyncNobDataSource(MCHandler* worker) : worker_(worker) {}
    ~MCAsyncNobDataSource() override;
    MCAsyncNobDataSource(const MCAsyncNobDataSource&) = delete;
    MCAsyncNobDataSource& operator=(const MCAsyncNobDataSource&) = delete;

    // Main thread: hands the frame to the worker, which appends it; the queue owns it at once.
    void dataPushBackAsync(CBuffer* buffer);
    // Main thread: asks the worker to empty the queue.
    void clearAsync();

    // Worker thread (or any thread once no channel uses the queue).
    CBuffer* waitingData() override;
    bool isEmpty() override;
    int dataPushBack(CBuffer* buffer) override;
    void dataPopFront() override;
    void clear() override;
    size_t waitingOffset() override { return written_; }
    void dataWritten(size_t count) override { written_ += count; }
    void rewind() override { written_ = 0; }

private:
    MCHandler* worker_;
    std::deque<CBuffer*> buffers_;
    size_t written_ = 0;  // of the front frame
};
