#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The pool of references handed over by `Ref::autorelease`. The director drains it at the end
// of every frame; objects released while draining may autorelease others, which the same drain
// gives up too.
//
// Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    void drain();
    // How many references the pool holds for the object (an object may be autoreleased twice).
    size_t countOf(const Ref* object) const;
    size_t size() const { return objects_.size(); }

    // Tests: gives up every pending reference.
    void reset() { drain(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
