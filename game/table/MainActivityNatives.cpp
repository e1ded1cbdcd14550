/*
 * Turns the Java activity's battery and Wi-Fi calls into engine notifications, each carrying a new
 * info object with the two numbers as received.
 */
#include "game/table/MainActivityNatives.h"

#include "common/jni/BatteryChangedInfo.h"
#include "common/jni/WifiChangedInfo.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/NotificationCenter.h"

extern "C" {

// The JVM finds this function by its exported name, built from the Java package, class and method.
// Renaming any of these on one side alone makes the Java call fail at run time.
JNIEXPORT void JNICALL Java_com_qelmo_mobile_quib_MainActivity_batteryChangeNotify(JNIEnv*, jclass,
                                                                                   jint level,
                                                                                   jint status) {
    // Checked before posting, so that a call from a wrong thread is caught before observers touch
    // nodes.
    engine::assertMainThread("MainActivity.batteryChangeNotify");
    engine::NotificationCenter::shared().postNotification("Battery",
                                                          BatteryChangedInfo::create(level, status));
}

JNIEXPORT void JNICALL Java_com_qelmo_mobile_quib_MainActivity_wifiChangeNotify(JNIEnv*, jclass,
                                                                                jint level,
                                                                                jint state) {
    engine::assertMainThread("MainActivity.wifiChangeNotify");
    engine::NotificationCenter::shared().postNotification("Wifi", WifiChangedInfo::create(level, state));
}
}
