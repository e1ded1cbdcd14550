#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peers {

// A stand-in server run as a process of its own (for peers whose state is process-wide): it
// is started with its arguments, its port is read from the first line it prints
// ("... 127.0.0.1:PORT ..."), the rest of its output is kept, and it is ended by its pid.
class PeerProcess {
public:
    // Starts the program and waits, up to the deadline (seconds of real time), for its first
    // line; null when it cannot be started or prints no port in time (it is ended then).
    static std::unique_ptr<PeerProcess> start(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              double deadline = 10.0);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    uint16_t port() const { return port_; }
    std::string portText() const { return std::to_string(port_); }
    pid_t pid() const { return pid_; }
    // Ends the process (SIGTERM, then SIGKILL after a second) and waits for it; its exit
    // status, or -1 when it was already ended.
    int stop();
    // The lines it printed after the first, so far.
    std::vector<std::string> lines() const;

private:
    PeerProcess(pid_t pid, int output) : pid_(pid), output_(output) {}
    bool readPort(double deadline);
    void drain();

    pid_t pid_;
    int output_;
    uint16_t port_ = 0;
    std::string pending_;
    std::thread drainer_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace peers
