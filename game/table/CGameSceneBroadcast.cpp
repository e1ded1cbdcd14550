// The online table's broadcast bar: other users' phone-credit wins and exchanges relayed by the
// game server, and the reminders of the day's activity window (10, 5, 3 and 1 minutes before
// it opens, and at its opening).
#include <cstdlib>
#include <cstring>

#include "common/kit/PayloadReader.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyNotify.h"
#include "game/table/CResultBBsLayer.h"
#include "game/table/HuaFeiTicket.h"
#include "game/table/KeyFormat.h"
#include "game/table/TableHelpers.h"
#include "platform/base/Clock.h"

namespace {

// Feeds short messages to one bar that is created on first use and found again by its tag. Relayed
// records and the activity's dates become text directly. The reminders run in two stages: a
// periodic check measures how far off today's opening is and, once that is close enough, arms a
// one-shot timer, which then chains itself from one threshold to the next. The stages share
// nextReminder_ and reminderArmed_, and startActivityChecks sets them going.
constexpr int kToUtf8 = 1;
constexpr int kBroadcastZ = 10;
constexpr int kNameAt = 4;
constexpr int kNameBytes = 16;
constexpr int kLottery = 1;
constexpr int kExchange = 2;

// The next reminder for the seconds left before the window opens (0: at the opening).
int reminderFor(long secondsLeft) {
    // The comparisons are strict, so exactly 600 seconds gives 300, and the wait up to the chosen
    // reminder is above zero for any positive input. 45 seconds gives 0.
    if (secondsLeft > 600) return 600;
    if (secondsLeft > 300) return 300;
    if (secondsLeft > 180) return 180;
    if (secondsLeft > 60) return 60;
    return 0;
}

}  // namespace

CResultBBsLayer* CGameScene::broadcastBar() {
    if (auto* bar = dynamic_cast<CResultBBsLayer*>(getChildByTag(kBroadcastTag))) return bar;
    CResultBBsLayer* bar = CResultBBsLayer::create();
    if (!bar) return nullptr;
    // Added hidden, because some callers ask for the bar just to have it in place and have nothing
    // to show yet.
    bar->setVisible(false);
    addChild(bar, kBroadcastZ, kBroadcastTag);
    return bar;
}

void CGameScene::startActivityChecks() {
    // The timer is set before the first check because that check may cancel it; the other way
    // round, a switched-off activity would still be polled.
    schedule(&CGameScene::CheckHuaFeiActTime, static_cast<float>(activityCheckPeriod_));
    CheckHuaFeiActTime(0);
}

// +0 user, +4 name (16 bytes of GBK, not always ended), +20 kind, +24 amount; the receiver
// checked the record's size.
void CGameScene::NTF_HuaFeiBroadcast(const char* record, int length) {
    CResultBBsLayer* bar = broadcastBar();
    if (!record || length < CMyNotify::kBroadcastBytes || !bar) return;
    const PayloadReader reader(record, length);
    const std::string name = reader.text(kNameAt, kNameBytes);
    const std::string shownName = Charset::convert(kToUtf8, name.data(), static_cast<int>(name.size()));
    const int kind = reader.word(20);
    const long value = reseededRandom();
    const char* key = nullptr;
    if (kind == kLottery) {
        key = value % 2 ? "HLS_HUAFEIDUIHUANBROADCAST_LOTTERY_MSG2"
                        : "HLS_HUAFEIDUIHUANBROADCAST_LOTTERY_MSG1";
    } else if (kind == kExchange) {
        static const char* const kExchangeKeys[] = {"HLS_HUAFEIDUIHUANBROADCAST_EXCHANGE_MSG1",
                                                    "HLS_HUAFEIDUIHUANBROADCAST_EXCHANGE_MSG2",
                                                    "HLS_HUAFEIDUIHUANBROADCAST_EXCHANGE_MSG3"};
        key = kExchangeKeys[value % 3];
    }
    // A kind other than the two above leaves the key null, and the record is dropped without a
    // message.
    if (!key) return;
    bar->showMessage(formatKeyText(StringUtils::getStringById(key), {shownName, reader.word(24)}));
}

void CGameScene::HuaFeiLocalBroadcast() {
    CResultBBsLayer* bar = broadcastBar();
    HuaFeiTicketSource* source = HuaFeiTicketSource::shared();
    const int32_t* ticket = source ? source->getHuaFeiTicketData() : nullptr;
    if (!bar || !ticket) return;
    using W = HuaFeiTicketSource;
    bar->showMessage(formatKeyText(
        StringUtils::getStringById("HLS_HUAFEIDUIHUANBROADCAST_OTHER_MSG2"),
        {ticket[W::kStartYear], ticket[W::kStartMonth], ticket[W::kEndYear], ticket[W::kEndMonth],
         ticket[W::kStartHour], ticket[W::kEndHour]}));
}

