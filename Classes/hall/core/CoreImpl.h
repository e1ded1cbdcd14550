#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "Classes/network/MCClient.h"
#include "platform/engine/Ref.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class BaseGameConfig;
class ICoreDelegate;
class IPlayer;
class IUserGameInfo;
class RecordWriter;
class PayloadReader;

// The hall client: the hall and room connections, the one pending request of each, the
// session's records, every request the hall sends and the reading of every reply and
// notification, reported to one ICoreDelegate.
//
// Waited requests: each connection has at most one waited request out. A waited request
// made while another is out (or while earlier ones are held) is held, in order, and sent
// when the one out is answered; a hall request the connection refuses is held too and sent
// after the next connect's version check is answered. Only a response (message type 2)
// carrying the session of the request out answers it; a late response changes nothing and
// can only show its result text. A connection error, disconnectClients and clearStatus drop
// what is held.
//
// Main thread only.
class CoreImpl : public engine::Ref, public mc::MCClientNotify {
public:
    static constexpr int kHallBasePort = 30626;  // when no hall server is stored
    static constexpr int kTcpPortOffset = 1000;  // TCP port = base port + 1000
    static constexpr float kPulseSeconds = 60;
    static constexpr size_t kMaxHeld = 8;    // waited requests held per connection
    static constexpr int kMaxRoomIds = 256;  // per 30014
    static constexpr const char* kHallHostSetting = "hall_host";

    // How connections are made; tests record instead of connecting.
    using ClientMaker = std::function<mc::MCClient*(const char* host, const char* port,
                                                    mc::MCClientNotify* notify)>;

    static CoreImpl* sharedCoreImpl();
    // Tests: destroys both connections and the instance; the next use makes a new one.
    static void purgeCoreImpl();
    static void setClientMaker(ClientMaker maker);  // empty: the network library's

    // --- connections and state ---------------------------------------------------------
    void init(ICoreDelegate* delegate, BaseGameConfig* config);
    void createHallClient();
    void connectRoom(const char* host, const char* port);
    void destroyRoomClient();
    void disconnectClients();
    void destroyClients();
    void clearStatus();
    mc::MCClient* hallClient() const { return hall_.client; }
    mc::MCClient* roomClient() const { return room_.client; }
    bool isHallWaiting() const { return hall_.waiting; }
    bool isRoomWaiting() const { return room_.waiting; }
    int hallPendingOperation() const { return hall_.operation; }
    int roomPendingOperation() const { return room_.operation; }

    IUserGameInfo* getUserGameInfo() const;
    void updateUserGameInfo(IUserGameInfo* info);
    IPlayer* getCurPlayer() const;
    int getUserId() const { return logon_.nUserID; }
    int getNickSex() const { return logon_.nNickSex; }
    int getUserType() const { return logon_.nUserType; }
    int getRegisterGroup() const { return logon_.nRegisterGroup; }
    std::string getUniqueID() const;
    void updateUserMemberInfo() { logon_.nUserType |= 0x1; }
    void changeNickSex() { logon_.nNickSex = logon_.nNickSex == 0 ? 1 : 0; }
    int getTableNo() const { return player_.nTableNO; }
    int getChairNo() const { return player_.nChairNO; }
    void setTableNo(int table) { player_.nTableNO = table; }
    void setChairNo(int chair) { player_.nChairNO = chair; }
    int getRoomTokenID() const { return enterRoom_.nRoomTokenID; }
    int getAgentGroup() const { return agentGroup_; }
    void setLastGbName(const char* name) { lastName_ = name ? name : ""; }
    std::string getLastGbName() const { return lastName_; }
    std::string getLoginingGbName() const { return loginName_; }
    std::string getLastPwd() const { return lastPassword_; }
    std::string getLastUtf8Name() const;
    std::string getLastLoginUtf8Name() const;
    int getOpenedInside() const { return openedInside_; }
    void setOpenedInside(int inside) { openedInside_ = inside; }
    bool isUserLogon(int requestId) const { return requestId == 30100; }
    bool isInRoom() const { return inRoom_; }
    std::string activationAddress() const { return activationAddress_; }
    int networkDelay() const;
    // The safe box's money operations.
    virtual int onUpdateDeposit(int amount, int direction);

