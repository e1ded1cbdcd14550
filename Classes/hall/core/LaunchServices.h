#pragma once

#include "common/session/Installable.h"

#include <map>
#include <string>

namespace engine {
class Scene;
}

// What the hall's start-up reaches of folders and platform pieces built after it: the hall
// scenes, the analytics plug-in, the sharing SDK and the store's payment plug-ins. Each is
// installed at start-up by its folder (or by the host, for the plug-ins); until then
// `shared()` is null and the start-up skips the call.
//
// Main thread only.

// The hall's first scene (the loading scene) and the lobby, which is the login screen too.
class HallScenes : public Installable<HallScenes> {
public:
    virtual engine::Scene* loadingScene() = 0;
    virtual engine::Scene* roomScene(bool login) = 0;

protected:
    ~HallScenes() = default;
};

// An analytics plug-in: sessions and named events.
class AnalyticsPlugin {
public:
    virtual void setDebugMode(bool on) = 0;
    virtual void startSession(const std::string& appKey) = 0;
    virtual void stopSession() = 0;
    virtual void setCaptureUncaughtException(bool on) = 0;
    virtual void logEvent(const char* name, const std::map<std::string, std::string>* params) = 0;

protected:
    ~AnalyticsPlugin() = default;
};

// The plug-in manager: loads a plug-in by name; null when there is none of that name or it
// is no analytics plug-in. The plug-ins live for the process.
class PluginManager : public Installable<PluginManager> {
public:
    virtual AnalyticsPlugin* loadAnalyticsPlugin(const char* name) = 0;

protected:
    ~PluginManager() = default;
};

// The sharing SDK, opened at launch when the configuration turns it on.
class ShareSdk : public Installable<ShareSdk> {
public:
    virtual void open(const std::string& appKey, bool debug) = 0;

protected:
    ~ShareSdk() = default;
};

// The store's payment plug-ins, unloaded when the application is destroyed.
class PaymentPlugins : public Installable<PaymentPlugins> {
public:
    virtual void payRelease() = 0;

protected:
    ~PaymentPlugins() = default;
};
