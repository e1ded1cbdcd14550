/*
 * Keeps an RGBA picture in memory and lets the installed painter draw nodes into it. Drawing is
 * accepted between begin() and end(), which only switch a flag, so earlier drawing stays until
 * clear() is called. The pixel buffer is sized in clear() from the width and height that
 * initWithSize() stores first, and both the image and the PNG output read from it.
 */
#include "platform/engine/RenderTexture.h"

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/PngWriter.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a painter can be installed even while other
// globals are being initialised.
RenderTexture::Painter& painter() {
    static RenderTexture::Painter installed;
    return installed;
}
}  // namespace

void RenderTexture::setPainter(Painter installed) {
    painter() = std::move(installed);
}

RenderTexture* RenderTexture::create(unsigned width, unsigned height) {
    auto* texture = new RenderTexture();
    return finishCreate(texture, texture->initWithSize(width, height));
}

bool RenderTexture::initWithSize(unsigned width, unsigned height) {
    // At the limit the buffer takes 8192 * 8192 * 4 = 268435456 bytes. A zero or larger side makes
    // create() return null.
    if (width == 0 || height == 0 || width > 8192 || height > 8192) return false;
    width_ = width;
    height_ = height;
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    clear(clearColor_);
    return true;
}

void RenderTexture::clear(Color4B color) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t at = 0; at < pixels_.size(); at += 4) {
        pixels_[at] = color.r;
        pixels_[at + 1] = color.g;
        pixels_[at + 2] = color.b;
        pixels_[at + 3] = color.a;
    }
}

void RenderTexture::begin() {
    drawing_ = true;
}

void RenderTexture::visit(Node* node) {
    if (!node) return;
    if (!drawing_) {
        platform::log("RenderTexture::visit() outside begin() and end(): nothing drawn");
        return;
    }
    if (painter()) painter()(node, pixels_, width_, height_);
}

void RenderTexture::end() {
    drawing_ = false;
}

Image* RenderTexture::newImage() const {
    return Image::create(width_, height_, pixels_);
}

std::string RenderTexture::getSavedPath(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    return FileUtils::shared().getWritablePath() + name;
}

bool RenderTexture::saveToFile(const std::string& name) {
    std::string path = getSavedPath(name);
    if (!PngWriter::write(path, pixels_, width_, height_)) {
        platform::log("RenderTexture::saveToFile() cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
