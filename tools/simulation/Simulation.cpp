/*
 * Plays a number of hands on headless tables under a fixed clock and adds their outcomes to one
 * summary. The start time sets the clock, each session gets its own table, and the running hash is
 * handed from table to table so that it spans the whole run. The clock is process-wide state: it
 * is pinned before the first session and given back to the system after the last. Start times are
 * parsed from and printed as decimal text with up to six fractional digits.
 */
#include "tools/simulation/Simulation.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "platform/base/Clock.h"
#include "tools/simulation/RecordHash.h"

namespace sim {

namespace {

constexpr int kMicrosDigits = 6;

}  // namespace

// On failure time is left untouched. "12.5" gives 12 seconds and 500000 microseconds; "5.", ".5",
// "-5" and "1.2.3" are refused.
bool ParseStartTime(const std::string& text, StartTime& time) {
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    auto digits = [](const std::string& part) {
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        return true;
    };
    // Twelve digits at most keep std::stoll well within 64 bits, so it cannot throw here.
    if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(fraction) ||
        fraction.size() > kMicrosDigits || (dot != std::string::npos && fraction.empty())) {
        return false;
    }
    time.seconds = std::stoll(whole);
    std::string micros = fraction;
    // Zeros go on the right because the digits are a fraction: "5" means 500000 microseconds, not
    // 5.
    micros.resize(kMicrosDigits, '0');
    time.micros = static_cast<int32_t>(std::stol(micros));
    return true;
}

// Padding to six digits keeps the leading zeros: 500 microseconds print as ".000500", which parses
// back to the same value.
std::string FormatStartTime(const StartTime& time) {
    char text[40];
    std::snprintf(text, sizeof(text), "%" PRId64 ".%06d", time.seconds, time.micros);
    return text;
}

namespace {

// Takes completed hands only; a kind outside 0 to 4 is left out of the tally rather than written
// past the array.
void Add(SimulationSummary& summary, const HandOutcome& outcome) {
    ++summary.hands;
    summary.redeals += outcome.redeals;
    if (outcome.baoKind >= 0 && outcome.baoKind < 5) ++summary.baoKinds[outcome.baoKind];
    summary.geMing += outcome.geMing;
    summary.menGong += outcome.menGong;
    summary.keGong += outcome.keGong;
    summary.moves += outcome.moves;
    for (int chair = 0; chair < 5; ++chair) summary.points[chair] += outcome.points[chair];
}

StartTime Now() {
    const platform::WallTime now = platform::Clock::now();
    return {now.seconds, now.micros};
}

}  // namespace

SimulationSummary RunSimulation(const SimulationOptions& options) {
    SimulationSummary summary;
    summary.hash = kFnvOffset;
    std::vector<std::string> lastHand;
    // At least 1, since a step of zero would never move the session loop forward.
    const int perSession = std::max(options.handsPerSession, 1);
    platform::Clock::setFixed(options.start.seconds, options.start.micros);
    // With 20 hands and 8 per session, first is 0, 8 and 16, and the last session plays only hands
    // 16 to 19.
    for (int first = 0; first < options.hands && summary.broken.empty(); first += perSession) {
        const StartTime sessionStart = Now();
        // Pins the clock to exactly the value recorded as the session's start, so a replay given
        // that value begins at the same time.
        platform::Clock::setFixed(sessionStart.seconds, sessionStart.micros);
        HeadlessTable table(options.bieLiu, summary.hash);
        if (options.transcript) {
            table.SetTranscript([&lastHand](const std::string& line) { lastHand.push_back(line); });
        }
        if (options.turnTimer) table.SetTurnTimer(options.turnTimer);
        for (int hand = first; hand < std::min(first + perSession, options.hands); ++hand) {
            // Emptied before each hand, so the lines of earlier hands are dropped.
            lastHand.clear();
            summary.lastStart = Now();
            summary.lastSessionStart = sessionStart;
            const HandOutcome outcome = table.PlayHand();
            // Taken before the broken test, so the hash and the log lines include a broken hand,
            // while the other totals do not.
            summary.hash = table.Hash();
            summary.logLines += outcome.logLines;
            if (!outcome.broken.empty()) {
                summary.broken = outcome.broken;
                summary.brokenStart = summary.lastStart;
                summary.brokenHand = hand;
                summary.brokenSessionStart = sessionStart;
                summary.brokenInSession = hand - first;
                // Leaves only the inner loop: the session is still closed, and the outer condition
                // then ends the run.
                break;
            }
            Add(summary, outcome);
            platform::Clock::advance(1.0);
        }
        table.CloseSession();
    }
    platform::Clock::useSystem();
    if (options.transcript) {
        for (const std::string& line : lastHand) options.transcript(line);
    }
    return summary;
}

std::string FormatSummary(const SimulationOptions& options, const SimulationSummary& s) {
    char text[1024];
    // No hand is counted when the very first one breaks, hence the guard against dividing by zero.
    const double average = s.hands ? static_cast<double>(s.moves) / s.hands : 0.0;
    std::snprintf(text, sizeof(text),
                  "variant %s, start %s\n"
                  "hands %d, redeals %d\n"
                  "tributes: men gong %d, ke gong %d\n"
                  "declarations: ming bao %d, an bao %d, ming du %d, an du %d, by ge ming %d\n"
                  "moves per hand %.1f\n"
                  "points per chair: %ld %ld %ld %ld %ld\n"
                  "log lines %d\n"
                  "hash %016" PRIx64 "\n",
                  options.bieLiu ? "BieLiu" : "BieSan", FormatStartTime(options.start).c_str(),
                  s.hands, s.redeals, s.menGong, s.keGong, s.baoKinds[1], s.baoKinds[2],
                  s.baoKinds[3], s.baoKinds[4], s.geMing, average, s.points[0], s.points[1],
                  s.points[2], s.points[3], s.points[4], s.logLines, s.hash);
    return text;
}

}  // namespace sim
