/*
 * Lets a test drive the core without a network and read afterwards what it did. ClientMaker and
 * FakeStorage hook themselves into static slots of CoreImpl and HallStorage when constructed and
 * empty the slots when destroyed, so they must live as long as the core may use them. Outgoing
 * messages end up in the clients' sent lists, while callbacks pass through the delegate's note(),
 * which appends a line and returns a preset answer. Tests steer the replies by changing public
 * members before the call that reads them.
 */
#pragma once

// Fakes of what the hall core talks to: a connection that records what is sent, a delegate
// that records every callback as one line ("onRoomFull", "onGetNewTableSucceed(3,0)") and
// answers the device questions from plain values, stored server lists and a configuration.

#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/HallStorage.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/ICoreDelegate.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/network/MCClient.h"
#include "common/config/BaseGameConfig.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace hallfakes {

// A connection that sends nothing: it records each message and answers sessions 1, 2, 3 ...
// or -1 while refusing.
class RecordingClient : public mc::MCClient {
public:
    // One accepted message. The bytes are an own copy, so the sender may reuse its buffer, and
    // session is the number that sendRequest returned for it.
    struct Sent {
        int requestId;
        std::string bytes;
        bool waited;
        int session;
    };
    std::string host, port;
    std::vector<Sent> sent;
    // While set, a request is neither recorded nor numbered. After sessions 1 and 2, a refused
    // request returns -1 and the next accepted one still gets 3.
    bool refusing = false;
    // Each call raises its counter and returns the new count, so the first disconnect() returns 1
    // and the second returns 2.
    int reconnections = 0, disconnects = 0, destroys = 0;

    int sendRequest(int requestId, char* data, int length, bool waited) override {
        if (refusing) return -1;
        // A null data pointer is stored as empty bytes whatever length says. Otherwise exactly
        // length bytes are taken, so zero bytes inside a binary record survive. The counter is
        // raised inside the record, which keeps the stored session equal to the returned one.
        sent.push_back(
            {requestId, std::string(data ? data : "", data ? length : 0), waited, ++session_});
        return session_;
    }
    int reconnection(int) override { return ++reconnections; }
    int disconnect() override { return ++disconnects; }
    // Only counts and frees nothing: the object belongs to ClientMaker, so a test can still
    // inspect it after the core has destroyed it.
    int destroy() override { return ++destroys; }
    int resume() override { return 0; }
    int pause() override { return 0; }

    // The request ids in sending order, handy for comparing a whole exchange with one expected
    // list; refused requests do not appear.
    std::vector<int> ids() const {
        std::vector<int> list;
        for (const Sent& message : sent) list.push_back(message.requestId);
        return list;
    }
    // Needs at least one recorded message. The reference points into the vector, so a later
    // sendRequest may invalidate it; copy the record if it has to outlast further sending.
    const Sent& last() const { return sent.back(); }
    // Zero until the first request is accepted. A test can use it to answer the message that was
    // sent last.
    int lastSession() const { return session_; }

private:
    int session_ = 0;
};

// Makes recording clients for the core, in the order the core asks for them.
class ClientMaker {
public:
    ClientMaker() {
        // The lambda captures this, so the maker has to stay at its address while it is installed.
        // The notify pointer is ignored, which means these clients never report an event by
        // themselves; a test has to feed the core its answers.
        CoreImpl::setClientMaker([this](const char* host, const char* port, mc::MCClientNotify*) {
            // Clients are held by unique_ptr so that the raw pointers given to the core stay valid
            // when the vector grows. Host and port are copied into strings and must not be null.
            clients.push_back(std::make_unique<RecordingClient>());
            clients.back()->host = host;
            clients.back()->port = port;
            return clients.back().get();
        });
    }
    // Passing an empty maker drops the lambda before the object it captured disappears.
    ~ClientMaker() { CoreImpl::setClientMaker({}); }
    // Index 0 is the first client the core asked for. The clients die with this object, so the
    // core must no longer use them by then.
    std::vector<std::unique_ptr<RecordingClient>> clients;
};

