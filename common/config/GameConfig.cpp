/*
 * Loads the application's settings from a JSON file into plain fields and answers the few
 * questions that need more than a field. loadConfigure parses the file and passes its "mconfig"
 * member to read, which hands each block to the reader for that block. Version texts are stored
 * whole and split only when asked for. Problems with the file are logged and not returned, so a
 * caller sees them only as default values.
 */
#include "common/config/GameConfig.h"

#include "common/config/JsonRead.h"
#include "common/config/RoomConfig.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

using jsonread::boolean;
using jsonread::integer;
using jsonread::member;
using jsonread::text;

namespace {

// The number a part starts with, read as atoi reads it, or the fallback when it does not fit
// an int.
int versionPart(const std::string& part, int fallback) {
    // strtoll sets errno on overflow but does not clear it, so a stale ERANGE would wrongly force
    // the fallback.
    errno = 0;
    long long value = std::strtoll(part.c_str(), nullptr, 10);
    // The int range needs its own test: 3000000000 fits a long long but gives the fallback. A part
    // without digits reads as 0.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

// Cuts an a.b.c text at its dots into at most three numbers; a missing part, or one too large
// for an int, leaves its output unchanged.
void splitVersion(const std::string& version, int& major, int& minor, int& build) {
    // Without this return, the empty first part would read as 0 and overwrite major.
    if (version.empty()) return;
    int* parts[] = {&major, &minor, &build};
    size_t start = 0;
    for (int* part : parts) {
        size_t dot = version.find('.', start);
        *part = versionPart(version.substr(start, dot - start), *part);
        if (dot == std::string::npos) return;
        // At most the text's length, which substr still accepts, so "5." sets minor to 0.
        start = dot + 1;
    }
}

// Switches stay numbers as the file gives them; the getters in GameConfig.h count only 1 as on.
int support(const Json::Value& block) {
    return integer(block, "support");
}

const char* yesNo(bool value) {
    return value ? "true" : "false";
}

}  // namespace

GameConfig::GameConfig() : roomConfig_(std::make_unique<RoomConfig>()) {}

// Defined here because unique_ptr needs the complete RoomConfig to delete it, and the header only
// declares that class.
GameConfig::~GameConfig() = default;

void GameConfig::loadConfigure() {
    std::optional<engine::Bytes> data = engine::FileUtils::shared().getFileData(kFileName);
    if (!data) {
        platform::log("can not read configure xml file!");
        return;
    }
    const char* begin = reinterpret_cast<const char*>(data->data());
    Json::Value root;
    std::string errors;
    // Valid JSON that is not an object, such as an array, is turned away here too.
    if (!engine::parseJson(begin, begin + data->size(), root, &errors) || !root.isObject()) {
        platform::log("%s is not a JSON object (%s): every setting keeps its default", kFileName,
                      errors.c_str());
        return;
    }
    read(member(root, "mconfig"));
}

// Blocks are passed on without testing that they exist; each reader has to cope with a missing
// one.
void GameConfig::read(const Json::Value& config) {
    readOffline(member(config, "offline"));
    roomConfig_->load(member(config, "roomconfig"));
    readGameType(member(member(config, "gameconfig"), "gametype"));
    preventUpdate_ = support(member(config, "preventupdate"));
    const Json::Value& huaFei = member(config, "huafeiactroom");
    huaFeiDebug_ = integer(huaFei, "debug");
    huaFeiDebugRoom_ = integer(huaFei, "dactroomid");
    huaFeiRoom_ = integer(huaFei, "actroomid");
    readAppVersionInfo(member(config, "appversioninfo"));
    readUtils(member(config, "utils"));
}

void GameConfig::readOffline(const Json::Value& block) {
    offlineSupport_ = support(block);
    offlineDeposit_ = integer(block, "deposit");
}

void GameConfig::readGameType(const Json::Value& block) {
    scoreGame_ = boolean(block, "isscoregame");
    depositGame_ = boolean(block, "isdepositgame");
}

void GameConfig::readAppVersionInfo(const Json::Value& block) {
    gameId_ = integer(block, "gameid");
    appName_ = text(block, "appname");
    const Json::Value& clientId = member(block, "clientid");
    // The file may give the id as a number or as text: 123 and "123" both store "123".
    appClientId_ = clientId.isInt() ? std::to_string(clientId.asInt()) : text(block, "clientid");
    hallVersion_ = text(block, "hallversion");
    gameVersion_ = text(block, "gameversion");
    resOptimize_ = integer(block, "resoptimize");
    nolauncher_ = integer(block, "isNolauncher");
    diTuiRecommender_ = integer(block, "isSupportDiTuirecommender");
    deleteSoundPuTong_ = integer(block, "isDeleteSoundPuTong");
}

void GameConfig::readUtils(const Json::Value& utils) {
    safeBoxSupport_ = support(member(utils, "safebox"));
    readAuthLogin(member(utils, "authlogin"));
    readPay(member(utils, "pay"));
    const Json::Value& checkin = member(utils, "checkin");
    checkinSupport_ = support(checkin);
    checkinActId_ = integer(checkin, "actid");
    const Json::Value& welfare = member(utils, "welfare");
    welfareSupport_ = support(welfare);
    welfareActId_ = integer(welfare, "actid");
    activitySupport_ = support(member(utils, "activity"));
    const Json::Value& sns = member(utils, "sns");
    snsSupport_ = support(sns);
    // Nested inside sns, and isWechatSupport needs both switches on.
    wechatSupport_ = support(member(sns, "wechat"));
    wechatAppId_ = text(member(sns, "wechat"), "appid");
    salarySupport_ = support(member(utils, "salary"));
    taskSupport_ = support(member(utils, "task"));
    const Json::Value& qrcode = member(utils, "qrcode");
    qrcodeSupport_ = support(qrcode);
    shareBySms_ = integer(qrcode, "supportsms");
    officialQQSupport_ = support(member(utils, "officialQQ"));
    const Json::Value& ditui = member(utils, "ditui");
    dituiSupport_ = support(ditui);
    dituiActId_ = integer(ditui, "actid");
    ranklistSupport_ = support(member(utils, "ranklist"));
    const Json::Value& shareSdk = member(utils, "sharesdk");
    shareSdkSupport_ = support(shareSdk);
    shareSdkAppKey_ = text(shareSdk, "appkey");
    xingeSupport_ = support(member(utils, "xinge"));
    gameCenterSupport_ = support(member(utils, "gamecenter"));
    readFeedback(member(utils, "feedback"));
    moraviSupport_ = support(member(utils, "moravi"));
}

void GameConfig::readAuthLogin(const Json::Value& block) {
    postLoginSupport_ = support(block);
    loginPostable_ = boolean(block, "postlogin");
    loginDebugMode_ = boolean(block, "debugmode");
    // The extra argument is the value for a missing member, so only an explicit false turns this
    // off.
    ownSwitchable_ = boolean(block, "ownswitchable", true);
}

void GameConfig::readPay(const Json::Value& block) {
    paySupport_ = support(block);
    if (!jsonread::on(paySupport_)) return;  // no pay: recharge, props and members stay off
    skyPay_ = integer(block, "skypay");
    sshellPay_ = integer(block, "sshellpay");
    mobileCarriersPay_ = integer(block, "mobilecarrierspay");
    // With this switch off, the carrier ids stay empty even if the file lists them.
    if (jsonread::on(mobileCarriersPay_)) {
        wostoreAppid_ = text(block, "wostoreappid");
        wostoreThirdchannelid_ = text(block, "wostorethirdchannelid");
        mobileMMAppid_ = text(block, "mobilemmappid");
        mobileMMAppkey_ = text(block, "mobilemmappkey");
        egamesAppid_ = text(block, "egamesappid");
    }
    // Needs only pay itself, not the carrier switch.
    wechatPaychannelid_ = text(block, "wechatpaychannelid");
    payRecharge_ = support(member(block, "recharge"));
    payProp_ = support(member(block, "prop"));
    member_ = support(member(block, "vipmember"));
}

void GameConfig::readFeedback(const Json::Value& block) {
    // A missing block skips the log lines as well and keeps both initial values.
    if (!block.isObject()) return;
    feedbackDebug_ = boolean(block, "debug", true);
    feedbackOfflineMode_ = boolean(block, "offlinemode", true);
    platform::log("is feedback debug mode : %s", yesNo(feedbackDebug_));
    platform::log("is feedback offline mode : %s", yesNo(feedbackOfflineMode_));
}

// Returns 1 even if the text is empty and no output was written, so callers should set the three
// numbers beforehand.
int GameConfig::getGameVersion(int& major, int& minor, int& build) {
    splitVersion(gameVersion_, major, minor, build);
    return 1;
}

int GameConfig::getHallVersion(int& major, int& minor, int& build) {
    splitVersion(hallVersion_, major, minor, build);
    return 1;
}

bool GameConfig::isAreaPanelSupport() const {
    return roomConfig_->getPanelType() == 1;
}

// Any nonzero debug value selects the debug room, so 2 counts here, unlike the switches that must
// equal 1.
int GameConfig::getHuaFeiActRoom() const {
    return huaFeiDebug_ != 0 ? huaFeiDebugRoom_ : huaFeiRoom_;
}
