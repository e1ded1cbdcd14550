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
    int handsPerSession = 8;
    StartTime start;
    // Receives the transcript of the last hand played (the broken one, when one broke).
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
    int menGong = 0;       // hands with a men gong
    int keGong = 0;        // hands with a ke gong
    long moves = 0;
    long points[5] = {};
    int logLines = 0;
    uint64_t hash = 0;
    StartTime lastStart;         // the start of the last hand played
    StartTime lastSessionStart;  // the start of its session
    // Set when a hand broke an invariant: which, its start time, and its place in its session,
    // which a run from the session's start replays.
    std::string broken;
    StartTime brokenStart;
    int brokenHand = -1;
    StartTime brokenSessionStart;
    int brokenInSession = -1;
};

// Plays the hands one after the other in sessions of handsPerSession hands on one referee, as
// the offline game plays them (the last hand's result decides the next one's tributes). Each
// session starts on a fresh referee at its own start time, so a session is a function of its
// start time alone and any hand of it can be replayed from there. The next hand starts one
// second after the previous one ended. Stops at the first broken invariant.
SimulationSummary RunSimulation(const SimulationOptions& options);

// The summary as the command prints it.
std::string FormatSummary(const SimulationOptions& options, const SimulationSummary& summary);

}  // namespace sim
