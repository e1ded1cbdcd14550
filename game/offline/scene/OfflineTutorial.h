#pragma once

namespace engine {
class Scene;
}

// The way from the offline table to the tutorial: the tutorial scene registers its factory,
// which makes the scene of a kind (1 the BieSan tutorial, 2 the BieLiu one) or null. Until a
// factory is registered the table offers no tutorial.
//
// Main thread only.
namespace OfflineTutorial {

using Factory = engine::Scene* (*)(int kind);

void registerFactory(Factory factory);  // null unregisters
Factory factory();

}  // namespace OfflineTutorial
