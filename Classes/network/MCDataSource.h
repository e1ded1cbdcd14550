#pragma once

#include <cstddef>

class CBuffer;

// A connection's send queue of encoded frames. Only the worker thread changes it while a
// channel uses it.
//
// The queue also remembers how much of its front frame the current channel has written, so
// that a frame cut short by a failed channel goes out whole on the next one (the bytes that
// reached the old stream died with it) instead of as a headless tail.
class MCDataSource {
public:
    virtual ~MCDataSource() = default;

    // The front frame, still queued, or null.
    virtual CBuffer* waitingData() = 0;
    virtual bool isEmpty() = 0;
    // Appends a frame, which the queue owns from then on; 1 and nothing appended for null.
    virtual int dataPushBack(CBuffer* buffer) = 0;
    // Removes and frees the front frame.
    virtual void dataPopFront() = 0;
    virtual void clear() = 0;

    // Bytes of the front frame written so far on the current channel.
    virtual size_t waitingOffset() = 0;
    virtual void dataWritten(size_t count) = 0;
    // A new channel starts: the front frame will be written from its first byte.
    virtual void rewind() = 0;
};
