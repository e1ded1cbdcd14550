/*
 * Reads three JSON answers into the relief-money record and decides from it what the lobby shows.
 * The count and the limits must be read before decide runs, as it compares the deposits with them.
 * The state left in the record then selects the number for the dialog.
 */
#include "Classes/hall/scenes/WelfareState.h"

#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/config/JsonRead.h"

#include <json/value.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace welfare {
namespace {

// A string holding an integer, read within an int.
int intText(const Json::Value& object, const char* name) {
    const Json::Value& value = object[name];
    if (value.isInt()) return value.asInt();
    if (!value.isString()) return 0;
    // Reads leading digits, so "12abc" gives 12 and "abc" gives 0; "3000000000" is held at
    // 2147483647.
    long long number = std::strtoll(value.asCString(), nullptr, 10);
    return number > INT32_MAX ? INT32_MAX : number < INT32_MIN ? INT32_MIN : static_cast<int>(number);
}

}  // namespace

bool readPresentCount(Welfare& welfare, const std::string& body) {
    Json::Value object;
    if (!hallweb::parseObject(body, object)) return false;
    welfare.count = jsonread::integer(object, "Count");
    welfare.receivable = object["status"].isBool() && object["status"].asBool();
    welfare.floorRewardCount = intText(object, "floorRewardCount");
    welfare.floorRewardUserCount = intText(object, "floorRewardUserCount");
    return true;
}

bool readConfig(Welfare& welfare, const std::string& body, int& status) {
    Json::Value object;
    if (!hallweb::parseObject(body, object)) return false;
    const Json::Value& limit = object["Limit"];
    // Without a "Limit" object the limits read earlier stay in force, and the status is still
    // read.
    if (limit.isObject()) {
        welfare.dailyLimit = jsonread::integer(limit, "DailyLimitNum");
        welfare.upperLimit = jsonread::integer(limit, "UpperLimit");
        welfare.lowerLimit = jsonread::integer(limit, "LowerLimit");
    }
    status = jsonread::integer(object, "Status");
    return true;
}

bool readApply(const std::string& body, int& status) {
    Json::Value object;
    if (!hallweb::parseObject(body, object)) return false;
    status = jsonread::integer(object, "status");
    return true;
}

Show decide(Welfare& welfare, int gameDeposit, int safeDeposit) {
    const int64_t money = int64_t{gameDeposit} + safeDeposit;
    // Must be read before the state is overwritten below: it tells a button press from a
    // background check.
    const bool pressed = welfare.state == kChecking;
    const bool poor = money < welfare.lowerLimit;
    Show show;
    if (welfare.count > 0 && poor && welfare.receivable) {
        welfare.state = kEligible;
        show = pressed ? Show::kDialog : Show::kNotice;
    } else if (pressed) {
        // The order matters: no receipts left wins over the money test. With a lower limit of
        // 1000, one receipt left and receivable false, 800 gives kRefusedToday and 1000 gives
        // kTooRich.
        welfare.state = welfare.count <= 0 ? kUsedUp : poor ? kRefusedToday : kTooRich;
        show = Show::kDialog;
    } else {
        welfare.state = kTooRich;
        show = Show::kNoNotice;
    }
    // The permission serves one decision; readPresentCount must set it again before another can be
    // eligible.
    welfare.receivable = false;
    return show;
}

int dialogCount(const Welfare& welfare) {
    return welfare.state == kTooRich || welfare.state == kUsedUp ? welfare.dailyLimit
                                                                 : welfare.count;
}

}  // namespace welfare
