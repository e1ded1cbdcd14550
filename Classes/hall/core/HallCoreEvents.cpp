// Where each hall event goes: the current hall scene's handler, a dialog on that scene, or the
// game delegate while no hall scene is current. Every callback answers 0 (handled).
#include "Classes/hall/core/HallCore.h"

#include "Classes/hall/core/HallListeners.h"
#include "Classes/hall/core/HallServices.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "common/session/GameData.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"

#include <cstring>

namespace {

// This code goes to the wealth listener with either failed operation, so the listener tells the
// cause apart only by the text passed beside it.
constexpr int kOperationFailed = 10100;

// The length is an upper bound, not the exact size: strnlen stops at the first NUL, so padding
// after a terminator is not converted, and a buffer with no terminator is read for at most length
// bytes. With length 64 and "abc" followed by NULs, 3 bytes are converted. Null or a length of
// zero or less gives an empty string.
std::string utf8(const char* gbk, int length) {
    if (!gbk || length <= 0) return "";
    return Charset::convert(Charset::kGbkToUtf8, gbk, static_cast<int>(strnlen(gbk, length)));
}

// Without every tag that runs from a "<" to the next ">".
std::string withoutTags(const std::string& text) {
    // For "<b>Hi</b> all" the loop drops both tags and gives "Hi all". The search is by byte,
    // which suits UTF-8, where no byte of a longer character can equal "<" or ">". Each round
    // moves past a ">", so the loop must end.
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t open = text.find('<', at);
        if (open == std::string::npos) return out + text.substr(at);
        size_t close = text.find('>', open);
        // A "<" that is never closed is not a tag, so the rest of the text is kept with it:
        // "a<b>c<d" gives "ac<d".
        if (close == std::string::npos) return out + text.substr(at);
        out += text.substr(at, open - at);
        at = close + 1;
    }
    return out;
}

}  // namespace

// Shared by the refusals that end the session. The caller's template argument picks the listener
// attached to the dialog, and each listener type needs a create that takes the scene. The logout
// happens even when no scene is current; only the dialog depends on the scene.
template <class Listener>
int HallCore::logoutDialog(const char* key) {
    logout();
    if (scene_) showDialog(StringUtils::getStringById(key), Listener::create(scene_), nullptr);
    return 0;
}

// The text under the key must take six values in this order: year, month, day, hour, minute,
// second. The tm fields count years from 1900 and months from 0, so 124 and 0 have to become 2024
// and 1 before they are shown.
std::string HallCore::localTimeText(const char* key, int time) const {
    std::tm t = platform::Clock::localTime(time);
    return fillString(key,
                      {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec});
}

// --- connections and texts ---------------------------------------------------------------

int HallCore::onRoomSocketConnected() {
    // The request to enter waits for this callback because it needs the room connection. If no
    // room is set by then, the event is dropped.
    if (room_) core_->enterRoom(room_->getAreaId(), room_->getRoomId(), room_->getGameVid());
    return 0;
}

int HallCore::onRoomSocketError() {
    return toScene(&HallScene::processConnectError);
}

int HallCore::onHallSocketError() {
    platform::log("HallCore::onHallSocketError()");
    // The mark is set before the scene hears of the error, so its handler already finds the hall
    // lost. A room socket error ends in the same handler but leaves the mark alone, and that is
    // how the two cases can be told apart. A successful logon clears it.
    setFlag(kHallLost);
    return toScene(&HallScene::processConnectError);
}

int HallCore::onHideWaitingProcess() {
    return toScene(&HallScene::hideWaitingProcess);
}

int HallCore::onShowWaitingProcess(int operation, float delay, float timeOut) {
    // The order changes here: the operation comes first in this callback but last in the scene's
    // method.
    return toScene(&HallScene::showWaitingProcess, delay, timeOut, operation);
}

// Whatever the operation, the user gets a dialog. Operations 20 and 25 are also reported as a
// failed wealth query and a failed exchange, before the dialog, because their requester waits on
// the listener and not on the scene. The listener gets a pointer into a local string, so it must
// copy the text if it keeps it.
int HallCore::onErrorInformation(int operation, const char* text, int length) {
    std::string shown = utf8(text, length);
    if (PayWrapResultListener* wealth = PayWrapResultListener::shared()) {
        if (operation == 20) wealth->onQueryWealthResultFailed(kOperationFailed, shown.c_str());
        if (operation == 25) wealth->onExchangeWealthResultFailed(kOperationFailed, shown.c_str());
    }
    return textDialog(shown);
}

