// The stand-in hall and room server, for trying the client by hand. It prints
// "hall P room Q game R" on its first line and stops on its own.
//
//     hall_peer [--port N] [--room-port N] [--seconds S] [--accounts FILE] [--rooms FILE]
//               [--game HOST:PORT | --game-peer PATH] [--download HOST:PORT]
//               [--assist HOST:PORT] [--version-state N] [--verbose]
//
// Ports 0 (the default) take any free port. --game-peer starts that program with
// "--port 0 --seconds S", takes the port its first line gives ("127.0.0.1:PORT") and ends it
// on the way out.
#include "common/config/Settings.h"
#include "tests/peers/PeerMain.h"
#include "tests/peers/PeerProcess.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/hall/HallPeer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: hall_peer [--port N] [--room-port N] [--seconds S] [--accounts FILE]\n"
                 "                 [--rooms FILE] [--game HOST:PORT | --game-peer PATH]\n"
                 "                 [--download HOST:PORT] [--assist HOST:PORT]\n"
                 "                 [--version-state N] [--verbose]\n");
    return 2;
}

bool splitAddress(const std::string& text, std::string& host, int& port) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    host = text.substr(0, colon);
    port = std::atoi(text.c_str() + colon + 1);
    return !host.empty() && port > 0 && port < 65536;
}

// Starts the game server as a process of its own and reads its port from its first line; it is
// ended with this one.
std::unique_ptr<peers::PeerProcess> startGamePeer(const std::string& path, double seconds) {
    return peers::PeerProcess::start(path, {"--port", "0", "--seconds", std::to_string(seconds)});
}

}  // namespace

int main(int argc, char** argv) {
    long hallPort = 0, roomPort = 0;
    peers::HallPeerOptions options;
    options.seconds = 120;
    peers::HallWorld world = peers::HallWorld::standard();
    std::string gamePeer, error;
    std::unique_ptr<peers::PeerProcess> game;  // the game server started here, if any
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        std::string flag = argv[i];
        if (flag == "--verbose") {
            options.verbose = true;
        } else if (!hasValue) {
            return usage();
        } else if (flag == "--port") {
            hallPort = std::strtol(argv[++i], nullptr, 10);
        } else if (flag == "--room-port") {
            roomPort = std::strtol(argv[++i], nullptr, 10);
        } else if (flag == "--seconds") {
            options.seconds = std::strtod(argv[++i], nullptr);
        } else if (flag == "--accounts") {
            if (!world.loadAccounts(argv[++i], error)) break;
        } else if (flag == "--rooms") {
            if (!world.loadRooms(argv[++i], error)) break;
        } else if (flag == "--game") {
            if (!splitAddress(argv[++i], options.gameHost, options.gamePort)) return usage();
        } else if (flag == "--game-peer") {
            gamePeer = argv[++i];
        } else if (flag == "--download") {
            if (!splitAddress(argv[++i], options.downloadHost, options.downloadPort))
                return usage();
        } else if (flag == "--assist") {
            if (!splitAddress(argv[++i], options.assistHost, options.assistPort)) return usage();
        } else if (flag == "--version-state") {
            options.versionState = std::atoi(argv[++i]);
        } else {
            return usage();
        }
    }
    if (!error.empty()) {
        std::fprintf(stderr, "hall_peer: %s\n", error.c_str());
        return 1;
    }
    if (hallPort < 0 || hallPort > 65535 || roomPort < 0 || roomPort > 65535 ||
        options.seconds <= 0) {
        return usage();
    }
    if (!peers::loadTestSettings()) {
        std::fprintf(stderr, "hall_peer: cannot read the test settings\n");
        return 1;
    }
    if (!gamePeer.empty()) {
        game = startGamePeer(gamePeer, options.seconds);
        if (!game) {
            std::fprintf(stderr, "hall_peer: %s gave no port\n", gamePeer.c_str());
            return 1;
        }
        options.gamePort = game->port();
    }
    peers::HallPeer peer(world, options);
    if (!peer.start(static_cast<uint16_t>(hallPort), static_cast<uint16_t>(roomPort))) {
        std::fprintf(stderr, "hall_peer: cannot listen on the ports asked for\n");
        return 1;
    }
    std::printf("hall %u room %u game %d\n", peer.hallPort(), peer.roomPort(), options.gamePort);
    std::fflush(stdout);
    peers::waitWhileRunning([&] { return peer.isRunning(); }, 100);
    peer.stop();
    return 0;
}
