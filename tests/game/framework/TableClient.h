#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/framework/MyRequest.h"
#include "game/framework/SKGameNotify.h"
#include "tests/game/framework/FrameworkFakes.h"

// A table that plays hands against the stand-in game server over loopback: the real
// request object and receivers with a layer that acknowledges the deal and the exchanges,
// leads its lowest group, passes when it follows, and leaves the call and the declaration to
// the server's seat time-out. It starts the next hand after each result until it has played
// the hands asked for.
namespace tableclient {

class TableClient;

// Keeps chair 0's hand from the notices and answers where a stage waits for it.
class PlayingLayer : public frameworkfakes::FakeLayer {
public:
    explicit PlayingLayer(TableClient& client) : client_(client) {}

    void onEnterGameOk() override;
    void OnEnterGameDXXW() override;
    void NTF_StartGame(const _tagSTART_GAME* record) override;
    void NTF_CardsThrow(_tagCARDS_THROW* thrown) override;
    void NTF_CardsPass(_tagCARDS_PASS* pass) override;

    void onGameStart(const _tagGAME_START_INFO& start);
    void onBuy3(const _tagBuy3& buy3);
    void onTribute(int innerId, const _tagJinGong& gong);
    void onCall(const _tagCALLBAO& call);
    void onGameWin();
    const std::vector<int>& hand() const { return hand_; }
    // Off: the layer watches the play and leaves every turn to the server's seat time-out.
    void setPlaying(bool playing) { playing_ = playing; }
    // After each message: the next hand is asked for once nothing is pending.
    void afterMessage();

private:
    void add(int card);
    void remove(int card);
    void lead();
    void pass();
    template <class Move>
    Move ownMove() const;

    TableClient& client_;
    std::vector<int> hand_;
    int standing_ = -1;
    bool startDue_ = false;
    bool playing_ = true;
};

// CMyNotify's share of the game's own notices, for the test.
class PlayingNotify : public CSKGameNotify {
public:
    explicit PlayingNotify(TableClient& client) : client_(client) {}
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
    void onDataReceived(mc::MCClient* client, _tagCONTEXT_HEAD* head, REQUEST* request) override;
    void OnNotifyReceived(_tagCONTEXT_HEAD* head, REQUEST* request) override;

private:
    TableClient& client_;
};

class CountingRequest : public CMyRequest {
public:
    CountingRequest(mc::MCClient* client, TableClient& owner) : CMyRequest(client), owner_(owner) {}
    int ProcessRequest(const char* text, int requestId, int length, char* body, bool wait) override;

private:
    TableClient& owner_;
};

class TableClient : public frameworkfakes::TableFixtureBase {
public:
    TableClient(const std::string& port, int hands);
    ~TableClient();

    bool done() const { return results >= handsWanted; }
    CMyRequest& request() { return *request_; }
    // Waited sessions the server has not answered.
    std::vector<int> unanswered() const;

    PlayingLayer layer{*this};
    PlayingNotify notify{*this};
    int handsWanted;
    int results = 0;
    int refusals = 0;
    int movesSent = 0;  // throws and passes
    std::vector<int> boutCounts;  // the table's bout count after each result
    std::set<int> waited;
    std::set<int> answered;

private:
    mc::MCClient* client_ = nullptr;
    std::unique_ptr<CountingRequest> request_;
};

}  // namespace tableclient
