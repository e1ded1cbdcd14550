// The lobby's login: which credentials the automatic login uses, the typed login, what follows
// a logon until the user's game information has arrived, sign-up results and login failures.
#include "Classes/hall/scenes/RoomScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/HallListeners.h"
#include "Classes/hall/core/HallStorage.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/core/UserData.h"
#include "Classes/hall/scenes/HallScreens.h"
#include "Classes/hall/scenes/LaunchAccount.h"
#include "Classes/hall/scenes/LoginDialogs.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/text/Charset.h"
#include "common/text/MyCharset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/SpriteFrameCache.h"

#include <cstring>

namespace {

constexpr int kSignUpEvent = 78;
constexpr float kSuccessEndDelay = 0.05f;
constexpr float kAssistDelay = 1.0f;
constexpr size_t kCipherBlock = 32;

// The length passed is the UTF-8 text's size in bytes, not its number of characters.
std::string toGbk(const std::string& utf8) {
    return Charset::convert(0, utf8.c_str(), static_cast<int>(utf8.size()));
}

// A 32-byte field as text, never read past its end.
std::string field(const char* bytes) {
    // A name that fills all 32 bytes has no closing zero, and strnlen then answers 32; "abc"
    // followed by zeros gives 3.
    return std::string(bytes, strnlen(bytes, kCipherBlock));
}

// The two actions of the sign-up result dialogs.
class NextTimeListener : public OnPositiveClickListener {
public:
    // It adds no click handling of its own, so the button does just what the base listener does.
    static NextTimeListener* create() { return engine::createDefault<NextTimeListener>(); }
    bool init() { return true; }
};

class ModifyNowListener : public OnNegativeClickListener {
public:
    // The lobby is kept as a plain pointer and not retained. The listener must therefore not be
    // called once the lobby is gone; onSignupResult puts the dialog that uses it inside that same
    // lobby.
    static ModifyNowListener* create(RoomScene* lobby) {
        auto* listener = new ModifyNowListener();
        listener->lobby_ = lobby;
        return engine::autoreleased(listener);
    }
    void onNegativeClick() override { lobby_->onModifyNow(); }

private:
    RoomScene* lobby_ = nullptr;
};

}  // namespace

// Callers must stop when this returns false. The user handlers test it before they remove the
// login layer, so while the version is still awaited the form stays on screen and the user can
// press again.
bool RoomScene::versionCanGoHead() {
    if (!core_->needWaitVersion()) return true;
    showDialog(StringUtils::getStringById("HLS_VERSION_UPDATING"), nullptr, nullptr);
    return false;
}

// The launcher's account serves one automatic login per lobby. The counter rises only after both
// values have been deciphered, so a failed attempt does not use it up. The name comes out as UTF-8
// and is converted to GBK, the form in which it goes to core_->login.
bool RoomScene::launcherAccount(std::string& name, std::string& password) {
    std::string vmoName = JniUtils_getNameFromVmo(), vmoPassword = JniUtils_getPwdFromVmo();
    if (launcherUses_ != 0 || vmoName.empty() || vmoPassword.empty()) return false;
    std::string utf8;
    if (!launchaccount::decipher(vmoName, &UserData::decryptInfoFromVmo, utf8) ||
        !launchaccount::decipher(vmoPassword, &UserData::decryptInfoFromVmo, password)) {
        platform::log("RoomScene: the launcher's account is no 32-byte value; not used");
        return false;
    }
    name = toGbk(utf8);
    ++launcherUses_;
    return true;
}

// The same idea as launcherAccount, but the "already used" mark lives in core_ instead of in this
// scene. A failed attempt may leave text in name or password; startLogin reads them only if one of
// its sources returned true.
bool RoomScene::insideAccount(std::string& name, std::string& password) {
    std::string insideName = JniUtils_insideName();
    if (insideName.empty() || core_->getOpenedInside()) return false;
    if (!launchaccount::decipher(insideName, &UserData::decryptName, name) ||
        !launchaccount::decipher(JniUtils_insidePwd(), &UserData::decryptName, password)) {
        platform::log("RoomScene: the inside launch's account is no 32-byte value; not used");
        return false;
    }
    core_->setOpenedInside(1);
    return true;
}

