/*
 * Runs a server program as a child with its standard output on a pipe. start() forks, reads the
 * first line itself to get the port, and only then gives the pipe to a thread that splits the rest
 * into lines_ under the mutex. stop() ends the child before it joins that thread, because the
 * thread's read returns only when output comes or the pipe's write end is closed.
 */
#include "tests/peers/PeerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace peers {

namespace {

constexpr const char kPortMark[] = "127.0.0.1:";

// Polls about every 2 ms. Gives the exit status, 128 plus the signal for a killed child (SIGTERM,
// 15, gives 143), or -2 when time runs out.
int waitFor(pid_t pid, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) return -2;
        ::usleep(2000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::unique_ptr<PeerProcess> PeerProcess::start(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                double deadline) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return nullptr;
    // Built before fork(), so the child has nothing to allocate.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return nullptr;
    }
    // dup2 gives a standard output without the close-on-exec flag, so it survives execv. If execv
    // fails, the child ends without output and start() returns null.
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::unique_ptr<PeerProcess> process(new PeerProcess(pid, pipeEnds[0]));
    if (!process->readPort(deadline)) return nullptr;  // the destructor ends it
    process->drainer_ = std::thread([p = process.get()] { p->drain(); });
    return process;
}

bool PeerProcess::readPort(double deadline) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadline);
    while (pending_.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd entry{output_, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[256];
        ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got <= 0) return false;
        pending_.append(chunk, got);
    }
    std::string first = pending_.substr(0, pending_.find('\n'));
    // Output read past the first line stays in pending_, where drain() begins.
    pending_.erase(0, first.size() + 1);
    size_t mark = first.find(kPortMark);
    if (mark == std::string::npos) return false;
    // sizeof counts the closing null, hence the - 1 to step over the 10 characters of the mark.
    // From "4567 up" after it, strtol gives 4567 and stops at the space.
    long port = std::strtol(first.c_str() + mark + sizeof kPortMark - 1, nullptr, 10);
    if (port <= 0 || port > 65535) return false;
    port_ = static_cast<uint16_t>(port);
    return true;
}

void PeerProcess::drain() {
    std::string text = pending_;
    char chunk[4096];
    for (;;) {
        size_t newline;
        while ((newline = text.find('\n')) != std::string::npos) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(text.substr(0, newline));
            text.erase(0, newline + 1);
        }
        ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got <= 0) break;
        text.append(chunk, got);
    }
    // A last line without a newline is kept too.
    if (!text.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(text);
    }
}

std::vector<std::string> PeerProcess::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

int PeerProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = waitFor(pid_, 1.0);
    if (status == -2) {
        ::kill(pid_, SIGKILL);
        status = waitFor(pid_, 5.0);
    }
    // Marks the child as ended, so a second stop() returns -1 and sends no signal to a pid the
    // system may have reused.
    pid_ = -1;
    if (drainer_.joinable()) drainer_.join();
    if (output_ >= 0) ::close(output_);
    output_ = -1;
    return status;
}

PeerProcess::~PeerProcess() {
    stop();
    if (output_ >= 0) ::close(output_);
}

}  // namespace peers
