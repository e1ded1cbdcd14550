// The user's silver (safe box, salary, pay results and the deposit dialogs), the membership
// check after a purchase, the prop client and the data kept for the promotions.
#include "Classes/hall/core/HallCore.h"

#include "Classes/hall/core/HallListeners.h"
#include "Classes/hall/core/HallServices.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/core/PropRecords.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/Toast.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

#include <climits>
#include <cstring>

namespace {

// Both timers are scheduled on this same object, so each needs its own key to stay apart from the
// other.
constexpr const char* kMemberCheckKey = "HallCore::updateMemberInfo";
constexpr const char* kVipSucceededKey = "HallCore::buyVipSucceeded";
// The notice carries no data. Observers have to read the video task's state from the core, so the
// fields must be set before it is posted.
constexpr const char* kVideoTaskNotice = "GET_MORAVITASK";
constexpr int kEnterRoomDepositEvent = 73;
// One bit among others in the user type, so it is tested with a mask and set with an OR, never
// compared with the whole value.
constexpr int kMemberBit = 0x1;
constexpr int kSpecifyMember = 2;
constexpr int kToastSeconds = 2;

// An amount for a listener: differences of peer words may not fit an int.
int clamped(int64_t value) {
    // For example, 2000000000 less -2000000000 is 4000000000 and comes out as 2147483647; a plain
    // cast could turn such a difference negative.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Uses the engine's running scene rather than the hall scene, so a toast can also appear while no
// hall scene is current. With no running scene the text is dropped.
void toast(const std::string& text, int duration) {
    if (engine::Scene* scene = engine::Director::shared().getRunningScene()) {
        Toast::show(text.c_str(), duration, scene);
    }
}

// Every kind other than PROP_FLOWER gets the egg title, so a further kind of prop needs its own
// case here.
const char* propTitle(int kind) {
    return StringUtils::getStringById(kind == PROP_FLOWER ? "HLS_PLAYERINFO_FLOWER_TITLE"
                                                          : "HLS_PLAYERINFO_EGG_TITLE");
}

}  // namespace

// --- the safe box over the hall connection ---------------------------------------------------

void HallCore::onTransferDeposit(int amount) {
    // This and the next requests only pass the order on. The outcome arrives later, through
    // callbacks such as onTransferSafeDepositSucceed or onTransferSafeDepositNotEnough.
    core_->transferSafeDeposit(amount);
}

void HallCore::onMoveSaveDeposit(int amount, int keyResult) {
    core_->moveSaveDeposit(amount, keyResult);
}

void HallCore::onGetRndKey() {
    core_->getRndKey();
}

// Direction 0 adds the amount, 1 takes it away and any other value leaves the deposit as it is:
// 500 with amount 200 and direction 1 gives 300. Unlike most callbacks this one answers with the
// new deposit. The user's game information must already exist, as it is not tested.
int HallCore::onUpdateDeposit(int amount, int direction) {
    IUserGameInfo* info = core_->getUserGameInfo();
    int64_t deposit = info->getDeposit();
    // The amount is widened before the minus sign, because the negative of the smallest int does
    // not fit an int.
    deposit += direction == 0 ? amount : direction == 1 ? -static_cast<int64_t>(amount) : 0;
    info->setDepoist(clamped(deposit));
    core_->updateUserGameInfo(info);
    return info->getDeposit();
}

void HallCore::onQueryDeposit() {
    core_->querySafeDeposit(core_->getUserId());
}

// --- salary ----------------------------------------------------------------------------------

int HallCore::onQuerySalaryDepositSucceed(int amount) {
    // The salary answers go to the scene or to the delegate, not to both, so the user is not told
    // twice.
    if (scene_) {
        scene_->onQuerySalaryDepositSucceed(amount);
    } else if (delegate_) {
        delegate_->onNotifyQuerySalary(amount);
    }
    return 0;
}

int HallCore::onTakeSalaryDepositSucceed() {
    if (scene_) {
        scene_->onTakeSalaryDepositSucceed();
    } else if (delegate_) {
        delegate_->onNotifyTakeSalary(0);
    }
    return 0;
}

int HallCore::onTakeSalaryDepositNotEnough() {
    if (!scene_ && delegate_) {
        delegate_->onNotifyTakeSalaryFailed(
            StringUtils::getStringById("HLS_TAKESALARYDEPOSIT_NOTENOUGH"));
    }
    return 0;
}

// --- the deposit dialogs (the differences of peer words in 64 bits) ---------------------------

void HallCore::depositNotEnough(int64_t have, int64_t need) {
    // Recorded before the scene is tested, so the event counts even when no dialog can be shown.
    HallEvents::record(kEnterRoomDepositEvent);
    if (!scene_) return;
    // With have 300 and need 1000 the text gets 1000 and 700. The listener for the safe box gets
    // the missing 700, while the one for paying gets the full 1000.
    std::string text = fillString("HLS_DEPOSIT_NOTENOUGH_ROOM", {need, need - have});
    scene_->showDepositNotEnoughDialog(text.c_str(),
                                       MoveSafeBoxDeposit::create(scene_, clamped(need - have)),
                                       StartupSkyPay::create(scene_, clamped(need)));
}

int HallCore::onEnterRoomDepositNotEnough(int have, int need) {
    depositNotEnough(have, need);
    return 0;
}

int HallCore::onGetNewTableDepositNotEnough() {
    // This callback brings no numbers, so the requirement is taken from the current room and the
    // amount held from the current player, who must exist.
    int need = room_ ? room_->getMinDeposit() : 0;
    depositNotEnough(core_->getCurPlayer()->getDeposit(), need);
    return 0;
}

int HallCore::onDepositOverFlow(int first, int second) {
    if (!scene_) return 0;
    // One side is widened first so that the subtraction is done in 64 bits. With first 1200 and
    // second 1000 the excess is 200, and the text takes the limit and then the excess.
    int64_t excess = static_cast<int64_t>(first) - second;
    std::string text = fillString("HLS_DEPOSIT_OVERFLOW_ROOM", {second, excess});
    showDialog(text.c_str(), DepositOverFlow::create(scene_, clamped(excess)),
               OnNegativeClickListener::create());
    return 0;
}

int HallCore::onInputLimitDaily(int first, int second) {
    // The first number counts against the second, the day's limit: 800 of 1000 leaves 200, which
    // the dialog's listener receives. At 1000 of 1000 nothing is left, and the plain text about
    // tomorrow is shown instead; it needs no listener, so it comes before the scene test.
    int64_t left = static_cast<int64_t>(second) - first;
    if (left < 1) return textDialog(fillString("HLS_INPUTLIMIT_TOMORROW", {second}));
    if (!scene_) return 0;
    std::string text = fillString("HLS_INPUTLIMIT_DAILY", {second, left});
    showDialog(text.c_str(), DepositLimitDaily::create(scene_, clamped(left)), nullptr);
    return 0;
}

int HallCore::onKeepDepositLimit(int first, int second) {
    if (!scene_) return 0;
    int64_t over = static_cast<int64_t>(first) - second;
    // The excess comes first in this text, the reverse of onDepositOverFlow: 1500 against 1000
    // fills in 500, 1000.
    std::string text = fillString("HLS_KEEP_DEPOSIT", {over, second});
    showDialog(text.c_str(), KeepDeposit::create(scene_, clamped(over)), nullptr);
    return 0;
}

// --- pay results and the platform currency -------------------------------------------------

int HallCore::onPayResult(_tagPAY_RESULT* record) {
    if (!record) return 0;
    IUserGameInfo* info = core_->getUserGameInfo();
    // The value replaces the old amount and is not added to it. Target 1 is the score; target 0
    // changes the deposit only with pay kind 2. Any other pair changes neither, yet the scene
    // still gets the record. The information is updated first, so the scene's handler reads the
    // new amounts.
    if (record->nTarget == 1) info->setScore(record->nValue);
    if (record->nTarget == 0 && record->nPayKind == 2) info->setDepoist(record->nValue);
    core_->updateUserGameInfo(info);
    return toScene(&HallScene::onPayResult, record);
}

int HallCore::onQueryWealthSucceed(double value) {
    // Only successes come this way. A failed query or exchange reaches the same listener through
    // onErrorInformation, as operation 20 or 25.
    if (PayWrapResultListener* wealth = PayWrapResultListener::shared()) {
        wealth->onQueryWealthResultSucceed(value);
    }
    return 0;
}

int HallCore::onExchangeWealthSucceed() {
    if (PayWrapResultListener* wealth = PayWrapResultListener::shared()) {
        wealth->onExchangeWealthResultSucceed();
    }
    return 0;
}

// --- the membership check after a purchase -------------------------------------------------

void HallCore::updateMemberInfo() {
    // Starts a new round. A user who is not yet a member is asked about through checkMember, and
    // the reply in onUpdateSpecifyUserInfoSucceed either ends the round or schedules the next
    // question.
    memberRetries_ = 0;
    if ((core_->getUserType() & kMemberBit) == 0) {
        checkMember();
        return;
    }
    platform::log("already be vip");
    // The lambda holds a bare this, so the object must outlive the timer or unschedule it. The
    // same goes for the retry timer below.
    engine::Scheduler::shared().scheduleOnce(
        this, kVipSucceededKey, [this](float) { buyVipSucceededLater(); }, kMemberFirstDelay);
}

void HallCore::buyVipSucceededLater() {
    if (PayWrapResultListener* wealth = PayWrapResultListener::shared()) {
        wealth->onBuyVipResultSucceed();
    }
}

void HallCore::checkMember() {
    // Tested again because the membership may have arrived while the retry timer was running; then
    // no request is sent and the round simply stops.
    if ((core_->getUserType() & kMemberBit) == 0) {
        core_->updateUserSpecifyInfo(core_->getUserId(), kSpecifyMember);
    }
}

// Only the third number matters here: it holds the user type bits. With the member bit set, the
// core, the player's record and the room are brought up to date; without it the question is
// repeated until the retries run out.
int HallCore::onUpdateSpecifyUserInfoSucceed(int, int, int third) {
    if (third & kMemberBit) {
        core_->updateUserMemberInfo();
        _tagGAMEPLAYER* player =
            gameData_ ? gameData_->getGamePlayerByUserID(core_->getUserId()) : nullptr;
        if (player) {
            // The OR keeps the other bits of the type. A missing player is only logged, and the
            // refresh below still goes out, with -1 when there is no room.
            player->nUserType |= kMemberBit;
        } else {
            platform::log("gameplayer is NULL");
        }
        platform::log("pay for vip succeed 2");
        core_->refreshMember(core_->getUserId(), room_ ? room_->getRoomId() : -1, third);
        memberRetries_ = 0;
        return 0;
    }
    // The old count is compared and then raised, so the first reply does not use up a retry: if
    // the limit were 3, three more questions would follow and the fourth negative reply would end
    // the round. The count ends above the limit, hence the reset before the failure is reported.
    if (memberRetries_++ < kMemberRetries) {
        engine::Scheduler::shared().scheduleOnce(
            this, kMemberCheckKey, [this](float) { checkMember(); }, kMemberRetryDelay);
        platform::log("updateMemberInfo time: %d", memberRetries_);
        return 0;
    }
    platform::log("Time out");
    memberRetries_ = 0;
    memberCheckFailed();
    return 0;
}

void HallCore::memberCheckFailed() {
    // The scene is the fallback for when no pay listener exists; the return keeps the failure from
    // being reported twice.
    if (PayWrapResultListener* wealth = PayWrapResultListener::shared()) {
        wealth->onBuyVipResultFailed();
        return;
    }
    platform::log("paymain is null");
    toScene(&HallScene::onBuyVipResultFailed);
}

// --- props -----------------------------------------------------------------------------------

int HallCore::onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers) {
    // This method takes over the array, which must come from new[], and frees it at once, so the
    // prop service has to copy what it keeps. A null array is passed with a count of 0, whatever
    // count was given.
    if (PropService* props = PropService::shared()) props->renew(servers ? count : 0, servers);
    delete[] servers;
    return 0;
}

