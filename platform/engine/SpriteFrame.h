#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

// A named part of a picture: the texture it lies in (by key) and the rectangle it covers there,
// in points. Its original size is the rectangle's size (frames are not trimmed).
//
// Main thread only.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& name, const std::string& textureKey, Rect rect);

    const std::string& getName() const { return name_; }
    const std::string& getTextureKey() const { return textureKey_; }
    Rect getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    SpriteFrame(std::string name, std::string textureKey, Rect rect)
        : name_(std::move(name)), textureKey_(std::move(textureKey)), rect_(rect) {}

    std::string name_;
    std::string textureKey_;
    Rect rect_;
};

}  // namespace engine
