// Reply 10, "operation succeeded", read by the operation of the waited request it answers.
#include "Classes/hall/core/CoreImpl.h"

#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/ICoreDelegate.h"
#include "Classes/hall/core/IRoom.h"
#include "common/kit/PayloadReader.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"

#include <cstring>
#include <string>

namespace {

// Every length check in this file passes this id, so a dropped record is logged as message 10
// together with its operation.
constexpr int kSucceeded = 10;

}  // namespace

// dispatchById() comes here for id 10 with a nonzero op. The op is the number the request named
// when it was sent, for example 2 from getAreas() or 34 from quickSignup(), and it alone decides
// how the payload is laid out. The outcome tells dispatch() what the user sees next: nothing more,
// the text of id 10, or the text of 10100 for a short record.
CoreImpl::Outcome CoreImpl::onOperationSucceeded(int op, const PayloadReader& p) {
    ICoreDelegate& d = *delegate_;
    // True means the payload is too short and has already been logged, so each case must test this
    // before it reads.
    auto needs = [&](size_t bytes) { return lacks(p, bytes, kSucceeded, op); };
    switch (op) {
        case 1:
            return Outcome::kHandled;  // the logon result comes as 60090
        case 2:
            return onAreas(p);
        case 3:
            return onRooms(p);
        case 4:
        case 5:
            return Outcome::kFallback;
        case 6:
            // The second word starts at 8 and ends at 12, hence the 12 bytes.
            return needs(12) ? Outcome::kShort
                             : said(d.onQuerySafeDepositSucceed(p.word(4), p.word(8)));
        case 7:
            return needs(8) ? Outcome::kShort : said(d.onQueryBackDepositSucceed(p.word(4)));
        case 8:
            return said(d.onMoveSafeDepositSucceed());
        case 9:
            return said(d.onMoveBackDepositSucceed());
        case 10:
            return said(d.onTransferSafeDepositSucceed());
        case 11:
            return said(d.onTransferBackDepositSucceed());
        case 12:
            return needs(4) ? Outcome::kShort : said(d.onGetRndKeySucceed(p.word(0)));
        case 13:
            return onVersionRecord(p);
        case 14:
            // This answers getUpdateServer(). The true marks a download list, which onServers()
            // stores apart from the hall list and follows with gotoUpdateVersion().
            return onServers(p, kSucceeded, op, true);
        case 16:
            return said(d.onQueryUserNameSucceed());
        case 17:
            if (needs(36)) return Outcome::kShort;
            return said(d.onQueryMemberSucceed(p.word(4), p.word(12), p.word(16)));
        case 18:
            // needs() runs here just for its log line; the comma drops its result and the outcome
            // is kShort.
            if (!p.read(0, gameInfo_)) return needs(sizeof gameInfo_), Outcome::kShort;
            return said(d.onQueryUserGameInfoSucceed());
        case 19:
            return needs(12) ? Outcome::kShort : said(d.onQuerySalaryDepositSucceed(p.word(8)));
        case 20:
            return needs(56) ? Outcome::kShort : said(d.onQueryWealthSucceed(p.real(8)));
        case 24:
            return said(d.onModifyUserNameSucceed());
        case 25:
            return said(d.onExchangeWealthSucceed());
        case 26:
            return said(d.onTakeSalaryDepositSucceed());
        case 27:
            return said(d.onResetPasswordSucceed());
        case 28:
            return onTable(p, op, 12);
        case 29:
            return onTable(p, op, 16);
        case 30:
            return onWebSign(p);
        case 34: {
            // The name fills bytes 0 to 31 and the password bytes 32 to 95, so the record must
            // hold 32 + 64 = 96.
            if (needs(96)) return Outcome::kShort;
            std::string name = p.text(0, 32), password = p.text(32, 64);
            return said(d.onQuickSignUpSucceed(name.c_str(), password.c_str(), 16));
        }
        case 35:
            return said(d.onRegNickInfoSucceed());
        case 36:
            if (needs(48)) return Outcome::kShort;
            return said(d.onUpdateSpecifyUserInfoSucceed(p.word(4), p.word(8), p.word(12)));
        case 37:
            if (needs(kGameVersionBlockSize)) return Outcome::kShort;
            // This answers checkGameVersion(). The block and its flag are stored before
            // getUpdateServer() goes out, because the answer to that request ends in
            // gotoUpdateVersion().
            std::memcpy(gameVersion_, p.at(0), kGameVersionBlockSize);
            gameBlockFilled_ = true;
            getUpdateServer();
            return Outcome::kFallback;
        case 38:
            return onAssistServers(p);
        default:
            return Outcome::kFallback;
    }
}

// The delegate is called even when the list holds no area, and then gets an empty array.
CoreImpl::Outcome CoreImpl::onAreas(const PayloadReader& p) {
    if (lacks(p, kShortListHeader, kSucceeded, 2)) return Outcome::kShort;
    RefArray<IArea>* areas = RefArray<IArea>::create();
    p.forEach<_tagAREA>(p.word(0), kShortListHeader,
                        [&](const _tagAREA& record) { areas->add(IArea::create(record)); });
    return said(delegate_->onGetAreasSucceed(areas));
}

