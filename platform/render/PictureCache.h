#pragma once

#include <map>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

// The pictures the assets hold, loaded once as cairo images. A name is looked up the way the
// engine looks up files (FileUtils: search paths, then the resource root); a name that no
// folder holds, that is not a readable PNG or that is larger than kMaxSide a side or
// kMaxPixels in all has no picture (it is drawn as missing), and that answer is kept too.
//
// Main thread only.
class PictureCache {
public:
    static constexpr unsigned kMaxSide = 8192;
    static constexpr unsigned kMaxPixels = 64u << 20;

    static PictureCache& shared();
    ~PictureCache();

    // The picture, owned by the cache, or null.
    cairo_surface_t* find(const std::string& name);
    // Tests: forgets every picture and every answer (after the search paths change).
    void reset();

private:
    PictureCache() = default;
    std::map<std::string, cairo_surface_t*> pictures_;  // null: looked up, not there
};

}  // namespace render
