#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/MenuItemSprite.h"

namespace engine {
class Sprite;
}

// The game's menu button of sprite pictures. Without a pressed picture the normal one darkens
// while pressed; without a disabled picture disabling it makes a grey copy of the normal one.
// A picture can sit centred on every state (child tag 10 of each picture). With a press
// callback the item acts on both edges of a touch: the release callback runs on touch down,
// the press callback on touch up, and activating it does nothing; without one it is an
// ordinary button.
//
// Main thread only.
class CMyMenuItemSprite : public engine::MenuItemSprite {
public:
    static constexpr int kInfoTag = 10;
    static constexpr uint8_t kPressedTint = 175;

    static CMyMenuItemSprite* create(engine::Node* normal, engine::Node* pressed,
                                     engine::Node* disabled, Callback release,
                                     Callback press = nullptr);
    // Frame names; an empty name is no picture.
    static CMyMenuItemSprite* create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Callback release,
                                     Callback press = nullptr);
    static CMyMenuItemSprite* create(const std::string& normal, Callback release,
                                     Callback press = nullptr);
    static CMyMenuItemSprite* create(engine::Node* normal, Callback release,
                                     Callback press = nullptr);

    virtual bool init(engine::Node* normal, engine::Node* pressed, engine::Node* disabled,
                      Callback release, Callback press);
    using engine::MenuItemSprite::init;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    virtual void setButtonInfoWithSpriteFrameName(const std::string& frame, bool centred);
    virtual void setButtonInfoWithSprite(engine::Sprite* sprite, bool centred);
    virtual void setTarget(Callback release, Callback press);
    virtual void setSelected(bool selected);

private:
    Callback press_;
};

// A pixel copy of the sprite (and its children), with the sprite's flips, anchor and position.
engine::Sprite* CopySprite(engine::Sprite* sprite);
// The same copy in grey: g = trunc(0.2 red + 0.4 green + 0.3 blue), alpha kept.
engine::Sprite* grayWithSprite(engine::Sprite* sprite);
