/*
 * Fills a layer by splitting a four-part colour into the node's colour and opacity, and joins the
 * two again on reading. The forms without a size take the window's size and pass on to the sized
 * one, where the work is done.
 */
#include "platform/engine/LayerColor.h"

#include "platform/engine/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(Color4B color) {
    auto* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(Color4B color) {
    Size win = Director::shared().getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    // Must come before the size is set, because Layer::init sets the window size and would
    // overwrite a given one.
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getColor4B() const {
    Color3B c = getColor();
    return Color4B(c.r, c.g, c.b, getOpacity());
}

}  // namespace engine
