// The stand-in game server: one table, the client at chair 0 and four computer players dealt
// and judged by the offline referee. It listens on 127.0.0.1, prints its port on the first
// line and stops on its own.
//
//     game_peer [--port N] [--seconds S] [--variant biesan|bieliu] [--start SECONDS]
//               [--seat-timeout S] [--box N] [--box-password] [--verbose] [--settings FILE]
//               [--kickoff S] [--kickoff-all-ready S] [--ready-others N] [--cut-after K]
//
// N 0 (the default) takes any free port. S defaults to 120. --start fixes the clock at that
// moment (seconds since the epoch, with up to six decimals), so the deals replay. With
// --seat-timeout, chair 0 is played by the computer-player code whenever the client lets a
// stage wait that long. --verbose prints each message and each step of the hand with card
// names. --box gives the client N silver in its safe box (default 0), --box-password makes
// taking it out ask for the password. --cut-after closes the client's connection after message
// K of the first hand (both directions counted, the cut printed) and serves the client that
// comes back. The settings file holds the codec key (default: the
// repository's fake one).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/config/Settings.h"
#include "platform/base/Clock.h"
#include "tests/peers/PeerMain.h"
#include "tests/peers/TestSettings.h"
#include "tests/peers/game/GameServer.h"
#include "tools/simulation/Simulation.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: game_peer [--port N] [--seconds S] [--variant biesan|bieliu] "
                 "[--start SECONDS] [--seat-timeout S] [--box N] [--box-password] [--verbose] "
                 "[--settings FILE]\n");
    return 2;
}

struct Options {
    long port = 0;
    double seconds = 120;
    std::string settings = peers::testSettingsPath();
    std::string start;
    peers::GameServerOptions server;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        std::string arg = argv[i];
        if (arg == "--verbose") {
            options.server.verbose = true;
        } else if (arg == "--box-password") {
            options.server.boxPassword = true;
        } else if (!hasValue) {
            return false;
        } else if (arg == "--port") {
            options.port = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--seconds") {
            options.seconds = std::strtod(argv[++i], nullptr);
        } else if (arg == "--variant") {
            std::string variant = argv[++i];
            if (variant != "biesan" && variant != "bieliu") return false;
            options.server.bieLiu = variant == "bieliu";
        } else if (arg == "--start") {
            options.start = argv[++i];
        } else if (arg == "--seat-timeout") {
            options.server.seatTimeout = std::strtod(argv[++i], nullptr);
            if (options.server.seatTimeout < 0) return false;
        } else if (arg == "--box") {
            options.server.box = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
            if (options.server.box < 0) return false;
        } else if (arg == "--cut-after") {
            options.server.cutAfter = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
            if (options.server.cutAfter < 0) return false;
        } else if (arg == "--kickoff") {
            options.server.kickOff = std::atoi(argv[++i]);
        } else if (arg == "--kickoff-all-ready") {
            options.server.kickOffAllReady = std::atoi(argv[++i]);
        } else if (arg == "--ready-others") {
            options.server.readyOthers = std::atoi(argv[++i]);
        } else if (arg == "--settings") {
            options.settings = argv[++i];
        } else {
            return false;
        }
    }
    return options.port >= 0 && options.port <= 65535 && options.seconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return usage();
    if (!options.start.empty()) {
        sim::StartTime start;
        if (!sim::ParseStartTime(options.start, start)) return usage();
        platform::Clock::setFixed(start.seconds, start.micros);
    }
    if (!Settings::shared().loadFile(options.settings)) {
        std::fprintf(stderr, "game_peer: cannot read the settings file %s\n",
                     options.settings.c_str());
        return 1;
    }
    peers::PeerOptions peerOptions;
    peerOptions.lifetimeSeconds = options.seconds;
    peers::Peer peer(peers::gameServerScript(options.server), peerOptions);
    if (!peer.start(static_cast<uint16_t>(options.port))) {
        std::fprintf(stderr, "game_peer: cannot listen on 127.0.0.1:%ld\n", options.port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u for %.0f s (%s)\n", peer.port(), options.seconds,
                options.server.bieLiu ? "bieliu" : "biesan");
    std::fflush(stdout);
    peers::waitWhileRunning([&] { return peer.isRunning(); }, 20);
    peer.stop();
    std::printf("served %d connections, %zu requests\n", peer.accepted(), peer.receivedCount());
    return 0;
}