    // --- version and update --------------------------------------------------------------
    bool needWaitVersion() const;
    bool needUpdateVersion();
    void gotoUpdateVersion();
    void updateAppVersion(const _tagINTERNAL_VERSION* version);
    void gotoUpdate();
    int versionState() const { return version_.nVersionState; }
    int updateKind() const { return updateKind_; }

    // --- hall requests (waited ones return the session, 0 when held, -1 when not sent) --
    int checkVersion();
    void getServerLists();
    int getUpdateServer();
    int getAreas();
    int getRooms(int areaId);
    void getDXXWRoom(int roomId);
    void getRoomUsers(int count, const int* roomIds);
    void getLevel();
    int getAssistSvr();
    int login(const char* name, const char* password);
    void logoff();
    int getRndKey();
    int getWebSign(const char* activation, int length);
    int signUp(const char* name, const char* password, int sex, int recommenderId, int kind);
    int resetPassword(const char* name, const char* password);
    int quickSignup();
    int regNickInfo(int sex);
    int modifyUserName(int userId, const char* name);
    int queryUserName(const char* name);
    int querySafeDeposit(int userId);
    int queryUserGameInfo(int userId);
    int querySalaryDeposit(int userId);
    void queryBackDeposit(int userId);
    int queryMember(int userId);
    virtual int moveSaveDeposit(int amount, int keyResult);
    int transferSafeDeposit(int amount);
    int takeSalaryDeposit(int userId, int amount);
    virtual int moveBackDeposit(int amount);
    void transferBackDeposit(int amount);
    int queryWealth(int userId);
    int exchangeWealth(int userId, double amount);
    void httpGetRequest(int kind, const char* text, int operation);
    int updateUserSpecifyInfo(int userId, int kind);

    // --- local checks (1: the input passes; 0: `text` is what to show, valid until the next
    // check) and the safe-box key result (-1 for a password of another length) ----------
    int checkLoginName(const char* gbkName, const char* utf8Name, const char*& text);
    int checkSignUpName(const char* gbkName, const char* utf8Name, const char*& text);
    int checkPassword(const char* name, const char* password, const char*& text);
    int checkPassword1(const char* name, const char* password, const char*& text) {
        return checkPassword(name, password, text);
    }
    int checkUserName(const char* name, const char* utf8Name, const char*& text, bool strict);
    int calculateKeyResult(int key, const char* password);

    // --- room requests -------------------------------------------------------------------
    int enterRoom(int areaId, int roomId, int gameVid);
    void leaveRoom(int areaId, int roomId);
    int getNewTable(int areaId, int roomId, int chair);
    int askEnterGame(int roomId);
    void refreshMember(int userId, int roomId, int kind);
    int checkGameVersion();
    void getFinished(int areaId, int roomId);

    // --- the connections' listener -------------------------------------------------------
    void onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) override;
    // One message as the dispatcher sees it after the connection's own handling: operation is
    // that of the waited request it answers, 0 when it answers none. Exposed for the fuzzer
    // and the benchmark.
    void dispatch(bool fromRoom, int requestId, int operation, const char* data, int length);

    ~CoreImpl() override;

    // What a handler made of a message: handled, left to its result text, or too short.
    enum class Outcome { kHandled, kFallback, kShort };

