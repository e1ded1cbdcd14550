#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Image;

// A picture as the engine knows it: its key (the file name it was added under), its size in
// points and how it is sampled. The pixels of a file belong to the renderer; a texture made
// from an image carries that image's pixels (a pixel a point) and the renderer draws those.
//
// Main thread only.
class Texture2D : public Ref {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };
    struct TexParams {
        Filter minFilter = Filter::Linear;
        Filter magFilter = Filter::Linear;
        Wrap wrapS = Wrap::Clamp;
        Wrap wrapT = Wrap::Clamp;
    };

    static Texture2D* create(const std::string& key, Size size);
    // A texture of the image's pixels (copied); null for a null image.
    static Texture2D* createWithImage(const Image* image, const std::string& key = "");

    const std::string& getKey() const { return key_; }
    Size getContentSize() const { return size_; }
    const TexParams& getTexParams() const { return params_; }
    void setTexParameters(const TexParams& params) { params_ = params; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool on) { premultiplied_ = on; }
    // The image's RGBA rows, top first; null for a texture of a file.
    const std::vector<uint8_t>* getPixels() const { return pixels_.get(); }

private:
    Texture2D(std::string key, Size size) : key_(std::move(key)), size_(size) {}

    std::string key_;
    Size size_;
    TexParams params_;
    bool premultiplied_ = false;
    std::shared_ptr<const std::vector<uint8_t>> pixels_;
};

}  // namespace engine
