// The hall core's state: the singleton, the current scene, the dialogs, the logout, the
// update questions and the device questions the core asks.
#include "Classes/hall/core/HallCore.h"

#include "Classes/hall/core/HallScene.h"
#include "Classes/hall/core/HallServices.h"
#include "Classes/hall/core/IArea.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IRoom.h"
#include "Classes/hall/core/ServerLists.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/session/SessionCore.h"
#include "common/text/StringUtils.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"

#include <algorithm>

namespace {

HallCore* instance = nullptr;
constexpr const char* kRemindUpdateKey = "remindupdate";

}  // namespace

HallCore* HallCore::sharedHallCore() {
    if (!instance) instance = new HallCore();  // the one reference, kept for the process
    return instance;
}

// Drops the reference taken in sharedHallCore. An instance made afterwards has no delegate or
// session data until init runs again.
void HallCore::purgeHallCore() {
    if (!instance) return;
    instance->release();
    instance = nullptr;
}

// Only the core is known from construction on. The session data arrives with init, which is why
// the methods below test gameData_ and fall back to 0, false or "".
HallCore::HallCore() : core_(ICore::sharedCore()) {}

HallCore::~HallCore() {
    // Another hall may have been installed since, and that one must stay.
    if (SessionHall::shared() == this) SessionHall::install(nullptr);
    // Timers aimed at this object must go before it does, or the scheduler would call a freed
    // target.
    engine::Scheduler::shared().unscheduleAll(this);
    if (areas_) areas_->release();
    if (room_) room_->release();
}

void HallCore::init(GameDelegate* delegate) {
    delegate_ = delegate;
    gameData_ = GameData::sharedGameData();
    SessionCore::install(ICore::sharedCore());
    SessionHall::install(this);
    // Static, because the installed pointer is used long after init has returned.
    static StoredFiles files;  // the files, unless another storage is installed (tests)
    if (!HallStorage::shared()) HallStorage::install(&files);
}

void HallCore::showDialog(const char* text, OnPositiveClickListener* positive,
                          OnNegativeClickListener* negative) {
    if (scene_) scene_->showDialog(text ? text : "", positive, negative);
}

// The constant 0 lets a handler that answers int end with this call, as toScene does too.
int HallCore::dialog(const char* key) {
    showDialog(StringUtils::getStringById(key), nullptr, nullptr);
    return 0;
}

int HallCore::textDialog(const std::string& text) {
    showDialog(text.c_str(), nullptr, nullptr);
    return 0;
}

void HallCore::onResume() {
    if (scene_) scene_->onResume();
}

void HallCore::logout() {
    // Cleared before the checks, so the session counts as logged off even without push support.
    clearFlag(kLoggedOn);
    if (!gameData_ || !gameData_->getConfig().isXingeSupport()) return;
    if (PushRegistry* push = PushRegistry::shared()) push->registerPush("");
}

// Status 1 needs the update regardless of the reminder setting, status 2 only while reminders are
// on, and other values never.
bool HallCore::needUpdateHall() {
    if (hallUpdateStatus_ == 1) return true;
    return hallUpdateStatus_ == 2 && remindUpdate();
}

bool HallCore::needCheckBuildNO() {
    return remindUpdate();
}

// The default of 1 means that a device with nothing stored is reminded. Any stored value other
// than 1 turns reminders off until resetRemindUpdate.
bool HallCore::remindUpdate() {
    return engine::UserDefault::shared().getIntegerForKey(kRemindUpdateKey, 1) == 1;
}

void HallCore::resetRemindUpdate() {
    engine::UserDefault::shared().setIntegerForKey(kRemindUpdateKey, 1);
    engine::UserDefault::shared().flush();
}

void HallCore::updateAppVersion(_tagINTERNAL_VERSION* version) {
    core_->updateAppVersion(version);
}

void HallCore::cleanupDownloadPath() {
    if (UpdateFiles* files = UpdateFiles::shared()) files->cleanupDownloadPath(true);
}

void HallCore::gotoUpdate() {
    core_->gotoUpdate();
}

int HallCore::getAssistSvr() {
    return core_->getAssistSvr();
}

