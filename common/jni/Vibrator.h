#pragma once

// Vibration through the game activity "com/qelmo/mobile/quib/MainActivity"; nothing happens
// where the activity does not answer. Main thread only.
class Vibrator {
public:
    static void VibrateShort();
    static void VibrateLong();
    static void CancelVibrate();
    // The pattern numbers are the Java side's.
    static void VibratePattern(int pattern);
};