int HallCore::onAdminMsgToRoom(const char* text, int length) {
    // This goes to the delegate even while a hall scene is current; the scene is not told. The
    // pointer is into a temporary string that dies when the call returns, so a delegate that keeps
    // the text must copy it.
    if (delegate_) delegate_->onNotifyAdminMsgToRoom(withoutTags(utf8(text, length)).c_str());
    return 0;
}

int HallCore::onRoomForbidIp(const char* text, int length) {
    return textDialog(utf8(text, length));
}

int HallCore::onOtherMessage(const char* text) {
    // Null becomes an empty text because a std::string must not be built from a null pointer.
    // Unlike the messages above, these bytes are passed on without conversion from GBK.
    return textDialog(text ? text : "");
}

// --- successes ---------------------------------------------------------------------------

int HallCore::onLogonSucceed() {
    // A new logon also drops the version mark, so the version counts as checked again only after
    // the next onCheckVersionSucceed. The flags are changed before the scene is called, so its
    // handler sees the new state.
    clearFlag(kHallLost | kVersionChecked);
    setFlag(kLoggedOn);
    return toScene(&HallScene::onLogonSucceed);
}

int HallCore::onQuerySafeDepositSucceed(int amount, int second) {
    return toScene(&HallScene::onQuerySafeDepositSucceed, amount, second);
}

int HallCore::onQueryBackDepositSucceed(int amount) {
    return toScene(&HallScene::onQueryBackDepositSucceed, amount);
}

int HallCore::onMoveSafeDepositSucceed() {
    return toScene(&HallScene::onMoveSafeDepositSucceed);
}

int HallCore::onMoveBackDepositSucceed() {
    return toScene(&HallScene::onMoveBackDepositSucceed);
}

int HallCore::onTransferSafeDepositSucceed() {
    return toScene(&HallScene::onTransferSafeDepositSucceed);
}

int HallCore::onTransferBackDepositSucceed() {
    return toScene(&HallScene::onTransferBackDepositSucceed);
}

int HallCore::onGetRndKeySucceed(int key) {
    return toScene(&HallScene::onGetRndKeySucceed, key);
}

// Offline play chosen on the loading scene ends once the hall answers, so that the lobby
// fetches the areas again.
int HallCore::onCheckVersionSucceed() {
    setFlag(kVersionChecked);
    offline_ = false;
    return toScene(&HallScene::onCheckVersionSucceed);
}

int HallCore::onQueryUserNameSucceed() {
    return toScene(&HallScene::onQueryUserNameSucceed);
}

int HallCore::onModifyUserNameSucceed() {
    return toScene(&HallScene::onModifyUserNameSucceed);
}

int HallCore::onQueryUserGameInfoSucceed() {
    // Set before the call below, so the scene's handler already finds the information marked as
    // fresh.
    setFlag(kGameInfoFresh);
    return toScene(&HallScene::onQueryUserGameInfoSucceed);
}

int HallCore::onGetNewTableSucceed(int table, int chair) {
    // The scene's handler is passed neither number, so they have to be in the game data before it
    // runs. They are stored even when no scene is current, and lost when there is no game data.
    if (gameData_) {
        gameData_->setTableNo(table);
        gameData_->setChairNo(chair);
    }
    return toScene(&HallScene::onGetNewTableSucceed);
}

int HallCore::onAskEnterGameSucceed(int table, int chair) {
    // The answer carries a table and a chair just as a new table does, so it takes the same path,
    // and the scene cannot tell the two apart.
    return onGetNewTableSucceed(table, chair);
}

int HallCore::onGetWebSignSucceed(const char* url) {
    // The listener is built on the scene and carries the address to open, so without a scene there
    // is nothing to show and the address is dropped.
    if (!scene_) return 0;
    showDialog(StringUtils::getStringById("HLS_LOGON_NEED_ACTIVATE"),
               ActiveListener::create(scene_, url), OnNegativeClickListener::create());
    return 0;
}

int HallCore::onResetPasswordSucceed() {
    return toScene(&HallScene::onResetPasswordSucceed);
}

int HallCore::onRegNickInfoSucceed() {
    return toScene(&HallScene::onRegNickInfoSucceed);
}

int HallCore::onQuickSignUpSucceed(const char* name, const char* password, int kind) {
    // The name and password from the callback feed a full sign-up with the recommender's ID. This
    // step itself tells the scene nothing.
    signUp(name, password, 0, getRecommenderID(), kind);
    return 0;
}

