#pragma once

#include <functional>
#include <string>

#include "platform/engine/Geometry.h"

struct SDL_Window;

namespace render {
class Canvas;
}

namespace app {

// What the window reports, in frame pixels.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void pointerDown(float x, float y) = 0;
    virtual void pointerMoved(float x, float y) = 0;
    virtual void pointerUp(float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void textTyped(const std::string& utf8) = 0;
    virtual void textErased() = 0;   // backspace
    virtual void textEntered() = 0;  // return
    virtual void hidden() = 0;       // minimised: the application goes to the background
    virtual void shown() = 0;        // back from minimised
    virtual void closeAsked() = 0;
};

// The desktop window, with SDL2: a fixed-size window of the frame's pixels that shows the
// frame's canvas, drawn by software (no GL needed, so it runs under Xvfb).
//
// Main thread only.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (logged) when there is no display or SDL cannot make the window.
    bool open(const std::string& title, engine::Size frameSize);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Hands every waiting event to the listener; returns at once.
    void pollEvents(WindowListener& listener);
    void show(const render::Canvas& canvas);
    // The window's top-left corner on the screen.
    void screenPosition(int* x, int* y) const;

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace app
