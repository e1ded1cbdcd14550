/*
 * Holds the application's settings in one object and exposes them through small getters.
 * loadConfigure fills the fields through the private readers; a getter called before that answers
 * from the initial values below. Most switches are kept as the file's integer and compared with 1
 * on each call. Some getters instead return a fixed answer that the file cannot change. Server
 * addresses, ports, area and agent group are never overridden here.
 */
#pragma once

#include "common/config/BaseGameConfig.h"

#include <map>
#include <memory>
#include <string>

namespace Json {
// Used only by reference below, so this declaration is enough and the JSON headers stay out of
// every includer.
class Value;
}

// The build-time configuration of the application, read once at launch from "mconfig.json":
// feature switches, the names and versions the application gives the servers, score or
// deposit, and how rooms are shown. A missing or unreadable file, a missing block or a member
// of the wrong type leaves the defaults: features off, ids 0, texts empty.
//
// Main thread only; read-only after loading.
class GameConfig : public BaseGameConfig {
public:
    static constexpr const char* kFileName = "mconfig.json";

    struct RoomState;
    struct RoomRank;
    // Incomplete here, which is why it is held by pointer and why the constructor and destructor
    // are defined in the source file.
    class RoomConfig;  // common/RoomConfig.h

    // The login and pay SDK block, which this application never loads.
    struct AnySDK {
        // No method of GameConfig writes to its AnySDK member, so readers get these initial
        // values.
        int sdkid = 0;
        std::string appid;
        std::string thirdchannelid;
        std::string payver;
    };

    GameConfig();
    // Virtual here because the destructor of BaseGameConfig is protected and not virtual; deleting
    // a derived object through GameConfig* relies on it.
    virtual ~GameConfig();

    // Reads the file through the engine's file lookup; see the class comment for failures.
    void loadConfigure();

    // Returning 0 tells the caller that there is no override, so it keeps the value it already has
    // in the argument. The seven functions below follow the same rule.
    int getCustomRoomIp(std::string&) override { return 0; }
    int getCustomRoomPort(std::string&) override { return 0; }
    int getCustomGameIp(std::string&) override { return 0; }
    int getCustomGamePort(std::string&) override { return 0; }
    int getCustomAreaId(int&) override { return 0; }
    int getCustomHallIp(std::string&) override { return 0; }
    int getCustomHallPort(std::string&) override { return 0; }
    int getCustomAgentGroup(int&) override { return 0; }
    // Split the a.b.c version texts; a part that is missing leaves its output unchanged.
    int getGameVersion(int& major, int& minor, int& build) override;
    int getHallVersion(int& major, int& minor, int& build) override;
    int getGameId() override { return gameId_; }
    // Points into the stored string, so it is valid only while this object lives and the name is
    // not loaded again. The other getters that return const char* from a field share this limit.
    const char* getAppName() override { return appName_.c_str(); }
    const char* getAppClientId() override { return appClientId_.c_str(); }

    // Can be called before loading, since the constructor already creates the object.
    const RoomConfig& getRoomConfig() const { return *roomConfig_; }

    // Exactly 1 means on; 0, 2 or -1 all mean off.
    bool isOfflineSupport() const { return offlineSupport_ == 1; }
    bool isOfflineDeposit() const { return offlineDeposit_ == 1; }
    bool isAreaPanelSupport() const;
    bool isScoreGame() const { return scoreGame_; }
    bool isDepositGame() const { return depositGame_; }
    bool isPreventUpdate() const { return preventUpdate_ == 1; }
    int getHuaFeiActRoom() const;
    bool isResOptimize() const { return resOptimize_ == 1; }
    bool isNolauncher() const { return nolauncher_ == 1; }
    bool isSupportDiTuirecommender() const { return diTuiRecommender_ == 1; }
    bool isDeleteSoundPuTong() const { return deleteSoundPuTong_ == 1; }

    bool isSafeBoxSupport() const { return safeBoxSupport_ == 1; }
    bool isPostLoginSupport() const { return postLoginSupport_ == 1; }
    bool loginPostable() const { return loginPostable_; }
    // On unless the file turns it off, unlike the other switches offered here.
    bool isOwnSwitchable() const { return ownSwitchable_; }

