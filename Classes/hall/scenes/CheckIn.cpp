/*
 * Turns the JSON replies of the check-in service into one shared record, and derives from it the
 * status text key, today's reward and the page of days to show. A period reply replaces the whole
 * record, while a claim reply only fills the claim fields on top of it. Once a claim has
 * succeeded, the cached period text is rewritten so that parsing it again yields an already
 * claimed day. The day of the last claim is kept separately, in the user defaults.
 */
#include "Classes/hall/scenes/CheckIn.h"

#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/config/SimpleFileOperator.h"
#include "common/session/GameData.h"
#include "platform/base/Clock.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "common/config/JsonRead.h"

#include <json/value.h>
#include <json/writer.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPageSize = 5;

std::string today() {
    return checkInDayKey(platform::Clock::localTime());
}

// Without session data the id is 0, so the cache path becomes "checkinRecord_0.json" instead of
// the call failing.
int currentUserId() {
    GameData* data = GameData::sharedGameData();
    return data ? data->getUserId() : 0;
}

}  // namespace

CheckIn& CheckIn::shared() {
    static CheckIn record;
    return record;
}

// 5 March 2024 has tm_year 124, tm_mon 2 and tm_mday 5, which gives "01240205". The day of the
// month starts at 1, so no real date can produce kNever.
std::string checkInDayKey(const std::tm& date) {
    char key[32];
    std::snprintf(key, sizeof key, "%04d%02d%02d", date.tm_year, date.tm_mon, date.tm_mday);
    return key;
}

const char* checkInStatusKey(int status) {
    // The position in the table is the status itself, so entries must not be reordered; a new
    // status goes at the end.
    static const char* const kKeys[] = {
        "HLS_CHECKIN_VERIFY_FAILED",       "HLS_CHECKIN_TIP",
        "HLS_CHECKIN_ACTIVITY_CLOSED",     "HLS_CHECKIN_CHECKED_ALREADY_TIP",
        "HLS_CHECKIN_PALYER_ALREADY",      "HLS_CHECKIN_NO_SUCH_REWARD",
        "HLS_CHECKIN_REWARD_FAILED",       "HLS_CHECKIN_NETWORK_ERROR",
        "HLS_CHECKIN_SYSTEM_BUSY_TIP",     "HLS_CHECKIN_CONDITION_ERROR",
        "HLS_CHECKIN_REWARD_ONCE_PER_DAY", "HLS_CHECKIN_REWARD_ONCE_PER_DEVICE",
    };
    // Catches the -1 of a record that has had no reply yet, as well as 12 and above.
    if (status < 0 || status >= static_cast<int>(sizeof kKeys / sizeof kKeys[0])) {
        return "HLS_CHECKIN_UNKNOW_ERROR";
    }
    return kKeys[status];
}

// --- the day of the last claim -------------------------------------------------------------

bool CheckIn::IsNewDay() {
    engine::UserDefault& store = engine::UserDefault::shared();
    // With nothing stored, the default kNever differs from any real day, so a first run counts as
    // a new day.
    if (store.getStringForKey(kLastDayKey, kNever) == today()) return false;
    // The flag is written on each such call and stays 1 until SetLastCheckInDay sets it back to 0.
    store.setIntegerForKey(kFirstOpenKey, 1);
    store.flush();
    return true;
}

void CheckIn::SetLastCheckInDay() {
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setStringForKey(kLastDayKey, today());
    store.setIntegerForKey(kFirstOpenKey, 0);
    store.flush();
}

// --- the cache -----------------------------------------------------------------------------

std::string CheckIn::recordPath() {
    return std::string(kFolder) + "/checkinRecord_" + std::to_string(currentUserId()) + ".json";
}

std::string CheckIn::GetCurrentCheckInInfo() const {
    return SimpleFileOperator::loadFromFile(recordPath().c_str());
}

void CheckIn::AddRecordFileForCurrent(const std::string& text) const {
    std::string folder = engine::FileUtils::shared().getWritablePath() + kFolder;
    ::mkdir(folder.c_str(), 0700);  // the owner's only; an existing folder stays as it is
    SimpleFileOperator::saveToFile(recordPath().c_str(), text.c_str());
}

