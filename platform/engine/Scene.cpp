/*
 * Sizes a scene to the director's window and places it regardless of its centre anchor.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace engine {

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Scene::init() {
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace engine
