#pragma once

#include <cstdint>
#include <string>

namespace hosttest {

// A client of the X server that acts as the user and the window manager would: it finds the
// window, clicks and types at it through the test extension, reads back what the screen shows
// and asks the window to close. Keeps the X headers (and their macros) out of the tests.
class XTestClient {
public:
    explicit XTestClient(const std::string& display);
    ~XTestClient();
    XTestClient(const XTestClient&) = delete;
    XTestClient& operator=(const XTestClient&) = delete;

    bool isConnected() const { return display_ != nullptr; }
    // The mapped top-level window of that size, or 0 (there is no window manager to wrap it).
    unsigned long findWindow(int width, int height) const;
    // A press and release of the first button at a point of the screen.
    void click(int x, int y) const;
    // Gives the window the keyboard and presses and releases the key (an X key name, "Escape").
    void pressKey(unsigned long window, const char* key) const;
    // What a window manager sends when the user closes the window.
    void askToClose(unsigned long window) const;
    // What a window manager says when the user minimises (true) or restores the window: the
    // window's state names it hidden, or no longer.
    void setMinimised(unsigned long window, bool minimised) const;
    // The pixel the screen shows at a point of the window, as 0xRRGGBB.
    uint32_t pixel(unsigned long window, int x, int y) const;

private:
    void* display_;
};

}  // namespace hosttest
