/*
 * Shows two pictures in turn by chained timers while a version request runs beside them. Neither
 * waits for the other: gotoLoginScene opens the lobby or the offline offer at its time, and
 * onCheckVersionCompleted stores the reply in GameData and may start the update whenever it
 * arrives. The two listener classes carry out the choice made in the offer.
 */
#include "Classes/hall/scenes/LoadingScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/scenes/HallScreens.h"
#include "Classes/hall/scenes/LoginDialogs.h"
#include "Classes/hall/scenes/RoomScene.h"
#include "Classes/hall/scenes/VersionReply.h"
#include "common/config/Settings.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

#include <cstdio>
#include <memory>

namespace {

// The query is appended directly, so this value and one from the settings must both end where the
// query can begin.
constexpr const char* kDefaultVersionUrl = "http://127.0.0.1:9/api/version/check?";
constexpr int kOperatingSystem = 1;

void showCentred(engine::Node* parent, const char* sheet, const char* frame, int z) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame)) {
        picture->setPosition(engine::VisibleRect::center());
        parent->addChild(picture, z);
    }
}

// Without a lobby scene the current scene stays.
void replaceByLobby() {
    if (engine::Scene* lobby = RoomScene::scene(false)) engine::Director::shared().replaceScene(lobby);
}

}  // namespace

engine::Scene* LoadingScene::scene() {
    LoadingScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() {
    return engine::createDefault<LoadingScene>();
}

bool LoadingScene::init() {
    if (!engine::Layer::init()) return false;
    recordNetType();
    setBackKeyEnabled(true);
    showCentred(this, "loading.plist", "loading.png", 0);
    scheduleOnce(&LoadingScene::gotoLoadingScene, kPictureSeconds);
    // A configuration that prevents updates sends no version request; the pictures follow the same
    // timers.
    if (!GameData::sharedGameData()->getConfig().isPreventUpdate()) checkVersion(0);
    return true;
}

void LoadingScene::onExit() {
    engine::Layer::onExit();
    // Drops the first picture's frames and then its texture from the shared caches, since the
    // picture is not needed after this scene.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("loading.plist");
    engine::TextureCache::shared().removeTextureForKey("loading.png");
}

void LoadingScene::recordNetType() {
    HallInterface::recordHallEvent(netTypeEvent(HallDevice::shared().getNetWorkType()));
}

std::string LoadingScene::versionUrl() {
    HallDevice& device = HallDevice::shared();
    int major = 0, minor = 0, build = 0;
    device.getVersionInfo(major, minor, build);
    std::string base = Settings::shared().get(kVersionUrlSetting, kDefaultVersionUrl);
    const char* app = GameData::sharedGameData()->getConfig().getAppName();
    // snprintf ends the text within 256 bytes, so a longer query is cut. A version of 2, 1, 5 is
    // written as version=2.1.5.
    char query[256];
    std::snprintf(query, sizeof query, "gamecode=%s&version=%d.%d.%d&os=%d&channelId=%d", app,
                  major, minor, build, kOperatingSystem, device.getRecommenderID());
    return base + query;
}

void LoadingScene::checkVersion(float) {
    std::string url = versionUrl();
    platform::log("checkVersion url:%s", url.c_str());
    engine::HttpRequest request;
    request.setUrl(url);
    request.setRequestType(engine::HttpRequest::Type::GET);
    request.setTag(kVersionTag);
    // Alive until the answer, also after the lobby replaced it; let go with the callback.
    retain();
    // Copies of the callback share this pointer, so the retain above is answered by one release,
    // when the last copy is gone, whether or not the request succeeded.
    std::shared_ptr<LoadingScene> keep(this, [](LoadingScene* scene) { scene->release(); });
    request.setResponseCallback(
        [keep](const engine::HttpResponse& response) { keep->onCheckVersionCompleted(response); });
    engine::HttpClient::shared().send(request);
}

void LoadingScene::onCheckVersionCompleted(const engine::HttpResponse& response) {
    // A failed or empty answer leaves the stored version data as it was, and the timers carry on.
    if (!response.isSucceed()) {
        platform::log("onCheckVersionCompleted, !response->isSucceed(), responsecode=%d",
                      static_cast<int>(response.getResponseCode()));
        return;
    }
    const std::vector<char>& body = response.getResponseData();
    if (body.empty()) return;
    GameData* data = GameData::sharedGameData();
    VersionReply reply = VersionReply::parse(body.data(), body.size());
    if (reply.parsed) {
        reply.store(*data);
        platform::log("checkVersion info:State=%d, UpdateWay=%d, Overlook=%d, Version=%s, "
                      "Description=%s",
                      reply.state, reply.updateWay, reply.overlook ? 1 : 0, reply.version.c_str(),
                      reply.description.c_str());
    }
    HallCore* hall = HallCore::sharedHallCore();
    // The state is read from GameData and not from the reply, so after a body that did not parse
    // an earlier stored state decides. No update is started when the hall already reports one as
    // needed, or while there is no current scene.
    if (!hall->needUpdateHall() && data->getVersionState() == VersionReply::kUpdateAvailable &&
        hall->getCurrentScene()) {
        hall->gotoUpdate();
    }
}

void LoadingScene::gotoLoadingScene(float) {
    // Drawn at z 1, over the first picture, which stays in place.
    showCentred(this, "loadingScene.plist", "loadingScene.png", 1);
    scheduleOnce(&LoadingScene::gotoLoginScene, kPictureSeconds);
}

void LoadingScene::gotoLoginScene(float) {
    // The offer appears when offline play is supported and the network is down; in the other cases
    // the lobby opens directly.
    if (!GameData::sharedGameData()->getConfig().isOfflineSupport() ||
        HallDevice::shared().isNetworkConnected()) {
        return replaceByLobby();
    }
    // An offer left from an earlier call is removed first, so that one at most is shown under the
    // tag.
    removeChildByTag(kOfferTag);
    NetworkErrorDialog* offer =
        NetworkErrorDialog::create(StringUtils::getStringById("HLS_OFFLINE"),
                                   OffineListener::create(this), LeaveListener::create(this));
    if (!offer) return;
    offer->setPosition(engine::Vec2(0, 0));
    addChild(offer, kOfferZ, kOfferTag);
}

void OffineListener::onPositiveClick() {
    HallCore* hall = HallCore::sharedHallCore();
    // The flag is set before the delegate is asked for its scene, so it is already in force while
    // that scene is built.
    hall->setOfflineFlag(true);
    GameDelegate* delegate = hall->gameDelegate();
    engine::Scene* offline = delegate ? delegate->getOfflineScene() : nullptr;
    if (!offline) return JniUtils_terminateProcess();
    engine::Director::shared().replaceScene(offline);
}

void LeaveListener::onNegativeClick() {
    replaceByLobby();
}
