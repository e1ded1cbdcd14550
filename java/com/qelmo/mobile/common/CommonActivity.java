package com.qelmo.mobile.common;

import java.util.Hashtable;

/**
 * Stand-in of the application's main activity: the static methods the native library calls,
 * answering what a test set in StandIn, and the native callbacks it reports through.
 */
public final class CommonActivity {
    private CommonActivity() {}

    public static native void batteryChangeNotify(int level, int status);

    public static native void wifiChangeNotify(int first, int second);

    public static native void onPatchFinishedNotify(int result, String path);

    public static int getScreenBrightness() {
        return StandIn.answerInt("getScreenBrightness");
    }

    public static void setScreenBrightness(int brightness) {
        StandIn.record("setScreenBrightness", brightness);
    }

    public static void updateApk(String url, int first, String name, int second) {
        StandIn.record("updateApk", url, first, name, second);
    }

    public static boolean ifUpdate(String version, int kind) {
        return StandIn.answerBoolean("ifUpdate", version, kind);
    }

    public static String getWifi() {
        return StandIn.answerString("getWifi");
    }

    public static String getImei() {
        return StandIn.answerString("getImei");
    }

    public static String getImsi() {
        return StandIn.answerString("getImsi");
    }

    public static String getSimSerialNumber() {
        return StandIn.answerString("getSimSerialNumber");
    }

    public static String getSystemId() {
        return StandIn.answerString("getSystemId");
    }

    public static String getHallUniqueID() {
        return StandIn.answerString("getHallUniqueID");
    }

    public static int getSysVersion() {
        return StandIn.answerInt("getSysVersion");
    }

    public static String getPhoneModel() {
        return StandIn.answerString("getPhoneModel");
    }

    public static String getPhoneBrand() {
        return StandIn.answerString("getPhoneBrand");
    }

    public static int getRecommenderID() {
        return StandIn.answerInt("getRecommenderID");
    }

    public static int getVersionCode() {
        return StandIn.answerInt("getVersionCode");
    }

    public static void hideBrowser() {
        StandIn.record("hideBrowser");
    }

    public static void exitTip() {
        StandIn.record("exitTip");
    }

    public static void waitingForExit() {
        StandIn.record("waitingForExit");
    }

    public static boolean supportExit() {
        return StandIn.answerBoolean("supportExit");
    }

    public static String getPayExtraUrl() {
        return StandIn.answerString("getPayExtraUrl");
    }

    public static String getLoginExtraUrl() {
        return StandIn.answerString("getLoginExtraUrl");
    }

    public static String getVersionName() {
        return StandIn.answerString("getVersionName");
    }

    public static String getMD5UUID() {
        return StandIn.answerString("getMD5UUID");
    }

    public static String makePayParams(String order) {
        return StandIn.answerString("makePayParams", order);
    }

    public static String MD5(String text) {
        return StandIn.answerString("MD5", text);
    }

    public static void submitOppoInfo(String info) {
        StandIn.record("submitOppoInfo", info);
    }

    public static String getClientChannelId() {
        return StandIn.answerString("getClientChannelId");
    }

    public static void notifySignup() {
        StandIn.record("notifySignup");
    }

    public static void uppay(String order) {
        StandIn.record("uppay", order);
    }

    public static void skyPay(String order) {
        StandIn.record("skyPay", order);
    }

    public static void share(Hashtable<String, String> content, int platform, boolean edit) {
        StandIn.record("share", content, platform, edit);
    }

    public static String authorizedName(int platform) {
        return StandIn.answerString("authorizedName", platform);
    }

    public static boolean isAuthorized(int platform) {
        return StandIn.answerBoolean("isAuthorized", platform);
    }

    public static boolean isSimCardSupported() {
        return StandIn.answerBoolean("isSimCardSupported");
    }

    public static void terminateProcess() {
        StandIn.record("terminateProcess");
    }

    public static boolean isSdCardSupported() {
        return StandIn.answerBoolean("isSdCardSupported");
    }