// There are three outcomes: true with both strings filled; false with opened unset when no user is
// stored; false with opened set when the user has to type the password. The caller must tell the
// last two apart, because only an empty list may lead to a quick sign-up.
bool RoomScene::storedAccount(std::string& name, std::string& password, bool& opened) {
    _tagUSERLIST_USER20 list[UserData::kMaxUsers] = {};
    int count = 0, last = 0;
    UserData::getUserList20(count, last, list);
    if (count <= 0) return false;
    // The first entry is the fallback when no record has the last user's id. With ids 3, 7, 9 and
    // last = 7 the second entry is chosen; with last = 5 it is the first.
    const _tagUSERLIST_USER20* chosen = &list[0];
    // The second bound keeps the scan inside the array even if count were reported larger than it.
    for (int i = 0; i < count && i < int(UserData::kMaxUsers); ++i) {
        if (list[i].nUserID == last) {
            chosen = &list[i];
            break;
        }
    }
    name = toGbk(field(chosen->szUserName));
    // Without a remembered password no automatic login is possible, so the form opens and the user
    // decides.
    if (chosen->nRemember == 0) {
        createLoginLayer();
        opened = true;
        return false;
    }
    password = field(chosen->szPassword);
    return true;
}

// Credentials are looked for in a fixed order: those just typed, those of a finished sign-up or
// password reset, the launcher's, the inside launch's, the stored ones. If none is found, a quick
// sign-up makes an account.
void RoomScene::startLogin(bool afterSignUp) {
    // Kept for onSignupResult, which runs much later, when the user's game information has
    // arrived.
    afterSignUp_ = afterSignUp;
    if (!versionCanGoHead()) return;
    // Lets the next onCheckVersionSucceed ask for the areas again.
    areasRequested_ = false;
    std::string name, password;
    bool found = false, opened = false;
    // typedLogin_ stays set until the logon succeeds or the name or password is refused, so a
    // login started again in between repeats what the user typed.
    if (typedLogin_) {
        name = typedName_, password = typedPassword_, found = true;
    } else if (hallCore_->hasFlag(HallCore::kSignedUp) || hallCore_->hasFlag(HallCore::kPasswordReset)) {
        name = core_->getLastGbName(), password = core_->getLastPwd(), found = true;
    } else {
        // The first source that answers true ends the search. Later ones are not called, so the
        // inside launch's single use is not spent when the launcher's account is taken.
        found = launcherAccount(name, password) || insideAccount(name, password) ||
                storedAccount(name, password, opened);
    }
    // The login layer now waits for the user; going on would reach quickSignup with found still
    // false.
    if (opened) return;
    // Both flags count for one login. If they stayed set, later automatic logins would keep taking
    // the core's last name and password ahead of the other sources.
    hallCore_->clearFlag(HallCore::kSignedUp | HallCore::kPasswordReset);
    if (found) {
        core_->login(name.c_str(), password.c_str());
    } else {
        core_->quickSignup();
    }
}

// Stores the name as GBK for startLogin but passes the UTF-8 original to login, which does its own
// conversion; handing over typedName_ would convert it twice.
void RoomScene::onLoginClicked(const std::string& name, const std::string& password) {
    typedLogin_ = true;
    typedName_ = toGbk(name);
    typedPassword_ = password;
    login(name, password);
}

// The login layer is removed only after the version, name and password checks have passed, so a
// refused input leaves the form in place for correction.
void RoomScene::login(const std::string& name, const std::string& password) {
    if (!versionCanGoHead()) return;
    std::string gbName = toGbk(name);
    const char* message = nullptr;
    // The name is checked in both encodings. The refusal text may stay null, and the dialog then
    // gets an empty string.
    if (!core_->checkLoginName(gbName.c_str(), name.c_str(), message)) {
        showDialog(message ? message : "", OnPositiveClickListener::create(), nullptr);
        return;
    }
    int length = MyCharset::getUtf8StrLen(password.c_str());
    // Both limits are themselves allowed lengths.
    if (length < kMinPassword || length > kMaxPassword) {
        showDialog(fillString("HLS_PASSWORDLEN_LIMIT", {kMinPassword, kMaxPassword}).c_str(),
                   nullptr, nullptr);
        return;
    }
    hallCore_->clearFlag(HallCore::kSignedUp);
    removeChildByTag(kLoginTag);
    core_->login(gbName.c_str(), password.c_str());
}

void RoomScene::onSignUpClicked() {
    if (!versionCanGoHead()) return;
    removeChildByTag(kLoginTag);
    HallScreens& screens = HallScreens::shared();
    // The screen comes from a callable that may be unset, and its result may be null; both cases
    // end in the log line.
    engine::Scene* scene = screens.signUp ? screens.signUp() : nullptr;
    if (!scene) return platform::log("RoomScene: no sign-up screen");
    // Pushed, not replaced: the lobby stays underneath on the scene stack and comes back when the
    // sign-up screen is popped.
    engine::Director::shared().pushScene(scene);
}

