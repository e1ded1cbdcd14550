package com.qelmo.mobile.quib;

import com.qelmo.mobile.common.StandIn;

/**
 * Stand-in of the game activity: battery and Wi-Fi state, vibration and the rewarded video,
 * answering what a test set in StandIn, and the native callbacks it reports through.
 */
public final class MainActivity {
    private static MainActivity running = new MainActivity();

    public static native void showVideoSuccess();

    public static native void batteryChangeNotify(int level, int status);

    public static native void wifiChangeNotify(int level, int state);

    /** The running activity, null after setRunning(false). */
    public static MainActivity getMainActObj() {
        StandIn.record("getMainActObj");
        return running;
    }

    public static void setRunning(boolean on) {
        running = on ? new MainActivity() : null;
    }

    public void popMoraviVideo() {
        StandIn.record("popMoraviVideo");
    }

    public static int getBatteryLevel() {
        return StandIn.answerInt("getBatteryLevel");
    }

    public static int getBatteryStatus() {
        return StandIn.answerInt("getBatteryStatus");
    }

    public static int getWifiLevel() {
        return StandIn.answerInt("getWifiLevel");
    }

    public static int getWifiState() {
        return StandIn.answerInt("getWifiState");
    }

    public static void VibrateShort() {
        StandIn.record("VibrateShort");
    }

    public static void VibrateLong() {
        StandIn.record("VibrateLong");
    }

    public static void CancelVibrate() {
        StandIn.record("CancelVibrate");
    }

    public static void VibratePattern(int pattern) {
        StandIn.record("VibratePattern", pattern);
    }
}
