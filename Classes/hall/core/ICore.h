#pragma once

#include "Classes/hall/core/CoreImpl.h"
#include "Classes/hall/core/IPlayer.h"
#include "common/session/SessionCore.h"

#include <string>

// The hall's facade over its client: every operation goes to the one CoreImpl. It is also
// what the session reads of the logged-on user (installed as SessionCore by the hall).
//
// Main thread only.
class ICore : public SessionCore {
public:
    static ICore* sharedCore();

    CoreImpl* impl() const { return impl_; }

    // --- connections and session ---------------------------------------------------------
    void init(ICoreDelegate* delegate, BaseGameConfig* config) { impl_->init(delegate, config); }
    void createHallClient() { impl_->createHallClient(); }
    void connectRoom(const char* host, const char* port) { impl_->connectRoom(host, port); }
    void destroyRoomClient() { impl_->destroyRoomClient(); }
    void disconnectClients() { impl_->disconnectClients(); }
    void destroyClients() { impl_->destroyClients(); }
    void clearStatus() { impl_->clearStatus(); }
    IUserGameInfo* getUserGameInfo() { return impl_->getUserGameInfo(); }
    void updateUserGameInfo(IUserGameInfo* info) { impl_->updateUserGameInfo(info); }
    IPlayer* getCurPlayer() override { return impl_->getCurPlayer(); }
    int getUserId() override { return impl_->getUserId(); }
    int getNickSex() override { return impl_->getNickSex(); }
    int getUserType() { return impl_->getUserType(); }
    int getRegisterGroup() { return impl_->getRegisterGroup(); }
    std::string getUniqueID() { return impl_->getUniqueID(); }
    void updateUserMemberInfo() { impl_->updateUserMemberInfo(); }
    void changeNickSex() { impl_->changeNickSex(); }
    int getTableNo() override { return impl_->getTableNo(); }
    int getChairNo() override { return impl_->getChairNo(); }
    void setTableNo(int table) override { impl_->setTableNo(table); }
    void setChairNo(int chair) override { impl_->setChairNo(chair); }
    int getRoomTokenID() override { return impl_->getRoomTokenID(); }
    int getAgentGroup() { return impl_->getAgentGroup(); }
    void setLastGbName(const char* name) { impl_->setLastGbName(name); }
    std::string getLastGbName() { return impl_->getLastGbName(); }
    std::string getLoginingGbName() { return impl_->getLoginingGbName(); }
    std::string getLastPwd() override { return impl_->getLastPwd(); }
    std::string getLastUtf8Name() { return impl_->getLastUtf8Name(); }
    std::string getLastLoginUtf8Name() { return impl_->getLastLoginUtf8Name(); }
    int getOpenedInside() { return impl_->getOpenedInside(); }
    void setOpenedInside(int inside) { impl_->setOpenedInside(inside); }
    bool isUserLogon(int requestId) { return impl_->isUserLogon(requestId); }

    // --- local checks --------------------------------------------------------------------
    int checkLoginName(const char* gbkName, const char* utf8Name, const char*& text) {
        return impl_->checkLoginName(gbkName, utf8Name, text);
    }
    int checkSignUpName(const char* gbkName, const char* utf8Name, const char*& text) {
        return impl_->checkSignUpName(gbkName, utf8Name, text);
    }
    int checkPassword(const char* name, const char* password, const char*& text) {
        return impl_->checkPassword(name, password, text);
    }
    int checkPassword1(const char* name, const char* password, const char*& text) {
        return impl_->checkPassword1(name, password, text);
    }
    int checkUserName(const char* name, const char* utf8Name, const char*& text, bool strict) {
        return impl_->checkUserName(name, utf8Name, text, strict);
    }
    int calculateKeyResult(int key, const char* password) {
        return impl_->calculateKeyResult(key, password);
    }