// Configuration with plain values. A test that needs another game id or hall version changes the
// members before the core reads them.
struct FakeConfig : BaseGameConfig {
    int gameId = 1203;
    int hallMajor = 2, hallMinor = 5, hallBuild = 31;
    // The custom getters return 0 and leave their reference argument untouched, so the caller
    // keeps whatever value it had put there.
    int getCustomRoomIp(std::string&) override { return 0; }
    int getCustomRoomPort(std::string&) override { return 0; }
    int getCustomGameIp(std::string&) override { return 0; }
    int getCustomGamePort(std::string&) override { return 0; }
    int getCustomAreaId(int&) override { return 0; }
    int getCustomHallIp(std::string&) override { return 0; }
    int getCustomHallPort(std::string&) override { return 0; }
    int getCustomAgentGroup(int&) override { return 0; }
    // Unlike the custom getters, the two version getters fill their arguments and return 1. The
    // game version is fixed at 1.0.0, while the hall version comes from the members and is 2.5.31
    // unless a test changes it.
    int getGameVersion(int& a, int& b, int& c) override {
        a = 1, b = 0, c = 0;
        return 1;
    }
    int getHallVersion(int& a, int& b, int& c) override {
        a = hallMajor, b = hallMinor, c = hallBuild;
        return 1;
    }
    int getGameId() override { return gameId; }
    const char* getAppName() override { return "quib"; }
    const char* getAppClientId() override { return "7"; }
};

// Stored server lists (installed while it lives); what is saved, as lines.
struct FakeStorage : HallStorage {
    // Handed out by copy from the two getters. They are default constructed, so a test fills them
    // in before the core asks for a server.
    Server hall, download;
    std::vector<std::string> saved;
    // Installation replaces whatever storage was set, and the destructor sets none instead of
    // restoring the former one. With two storages in one test, the outer one must be installed
    // again by hand.
    FakeStorage() { install(this); }
    ~FakeStorage() { install(nullptr); }
    Server getHallSvr() override { return hall; }
    Server getDownloadSvr() override { return download; }
    void saveHallSvr(int count, const _tagSERVER* records) override {
        saved.push_back("hall " + list(count, records));
    }
    void saveDownloadSvr(int count, const _tagSERVER* records) override {
        saved.push_back("download " + list(count, records));
    }
    // Yields a line such as "account erin 12 1", where the last digit is the remember flag as 1 or
    // 0. The fourth argument is left out of the line, so a test cannot check it here.
    void saveUserList20(const std::string& name, int userId, bool remember,
                        const std::string&) override {
        saved.push_back("account " + name + " " + std::to_string(userId) + " " +
                        std::to_string(remember));
    }
    // Gives the count followed by the addresses, separated by spaces. With a count of 0 the text
    // is just "0" and records is not read, so it may then be null.
    static std::string list(int count, const _tagSERVER* records) {
        std::string text = std::to_string(count);
        for (int i = 0; i < count; ++i)
            text += " " + std::string(std::string(records[i].szServerIP, 32).c_str());
        return text;
    }
};

// Records every callback but the device questions; those come from the members.
class FakeDelegate : public ICoreDelegate {
public:
    // Lines are in call order and this class never clears them; a test that wants only the later
    // calls clears the list itself.
    std::vector<std::string> calls;
    int answer = 0;  // what every outcome callback returns
    std::string hardId = "HARDID-0123456789abcdef", imei = "IMEI-1", imsi = "IMSI-2";
    std::string sim = "SIM-3", systemId = "SYS-4", physAddr = "0a:1b:2c:3d:4e";
    int recommender = 77, sysVer = 19, major = 3, minor = 2, build = 101;
    // needUpdate feeds two answers, GetVersionState() with 2 or 0 and NeedUpdate() with true or
    // false, so they cannot contradict each other. buildOld is what onWhetherNeedUpdate() returns.
    bool simulator = false, reminder = true, needUpdate = false, buildOld = false;
    int areaId = 5, roomId = 9;
    RefArray<IArea>* areas = nullptr;  // the last lists reported, one reference held
    RefArray<IRoom>* rooms = nullptr;

