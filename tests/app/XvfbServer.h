#pragma once

#include <string>

#include <sys/types.h>

namespace hosttest {

// A virtual X server (Xvfb) for the window tests: started on a display number the server
// picks itself among the free ones, stopped by the destructor, and killed with the test
// process should that die first. `display()` is empty when Xvfb could not start.
class XvfbServer {
public:
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    void start(int width, int height);
    void stop();

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace hosttest
