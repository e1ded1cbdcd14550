/*
 * Builds frame animations, tagged sprites and a timed fade sequence for the hand stages, and
 * passes effect and press sounds on to the shared audio objects.
 */
#include "game/table/HandActions.h"

#include <cstdlib>
#include <vector>

#include "common/ui/AudioEngine.h"
#include "game/framework/GameAudio.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Sprite.h"

namespace handactions {

engine::Animation* frames(const std::string& prefix, int first, int last, float delay) {
    std::vector<std::string> names;
    // Both ends are included and the numbers get no leading zeros: "a", 8, 10 gives a8.png,
    // a9.png, a10.png.
    for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i) + ".png");
    return engine::Animation::create(std::move(names), delay);
}

engine::Sprite* replaceSprite(engine::Node* layer, int tag, const char* frame, int z,
                              engine::Vec2 at) {
    // The old child goes first, so an unknown frame leaves the tag empty instead of showing the
    // stale picture.
    layer->removeChildByTag(tag);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(at);
    layer->addChild(sprite, z, tag);
    return sprite;
}

engine::FiniteTimeAction* announcement(engine::FiniteTimeAction* ending) {
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(0.15f), engine::FadeIn::create(0.4f),
        engine::DelayTime::create(1.0f), engine::FadeOut::create(0.2f), engine::Hide::create()};
    // The ending starts 1.75 s in (0.15 + 0.4 + 1.0 + 0.2), when the node is already hidden.
    if (ending) steps.push_back(ending);
    return engine::Sequence::create(steps);
}

void sound(const char* name) {
    GameAudio::shareGameAudio()->playEffect(name, GameAudio::kNoVoiceFolder, false);
}

// n must be above 0, since it divides; lrand48 gives no negative numbers, so the remainder is not
// negative either.
int randomOf(int n) { return static_cast<int>(lrand48() % n); }

void pressSound() { AudioEngine::shareAudioEngine()->playPressEffect(); }

}  // namespace handactions
