#pragma once

#include <string>

// What the safe-box password plane tells its owner: the password the player entered.
//
// Main thread only.
class PasswordListener {
public:
    virtual void onPasswordListener(const std::string& password) = 0;

protected:
    ~PasswordListener() = default;
};
