#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "Classes/hall/core/RefArray.h"

#include <string>

namespace engine {
class Layer;
class Ref;
class Scene;
}  // namespace engine
class IHuaFeiActRequest;
class IRoom;

// The phone-credit ticket record (72 bytes); its fields belong to the phone-credit protocol.
struct _tagUserHuaFeiTicketData {
    unsigned char bytes[72];
};
static_assert(sizeof(_tagUserHuaFeiTicketData) == 72, "ticket record");

// The one way the hall reaches the game: its scenes, texts and level names, the quick-start
// room, the events that arrive while a table scene runs instead of a hall scene, and the
// entry of the phone-credit screens to their connections. The game implements it once.
//
// The operations without a default are pure; the others do nothing and answer false, null,
// 0 or "" unless noted.
//
// Main thread only.
class GameDelegate {
public:
    using MenuHandler = void (engine::Ref::*)(engine::Ref*);

    virtual void onNotifyKickedOffAgainLogin() {}
    virtual void onNotifyKickedOffByAdmin() {}
    virtual void onNotifyAdminMsgToRoom(const char* text) = 0;  // UTF-8, without tags
    virtual void onPause() {}
    virtual void onResume() {}
    virtual void onCreate() {}
    virtual void onStart() {}  // the online table replaces the running scene
    virtual void onNotifyQuerySalary(int) {}
    virtual void onNotifyTakeSalary(int) {}
    virtual void onNotifyTakeGiftFailed(const char*) {}
    virtual void onNotifyTakeGiftSucceed(int) {}
    virtual void onNotifyTakeSalaryFailed(const char*) {}
    virtual engine::Layer* getSettingLayer() = 0;
    virtual bool isNewerTrainSupported() { return false; }
    virtual engine::Layer* getNewerTrainDialog() { return nullptr; }
    virtual engine::Layer* getNewerTrainSelectDialog() { return nullptr; }
    virtual void startNewerTrain() {}
    virtual engine::Scene* getOfflineScene() { return nullptr; }
    virtual const char* getHelpRuleContent() { return nullptr; }
    virtual const char* getHelpQuestionContent() { return nullptr; }
    virtual const char* getHelpIntroductionContent() { return nullptr; }
    virtual std::string getSnsTitle() { return ""; }
    virtual std::string getSnsContent() { return ""; }
    virtual std::string getSnsUrl() { return ""; }
    virtual const char* getPointLevel(int score) = 0;
    virtual const char* getDepositLevel(int deposit) = 0;
    virtual int GetQuickStartRoomID(RefArray<IRoom>* rooms) = 0;
    virtual engine::Scene* getTaskScene() { return nullptr; }
    virtual engine::Scene* getRankListScene() { return nullptr; }
    virtual std::string getActivityBGColor() { return "aa8177"; }
    // Logs the analytics event named by the text of "HALL_RECORD_EVENT_<n>".
    virtual void recordHallEvent(int n);
    virtual void onGetAssistSvrOK(int, _tagASSIST_SERVER*) {}
    virtual engine::Layer* getHuaFeiActLotteryLayer(_tagUserHuaFeiTicketData, engine::Ref*,
                                                    MenuHandler) {
        return nullptr;
    }
    virtual int SendEnterActSvrInfo(bool wait) = 0;
    virtual int SendExchangeHuaFeiInfo(int amount, char* phone, bool wait) = 0;
    virtual int SendHuaFeiTicketLotteryInfo(bool wait) = 0;
    virtual int SendUserEnterActPageInfo(bool wait) = 0;
    virtual void SetHuaFeiActObj(IHuaFeiActRequest* listener) = 0;
    virtual void setHuaFeiConnectTarget(const std::string&, const std::string&) {}
    virtual int HuaFeiActSvrConnect() = 0;
    virtual void HuaFeiActSvrDisConnect() = 0;
    virtual int AddHuaFeiBroadcastSvr(const std::string& host, const std::string& port) = 0;
    virtual void SendHuaFeiBroadcastInfo(int kind, int amount, bool wait) = 0;
    virtual void CloseBroadcastSvrConnect() {}

protected:
    ~GameDelegate() = default;  // a process-lifetime singleton, never deleted through this
};