    // Gives back the references held on the last lists. The casts are needed because keep()
    // deduces its element type from both arguments, and a bare nullptr has no pointer type to
    // deduce from.
    ~FakeDelegate() {
        keep(areas, static_cast<RefArray<IArea>*>(nullptr));
        keep(rooms, static_cast<RefArray<IRoom>*>(nullptr));
    }
    // Returns an empty text when nothing was recorded, so it can be compared without checking the
    // list first.
    std::string last() const { return calls.empty() ? "" : calls.back(); }
    // The calls without the waiting layer's and the other bookkeeping.
    std::vector<std::string> outcomes() const {
        std::vector<std::string> list;
        for (const std::string& call : calls) {
            // rfind with position 0 returns 0 when the call starts with the prefix and npos
            // otherwise, so a nonzero result means "keep". "onShowWaitingProcess(3,0.5,10)" gives
            // 0 and is dropped, while "onRoomFull" gives npos and stays. The prefix test is needed
            // because that line carries arguments; the other two names are compared whole.
            if (call.rfind("onShowWaitingProcess", 0) && call.rfind("onHideWaitingProcess", 0) &&
                call != "fillGamePlayer" && call != "resetRemindUpdate") {
                list.push_back(call);
            }
        }
        return list;
    }

    // The text getters write through copy(), which adds no terminator, so the caller has to pass a
    // zeroed buffer with room for at least 31 bytes.
    void getHardId(char* b) override { copy(b, hardId); }
    int getRecommenderID() override { return recommender; }
    void getImei(char* b) override { copy(b, imei); }
    void getImsi(char* b) override { copy(b, imsi); }
    void getSimSerialNumber(char* b) override { copy(b, sim); }
    void getSystemId(char* b) override { copy(b, systemId); }
    int getSysVer() override { return sysVer; }
    void getPhysAddr(char* b) override { copy(b, physAddr); }
    void getVersionInfo(int& a, int& b, int& c) override { a = major, b = minor, c = build; }
    // Although it is a question, it is recorded too, and it returns buildOld rather than the
    // common answer. It also stays in outcomes().
    bool onWhetherNeedUpdate(const char* name, int number) override {
        note("onWhetherNeedUpdate(" + show(name) + "," + std::to_string(number) + ")");
        return buildOld;
    }
    // This four-argument overload leaves no trace. The overload with five arguments further down
    // is the one that is recorded.
    void updateApk(const char*, int, const char*, int) override {}
    bool isSimulator() override { return simulator; }
    int getCurrentAreaId() override { return areaId; }
    int getCurrentRoomId() override { return roomId; }
    // Recorded in calls but filtered out by outcomes(), like fillGamePlayer(), so tests of a
    // result need not list it.
    void resetRemindUpdate() override { note("resetRemindUpdate"); }
    bool remindUpdate() override { return reminder; }
    int GetVersionState() override { return needUpdate ? 2 : 0; }
    bool NeedUpdate() override { return needUpdate; }
    const char* GetVersionNumber() override { return "4.1.7"; }
    int GetUpdateWay() override { return 2; }
    bool CanUpdateOverlook() override { return true; }
    const char* GetVersionDescription() override { return "notes"; }
    void fillGamePlayer() override { note("fillGamePlayer"); }
    const char* getCommonUslPath() override { return ""; }
    // Leaves the buffer as the caller prepared it.
    void getHallUniqueID(char*) override {}

