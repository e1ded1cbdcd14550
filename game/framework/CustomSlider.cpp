/*
 * Builds the slider and adds silent value changes and a faded disabled look to ControlSlider.
 */
#include "game/framework/CustomSlider.h"

#include "platform/engine/Sprite.h"

CustomSlider* CustomSlider::create(engine::Sprite* track, engine::Sprite* progress,
                                   engine::Sprite* thumb) {
    auto* slider = new CustomSlider();
    return engine::finishCreate(slider, slider->initWithSprites(track, progress, thumb));
}

// The flag is up only while setValue runs, so wrapped actions drop a value-changed event raised
// inside that call and receive later ones.
void CustomSlider::setValueNoEvent(float value) {
    silent_ = true;
    setValue(value);  // clamps and lays out
    silent_ = false;
}

void CustomSlider::setEnabled(bool enabled) {
    ControlSlider::setEnabled(enabled);
    getThumbSprite()->setColor(enabled ? engine::Color3B{255, 255, 255} : kDisabledThumb);
    const uint8_t opacity = enabled ? 255 : kDisabledOpacity;
    getBackgroundSprite()->setOpacity(opacity);
    getProgressSprite()->setOpacity(opacity);
}
