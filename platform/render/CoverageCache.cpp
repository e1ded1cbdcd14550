/*
 * Keeps masks in a list ordered by last use, with an index from key to list node. The list, the
 * index and the byte total change together, and each entry owns one reference to its mask.
 */
#include "platform/render/CoverageCache.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace render {

CoverageCache& CoverageCache::shared() {
    static CoverageCache cache;
    return cache;
}

CoverageCache::~CoverageCache() {
    clear();
}

// FNV-1a over the numbers' bits: equal keys are equal bit for bit.
size_t CoverageCache::Hash::operator()(const Key& key) const {
    uint64_t hash = 14695981039346656037ull;
    for (double value : key) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return static_cast<size_t>(hash ^ (hash >> 32));
}

cairo_surface_t* CoverageCache::find(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    // Splicing moves the node without invalidating its iterator, so the index stays right.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->mask;
}

void CoverageCache::keep(const Key& key, cairo_surface_t* mask) {
    // A second entry for a key would sit in the list without an index entry of its own.
    if (index_.count(key)) return;
    size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(mask)) *
                   static_cast<size_t>(cairo_image_surface_get_height(mask));
    // The bound is 2 MiB, a quarter of the 8 MiB total.
    if (bytes > kMaxBytes / 4) return;  // a mask that large is drawn each time
    entries_.push_front({key, cairo_surface_reference(mask), bytes});
    index_.emplace(key, entries_.begin());
    bytes_ += bytes;
    while (entries_.size() > kMaxMasks || bytes_ > kMaxBytes) dropOldest();
}

void CoverageCache::clear() {
    while (!entries_.empty()) dropOldest();
}

void CoverageCache::dropOldest() {
    Entry& oldest = entries_.back();
    // The key lives in the entry, so the index is cleared before the entry goes.
    index_.erase(oldest.key);
    bytes_ -= oldest.bytes;
    cairo_surface_destroy(oldest.mask);
    entries_.pop_back();
}

}  // namespace render