// The result of the removal is ignored, so a user without a cache is not an error.
void CheckIn::RemoveCurrentRecord() const {
    std::remove((engine::FileUtils::shared().getWritablePath() + recordPath()).c_str());
}

// --- the replies ---------------------------------------------------------------------------

void CheckIn::CleanCheckInInfo() {
    *this = CheckIn();
}

void CheckIn::parseGetCheckInData(const std::string& text) {
    Json::Value object;
    if (!hallweb::parseObject(text, object)) return;
    // Runs only after the text has parsed, so a bad reply keeps the old record. It also resets the
    // claim fields and puts currentRewardIndex back to -1, which the search below relies on.
    CleanCheckInInfo();  // nothing of another user's or day's period stays
    status = jsonread::integer(object, "Status");
    message = jsonread::text(object, "Message");
    totalJoinNum = jsonread::integer(object, "TotalJoinNum");
    const Json::Value& list = object["Reward"];
    if (!list.isArray()) return;
    for (const Json::Value& each : list) {
        if (!each.isObject()) continue;
        Reward reward;
        reward.continueJoinNum = jsonread::integer(each, "ContinueJoinNum");
        reward.isCheck = jsonread::boolean(each, "IsCheck");
        reward.isRewarded = jsonread::boolean(each, "IsRewarded");
        reward.itemCode = jsonread::text(each, "ItemCode");
        reward.silverNum = jsonread::integer(each, "SilverNum");
        reward.type = jsonread::integer(each, "Type");
        // The first checked day wins. The size before push_back is the index this reward is about
        // to get, so skipped entries that are not objects don't shift it.
        if (reward.isCheck && currentRewardIndex == -1) {
            currentRewardIndex = static_cast<int>(rewards.size());
        }
        rewards.push_back(reward);
    }
}

void CheckIn::parseAddCheckInData(const std::string& text) {
    Json::Value object;
    if (!hallweb::parseObject(text, object)) return;
    claimStatus = jsonread::integer(object, "Status");
    claimMessage = jsonread::text(object, "Message");
    // For another status claimedSilver keeps its earlier value, so read it only after checking
    // claimStatus.
    if (claimStatus == 1) claimedSilver = jsonread::integer(object, "SilverNum");
}

std::string CheckIn::ModifyCurrentRecord(const std::string& text) {
    Json::Value object;
    if (!hallweb::parseObject(text, object)) return text;
    // Status 3 selects the "checked already" text and, not being 1, keeps the dialog's claim
    // button hidden.
    object["Status"] = 3;
    Json::Value& list = object["Reward"];
    if (list.isArray()) {
        for (Json::Value& each : list) {
            // The type is tested before the key is looked up, because jsoncpp allows a lookup by
            // name only on objects and null.
            if (each.isObject() && each["IsCheck"].isBool() && each["IsCheck"].asBool()) {
                each["IsRewarded"] = true;
                break;
            }
        }
    }
    return Json::StyledWriter().write(object);
}

void CheckIn::OnAddCheckInSucceeded() const {
    std::string cache = GetCurrentCheckInInfo();
    // An absent cache is not created here, as there is no period reply to mark.
    if (!cache.empty()) AddRecordFileForCurrent(ModifyCurrentRecord(cache));
}

// The pointer leads into rewards, so it must not be kept across the next period reply, which
// replaces that vector.
const Reward* CheckIn::currentReward() const {
    if (currentRewardIndex < 0 || currentRewardIndex >= static_cast<int>(rewards.size())) {
        return nullptr;
    }
    return &rewards[currentRewardIndex];
}

CheckInPage checkInPage(const CheckIn& record) {
    const int n = static_cast<int>(record.rewards.size());
    if (n == 0) return {};
    CheckInPage page;
    // Integer division rounds the index down to the start of its page: with 7 rewards and today at
    // index 6, 6 / 5 * 5 gives 5, and the page holds the remaining 2 days.
    if (n >= 6 && record.currentReward()) page.first = record.currentRewardIndex / kPageSize * kPageSize;
    // Day numbers are taken to be consecutive from the first reward: if that is day 1, a page
    // starting at index 5 starts with day 6.
    page.firstDay = record.rewards[0].continueJoinNum + page.first;
    page.count = std::min(kPageSize, n - page.first);
    return page;
}
