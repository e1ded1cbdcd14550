#pragma once

namespace engine {

// The base of every engine object that is shared by reference count.
//
// An object starts with one reference, held by whoever made it. `retain` adds one, `release`
// gives one up and deletes the object at zero, and `autorelease` hands the creator's reference
// to the autorelease pool, which gives it up at the end of the current frame. Scene objects are
// made in two phases (see `finishCreate`): construct, `init`, then autorelease; the parent or
// owner that wants to keep the object retains it (adding a child does).
//
// Main thread only: reference counts are not atomic.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;

private:
    unsigned references_ = 1;
};

// The tail of every two-phase `create`: the freshly constructed object is autoreleased and
// returned when its `init` succeeded, and deleted (null returned) when it failed.
//
//     static Toast* create(const char* text, int duration) {
//         auto* toast = new Toast();
//         return engine::finishCreate(toast, toast->init(text, duration));
//     }
template <class T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// For objects whose construction cannot fail.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// The usual `create()` of a class whose `init()` takes no arguments.
template <class T>
T* createDefault() {
    T* object = new T();
    return finishCreate(object, object->init());
}

// Holds one reference for the life of a scope (keeps an object alive across a call that may
// release it).
class RefGuard {
public:
    explicit RefGuard(Ref* object) : object_(object) {
        if (object_) object_->retain();
    }
    ~RefGuard() {
        if (object_) object_->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* object_;
};

}  // namespace engine
