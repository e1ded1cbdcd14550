#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <unordered_map>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

// Coverage masks drawn lately (the share of each pixel that a turned or scaled box covers), so
// that a box drawn again as it was, as most are in a frame that stands still, costs no new
// mask. A key holds every number that went into the mask: the map onto the mask, the box and
// the mask's size; equal keys draw equal masks.
//
// Main thread only.
class CoverageCache {
public:
    using Key = std::array<double, 12>;

    static CoverageCache& shared();
    ~CoverageCache();

    // The mask drawn with the key, or null; the cache keeps its reference.
    cairo_surface_t* find(const Key& key);
    // Keeps the mask (the cache takes a reference), dropping the least recently used past the
    // bounds.
    void keep(const Key& key, cairo_surface_t* mask);
    void clear();

private:
    static constexpr size_t kMaxMasks = 1024;
    static constexpr size_t kMaxBytes = 8u << 20;

    struct Hash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        cairo_surface_t* mask;
        size_t bytes;
    };

    CoverageCache() = default;
    void dropOldest();

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> index_;
    size_t bytes_ = 0;
};

}  // namespace render
