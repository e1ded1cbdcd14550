/*
 * Shows the user's activity page in a web view and answers what the page and the back button ask
 * for. init builds the bar, title and back button, records the scene as the staged one and then
 * loads the URL made from userFields. When a page finishes, the web view's call-back finds the
 * scene through current() and hands the work to the scheduler. A store request arrives as a
 * notification, which the scene hears between onEnter and onExit. The store and the lobby come
 * from functions installed from outside, so this code needs to know neither.
 */
#include "Classes/hall/scenes/ActivityScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/CTopBar.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"
#include "platform/engine/WebView.h"

using engine::Vec2;

namespace {

constexpr engine::Color3B kTitleYellow{255, 215, 45};
constexpr const char* kFinishedKey = "ActivityScene::onLoadingFinishedTimer";

// The opener lives inside the function, so it is constructed at the first call. An installer that
// runs during static initialisation therefore finds it ready, whatever the order of the source
// files. lobbyMaker follows the same pattern.
ActivityScene::StoreOpener& storeOpener() {
    static ActivityScene::StoreOpener opener;
    return opener;
}

ActivityScene::LobbyMaker& lobbyMaker() {
    static ActivityScene::LobbyMaker maker;
    return maker;
}

// A plain pointer that owns nothing: init sets it and the destructor clears it.
ActivityScene* staged = nullptr;

std::string deviceId() {
    char hard[32] = {}, imei[32] = {}, system[32] = {};
    HallCore::sharedHallCore()->getHardId(hard);
    JniUtils_getImei(imei);
    JniUtils_getSystemId(system);
    // strnlen stops at the end of the buffer, so an id that fills all 32 bytes without a
    // terminator is still read correctly. The two commas are written even when an id is empty, so
    // each id keeps its place in the list.
    return std::string(hard, strnlen(hard, sizeof hard)) + "," + imei + "," + system;
}

// The lobby's tab mask: recharge, props, VIP.
int lobbyTabMask() {
    GameData* data = GameData::sharedGameData();
    if (!data) return 0;
    GameConfig& config = data->getConfig();
    // Each switch counts as 0 or 1 and is weighted by its own bit: recharge and VIP without props
    // gives 1 + 0 + 4 = 5.
    return 1 * config.isPayRechargeSupport() + 2 * config.isPayPropSupport() +
           4 * config.isMemberSupport();
}

}  // namespace

void ActivityScene::installStoreOpener(StoreOpener opener) {
    storeOpener() = std::move(opener);
}

void ActivityScene::installLobby(LobbyMaker maker) {
    lobbyMaker() = std::move(maker);
}

engine::Scene* ActivityScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer can't be made, the caller still gets a scene, but an empty one.
    if (ActivityScene* layer = create()) scene->addChild(layer);
    return scene;
}

ActivityScene* ActivityScene::create() {
    return engine::createDefault<ActivityScene>();
}

ActivityScene* ActivityScene::current() {
    return staged;
}

std::string ActivityScene::genWebUrl() {
    return hallweb::activityUrl(userFields());
}

// Without session data the application fields are left empty, but the core must exist already. The
// time is read at the call, so fields should be made afresh for a request and not kept.
hallweb::ActivityFields ActivityScene::userFields() {
    ICore* core = ICore::sharedCore();
    GameData* data = GameData::sharedGameData();
    hallweb::ActivityFields fields;
    fields.userId = core->getUserId();
    fields.userName = core->getLastUtf8Name();
    fields.appName = data ? data->getConfig().getAppName() : "";
    fields.deviceId = deviceId();
    fields.appClientId = data ? data->getConfig().getAppClientId() : "";
    fields.time = platform::Clock::time();
    return fields;
}

