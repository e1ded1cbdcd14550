/*
 * Connects the hall's pieces at start-up by storing function objects, so the lobby and the pages
 * open each other's screens without naming their classes. One call registers the scene source for
 * the start-up, fills the shared screen table, installs the money planes and then the share bridge
 * with the SDK opener. The scenes run later, when an entry is called. The two registered objects
 * are function-local statics because the registries are given their bare addresses.
 */
#include "Classes/hall/scenes/HallSceneFactory.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/core/LaunchServices.h"
#include "Classes/hall/scenes/ActivityScene.h"
#include "Classes/hall/scenes/HallMoneyScreens.h"
#include "Classes/hall/scenes/HallScreens.h"
#include "Classes/hall/scenes/HallShare.h"
#include "Classes/hall/scenes/HelpScene.h"
#include "Classes/hall/scenes/LoadingScene.h"
#include "Classes/hall/scenes/PlayerInfoScene.h"
#include "Classes/hall/scenes/ResetPwdScene.h"
#include "Classes/hall/scenes/RoomScene.h"
#include "Classes/hall/scenes/SignupScene.h"
#include "common/session/GameData.h"
#include "platform/share/ShareSDK.h"

namespace {

class Scenes : public HallScenes {
public:
    engine::Scene* loadingScene() override { return LoadingScene::scene(); }
    engine::Scene* roomScene(bool login) override { return RoomScene::scene(login); }
};

// The launch opens the platform's sharing SDK with the configured key.
class PlatformShareSdk : public ShareSdk {
public:
    // The second argument is ignored; only the key reaches the SDK.
    void open(const std::string& appKey, bool) override { share::ShareSDK::shared().open(appKey); }
};

// Writes single entries instead of replacing the table, so one that is not listed here, such as
// the store, keeps what it holds.
void installScreens() {
    HallScreens& screens = HallScreens::shared();
    screens.signUp = [] { return SignupScene::scene(); };
    screens.resetPassword = [](const std::string& name) { return ResetPwdScene::scene(name); };
    screens.playerInfo = [] { return PlayerInfoScene::scene(); };
    screens.activity = [] { return ActivityScene::scene(); };
    screens.help = [](int page) { return HelpScene::scene(page); };
    HelpScene::install();  // the reset screen's support button opens it too
    ActivityScene::installLobby([] { return RoomScene::scene(false); });
    // The page's store is the lobby's, over the page.
    ActivityScene::installStoreOpener([](MobilePayListener* listener, int tabMask) -> engine::Node* {
        // The table is read when the page asks for its store, so a store set after this call is
        // still found. With none set the page gets null.
        HallScreens& all = HallScreens::shared();
        if (!all.store) return nullptr;
        ICore* core = ICore::sharedCore();
        IUserGameInfo* info = core->getUserGameInfo();
        // Without game information the user counts as having 0 bouts. The closing 0 is the first
        // tab.
        return all.store(core->getUserId(), info ? info->getBout() : 0,
                         GameData::sharedGameData()->getConfig().getAppClientId(), listener,
                         tabMask, 0);
    });
}

// The invitation dialog shares through the platform's SDK; its answer carries the state.
void installShareBridge() {
    hallshare::Bridge bridge;
    bridge.shareContent = [](int platform, const hallshare::Content& content,
                             hallshare::Result result) {
        share::ShareSDK::shared().shareContent(
            platform, content,
            [result](int state, int to, const share::Content&, const share::Content&) {
                // The handler is captured by value, because the answer can come after this
                // function has returned. An empty handler is skipped, since calling it would
                // throw.
                if (result) result(state, to);
            });
    };
    hallshare::install(std::move(bridge));
    static PlatformShareSdk sdk;
    ShareSdk::install(&sdk);
}

}  // namespace

void installHallScenes() {
    static Scenes scenes;
    HallScenes::install(&scenes);
    installScreens();
    hallmoney::installPlanes();
    installShareBridge();
}
