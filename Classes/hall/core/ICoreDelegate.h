/*
 * Lets the core ask the application for facts and tell it what came of a message without knowing
 * any scene. The core calls straight into these methods and goes on when they return, so none of
 * them may wait for a later callback. The first group mostly answers by return value or by filling
 * an argument; the later groups report, and the int of an outcome tells the core whether to show
 * its own text. Position matters, since the headings number the slots: getHardId is 0,
 * onHallSocketConnected 28 and onGetAssistSvrOK 152. A method inserted in between shifts every
 * later number.
 */
#pragma once

#include "Classes/hall/core/HallRecords.h"

#include <vector>

class IArea;
class IRoom;
template <class T>
class RefArray;

// Everything the hall core reports or asks: the device questions, the update questions and
// one callback per outcome of a hall or room message, in slot order. Each outcome callback
// returns 0 when it handled the message and 1 when it did not (the core then shows the text
// of the message's result id, when one is mapped). The hall's notification hub implements it.
//
// Main thread only. Texts are GBK unless the name says otherwise; pointers are valid during
// the call only, except where a callback says the receiver owns what it is given.
class ICoreDelegate {
public:
    // --- device and application (0-25) ---------------------------------------------------
    virtual void getHardId(char* buffer) = 0;  // buffers: zeroed, 32 bytes
    virtual int getRecommenderID() = 0;
    // No length is passed, so the implementation itself must stop at the 32 bytes: at most 31
    // characters, with the last zero left as the terminator. Writing nothing leaves an empty
    // string.
    virtual void getImei(char* buffer) = 0;
    virtual void getImsi(char* buffer) = 0;
    virtual void getSimSerialNumber(char* buffer) = 0;
    virtual void getSystemId(char* buffer) = 0;
    virtual int getSysVer() = 0;
    virtual void getPhysAddr(char* buffer) = 0;
    virtual void getVersionInfo(int& major, int& minor, int& build) = 0;
    virtual bool onWhetherNeedUpdate(const char* name, int build) = 0;
    // Each overload fills its own slot, so these two are 10 and 11 and isSimulator is 12. The
    // number of arguments picks the overload: four here, five in the next, whose list is the one
    // HallScene::updateApk takes.
    virtual void updateApk(const char* url, int first, const char* name, int second) = 0;
    virtual void updateApk(const char* url, const char* version, int way, bool maySkip,
                           const char* description) = 0;
    virtual bool isSimulator() = 0;
    virtual int getCurrentAreaId() = 0;
    virtual int getCurrentRoomId() = 0;
    virtual void resetRemindUpdate() = 0;
    virtual bool remindUpdate() = 0;
    // The loading scene's version check.
    virtual int GetVersionState() = 0;
    virtual bool NeedUpdate() = 0;
    // The caller reads the pointer after the method has returned, so it must point to storage that
    // outlives the call, not to a local string. The same holds for GetVersionDescription and
    // getCommonUslPath.
    virtual const char* GetVersionNumber() = 0;
    virtual int GetUpdateWay() = 0;
    virtual bool CanUpdateOverlook() = 0;
    virtual const char* GetVersionDescription() = 0;
    virtual void fillGamePlayer() = 0;
    virtual const char* getCommonUslPath() = 0;
    virtual void getHallUniqueID(char* buffer) = 0;

    // --- connections and the waiting layer (26-32) ---------------------------------------
    virtual int onRoomSocketConnected() = 0;
    virtual int onRoomSocketError() = 0;
    virtual int onHallSocketConnected() = 0;
    virtual int onHallSocketError() = 0;
    virtual int onMsgSendFailed(int operation) = 0;
    virtual int onHideWaitingProcess() = 0;
    // The operation comes first here, while HallScene::showWaitingProcess takes delay and timeOut
    // first and an int last. Passing the arguments on in this order would still compile, as int
    // and float convert to each other.
    virtual int onShowWaitingProcess(int operation, float delay, float timeOut) = 0;

    // --- texts (33-35) ---------------------------------------------------------------------
    virtual int onErrorInformation(int operation, const char* text, int length) = 0;
    // Go by length, since nothing here promises a terminating zero. The bytes are GBK, so convert
    // them before a HallScene dialog, which takes UTF-8.
    virtual int onSystemMessage(const char* text, int length) = 0;
    virtual int onAdminMsgToRoom(const char* text, int length) = 0;

