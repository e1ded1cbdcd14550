// offline_sim: plays hands of the offline game with five computer players, headless, and
// checks every hand's invariants.
//
//   offline_sim [--variant biesan|bieliu] [--hands N] [--start SECONDS[.MICROS]] [--verbose]
//
// The run is a function of its arguments: the same arguments print the same hash. Hands are
// played in sessions of eight on one referee, each session from its own start time. A broken
// invariant exits with status 1, the hand's start time and the command that replays it from
// its session's start; --verbose shows the last hand played card by card.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/simulation/Simulation.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: offline_sim [--variant biesan|bieliu] [--hands N] "
                 "[--start SECONDS[.MICROS]] [--verbose]\n");
    return 2;
}

bool ParseHands(const char* text, int& hands) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || value < 1 || value > 10000000) return false;
    hands = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sim::SimulationOptions options;
    options.start = {1700000000, 0};
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--variant" && hasValue) {
            const std::string variant = argv[++i];
            if (variant != "biesan" && variant != "bieliu") return Usage();
            options.bieLiu = variant == "bieliu";
        } else if (arg == "--hands" && hasValue) {
            if (!ParseHands(argv[++i], options.hands)) return Usage();
        } else if (arg == "--start" && hasValue) {
            if (!sim::ParseStartTime(argv[++i], options.start)) return Usage();
        } else {
            return Usage();
        }
    }
    if (verbose) options.transcript = [](const std::string& line) { std::puts(line.c_str()); };

    const sim::SimulationSummary summary = sim::RunSimulation(options);
    std::fputs(sim::FormatSummary(options, summary).c_str(), stdout);
    if (summary.broken.empty()) return 0;
    std::fprintf(stderr, "hand %d (start %s) broke an invariant: %s\n", summary.brokenHand + 1,
                 sim::FormatStartTime(summary.brokenStart).c_str(), summary.broken.c_str());
    std::fprintf(stderr, "replay: offline_sim --variant %s --start %s --hands %d --verbose\n",
                 options.bieLiu ? "bieliu" : "biesan",
                 sim::FormatStartTime(summary.brokenSessionStart).c_str(),
                 summary.brokenInSession + 1);
    return 1;
}