int HallCore::setHallUpdateStatus(int status) {
    hallUpdateStatus_ = status;
    return 0;
}

SessionRoom* HallCore::getCurrentRoom() {
    return room_;
}

// --- the device and the application ----------------------------------------------------

void HallCore::getHardId(char* buffer) {
    // Without session data the buffer is left as it was, so a caller should fill it beforehand.
    if (gameData_) gameData_->getHardId(buffer);
}

int HallCore::getRecommenderID() {
    return JniUtils_getRecommenderID();
}

// No size is passed, here or in the similar getters below, so the caller's buffer must hold
// whatever the device call writes.
void HallCore::getImei(char* buffer) {
    JniUtils_getImei(buffer);
}

void HallCore::getImsi(char* buffer) {
    JniUtils_getImsi(buffer);
}

void HallCore::getSimSerialNumber(char* buffer) {
    JniUtils_getSimSerialNumber(buffer);
}

void HallCore::getSystemId(char* buffer) {
    JniUtils_getSystemId(buffer);
}

int HallCore::getSysVer() {
    return JniUtils_getSysVer();
}

void HallCore::getPhysAddr(char* buffer) {
    if (gameData_) gameData_->getPhysAddr(buffer);
}

void HallCore::getVersionInfo(int& major, int& minor, int& build) {
    JniUtils_getVersionInfo(major, minor, build);
}

bool HallCore::onWhetherNeedUpdate(const char* name, int build) {
    return JniUtils_ifUpdate(name, build);
}

void HallCore::updateApk(const char* url, int first, const char* name, int second) {
    JniUtils_updateApk(url, first, name, second);
}

// The last step of CoreImpl::gotoUpdateVersion. When no hall scene is current, the request is
// dropped.
void HallCore::updateApk(const char* url, const char* version, int way, bool maySkip,
                         const char* description) {
    bool prevented = gameData_ && gameData_->getConfig().isPreventUpdate();
    // The setting that prevents updates gives way when the hall itself needs one. Otherwise the
    // player sees the updating text and nothing is downloaded.
    if (!needUpdateHall() && prevented) {
        dialog("HLS_VERSION_UPDATING");
        return;
    }
    // The larger value wins: a way of 1 with a device type of 2 becomes 2, and the device can
    // never lower what was asked.
    way = std::max(way, JniUtils_getUpdateType());
    if (scene_) scene_->updateApk(url, version, way, maySkip, description);
}

bool HallCore::isSimulator() {
    return JniUtils_isSimulator();
}

// 0 stands for no current room, as in getCurrentRoomId.
int HallCore::getCurrentAreaId() {
    return room_ ? room_->getAreaId() : 0;
}

int HallCore::getCurrentRoomId() {
    return room_ ? room_->getRoomId() : 0;
}

int HallCore::GetVersionState() {
    return gameData_ ? gameData_->getVersionState() : 0;
}

// This state comes from the session data, not from the core's version record, and only 2 counts
// here. When it is false, CoreImpl::gotoUpdateVersion falls back to its own record.
bool HallCore::NeedUpdate() {
    return GetVersionState() == 2;
}

const char* HallCore::GetVersionNumber() {
    return gameData_ ? gameData_->getVersionNumber().c_str() : "";
}

int HallCore::GetUpdateWay() {
    return gameData_ ? gameData_->getUpdateWay() : 0;
}

// Without session data the update may not be skipped.
bool HallCore::CanUpdateOverlook() {
    return gameData_ && gameData_->getUpdateOverlook();
}

const char* HallCore::GetVersionDescription() {
    return gameData_ ? gameData_->getVersionDescription() : "";
}

void HallCore::fillGamePlayer() {
    if (gameData_) gameData_->fillGamePlayer();
}

const char* HallCore::getCommonUslPath() {
    // The text is kept in a member so that the pointer outlives this call. The next call replaces
    // it, so a caller must copy what it wants to keep.
    commonUslPath_ = JniUtils_getCommonUslPath();
    return commonUslPath_.c_str();
}

void HallCore::getHallUniqueID(char* buffer) {
    JniUtils_getHallUniqueID(buffer);
}
