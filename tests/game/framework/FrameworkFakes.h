/*
 * Fakes that stand in for what the table code talks to, so that tests can run it without a real
 * hall, connection or screen. They do no work of their own: they keep what they are called with,
 * as counters, structs or text lines, and answer from fields the test may set beforehand. The
 * fixture ties the hall side together, purging the shared game objects before filling in the
 * seated user, and purging them again at the end. A connection or a layer is not part of it, so a
 * test creates and attaches these itself.
 */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Classes/network/MCClient.h"

#include "common/session/GameData.h"
#include "game/framework/GameHall.h"
#include "game/framework/MyGameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/framework/TableLayer.h"
#include "tests/common/session/SessionFakes.h"

// The hall as the table sees it, recording what the table asked of it. Installs itself while
// it lives.
namespace frameworkfakes {

struct FakeGameHall : GameHall {
    // The destructor installs nullptr and not the hall that was there before, so with two
    // overlapping instances the outer one is not put back when the inner one dies.
    FakeGameHall() { GameHall::install(this); }
    ~FakeGameHall() { GameHall::install(nullptr); }
    // A copy would not install itself, yet its destructor would still uninstall the hall while the
    // original lives.
    FakeGameHall(const FakeGameHall&) = delete;
    FakeGameHall& operator=(const FakeGameHall&) = delete;

    void getFinished() override { ++finished; }
    bool needCheckBuildNO() override { return checkBuild; }
    void cleanupDownloadPath() override { ++cleanups; }
    void startLoginSceneWithVersion(const _tagINTERNAL_VERSION& version) override {
        versions.push_back(version);
    }
    // Starts from 0xFF, so each cleared bit shows as a hole: clearFlags(0x05) leaves 0xFA.
    // Clearing a bit twice changes nothing further.
    void clearFlags(unsigned bits) override { flags &= ~bits; }
    void startRoomScene() override { ++roomScenes; }
    void startLoginScene() override { ++loginScenes; }

    bool checkBuild = true;
    int finished = 0, cleanups = 0, roomScenes = 0, loginScenes = 0;
    unsigned flags = 0xFF;
    std::vector<_tagINTERNAL_VERSION> versions;
};

// A connection that records what it is asked to send and answers sessions 1, 2, 3 ...
// (or -1 while `refusing`).
struct RecordingClient : mc::MCClient {
    // One entry per sendRequest, refused ones included; those carry session -1.
    struct Sent {
        int id;
        std::string body;
        bool wait;
        int session;
    };
    int sendRequest(int requestId, char* data, int length, bool needEcho) override {
        // The increment comes first, so the first session is 1. A refusal leaves lastSession
        // alone: send, refused send, send gives 1, -1, 2.
        int session = refusing ? -1 : ++lastSession;
        // The body is copied by length and not up to a zero byte, because request records are
        // binary. Null data gives an empty body whatever the length says.
        sent.push_back(
            {requestId, std::string(data ? data : "", data ? length : 0), needEcho, session});
        return session;
    }
    int reconnection(int attempts) override {
        reconnections.push_back(attempts);
        return 0;
    }
    // Returns the running count, so the first call answers 1 and not 0; destroy does the same.
    int disconnect() override { return ++disconnects; }
    int destroy() override { return ++destroyed; }
    int resume() override { return 0; }
    int pause() override { return 0; }

    // The word at offset of the last sent body.
    int word(size_t offset) const {
        // Needs at least one earlier sendRequest, since back() on an empty vector is undefined.
        int32_t value = 0;
        const std::string& body = sent.back().body;
        // A word that does not fit whole in the body reads as 0: with 8 bytes, offsets 0 and 4 are
        // read and offset 5 gives 0. A 0 can therefore also mean that the body was too short. The
        // memcpy allows offsets that are not aligned for an int.
        if (offset + 4 <= body.size()) std::memcpy(&value, &body[offset], 4);
        return value;
    }

