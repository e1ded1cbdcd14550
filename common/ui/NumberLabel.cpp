/*
 * Turns text into a row of digit sprites under one batch node. Creation loads the sheet and makes
 * the batch node, then splitString filters the text into digits_ and addNumber lays out a sprite
 * for each character kept. Both steps only append, so setString empties the batch node and the
 * list before running them again.
 */
#include "common/ui/NumberLabel.h"

#include <algorithm>
#include <string>

#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

using namespace engine;

NumberLabel* NumberLabel::createWithString(const char* text, const char* plist, const char* texture,
                                           const char* prefix) {
    auto* label = new NumberLabel();
    return finishCreate(label, label->initWithString(text, plist, texture, prefix));
}

NumberLabel* NumberLabel::create(const char* plist, const char* texture, const char* prefix) {
    return createWithString("", plist, texture, prefix);
}

bool NumberLabel::initWithString(const char* text, const char* plist, const char* texture,
                                 const char* prefix) {
    if (!Sprite::init() || !plist || !texture) return false;
    SpriteFrameCache::shared().addSpriteFramesWithFile(plist, texture);
    TextureCache::setPVRImagesHavePremultipliedAlpha(true);
    batch_ = SpriteBatchNode::create(texture, kBatchCapacity);
    if (!batch_) return false;
    addChild(batch_);
    prefix_ = prefix ? prefix : "";
    splitString(text);
    addNumber();
    return true;
}

// For "a-12b-3" it keeps -, 1, 2, 3: the first minus meets an empty list and a following digit,
// the second comes too late.
void NumberLabel::splitString(const char* text) {
    if (!text) return;
    for (const char* c = text; *c; ++c) {
        bool sign = *c == '-' && digits_.empty() && c[1] >= '0' && c[1] <= '9';
        if (sign || (*c >= '0' && *c <= '9')) digits_.push_back(*c);
    }
}

// x is the running left edge: digits 10 and 12 wide land at 0 and 10, and the content is 22 wide.
// Without digits the size is zero.
void NumberLabel::addNumber() {
    float x = 0;
    float height = 0;
    for (char digit : digits_) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(prefix_ + digit + ".png");
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(x, 0);
        batch_->addChild(sprite);
        Size size = sprite->getContentSize();
        x += size.width;
        height = std::max(height, size.height);
    }
    setContentSize(Size(x, height));
}

void NumberLabel::setString(const char* text) {
    batch_->removeAllChildren();
    digits_.clear();
    splitString(text);
    addNumber();
}

void NumberLabel::setNumber(int number) {
    setString(std::to_string(number).c_str());
}
