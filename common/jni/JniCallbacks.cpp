/*
 * Turns calls from Java into engine notifications: each native method wraps its arguments in an
 * info object, if it has any, and passes it to post. The exported names spell out the Java
 * package, class and method, so renaming either side breaks the link.
 */
#include "common/jni/JniCallbacks.h"

#include "common/jni/BatteryChangedInfo.h"
#include "common/jni/JavaString.h"
#include "common/jni/JniHelper.h"
#include "common/jni/PatchResultInfo.h"
#include "common/jni/WifiChangedInfo.h"
#include "platform/base/Log.h"
#include "platform/engine/NotificationCenter.h"

namespace {

void post(const char* name, engine::Ref* object = nullptr) {
    engine::NotificationCenter::shared().postNotification(name, object);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Until this has run, JniHelper::getEnv answers null and every call towards Java falls back to
    // its default.
    JniHelper::setJavaVM(vm);
    return JniHelper::kVersion;
}

JNIEXPORT void JNICALL Java_com_qelmo_mobile_common_CommonActivity_batteryChangeNotify(
    JNIEnv*, jclass, jint level, jint status) {
    post("HallUtils_Battery", BatteryChangedInfo::create(level, status));
}

JNIEXPORT void JNICALL Java_com_qelmo_mobile_common_CommonActivity_wifiChangeNotify(JNIEnv*, jclass,
                                                                                    jint first,
                                                                                    jint second) {
    post("HallUtils_Wifi", WifiChangedInfo::create(first, second));
}

JNIEXPORT void JNICALL Java_com_qelmo_mobile_common_CommonActivity_onPatchFinishedNotify(
    JNIEnv* env, jclass, jint result, jstring path) {
    // The temporary string lives until the whole statement ends, so its pointer stays valid
    // through create and post. A null path arrives as an empty text.
    post("HallUtils_Patch",
         PatchResultInfo::create(result, JavaString::fromJava(env, path).c_str()));
}

JNIEXPORT void JNICALL Java_com_qelmo_mobile_quib_MainActivity_showVideoSuccess(JNIEnv*, jclass) {
    platform::log("Java_com_qelmo_mobile_quib_MainActivity_showVideoSuccess called");
    post("MORAVI_SHOWSUCCEED");
}
}