CoreImpl::Outcome CoreImpl::onRooms(const PayloadReader& p) {
    if (lacks(p, kShortListHeader, kSucceeded, 3)) return Outcome::kShort;
    RefArray<IRoom>* rooms = RefArray<IRoom>::create();
    p.forEach<_tagROOM>(p.word(0), kShortListHeader, [&](const _tagROOM& record) {
        // Before the first room of a greater lay order: equal orders keep arrival order.
        size_t at = 0;
        while (at < rooms->size() && rooms->at(at)->getLayOrder() <= record.nLayOrder) ++at;
        // Lay orders 3, 1, 3 show the rule: the 1 goes in at index 0, and the second 3 passes both
        // the 1 and the first 3 to land at index 2.
        rooms->insert(at, IRoom::create(record));
    });
    delegate_->onGetRoomsSucceed(rooms);
    // Unlike onAreas(), the delegate's answer is not consulted, and the text of id 10 follows if
    // there is one.
    return Outcome::kFallback;
}

CoreImpl::Outcome CoreImpl::onAssistServers(const PayloadReader& p) {
    if (lacks(p, kListHeader, kSucceeded, 38)) return Outcome::kShort;
    // The count must be worked out from the same word, header and record size that forEach() is
    // given below, or next could run past the end of the array.
    size_t count = p.records(p.word(0), kListHeader, sizeof(_tagASSIST_SERVER));
    // The pointer is null when there is no record. Nothing here deletes the array once the
    // delegate has it.
    _tagASSIST_SERVER* servers = count ? new _tagASSIST_SERVER[count] : nullptr;
    _tagASSIST_SERVER* next = servers;
    p.forEach<_tagASSIST_SERVER>(p.word(0), kListHeader, [&](const _tagASSIST_SERVER& record) {
        *next = record;
        next->szServerIP[sizeof next->szServerIP - 1] = '\0';  // the host ends inside its field
        ++next;
    });
    delegate_->onGetAssistSvrOK(static_cast<int>(count), servers);
    return Outcome::kFallback;
}

CoreImpl::Outcome CoreImpl::onVersionRecord(const PayloadReader& p) {
    if (lacks(p, kVersionRecordSize, kSucceeded, 13)) return Outcome::kShort;
    // Stamped before any other work, so that the time since versionSentMicros_, set in
    // checkVersion(), does not include the handling of the record.
    versionAnsweredMicros_ = platform::Clock::microseconds();
    p.read(0, version_);
    // The bytes after version_ are kept raw, directly from where the first part ends.
    std::memcpy(versionRest_, p.at(sizeof version_), sizeof versionRest_);
    versionRecordFilled_ = true;
    versionSource_ = VersionSource::kVersionRecord;
    std::string text;
    // The record, its flag and its source are all in place before the check is made, and the
    // delegate has the status before it hears of the success.
    int status = versionCheck(text, false);
    delegate_->setHallUpdateStatus(status);
    getServerLists();
    return said(delegate_->onCheckVersionSucceed());
}

// Completes the address that onActivation() stored before it asked for the signature. With user id
// 7 and signature ab, "page" becomes "page?uid=7&sign=ab", and "page?a=1" becomes
// "page?a=1&uid=7&sign=ab". The delegate's pointer leads into activationAddress_, so it holds
// until that string next changes.
CoreImpl::Outcome CoreImpl::onWebSign(const PayloadReader& p) {
    constexpr size_t kRecord = 280, kSignature = 8;
    if (lacks(p, kRecord, kSucceeded, 30)) return Outcome::kShort;
    std::string query =
        "uid=" + std::to_string(p.word(0)) + "&sign=" + p.text(kSignature, kRecord - kSignature);
    bool hasQuery = activationAddress_.find('?') != std::string::npos;
    activationAddress_ += (hasQuery ? "&" : "?") + query;
    return said(delegate_->onGetWebSignSucceed(activationAddress_.c_str()));
}

// Serves getNewTable() as operation 28 and askEnterGame() as 29. Both answers carry the table at 4
// and the chair at 8, but differ in the length they must have.
CoreImpl::Outcome CoreImpl::onTable(const PayloadReader& p, int op, size_t need) {
    if (lacks(p, need, kSucceeded, op)) return Outcome::kShort;
    int table = p.word(4), chair = p.word(8);
    // A chair outside 0 to kChairs - 1 is treated like a short record: the delegate is not called
    // and the user sees the text of 10100.
    if (chair < 0 || chair >= kChairs) {
        platform::log("CoreImpl: table reply (operation %d) with chair %d dropped", op, chair);
        return Outcome::kShort;
    }
    if (op == 28) return said(delegate_->onGetNewTableSucceed(table, chair));
    return said(delegate_->onAskEnterGameSucceed(table, chair));
}
