/*
 * Turns hall callbacks into calls on whatever table scenes and phone-credit object are installed
 * at that moment. Table hooks go through two pointers that the scenes set and clear from outside,
 * so they are tested again on each call. Scene getters and credit senders fetch their shared
 * object anew each time and fall back to null or -1 without one. Level names and dialog texts
 * share one path: a string key is built or passed in, then looked up in the string table. Quick
 * start and the level lookups depend only on their arguments and constants.
 */
#include "Classes/hall/delegate/CMyGameDelegate.h"

#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/delegate/PhoneCredit.h"
#include "Classes/hall/delegate/TableScenes.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/Toast.h"
#include "platform/engine/Director.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using Bounds = std::array<int, CMyGameDelegate::kLevels>;

// Entry i is the lowest score of level i. The values must stay ascending because levelOf()
// searches them by halving, and all kLevels entries must be given: a missing one would become 0 at
// the end and break the order.
constexpr Bounds kPointBounds = {0,     40,    120,   240,    400,    800,    1600,
                                 2560,  3680,  4960,  8560,   18560,  29560,  41560,
                                 54560, 82560, 142560, 206560, 274560, 346560};
// Each bound is 25 times the point bound of the same level, for example 40 and 1000 for level 1.
// The same ordering rule holds.
constexpr Bounds kDepositBounds = {0,       1000,    3000,    6000,    10000,   20000,   40000,
                                   64000,   92000,   124000,  214000,  464000,  739000,  1039000,
                                   1364000, 2064000, 3564000, 5164000, 6864000, 8664000};

// Everything below the second bound is level 0.
int levelOf(const Bounds& bounds, int value) {
    // Finds the first bound above the value; the level is the one before it. A score of 130 stops
    // at 240 (index 3) and gives 2, while exactly 40 stops at 120 and gives 1. Starting at the
    // second bound keeps negative values at level 0, and a value past the last bound reaches end()
    // and gives 19.
    auto above = std::upper_bound(bounds.begin() + 1, bounds.end(), value);
    return static_cast<int>(above - bounds.begin()) - 1;
}

const char* text(const std::string& key) {
    return StringUtils::getStringById(key);
}

// The first room in order that the test accepts, or none.
template <class Accept>
int firstRoom(RefArray<IRoom>& rooms, Accept accept) {
    for (IRoom* room : rooms.objects()) {
        // A room whose id equals kNoRoom is passed over, since returning it would read as "nothing
        // found".
        if (room->getRoomId() != CMyGameDelegate::kNoRoom && accept(room->getOptions()))
            return room->getRoomId();
    }
    return CMyGameDelegate::kNoRoom;
}

}  // namespace

CMyGameDelegate* CMyGameDelegate::sharedGameDelegate() {
    // Never deleted, so the table links can still clear their pointers here late in shutdown.
    static CMyGameDelegate* delegate = new CMyGameDelegate();  // lives for the process
    return delegate;
}

int CMyGameDelegate::pointLevel(int score) {
    return levelOf(kPointBounds, score);
}

int CMyGameDelegate::depositLevel(int deposit) {
    return levelOf(kDepositBounds, deposit);
}

// A score of 130 looks up "G_POINT_LEVEL_2", so the string table needs a key for each level from 0
// to 19.
const char* CMyGameDelegate::getPointLevel(int score) {
    return text("G_POINT_LEVEL_" + std::to_string(pointLevel(score)));
}

const char* CMyGameDelegate::getDepositLevel(int deposit) {
    return text("G_DEPOSIT_LEVEL_" + std::to_string(depositLevel(deposit)));
}

int CMyGameDelegate::GetQuickStartRoomID(RefArray<IRoom>* rooms) {
    // Logged before the null check, so a click counts even when there is no room list.
    HallEvents::log("HALL_CLICK_QUICKSTART");
    if (!rooms) return kNoRoom;
    // Two passes, so a first-choice room late in the list wins over an ordinary one ahead of it.
    // Only when no room has that bit does the second pass take the first room not marked as
    // avoided; kNoRoom comes back if that fails too.
    int chosen = firstRoom(*rooms, [](int options) { return (options & kRoomFirstChoice) != 0; });
    if (chosen != kNoRoom) return chosen;
    return firstRoom(*rooms, [](int options) { return (options & kRoomAvoided) == 0; });
}

// --- the running tables ---------------------------------------------------------------------

void CMyGameDelegate::kickedOff(const char* key) {
    if (!onlineTable) return;
    // disconnect() must leave onlineTable set, because the dialog is opened through the same
    // pointer.
    onlineTable->disconnect();
    onlineTable->showKickedOffDialog(text(key));
}

// The message must be a terminated string, not null: the installed table link measures it with
// strlen.
void CMyGameDelegate::tableToast(const char* message) {
    if (onlineTable) onlineTable->showToast(message, Toast::kShort);
}

void CMyGameDelegate::onNotifyKickedOffAgainLogin() {
    kickedOff("G_LOGON_AGAIN");
}

void CMyGameDelegate::onNotifyKickedOffByAdmin() {
    kickedOff("G_KICKEDOFF_BYADMIN");
}

