#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

// A picture as the engine knows it: its key (the file name it was added under), its size in
// points and how it is sampled. The pixels belong to the renderer.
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

    const std::string& getKey() const { return key_; }
    Size getContentSize() const { return size_; }
    const TexParams& getTexParams() const { return params_; }
    void setTexParameters(const TexParams& params) { params_ = params; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool on) { premultiplied_ = on; }

private:
    Texture2D(std::string key, Size size) : key_(std::move(key)), size_(size) {}

    std::string key_;
    Size size_;
    TexParams params_;
    bool premultiplied_ = false;
};

}  // namespace engine
