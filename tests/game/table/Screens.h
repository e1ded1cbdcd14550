#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/engine/Scene.h"
#include "tests/platform/render/Screenshot.h"

namespace screens {

// Draws the scene as the host's --screenshot does into screens/<name> of the test's build
// folder, and prints the path.
inline std::string shoot(engine::Scene* scene, const char* name) {
    return rendertest::writeScreen(*scene, TABLE_TEST_DIR, name);
}

}  // namespace screens
