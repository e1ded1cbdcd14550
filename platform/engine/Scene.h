#pragma once

#include "platform/engine/Node.h"

namespace engine {

// The root of a screen: as large as the design size, placed at the origin. The director runs
// one scene at a time.
//
// Main thread only.
class Scene : public Node {
public:
    Scene();
    static Scene* create() { return createDefault<Scene>(); }
    bool init() override;
};

}  // namespace engine
