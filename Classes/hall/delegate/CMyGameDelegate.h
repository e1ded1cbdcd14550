#pragma once

#include "Classes/hall/core/GameDelegate.h"

class OnlineTable;
class RunningTable;

// This game's answers to the hall: its table scenes and settings plane (through the installed
// `TableScenes`), its texts and level names, the quick-start room, the events that reach a
// running online table (kicked off, salary, gifts, assist servers), pause and resume of the
// running table, and the phone-credit screens' entry to their connection (through the
// installed `PhoneCredit`). A process-lifetime singleton.
//
// The two table pointers are set by the table scenes while they exist; every hook checks its
// pointer, so a hook while no online table runs (a hall scene, or the offline table) does
// nothing.
//
// Main thread only.
class CMyGameDelegate : public GameDelegate {
public:
    static constexpr int kLevels = 20;
    static constexpr int kNoRoom = -2000;
    static constexpr int kRoomFirstChoice = 0x10;  // preferred by quick start
    static constexpr int kRoomAvoided = 0x04;      // never chosen by quick start

    static CMyGameDelegate* sharedGameDelegate();

    OnlineTable* onlineTable = nullptr;    // the online table while it exists
    RunningTable* currentTable = nullptr;  // any table scene while it exists

    void onNotifyKickedOffAgainLogin() override;
    void onNotifyKickedOffByAdmin() override;
    void onNotifyAdminMsgToRoom(const char*) override {}
    void onPause() override;
    void onResume() override;
    void onCreate() override;
    void onStart() override;
    void onNotifyQuerySalary(int amount) override;
    void onNotifyTakeSalary(int amount) override;
    void onNotifyTakeGiftFailed(const char* text) override;
    void onNotifyTakeGiftSucceed(int) override;
    void onNotifyTakeSalaryFailed(const char* text) override;
    engine::Layer* getSettingLayer() override;
    engine::Scene* getOfflineScene() override;
    const char* getHelpRuleContent() override;
    const char* getHelpQuestionContent() override;
    const char* getHelpIntroductionContent() override;
    const char* getPointLevel(int score) override;
    const char* getDepositLevel(int deposit) override;
    int GetQuickStartRoomID(RefArray<IRoom>* rooms) override;
    void onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers) override;
    int SendEnterActSvrInfo(bool wait) override;
    int SendExchangeHuaFeiInfo(int amount, char* phone, bool wait) override;
    int SendHuaFeiTicketLotteryInfo(bool wait) override;
    int SendUserEnterActPageInfo(bool wait) override;
    void SetHuaFeiActObj(IHuaFeiActRequest* listener) override;
    void setHuaFeiConnectTarget(const std::string& host, const std::string& port) override;
    int HuaFeiActSvrConnect() override;
    void HuaFeiActSvrDisConnect() override;
    int AddHuaFeiBroadcastSvr(const std::string& host, const std::string& port) override;
    void SendHuaFeiBroadcastInfo(int kind, int amount, bool wait) override;
    void CloseBroadcastSvrConnect() override;

    // The level (0 to 19) of a score or a deposit: the highest whose lower bound it reaches.
    static int pointLevel(int score);
    static int depositLevel(int deposit);

    virtual ~CMyGameDelegate() = default;

private:
    CMyGameDelegate() = default;
    void kickedOff(const char* key);
    void tableToast(const char* text);
};
