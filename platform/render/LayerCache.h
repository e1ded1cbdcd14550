#pragma once

#include <cstddef>
#include <list>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

// Layers drawn lately (9-slices), each kept as the pixels it came to at its size and at its
// place within a pixel, so that drawing the same again at any whole-pixel offset is one copy.
// A key is every number that went into the drawing; an entry keeps a reference to each
// picture it names, so a picture freed and another made at its address cannot match.
//
// Main thread only.
class LayerCache {
public:
    static LayerCache& shared();
    ~LayerCache();

    // The layer drawn with these numbers and these pictures, or null.
    cairo_surface_t* find(const std::vector<double>& key, cairo_surface_t* picture);
    // Keeps the layer (the cache takes a reference), dropping the least recently used past the
    // bound.
    void keep(const std::vector<double>& key, cairo_surface_t* picture, cairo_surface_t* layer);
    void clear();

private:
    static constexpr size_t kMaxLayers = 64;

    struct Entry {
        std::vector<double> key;
        cairo_surface_t* picture;
        cairo_surface_t* layer;
    };

    LayerCache() = default;
    static void release(Entry& entry);

    std::list<Entry> entries_;  // most recently used first
};

}  // namespace render
