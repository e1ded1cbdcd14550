// The dispatch of every hall and room message by its id. A handler reads only what the
// payload holds: a record shorter than the handler reads is dropped with a log and the user
// sees the text of 10100; counts are bounded by the payload; texts end inside their field
// and the payload.
#include "Classes/hall/core/CoreImpl.h"

#include "Classes/hall/core/HallStorage.h"
#include "Classes/hall/core/ICoreDelegate.h"
#include "common/kit/PayloadReader.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"

#include <string>

namespace {

// The text of this id is shown in place of the message's own when a record is too short.
constexpr int kOperationFailed = 10100;
// The length word at 68 ends where the text begins, at 72.
constexpr size_t kAdminLengthOffset = 68;
constexpr size_t kAdminTextOffset = 72;
constexpr size_t kLevelTextOffset = 4;
// The reply is the room record followed by the filled part of the player, not by a whole
// _tagPLAYER, so sizeof(_tagPLAYER) must not be used here.
constexpr size_t kEnterRecordSize = sizeof(_tagENTER_ROOM_OK) + _tagPLAYER::kFilledBytes;

}  // namespace

// Entry point for a received message. The delegate is tested once here, and the handlers below use
// delegate_ without testing it again, so they must be reached through this method. Each handler
// returns an outcome: kHandled ends the matter, kFallback shows the text of the message's own id,
// and kShort shows the text of 10100.
void CoreImpl::dispatch(bool fromRoom, int requestId, int operation, const char* data, int length) {
    if (!delegate_) return;
    PayloadReader payload(data, length);
    switch (dispatchById(fromRoom, requestId, operation, payload)) {
        case Outcome::kHandled:
            break;
        case Outcome::kFallback:
            fallback(requestId);
            break;
        case Outcome::kShort:
            fallback(kOperationFailed);
            break;
    }
}

// An id whose text is null or empty shows nothing. delegate_ is tested again because handlers have
// already called out to it by the time this runs.
void CoreImpl::fallback(int requestId) {
    const char* text = StringUtils::getReturnString(requestId);
    if (text && *text && delegate_) delegate_->onOtherMessage(text);
}

// Returns true when the handler must stop, after writing the log line. Handlers that use read()
// call it after a failed read, for the log alone.
bool CoreImpl::lacks(const PayloadReader& payload, size_t need, int requestId, int operation) {
    if (payload.holds(need)) return false;
    platform::log("CoreImpl: message %d (operation %d) dropped: %d bytes, %zu needed", requestId,
                  operation, payload.length(), need);
    return true;
}

