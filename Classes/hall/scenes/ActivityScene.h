#pragma once

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/session/MobilePayListener.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
class WebView;
}  // namespace engine

// The activity page of the game's web service for this user, in the platform's web view under
// the hall's top bar and title. Back walks the page's history before it returns to the lobby;
// a page the back button returned to that cannot go further back is reloaded once. A page of
// the activity service's own origin may open the store over the scene (the Java side's
// "ActivityScene::goPayLayer"); a page anywhere else may not.
//
// Main thread only.
class ActivityScene : public BaseScene, public MobilePayListener {
public:
    static constexpr const char* kGoPayNotice = "ActivityScene::goPayLayer";
    static constexpr int kStoreZ = 10;
    static constexpr int kStorePriority = -129;
    // The store's tabs opened from the page: the lobby's (recharge, props, VIP by the
    // configuration); the page itself asks for none.
    using StoreOpener = std::function<engine::Node*(MobilePayListener* listener, int tabMask)>;
    // What opens the store; until it is installed the page's request opens nothing.
    static void installStoreOpener(StoreOpener opener);
    // What replaces the scene when back leaves it (the lobby); until installed, nothing.
    using LobbyMaker = std::function<engine::Scene*()>;
    static void installLobby(LobbyMaker maker);

    static engine::Scene* scene();
    static ActivityScene* create();
    // The activity page's URL for the current user.
    static std::string genWebUrl();
    // What the activity service's signed requests of the current user are made of.
    static hallweb::ActivityFields userFields();
    // The scene on the stage, for the page-finished call-back; null when none.
    static ActivityScene* current();

    void goBack(engine::Ref* sender);
    void onBackClicked(engine::Ref* sender);
    void onKeyBackClicked() override { goBack(nullptr); }
    void goPayLayer(engine::Ref* object);
    void onLoadingFinishedTimer(float);
    engine::WebView* webView() const { return webView_; }

    void processConnectError() override;

    void onRequestStart(int kind) override;
    void onRequestFinish(int kind) override;
    void onSuccess(const char*) override {}
    void onError(int, const char*) override {}
    void onCancel() override {}
    void onLayerRemoved() override {}

    bool init() override;
    void onEnter() override;
    void onExit() override;
    ~ActivityScene() override;

    ActivityScene() = default;  // through create()

private:

    engine::WebView* webView_ = nullptr;  // retained
    bool wentBack_ = false;
};

extern "C" {
// The Java side's calls, on the main thread: the page asks for the store; the page asks to
// go back.
void Java_com_qelmo_mobile_common_CommonActivity_nativeGoPayLayer(void* env, void* caller);
void Java_com_qelmo_mobile_common_CommonActivity_nativeGoBack(void* env, void* caller);
}