void RoomScene::onQuickSignUpClicked() {
    if (!versionCanGoHead()) return;
    removeChildByTag(kLoginTag);
    core_->quickSignup();
}

void RoomScene::onLostPwdClicked(const std::string& name) {
    if (!versionCanGoHead()) return;
    // The present session is ended before the reset screen opens, so the user returns as logged
    // out and has to log on with the new password.
    hallCore_->logout();
    removeChildByTag(kLoginTag);
    HallScreens& screens = HallScreens::shared();
    engine::Scene* scene = screens.resetPassword ? screens.resetPassword(name) : nullptr;
    if (!scene) return platform::log("RoomScene: no password-reset screen");
    engine::Director::shared().pushScene(scene);
}

void RoomScene::createLoginLayer() {
    // Removing an earlier layer first keeps a single form under this tag, however often the method
    // is called.
    removeChildByTag(kLoginTag);
    LoginLayer* layer = LoginLayer::create();
    if (!layer) return;
    layer->setTouchPriority(kLoginPriority);
    layer->setPosition(engine::Vec2(0, 0));
    layer->setListener(this);
    addChild(layer, kLoginZ, kLoginTag);
}

void RoomScene::onSwitchUser(engine::Ref*) {
    HallEvents::record(6);
    AudioEngine::shareAudioEngine()->playPressEffect();
    createLoginLayer();
}

// --- after the logon ---------------------------------------------------------------------

void RoomScene::onLogonSucceed() {
    // The typed credentials have done their work; later automatic logins go back to the other
    // sources.
    typedLogin_ = false;
    hallCore_->setObtainedFeedbackMsgListOnce(false);
    loginSucess(core_->getUserId());
}

// An account stored without its password stays so: the logon keeps its flag.
void RoomScene::loginSucess(int userId) {
    // The stored records hold UTF-8 names, so the core's UTF-8 name is the one to compare, not the
    // GBK one.
    std::string name = core_->getLastUtf8Name();
    // A user who is not in the list yet counts as remembered. If a name occurs twice, the later
    // record decides.
    bool remember = true;
    for (const _tagUSERLIST_USER20& record : UserData::getUserList20()) {
        if (field(record.szUserName) == name) remember = record.nRemember != 0;
    }
    if (HallStorage* storage = HallStorage::shared()) {
        // For a user who is not remembered an empty password is stored, which matches the case
        // where storedAccount opens the form.
        storage->saveUserList20(name, userId, remember, remember ? core_->getLastPwd() : "");
    }
    platform::log(" RoomScene::loginSucess , login sucess");
    // A delay of 0 moves the work out of the logon call-back and into the scheduler's next run.
    scheduleOnce(&RoomScene::updateLoginedScene, 0);
}

// The second step after a logon: it shows the name and asks for the game information, whose
// arrival continues in onQueryUserGameInfoSucceed. The training dialog follows separately through
// successEnd.
void RoomScene::updateLoginedScene(float) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("room_new.plist");
    if (name_) name_->setString(core_->getLastUtf8Name());
    hallCore_->queryUserGameInfo();
    scheduleOnce(&RoomScene::successEnd, kSuccessEndDelay);
}

void RoomScene::successEnd(float) {
    removeChildByTag(kCheckInDoneTag);
    GameDelegate* delegate = hallCore_->gameDelegate();
    // The game supplies the dialog and may return null, in which case nothing is added.
    engine::Layer* dialog = delegate ? delegate->getNewerTrainDialog() : nullptr;
    if (dialog) addChild(dialog, kNewerTrainZ, kNewerTrainTag);
}

void RoomScene::onQueryUserGameInfoSucceed() {
    hallCore_->setHuaFeiBroadcastSvr();  // once a run: it keeps its own flag
    // The labels and the update check come first, then the sign-up result, then whatever button
    // was waiting for this information.
    onQueryUserGameInfo();
    onSignupResult();
    onWaitingButton();
    welfare_.OnGetWelfareConfig();
}

// Without game information the labels keep their old text. Each label is tested by itself, as a
// layout may lack one of them.
void RoomScene::setMoneyLabels() {
    IUserGameInfo* info = core_->getUserGameInfo();
    if (!info) return;
    if (score_) score_->setString(fillString("HLS_ROOM_SCORE", {info->getScore()}));
    if (deposit_) deposit_->setString(fillString("HLS_ROOM_DESPOIT_NOTITLE", {info->getDeposit()}));
}

