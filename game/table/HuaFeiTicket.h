#pragma once

#include <cstdint>

#include "common/session/Installable.h"

// What the table reads of the phone-credit promotion's ticket record, kept by the hall's
// phone-credit service, which installs itself here. Without one (or before a ticket record
// arrived) the table has no activity time: its reminders stop, as without data.
//
// Words read (32-bit): 2 start year, 3 end year, 4 start month (1 to 12), 5 end month, 6 start
// day, 7 end day, 8 daily start hour, 9 daily end hour, 10 daily start minute, 11 daily end
// minute, 17 the activity switch (non-zero when on).
//
// Main thread only.
class HuaFeiTicketSource : public Installable<HuaFeiTicketSource> {
public:
    static constexpr int kWords = 18;
    enum Word {
        kStartYear = 2,
        kEndYear = 3,
        kStartMonth = 4,
        kEndMonth = 5,
        kStartDay = 6,
        kEndDay = 7,
        kStartHour = 8,
        kEndHour = 9,
        kStartMinute = 10,
        kEndMinute = 11,
        kSwitch = 17,
    };

    // The copy kept for the activity time, or null.
    virtual const int32_t* getHuaFeiTicketTime() = 0;
    // The stored ticket record, or null.
    virtual const int32_t* getHuaFeiTicketData() = 0;

protected:
    ~HuaFeiTicketSource() = default;
};
