/*
 * Brings the hall up with the application and then passes calls on to the shared HallCore, its
 * game delegate or the installed hall scenes. The launch loads the configuration, binds the core,
 * the hall core and the table hooks, and only then calls the delegate and starts analytics;
 * start() plays the music, opens the connection and hands back the first scene. The analytics
 * pointer and its key are shared by launch, pause, resume and event logging. The delegate, the
 * scenes and the plug-ins may be absent, so they are tested before use. The table_hall functions
 * at the end lead table code back into the same calls.
 */
#include "Classes/hall/core/HallInterface.h"

#include "Classes/hall/core/GameDelegate.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/LaunchServices.h"
#include "common/config/Settings.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "Classes/hall/core/TableHall.h"
#include "common/ui/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/UserDefault.h"

#include <cstdio>

namespace {

AnalyticsPlugin* analytics = nullptr;  // loaded once, never released
// The analytics session key: cleared when the plug-in is loaded (the app's key is the
// plug-in's own concern) and passed unchanged to every session start.
std::string appKey;


void replaceScene(engine::Scene* scene) {
    // A null scene is ignored and the running one stays.
    if (scene) engine::Director::shared().replaceScene(scene);
}

}  // namespace

void HallInterface::applicationDidFinishLaunching(GameDelegate* delegate, bool) {
    GameData* data = GameData::sharedGameData();
    GameConfig& config = data->getConfig();
    // Loaded before the other steps, since sharing, the core, the resource folders and the
    // recommender page all take settings from it.
    config.loadConfigure();
    if (config.isShareSdkSupport()) {
        if (ShareSdk* share = ShareSdk::shared()) share->open(config.getShareSdkAppKey(), false);
    }
    HallCore* hall = HallCore::sharedHallCore();
    ICore::sharedCore()->init(hall, &config);
    hall->init(delegate);
    table_hall::install();
    addResourceFolders(engine::Director::shared().getFrameSize().height);
    if (config.isSupportDiTuirecommender()) publishRecommenderPage();
    // Runs after the hall core, the table hooks and the search paths are set up, so the delegate
    // can rely on them in onCreate(). With a null delegate the launch simply goes on.
    if (delegate) delegate->onCreate();
    startAnalytics();
}

std::vector<std::string> HallInterface::resourceFolders(const std::string& base, bool optimised,
                                                        float frameHeight) {
    // The optimised setting wins over the frame height. For "pay" it gives "pay/800x480" at any
    // height; otherwise a height of 320 gives "pay/532x320" and 321 gives "pay/1196x720". The
    // plain base folder comes first in the result.
    const char* size = optimised                     ? "800x480"
                       : frameHeight <= kSmallHeight ? "532x320"
                                                     : "1196x720";
    return {base, base + "/" + size};
}

void HallInterface::addResourceFolders(float frameHeight) {
    GameConfig& config = GameData::sharedGameData()->getConfig();
    engine::FileUtils& files = engine::FileUtils::shared();
    auto add = [&](const char* base) {
        for (const std::string& folder : resourceFolders(base, config.isResOptimize(), frameHeight))
            files.addSearchPath(folder);
    };
    // A feature that is switched off adds no folders.
    if (config.isCheckinSupport()) add("checkin");
    if (config.isPaySupport()) add("pay");
}

void HallInterface::publishRecommenderPage() {
    char address[512];
    // The recommender id becomes part of the page name: id 12 gives "quib-12.html". snprintf cuts
    // a longer address at 511 characters and still terminates it.
    std::snprintf(address, sizeof address, "%s/quib-%d.html",
                  Settings::shared().get("static_web_base").c_str(), JniUtils_getRecommenderID());
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setStringForKey("RecommenderURL", address);
    // Flushed so that the stored address does not wait for a later save.
    store.flush();
    JniUtils_createQRImage(address);
}

void HallInterface::startAnalytics() {
    loadAnalyticsPlugin();
    // Without the plug-in there is no session to set up, and pause, resume and logEvent() make the
    // same test.
    if (!analytics) return;
    analytics->setDebugMode(true);
    analytics->startSession(appKey);
    analytics->setCaptureUncaughtException(true);
}

engine::Scene* HallInterface::start() {
    AudioEngine* audio = AudioEngine::shareAudioEngine();
    // The audio environment is set up before the music starts, so the music plays under it.
    audio->initCurrentEnv();
    audio->startBackgroundMusic();
    // The connection is opened before the scenes are looked up, so it is under way even when this
    // returns null. The caller must check the result.
    ICore::sharedCore()->createHallClient();
    HallScenes* scenes = HallScenes::shared();
    return scenes ? scenes->loadingScene() : nullptr;
}

void HallInterface::onPause() {
    if (GameDelegate* delegate = HallCore::sharedHallCore()->gameDelegate()) delegate->onPause();
    // Pairs with the startSession() in onResume(): each return to the foreground starts a session
    // again with the same key.
    if (analytics) analytics->stopSession();
}

