#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"

namespace enginetest {

// A clean engine with a running scene for every test, and a log of what happened at which frame.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().reset();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
    }
    void TearDown() override { engine::Director::shared().reset(); }

    uint64_t frame() const { return engine::Director::shared().getTotalFrames(); }
    void record(const std::string& what) { events.push_back(what + "@" + std::to_string(frame())); }
    static void frames(int count) { engine::FrameDriver::frames(count); }

    engine::Scene* scene = nullptr;
    std::vector<std::string> events;
};

}  // namespace enginetest
