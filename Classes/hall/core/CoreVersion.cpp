// The version state and the update it leads to. The version record's fourth word is the
// state: 1 or 2 an update is required, 3 or 4 the server is being updated, 5 the build must
// be checked by name; other values ask nothing.
#include "Classes/hall/core/CoreImpl.h"

#include "Classes/hall/core/HallStorage.h"
#include "Classes/hall/core/ICoreDelegate.h"
#include "common/config/BaseGameConfig.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The name buildNeedsUpdate asks about. updateAppVersion asks about the configured app name
// instead, so the two checks can answer differently for the same build number.
constexpr const char* kHallPackage = "hall_AND";

bool updateRequired(int state) {
    return state == 1 || state == 2;
}

// Joins the numbers with underscores: 2, 5 and 130 give "2_5_130". gotoUpdateVersion brings the
// delegate's dotted number to the same form.
std::string versionText(int major, int minor, int build) {
    return std::to_string(major) + "_" + std::to_string(minor) + "_" + std::to_string(build);
}

}  // namespace

// The source is stored with the state because updateVersionText takes its numbers from the record
// that set the state.
void CoreImpl::setVersionState(int state, VersionSource source) {
    version_.nVersionState = state;
    versionSource_ = source;
}

bool CoreImpl::buildNeedsUpdate() {
    return delegate_->onWhetherNeedUpdate(kHallPackage, version_.nBuildNO);
}

// Answers 0 for nothing to do, 1 for a required update, 2 for an update found by the build check
// in state 5, and 3 while the server is being updated. The text is written only with answer 3.
int CoreImpl::versionCheck(std::string& text, bool startUpdate) {
    int state = version_.nVersionState;
    if (updateRequired(state) || (state == 5 && buildNeedsUpdate() && delegate_->remindUpdate())) {
        updateKind_ = 1;
        if (startUpdate) getUpdateServer();
        return state == 5 ? 2 : 1;
    }
    if (state == 3 || state == 4) {
        text = StringUtils::getStringById("HLS_VERSION_UPDATING");
        return 3;
    }
    return 0;
}

bool CoreImpl::needWaitVersion() const {
    return version_.nVersionState == 3 || version_.nVersionState == 4;
}

// The same question as versionCheck without its effects: updateKind_ stays as it is and no server
// is requested. The reminder setting is read first, so the build is not looked up when reminders
// are off.
bool CoreImpl::needUpdateVersion() {
    int state = version_.nVersionState;
    if (updateRequired(state)) return true;
    return state == 5 && delegate_ && delegate_->remindUpdate() && buildNeedsUpdate();
}

// A null record changes nothing. Otherwise the whole record is replaced, including a state set
// earlier through setVersionState. updateKind_ is written only when an update is needed and
// otherwise keeps its value.
void CoreImpl::updateAppVersion(const _tagINTERNAL_VERSION* version) {
    if (!version) return;
    version_ = *version;
    versionRecordFilled_ = true;
    versionSource_ = VersionSource::kVersionRecord;
    if (updateRequired(version_.nVersionState)) updateKind_ = 2;
    // Unlike versionCheck, this does not consult remindUpdate, so a declined reminder still leaves
    // updateKind_ at 2.
    if (version_.nVersionState == 5 && delegate_ && config_ &&
        delegate_->onWhetherNeedUpdate(config_->getAppName(), version_.nBuildNO)) {
        updateKind_ = 2;
    }
}

void CoreImpl::gotoUpdate() {
    if (hall_.waiting) return;
    getUpdateServer();
}

// The version to offer: that of the record that set the state.
bool CoreImpl::updateVersionText(std::string& version, bool& maySkip) {
    int state = version_.nVersionState;
    // In the other states both outputs stay untouched.
    if (!updateRequired(state) && state != 5) return false;
    maySkip = state == 5;
    if (versionSource_ == VersionSource::kGameBlock && gameBlockFilled_) {
        // The block's first word is skipped: words 7, 2, 5, 130 give "2_5_130".
        int32_t words[4];
        std::memcpy(words, gameVersion_, sizeof words);
        version = versionText(words[1], words[2], words[3]);
        return true;
    }
    if (versionSource_ == VersionSource::kVersionRecord && versionRecordFilled_) {
        version = versionText(version_.nMajorVer, version_.nMinorVer, version_.nBuildNO);
        return true;
    }
    platform::log("CoreImpl::gotoUpdateVersion() no version to offer for state %d", state);
    return false;
}

void CoreImpl::gotoUpdateVersion() {
    if (!delegate_) return;
    std::string version, description;
    int way = 1;
    bool maySkip = false;
    // The delegate's own version data goes first, and the core's version state is used only when
    // the delegate needs no update. On that second path the way stays 1 and the description empty.
    if (delegate_->NeedUpdate()) {
        const char* number = delegate_->GetVersionNumber();
        version = number ? number : "";
        std::replace(version.begin(), version.end(), '.', '_');
        const char* text = delegate_->GetVersionDescription();
        description = text ? text : "";
        way = delegate_->GetUpdateWay();
        maySkip = delegate_->CanUpdateOverlook();
    } else if (!updateVersionText(version, maySkip)) {
        return;
    }
    HallStorage::Server server;
    if (HallStorage* storage = HallStorage::shared()) server = storage->getDownloadSvr();
    // This covers both a missing storage and a stored server without a host.
    if (server.host.empty()) {
        platform::log("CoreImpl::gotoUpdateVersion() no download server is stored");
        return;
    }
    std::string url = "http://" + server.host;
    // A port below 1 is left out of the address, while 8080 adds ":8080" before the path.
    if (server.port >= 1) url += ":" + std::to_string(server.port);
    url += "/apkdl/";
    delegate_->updateApk(url.c_str(), version.c_str(), way, maySkip, description.c_str());
}