    // --- version and update --------------------------------------------------------------
    bool needWaitVersion() { return impl_->needWaitVersion(); }
    bool needUpdateVersion() { return impl_->needUpdateVersion(); }
    void gotoUpdateVersion() { impl_->gotoUpdateVersion(); }
    void updateAppVersion(_tagINTERNAL_VERSION* version) { impl_->updateAppVersion(version); }
    void gotoUpdate() { impl_->gotoUpdate(); }

    // --- requests ------------------------------------------------------------------------
    int login(const char* name, const char* password) { return impl_->login(name, password); }
    int signUp(const char* name, const char* password, int sex, int recommenderId, int kind) {
        return impl_->signUp(name, password, sex, recommenderId, kind);
    }
    int getAreas() { return impl_->getAreas(); }
    int getRooms(int areaId) { return impl_->getRooms(areaId); }
    int enterRoom(int areaId, int roomId, int gameVid) {
        return impl_->enterRoom(areaId, roomId, gameVid);
    }
    void leaveRoom(int areaId, int roomId) { impl_->leaveRoom(areaId, roomId); }
    void logoff() { impl_->logoff(); }
    void getLevel() { impl_->getLevel(); }
    void getRoomUsers(int count, const int* ids) { impl_->getRoomUsers(count, ids); }
    int querySafeDeposit(int userId) { return impl_->querySafeDeposit(userId); }
    void queryBackDeposit(int userId) { impl_->queryBackDeposit(userId); }
    int querySalaryDeposit(int userId) { return impl_->querySalaryDeposit(userId); }
    int queryUserGameInfo(int userId) { return impl_->queryUserGameInfo(userId); }
    int queryWealth(int userId) { return impl_->queryWealth(userId); }
    int queryMember(int userId) { return impl_->queryMember(userId); }
    int modifyUserName(int userId, const char* name) { return impl_->modifyUserName(userId, name); }
    void httpGetRequest(int kind, const char* text, int operation) {
        impl_->httpGetRequest(kind, text, operation);
    }
    int exchangeWealth(int userId, double amount) { return impl_->exchangeWealth(userId, amount); }
    int checkVersion() { return impl_->checkVersion(); }
    int getUpdateServer() { return impl_->getUpdateServer(); }
    void getServerLists() { impl_->getServerLists(); }
    int quickSignup() { return impl_->quickSignup(); }
    int regNickInfo(int sex) { return impl_->regNickInfo(sex); }
    int takeSalaryDeposit(int userId, int amount) {
        return impl_->takeSalaryDeposit(userId, amount);
    }
    int resetPassword(const char* name, const char* password) {
        return impl_->resetPassword(name, password);
    }
    int getNewTable(int areaId, int roomId, int chair) {
        return impl_->getNewTable(areaId, roomId, chair);
    }
    int askEnterGame(int roomId) { return impl_->askEnterGame(roomId); }
    void getFinished(int areaId, int roomId) { impl_->getFinished(areaId, roomId); }
    int transferSafeDeposit(int amount) { return impl_->transferSafeDeposit(amount); }
    void transferBackDeposit(int amount) { impl_->transferBackDeposit(amount); }
    int queryUserName(const char* name) { return impl_->queryUserName(name); }
    void getDXXWRoom(int roomId) { impl_->getDXXWRoom(roomId); }
    int getRndKey() { return impl_->getRndKey(); }
    int moveSaveDeposit(int amount, int keyResult) {
        return impl_->moveSaveDeposit(amount, keyResult);
    }
    int moveBackDeposit(int amount) { return impl_->moveBackDeposit(amount); }
    int updateUserSpecifyInfo(int userId, int kind) {
        return impl_->updateUserSpecifyInfo(userId, kind);
    }
    void refreshMember(int userId, int roomId, int kind) {
        impl_->refreshMember(userId, roomId, kind);
    }
    int getAssistSvr() { return impl_->getAssistSvr(); }
    int checkGameVersion() { return impl_->checkGameVersion(); }

    ~ICore();

private:
    ICore() : impl_(CoreImpl::sharedCoreImpl()) { impl_->retain(); }

    CoreImpl* impl_;
};
