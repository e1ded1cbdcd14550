#pragma once

#include "common/ui/OnNegativeClickListener.h"
#include "common/ui/OnPositiveClickListener.h"
#include "platform/engine/Layer.h"

#include <string>

namespace engine {
class Scene;
class HttpResponse;
}  // namespace engine

// The application's first scene: two pictures for 3 s each while the application version is
// checked over HTTP, then the lobby; with offline play configured and no network, the offer
// of the offline game instead. The back key does nothing here.
//
// Time line: 0 s the first picture and the version request, 3 s the second picture, 6 s the
// lobby or the offer (tag 2, z 1000). The version answer may come at any time, also after the
// lobby has replaced this scene: the request keeps the scene alive until its callback.
//
// Main thread only.
class LoadingScene : public engine::Layer {
public:
    static constexpr int kOfferTag = 2;
    static constexpr int kOfferZ = 1000;
    static constexpr float kPictureSeconds = 3.0f;
    static constexpr const char* kVersionTag = "requestCHECKVERSION";
    static constexpr const char* kVersionUrlSetting = "version_check_url";

    static engine::Scene* scene();
    static LoadingScene* create();
    bool init() override;
    void onExit() override;
    void keyBackClicked() override {}

    void checkVersion(float);
    void onCheckVersionCompleted(const engine::HttpResponse& response);
    void gotoLoadingScene(float);
    void gotoLoginScene(float);
    // The network type as hall events 1 to 3, anything else as 4.
    static void recordNetType();
    static int netTypeEvent(int type) { return type >= 1 && type <= 3 ? type : 4; }
    // The URL of the version check for this application and device.
    static std::string versionUrl();
};

// The offer's positive button: the offline table (the process ends when there is none).
class OffineListener : public OnPositiveClickListener {
public:
    static OffineListener* create(LoadingScene*) { return engine::createDefault<OffineListener>(); }
    bool init() { return true; }
    void onPositiveClick() override;
};

// The offer's negative button: the lobby anyway.
class LeaveListener : public OnNegativeClickListener {
public:
    static LeaveListener* create(LoadingScene*) { return engine::createDefault<LeaveListener>(); }
    bool init() { return true; }
    void onNegativeClick() override;
};
