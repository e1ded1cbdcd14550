/*
 * Starts Xvfb in a child process and learns its display number through a pipe. The constructor
 * forks, then waits until the number arrives, the pipe closes or the deadline passes; on failure
 * the error text is set and the display stays empty. The destructor stops the child and collects
 * it, so no zombie is left.
 */
#include "tests/app/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace hosttest {

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);
constexpr auto kStopDeadline = std::chrono::seconds(10);

[[noreturn]] void execServer(int ready, int width, int height) {
    // Asks the kernel to end the server when its parent dies; the setting survives the exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(ready);
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    // Reached only when the exec failed. _exit skips the exit handlers copied from the test
    // process, and the closing pipe tells the parent at once.
    _exit(127);
}

// Reads the display number the server writes once it accepts clients, until the deadline.
std::string readDisplay(int fd) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    while (text.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd wait{fd, POLLIN, 0};
        // A timeout or an interrupted wait goes round again, where the deadline is checked.
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[32];
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return {};
        text.append(buffer, static_cast<size_t>(got));
    }
    return ":" + text.substr(0, text.find('\n'));
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
    start(width, height);
}

XvfbServer::~XvfbServer() {
    stop();
}

void XvfbServer::start(int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error_ = "no pipe";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeFds[0]);
        execServer(pipeFds[1], width, height);
    }
    // The parent must drop its own write end, or a dead child would never show as end of file.
    close(pipeFds[1]);
    if (pid_ < 0) {
        close(pipeFds[0]);
        error_ = "cannot fork";
        return;
    }
    display_ = readDisplay(pipeFds[0]);
    close(pipeFds[0]);
    if (display_.empty()) {
        error_ = "Xvfb did not start (is the xvfb package installed?)";
        stop();
    }
}

void XvfbServer::stop() {
    // Makes a second call harmless: a failed start has already stopped the child when the
    // destructor runs.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + kStopDeadline;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // A server that ignores the polite signal for ten seconds is killed, and this wait may
            // block because the kill cannot be ignored.
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        usleep(10000);
    }
    pid_ = -1;
    display_.clear();
}

}  // namespace hosttest
