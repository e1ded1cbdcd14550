/*
 * Keeps a list of action slots for each target and steps them once a frame. Removing an action
 * only empties its slot and queues its reference; purge() later compacts the lists and releases
 * what was queued. While running_ is set purging waits, so indexes stay valid when a step adds or
 * removes actions. The manager holds one reference on each action in a slot and one on each target
 * that has an element.
 */
#include "platform/engine/ActionManager.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace engine {

struct ActionManager::Element {
    struct Slot {
        // Emptied slots stay in place until purge(), so the loops over them must skip null.
        Action* action;      // null once removed
        uint64_t startedIn;  // the frame it started in
    };
    Node* target;
    std::vector<Slot> slots;
    // Counts the filled slots only, so it can be smaller than slots.size() during a frame.
    size_t live = 0;
    bool paused = false;
};

ActionManager& ActionManager::shared() {
    static ActionManager manager;
    return manager;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto found = index_.find(target);
    return found == index_.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assertMainThread("ActionManager::addAction()");
    if (!action || !target) return;
    // An action runs on one node at a time: one that runs already stops there and starts
    // over here (held meanwhile, as stopping may give up its last reference).
    RefGuard held(action);
    if (Node* running = action->getTarget()) removeAction(action, running);
    // Looked up only after the removal above, which may purge and destroy the element when it held
    // nothing else.
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        // The paused argument counts only for a new element; a target that already has one keeps
        // its present state.
        element->paused = paused;
        index_[target] = element;
        // One reference per element, however many actions it has; purge() gives it back once the
        // slots are empty.
        target->retain();
    }
    action->retain();
    element->slots.push_back({action, Scheduler::shared().frame()});
    ++element->live;
    action->startWithTarget(target);
}

// Empties the slot before calling stop(), so a removal made from inside stop() cannot find the
// same action again. The slot's reference moves to stopped_ and is not released here. Outside a
// frame the purge at the end may destroy the element, so callers must not touch it afterwards
// unless they have set running_.
void ActionManager::removeAt(Element& element, size_t i) {
    Action* action = element.slots[i].action;
    element.slots[i].action = nullptr;
    --element.live;
    dirty_ = true;
    action->stop();
    stopped_.push_back(action);
    if (!running_) purge();
}

void ActionManager::removeAction(Action* action) {
    if (action) removeAction(action, action->getTarget());
}

void ActionManager::removeAction(const Action* action, Node* target) {
    Element* element = find(target);
    if (!element || !action) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action == action) return removeAt(*element, i);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        Action* action = element->slots[i].action;
        if (action && action->getTag() == tag) return removeAt(*element, i);
    }
}

void ActionManager::removeAllActions(Node* target) {
    Element* element = find(target);
    if (!element) return;
    bool wasRunning = running_;
    // Without this the first removal would purge at once, shifting the slots under the loop or
    // destroying the element.
    running_ = true;  // one purge after all of them
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action) removeAt(*element, i);
    }
    // Inside update() this stays true and the purge is left to the end of the frame.
    running_ = wasRunning;
    if (!running_ && dirty_) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (const auto& slot : element->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    Element* element = find(target);
    return element ? element->live : 0;
}

size_t ActionManager::totalRunningActions() const {
    size_t total = 0;
    for (const auto& element : elements_) total += element->live;
    return total;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    running_ = true;
    uint64_t frame = Scheduler::shared().frame();
    // Sizes are read afresh: actions and targets added during the steps take their zero step.
    for (size_t e = 0; e < elements_.size(); ++e) {
        // The reference survives growth of elements_, because the vector moves only the owning
        // pointers and not the elements.
        Element& element = *elements_[e];
        for (size_t i = 0; i < element.slots.size(); ++i) {
            // Tested before each action, so one that pauses its own target also holds back those
            // after it in this frame.
            if (element.paused) break;
            // A copy, since a step that adds an action to this target may reallocate the slots.
            Element::Slot slot = element.slots[i];
            if (!slot.action) continue;
            slot.action->step(slot.startedIn == frame ? 0 : dt);
            // The step may have removed the action itself, leaving null here; the comparison
            // prevents a second removal. The action can still be read, as its reference waits in
            // stopped_.
            if (element.slots[i].action == slot.action && slot.action->isDone()) {
                removeAt(element, i);
            }
        }
    }
    running_ = false;
    if (dirty_) purge();
}

// Must not run while a loop is walking the slots. It first brings the slots, index and elements
// into agreement, and only then releases actions and targets.
void ActionManager::purge() {
    dirty_ = false;
    std::vector<Node*> released;
    for (auto& element : elements_) {
        auto& slots = element->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(),
                                   [](const Element::Slot& s) { return !s.action; }),
                    slots.end());
        if (slots.empty()) {
            // The index holds plain pointers, so its entry goes before the element is destroyed
            // below.
            index_.erase(element->target);
            released.push_back(element->target);
        }
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const auto& element) { return element->slots.empty(); }),
                    elements_.end());
    std::vector<Action*> stopped;
    // Swapped into a local list, so a nested purge during the releases works on a fresh stopped_
    // and releases nothing twice.
    stopped.swap(stopped_);
    // Letting go may delete nodes, whose clean-up comes back here; the lists are consistent.
    for (Action* action : stopped) action->release();
    for (Node* target : released) target->release();
}

// Empties all slots without calling stop() on the actions. When called from inside a step, the
// releases wait until update() ends.
void ActionManager::reset() {
    for (auto& element : elements_) {
        for (auto& slot : element->slots) {
            if (!slot.action) continue;
            stopped_.push_back(slot.action);
            slot.action = nullptr;
        }
        element->live = 0;
    }
    dirty_ = true;
    if (!running_) purge();
}

}  // namespace engine
