#pragma once

#include <ctime>
#include <string>
#include <vector>

// One day of a check-in period.
struct Reward {
    int continueJoinNum = 0;  // the day number of the reward
    bool isCheck = false;     // today's reward
    bool isRewarded = false;  // claimed already
    std::string itemCode;
    int silverNum = 0;
    int type = 0;  // 1 silver, 6 score (5 shows as silver)
};

// The daily check-in of the logged-in user: the state of the period as the activity service
// last answered it, the answer to the last claim, and the per-user cache of the period reply
// ("checkinRecord_<user>.json" in ".checkinRecord" of the writable folder) kept for the day of
// a claim. One record for the process.
//
// Main thread only.
class CheckIn {
public:
    static constexpr const char* kFolder = ".checkinRecord";
    static constexpr const char* kLastDayKey = "checkinkeylast";
    static constexpr const char* kFirstOpenKey = "checkinkeyisfirstopen";
    static constexpr const char* kNever = "00000000";

    static CheckIn& shared();

    // True (and the first-open flag set) when the day of the last claim is not today.
    bool IsNewDay();
    // Today is the day of the last claim.
    void SetLastCheckInDay();
    // The cached period reply of the current user; empty when there is none.
    std::string GetCurrentCheckInInfo() const;
    void AddRecordFileForCurrent(const std::string& text) const;
    void RemoveCurrentRecord() const;
    // A period reply: a JSON object replaces the whole record; anything else changes nothing.
    void parseGetCheckInData(const std::string& text);
    // A claim reply: a JSON object sets the claim status and message (and the silver when 1).
    void parseAddCheckInData(const std::string& text);
    // The cache text after a claim: status 3 and today's reward claimed, as styled JSON; the
    // text as it is when it is not an object.
    static std::string ModifyCurrentRecord(const std::string& text);
    void OnAddCheckInSucceeded() const;
    void CleanCheckInInfo();

    // Today's reward, when the index lies within the rewards; else null.
    const Reward* currentReward() const;
    // The relative path of the current user's cache.
    static std::string recordPath();

    int status = -1;
    int claimStatus = -1;
    int totalJoinNum = 0;
    int claimedSilver = 0;
    std::string message;
    std::string claimMessage;
    std::vector<Reward> rewards;
    int currentRewardIndex = -1;
};

// The day key of a local date: "%04d%02d%02d" of the years since 1900, the zero-based month
// and the day of the month (stored keys depend on this form).
std::string checkInDayKey(const std::tm& date);
// The text key the dialog shows for a period status.
const char* checkInStatusKey(int status);

// The page of day cells the dialog shows: the first reward's index, the first day number and
// how many (at most five).
struct CheckInPage {
    int first = 0;
    int firstDay = 0;
    int count = 0;
};
CheckInPage checkInPage(const CheckIn& record);
