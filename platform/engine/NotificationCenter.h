#pragma once

#include <deque>
#include <functional>
#include <string>

namespace engine {

class Ref;

// Named notifications delivered synchronously to every observer of the name, in the order the
// observers were added. An observer is a target (any object, used only as an identity) with a
// call-back; a target observes a name at most once.
//
// Observers may be added or removed from inside a post: a removed observer is not called any
// more, even later in the same post; an added one is first called by the next post.
//
// Main thread only.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& shared();
    // Tests: forget every observer.
    static void reset();

    // Returns false (and changes nothing) when the target already observes the name.
    bool addObserver(const void* target, const std::string& name, Handler handler);
    template <class T>
    bool addObserver(T* target, void (T::*selector)(Ref*), const std::string& name) {
        return addObserver(target, name,
                           [target, selector](Ref* object) { (target->*selector)(object); });
    }

    void removeObserver(const void* target, const std::string& name);
    // Removes every observation of the target; returns how many there were.
    int removeAllObservers(const void* target);

    // Calls every observer of the name with the object; returns how many were called, so that
    // a poster handing over an object knows whether anyone took it.
    int postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool removed = false;

        bool is(const void* t, const std::string& n) const {
            return !removed && target == t && name == n;
        }
    };

    const Observer* find(const void* target, const std::string& name) const;
    void compact();

    std::deque<Observer> observers_;  // a deque keeps entries in place while a post adds more
    int postDepth_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace engine
