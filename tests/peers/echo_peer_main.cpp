// A stand-in server for trying clients by hand: it listens on 127.0.0.1, answers every
// request with the same request id, session and payload, and stops on its own.
//
//     echo_peer [--port N] [--seconds S] [--settings FILE]
//
// N 0 (the default) takes any free port; the port is printed on the first line. S defaults
// to 120. The settings file holds the codec key (default: the repository's fake one).
#include "common/config/Settings.h"
#include "tests/peers/PeerMain.h"
#include "tests/peers/Scripts.h"
#include "tests/peers/TestSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: echo_peer [--port N] [--seconds S] [--settings FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long port = 0;
    double seconds = 120;
    std::string settings = peers::testSettingsPath();
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--port") && hasValue) {
            port = std::strtol(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--seconds") && hasValue) {
            seconds = std::strtod(argv[++i], nullptr);
        } else if (!std::strcmp(argv[i], "--settings") && hasValue) {
            settings = argv[++i];
        } else {
            return usage();
        }
    }
    if (port < 0 || port > 65535 || seconds <= 0) return usage();
    if (!Settings::shared().loadFile(settings)) {
        std::fprintf(stderr, "echo_peer: cannot read the settings file %s\n", settings.c_str());
        return 1;
    }
    peers::PeerOptions options;
    options.lifetimeSeconds = seconds;
    peers::Peer peer(peers::echoScript(), options);
    if (!peer.start(static_cast<uint16_t>(port))) {
        std::fprintf(stderr, "echo_peer: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u for %.0f s\n", peer.port(), seconds);
    std::fflush(stdout);
    peers::waitWhileRunning([&] { return peer.isRunning(); }, 100);
    peer.stop();
    std::printf("served %d connections, %zu requests\n", peer.accepted(), peer.receivedCount());
    return 0;
}
