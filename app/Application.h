#pragma once

namespace app {

// The platform's application object: the game derives from it, and the host calls its hooks.
// `applicationDidFinishLaunching` runs once, after the director has its frame size; it sets up
// the director and runs the first scene (false: the application cannot start, and the host
// ends). The background and foreground hooks run when the window is hidden (minimised) and
// shown again.
//
// One application lives at a time; the host reaches it through `shared()`.
//
// Main thread only.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The living application, or null.
    static Application* shared();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace app
