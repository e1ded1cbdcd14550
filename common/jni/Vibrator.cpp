/*
 * Forwards each vibration request to the static Java method of the same name on the game activity,
 * holding no state between calls.
 */
#include "common/jni/Vibrator.h"

#include "common/jni/JavaStaticMethod.h"

namespace {
constexpr const char* kGameActivity = "com/qelmo/mobile/quib/MainActivity";
}

void Vibrator::VibrateShort() {
    JavaStaticMethod(kGameActivity, "VibrateShort", "()V").run();
}

void Vibrator::VibrateLong() {
    JavaStaticMethod(kGameActivity, "VibrateLong", "()V").run();
}

void Vibrator::CancelVibrate() {
    JavaStaticMethod(kGameActivity, "CancelVibrate", "()V").run();
}

void Vibrator::VibratePattern(int pattern) {
    JavaStaticMethod(kGameActivity, "VibratePattern", "(I)V").run(pattern);
}