    bool isPaySupport() const { return paySupport_ == 1; }
    // No test of paySupport_ is needed: readPay returns before reading the other pay fields when
    // pay is off, so they keep their initial values.
    bool isSkyPaySupport() const { return skyPay_ == 1; }
    bool isSshellPaySupport() const { return sshellPay_ == 1; }
    bool isMobileCarriersPaySupport() const { return mobileCarriersPay_ == 1; }
    // This and the next four getters return copies, which outlive the object. The ids stay empty
    // unless carrier pay is switched on.
    std::string getWostoreAppid() const { return wostoreAppid_; }
    std::string getWostoreThirdchannelid() const { return wostoreThirdchannelid_; }
    std::string getMobileMMAppid() const { return mobileMMAppid_; }
    std::string getMobileMMAppkey() const { return mobileMMAppkey_; }
    std::string getEgamesAppid() const { return egamesAppid_; }
    std::string getWechatPaychannelid() const { return wechatPaychannelid_; }
    bool isPayRechargeSupport() const { return payRecharge_ == 1; }
    bool isPayPropSupport() const { return payProp_ == 1; }
    bool isMemberSupport() const { return member_ == 1; }

    bool isCheckinSupport() const { return checkinSupport_ == 1; }
    int getCheckInActId() const { return checkinActId_; }
    bool isWelfareSupport() const { return welfareSupport_ == 1; }
    int getWelfareActId() const { return welfareActId_; }
    bool isActivitySupport() const { return activitySupport_ == 1; }
    bool isSnsSupport() const { return snsSupport_ == 1; }
    // Both levels must be on: sns 0 with wechat 1 gives false, although getWechatAppId still
    // returns the id that was read.
    bool isWechatSupport() const { return snsSupport_ == 1 && wechatSupport_ == 1; }
    const char* getWechatAppId() const { return wechatAppId_.c_str(); }
    bool isSalarySupport() const { return salarySupport_ == 1; }
    bool isTaskSupport() const { return taskSupport_ == 1; }
    bool isQrcodeSupport() const { return qrcodeSupport_ == 1; }
    bool isSharebySMSSupport() const { return shareBySms_ == 1; }
    bool isOfficialQQSupport() const { return officialQQSupport_ == 1; }
    bool isDituiSupport() const { return dituiSupport_ == 1; }
    // Returns the "actid" of the "ditui" block, or 0 if there is none.
    int getDaituiID() const { return dituiActId_; }
    bool isRanklistSupport() const { return ranklistSupport_ == 1; }
    bool isShareSdkSupport() const { return shareSdkSupport_ == 1; }
    const char* getShareSdkAppKey() const { return shareSdkAppKey_.c_str(); }
    bool isXingeSupport() const { return xingeSupport_ == 1; }
    bool isGameCenterSupport() const { return gameCenterSupport_ == 1; }
    bool isMoraviSupport() const { return moraviSupport_ == 1; }

    // Feedback runs in its release mode whatever the file says.
    bool isFeedbackDebug() const { return false; }
    bool isFeedbackSupportOfflineMode() const { return false; }
    bool isPayDebug() const { return false; }
    // Stays false even when the "authlogin" block sets "debugmode".
    bool isLoginDebug() const { return false; }
    bool isQh360Debug() const { return false; }
    bool isNd91Debug() const { return false; }
    bool isBD1Debug() const { return false; }
    bool isSDKDebug() const { return false; }
    bool isCheckinDebug() const { return false; }
    bool isWelfareDebug() const { return false; }
    bool isActivityDebug() const { return false; }

