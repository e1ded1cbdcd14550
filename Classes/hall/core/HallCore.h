#pragma once

#include "Classes/hall/core/GameDelegate.h"
#include "Classes/hall/core/HallScene.h"
#include "Classes/hall/core/ICoreDelegate.h"
#include "Classes/hall/core/RefArray.h"
#include "common/session/SessionHall.h"
#include "game/framework/SafeBoxListener.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

class GameData;
class IArea;
class ICore;
class IRoom;
class OnNegativeClickListener;
class OnPositiveClickListener;
struct _tagMoraviTask;
struct _tagMoraviAward;
struct tagBUY_PROP_OK;
struct _tagGetPopularityInfoQuibOK;

// The hall's notification hub: every event of the hall and room connections goes to the
// current hall scene's handler, becomes a dialog on that scene, or, while no hall scene is
// current (a table scene runs), goes to the game delegate. It keeps the session's flags, the
// areas with their rooms, the current room and the current hall scene, drives the road from
// the logon to a table, and answers the core's questions about the device and the update.
//
// Main thread only.
class HallCore : public engine::Ref,
                 public ICoreDelegate,
                 public SessionHall,
                 public SafeBoxListener {
public:
    // The flags word.
    static constexpr int kSignedUp = 0x01;
    static constexpr int kVersionChecked = 0x02;
    static constexpr int kLoggedOn = 0x08;
    static constexpr int kGameInfoFresh = 0x10;
    static constexpr int kPasswordReset = 0x20;
    static constexpr int kQuickSignUp = 0x40;
    static constexpr int kHallLost = 0x80;

    static constexpr int kOfflineRoomId = -2000;
    static constexpr int kDefaultRoomPort = 31629;
    static constexpr int kRoomPortOffset = 1000;
    static constexpr int kGamePortOffset = 20000;
    static constexpr int kQuickSignUpKind = 16;
    static constexpr int kMemberRetries = 10;
    static constexpr float kMemberFirstDelay = 0.5f;
    static constexpr float kMemberRetryDelay = 3;

    static HallCore* sharedHallCore();
    // Tests: frees the instance; the next use makes a new one.
    static void purgeHallCore();

    // Keeps the game delegate (may be null) and the session data; installs the core and itself
    // as what the session reads of the hall, and the stored files unless a storage is set.
    void init(GameDelegate* delegate);
    GameDelegate* gameDelegate() const { return delegate_; }

    // --- state ---------------------------------------------------------------------------
    int getFlags() const { return flags_; }
    bool hasFlag(int flag) const { return (flags_ & flag) != 0; }
    void setFlag(int flag) { flags_ |= flag; }
    void clearFlag(int flag) { flags_ &= ~flag; }
    // A hall scene entering the stage makes itself current; any leaving one clears it.
    void setCurrentScene(HallScene* scene) { scene_ = scene; }
    HallScene* getCurrentScene() const { return scene_; }
    bool getOfflineFlag() const { return offline_; }
    void setOfflineFlag(bool offline) { offline_ = offline; }
    bool getAreaChosen() const { return areaChosen_; }
    int getChosenAreaId() const { return chosenAreaId_; }
    void setChosenArea(bool chosen, int areaId) { areaChosen_ = chosen, chosenAreaId_ = areaId; }
    bool getRoomsLoaded() const { return roomsLoaded_; }
    int getHallUpdateStatus() const { return hallUpdateStatus_; }
    bool getIgnoreCheckIn() const { return ignoreCheckIn_; }
    void setIgnoreCheckIn(bool ignore) { ignoreCheckIn_ = ignore; }
    bool getObtainedFeedbackMsgListOnce() const { return feedbackListOnce_; }
    void setObtainedFeedbackMsgListOnce(bool obtained) { feedbackListOnce_ = obtained; }
    int getFeedbackState() const { return feedbackState_; }
    void setFeedbackState(int state) { feedbackState_ = state; }
    bool getIsLogining() const { return logining_; }
    void setIsLogining(bool logining) { logining_ = logining; }

    // The current scene's dialog; nothing when no hall scene is current. The listeners may
    // be null.
    void showDialog(const char* text, OnPositiveClickListener* positive,
                    OnNegativeClickListener* negative);
    void onResume();
    void logout();
    bool needUpdateHall();
    bool needCheckBuildNO();
    void updateAppVersion(_tagINTERNAL_VERSION* version);
    void cleanupDownloadPath();
    void gotoUpdate();
    int getAssistSvr();
    void CheckVolumeEnable() {}

    // --- login, areas and rooms ----------------------------------------------------------
    void login(const char* name, const char* password);
    void signUp(const char* name, const char* password, int sex, int recommenderId, int kind);
    void queryUserGameInfo();
    void getFinished();
    RefArray<IArea>* getAreas() const { return areas_; }
    void setAreas(RefArray<IArea>* areas);
    void insertArea(IArea* area);
    IArea* findAreaById(int id) const;
    IArea* findAreaByName(const char* utf8Name) const;
    IRoom* getRoomById(int id) const;
    void setCurrentRoomById(int id);
    IRoom* getCurrentRoomObject() const { return room_; }
    // A new autoreleased array of every room in list order, the offline rooms last.
    RefArray<IRoom>* getRooms() const;
    void getRoomsFromNetwork();
    int getUnitSalary() const;
    std::string getRoomIp() const;
    // "" (logged, "HLS_ROOM_NOT_EXIST" shown) when the current room's port is out of range.
    std::string getRoomPort();
    std::string getGameIp() override;
    std::string getGamePort() override;

    // --- money, membership, props and promotions -----------------------------------------
    // The hall's safe-box plane's listener, over the hall connection.
    void onTransferDeposit(int amount) override;
    void onMoveSaveDeposit(int amount, int keyResult) override;
    void onGetRndKey() override;
    int onUpdateDeposit(int amount, int direction) override;
    void onQueryDeposit() override;
    void updateMemberInfo() override;
    void setTicketData(const _tagUserHuaFeiTicketData* data);
    const _tagUserHuaFeiTicketData* getTicketData() const { return ticket_.get(); }
    void resetTicketData() { ticket_.reset(); }
    bool getHuaFeiActRoomPar(std::string& host, std::string& port) const;
    void setHuaFeiBroadcastSvr();
    void NTF_GetFlowerEggInfo(_tagGetPopularityInfoQuibOK* record);
    void NTF_GetMoraviTask(const _tagMoraviTask* task);
    void NTF_AwardMoravi(const _tagMoraviAward* award);
    void NTF_BuyPropOK(const tagBUY_PROP_OK* record);
    int getVideoSeconds() const { return videoSeconds_; }
    bool getVideoTaskValid() const { return videoValid_; }
    int getMemberRetries() const { return memberRetries_; }
    // The welfare layer's answers, for the current scene.
    void onQueryWelfareConfigComplete(int first, int second);
    void onQueryWelfarePresentCountComplete();
    void onQueryApplyWelfareComplete(int result);

    // --- SessionHall ---------------------------------------------------------------------
    SessionRoom* getCurrentRoom() override;

    // --- ICoreDelegate: device and application -------------------------------------------
    void getHardId(char* buffer) override;
    int getRecommenderID() override;
    void getImei(char* buffer) override;
    void getImsi(char* buffer) override;
    void getSimSerialNumber(char* buffer) override;
    void getSystemId(char* buffer) override;
    int getSysVer() override;
    void getPhysAddr(char* buffer) override;
    void getVersionInfo(int& major, int& minor, int& build) override;
    bool onWhetherNeedUpdate(const char* name, int build) override;
    void updateApk(const char* url, int first, const char* name, int second) override;
    void updateApk(const char* url, const char* version, int way, bool maySkip,
                   const char* description) override;
    bool isSimulator() override;
    int getCurrentAreaId() override;
    int getCurrentRoomId() override;
    void resetRemindUpdate() override;
    bool remindUpdate() override;
    int GetVersionState() override;
    bool NeedUpdate() override;
    const char* GetVersionNumber() override;
    int GetUpdateWay() override;
    bool CanUpdateOverlook() override;
    const char* GetVersionDescription() override;
    void fillGamePlayer() override;
    const char* getCommonUslPath() override;
    void getHallUniqueID(char* buffer) override;

    // --- ICoreDelegate: connections, texts, successes ------------------------------------
    int onRoomSocketConnected() override;
    int onRoomSocketError() override;
    int onHallSocketConnected() override { return 0; }
    int onHallSocketError() override;
    int onMsgSendFailed(int) override { return 0; }
    int onHideWaitingProcess() override;
    int onShowWaitingProcess(int operation, float delay, float timeOut) override;
    int onErrorInformation(int operation, const char* text, int length) override;
    int onSystemMessage(const char*, int) override { return 0; }
    int onAdminMsgToRoom(const char* text, int length) override;
    int onLogonSucceed() override;
    int onGetAreasSucceed(RefArray<IArea>* areas) override;
    int onGetRoomsSucceed(RefArray<IRoom>* rooms) override;
    int onQuerySafeDepositSucceed(int amount, int second) override;
    int onQueryBackDepositSucceed(int amount) override;
    int onQuerySalaryDepositSucceed(int amount) override;
    int onMoveSafeDepositSucceed() override;
    int onMoveBackDepositSucceed() override;
    int onTransferSafeDepositSucceed() override;
    int onTransferBackDepositSucceed() override;
    int onTakeSalaryDepositSucceed() override;
    int onGetRndKeySucceed(int key) override;
    int onCheckVersionSucceed() override;
    int onQueryUserNameSucceed() override;
    int onQueryWealthSucceed(double value) override;
    int onExchangeWealthSucceed() override;
    int onModifyUserNameSucceed() override;
    int onQueryUserGameInfoSucceed() override;
    int onGetNewTableSucceed(int table, int chair) override;
    int onAskEnterGameSucceed(int table, int chair) override;
    int onGetWebSignSucceed(const char* url) override;
    int onResetPasswordSucceed() override;
    int onRegNickInfoSucceed() override;
    int onQuickSignUpSucceed(const char* name, const char* password, int kind) override;
    int onUpdateSpecifyUserInfoSucceed(int first, int second, int third) override;
    int onQueryMemberSucceed(int first, int second, int third) override;
    int onNotQuickRegUser() override;
    int onEnterRoomOk() override;
    int onEnterCloakingRoomOk() override;
    int onKickedOffByAdmin() override;
    int onKickedOffLogonAgain() override;
    int onRegUserOk() override;
    int onGetGameLevelOk(const char* text) override;

    // --- ICoreDelegate: refusals and notices ---------------------------------------------
    int onNeedEnterGame() override { return 0; }
    int onServiceBusy() override;
    int onForbidEnterRoom(int time) override;
    int onRoomNeedDXXW(int room) override;
    int onDepositOverFlow(int first, int second) override;
    int onLevelNotEnough(int have, int need) override;
    int onMoveSafeDepositNotEnough() override;
    int onMoveBackDepositNotEnough() override;
    int onTransferSafeDepositNotEnough() override;
    int onTransferBackDepositNotEnough() override;
    int onTakeSalaryDepositNotEnough() override;
    int onEnterRoomDepositNotEnough(int have, int need) override;
    int onGetNewTableDepositNotEnough() override;
    int onMoveSafeDepositInvalidParam() override;
    int onMoveBackDepositInvalidParam() override;
    int onPlayingGame() override;
    int onMoveSafeDepositContinuePwdWrong() override;
    int onLogonContinuePwdWrong() override;
    int onSignUpObjectExist() override;
    int onQuickSignUpObjectExist() override;
    int onModifyUserNameObjectExist() override;
    int onEnterRoomObjectExist() override;
    int onContinueReg() override;
    int onForbidWord() override;
    int onInvalidWord() override;
    int onRoomFull() override;
    int onRoomNotExist() override;
    int onNoRightsToEnter() override;
    int onNeedLogon() override;
    int onNoChairs() override;
    int onForbidSameHardId() override;
    int onForbidSameIpInRoom() override;
    int onIpForbidden() override;
    int onScreenNotEnough() override;
    int onWinSystemNotEnough() override;
    int onWinSystemNotSupport() override;
    int onForbidNoDianXinIp() override;
    int onRoomDianXin() override;
    int onForbidProxy() override;
    int onForbidVirtual() override;
    int onMatchScoreNotEnough() override;
    int onRoomForbidIp(const char* text, int length) override;
    int onRoomNeedSignup() override;
    int onMatchFinished() override;
    int onResetPasswordHardIdMisMatch() override;
    int onLoginHardIdMisMatch() override;
    int onEnterRoomHardIdMisMatch() override;
    int onBoutNotEnough(int bouts) override;
    int onTimeCostNotEnough(int seconds) override;
    int onNotMobileUser() override;
    int onGetRoomUsersOk(const std::vector<UserItem>&) override { return 0; }
    int onQueryUserNameObjectNotExsit() override;
    int onGetRndKeyObjectNotExsit() override;
    int onMoveSafeDepositObjectNotExsit() override;
    int onMoveBackDepositObjectNotExsit() override;
    int onMoveResetPasswordObjectNotExsit() override;
    int onSignUpObjectNotExsit() override;
    int onLoginObjectNotExsit() override;
    int onQueryGameUserInfoObjectNotExsit() override { return 0; }
    int onForbidUnexpiration(int time) override;
    int onExperienceNotEnough(int have, int need) override;
    int onSocreNotEnough(int have, int need) override;
    int onPlayScoreNotEnough() override;
    int onScoreOverflow(int have, int limit) override;
    int onPlayScoreOverflow(int have, int limit) override;
    int onOldHallBuildNo() override { return 0; }
    int onOldExeMinorVer() override { return 0; }
    int onOldExeMajorVer() override { return 0; }
    int onOldExeBuildNo() override { return 0; }
    int setHallUpdateStatus(int status) override;
    int onForbidProxyIp(int address) override;
    int onUserLocked() override;
    int onUserForbidden() override;
    int onSystemLocked() override;
    int onForbidExpiration() override;
    int onGetDXXWRoomOk() override { return 0; }
    int onEnterRoomNoThisFunction() override;
    int onInputLimitDaily(int first, int second) override;
    int onKeepDepositLimit(int first, int second) override;
    int onOtherMessage(const char* text) override;
    int onUpdateSpecifyUserInfoDataError() override;
    int onLoginPasswordWrong() override;
    int onPayResult(_tagPAY_RESULT* record) override;
    int onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers) override;

    ~HallCore() override;

