#pragma once

#include <map>
#include <string>

#include "common/session/Installable.h"

// What the UI kit reports to the hall: analytics events and numbered hall events. The hall
// installs its implementation at start-up; until then `shared()` is null and nothing is
// reported.
//
// Main thread only.
class HallEvents : public Installable<HallEvents> {
public:
    // An analytics event with optional text parameters (may be null).
    virtual void logEvent(const char* name, const std::map<std::string, std::string>* params) = 0;
    virtual void recordHallEvent(int event) = 0;

    // The two reports, doing nothing while no hall is installed.
    static void log(const char* name);
    static void record(int event);

protected:
    ~HallEvents() = default;  // owned by the hall
};
