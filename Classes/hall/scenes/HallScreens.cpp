/*
 * Keeps the hall's two shared access points: the table of screen makers and the source of device
 * answers, which falls back to the Java bridge.
 */
#include "Classes/hall/scenes/HallScreens.h"

#include "common/jni/JniUtils.h"

HallScreens& HallScreens::shared() {
    static HallScreens screens;
    return screens;
}

void HallScreens::reset() {
    // Assigns over the same object, so references taken from shared() earlier stay valid and see
    // the empty entries.
    shared() = HallScreens();
}

namespace {

class JavaDevice : public HallDevice {
public:
    bool isNetworkConnected() override { return JniUtils_isNetworkConnected(); }
    int getNetWorkType() override { return JniUtils_getNetWorkType(); }
    void getVersionInfo(int& major, int& minor, int& build) override {
        JniUtils_getVersionInfo(major, minor, build);
    }
    int getRecommenderID() override { return JniUtils_getRecommenderID(); }
};

HallDevice* installed = nullptr;

}  // namespace

HallDevice& HallDevice::shared() {
    static JavaDevice java;
    // Chosen anew at each call; a reference kept from before an install still points to the old
    // device.
    return installed ? *installed : java;
}

void HallDevice::install(HallDevice* device) {
    installed = device;
}
