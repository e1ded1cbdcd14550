/*
 * Draws a node tree on a canvas of its own, apart from any window, and saves it as a PNG; the path
 * goes to standard output and a failure to standard error.
 */
#include "app/Screenshot.h"

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include <cstdio>
#include <filesystem>

namespace app {

bool writeScreenshot(const engine::Node& scene, const std::string& folder,
                     const std::string& name) {
    std::error_code failed;
    // The error code keeps this from throwing. It is not read: the outcome is judged by whether
    // the PNG could be written.
    std::filesystem::create_directories(folder, failed);
    render::Canvas canvas(1280, 720);
    render::Renderer::renderScene(scene, canvas);
    const std::string path = folder + "/" + name + ".png";
    if (!canvas.writePng(path)) {
        std::fprintf(stderr, "quib: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

bool writeRunningScreenshot(const std::string& folder, const std::string& name) {
    const engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && writeScreenshot(*scene, folder, name);
}

}  // namespace app