int HallCore::onQueryMemberSucceed(int first, int second, int third) {
    platform::log("begin:%d", first);
    platform::log("begin:%d", second);
    return toScene(&HallScene::onQueryMemberSucceed, first, second, third);
}

int HallCore::onNotQuickRegUser() {
    core_->setLastGbName(core_->getLoginingGbName().c_str());
    return dialog("HLS_NOT_QUICK_SIGNUP");
}

int HallCore::onEnterRoomOk() {
    return toScene(&HallScene::onEnterRoomOk);
}

int HallCore::onEnterCloakingRoomOk() {
    return toScene(&HallScene::onEnterCloakingRoomOk);
}

int HallCore::onKickedOffByAdmin() {
    // Only the flag is cleared here, whereas onKickedOffLogonAgain below goes through the whole
    // logout. The scene and the delegate are alternatives: the delegate hears of it only when no
    // scene is there to show the dialog.
    clearFlag(kLoggedOn);
    if (scene_) {
        showDialog(StringUtils::getStringById("HLS_KICKEDOFF_BYADMIN"), KickedOff::create(scene_),
                   nullptr);
    } else if (delegate_) {
        delegate_->onNotifyKickedOffByAdmin();
    }
    return 0;
}

int HallCore::onKickedOffLogonAgain() {
    // The logout comes first and does not depend on who is there to be told, so the session is
    // over before the dialog or the delegate's notice appears.
    logout();
    if (scene_) {
        showDialog(StringUtils::getStringById("HLS_LOGON_AGAIN"), KickedOff::create(scene_),
                   nullptr);
    } else if (delegate_) {
        delegate_->onNotifyKickedOffAgainLogin();
    }
    return 0;
}

int HallCore::onRegUserOk() {
    // Set first, so the scene's handler can already see that the sign-up went through.
    setFlag(kSignedUp);
    return toScene(&HallScene::onRegUserOk);
}

int HallCore::onGetGameLevelOk(const char* text) {
    if (gameData_) gameData_->onGetLevel(text);
    return 0;
}

// --- refusals and notices ----------------------------------------------------------------

int HallCore::onServiceBusy() {
    return dialog("HLS_ROOMSERVER_BUSY");
}

int HallCore::onForbidEnterRoom(int time) {
    return textDialog(localTimeText("HLS_ENTERROOM_FORBIDDEN", time));
}

int HallCore::onRoomNeedDXXW(int room) {
    if (!scene_) return 0;
    showDialog(StringUtils::getStringById("HLS_ROOM_NEED_DXXW"), RoomNeedDXXW::create(scene_, room),
               nullptr);
    return 0;
}

// Gives an empty name instead of failing, so a message with an unknown level is still shown, with
// a gap. Two limits apply: the level must be from 0 to 20 and must also lie inside the list. With
// 10 names loaded, level 12 passes the first test and is stopped by the second.
std::string HallCore::levelName(int level) const {
    if (!gameData_ || level < 0 || level > 20) return "";
    const std::vector<std::string>& names = gameData_->getLevelNames();
    return static_cast<size_t>(level) < names.size() ? names[static_cast<size_t>(level)] : "";
}

int HallCore::onLevelNotEnough(int have, int need) {
    // The callback gives the user's level first, but the text takes the required one first: have 3
    // and need 5 fill in the name of level 5, then that of level 3.
    return textDialog(fillString("HLS_LEVEL_NOTENOUGH_ROOM", {levelName(need), levelName(have)}));
}

int HallCore::onMoveSafeDepositNotEnough() {
    return dialog("HLS_MOVESAFEDEPOSIT_NOTENOUGH");
}

int HallCore::onMoveBackDepositNotEnough() {
    return dialog("HLS_MOVESAFEDEPOSIT_NOTENOUGH");
}

int HallCore::onTransferSafeDepositNotEnough() {
    return dialog("HLS_DEPOSIT_NOTENOUGH");
}

int HallCore::onTransferBackDepositNotEnough() {
    return dialog("HLS_DEPOSIT_NOTENOUGH");
}

int HallCore::onMoveSafeDepositInvalidParam() {
    return dialog("HLS_SECUREPWD_KEY_ERROR");
}

int HallCore::onMoveBackDepositInvalidParam() {
    return dialog("HLS_SECUREPWD_KEY_ERROR");
}