void HallCore::NTF_GetFlowerEggInfo(_tagGetPopularityInfoQuibOK* record) {
    if (gameData_) gameData_->SetPopularityInfo(record);
}

void HallCore::NTF_GetMoraviTask(const _tagMoraviTask* task) {
    if (!task) return;
    videoSeconds_ = task->nSeconds;
    videoValid_ = task->bValid != 0;
    engine::NotificationCenter::shared().postNotification(kVideoTaskNotice);
}

void HallCore::NTF_AwardMoravi(const _tagMoraviAward* award) {
    if (!award) return;
    // Both refusals return before anything is stored, so the prop count and the video task keep
    // their former values and no notice is posted.
    if (award->bSucceeded == 0) {
        toast(StringUtils::getStringById("HLS_MORAVI_SYSTEMERROR"), Toast::kShort);
        return;
    }
    if (award->bValid == 0) {
        toast(StringUtils::getStringById("HLS_MORAVI_TASKINVALID"), Toast::kShort);
        return;
    }
    const char* title = propTitle(award->nKind);
    std::string text = StringUtils::getStringById("HLS_MORAVI_GETPROP");
    text += title;
    text += StringUtils::getStringById("HLS_MORAVI_PROPOWN");
    text += title;
    text += StringUtils::getStringById("HLS_MORAVI_PROPNUM");
    text += std::to_string(award->nCount);
    toast(text, Toast::kShort);
    if (gameData_) {
        gameData_->UpdatePropCount(award->nUserID, static_cast<enPROP_INDEX>(award->nKind),
                                   award->nCount);
    }
    // Always true at this point, since an award with bValid 0 has already returned.
    videoValid_ = award->bValid != 0;
    videoSeconds_ = award->nSeconds;
    engine::NotificationCenter::shared().postNotification(kVideoTaskNotice);
}

