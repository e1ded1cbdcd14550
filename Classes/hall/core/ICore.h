/*
 * Gives the hall and the session one lasting object to call while the CoreImpl behind it can be
 * replaced. Each wrapper fetches the current client through impl(), passes its arguments on
 * unchanged and returns what comes back, so the facade keeps no state and adds no checks of its
 * own. A request leaves through here and its outcome comes back through the ICoreDelegate given to
 * init, so call init before the first request. The methods marked override are the part the
 * session sees through SessionCore; the others need an ICore.
 */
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
    // Made on the first call and never deleted, so this pointer may be kept. A pointer from impl()
    // should not be, since the client can be purged and made anew.
    static ICore* sharedCore();

    // The current client (tests make a new one after purging the old).
    CoreImpl* impl() const { return CoreImpl::sharedCoreImpl(); }

    // --- connections and session ---------------------------------------------------------
    void init(ICoreDelegate* delegate, BaseGameConfig* config) { impl()->init(delegate, config); }
    void createHallClient() { impl()->createHallClient(); }
    void connectRoom(const char* host, const char* port) { impl()->connectRoom(host, port); }
    void destroyRoomClient() { impl()->destroyRoomClient(); }
    void disconnectClients() { impl()->disconnectClients(); }
    void destroyClients() { impl()->destroyClients(); }
    void clearStatus() { impl()->clearStatus(); }
    IUserGameInfo* getUserGameInfo() { return impl()->getUserGameInfo(); }
    void updateUserGameInfo(IUserGameInfo* info) { impl()->updateUserGameInfo(info); }
    // The IPlayer is a copy, so its setters do not reach the core. To change the seat in the
    // client, call setTableNo and setChairNo below.
    IPlayer* getCurPlayer() override { return impl()->getCurPlayer(); }
    int getUserId() override { return impl()->getUserId(); }
    int getNickSex() override { return impl()->getNickSex(); }
    int getUserType() { return impl()->getUserType(); }
    int getRegisterGroup() { return impl()->getRegisterGroup(); }
    std::string getUniqueID() { return impl()->getUniqueID(); }
    void updateUserMemberInfo() { impl()->updateUserMemberInfo(); }
    void changeNickSex() { impl()->changeNickSex(); }
    int getTableNo() override { return impl()->getTableNo(); }
    int getChairNo() override { return impl()->getChairNo(); }
    // An IPlayer fetched before this call still has the table it was copied with.
    void setTableNo(int table) override { impl()->setTableNo(table); }
    void setChairNo(int chair) override { impl()->setChairNo(chair); }
    int getRoomTokenID() override { return impl()->getRoomTokenID(); }
    int getAgentGroup() { return impl()->getAgentGroup(); }
    void setLastGbName(const char* name) { impl()->setLastGbName(name); }
    std::string getLastGbName() { return impl()->getLastGbName(); }
    std::string getLoginingGbName() { return impl()->getLoginingGbName(); }
    std::string getLastPwd() override { return impl()->getLastPwd(); }
    std::string getLastUtf8Name() { return impl()->getLastUtf8Name(); }
    std::string getLastLoginUtf8Name() { return impl()->getLastLoginUtf8Name(); }
    int getOpenedInside() { return impl()->getOpenedInside(); }
    void setOpenedInside(int inside) { impl()->setOpenedInside(inside); }
    bool isUserLogon(int requestId) { return impl()->isUserLogon(requestId); }

    // --- local checks --------------------------------------------------------------------
    int checkLoginName(const char* gbkName, const char* utf8Name, const char*& text) {
        // The text argument is a reference to the caller's own pointer and goes through as it is.
        // Nothing here sets it, so start it at null before the call. The name travels in both
        // encodings, and the two arguments must be forms of the same name.
        return impl()->checkLoginName(gbkName, utf8Name, text);
    }
    int checkSignUpName(const char* gbkName, const char* utf8Name, const char*& text) {
        return impl()->checkSignUpName(gbkName, utf8Name, text);
    }
    int checkPassword(const char* name, const char* password, const char*& text) {
        return impl()->checkPassword(name, password, text);
    }
    int checkPassword1(const char* name, const char* password, const char*& text) {
        return impl()->checkPassword1(name, password, text);
    }
    int checkUserName(const char* name, const char* utf8Name, const char*& text, bool strict) {
        return impl()->checkUserName(name, utf8Name, text, strict);
    }
    // Turns the key and the password into the keyResult that moveSaveDeposit takes. The order is
    // getRndKey, then ICoreDelegate::onGetRndKeySucceed with the key, then this, then
    // moveSaveDeposit.
    int calculateKeyResult(int key, const char* password) {
        return impl()->calculateKeyResult(key, password);
    }

    // --- version and update --------------------------------------------------------------
    bool needWaitVersion() { return impl()->needWaitVersion(); }
    bool needUpdateVersion() { return impl()->needUpdateVersion(); }
    void gotoUpdateVersion() { impl()->gotoUpdateVersion(); }
    void updateAppVersion(_tagINTERNAL_VERSION* version) { impl()->updateAppVersion(version); }
    void gotoUpdate() { impl()->gotoUpdate(); }

    // --- requests ------------------------------------------------------------------------
    int login(const char* name, const char* password) { return impl()->login(name, password); }
    // As with the other requests that return an int, the value is the client's own answer to the
    // call. What came of the message is reported by the delegate, here for example by onRegUserOk
    // or onSignUpObjectExist.
    int signUp(const char* name, const char* password, int sex, int recommenderId, int kind) {
        return impl()->signUp(name, password, sex, recommenderId, kind);
    }
    int getAreas() { return impl()->getAreas(); }
    int getRooms(int areaId) { return impl()->getRooms(areaId); }
    int enterRoom(int areaId, int roomId, int gameVid) {
        return impl()->enterRoom(areaId, roomId, gameVid);
    }
    void leaveRoom(int areaId, int roomId) { impl()->leaveRoom(areaId, roomId); }
    void logoff() { impl()->logoff(); }
    void getLevel() { impl()->getLevel(); }
    // Only the pointer travels on, so ids must point to at least count ints. The users come back
    // in ICoreDelegate::onGetRoomUsersOk.
    void getRoomUsers(int count, const int* ids) { impl()->getRoomUsers(count, ids); }
    int querySafeDeposit(int userId) { return impl()->querySafeDeposit(userId); }
    void queryBackDeposit(int userId) { impl()->queryBackDeposit(userId); }
    int querySalaryDeposit(int userId) { return impl()->querySalaryDeposit(userId); }
    int queryUserGameInfo(int userId) { return impl()->queryUserGameInfo(userId); }
    int queryWealth(int userId) { return impl()->queryWealth(userId); }
    int queryMember(int userId) { return impl()->queryMember(userId); }
    int modifyUserName(int userId, const char* name) {
        return impl()->modifyUserName(userId, name);
    }
    void httpGetRequest(int kind, const char* text, int operation) {
        impl()->httpGetRequest(kind, text, operation);
    }
    // The amount is a double, like the value in onQueryWealthSucceed, while the deposit calls take
    // an int. Passing it through an int on the way would drop the fraction.
    int exchangeWealth(int userId, double amount) { return impl()->exchangeWealth(userId, amount); }
    int checkVersion() { return impl()->checkVersion(); }
    int getUpdateServer() { return impl()->getUpdateServer(); }
    void getServerLists() { impl()->getServerLists(); }
    int quickSignup() { return impl()->quickSignup(); }
    int regNickInfo(int sex) { return impl()->regNickInfo(sex); }
    int takeSalaryDeposit(int userId, int amount) {
        return impl()->takeSalaryDeposit(userId, amount);
    }
    int resetPassword(const char* name, const char* password) {
        return impl()->resetPassword(name, password);
    }
    int getNewTable(int areaId, int roomId, int chair) {
        return impl()->getNewTable(areaId, roomId, chair);
    }
    int askEnterGame(int roomId) { return impl()->askEnterGame(roomId); }
    void getFinished(int areaId, int roomId) { impl()->getFinished(areaId, roomId); }
    int transferSafeDeposit(int amount) { return impl()->transferSafeDeposit(amount); }
    void transferBackDeposit(int amount) { impl()->transferBackDeposit(amount); }
    int queryUserName(const char* name) { return impl()->queryUserName(name); }
    void getDXXWRoom(int roomId) { impl()->getDXXWRoom(roomId); }
    int getRndKey() { return impl()->getRndKey(); }
    // The keyResult comes from calculateKeyResult; moveBackDeposit takes the amount alone and
    // needs no key.
    int moveSaveDeposit(int amount, int keyResult) {
        return impl()->moveSaveDeposit(amount, keyResult);
    }
    int moveBackDeposit(int amount) { return impl()->moveBackDeposit(amount); }
    int updateUserSpecifyInfo(int userId, int kind) {
        return impl()->updateUserSpecifyInfo(userId, kind);
    }
    void refreshMember(int userId, int roomId, int kind) {
        impl()->refreshMember(userId, roomId, kind);
    }
    // The servers arrive in ICoreDelegate::onGetAssistSvrOK as an array that the delegate then
    // owns, so a repeated request can mean another array to free.
    int getAssistSvr() { return impl()->getAssistSvr(); }
    int checkGameVersion() { return impl()->checkGameVersion(); }

private:
    // Private, so `new ICore()` compiles only inside the class, which does it in sharedCore().
    ICore() = default;
};
