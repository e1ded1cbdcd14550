/*
 * Pairs one retain with each stored entry and one release with each removed entry, so an object
 * pushed twice holds two references.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/Ref.h"

// Engine objects in order, each held by one reference while it is in the vector.
//
// Main thread only.
template <class T>
class RefVector {
public:
    RefVector() = default;
    // A member-wise copy would release the same references a second time.
    RefVector(const RefVector&) = delete;
    RefVector& operator=(const RefVector&) = delete;
    ~RefVector() { clear(); }

    void push_back(T* object) {
        if (!object) return;
        object->retain();
        items_.push_back(object);
    }
    // Removes every entry of the object.
    void erase(T* object) {
        auto end = std::remove(items_.begin(), items_.end(), object);
        // Counted before the tail is cut off; two entries of one object give two releases. They
        // come last, as the final one may destroy the object.
        size_t removed = static_cast<size_t>(items_.end() - end);
        items_.erase(end, items_.end());
        for (size_t i = 0; i < removed; ++i) object->release();
    }
    void clear() {
        std::vector<T*> items;
        // Emptying the member first means that code run by a release sees an empty vector, not
        // half-released entries.
        items.swap(items_);
        for (T* object : items) object->release();
    }
    bool contains(const T* object) const {
        return std::find(items_.begin(), items_.end(), object) != items_.end();
    }
    void reserve(size_t n) { items_.reserve(n); }

    T* operator[](size_t i) const { return items_[i]; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};