private:
    static constexpr size_t kListHeader = 20;       // count at 0, records from 20
    static constexpr size_t kShortListHeader = 16;  // areas and rooms: records from 16
    static constexpr int kChairs = 5;

    // A waited request not yet sent.
    struct Held {
        int requestId;
        std::vector<char> bytes;
        int operation;
        bool showLayer;
    };
    // One connection with its request out and those held behind it.
    struct Link {
        mc::MCClient* client = nullptr;
        int session = 0;    // of the waited request out (or the last one)
        int operation = 0;  // what that request was
        bool waiting = false;
        std::deque<Held> held;
    };

    CoreImpl() = default;

    // Connections (CoreImpl.cpp).
    Link* linkOf(mc::MCClient* client);
    void onConnectionEvent(Link& link, int event);
    void forget(Link& link, bool destroy);
    void startPulse();
    void stopPulse();
    void pulse();
    int sendHallRequest(int requestId, RecordWriter& record, bool waited, int operation = 0);
    int sendRoomRequest(int requestId, RecordWriter& record, bool waited, int operation = 0,
                        bool showLayer = true);
    int send(Link& link, int requestId, RecordWriter& record, bool waited, int operation,
             bool showLayer);
    int sendWaited(Link& link, Held request);
    int transmit(Link& link, Held request);
    void sendNextHeld(Link& link);
    void dropHeld(Link& link);

    // Requests (CoreRequests.cpp).
    struct Device;
    Device device() const;
    int clientFlags(int base, bool emulatorBit, bool reminderBit) const;

    // Replies by id (CoreReplies.cpp) and by operation (CoreOperationReplies.cpp).
    Outcome dispatchById(bool fromRoom, int requestId, int operation, const PayloadReader& payload);
    Outcome onSignedUp(const PayloadReader& payload);
    Outcome onAdminMessage(const PayloadReader& payload);
    Outcome onNotEnough(int operation, const PayloadReader& payload);
    Outcome onHardIdMismatch(int operation);
    Outcome onObjectNotExist(int operation);
    Outcome onObjectExist(int operation);
    Outcome onOldExecutable(int state);
    Outcome onActivation(const PayloadReader& payload);
    Outcome onLogon(const PayloadReader& payload);
    Outcome onEnterRoom(const PayloadReader& payload, bool cloaking);
    Outcome onRoomUsers(const PayloadReader& payload);
    Outcome onServers(const PayloadReader& payload, int requestId, int operation, bool download);
    Outcome onOperationSucceeded(int operation, const PayloadReader& payload);
    Outcome onAreas(const PayloadReader& payload);
    Outcome onRooms(const PayloadReader& payload);
    Outcome onAssistServers(const PayloadReader& payload);
    Outcome onVersionRecord(const PayloadReader& payload);
    Outcome onWebSign(const PayloadReader& payload);
    Outcome onTable(const PayloadReader& payload, int operation, size_t need);
    // 0 from the delegate: handled; anything else leaves the message to its result text.
    static Outcome said(int answer) { return answer == 0 ? Outcome::kHandled : Outcome::kFallback; }
    // Logs and answers true when the payload is shorter than `need`.
    bool lacks(const PayloadReader& payload, size_t need, int requestId, int operation);
    void fallback(int requestId);

    // Local checks (CoreChecks.cpp): keep the text to show and answer 0.
    int refuse(const char* key, const char*& text);
    int refuseFilled(const char* key, int low, int high, const char*& text);

    // Version logic (CoreVersion.cpp).
    enum class VersionSource { kNone, kVersionRecord, kGameBlock };
    void setVersionState(int state, VersionSource source);
    int versionCheck(std::string& text, bool startUpdate);
    bool buildNeedsUpdate();
    bool updateVersionText(std::string& version, bool& maySkip);

    ICoreDelegate* delegate_ = nullptr;
    BaseGameConfig* config_ = nullptr;
    Link hall_;
    Link room_;
    std::string activationAddress_;
    _tagUSER_GAME_INFO gameInfo_{};
    _tagLOGON_SUCCEED logon_{};
    _tagENTER_ROOM_OK enterRoom_{};
    _tagINTERNAL_VERSION version_{};
    char versionRest_[kVersionRecordSize - sizeof(_tagINTERNAL_VERSION)] = {};
    char gameVersion_[kGameVersionBlockSize] = {};
    _tagPLAYER player_{};
    int agentGroup_ = 0;
    std::string lastPassword_;
    std::string checkText_;  // the last refused check's text
    std::string lastName_;
    std::string loginName_;
    int updateKind_ = 0;
    bool inRoom_ = false;
    int openedInside_ = 0;
    // Which record last set the version state: the update offers that record's version.
    VersionSource versionSource_ = VersionSource::kNone;
    bool versionRecordFilled_ = false;
    bool gameBlockFilled_ = false;
    int64_t versionSentMicros_ = 0;
    int64_t versionAnsweredMicros_ = 0;
};
