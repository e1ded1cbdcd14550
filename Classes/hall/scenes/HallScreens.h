#pragma once

#include <functional>
#include <string>

class MobilePayListener;
namespace engine {
class Layer;
class Scene;
}  // namespace engine

// The hall screens that the loading scene and the lobby open but that are built beside them:
// the account, player, activity and help screens, and the store. The hall's start-up sets
// the ones it builds (installHallScenes); an empty entry makes the lobby log the press and
// open nothing. The lobby's money and promotion dialogs are its own (HallMoneyScreens.h).
//
// Main thread only.
struct HallScreens {
    // Scenes the lobby pushes or replaces itself by.
    std::function<engine::Scene*()> signUp;                                // pushed
    std::function<engine::Scene*(const std::string& name)> resetPassword;  // pushed (UTF-8)
    std::function<engine::Scene*()> playerInfo;                            // replaces the lobby
    std::function<engine::Scene*(int page)> help;                          // replaces the lobby
    std::function<engine::Scene*()> activity;                              // replaces the lobby

    // The store over the lobby: the tab mask (1 silver, 2 props, 4 VIP) and the first tab.
    std::function<engine::Layer*(int userId, int bouts, const char* clientId,
                                 MobilePayListener* listener, int tabMask, int firstTab)>
        store;

    static HallScreens& shared();
    // Tests: every entry empty again.
    static void reset();
};

// The device answers the hall scenes ask: the network, the version and the channel. The
// desktop installs fixed values; without an installed one the answers come from the Java side.
class HallDevice {
public:
    virtual bool isNetworkConnected() = 0;
    virtual int getNetWorkType() = 0;
    virtual void getVersionInfo(int& major, int& minor, int& build) = 0;
    virtual int getRecommenderID() = 0;

    static HallDevice& shared();
    // Null gives the Java side back. Not owned.
    static void install(HallDevice* device);

protected:
    ~HallDevice() = default;
};
