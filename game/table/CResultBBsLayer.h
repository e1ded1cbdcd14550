#pragma once

#include <deque>
#include <string>

#include "platform/engine/Layer.h"

// The scrolling broadcast bar under the top of the table: messages wait in a queue and each
// crosses the bar right to left in 20 s, whatever its length; the bar hides when the queue is
// empty.
//
// Main thread only.
class CResultBBsLayer : public engine::Layer {
public:
    static constexpr int kBackgroundTag = 0;
    static constexpr float kScrollSeconds = 20;

    static CResultBBsLayer* create();
    bool init() override;

    // Queues a message (UTF-8); starts it at once when the bar is idle.
    void showMessage(const std::string& text);
    void startBBSFromQueue();
    // Removes the message in progress.
    void clear();
    size_t queued() const { return queue_.size(); }
    // The label of the message in progress, or null.
    engine::Node* currentMessage() const;

private:
    std::deque<std::string> queue_;
};