    std::vector<Sent> sent;
    std::vector<int> reconnections;
    bool refusing = false;
    int lastSession = 0, disconnects = 0, destroyed = 0;
};

// The table layer, recording each call as a line ("safeBoxFailed 10100").
struct FakeLayer : TableLayer {
    // Null until the test sets connect.
    CGameConnect* getGameConnect() override { return connect; }
    void armUnexpectCallback(float seconds) override {
        // Logged in tenths of a second, cut to a whole number, so that the line has no decimals:
        // 1.5 seconds becomes "arm 15".
        calls.push_back("arm " + std::to_string(static_cast<int>(seconds * 10)));
    }
    void stopUnexpectionAni() override { calls.push_back("stop"); }
    bool isResumed() const override { return resumed; }
    void socketConnect() override { calls.push_back("socketConnect"); }
    void socketError() override { calls.push_back("socketError"); }
    void reconnectionFailed() override { calls.push_back("reconnectionFailed"); }
    void backToLoginScene() override { calls.push_back("backToLoginScene"); }
    void backToRoom() override { calls.push_back("backToRoom"); }
    void onEnterGameOk() override { calls.push_back("onEnterGameOk"); }
    void OnEnterGameDXXW() override { calls.push_back("OnEnterGameDXXW"); }
    void OnEnterGameIDLE() override { calls.push_back("OnEnterGameIDLE"); }
    void enterGameFailed() override { calls.push_back("enterGameFailed"); }
    void leaveGameOk() override { calls.push_back("leaveGameOk"); }
    void leaveGameFailed() override { calls.push_back("leaveGameFailed"); }
    void leaveGameTooFast(int seconds) override {
        calls.push_back("leaveGameTooFast " + std::to_string(seconds));
    }
    void askRandomTableOk() override { calls.push_back("askRandomTableOk"); }
    void RSP_CardsThrow() override { calls.push_back("RSP_CardsThrow"); }
    void RSP_CardsPass() override { calls.push_back("RSP_CardsPass"); }
    void RSP_GetTableInfoFailed() override { calls.push_back("RSP_GetTableInfoFailed"); }
    void onNotify(const REQUEST*, int waiting) override {
        calls.push_back("onNotify " + std::to_string(waiting));
    }
    void safeBoxFailed(int code, const char*, int) override {
        calls.push_back("safeBoxFailed " + std::to_string(code));
    }
    void OnAfterGetWelConfig(int ok, int, const char*, int) override {
        calls.push_back("OnAfterGetWelConfig " + std::to_string(ok));
    }
    void OnAfterApplyWel(int ok, int, int, const char*, int) override {
        calls.push_back("OnAfterApplyWel " + std::to_string(ok));
    }
    void onChatToTable(const char*, int) override { calls.push_back("onChatToTable"); }
    void onChatFromTable(const char*, int) override { calls.push_back("onChatFromTable"); }
    void onGameAbort(const _tagGAME_ABORT*) override { calls.push_back("onGameAbort"); }
    void onPlayerAbort(const _tagGAME_ABORT*) override { calls.push_back("onPlayerAbort"); }
    void NTF_PlayerAbort(const _tagGAME_ABORT*) override { calls.push_back("NTF_PlayerAbort"); }
    void NTF_PlayerEnter(const _tagSOLO_PLAYER*) override { calls.push_back("NTF_PlayerEnter"); }
    void onUserDepositEvent(const char*, int) override { calls.push_back("onUserDepositEvent"); }
    void onUserPosition(const _tagUser_Position*) override { calls.push_back("onUserPosition"); }
    void OnStartSoloTable() override { calls.push_back("OnStartSoloTable"); }
    void NTF_WaitArrageTable() override { calls.push_back("NTF_WaitArrageTable"); }
    void onStartFailed(int shortfall, int excess) override {
        calls.push_back("onStartFailed " + std::to_string(shortfall) + " " +
                        std::to_string(excess));
    }
    // The record is read here, so it must not be null; the handlers that log only their name
    // ignore their pointers.
    void NTF_StartGame(const _tagSTART_GAME* record) override {
        calls.push_back("NTF_StartGame " + std::to_string(record->chairNo));
    }
    void NTF_CardsThrow(_tagCARDS_THROW* thrown) override {
        calls.push_back("NTF_CardsThrow " + std::to_string(thrown->chair));
    }
    void NTF_CardsPass(_tagCARDS_PASS* pass) override {
        calls.push_back("NTF_CardsPass " + std::to_string(pass->chair));
    }
    void onBankerAuction(const char*, int) override { calls.push_back("onBankerAuction"); }
    void onAuctionFinished(const char*, int) override { calls.push_back("onAuctionFinished"); }
    void ShowToast_UTF8(const char* text, int length, int duration) override {
        // Duration comes before the text. The text is taken by length, so it needs no closing
        // zero, unlike that of ShowDialogInfo_UTF8.
        calls.push_back("toast " + std::to_string(duration) + " " + std::string(text, length));
    }
    void ShowDialogInfo_UTF8(const char* text) override {
        calls.push_back(std::string("dialogInfo ") + text);
    }
    void showDialog(const std::string& text, DialogListener listener, int value) override {
        // The listener is logged as its enum number and is not called back; a test that wants the
        // answer to a dialog must trigger it itself.
        calls.push_back("dialog " + std::to_string(static_cast<int>(listener)) + " " +
                        std::to_string(value) + " " + text);
    }

