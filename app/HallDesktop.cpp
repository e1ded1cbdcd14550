/*
 * Answers the hall's device questions from one object with fixed values, save for the network
 * flag, which the command line can switch off.
 */
#include "app/HallDesktop.h"

#include "Classes/hall/scenes/HallSceneFactory.h"
#include "Classes/hall/scenes/HallScreens.h"

#include <cstring>

namespace app {

namespace {

class DesktopDevice : public HallDevice {
public:
    bool network = true;
    bool isNetworkConnected() override { return network; }
    int getNetWorkType() override { return network ? 1 : 0; }
    void getVersionInfo(int& major, int& minor, int& build) override {
        major = 1, minor = 0, build = 0;
    }
    int getRecommenderID() override { return 0; }
};

}  // namespace

void installHallDesktop(int& argc, char** argv) {
    // Static, because the hall is given its address and may ask after this function has returned.
    static DesktopDevice device;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-network") == 0) {
            device.network = false;
        } else {
            argv[kept++] = argv[i];
        }
    }
    // Kept arguments have moved down over the removed ones: three entries with one switch become
    // two, and the null goes into slot 2.
    argc = kept;
    argv[argc] = nullptr;
    HallDevice::install(&device);
    installHallScenes();
}

}  // namespace app