    // The skip flag is written as a number: version "4.1.7", way 2, true and "notes" end the line
    // with ",4.1.7,2,1,notes)".
    void updateApk(const char* url, const char* version, int way, bool maySkip,
                   const char* description) override {
        note("updateApk(" + show(url) + "," + show(version) + "," + std::to_string(way) + "," +
             std::to_string(static_cast<int>(maySkip)) + "," + show(description) + ")");
    }
    int onRoomSocketConnected() override { return note("onRoomSocketConnected"); }
    int onRoomSocketError() override { return note("onRoomSocketError"); }
    int onHallSocketConnected() override { return note("onHallSocketConnected"); }
    int onHallSocketError() override { return note("onHallSocketError"); }
    int onMsgSendFailed(int operation) override {
        return note("onMsgSendFailed(" + std::to_string(operation) + ")");
    }
    int onHideWaitingProcess() override { return note("onHideWaitingProcess"); }
    // The two times are printed in short form, so operation 3 with 0.5 and 10 seconds becomes
    // "onShowWaitingProcess(3,0.5,10)".
    int onShowWaitingProcess(int operation, float delay, float timeOut) override {
        return note("onShowWaitingProcess(" + std::to_string(operation) + "," + num(delay) + "," +
                    num(timeOut) + ")");
    }
    // The text is read up to its terminator and the length is recorded as passed, so the line
    // shows both even when they disagree. The text must therefore be terminated, or null, which
    // prints as "(null)".
    int onErrorInformation(int operation, const char* text, int length) override {
        return note("onErrorInformation(" + std::to_string(operation) + "," + show(text) + "," +
                    std::to_string(length) + ")");
    }
    int onSystemMessage(const char* text, int length) override {
        return note("onSystemMessage(" + show(text) + "," + std::to_string(length) + ")");
    }
    int onAdminMsgToRoom(const char* text, int length) override {
        return note("onAdminMsgToRoom(" + show(text) + "," + std::to_string(length) + ")");
    }
    int onLogonSucceed() override { return note("onLogonSucceed"); }
    // The list is retained before the line is written, so a test can look into areas after the
    // core has let go of it. A null list and an empty one both read "(0)"; only the areas member
    // tells them apart.
    int onGetAreasSucceed(RefArray<IArea>* list) override {
        keep(areas, list);
        return note("onGetAreasSucceed(" + std::to_string(list ? list->size() : 0) + ")");
    }
    // Works like the area callback: a new report releases the previous list, so pointers taken
    // from the old one may no longer be valid.
    int onGetRoomsSucceed(RefArray<IRoom>* list) override {
        keep(rooms, list);
        return note("onGetRoomsSucceed(" + std::to_string(list ? list->size() : 0) + ")");
    }
    int onQuerySafeDepositSucceed(int amount, int second) override {
        return note("onQuerySafeDepositSucceed(" + std::to_string(amount) + "," +
                    std::to_string(second) + ")");
    }
    int onQueryBackDepositSucceed(int amount) override {
        return note("onQueryBackDepositSucceed(" + std::to_string(amount) + ")");
    }
    int onQuerySalaryDepositSucceed(int amount) override {
        return note("onQuerySalaryDepositSucceed(" + std::to_string(amount) + ")");
    }
    int onMoveSafeDepositSucceed() override { return note("onMoveSafeDepositSucceed"); }
    int onMoveBackDepositSucceed() override { return note("onMoveBackDepositSucceed"); }
    int onTransferSafeDepositSucceed() override { return note("onTransferSafeDepositSucceed"); }
    int onTransferBackDepositSucceed() override { return note("onTransferBackDepositSucceed"); }
    int onTakeSalaryDepositSucceed() override { return note("onTakeSalaryDepositSucceed"); }
    int onGetRndKeySucceed(int key) override {
        return note("onGetRndKeySucceed(" + std::to_string(key) + ")");
    }
    int onCheckVersionSucceed() override { return note("onCheckVersionSucceed"); }
    int onQueryUserNameSucceed() override { return note("onQueryUserNameSucceed"); }
    // The value is shortened to six significant digits: 2.5 stays "2.5", but 1234567 becomes
    // "1.23457e+06". Expected lines for large amounts must use that form.
    int onQueryWealthSucceed(double value) override {
        return note("onQueryWealthSucceed(" + num(value) + ")");
    }
    int onExchangeWealthSucceed() override { return note("onExchangeWealthSucceed"); }
    int onModifyUserNameSucceed() override { return note("onModifyUserNameSucceed"); }
    int onQueryUserGameInfoSucceed() override { return note("onQueryUserGameInfoSucceed"); }
    int onGetNewTableSucceed(int table, int chair) override {
        return note("onGetNewTableSucceed(" + std::to_string(table) + "," + std::to_string(chair) +
                    ")");
    }
    int onAskEnterGameSucceed(int table, int chair) override {
        return note("onAskEnterGameSucceed(" + std::to_string(table) + "," + std::to_string(chair) +
                    ")");
    }
    int onGetWebSignSucceed(const char* url) override {
        return note("onGetWebSignSucceed(" + show(url) + ")");
    }
    int onResetPasswordSucceed() override { return note("onResetPasswordSucceed"); }
    int onRegNickInfoSucceed() override { return note("onRegNickInfoSucceed"); }
    // Name and password are recorded as passed, giving a line such as
    // "onQuickSignUpSucceed(erin,pass1234,1)".
    int onQuickSignUpSucceed(const char* name, const char* password, int kind) override {
        return note("onQuickSignUpSucceed(" + show(name) + "," + show(password) + "," +
                    std::to_string(kind) + ")");
    }
    int onUpdateSpecifyUserInfoSucceed(int first, int second, int third) override {
        return note("onUpdateSpecifyUserInfoSucceed(" + std::to_string(first) + "," +
                    std::to_string(second) + "," + std::to_string(third) + ")");
    }
    int onQueryMemberSucceed(int first, int second, int third) override {
        return note("onQueryMemberSucceed(" + std::to_string(first) + "," + std::to_string(second) +
                    "," + std::to_string(third) + ")");
    }
    int onNotQuickRegUser() override { return note("onNotQuickRegUser"); }
    int onEnterRoomOk() override { return note("onEnterRoomOk"); }
    int onEnterCloakingRoomOk() override { return note("onEnterCloakingRoomOk"); }
    int onKickedOffByAdmin() override { return note("onKickedOffByAdmin"); }
    int onKickedOffLogonAgain() override { return note("onKickedOffLogonAgain"); }
    int onRegUserOk() override { return note("onRegUserOk"); }
    int onGetGameLevelOk(const char* text) override {
        return note("onGetGameLevelOk(" + show(text) + ")");
    }
    int onNeedEnterGame() override { return note("onNeedEnterGame"); }
    int onServiceBusy() override { return note("onServiceBusy"); }
    int onForbidEnterRoom(int time) override {
        return note("onForbidEnterRoom(" + std::to_string(time) + ")");
    }
    int onRoomNeedDXXW(int room) override {
        return note("onRoomNeedDXXW(" + std::to_string(room) + ")");
    }
    int onDepositOverFlow(int first, int second) override {
        return note("onDepositOverFlow(" + std::to_string(first) + "," + std::to_string(second) +
                    ")");
    }
    // The pair is written in the order received, so swapped arguments in the core change the line:
    // having 2 and needing 5 reads "onLevelNotEnough(2,5)".
    int onLevelNotEnough(int have, int need) override {
        return note("onLevelNotEnough(" + std::to_string(have) + "," + std::to_string(need) + ")");
    }
    int onMoveSafeDepositNotEnough() override { return note("onMoveSafeDepositNotEnough"); }
    int onMoveBackDepositNotEnough() override { return note("onMoveBackDepositNotEnough"); }
    int onTransferSafeDepositNotEnough() override { return note("onTransferSafeDepositNotEnough"); }
    int onTransferBackDepositNotEnough() override { return note("onTransferBackDepositNotEnough"); }
    int onTakeSalaryDepositNotEnough() override { return note("onTakeSalaryDepositNotEnough"); }
    int onEnterRoomDepositNotEnough(int have, int need) override {
        return note("onEnterRoomDepositNotEnough(" + std::to_string(have) + "," +
                    std::to_string(need) + ")");
    }
    int onGetNewTableDepositNotEnough() override { return note("onGetNewTableDepositNotEnough"); }
    int onMoveSafeDepositInvalidParam() override { return note("onMoveSafeDepositInvalidParam"); }
    int onMoveBackDepositInvalidParam() override { return note("onMoveBackDepositInvalidParam"); }
    int onPlayingGame() override { return note("onPlayingGame"); }
    int onMoveSafeDepositContinuePwdWrong() override {
        return note("onMoveSafeDepositContinuePwdWrong");
    }
    int onLogonContinuePwdWrong() override { return note("onLogonContinuePwdWrong"); }
    int onSignUpObjectExist() override { return note("onSignUpObjectExist"); }
    int onQuickSignUpObjectExist() override { return note("onQuickSignUpObjectExist"); }
    int onModifyUserNameObjectExist() override { return note("onModifyUserNameObjectExist"); }
    int onEnterRoomObjectExist() override { return note("onEnterRoomObjectExist"); }
    int onContinueReg() override { return note("onContinueReg"); }
    int onForbidWord() override { return note("onForbidWord"); }
    int onInvalidWord() override { return note("onInvalidWord"); }
    int onRoomFull() override { return note("onRoomFull"); }
    int onRoomNotExist() override { return note("onRoomNotExist"); }
    int onNoRightsToEnter() override { return note("onNoRightsToEnter"); }
    int onNeedLogon() override { return note("onNeedLogon"); }
    int onNoChairs() override { return note("onNoChairs"); }
    int onForbidSameHardId() override { return note("onForbidSameHardId"); }
    int onForbidSameIpInRoom() override { return note("onForbidSameIpInRoom"); }
    int onIpForbidden() override { return note("onIpForbidden"); }
    int onScreenNotEnough() override { return note("onScreenNotEnough"); }
    int onWinSystemNotEnough() override { return note("onWinSystemNotEnough"); }
    int onWinSystemNotSupport() override { return note("onWinSystemNotSupport"); }
    int onForbidNoDianXinIp() override { return note("onForbidNoDianXinIp"); }
    int onRoomDianXin() override { return note("onRoomDianXin"); }
    int onForbidProxy() override { return note("onForbidProxy"); }
    int onForbidVirtual() override { return note("onForbidVirtual"); }
    int onMatchScoreNotEnough() override { return note("onMatchScoreNotEnough"); }
    int onRoomForbidIp(const char* text, int length) override {
        return note("onRoomForbidIp(" + show(text) + "," + std::to_string(length) + ")");
    }
    int onRoomNeedSignup() override { return note("onRoomNeedSignup"); }
    int onMatchFinished() override { return note("onMatchFinished"); }
    int onResetPasswordHardIdMisMatch() override { return note("onResetPasswordHardIdMisMatch"); }
    int onLoginHardIdMisMatch() override { return note("onLoginHardIdMisMatch"); }
    int onEnterRoomHardIdMisMatch() override { return note("onEnterRoomHardIdMisMatch"); }
    int onBoutNotEnough(int bouts) override {
        return note("onBoutNotEnough(" + std::to_string(bouts) + ")");
    }
    int onTimeCostNotEnough(int seconds) override {
        return note("onTimeCostNotEnough(" + std::to_string(seconds) + ")");
    }
    int onNotMobileUser() override { return note("onNotMobileUser"); }
    // Only the number of users is kept. The items are not copied, so their contents cannot be
    // checked after the call.
    int onGetRoomUsersOk(const std::vector<UserItem>& items) override {
        return note("onGetRoomUsersOk(" + std::to_string(items.size()) + ")");
    }
    int onQueryUserNameObjectNotExsit() override { return note("onQueryUserNameObjectNotExsit"); }
    int onGetRndKeyObjectNotExsit() override { return note("onGetRndKeyObjectNotExsit"); }
    int onMoveSafeDepositObjectNotExsit() override {
        return note("onMoveSafeDepositObjectNotExsit");
    }
    int onMoveBackDepositObjectNotExsit() override {
        return note("onMoveBackDepositObjectNotExsit");
    }
    int onMoveResetPasswordObjectNotExsit() override {
        return note("onMoveResetPasswordObjectNotExsit");
    }
    int onSignUpObjectNotExsit() override { return note("onSignUpObjectNotExsit"); }
    int onLoginObjectNotExsit() override { return note("onLoginObjectNotExsit"); }
    int onQueryGameUserInfoObjectNotExsit() override {
        return note("onQueryGameUserInfoObjectNotExsit");
    }
    int onForbidUnexpiration(int time) override {
        return note("onForbidUnexpiration(" + std::to_string(time) + ")");
    }
    int onExperienceNotEnough(int have, int need) override {
        return note("onExperienceNotEnough(" + std::to_string(have) + "," + std::to_string(need) +
                    ")");
    }
    int onSocreNotEnough(int have, int need) override {
        return note("onSocreNotEnough(" + std::to_string(have) + "," + std::to_string(need) + ")");
    }
    int onPlayScoreNotEnough() override { return note("onPlayScoreNotEnough"); }
    int onScoreOverflow(int have, int limit) override {
        return note("onScoreOverflow(" + std::to_string(have) + "," + std::to_string(limit) + ")");
    }
    int onPlayScoreOverflow(int have, int limit) override {
        return note("onPlayScoreOverflow(" + std::to_string(have) + "," + std::to_string(limit) +
                    ")");
    }
    int onOldHallBuildNo() override { return note("onOldHallBuildNo"); }
    int onOldExeMinorVer() override { return note("onOldExeMinorVer"); }
    int onOldExeMajorVer() override { return note("onOldExeMajorVer"); }
    int onOldExeBuildNo() override { return note("onOldExeBuildNo"); }
    // Returns the common answer like the outcome callbacks, although its name reads like a setter,
    // and nothing but the line remembers the status.
    int setHallUpdateStatus(int status) override {
        return note("setHallUpdateStatus(" + std::to_string(status) + ")");
    }
    // The address is printed as a signed decimal number, so a value with its top bit set appears
    // negative in the line.
    int onForbidProxyIp(int address) override {
        return note("onForbidProxyIp(" + std::to_string(address) + ")");
    }
    int onUserLocked() override { return note("onUserLocked"); }
    int onUserForbidden() override { return note("onUserForbidden"); }
    int onSystemLocked() override { return note("onSystemLocked"); }
    int onForbidExpiration() override { return note("onForbidExpiration"); }
    int onGetDXXWRoomOk() override { return note("onGetDXXWRoomOk"); }
    int onEnterRoomNoThisFunction() override { return note("onEnterRoomNoThisFunction"); }
    int onInputLimitDaily(int first, int second) override {
        return note("onInputLimitDaily(" + std::to_string(first) + "," + std::to_string(second) +
                    ")");
    }
    int onKeepDepositLimit(int first, int second) override {
        return note("onKeepDepositLimit(" + std::to_string(first) + "," + std::to_string(second) +
                    ")");
    }
    int onOtherMessage(const char* text) override {
        return note("onOtherMessage(" + show(text) + ")");
    }
    int onUpdateSpecifyUserInfoDataError() override {
        return note("onUpdateSpecifyUserInfoDataError");
    }
    int onLoginPasswordWrong() override { return note("onLoginPasswordWrong"); }
    // A null record is written as -1, which looks the same as a record whose nValue is -1.
    int onPayResult(_tagPAY_RESULT* record) override {
        return note("onPayResult(" + std::to_string(record ? record->nValue : -1) + ")");
    }
    // The delegate takes over the array, so the caller must allocate it with new[] and not touch
    // it afterwards. The first server is turned into text before the array is deleted. A count of
    // 0 gives "onGetAssistSvrOK(0,)", and the array may then be null, since delete[] accepts that.
    int onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers) override {
        std::string first;
        // The parentheses make the port part a std::string first; without them two plain character
        // pointers would be added, which does not compile.
        if (count > 0) first = servers[0].szServerIP + (":" + std::to_string(servers[0].nPort));
        delete[] servers;
        return note("onGetAssistSvrOK(" + std::to_string(count) + "," + first + ")");
    }

