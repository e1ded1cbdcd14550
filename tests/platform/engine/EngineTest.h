#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"

namespace enginetest {

// Collects the log lines written while it lives (the errors a test expects).
class LogCapture {
public:
    LogCapture() {
        current() = this;
        platform::setLogSink([](const char* line) { current()->lines.push_back(line); });
    }
    ~LogCapture() {
        platform::setLogSink(nullptr);
        current() = nullptr;
    }
    std::vector<std::string> lines;

private:
    static LogCapture*& current() {
        static LogCapture* capture = nullptr;
        return capture;
    }
};

// A clean engine with a running scene for every test, and a log of what happened at which frame.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().reset();
        events.clear();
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
