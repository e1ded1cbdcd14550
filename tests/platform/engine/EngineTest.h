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

// A node of the given kind that writes its stage events ("enter a", "exit a", "cleanup a",
// "free a") into a shared log.
template <class Base>
class Logged : public Base {
public:
    Logged(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    static Logged* make(std::vector<std::string>* log, const std::string& name) {
        auto* node = new Logged(log, name);
        return engine::finishCreate(node, node->init());
    }
    ~Logged() override { log_->push_back("free " + name_); }
    void onEnter() override {
        Base::onEnter();
        log_->push_back("enter " + name_);
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Base::onExit();
    }
    void cleanup() override {
        log_->push_back("cleanup " + name_);
        Base::cleanup();
    }

private:
    std::vector<std::string>* log_;
    std::string name_;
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
