#pragma once

#include <functional>
#include <type_traits>

#include "platform/engine/Action.h"
#include "platform/engine/Ref.h"

namespace engine {

// Actions that happen at once.
//
// Main thread only.

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float) override;
};

// Removes the node from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float) override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

// Calls back: with no argument, with the node that runs the action, or with the node and a
// datum. The member-function forms keep their target alive (when it is an engine object) as
// long as the action lives.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    static CallFunc* create(std::function<void(Node*)> callback);
    static CallFunc* create(std::function<void(Node*, void*)> callback, void* data);

    template <class T>
    static CallFunc* create(T* target, void (T::*method)()) {
        return withTarget(target, [target, method](Node*) { (target->*method)(); });
    }
    template <class T>
    static CallFunc* create(T* target, void (T::*method)(Node*)) {
        return withTarget(target, [target, method](Node* node) { (target->*method)(node); });
    }
    template <class T>
    static CallFunc* create(T* target, void (T::*method)(Node*, void*), void* data) {
        return withTarget(target,
                          [target, method, data](Node* node) { (target->*method)(node, data); });
    }

    ~CallFunc() override;
    void update(float) override;

private:
    explicit CallFunc(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}
    template <class T>
    static CallFunc* withTarget(T* target, std::function<void(Node*)> callback) {
        CallFunc* action = create(std::move(callback));
        if constexpr (std::is_base_of_v<Ref, T>) {
            action->kept_ = target;
            target->retain();
        }
        return action;
    }

    std::function<void(Node*)> callback_;
    Ref* kept_ = nullptr;
};

}  // namespace engine
