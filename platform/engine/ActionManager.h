#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once a frame after the schedules. Each target's actions step
// in the order they were started; targets in the order their first action started. An action
// started during a frame takes its first (zero) step in that frame, so its starting state
// shows at once, and counts time from the next frame on. While a target has actions it is kept
// alive; a finished or stopped action lets it go.
// Actions may start and stop any action from inside a step (call-backs do). An action added
// while it runs stops where it runs and starts over.
//
// Main thread only.
class ActionManager {
public:
    static ActionManager& shared();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Only when the action runs on the target (the action need not be alive any more).
    void removeAction(const Action* action, Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    size_t totalRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

    // Tests: stops everything.
    void reset();

private:
    struct Element;
    Element* find(const Node* target) const;
    void removeAt(Element& element, size_t i);
    void purge();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    std::vector<Action*> stopped_;  // released once the frame's steps are over
    bool running_ = false;
    bool dirty_ = false;
};

}  // namespace engine
