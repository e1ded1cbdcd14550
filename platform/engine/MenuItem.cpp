/*
 * Sets up a plain item around a call-back and runs it on activation, passing the item as sender;
 * without a call-back, activation does nothing.
 */
#include "platform/engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    return finishCreate(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may drop the last other reference to this item.
    RefGuard keep(this);
    Callback callback = callback_;  // the call-back may replace itself
    callback(this);
}

}  // namespace engine
