/*
 * Keeps one unlocked global pointer to the application constructed last.
 */
#include "app/Application.h"

#include "platform/base/Log.h"

namespace app {

namespace {

Application* current = nullptr;

}  // namespace

Application::Application() {
    if (current) platform::log("Application: a second application replaces the first");
    current = this;
}

Application::~Application() {
    // A replaced application that is destroyed later must not clear its successor's registration.
    if (current == this) current = nullptr;
}

Application* Application::shared() {
    return current;
}

}  // namespace app
