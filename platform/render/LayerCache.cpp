/*
 * Keeps drawn layers, most recently used first, found by a linear search for the same picture and
 * key.
 */
#include "platform/render/LayerCache.h"

#include <cairo.h>

namespace render {

LayerCache& LayerCache::shared() {
    static LayerCache cache;
    return cache;
}

LayerCache::~LayerCache() {
    clear();
}

cairo_surface_t* LayerCache::find(const std::vector<double>& key, cairo_surface_t* picture) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->picture != picture || it->key != key) continue;
        // The iterator stays valid after the move to the front.
        entries_.splice(entries_.begin(), entries_, it);
        return it->layer;
    }
    return nullptr;
}

void LayerCache::keep(const std::vector<double>& key, cairo_surface_t* picture,
                      cairo_surface_t* layer) {
    // The reference to the picture keeps its address from being reused by another surface while
    // the entry lives, so comparing pointers in find() is enough.
    entries_.push_front({key, cairo_surface_reference(picture), cairo_surface_reference(layer)});
    while (entries_.size() > kMaxLayers) {
        release(entries_.back());
        entries_.pop_back();
    }
}

void LayerCache::clear() {
    for (Entry& entry : entries_) release(entry);
    entries_.clear();
}

void LayerCache::release(Entry& entry) {
    cairo_surface_destroy(entry.picture);
    cairo_surface_destroy(entry.layer);
}

}  // namespace render
