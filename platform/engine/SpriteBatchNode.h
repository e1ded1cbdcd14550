#pragma once

#include <string>

#include "platform/engine/Node.h"

namespace engine {

class Texture2D;

// A node that draws its sprites, all cut from one texture, in one batch. The capacity is the
// number of sprites it is prepared for (it grows past it when needed).
//
// Main thread only.
class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                              unsigned capacity = kDefaultCapacity);
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    const std::string& getTextureKey() const { return textureKey_; }
    Texture2D* getTexture() const;
    unsigned getCapacity() const { return capacity_; }

private:
    std::string textureKey_;
    unsigned capacity_ = kDefaultCapacity;
};

}  // namespace engine
