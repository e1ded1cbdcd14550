#pragma once

#include <string>

// The lobby's relief-money state: what the activity service answered and the decision after
// the safe-box deposit has come. The answers are unsigned: they only decide what the lobby
// shows; silver is granted by the server alone.
//
// Main thread only.
namespace welfare {

enum State {
    kEligible = 0,      // the dialog offers "receive"
    kTooRich = 1,       // also after a background check found nothing, and after a receive
    kUsedUp = 2,        // no receipts left today
    kRefusedToday = 3,  // eligible by money, but the server says no ("status" false)
    kChecking = 5,      // the player pressed the button and the checks run
};

struct Welfare {
    int state = kRefusedToday;
    int count = -1;
    bool receivable = false;
    int floorRewardCount = 0;
    int floorRewardUserCount = 0;
    int lowerLimit = 0;
    int upperLimit = 0;
    int dailyLimit = 0;
};

// What the decision shows.
enum class Show { kDialog, kNotice, kNoNotice };

// GetPresent's answer; false (nothing kept) when the body is not a JSON object.
bool readPresentCount(Welfare& welfare, const std::string& body);
// GetFAConfig's answer: the limits kept and its status given; false when not an object.
bool readConfig(Welfare& welfare, const std::string& body, int& status);
// SendSilver's answer: its status; false when not an object.
bool readApply(const std::string& body, int& status);

// The decision with the game deposit and the safe-box deposit (summed without overflow).
Show decide(Welfare& welfare, int gameDeposit, int safeDeposit);
// The number the dialog shows: the daily limit for states 1 and 2, the count otherwise.
int dialogCount(const Welfare& welfare);

}  // namespace welfare