bool ActivityScene::init() {
    if (!BaseScene::init()) return false;
    setBackKeyEnabled(true);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("base_all.plist");
    if (engine::Sprite* background = engine::Sprite::create("all_background.jpg")) {
        background->setPosition(engine::VisibleRect::center());
        addChild(background, -1);
    }
    if (CTopBar* bar = CTopBar::create()) addChild(bar, 1);
    engine::Label* title =
        engine::Label::create(StringUtils::getStringById("HLS_ROOM_ACTIVITY"), "Arial", 42);
    title->setColor(kTitleYellow);
    title->setAnchorPoint(Vec2(0.5f, 1));
    title->setPosition(engine::VisibleRect::top() - Vec2(0, 25));
    addChild(title, 2);
    engine::MenuItemImage* back = engine::MenuItemImage::createWithFrameNames(
        "all_back_normal.png", "all_back_select.png", "",
        engine::MenuItem::bind(this, &ActivityScene::onBackClicked));
    // This return leaves webView_ null, which is why the destructor checks it before releasing.
    if (!back) return false;
    back->setAnchorPoint(Vec2(0, 1));
    back->setPosition(engine::VisibleRect::leftTop() + Vec2(30, -5));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(back);
    addChild(menu, 3);

    webView_ = engine::WebView::create();
    // The view isn't added as a child, so this reference is the scene's own hold on it; the
    // destructor gives it back.
    webView_->retain();
    const engine::Director& director = engine::Director::shared();
    const engine::Size frame = director.getFrameSize();
    // The web view is placed in frame pixels while the bar's height is in design units, hence the
    // scale. With a bar of 80, a scale of 1.5 and a frame 1080 high, the page starts at 120 and is
    // 960 high.
    const float offset = CTopBar::GetTopBarHeight() * director.getFrameScale();
    webView_->setRect(engine::Rect(0, offset, frame.width, frame.height - offset));
    // The call-back captures no scene but asks for the current one, so a page that finishes after
    // the scene is gone finds null. The scheduled step does hold the pointer, and the destructor's
    // unscheduleAll cancels it.
    webView_->setOnPageFinished([](const std::string&) {
        if (ActivityScene* scene = ActivityScene::current()) {
            engine::Scheduler::shared().scheduleOnce(
                scene, kFinishedKey, [scene](float dt) { scene->onLoadingFinishedTimer(dt); }, 0);
        }
    });
    // Set before loadURL, so that even a page that finishes at once finds its scene.
    staged = this;
    webView_->loadURL(genWebUrl());
    wentBack_ = false;
    return true;
}

ActivityScene::~ActivityScene() {
    // A following activity scene may have been initialised before this one is destroyed; the
    // comparison keeps its entry from being wiped.
    if (staged == this) staged = nullptr;
    engine::Scheduler::shared().unscheduleAll(this);
    if (webView_) webView_->release();
}

void ActivityScene::onEnter() {
    BaseScene::onEnter();
    engine::NotificationCenter::shared().addObserver(this, &ActivityScene::goPayLayer,
                                                     kGoPayNotice);
}

void ActivityScene::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kGoPayNotice);
    BaseScene::onExit();
}

// --- the page's history --------------------------------------------------------------------

void ActivityScene::onLoadingFinishedTimer(float) {
    if (!wentBack_) return;
    // Cleared before the reload, because the reload ends in this method again and would otherwise
    // repeat without end. With history A, B: back on B sets the flag, A finishes and can't go
    // back, so it reloads once; the second finish sees the flag down and returns.
    wentBack_ = false;
    if (!webView_->canGoBack()) webView_->reload();
}

void ActivityScene::onBackClicked(engine::Ref* sender) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    goBack(sender);
}

void ActivityScene::goBack(engine::Ref*) {
    if (webView_->canGoBack()) {
        // Raised before the web view moves, so that the finish of the earlier page is recognised
        // as the result of a back step.
        wentBack_ = true;
        webView_->goBack();
        return;
    }
    if (lobbyMaker()) engine::Director::shared().replaceScene(lobbyMaker()());
}

// --- the store from the page ---------------------------------------------------------------

void ActivityScene::goPayLayer(engine::Ref*) {
    // The address is read when the request arrives, not when the page was loaded, because links
    // may have led the view elsewhere since.
    if (!hallweb::onActivityOrigin(webView_->getURL())) {
        platform::log("ActivityScene::goPayLayer() refused: the page is not the activity service's");
        return;
    }
    if (!storeOpener()) return;
    engine::Node* store = storeOpener()(this, lobbyTabMask());
    if (!store) return;
    store->setPosition(0, 0);
    addChild(store, kStoreZ);
    if (auto* layer = dynamic_cast<engine::Layer*>(store)) layer->setTouchPriority(kStorePriority);
}

void ActivityScene::onRequestStart(int kind) {
    // Kinds 4 and 5 run without the waiting display. onRequestFinish must leave out the same
    // kinds, or it would hide a display that another request had put up.
    if (kind != 4 && kind != 5) showWaitingProcess(1, 30, 0);
}

void ActivityScene::onRequestFinish(int kind) {
    if (kind != 4 && kind != 5) hideWaitingProcess();
}

void ActivityScene::processConnectError() {
    // The page is hidden before the base class handles the error, and nothing in this class shows
    // it again.
    if (webView_ && webView_->isVisible()) webView_->setVisible(false);
    BaseScene::processConnectError();
}

extern "C" {

void Java_com_qelmo_mobile_common_CommonActivity_nativeGoPayLayer(void*, void*) {
    // Posting a notice needs no pointer to the scene: with no activity scene on the stage, no
    // observer of this class is there to act. The check of the page's origin is left to
    // goPayLayer.
    engine::NotificationCenter::shared().postNotification(ActivityScene::kGoPayNotice);
}

void Java_com_qelmo_mobile_common_CommonActivity_nativeGoBack(void*, void*) {
    engine::NotificationCenter::shared().postNotification("ActivityScene::goBack");
    engine::NotificationCenter::shared().postNotification("HelpScene::goBack");
}
}