void HallInterface::onResume() {
    HallCore* hall = HallCore::sharedHallCore();
    if (GameDelegate* delegate = hall->gameDelegate()) delegate->onResume();
    engine::NotificationCenter::shared().postNotification("HelpScene::resume");
    hall->onResume();
    AudioEngine* audio = AudioEngine::shareAudioEngine();  // made first: it loads the record
    int brightness = JniUtils_getScreenBrightness();
    // The device's brightness may have changed while the application was away. The record is saved
    // only when the value differs, so an ordinary resume writes nothing.
    if (brightness != AudioEngine::setData.screenBright) {
        AudioEngine::setData.screenBright = brightness;
        audio->saveSetting();
    }
    if (analytics) analytics->startSession(appKey);
}

void HallInterface::startLoginScene() {
    // Does nothing until the hall scenes are installed.
    if (HallScenes* scenes = HallScenes::shared()) replaceScene(scenes->roomScene(true));
}

void HallInterface::startLoginSceneWithVersion(_tagINTERNAL_VERSION* version) {
    startLoginScene();
    HallCore::sharedHallCore()->updateAppVersion(version);
}

// The way back from a table is the lobby that is also the login screen, whether or not the
// hall connection was lost: the lobby reads the hall core's flags and lists the rooms, fetches
// the areas or starts the login.
void HallInterface::startRoomScene() {
    startLoginScene();
}

void HallInterface::loadAnalyticsPlugin() {
    PluginManager* plugins = PluginManager::shared();
    // A missing plug-in manager leaves the pointer null, which turns the analytics calls off.
    analytics = plugins ? plugins->loadAnalyticsPlugin("AnalyticsUmeng") : nullptr;
    appKey.clear();
}

void HallInterface::resetAnalytics() {
    // Only the pointer is dropped; the plug-in itself is neither stopped nor released.
    analytics = nullptr;
}

void HallInterface::pugePurchase() {
    if (PaymentPlugins* payment = PaymentPlugins::shared()) payment->payRelease();
}

void HallInterface::logEvent(const char* name, const std::map<std::string, std::string>* params) {
    if (analytics) analytics->logEvent(name, params);
}

void HallInterface::recordHallEvent(int n) {
    if (GameDelegate* delegate = HallCore::sharedHallCore()->gameDelegate())
        delegate->recordHallEvent(n);
}

void HallInterface::getFinished() {
    HallCore::sharedHallCore()->getFinished();
}

void HallInterface::cleanupDownloadPath() {
    HallCore::sharedHallCore()->cleanupDownloadPath();
}

bool HallInterface::needCheckBuildNO() {
    return HallCore::sharedHallCore()->needCheckBuildNO();
}

std::string HallInterface::getActivityBGColor() {
    GameDelegate* delegate = HallCore::sharedHallCore()->gameDelegate();
    // Without a delegate the colour is an empty string, which callers must handle.
    return delegate ? delegate->getActivityBGColor() : "";
}

void HallInterface::getAssistSvr() {
    HallCore::sharedHallCore()->getAssistSvr();
}

void HallInterface::onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers) {
    // The records are passed on unread; without a delegate the answer is dropped.
    if (GameDelegate* delegate = HallCore::sharedHallCore()->gameDelegate())
        delegate->onGetAssistSvrOK(count, servers);
}

// --- what the table and the UI kit reach ---------------------------------------------------

void table_hall::getFinished() { HallInterface::getFinished(); }
// These functions only forward, so a change in the HallInterface method of the same name also
// reaches the tables.
bool table_hall::needCheckBuildNO() { return HallInterface::needCheckBuildNO(); }
void table_hall::cleanupDownloadPath() { HallInterface::cleanupDownloadPath(); }
void table_hall::startRoomScene() { HallInterface::startRoomScene(); }
void table_hall::startLoginScene() { HallInterface::startLoginScene(); }
void table_hall::recordHallEvent(int event) { HallInterface::recordHallEvent(event); }

void table_hall::clearFlags(unsigned bits) {
    // The table's mask is unsigned while the hall core takes an int; a mask such as 0x5 keeps its
    // value through the cast.
    HallCore::sharedHallCore()->clearFlag(static_cast<int>(bits));
}

void table_hall::logEvent(const char* name, const std::map<std::string, std::string>* params) {
    HallInterface::logEvent(name, params);
}

void table_hall::startLoginWithVersion(const _tagINTERNAL_VERSION& version) {
    // The hall's function takes a pointer to a record it may change, so it gets a copy and the
    // caller's record stays as it was. The copy ends with this call, so the pointer must not be
    // kept.
    _tagINTERNAL_VERSION copy = version;
    HallInterface::startLoginSceneWithVersion(&copy);
}
