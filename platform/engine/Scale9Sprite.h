#pragma once

#include <string>

#include "platform/engine/Node.h"

namespace engine {

class SpriteFrame;

// A stretchable picture (9-slice): the source frame is cut by the cap-inset rectangle (in
// points of the frame) into corners that keep their size, edges that stretch along one axis
// and a centre that stretches along both; the whole is drawn at the preferred size (the
// content size). Without cap insets the frame is cut in thirds.
//
// A missing frame gives an empty 9-slice sprite that keeps the frame name. A renderer reads
// the frame name, texture key and rectangle, the cap insets and the content size.
//
// Main thread only.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, Rect rect, Rect capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, Rect capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   Rect capInsets = Rect());

    bool init() override;
    bool initWithFile(const std::string& file, Rect rect, Rect capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, Rect capInsets);
    bool initWithSpriteFrameName(const std::string& name, Rect capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    const std::string& getFrameName() const { return frameName_; }
    const std::string& getTextureKey() const { return textureKey_; }
    Rect getTextureRect() const { return textureRect_; }
    Size getOriginalSize() const { return textureRect_.size; }

    Rect getCapInsets() const { return capInsets_; }
    void setCapInsets(Rect capInsets) { capInsets_ = capInsets; }
    // The cap insets used to cut the frame: the set ones, or the middle third.
    Rect getEffectiveCapInsets() const;

    Size getPreferredSize() const { return getContentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }

private:
    std::string frameName_;
    std::string textureKey_;
    Rect textureRect_;
    Rect capInsets_;
};

}  // namespace engine