namespace {

// Messages read by their id alone: the callback, with no word, the first word or the first two
// of the payload, and whether the result text of the id follows it.
template <class Callback>
struct ById {
    int id;
    // The answer of the callback becomes the outcome through said(), unless thenText is set.
    Callback callback;
    // When set, the callback's answer is ignored and the text of the id is shown after it. For
    // 60100, onUserLocked() runs first and then the text of 60100 appears.
    bool thenText;
};
using Plain = ById<int (ICoreDelegate::*)()>;
using OneWord = ById<int (ICoreDelegate::*)(int)>;
using TwoWords = ById<int (ICoreDelegate::*)(int, int)>;

// These messages need no payload, so no length is checked. dispatchById() searches the tables
// before its switch, so an id added here would hide a case with the same number. The order of the
// entries does not matter while each id appears once; two ids may share a callback, as 50839 and
// 80104 do.
const Plain kPlain[] = {
    {1010, &ICoreDelegate::onUpdateSpecifyUserInfoDataError, false},
    {1020, &ICoreDelegate::onLoginPasswordWrong, false},
    {50839, &ICoreDelegate::onKickedOffByAdmin, false},
    {60009, &ICoreDelegate::onRoomFull, false},
    {60010, &ICoreDelegate::onNoChairs, false},
    {60012, &ICoreDelegate::onIpForbidden, false},
    {60013, &ICoreDelegate::onContinueReg, false},
    {60014, &ICoreDelegate::onNoRightsToEnter, false},
    {60018, &ICoreDelegate::onPlayingGame, false},
    {60019, &ICoreDelegate::onSystemLocked, true},
    {60020, &ICoreDelegate::onForbidWord, false},
    {60032, &ICoreDelegate::onInvalidWord, false},
    {60039, &ICoreDelegate::onNeedLogon, false},
    {60040, &ICoreDelegate::onRoomNotExist, false},
    {60045, &ICoreDelegate::onForbidNoDianXinIp, false},
    {60047, &ICoreDelegate::onForbidSameHardId, false},
    {60048, &ICoreDelegate::onForbidSameIpInRoom, false},
    {60051, &ICoreDelegate::onRoomDianXin, false},
    {60053, &ICoreDelegate::onWinSystemNotEnough, false},
    {60054, &ICoreDelegate::onWinSystemNotSupport, false},
    {60056, &ICoreDelegate::onForbidProxy, false},
    {60074, &ICoreDelegate::onRoomNeedSignup, false},
    {60075, &ICoreDelegate::onMatchScoreNotEnough, false},
    {60083, &ICoreDelegate::onForbidVirtual, false},
    {60085, &ICoreDelegate::onNotMobileUser, false},
    {60087, &ICoreDelegate::onServiceBusy, false},
    {60093, &ICoreDelegate::onNotQuickRegUser, false},
    {60100, &ICoreDelegate::onUserLocked, true},
    {60101, &ICoreDelegate::onUserForbidden, true},
    {60102, &ICoreDelegate::onForbidExpiration, true},
    {80103, &ICoreDelegate::onKickedOffLogonAgain, false},
    {80104, &ICoreDelegate::onKickedOffByAdmin, false},
    {111150, &ICoreDelegate::onMatchFinished, false},
};

// The payload must hold 4 bytes, and the word at 0 is passed on. A callback that takes a word
// belongs here even if the delegate ignores the value, since the member pointer type must match.
const OneWord kOneWord[] = {
    {60041, &ICoreDelegate::onRoomNeedDXXW, false},
    {60046, &ICoreDelegate::onForbidEnterRoom, false},
    {60066, &ICoreDelegate::onForbidProxyIp, true},
    {60070, &ICoreDelegate::onBoutNotEnough, false},
    {60071, &ICoreDelegate::onTimeCostNotEnough, false},
    {60103, &ICoreDelegate::onForbidUnexpiration, false},
};

// The payload must hold 8 bytes; the words at 0 and 4 are passed in that order.
const TwoWords kTwoWords[] = {
    {60006, &ICoreDelegate::onExperienceNotEnough, false},
    {60008, &ICoreDelegate::onLevelNotEnough, false},
    {60030, &ICoreDelegate::onDepositOverFlow, false},
    {60036, &ICoreDelegate::onSocreNotEnough, false},
    {60037, &ICoreDelegate::onScoreOverflow, true},
    {60068, &ICoreDelegate::onPlayScoreOverflow, true},
    {60092, &ICoreDelegate::onKeepDepositLimit, false},
};

// The array's length is deduced from the table, so entries can be added without changing a count.
// Null means the id is not in this table, and the caller goes on to the next one.
template <class Entry, size_t N>
const Entry* find(const Entry (&table)[N], int id) {
    for (const Entry& entry : table) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

}  // namespace

// Tries the three tables first and then the switch, where ids stand that need the operation, a
// longer record or further requests. An id found in neither place falls back to its text.
CoreImpl::Outcome CoreImpl::dispatchById(bool, int id, int op, const PayloadReader& p) {
    ICoreDelegate& d = *delegate_;
    // True means too short and already logged under this message's id and operation.
    auto words = [&](size_t need) { return lacks(p, need, id, op); };
    // A text that is the whole payload, ending at its first NUL.
    auto whole = [&](auto handler) {
        // The local string keeps the characters alive during the callback, and the delegate's
        // pointer is valid no longer than that. The size passed leaves out the closing NUL.
        std::string text = p.text(0);
        return said((d.*handler)(text.c_str(), static_cast<int>(text.size())));
    };
    // The callback has already run when this is called, as its answer is an argument; what is
    // decided here is whether that answer counts.
    auto then = [](int answer, bool thenText) {
        return thenText ? Outcome::kFallback : said(answer);
    };
    if (const Plain* entry = find(kPlain, id)) return then((d.*entry->callback)(), entry->thenText);
    if (const OneWord* entry = find(kOneWord, id)) {
        // The length is checked before the callback, so a short record never reaches the delegate
        // with a made-up word.
        if (words(4)) return Outcome::kShort;
        return then((d.*entry->callback)(p.word(0)), entry->thenText);
    }
    if (const TwoWords* entry = find(kTwoWords, id)) {
        if (words(8)) return Outcome::kShort;
        return then((d.*entry->callback)(p.word(0), p.word(4)), entry->thenText);
    }
    switch (id) {
        case 10:
            // Operation 0 means no request is named, so nothing tells how the payload should be
            // read and just the text is left. getFinished() relies on this for its own answer.
            return op ? onOperationSucceeded(op, p) : Outcome::kFallback;
        case 39001:
            return onSignedUp(p);
        case 50803:
            return onAdminMessage(p);
        case 60005:
            return onNotEnough(op, p);
        case 60017:
            return op == 4 ? said(d.onEnterRoomNoThisFunction()) : Outcome::kFallback;
        case 60027:
            return onHardIdMismatch(op);
        case 60029:
            // The same id answers two requests: 8 is the operation of moveSaveDeposit() and 1 that
            // of login().
            if (op == 8) return said(d.onMoveSafeDepositContinuePwdWrong());
            if (op == 1) return said(d.onLogonContinuePwdWrong());
            return Outcome::kFallback;
        case 60031: {
            std::string text = p.text(0);
            return said(d.onErrorInformation(op, text.c_str(), static_cast<int>(text.size())));
        }
        case 60033:
            return whole(&ICoreDelegate::onRoomForbidIp);
        case 60044:
            // The state is set first, and getUpdateServer() starts the chain that leads through
            // operation 14 to gotoUpdateVersion(). The delegate hears of the old build after that
            // request has been made.
            setVersionState(1, VersionSource::kVersionRecord);
            getUpdateServer();
            return said(d.onOldHallBuildNo());
        case 60057:
            // The number is the version state, and onOldExecutable() also picks the callback by
            // it.
            return onOldExecutable(2);
        case 60065:
            return onOldExecutable(1);
        case 60077:
            return onOldExecutable(5);
        case 60081:
            return onActivation(p);
        case 60090:
            return onLogon(p);
        case 1000:
            return onObjectNotExist(op);
        case 1001:
            return onObjectExist(op);
        case 1011:
            if (op == 8) return said(d.onMoveSafeDepositInvalidParam());
            if (op == 9) return said(d.onMoveBackDepositInvalidParam());
            return Outcome::kFallback;
        case 69996:
            // Both ids carry the same record. The flag decides which request follows for a player
            // without a seat, and which callback runs for one with a seat.
            return onEnterRoom(p, true);
        case 70000:
            return onEnterRoom(p, false);
        case 80691:
            // The false marks a hall list: it is stored as such and, unlike the answer to
            // operation 14, starts no update.
            return onServers(p, id, op, false);
        case 80702:
            return onRoomUsers(p);
        case 80703: {
            // The text begins after a leading word, which is not read.
            if (words(kLevelTextOffset)) return Outcome::kShort;
            std::string text = p.text(kLevelTextOffset);
            return said(d.onGetGameLevelOk(text.c_str()));
        }
        case 80800:
            return whole(&ICoreDelegate::onSystemMessage);
        case 115600: {
            _tagPAY_RESULT record;
            // The call to lacks() is there for its log line; the comma discards its result.
            if (!p.read(0, record)) return lacks(p, sizeof record, id, op), Outcome::kShort;
            // The record lives on the stack, so the delegate's pointer is good during this call
            // and not after it.
            d.onPayResult(&record);
            return Outcome::kFallback;
        }
        default:
            return Outcome::kFallback;
    }
}

// Saves the new user under the password that signUp() put in lastPassword_ when it sent the
// request. If there is no storage the saving is skipped, but the delegate still hears of the
// success.
CoreImpl::Outcome CoreImpl::onSignedUp(const PayloadReader& p) {
    if (lacks(p, 4, 39001, 0)) return Outcome::kShort;
    if (HallStorage* storage = HallStorage::shared()) {
        storage->saveUserList20(getLastUtf8Name(), p.word(0), true, lastPassword_);
    }
    return said(delegate_->onRegUserOk());
}

// Takes the text's length from the payload but limits it to the bytes that arrived. With a payload
// of 100 bytes there is room for 28: a length word of 10 gives a width of 10, 200 gives 28, and -1
// gives 0 and an empty text.
CoreImpl::Outcome CoreImpl::onAdminMessage(const PayloadReader& p) {
    if (lacks(p, kAdminTextOffset, 50803, 0)) return Outcome::kShort;
    int32_t length = p.word(kAdminLengthOffset);
    // The subtraction cannot wrap below zero, because the check above guarantees at least 72
    // bytes.
    size_t room = static_cast<size_t>(p.length()) - kAdminTextOffset;
    // Zero and negative lengths are sorted out before the cast, which would turn a negative one
    // into a huge size.
    size_t width = length <= 0 ? 0 : static_cast<size_t>(length) < room ? length : room;
    std::string text = width ? p.text(kAdminTextOffset, width) : std::string();
    // The size passed is that of the text as read, not the length word from the payload.
    return said(delegate_->onAdminMsgToRoom(text.c_str(), static_cast<int>(text.size())));
}

// One id serves several requests, told apart by the operation each was sent with. Operation 4,
// from enterRoom(), is the one case that reads the payload, so the length is checked there and not
// at the top.
CoreImpl::Outcome CoreImpl::onNotEnough(int op, const PayloadReader& p) {
    ICoreDelegate& d = *delegate_;
    switch (op) {
        case 8:
            return said(d.onMoveSafeDepositNotEnough());
        case 9:
            return said(d.onMoveBackDepositNotEnough());
        case 10:
            return said(d.onTransferSafeDepositNotEnough());
        case 11:
            return said(d.onTransferBackDepositNotEnough());
        case 26:
            return said(d.onTakeSalaryDepositNotEnough());
        case 4:
            if (lacks(p, 8, 60005, op)) return Outcome::kShort;
            return said(d.onEnterRoomDepositNotEnough(p.word(0), p.word(4)));
        case 28:
            return said(d.onGetNewTableDepositNotEnough());
        default:
            return Outcome::kFallback;
    }
}

// Operations 27, 1 and 4 are those of resetPassword(), login() and enterRoom(); a mismatch on
// another request shows the text of 60027.
CoreImpl::Outcome CoreImpl::onHardIdMismatch(int op) {
    ICoreDelegate& d = *delegate_;
    switch (op) {
        case 27:
            return said(d.onResetPasswordHardIdMisMatch());
        case 1:
            return said(d.onLoginHardIdMisMatch());
        case 4:
            return said(d.onEnterRoomHardIdMisMatch());
        default:
            return Outcome::kFallback;
    }
}

// The operation numbers must match those passed in the requests, for example 16 in queryUserName()
// and 12 in getRndKey(). A request without a case here shows the text of id 1000.
CoreImpl::Outcome CoreImpl::onObjectNotExist(int op) {
    ICoreDelegate& d = *delegate_;
    switch (op) {
        case 16:
            return said(d.onQueryUserNameObjectNotExsit());
        case 12:
            return said(d.onGetRndKeyObjectNotExsit());
        case 8:
            return said(d.onMoveSafeDepositObjectNotExsit());
        case 9:
            return said(d.onMoveBackDepositObjectNotExsit());
        case 27:
            return said(d.onMoveResetPasswordObjectNotExsit());
        case 15:
            return said(d.onSignUpObjectNotExsit());
        case 1:
            return said(d.onLoginObjectNotExsit());
        case 18:
            return said(d.onQueryGameUserInfoObjectNotExsit());
        default:
            return Outcome::kFallback;
    }
}

// Here 15 comes from signUp(), 34 from quickSignup(), 24 from modifyUserName() and 4 from
// enterRoom(). Other operations show the text of id 1001.
CoreImpl::Outcome CoreImpl::onObjectExist(int op) {
    ICoreDelegate& d = *delegate_;
    switch (op) {
        case 15:
            return said(d.onSignUpObjectExist());
        case 34:
            return said(d.onQuickSignUpObjectExist());
        case 24:
            return said(d.onModifyUserNameObjectExist());
        case 4:
            return said(d.onEnterRoomObjectExist());
        default:
            return Outcome::kFallback;
    }
}

// Handles states 2, 1 and 5, for which dispatchById() has one message id each. The callback's
// answer is not used: the version check goes out and the text is shown whatever the delegate
// returns.
CoreImpl::Outcome CoreImpl::onOldExecutable(int state) {
    setVersionState(state, VersionSource::kGameBlock);
    ICoreDelegate& d = *delegate_;
    if (state == 2) d.onOldExeMinorVer();
    if (state == 1) d.onOldExeMajorVer();
    if (state == 5) d.onOldExeBuildNo();
    // The answer comes as operation 37, which stores the game block and calls getUpdateServer();
    // the answer to that, operation 14, ends in gotoUpdateVersion().
    checkGameVersion();
    return Outcome::kFallback;
}

// First half of the activation. The address, bytes 40 to 135 of the record, is kept while
// getWebSign() asks for a signature, and onWebSign() appends that signature and tells the
// delegate. The outcome is kHandled because there is nothing to show yet.
CoreImpl::Outcome CoreImpl::onActivation(const PayloadReader& p) {
    constexpr size_t kRecord = 136, kAddress = 40;
    if (lacks(p, kRecord, 60081, 0)) return Outcome::kShort;
    activationAddress_ = p.text(kAddress, kRecord - kAddress);
    // The pointer leads into the payload, which is enough because getWebSign() copies what it
    // needs before it returns.
    getWebSign(p.at(0), static_cast<int>(kRecord));
    return Outcome::kHandled;
}

// Reads into a local record first, so a short message leaves logon_ as it was.
CoreImpl::Outcome CoreImpl::onLogon(const PayloadReader& p) {
    _tagLOGON_SUCCEED record;
    if (!p.read(0, record)) return lacks(p, sizeof record, 60090, 0), Outcome::kShort;
    // The name counts as the last one once the server has accepted it. login() keeps it in
    // loginName_ until then, so a refused logon does not change the name that getRndKey() sends.
    lastName_ = loginName_;
    logon_ = record;
    return said(delegate_->onLogonSucceed());
}

// Stores the room and the player, then either asks for a seat or reports that the room was
// entered. leaveRoom() sends nothing until inRoom_ has been set here.
CoreImpl::Outcome CoreImpl::onEnterRoom(const PayloadReader& p, bool cloaking) {
    int id = cloaking ? 69996 : 70000;
    if (lacks(p, kEnterRecordSize, id, 0)) return Outcome::kShort;
    inRoom_ = true;
    p.read(0, enterRoom_);
    // Cleared first because the copy below covers just kFilledBytes; the rest would otherwise keep
    // values from the previous room.
    player_ = {};
    std::memcpy(&player_, p.at(sizeof enterRoom_), _tagPLAYER::kFilledBytes);
    // A chair outside the range becomes -1, so the test below treats the player as having no seat.
    if (player_.nChairNO < 0 || player_.nChairNO >= kChairs) player_.nChairNO = -1;
    // player_ must be complete before this call and before getNewTable(), which sends
    // player_.nTableNO.
    delegate_->fillGamePlayer();
    int areaId = delegate_->getCurrentAreaId(), roomId = delegate_->getCurrentRoomId();
    // Without a table or a chair, entering is not reported yet. askEnterGame() or getNewTable()
    // goes out instead, and its answer reaches the delegate through onTable().
    if (player_.nTableNO == -1 || player_.nChairNO == -1) {
        if (cloaking) {
            askEnterGame(roomId);
        } else {
            getNewTable(areaId, roomId, -1);
        }
        return Outcome::kHandled;
    }
    return said(cloaking ? delegate_->onEnterCloakingRoomOk() : delegate_->onEnterRoomOk());
}

// The delegate is called even if no user is listed, and then gets an empty vector.
CoreImpl::Outcome CoreImpl::onRoomUsers(const PayloadReader& p) {
    if (lacks(p, kListHeader, 80702, 0)) return Outcome::kShort;
    std::vector<UserItem> items;
    p.forEach<UserItem>(p.word(0), kListHeader,
                        [&](const UserItem& item) { items.push_back(item); });
    return said(delegate_->onGetRoomUsersOk(items));
}

// Shared by the answer to getUpdateServer(), with download true, and message 80691, with download
// false. Without storage the list is dropped, but a download list still leads to
// gotoUpdateVersion().
CoreImpl::Outcome CoreImpl::onServers(const PayloadReader& p, int id, int op, bool download) {
    if (lacks(p, kListHeader, id, op)) return Outcome::kShort;
    std::vector<_tagSERVER> servers;
    p.forEach<_tagSERVER>(p.word(0), kListHeader,
                          [&](const _tagSERVER& server) { servers.push_back(server); });
    HallStorage* storage = HallStorage::shared();
    size_t count = servers.size();
    // An empty list is saved too, as a count of 0 with a null pointer.
    const _tagSERVER* records = count ? servers.data() : nullptr;
    if (storage && download) storage->saveDownloadSvr(static_cast<int>(count), records);
    if (storage && !download) storage->saveHallSvr(static_cast<int>(count), records);
    // Called after the save, so the new download list is already stored when the update starts.
    if (download) gotoUpdateVersion();
    return Outcome::kFallback;
}
