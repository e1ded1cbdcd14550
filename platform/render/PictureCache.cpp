#include "platform/render/PictureCache.h"

#include <cairo.h>

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"

namespace render {

namespace {

cairo_surface_t* load(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string path = engine::FileUtils::shared().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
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
    return pictures_[name] = load(name);
}

void PictureCache::reset() {
    for (auto& entry : pictures_) {
        if (entry.second) cairo_surface_destroy(entry.second);
    }
    pictures_.clear();
}

}  // namespace render
