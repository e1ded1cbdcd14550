#pragma once

#include <jni.h>

// The native methods of the game activity that report the battery and the Wi-Fi to the table's
// status bars, exported under the JNI naming rule. Each posts an engine notification at once,
// whose observers change nodes: the Java side calls them on the engine's main thread.
extern "C" {

// Posts "Battery" with a BatteryChangedInfo {level 0..100, status (2 charging)}.
JNIEXPORT void JNICALL Java_com_qelmo_mobile_quib_MainActivity_batteryChangeNotify(
    JNIEnv* env, jclass caller, jint level, jint status);
// Posts "Wifi" with a WifiChangedInfo {level, state}.
JNIEXPORT void JNICALL Java_com_qelmo_mobile_quib_MainActivity_wifiChangeNotify(JNIEnv* env,
                                                                                jclass caller,
                                                                                jint level,
                                                                                jint state);
}