// Uses currentTable rather than onlineTable, so an offline table is paused as well.
void CMyGameDelegate::onPause() {
    if (currentTable) currentTable->pause();
}

void CMyGameDelegate::onResume() {
    if (currentTable) currentTable->resume();
}

void CMyGameDelegate::onNotifyQuerySalary(int amount) {
    if (onlineTable) onlineTable->updatePlaneSalary(amount);
}

void CMyGameDelegate::onNotifyTakeSalary(int amount) {
    // tableToast() checks the pointer itself; this test protects the direct call at the end.
    if (!onlineTable) return;
    tableToast(text("G_SALARY_GOT"));
    onlineTable->updatePlaneSalary(amount);
}

void CMyGameDelegate::onNotifyTakeGiftFailed(const char* message) {
    tableToast(message);
}

void CMyGameDelegate::onNotifyTakeGiftSucceed(int) {
    tableToast(text("G_GIFT_GOT"));
}

void CMyGameDelegate::onNotifyTakeSalaryFailed(const char* message) {
    tableToast(message);
}

void CMyGameDelegate::onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers) {
    if (onlineTable) onlineTable->onGetAssistSvrOK(count, servers);
}

// --- the game's scenes and texts ------------------------------------------------------------

void CMyGameDelegate::onCreate() {
    StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
}

void CMyGameDelegate::onStart() {
    TableScenes* scenes = TableScenes::shared();
    // Without installed scenes the running scene stays in place.
    engine::Scene* scene = scenes ? scenes->onlineScene() : nullptr;
    if (scene) engine::Director::shared().replaceScene(scene);
}

// Only hands the scene over; unlike onStart(), the switch is left to the caller.
engine::Scene* CMyGameDelegate::getOfflineScene() {
    TableScenes* scenes = TableScenes::shared();
    return scenes ? scenes->offlineScene() : nullptr;
}

engine::Layer* CMyGameDelegate::getSettingLayer() {
    AudioEngine::shareAudioEngine();
    TableScenes* scenes = TableScenes::shared();
    return scenes ? scenes->settingLayer() : nullptr;
}

const char* CMyGameDelegate::getHelpRuleContent() {
    return text("G_HELP_RULE");
}

const char* CMyGameDelegate::getHelpQuestionContent() {
    return text("G_HELP_QUESTION");
}

const char* CMyGameDelegate::getHelpIntroductionContent() {
    return text("G_HELP_INTRODUCTION");
}

// --- the phone-credit connection ------------------------------------------------------------

namespace {

constexpr int kNoConnection = -1;

template <class Call>
int credit(Call call) {
    // The call must yield an int to match kNoConnection, and it runs before credit() returns, so
    // the lambdas below may capture their arguments by reference.
    PhoneCredit* connection = PhoneCredit::shared();
    return connection ? call(*connection) : kNoConnection;
}

}  // namespace

int CMyGameDelegate::SendEnterActSvrInfo(bool wait) {
    return credit([&](PhoneCredit& c) { return c.SendEnterActSvrInfo(wait); });
}

int CMyGameDelegate::SendExchangeHuaFeiInfo(int amount, char* phone, bool wait) {
    return credit([&](PhoneCredit& c) { return c.SendExchangeHuaFeiInfo(amount, phone, wait); });
}

int CMyGameDelegate::SendHuaFeiTicketLotteryInfo(bool wait) {
    return credit([&](PhoneCredit& c) { return c.SendHuaFeiTicketLotteryInfo(wait); });
}

int CMyGameDelegate::SendUserEnterActPageInfo(bool wait) {
    return credit([&](PhoneCredit& c) { return c.SendUserEnterActPageInfo(wait); });
}

void CMyGameDelegate::SetHuaFeiActObj(IHuaFeiActRequest* listener) {
    // The comma drops the call's own result and yields the int that credit() needs.
    credit([&](PhoneCredit& c) { return c.setListener(listener), 0; });
}

void CMyGameDelegate::setHuaFeiConnectTarget(const std::string& host, const std::string& port) {
    credit([&](PhoneCredit& c) { return c.setConnectPar(host, port), 0; });
}

int CMyGameDelegate::HuaFeiActSvrConnect() {
    return credit([](PhoneCredit& c) { return c.connect(); });
}

void CMyGameDelegate::HuaFeiActSvrDisConnect() {
    credit([](PhoneCredit& c) { return c.release(), 0; });
}

int CMyGameDelegate::AddHuaFeiBroadcastSvr(const std::string& host, const std::string& port) {
    return credit([&](PhoneCredit& c) { return c.addSvr(host, port); });
}

void CMyGameDelegate::SendHuaFeiBroadcastInfo(int kind, int amount, bool wait) {
    // With no connection installed the broadcast is dropped, and the caller gets no sign of it.
    credit([&](PhoneCredit& c) { return c.SendHuaFeiActInfoBroadcast(kind, amount, wait), 0; });
}

void CMyGameDelegate::CloseBroadcastSvrConnect() {
    credit([](PhoneCredit& c) { return c.disconnectBroadcastSvr(), 0; });
}
