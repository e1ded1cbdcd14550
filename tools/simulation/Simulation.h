#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/simulation/HeadlessTable.h"

namespace sim {

// A moment of the virtual clock, as the command line gives it: seconds and microseconds.
struct StartTime {
    int64_t seconds = 0;
    int32_t micros = 0;
};
// "S" or "S.ffffff"; false for anything else.
bool ParseStartTime(const std::string& text, StartTime& time);
std::string FormatStartTime(const StartTime& time);

struct SimulationOptions {
    bool bieLiu = false;
    int hands = 100;
    StartTime start;
    // Receives the transcript of the first hand, when set.
    std::function<void(const std::string&)> transcript;
    // Receives the duration of every turn of every hand, when set.
    HeadlessTable::TurnTimer turnTimer;
};

// What a run of hands adds up to.
struct SimulationSummary {
    int hands = 0;
    int redeals = 0;
    int baoKinds[5] = {};  // by SK_BAO_... (1 ming bao, 2 an bao, 3 ming du, 4 an du)
    int geMing = 0;        // BieLiu hands opened by a revolt
    long moves = 0;
    long points[5] = {};
    int logLines = 0;
    uint64_t hash = 0;
    StartTime lastStart;  // the start of the last hand played
    // Set when a hand broke an invariant: which, and the start time that replays it.
    std::string broken;
    StartTime brokenStart;
    int brokenHand = -1;
};

// Plays the hands one after the other, each on a fresh referee from its own start time, so
// that a hand is a function of its start time alone and can be replayed from it. The next
// hand starts one second after the previous one ended. Stops at the first broken invariant.
SimulationSummary RunSimulation(const SimulationOptions& options);

// The summary as the command prints it.
std::string FormatSummary(const SimulationOptions& options, const SimulationSummary& summary);

}  // namespace sim