// Returns true just in phase 1 (before today's window) and phase 2 (inside it), where secondsLeft
// runs to the opening or the closing. Phase 0 is outside the date range, -1 a window that ends
// before it starts, 3 after closing. Without ticket data neither output is touched, so the caller
// must initialise both. For a window of 19:00 to 21:00, 18:50 gives phase 1 with 600, and 20:00
// gives phase 2 with 3600.
bool CGameScene::CalculateHuaFeiActTime(long& secondsLeft, int& phase) {
    broadcastBar();
    HuaFeiTicketSource* source = HuaFeiTicketSource::shared();
    const int32_t* t = source ? source->getHuaFeiTicketTime() : nullptr;
    if (!t) return false;
    using W = HuaFeiTicketSource;
    const long now = static_cast<long>(platform::Clock::time());
    const long periodStart = localMoment(t[W::kStartYear], t[W::kStartMonth], t[W::kStartDay], 0, 0, 0);
    const long periodEnd = localMoment(t[W::kEndYear], t[W::kEndMonth], t[W::kEndDay], 23, 59, 59);
    if (now < periodStart || now > periodEnd) {
        phase = 0;
        return false;
    }
    const std::tm today = platform::Clock::localTime(now);
    const int year = today.tm_year + 1900, month = today.tm_mon + 1, day = today.tm_mday;
    const long windowStart = localMoment(year, month, day, t[W::kStartHour], t[W::kStartMinute], 0);
    const long windowEnd = localMoment(year, month, day, t[W::kEndHour], t[W::kEndMinute], 0);
    // Both moments are built on today's date, so hours that run past midnight, such as 22:00 to
    // 01:00, end up here.
    if (windowEnd < windowStart) {
        phase = -1;
        return false;
    }
    if (now < windowStart) {
        phase = 1;
        secondsLeft = windowStart - now;
        return true;
    }
    if (now < windowEnd) {
        phase = 2;
        secondsLeft = windowEnd - now;
        return true;
    }
    phase = 3;
    return false;
}

void CGameScene::CheckHuaFeiActTime(float) {
    HuaFeiTicketSource* source = HuaFeiTicketSource::shared();
    const int32_t* ticket = source ? source->getHuaFeiTicketTime() : nullptr;
    if (!ticket || ticket[HuaFeiTicketSource::kSwitch] == 0) {
        unschedule(&CGameScene::CheckHuaFeiActTime);
        return;
    }
    broadcastBar();
    long secondsLeft = 0;
    int phase = 0;
    // False also covers a window that has closed for today, so polling ends then too.
    if (!CalculateHuaFeiActTime(secondsLeft, phase)) {
        unschedule(&CGameScene::CheckHuaFeiActTime);
        return;
    }
    // Arms once the opening is at most one check period beyond the stored reminder, as the next
    // check might come too late for it. With a period of 300 and nextReminder_ at 600, 850 seconds
    // left passes, picks 600 and fires in 250 seconds.
    if (reminderArmed_ || secondsLeft > activityCheckPeriod_ + nextReminder_ || phase != 1) return;
    if (secondsLeft <= 0) return;
    nextReminder_ = reminderFor(secondsLeft);
    unschedule(&CGameScene::HuaFeiActTimeRemind);
    scheduleOnce(&CGameScene::HuaFeiActTimeRemind, static_cast<float>(secondsLeft - nextReminder_));
    // The reminder reschedules itself from here on, so later checks must not start a second chain.
    reminderArmed_ = true;
}

void CGameScene::HuaFeiActTimeRemind(float) {
    unschedule(&CGameScene::HuaFeiActTimeRemind);
    CResultBBsLayer* bar = broadcastBar();
    std::string message;
    // nextReminder_ still holds the threshold just reached and moves on after the message is
    // built; 180 is shown as 3 minutes.
    if (nextReminder_ == 0) {
        message = StringUtils::getStringById("HLS_HUAFEIDUIHUANBROADCAST_ACTTIME_MSG3");
    } else if (nextReminder_ == 60 || nextReminder_ == 180 || nextReminder_ == 300 ||
               nextReminder_ == 600) {
        message = formatKeyText(StringUtils::getStringById("HLS_HUAFEIDUIHUANBROADCAST_ACTTIME_MSG1"),
                                {nextReminder_ / 60});
    } else {
        return;
    }
    if (bar) bar->showMessage(message);
    struct Step {
        int from, to;
        float after;
    };
    // Each wait is the gap between two thresholds, such as 120 seconds from 300 to 180. Zero has
    // no entry, which ends the chain.
    static constexpr Step kSteps[] = {{600, 300, 300}, {300, 180, 120}, {180, 60, 120}, {60, 0, 60}};
    for (const Step& step : kSteps) {
        if (step.from != nextReminder_) continue;
        nextReminder_ = step.to;
        scheduleOnce(&CGameScene::HuaFeiActTimeRemind, step.after);
        return;
    }
}
