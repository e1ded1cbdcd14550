#pragma once

#include <jni.h>

// The native methods the application's Java part calls, exported under the JNI naming rule.
// Each posts an engine notification; the Java side calls them on the engine's main thread.
extern "C" {

// Called by the virtual machine when it loads the library: keeps the machine for the bridge.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// Posts "HallUtils_Battery" with a BatteryChangedInfo.
JNIEXPORT void JNICALL Java_com_qelmo_mobile_common_CommonActivity_batteryChangeNotify(
    JNIEnv* env, jclass caller, jint level, jint status);
// Posts "HallUtils_Wifi" with a WifiChangedInfo.
JNIEXPORT void JNICALL Java_com_qelmo_mobile_common_CommonActivity_wifiChangeNotify(JNIEnv* env,
                                                                                    jclass caller,
                                                                                    jint first,
                                                                                    jint second);
// Posts "HallUtils_Patch" with a PatchResultInfo (result 0: applied; the new package's path).
JNIEXPORT void JNICALL Java_com_qelmo_mobile_common_CommonActivity_onPatchFinishedNotify(
    JNIEnv* env, jclass caller, jint result, jstring path);
// Posts "MORAVI_SHOWSUCCEED" without an object: the rewarded video was watched.
JNIEXPORT void JNICALL Java_com_qelmo_mobile_quib_MainActivity_showVideoSuccess(JNIEnv* env,
                                                                                jclass caller);
}
