#pragma once

// The player screen's tests: a lobby stand-in to go back to, and our packaged configuration
// with options of the test's own.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/hall/core/LaunchServices.h"
#include "common/session/GameData.h"
#include "platform/engine/FileUtils.h"
#include "tests/Classes/hall/scenes/AccountScenesKit.h"

namespace playerinfokit {

struct LobbyScenes : HallScenes {
    engine::Scene* loadingScene() override { return roomScene(false); }
    engine::Scene* roomScene(bool) override {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(accountkit::LobbyStandIn::create());
        return scene;
    }
};

// The packaged configuration with one-digit options set, written to the folder, put first in
// the search paths and read.
inline void useConfiguration(const std::string& folder,
                             std::initializer_list<std::pair<const char*, char>> options) {
    std::ifstream packaged(std::string(QUIB_SOURCE_DIR) + "/assets/mconfig.json");
    std::stringstream text;
    text << packaged.rdbuf();
    std::string json = text.str();
    for (auto [name, digit] : options) {
        const std::string key = std::string("\"") + name + "\": ";
        const size_t at = json.find(key);
        ASSERT_NE(at, std::string::npos) << name;
        json[at + key.size()] = digit;
    }
    std::ofstream(folder + "mconfig.json") << json;
    std::vector<std::string> paths = engine::FileUtils::shared().getSearchPaths();
    paths.insert(paths.begin(), folder);
    engine::FileUtils::shared().setSearchPaths(paths);
    GameData::sharedGameData()->getConfig().loadConfigure();
}

}  // namespace playerinfokit