    // --- successes (36-68) -----------------------------------------------------------------
    virtual int onLogonSucceed() = 0;
    // The arrays are autoreleased: retain what is kept.
    virtual int onGetAreasSucceed(RefArray<IArea>* areas) = 0;
    // IArea::addRoom accepts this array and has the area hold its own reference to each room, so
    // an area filled that way does not need the array afterwards.
    virtual int onGetRoomsSucceed(RefArray<IRoom>* rooms) = 0;
    virtual int onQuerySafeDepositSucceed(int amount, int second) = 0;
    virtual int onQueryBackDepositSucceed(int amount) = 0;
    virtual int onQuerySalaryDepositSucceed(int amount) = 0;
    virtual int onMoveSafeDepositSucceed() = 0;
    virtual int onMoveBackDepositSucceed() = 0;
    virtual int onTransferSafeDepositSucceed() = 0;
    virtual int onTransferBackDepositSucceed() = 0;
    virtual int onTakeSalaryDepositSucceed() = 0;
    virtual int onGetRndKeySucceed(int key) = 0;
    virtual int onCheckVersionSucceed() = 0;
    virtual int onQueryUserNameSucceed() = 0;
    virtual int onQueryWealthSucceed(double value) = 0;
    virtual int onExchangeWealthSucceed() = 0;
    virtual int onModifyUserNameSucceed() = 0;
    virtual int onQueryUserGameInfoSucceed() = 0;
    virtual int onGetNewTableSucceed(int table, int chair) = 0;
    virtual int onAskEnterGameSucceed(int table, int chair) = 0;
    virtual int onGetWebSignSucceed(const char* url) = 0;
    virtual int onResetPasswordSucceed() = 0;
    virtual int onRegNickInfoSucceed() = 0;
    // Copy the name and password if they are needed after the return. HallStorage::saveUserList20
    // wants the name in UTF-8, so convert it from GBK first.
    virtual int onQuickSignUpSucceed(const char* name, const char* password, int kind) = 0;
    virtual int onUpdateSpecifyUserInfoSucceed(int first, int second, int third) = 0;
    virtual int onQueryMemberSucceed(int first, int second, int third) = 0;
    virtual int onNotQuickRegUser() = 0;
    virtual int onEnterRoomOk() = 0;
    virtual int onEnterCloakingRoomOk() = 0;
    virtual int onKickedOffByAdmin() = 0;
    virtual int onKickedOffLogonAgain() = 0;
    virtual int onRegUserOk() = 0;
    virtual int onGetGameLevelOk(const char* text) = 0;

