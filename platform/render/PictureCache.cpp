/*
 * Decodes a picture on the first request for its name and answers later requests from a map. A
 * miss resolves the path, checks the size in the file's header and then decodes, so an oversized
 * picture is refused before cairo allocates its pixels. The map holds one reference to each loaded
 * surface until reset or destruction.
 */
#include "platform/render/PictureCache.h"

#include <cairo.h>

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"

#include <cstdint>
#include <cstdio>

namespace render {

namespace {

// Whether the size a PNG declares in its header is one we decode: a small file may declare
// a surface of gigabytes. A file too short to say passes, and the decoder refuses it.
bool sizeWithinLimits(const std::string& path) {
    unsigned char head[24];  // signature, IHDR length and type, width, height
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened passes too, leaving the decoder to report the failure.
    if (!file) return true;
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got < sizeof head) return true;
    // PNG stores its integers with the high byte first, whatever the machine's own order.
    auto be32 = [&](int at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 |
               uint32_t{head[at + 2]} << 8 | head[at + 3];
    };
    // In 64 bits the product of two 32-bit sides cannot wrap round and slip under the limit.
    const uint64_t width = be32(16), height = be32(20);
    if (width <= PictureCache::kMaxSide && height <= PictureCache::kMaxSide &&
        width * height <= PictureCache::kMaxPixels) {
        return true;
    }
    platform::log("PictureCache: %s is %llu x %llu, over the %u a side or %u pixels drawn",
                  path.c_str(), static_cast<unsigned long long>(width),
                  static_cast<unsigned long long>(height), PictureCache::kMaxSide,
                  PictureCache::kMaxPixels);
    return false;
}

cairo_surface_t* load(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string path = engine::FileUtils::shared().fullPathForFilename(name);
    if (path.empty() || !sizeWithinLimits(path)) return nullptr;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface rather than null, so only the status tells.
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        platform::log("PictureCache: %s is not a readable PNG", path.c_str());
        cairo_surface_destroy(picture);
        return nullptr;
    }
    return picture;
}

}  // namespace

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

PictureCache::~PictureCache() {
    reset();
}

cairo_surface_t* PictureCache::find(const std::string& name) {
    auto found = pictures_.find(name);
    if (found != pictures_.end()) return found->second;
    // A null from a failed load is stored as well, so repeated requests neither reopen the file
    // nor log again.
    return pictures_[name] = load(name);
}

// Surfaces handed out earlier may dangle after this unless their users took references of their
// own.
void PictureCache::reset() {
    for (auto& entry : pictures_) {
        if (entry.second) cairo_surface_destroy(entry.second);
    }
    pictures_.clear();
}

}  // namespace render