private:
    HallCore();
    HallCore(const HallCore&) = delete;
    HallCore& operator=(const HallCore&) = delete;

    // A dialog of a key's text without listeners, or of a text already made.
    int dialog(const char* key);
    int textDialog(const std::string& text);
    // The current scene's handler with the arguments, when a hall scene is current.
    template <class... Args, class... Given>
    int toScene(void (HallScene::*handler)(Args...), Given... given) {
        if (scene_) (scene_->*handler)(given...);
        return 0;
    }
    // Logs out, then a dialog of the key with one OK listener made for the current scene.
    template <class Listener>
    int logoutDialog(const char* key);
    std::string localTimeText(const char* key, int time) const;
    std::string levelName(int level) const;
    void depositNotEnough(int64_t have, int64_t need);
    void checkMember();
    void memberCheckFailed();
    void buyVipSucceededLater();
    // A room's game port plus 20000, or -1 (logged) outside 1..65535; shows nothing.
    int64_t gameServerPort(IRoom& room) const;

    ICore* core_;
    GameData* gameData_ = nullptr;
    GameDelegate* delegate_ = nullptr;
    HallScene* scene_ = nullptr;
    RefArray<IArea>* areas_ = nullptr;  // one reference held
    IRoom* room_ = nullptr;             // one reference held
    size_t nextArea_ = 0;
    bool roomsLoaded_ = false;
    bool offline_ = false;
    bool areaChosen_ = false;
    int chosenAreaId_ = 0;
    int flags_ = 0;
    int memberRetries_ = 0;
    int hallUpdateStatus_ = 0;
    bool broadcastAdded_ = false;
    bool ignoreCheckIn_ = false;
    bool feedbackListOnce_ = false;
    int feedbackState_ = 0;
    bool logining_ = false;
    std::unique_ptr<_tagUserHuaFeiTicketData> ticket_;
    int videoSeconds_ = -1;
    bool videoValid_ = false;
    std::string commonUslPath_;  // kept for the pointer getCommonUslPath answers
};