private:
    // The common end of the outcome callbacks. The answer is read at the time of the call, so a
    // test must set it beforehand to change how the core continues.
    int note(const std::string& call) {
        calls.push_back(call);
        return answer;
    }
    // The %g form drops trailing zeros, so 10.0 prints as "10", and its output fits the 32-byte
    // buffer with ease.
    static std::string num(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    // Building a std::string from a null pointer is undefined, so null gets a visible text of its
    // own that differs from an empty string.
    static std::string show(const char* value) { return value ? value : "(null)"; }
    // Copies at most 31 bytes and leaves the rest of the buffer alone. The default hardId has 23
    // characters and goes over whole; a 40-character one would be cut to 31. In a zeroed 32-byte
    // buffer the last byte then stays the terminator.
    static void copy(char* buffer, const std::string& value) {
        std::memcpy(buffer, value.data(), value.size() < 31 ? value.size() : 31);
    }
    template <class T>
    static void keep(RefArray<T>*& held, RefArray<T>* list) {
        // The new list is retained before the old one is released. If the same list is reported
        // twice and this is its only reference, the count goes from 1 to 2 and back to 1, whereas
        // the other order would destroy it first. A null list only gives up the held one.
        if (list) list->retain();
        if (held) held->release();
        held = list;
    }
};

}  // namespace hallfakes