int HallCore::onPlayingGame() {
    return dialog("HLS_PLAYING_GAME_NOTTRANS");
}

int HallCore::onMoveSafeDepositContinuePwdWrong() {
    return dialog("HLS_CONTINUE_SECUREPWDERROR_TAKEDEPOSIT");
}

int HallCore::onLogonContinuePwdWrong() {
    return dialog("HLS_CONTINUE_PWDWRONG");
}

int HallCore::onSignUpObjectExist() {
    return toScene(&HallScene::onSignUpObjectExist);
}

int HallCore::onQuickSignUpObjectExist() {
    // Quick and ordinary sign-up share one scene handler for a name already taken, so that handler
    // must suit both.
    return toScene(&HallScene::onSignUpObjectExist);
}

int HallCore::onModifyUserNameObjectExist() {
    return toScene(&HallScene::onModifyUserNameObjectExist);
}

int HallCore::onEnterRoomObjectExist() {
    return dialog("HLS_ENTERROOM_AGAIN");
}

int HallCore::onContinueReg() {
    return toScene(&HallScene::onContinueReg);
}

// From here to onEnterRoomNoThisFunction each refusal only picks a fixed text: these methods
// change no flag and fill in no value. A refusal that has to end the session belongs with the
// logoutDialog group below instead.
int HallCore::onForbidWord() {
    return dialog("HLS_USERNAME_RESERVED");
}
int HallCore::onInvalidWord() {
    return dialog("HLS_REG_INVALID_WORD");
}
int HallCore::onRoomFull() {
    return dialog("HLS_ROOM_FULL");
}
int HallCore::onRoomNotExist() {
    return dialog("HLS_ROOM_NOT_EXIST");
}
int HallCore::onNoRightsToEnter() {
    return dialog("HLS_NORIGHTS_TO_ENTER");
}
int HallCore::onNoChairs() {
    return dialog("HLS_NO_CHAIRS");
}
int HallCore::onForbidSameHardId() {
    return dialog("HLS_FORBID_SAMEHARDID");
}
int HallCore::onForbidSameIpInRoom() {
    return dialog("HLS_FORBID_SAMEIP_ROOM");
}
int HallCore::onIpForbidden() {
    return dialog("HLS_FORBID_SAMEIP_DXXW");
}
int HallCore::onScreenNotEnough() {
    return dialog("HLS_SCREEN_NOTENOUGH");
}
int HallCore::onWinSystemNotEnough() {
    return dialog("HLS_WINSYSTEM_NOTENOUGH");
}
int HallCore::onWinSystemNotSupport() {
    return dialog("HLS_WINSYSTEM_NOTSUPPORT");
}
int HallCore::onForbidNoDianXinIp() {
    return dialog("HLS_FORBID_NODIANXINIP");
}
int HallCore::onRoomDianXin() {
    return dialog("HLS_NO_PERMISSION_ROOM");
}
int HallCore::onForbidProxy() {
    return dialog("HLS_ROOM_FORBID_PROXY");
}
int HallCore::onForbidVirtual() {
    return dialog("HLS_ROOM_FORBID_VIRTUAL");
}
int HallCore::onMatchScoreNotEnough() {
    return dialog("HLS_NO_PROMOTION");
}
int HallCore::onRoomNeedSignup() {
    return dialog("HLS_ROOM_NEEDSIGNUP");
}
int HallCore::onMatchFinished() {
    return dialog("HLS_MATCH_FINISHED");
}
int HallCore::onNotMobileUser() {
    return dialog("HLS_NOT_MOBILE_USER");
}
int HallCore::onGetRndKeyObjectNotExsit() {
    return dialog("HLS_OBJECT_NOT_EXIST");
}
int HallCore::onMoveSafeDepositObjectNotExsit() {
    return dialog("HLS_CHECK_USER_NAME");
}
int HallCore::onMoveBackDepositObjectNotExsit() {
    return dialog("HLS_CHECK_USER_NAME");
}
int HallCore::onMoveResetPasswordObjectNotExsit() {
    return dialog("HLS_USERNAME_NOT_EXIST");
}
int HallCore::onSignUpObjectNotExsit() {
    return dialog("HLS_OBJECT_NOT_EXIST");
}
int HallCore::onPlayScoreNotEnough() {
    return dialog("HLS_ROOMSCORE_NOTENOUGH2");
}
int HallCore::onUserLocked() {
    return dialog("HLS_USER_LOCKED");
}
int HallCore::onUserForbidden() {
    return dialog("HLS_USER_FORBIDDEN");
}
int HallCore::onSystemLocked() {
    return dialog("HLS_LOGON_LOCKED");
}
int HallCore::onForbidExpiration() {
    return dialog("HLS_FORBID_EXPIRATION");
}
int HallCore::onEnterRoomNoThisFunction() {
    return dialog("HLS_ROOM_NOT_SUPPORT_MOBILE_USER");
}