void RoomScene::onQueryUserGameInfo() {
    setMoneyLabels();
    // The game's own update is looked at only while the hall itself needs none.
    if (!hallCore_->needUpdateHall()) DealGameUpdate();
}

// Version state 2 means an update is available. If the user may overlook it and no reminder is
// due, the assist server is asked for at once. Otherwise the update is started, or the version
// checked when the state is not 2, and the assist server request follows one second later.
void RoomScene::DealGameUpdate() {
    GameData* data = GameData::sharedGameData();
    bool available = data->getVersionState() == 2;
    if (available && data->getUpdateOverlook() && !hallCore_->remindUpdate()) {
        HallInterface::getAssistSvr();
        return;
    }
    if (available) {
        hallCore_->gotoUpdate();
    } else {
        checkversion();
    }
    scheduleOnce(&RoomScene::DelaygetAssistSvr, kAssistDelay);
}

void RoomScene::DelaygetAssistSvr(float) {
    HallInterface::getAssistSvr();
}

void RoomScene::checkversion() {
    if (core_->needUpdateVersion()) core_->getUpdateServer();
}

void RoomScene::onResume() {
    // Unlike onQueryUserGameInfo, this does not look at needUpdateHall first.
    DealGameUpdate();
}

void RoomScene::onRegUserOk() {
    // Cleared before the login so that no button left pending from before the sign-up is still set
    // when onWaitingButton runs.
    pendingButton_ = kGateNone;
    startLogin(true);
}

void RoomScene::onSignupResult() {
    // This method runs after each successful query of the game information; the flag limits the
    // result dialog to the first one after a sign-up.
    if (!afterSignUp_) return;
    // A quick sign-up made the account without the user typing anything, so its dialog has to show
    // the name and password. After an ordinary sign-up a plain message is enough.
    if (hallCore_->hasFlag(HallCore::kQuickSignUp)) {
        HallEvents::record(kSignUpEvent);
        // Takes away a message still open, so that the two dialogs do not lie on top of each
        // other.
        removeChildByTag(kDialogTag);
        QuickSignupResultDialog* dialog =
            QuickSignupResultDialog::create(NextTimeListener::create(), ModifyNowListener::create(this));
        if (dialog) {
            dialog->setAccountAndPwd(core_->getLastUtf8Name(), core_->getLastPwd());
            dialog->setPosition(engine::Vec2(0, 0));
            addChild(dialog, kQuickSignUpZ, kQuickSignUpTag);
        }
    } else {
        showDialog(StringUtils::getStringById("HLS_SINGUP_SUCCEED"), NextTimeListener::create(),
                   nullptr);
    }
    afterSignUp_ = false;
    hallCore_->clearFlag(HallCore::kQuickSignUp);
}

void RoomScene::onModifyNow() {
    HallScreens& screens = HallScreens::shared();
    engine::Scene* scene = screens.playerInfo ? screens.playerInfo() : nullptr;
    if (!scene) return platform::log("RoomScene: no player information screen");
    // Replaced, not pushed: the lobby does not stay on the scene stack under the information
    // screen.
    engine::Director::shared().replaceScene(scene);
}

void RoomScene::onLoginObjectNotExsit() {
    // Drops the refused credentials, so the next automatic login does not send them again. Closing
    // the message opens the login form through onCloseLoginErrBoxButtonClick.
    typedLogin_ = false;
    showDialog(StringUtils::getStringById("HLS_USERNAME_NOT_EXIST"),
               CloseLoginErrBoxListener::create(this), nullptr);
}

void RoomScene::onLoginPasswordWrong() {
    typedLogin_ = false;
    showDialog(StringUtils::getStringById("HLS_PASSWORD_WRONG"),
               CloseLoginErrBoxListener::create(this), nullptr);
}

void RoomScene::onCloseLoginErrBoxButtonClick() {
    createLoginLayer();
}

void RoomScene::processConnectError() {
    // After a broken connection no answer to the area request can be counted on. If the flag
    // stayed set, onCheckVersionSucceed would return early and the room list would not be
    // requested again.
    areasRequested_ = false;
    pendingButton_ = kGateNone;
    BaseScene::processConnectError();
}

void RoomScene::onConnectErrorPositiveClick() {
    areasRequested_ = false;
    pendingButton_ = kGateNone;
    // The session ends with the connection, so the next onGetRoomsFinished finds the user logged
    // off and starts a login.
    hallCore_->logout();
    removeChildByTag(kStoreTag);
}

void RoomScene::onUnexpectionListener() {
    BaseScene::onUnexpectionListener();
}
