#pragma once

#include "Classes/hall/core/HallRecords.h"

#include <map>
#include <string>
#include <vector>

class GameDelegate;
namespace engine {
class Scene;
}

// The hall's static entry: the application object and the game (table scenes, store,
// updater, offline play) reach the hall through it, never through the hall scenes. The
// launch binds the core and the hall core, installs the hall behind what earlier folders
// read of it (the session, the UI kit's events, the table's way back), chooses the resource
// folders and starts the analytics session.
//
// Main thread only.
class HallInterface {
public:
    static constexpr float kSmallHeight = 320;  // frames up to this height take "532x320"

    static void applicationDidFinishLaunching(GameDelegate* delegate, bool unused);
    // The stored audio settings applied, the music started, the hall connection opened; the
    // loading scene (null while no hall scenes are installed).
    static engine::Scene* start();
    static void onPause();
    static void onResume();
    static void startLoginScene();
    static void startLoginSceneWithVersion(_tagINTERNAL_VERSION* version);
    static void startRoomScene();
    static void startChargeScene() {}
    static void loadAnalyticsPlugin();
    static void pugePurchase();
    static void logEvent(const char* name, const std::map<std::string, std::string>* params);
    static void recordHallEvent(int n);
    static void getFinished();
    static void cleanupDownloadPath();
    static bool needCheckBuildNO();
    static std::string getActivityBGColor();
    static void getAssistSvr();
    static void onGetAssistSvrOK(int count, _tagASSIST_SERVER* servers);

    // The resource folders the launch appends for one feature folder ("checkin", "pay").
    static std::vector<std::string> resourceFolders(const std::string& base, bool optimised,
                                                    float frameHeight);
    // Tests: forgets the analytics plug-in.
    static void resetAnalytics();

private:
    static void addResourceFolders(float frameHeight);
    static void publishRecommenderPage();
    static void startAnalytics();
};