    // --- refusals and notices (69-147) -----------------------------------------------------
    virtual int onNeedEnterGame() = 0;
    // For a refusal the return value decides what the user sees: a handler that shows its own
    // dialog returns 0, and an empty one returns 1 so that a mapped text still appears.
    virtual int onServiceBusy() = 0;
    virtual int onForbidEnterRoom(int time) = 0;
    virtual int onRoomNeedDXXW(int room) = 0;
    virtual int onDepositOverFlow(int first, int second) = 0;
    // Here have lies below need: 3 and 5 mean two levels short. onScoreOverflow and
    // onPlayScoreOverflow pass have and limit instead, where have is the larger.
    virtual int onLevelNotEnough(int have, int need) = 0;
    virtual int onMoveSafeDepositNotEnough() = 0;
    virtual int onMoveBackDepositNotEnough() = 0;
    virtual int onTransferSafeDepositNotEnough() = 0;
    virtual int onTransferBackDepositNotEnough() = 0;
    virtual int onTakeSalaryDepositNotEnough() = 0;
    virtual int onEnterRoomDepositNotEnough(int have, int need) = 0;
    virtual int onGetNewTableDepositNotEnough() = 0;
    virtual int onMoveSafeDepositInvalidParam() = 0;
    virtual int onMoveBackDepositInvalidParam() = 0;
    virtual int onPlayingGame() = 0;
    virtual int onMoveSafeDepositContinuePwdWrong() = 0;
    virtual int onLogonContinuePwdWrong() = 0;
    virtual int onSignUpObjectExist() = 0;
    virtual int onQuickSignUpObjectExist() = 0;
    virtual int onModifyUserNameObjectExist() = 0;
    virtual int onEnterRoomObjectExist() = 0;
    virtual int onContinueReg() = 0;
    virtual int onForbidWord() = 0;
    virtual int onInvalidWord() = 0;
    virtual int onRoomFull() = 0;
    virtual int onRoomNotExist() = 0;
    virtual int onNoRightsToEnter() = 0;
    virtual int onNeedLogon() = 0;
    virtual int onNoChairs() = 0;
    virtual int onForbidSameHardId() = 0;
    virtual int onForbidSameIpInRoom() = 0;
    virtual int onIpForbidden() = 0;
    virtual int onScreenNotEnough() = 0;
    virtual int onWinSystemNotEnough() = 0;
    virtual int onWinSystemNotSupport() = 0;
    virtual int onForbidNoDianXinIp() = 0;
    virtual int onRoomDianXin() = 0;
    virtual int onForbidProxy() = 0;
    virtual int onForbidVirtual() = 0;
    virtual int onMatchScoreNotEnough() = 0;
    virtual int onRoomForbidIp(const char* text, int length) = 0;
    virtual int onRoomNeedSignup() = 0;
    virtual int onMatchFinished() = 0;
    virtual int onResetPasswordHardIdMisMatch() = 0;
    virtual int onLoginHardIdMisMatch() = 0;
    virtual int onEnterRoomHardIdMisMatch() = 0;
    virtual int onBoutNotEnough(int bouts) = 0;
    virtual int onTimeCostNotEnough(int seconds) = 0;
    virtual int onNotMobileUser() = 0;
    virtual int onGetRoomUsersOk(const std::vector<UserItem>& items) = 0;
    virtual int onQueryUserNameObjectNotExsit() = 0;
    virtual int onGetRndKeyObjectNotExsit() = 0;
    virtual int onMoveSafeDepositObjectNotExsit() = 0;
    virtual int onMoveBackDepositObjectNotExsit() = 0;
    virtual int onMoveResetPasswordObjectNotExsit() = 0;
    virtual int onSignUpObjectNotExsit() = 0;
    virtual int onLoginObjectNotExsit() = 0;
    virtual int onQueryGameUserInfoObjectNotExsit() = 0;
    virtual int onForbidUnexpiration(int time) = 0;
    virtual int onExperienceNotEnough(int have, int need) = 0;
    virtual int onSocreNotEnough(int have, int need) = 0;
    virtual int onPlayScoreNotEnough() = 0;
    virtual int onScoreOverflow(int have, int limit) = 0;
    virtual int onPlayScoreOverflow(int have, int limit) = 0;
    virtual int onOldHallBuildNo() = 0;
    virtual int onOldExeMinorVer() = 0;
    virtual int onOldExeMajorVer() = 0;
    virtual int onOldExeBuildNo() = 0;
    virtual int setHallUpdateStatus(int status) = 0;
    // On a little-endian device the first octet is the lowest byte of the int: octets 1, 2, 3, 4
    // arrive as 0x04030201. A last octet of 128 or more makes the int negative, so take the bytes
    // out as unsigned.
    virtual int onForbidProxyIp(int address) = 0;  // IPv4, network order as sent
    virtual int onUserLocked() = 0;
    virtual int onUserForbidden() = 0;
    virtual int onSystemLocked() = 0;
    virtual int onForbidExpiration() = 0;
    virtual int onGetDXXWRoomOk() = 0;
    virtual int onEnterRoomNoThisFunction() = 0;
    virtual int onInputLimitDaily(int first, int second) = 0;
    virtual int onKeepDepositLimit(int first, int second) = 0;

    // --- the rest (148-152) ----------------------------------------------------------------
    virtual int onOtherMessage(const char* text) = 0;  // UTF-8, from the string table
    virtual int onUpdateSpecifyUserInfoDataError() = 0;
    virtual int onLoginPasswordWrong() = 0;
    // HallScene::onPayResult takes the same pointer and can be called directly from here; anything
    // done later needs a copy of the record.
    virtual int onPayResult(_tagPAY_RESULT* record) = 0;
    // The receiver owns the array (new[]; free it with delete[]); null when count is 0.
    virtual int onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers) = 0;

protected:
    ~ICoreDelegate() = default;  // not deleted through this interface
};