void HallCore::NTF_BuyPropOK(const tagBUY_PROP_OK* record) {
    if (!record) return;
    const char* title = propTitle(record->nKind);
    // The text says that the purchase succeeded and how many the user now owns, so nCount is the
    // new total and not the number bought. The title fills both %s places.
    toast(fillText("NTF_BuyPropOK", "购买%s成功, 当前拥有%s数为%d", {title, title, record->nCount}),
          kToastSeconds);
    if (gameData_) {
        gameData_->UpdatePropCount(record->nUserID, static_cast<enPROP_INDEX>(record->nKind),
                                   record->nCount);
    }
}

// --- the phone-credit promotion ----------------------------------------------------------------

void HallCore::setTicketData(const _tagUserHuaFeiTicketData* data) {
    if (!data) return;
    // The record is allocated once and then overwritten by copying, so the caller keeps its own. A
    // null argument leaves the earlier data in place.
    if (!ticket_) ticket_ = std::make_unique<_tagUserHuaFeiTicketData>();
    *ticket_ = *data;
}

bool HallCore::getHuaFeiActRoomPar(std::string& host, std::string& port) const {
    if (!gameData_) return false;
    IRoom* room = getRoomById(gameData_->getConfig().getHuaFeiActRoom());
    // A missing room gives -1 like a room without a port, so the single test below covers both and
    // room is not null after it. The host and port are written only when the answer is true.
    int64_t gamePort = room ? gameServerPort(*room) : -1;
    if (gamePort < 0) return false;
    host = room->getGameIp();
    port = std::to_string(gamePort);
    return true;
}

void HallCore::setHuaFeiBroadcastSvr() {
    // A call made before the areas have arrived leaves the flag unset and can be repeated. Once
    // they are there, one pass is made and later calls do nothing.
    if (broadcastAdded_ || !areas_) return;
    broadcastAdded_ = true;
    for (IArea* area : areas_->objects()) {
        // Only the first room of each area supplies a server; an area with no such room or no
        // usable port is passed over.
        IRoom* first = area->getRooms()->at(0);
        int64_t port = first ? gameServerPort(*first) : -1;
        if (port < 0 || !delegate_) continue;
        delegate_->AddHuaFeiBroadcastSvr(first->getGameIp(), std::to_string(port));
    }
}