// This answer and the three HardId mismatches below log the user out before the dialog is shown.
// They differ only in text and listener, and the two that share HardidMismatchListener must
// therefore be able to share what follows the dialog.
int HallCore::onNeedLogon() {
    return logoutDialog<ConnectErrorListener>("HLS_NEED_LOGON");
}

int HallCore::onResetPasswordHardIdMisMatch() {
    return logoutDialog<HardidMismatchListener>("HLS_NOT_SIGNUP_DEVICE");
}

int HallCore::onLoginHardIdMisMatch() {
    return logoutDialog<LogonHardidMismatchListener>("HLS_BINDUSER_ALREADY");
}

int HallCore::onEnterRoomHardIdMisMatch() {
    return logoutDialog<HardidMismatchListener>("HLS_HARDID_MISMATCH");
}

int HallCore::onBoutNotEnough(int bouts) {
    return textDialog(fillString("HLS_OUTPUT_BOUT_NOTENOUGH", {bouts}));
}

int HallCore::onTimeCostNotEnough(int seconds) {
    // The number goes into the text unconverted, so the unit named in the text has to match the
    // unit of the callback.
    return textDialog(fillString("HLS_OUTPUT_TIMECOST_NOTENOUGH", {seconds}));
}

int HallCore::onQueryUserNameObjectNotExsit() {
    return toScene(&HallScene::onQueryUserNameObjectNotExsit);
}

int HallCore::onLoginObjectNotExsit() {
    return toScene(&HallScene::onLoginObjectNotExsit);
}

int HallCore::onForbidUnexpiration(int time) {
    return textDialog(localTimeText("HLS_FORBID_UNEXPIRATION", time));
}

int HallCore::onExperienceNotEnough(int have, int need) {
    // Here and in the two score messages below, the callback's order is turned round, because the
    // text names the required amount or the limit first: have 40 and need 100 are filled in as
    // 100, 40.
    return textDialog(fillString("HLS_EXPERIENCE_NOTENOUGH", {need, have}));
}

int HallCore::onSocreNotEnough(int have, int need) {
    return textDialog(fillString("HLS_ROOMSCORE_NOTENOUGH", {need, have}));
}

int HallCore::onScoreOverflow(int have, int limit) {
    return textDialog(fillString("HLS_ROOMSCORE_OVERFLOW", {limit, have}));
}

// The numbers belong to the callback's signature, but this text has no place for them, so they
// stay unnamed.
int HallCore::onPlayScoreOverflow(int, int) {
    return dialog("HLS_ROOMSCORE_OVERFLOW2");
}

int HallCore::onForbidProxyIp(int address) {
    // Copying the bytes in memory order gives the same result on any byte order of the machine.
    // They must be unsigned: with a signed char a byte of 200 would be printed as -56.
    unsigned char b[4];
    std::memcpy(b, &address, 4);  // network order: the first byte is the first number
    std::string dotted = std::to_string(b[0]) + "." + std::to_string(b[1]) + "." +
                         std::to_string(b[2]) + "." + std::to_string(b[3]);
    return textDialog(fillString("HLS_ROOM_FORBID_PROXYIP", {dotted}));
}

int HallCore::onUpdateSpecifyUserInfoDataError() {
    return toScene(&HallScene::onUpdateSpecifyUserInfoDataError);
}

int HallCore::onLoginPasswordWrong() {
    return toScene(&HallScene::onLoginPasswordWrong);
}

// The three welfare callbacks return nothing, so the 0 from toScene is simply dropped.
void HallCore::onQueryWelfareConfigComplete(int first, int second) {
    toScene(&HallScene::onQueryWelfareConfigComplete, first, second);
}

void HallCore::onQueryWelfarePresentCountComplete() {
    toScene(&HallScene::onQueryWelfarePresentCountComplete);
}

void HallCore::onQueryApplyWelfareComplete(int result) {
    toScene(&HallScene::onQueryApplyWelfareComplete, result);
}
