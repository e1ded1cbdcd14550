#pragma once

#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture on screen: a rectangle of a texture, from a frame name, a frame, a file (the whole
// picture or a rectangle of it) or a texture. Its content size is the rectangle's size.
//
// A missing frame (see SpriteFrameCache) gives an empty sprite, sized 0 x 0, that still keeps
// the frame name. Sprites are anchored at their centre. A renderer reads the texture key, the
// texture rectangle and the frame name.
//
// Main thread only.
class Sprite : public Node, public FrameDisplay {
public:
    static Sprite* create();  // empty
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, Rect rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, Rect rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
    ~Sprite() override;
    bool init() override { return true; }
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, Rect rect);
    bool initWithTexture(Texture2D* texture, Rect rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows another frame (a null frame changes nothing).
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    void setDisplayFrameName(const std::string& name) override;
    std::string getDisplayFrameName() const override { return frameName_; }

    // The part of the texture shown; setting it also sets the content size.
    Rect getTextureRect() const { return textureRect_; }
    void setTextureRect(Rect rect);
    const std::string& getTextureKey() const { return textureKey_; }
    // The texture in the cache (null for an empty sprite or a texture no longer cached); a
    // texture made from an image is held by the sprite itself.
    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    // The image texture the sprite shows and holds, or null.
    Texture2D* getImageTexture() const { return imageTexture_; }

private:
    std::string frameName_;
    std::string textureKey_;
    Rect textureRect_;
    Texture2D* imageTexture_ = nullptr;  // retained
};

}  // namespace engine
