#pragma once

#include <map>
#include <string>

namespace engine {

// Reference-counted objects kept under names, each held by one reference until it is removed
// or replaced (the caches are made of it).
//
// Main thread only.
template <class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    // Keeps the object under the name, giving up the one it replaces.
    void insert(const std::string& name, T* object) {
        if (!object) return;
        object->retain();
        erase(name);
        objects_.emplace(name, object);
    }
    T* find(const std::string& name) const {
        auto found = objects_.find(name);
        return found == objects_.end() ? nullptr : found->second;
    }
    void erase(const std::string& name) {
        auto found = objects_.find(name);
        if (found == objects_.end()) return;
        T* object = found->second;
        objects_.erase(found);
        object->release();  // last: releasing may reach back into the map
    }
    void clear() {
        std::map<std::string, T*> objects;
        objects.swap(objects_);
        for (auto& entry : objects) entry.second->release();
    }
    size_t size() const { return objects_.size(); }

private:
    std::map<std::string, T*> objects_;
};

}  // namespace engine
