#pragma once

#include "platform/engine/Ref.h"

#include <algorithm>
#include <vector>

// An engine array: a reference-counted list that holds one reference to each object in it.
//
// Main thread only.
template <class T>
class RefArray : public engine::Ref {
public:
    static RefArray* create() { return engine::autoreleased(new RefArray()); }
    ~RefArray() override {
        for (T* object : objects_) object->release();
    }

    void add(T* object) { insert(objects_.size(), object); }
    void insert(size_t index, T* object) {
        if (!object) return;
        object->retain();
        objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(std::min(index, size())),
                        object);
    }
    size_t size() const { return objects_.size(); }
    T* at(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
    const std::vector<T*>& objects() const { return objects_; }

private:
    RefArray() = default;
    std::vector<T*> objects_;
};
