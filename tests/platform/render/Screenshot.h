#pragma once

// A test's screenshot: the scene drawn as the host's --screenshot draws it (1280 x 720) and
// written to <folder>/screens/<name>. The path is printed and returned; a failed write fails
// the test.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/engine/Node.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace rendertest {

inline std::string writeScreen(const engine::Node& scene, const std::string& folder,
                               const std::string& name) {
    render::Canvas canvas(1280, 720);
    render::Renderer::renderScene(scene, canvas);
    const std::string screens = folder + "/screens";
    std::filesystem::create_directories(screens);
    const std::string path = screens + "/" + name;
    EXPECT_TRUE(canvas.writePng(path)) << path;
    std::printf("%s\n", path.c_str());
    return path;
}

}  // namespace rendertest