    public static boolean isNetworkConnected() {
        return StandIn.answerBoolean("isNetworkConnected");
    }

    public static void authorize(int platform) {
        StandIn.record("authorize", platform);
    }

    public static void unauthorize(int platform) {
        StandIn.record("unauthorize", platform);
    }

    public static boolean isInstalled(String packageName) {
        return StandIn.answerBoolean("isInstalled", packageName);
    }

    public static String getTempDir() {
        return StandIn.answerString("getTempDir");
    }

    public static String insideName() {
        return StandIn.answerString("insideName");
    }

    public static String getCommonFilePath() {
        return StandIn.answerString("getCommonFilePath");
    }

    public static String getCommonUslPath() {
        return StandIn.answerString("getCommonUslPath");
    }

    public static String getCurrentPackageName() {
        return StandIn.answerString("getCurrentPackageName");
    }

    public static String insidePwd() {
        return StandIn.answerString("insidePwd");
    }

    public static String getNameFromVmo() {
        return StandIn.answerString("getNameFromVmo");
    }

    public static String getPwdFromVmo() {
        return StandIn.answerString("getPwdFromVmo");
    }

    public static void openApk(String packageName) {
        StandIn.record("openApk", packageName);
    }

    public static void openBrowser(String url) {
        StandIn.record("openBrowser", url);
    }

    public static void openApkInside(String packageName, String name, String password) {
        StandIn.record("openApkInside", packageName, name, password);
    }

    public static float getTextWidth(String text, String font, int size, float width) {
        return StandIn.answerFloat("getTextWidth", text, font, size, width);
    }

    public static float measureText(String text, String font, int size) {
        return StandIn.answerFloat("measureText", text, font, size);
    }

    public static void startGameCenter(int first, int second) {
        StandIn.record("startGameCenter", first, second);
    }

    public static int getNetWorkType() {
        return StandIn.answerInt("getNetWorkType");
    }

    public static void showToolBar() {
        StandIn.record("showToolBar");
    }

    public static void hideToolBar() {
        StandIn.record("hideToolBar");
    }

    public static void exitNd91() {
        StandIn.record("exitNd91");
    }

    public static void exitBD1() {
        StandIn.record("exitBD1");
    }

    public static void exitPaySDK() {
        StandIn.record("exitPaySDK");
    }

    public static String getPluginUsingSDKName() {
        return StandIn.answerString("getPluginUsingSDKName");
    }

    public static boolean onCopyOldPackage(String path) {
        return StandIn.answerBoolean("onCopyOldPackage", path);
    }

    public static void patch(String oldPath, String newPath, String patchPath) {
        StandIn.record("patch", oldPath, newPath, patchPath);
    }

    public static boolean initallApk(String path) {
        return StandIn.answerBoolean("initallApk", path);
    }

    public static boolean rename(String from, String to) {
        return StandIn.answerBoolean("rename", from, to);
    }

    public static boolean isSimulator() {
        return StandIn.answerBoolean("isSimulator");
    }

    public static float getAvailableExternalMemorySize() {
        return StandIn.answerFloat("getAvailableExternalMemorySize");
    }

    public static int getUpdateType() {
        return StandIn.answerInt("getUpdateType");
    }

    public static boolean isMusicEnabled() {
        return StandIn.answerBoolean("isMusicEnabled");
    }

    public static void EgamesMoreGame() {
        StandIn.record("EgamesMoreGame");
    }

    public static void pluginFunction(int function) {
        StandIn.record("pluginFunction", function);
    }

    public static boolean isWeChatInstalled() {
        return StandIn.answerBoolean("isWeChatInstalled");
    }

    public static int getMobileCarriersID() {
        return StandIn.answerInt("getMobileCarriersID");
    }

    public static void createQRImage(String text) {
        StandIn.record("createQRImage", text);
    }

    /** The answer set with StandIn.setObject("getVersionInfo", ...), null by default. */
    public static VersionInfo getVersionInfo() {
        return (VersionInfo) StandIn.answer("getVersionInfo", null);
    }
}