    // Compares whole lines, arguments included: after "safeBoxFailed 10100",
    // called("safeBoxFailed") is false. It tells neither order nor repeats; for those, compare
    // calls itself.
    bool called(const std::string& call) const {
        for (const std::string& line : calls) {
            if (line == call) return true;
        }
        return false;
    }

    CGameConnect* connect = nullptr;
    bool resumed = false;
    std::vector<std::string> calls;
};

// A clean session and table state, the user 501 seated at table 7, chair 0, in a room.
struct TableFixtureBase {
    TableFixtureBase() {
        // Both purges come first so that nothing from an earlier test survives, and app is fetched
        // last, once the user, table and room are set. The two hall members are already
        // constructed when this body runs.
        CMyGameWinApp::purgeGpGameWinApp();
        GameData::purgeGameData();
        hall.user.userId = 501;
        hall.user.userName = "me";
        hall.tableNo = 7;
        hall.chairNo = 0;
        hall.inRoom = true;
        hall.room.roomId = 33;
        app = CMyGameWinApp::sharedGpGameWinApp();
    }
    ~TableFixtureBase() {
        // This body runs before the members are destroyed, so both halls still exist during the
        // purges.
        CMyGameWinApp::purgeGpGameWinApp();
        GameData::purgeGameData();
    }

    static _tagSOLO_PLAYER soloPlayer(int userId, int chair, const char* name = "p") {
        // The braces zero the fields that are not set below.
        _tagSOLO_PLAYER player{};
        player.nUserID = userId;
        player.nChairNO = chair;
        player.nTableNO = 7;
        std::strncpy(player.szUserName, name, sizeof player.szUserName);
        return player;
    }
    // The five players 501 (chair 0) to 505 (chair 4).
    void seatFive() {
        // Id and chair rise together, so 503 sits on chair 2. Chair 0 gets the hall user's own id,
        // but the name "p" like the others, not "me".
        for (int chair = 0; chair < 5; ++chair) {
            _tagSOLO_PLAYER player = soloPlayer(501 + chair, chair);
            GameData::sharedGameData()->addGamePlayerBySoloPlayer(&player);
        }
    }
    int playerCount() const { return GameData::sharedGameData()->getGamePlayers().size(); }

    sessionfakes::FakeHall hall;
    FakeGameHall gameHall;
    CMyGameWinApp* app = nullptr;
};

}  // namespace frameworkfakes
