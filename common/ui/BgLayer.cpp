/*
 * Builds the background from two sprites centred on the visible area, the light added after the
 * tiles so that it is drawn over them.
 */
#include "common/ui/BgLayer.h"

#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

using namespace engine;

bool BgLayer::init() {
    if (!Layer::init()) return false;
    Size win = Director::shared().getWinSize();
    Vec2 centre = VisibleRect::center();

    Texture2D* block = TextureCache::shared().addImage("bg_block.png");
    Texture2D::TexParams tiled;
    tiled.minFilter = tiled.magFilter = Texture2D::Filter::Linear;
    // The sprite below takes a rectangle as large as the window; with Repeat, the part beyond the
    // picture's edge shows the picture again.
    tiled.wrapS = tiled.wrapT = Texture2D::Wrap::Repeat;
    block->setTexParameters(tiled);
    Sprite* tiles = Sprite::createWithTexture(block, Rect(0, 0, win.width, win.height));
    tiles->setPosition(centre);
    addChild(tiles);

    Sprite* light = Sprite::create("bg_light.png");
    Size size = light->getContentSize();
    light->setPosition(centre);
    // Guards the divisions. Each axis has its own factor, so the light fills the window without
    // keeping its proportions.
    if (size.width > 0 && size.height > 0) {
        light->setScale(win.width / size.width, win.height / size.height);
    }
    addChild(light);
    return true;
}