    // The Java class of every call into the Java side, and the one of the version information.
    static constexpr const char* kMainClassName = "com/qelmo/mobile/common/CommonActivity";
    // Written with slashes, the form in which JNI looks up classes; a dotted name would not be
    // found.
    static constexpr const char* kVersionInfoClassName = "com/qelmo/mobile/common/VersionInfo";
    const char* getMainClassName() const { return kMainClassName; }
    const char* getVersionInfoClassName() const { return kVersionInfoClassName; }
    std::string getUsingSDKPayProxyName() const { return "any"; }
    // No method of this class adds a pair, so the map is empty.
    const std::map<std::string, std::string>& getSDKPayParaPairs() const { return sdkPayPairs_; }
    const AnySDK& getAnySDKConfig() const { return anySdk_; }

private:
    // Called once per successful parse; it passes the parts of the configuration to the readers
    // below, and readUtils in turn calls the last three.
    void read(const Json::Value& config);
    void readOffline(const Json::Value& block);
    void readGameType(const Json::Value& block);
    void readAppVersionInfo(const Json::Value& block);
    void readUtils(const Json::Value& utils);
    void readAuthLogin(const Json::Value& block);
    void readPay(const Json::Value& block);
    void readFeedback(const Json::Value& block);

    // Created in the constructor and never replaced, so getRoomConfig can dereference it without a
    // test.
    std::unique_ptr<RoomConfig> roomConfig_;

    // The integer switches hold the file's number unchanged; turning it into yes or no is left to
    // the getters.
    int offlineSupport_ = 0;
    int offlineDeposit_ = 0;
    bool scoreGame_ = false;
    bool depositGame_ = false;
    int preventUpdate_ = 0;
    // Chooses between the next two ids in getHuaFeiActRoom: nonzero takes the debug room, 0 the
    // regular one.
    int huaFeiDebug_ = 0;
    int huaFeiDebugRoom_ = 0;
    int huaFeiRoom_ = 0;
    int gameId_ = 0;
    std::string appName_;
    // Always text, even if the file gives a number.
    std::string appClientId_;
    // Both versions are kept as a.b.c text and split again on every request.
    std::string hallVersion_;
    std::string gameVersion_;
    int resOptimize_ = 0;
    int nolauncher_ = 0;
    int diTuiRecommender_ = 0;
    int deleteSoundPuTong_ = 0;

    int safeBoxSupport_ = 0;
    int postLoginSupport_ = 0;
    bool loginPostable_ = false;
    bool loginDebugMode_ = false;  // kept from the file, not consulted
    // Starts as true so that a missing "authlogin" block leaves switching allowed.
    bool ownSwitchable_ = true;

    // Gates the whole pay group: while it is off, the fields down to member_ are not read.
    int paySupport_ = 0;
    int skyPay_ = 0;
    int sshellPay_ = 0;
    // Gates the five carrier texts that follow it, but not wechatPaychannelid_.
    int mobileCarriersPay_ = 0;
    std::string wostoreAppid_;
    std::string wostoreThirdchannelid_;
    std::string mobileMMAppid_;
    std::string mobileMMAppkey_;
    std::string egamesAppid_;
    std::string wechatPaychannelid_;
    int payRecharge_ = 0;
    int payProp_ = 0;
    int member_ = 0;

    int checkinSupport_ = 0;
    int checkinActId_ = 0;
    int welfareSupport_ = 0;
    int welfareActId_ = 0;
    int activitySupport_ = 0;
    int snsSupport_ = 0;
    // Has no effect on its own; snsSupport_ must be 1 as well.
    int wechatSupport_ = 0;
    std::string wechatAppId_;
    int salarySupport_ = 0;
    int taskSupport_ = 0;
    int qrcodeSupport_ = 0;
    int shareBySms_ = 0;
    int officialQQSupport_ = 0;
    int dituiSupport_ = 0;
    int dituiActId_ = 0;
    int ranklistSupport_ = 0;
    int shareSdkSupport_ = 0;
    std::string shareSdkAppKey_;
    int xingeSupport_ = 0;
    int gameCenterSupport_ = 0;
    bool feedbackDebug_ = true;  // logged at load only
    // Also only logged; isFeedbackSupportOfflineMode returns false whatever is stored here.
    bool feedbackOfflineMode_ = true;
    int moraviSupport_ = 0;

    std::map<std::string, std::string> sdkPayPairs_;
    AnySDK anySdk_;
};
