/*
 * Makes sprite menu items from names instead of ready sprites. Both public functions share one
 * builder and differ only in the function they hand it, which turns a name into a sprite from a
 * file or from a sprite frame.
 */
#include "platform/engine/MenuItemImage.h"

#include "platform/engine/Sprite.h"

namespace engine {

namespace {

template <class Make>
MenuItemImage* build(const std::string& normal, const std::string& selected,
                     const std::string& disabled, MenuItem::Callback callback, Make make) {
    auto* item = new MenuItemImage();
    // An empty selected or disabled name becomes a null picture, for which the normal one is
    // shown. The normal name is looked up even when empty, and a null result makes the
    // initialization fail.
    bool ok = item->initWithNormalSprite(make(normal), selected.empty() ? nullptr : make(selected),
                                         disabled.empty() ? nullptr : make(disabled),
                                         std::move(callback));
    return finishCreate(item, ok);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return build(normal, selected, disabled, std::move(callback),
                 [](const std::string& file) { return Sprite::create(file); });
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normal,
                                                   const std::string& selected,
                                                   const std::string& disabled, Callback callback) {
    return build(normal, selected, disabled, std::move(callback),
                 [](const std::string& name) { return Sprite::createWithSpriteFrameName(name); });
}

}  // namespace engine
