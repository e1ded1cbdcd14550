#pragma once

#include <string>

#include "common/session/Installable.h"

// What the offline table reads of the hall's stored accounts: the nickname the account list
// keeps for a user (UTF-8), "" when it keeps none. The hall installs its object at start-up;
// until then `shared()` is null and the player's seat shows "unknown".
//
// Main thread only.
class OfflineAccount : public Installable<OfflineAccount> {
public:
    virtual std::string storedNickname(int userId) = 0;

protected:
    ~OfflineAccount() = default;  // owned by the hall
};
