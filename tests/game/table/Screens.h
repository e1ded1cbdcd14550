#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace screens {

// Draws the scene as the host's --screenshot does into screens/<name> of the test's build
// folder, and prints the path.
inline std::string shoot(engine::Scene* scene, const char* name) {
    render::Canvas canvas(1280, 720);
    render::Renderer::renderScene(*scene, canvas);
    std::filesystem::create_directories(TABLE_TEST_DIR "/screens");
    std::string path = std::string(TABLE_TEST_DIR "/screens/") + name;
    EXPECT_TRUE(canvas.writePng(path)) << path;
    std::printf("%s\n", path.c_str());
    return path;
}

}  // namespace screens
