// The picture loader on arbitrary bytes as a PNG file: it gives a picture within the size
// limits, or none.
#include "platform/render/PictureCache.h"

#include "fuzz/FuzzSupport.h"
#include "platform/engine/FileUtils.h"

#include <cairo.h>

#include <cstdint>

// Runs once before the first input and makes the scratch folder the resource root, so that the
// file written there for each input is the one the cache finds by its bare name.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    engine::FileUtils::shared().setResourceRoot(fuzzsupport::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeFile(fuzzsupport::scratchFolder() + "picture.png", data, size);
    render::PictureCache& cache = render::PictureCache::shared();
    // The cache is shared by all runs and the file name stays the same, so an earlier input's
    // picture must not answer for this one.
    cache.reset();
    if (cairo_surface_t* picture = cache.find("picture.png")) {
        const int width = cairo_image_surface_get_width(picture);
        const int height = cairo_image_surface_get_height(picture);
        fuzzsupport::require(width <= int(render::PictureCache::kMaxSide) &&
                                 height <= int(render::PictureCache::kMaxSide),
                             "within the size limits");
    }
    cache.reset();
    return 0;
}
