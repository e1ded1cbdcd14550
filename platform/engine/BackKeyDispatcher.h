#pragma once

#include <vector>

namespace engine {

// A receiver of the device's back key.
class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void keyBackClicked() = 0;
};

// Delivers the back key to every handler that asked for it, in the order they asked. A handler
// removed while the key is delivered is not called any more; one added is called from the
// next key on. A handler is not owned: it must be removed before it is destroyed.
//
// Main thread only.
class BackKeyDispatcher {
public:
    static BackKeyDispatcher& shared();

    void addHandler(BackKeyHandler* handler);
    void removeHandler(BackKeyHandler* handler);
    bool hasHandler(const BackKeyHandler* handler) const;
    // Input: the host calls it when the key is released.
    void dispatchBackKey();

    // Tests: no handlers.
    void reset();

private:
    struct Entry {
        BackKeyHandler* handler;
        bool removed;
    };
    void purge();

    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace engine
