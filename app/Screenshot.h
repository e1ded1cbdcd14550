#pragma once

#include <string>

namespace engine {
class Node;
}

namespace app {

// A host screenshot: the scene drawn at the design size (1280 x 720) into
// <folder>/<name>.png, the folder made first. The path is printed on success; a failure says
// which file could not be written. True when the file was written.
bool writeScreenshot(const engine::Node& scene, const std::string& folder,
                     const std::string& name);

// The same for the running scene; false when there is none.
bool writeRunningScreenshot(const std::string& folder, const std::string& name);

}  // namespace app
