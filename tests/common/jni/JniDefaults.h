/*
 * Pairs each wrapper call that returns a result with the text that result should print as, and
 * runs the wrappers without a result in one go. A test walks the vector from cases(), invokes call
 * and compares the returned string with fallback, while wrapper names the case in a failure
 * message. The shown overloads bring int, bool, float and string results to that common form.
 * callEveryVoidWrapper has nothing to compare, so its caller must look for pending exceptions or
 * recorded calls itself.
 */
#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/jni/JniUtils.h"

// Every wrapper with a result, and the result it gives when Java does not answer (no virtual
// machine, or a main class without the method). Results are shown as text, so one table holds
// them all.
namespace jnidefaults {

// The wrapper text is the source of the call with its arguments, as in JniUtils_getSysVer(), and a
// test may pick a case out by that exact spelling.
struct Case {
    const char* wrapper;
    // Nothing is called while the table is built; the wrapper runs each time this is invoked.
    std::function<std::string()> call;
    std::string fallback;
};

// The return type of the wrapper picks the overload. A const char* result would land in the bool
// one, because that built-in conversion beats the one to std::string, and a long would be
// ambiguous and not compile.
inline std::string shown(int value) {
    return std::to_string(value);
}
inline std::string shown(bool value) {
    return value ? "true" : "false";
}
// A stream prints 0.0f as 0, where std::to_string would give 0.000000, so float fallbacks are
// written like the int ones.
inline std::string shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
// The quotes keep an empty string visible in a failure message and must be part of the fallback
// too.
inline std::string shown(const std::string& value) {
    return "\"" + value + "\"";
}

// The lambda captures nothing, so the arguments of a call must be literals or other constants.
// Commas inside the call's own parentheses do not split the macro argument.
#define QUIB_JNI_CASE(call, fallback)               \
    Case {                                          \
#call, [] { return shown(call); }, fallback \
    }

inline std::vector<Case> cases() {
    return {
        QUIB_JNI_CASE(JniUtils_getScreenBrightness(), "0"),
        QUIB_JNI_CASE(JniUtils_ifUpdate("1.2.3", 1), "false"),
        QUIB_JNI_CASE(JniUtils_getSysVer(), "0"),
        QUIB_JNI_CASE(JniUtils_getPhoneModel(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getPhoneBrand(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getRecommenderID(), "0"),
        QUIB_JNI_CASE(JniUtils_getVersionCode(), "0"),
        QUIB_JNI_CASE(JniUtils_supportExit(), "false"),
        QUIB_JNI_CASE(JniUtils_getPayExtraUrl(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getLoginExtraUrl(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getVersionName(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getMD5UUID(), "\"\""),
        QUIB_JNI_CASE(JniUtils_makePayParams("order"), "\"\""),
        QUIB_JNI_CASE(JniUtils_MD5("text"), "\"\""),
        QUIB_JNI_CASE(JniUtils_getClientChannelId(), "\"100001\""),
        QUIB_JNI_CASE(JniUtils_authorizedName(22), "\"\""),
        QUIB_JNI_CASE(JniUtils_isAuthorized(22), "false"),
        QUIB_JNI_CASE(JniUtils_isSimCardSupported(), "false"),
        QUIB_JNI_CASE(JniUtils_isSdCardSupported(), "false"),
        QUIB_JNI_CASE(JniUtils_isNetworkConnected(), "false"),
        QUIB_JNI_CASE(JniUtils_isInstalled("com.example"), "false"),
        QUIB_JNI_CASE(JniUtils_getTempDir(), "\"\""),
        QUIB_JNI_CASE(JniUtils_insideName(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getCommonFilePath(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getCommonUslPath(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getPackageName(), "\"\""),
        QUIB_JNI_CASE(JniUtils_insidePwd(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getNameFromVmo(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getPwdFromVmo(), "\"\""),
        QUIB_JNI_CASE(JniUtils_getTextWidth("text", "Arial", 20, 100.0f), "0"),
        QUIB_JNI_CASE(JniUtils_measureText("text", "Arial", 20), "0"),
        QUIB_JNI_CASE(JniUtils_getNetWorkType(), "0"),
        QUIB_JNI_CASE(JniUtils_getPluginUsingSDKName(), "\"commonsdk\""),
        QUIB_JNI_CASE(JniUtils_onCopyOldPackage("/tmp/old.apk"), "false"),
        QUIB_JNI_CASE(JniUtils_initallApk("/tmp/new.apk"), "false"),
        QUIB_JNI_CASE(JniUtils_rename("/tmp/a", "/tmp/b"), "false"),
        QUIB_JNI_CASE(JniUtils_isSimulator(), "false"),
        QUIB_JNI_CASE(JniUtils_getAvailableExternalMemorySize(), "0"),
        QUIB_JNI_CASE(JniUtils_getUpdateType(), "0"),
        QUIB_JNI_CASE(JniUtils_IsMusicEnabled(), "false"),
        QUIB_JNI_CASE(JniUtils_supportWeChat(), "false"),
        QUIB_JNI_CASE(JniUtils_getMobileCarriersID(), "0"),
    };
}

#undef QUIB_JNI_CASE

// The wrappers without a result: without Java they do nothing (and must not fail).
inline void callEveryVoidWrapper() {
    // JniUtils_share takes the map by address, so it must outlive that call.
    std::map<std::string, std::string> content{{"text", "hello"}};
    JniUtils_setScreenBrightness(120);
    JniUtils_updateApk("http://127.0.0.1/app.apk", 1, "app.apk", 2);
    JniUtils_exitTip();
    JniUtils_waitingForExit();
    JniUtils_SubmitOppoInfo("info");
    JniUtils_notifySignup();
    JniUtils_uppay("order");
    JniUtils_skypay("order");
    JniUtils_share(&content, 22, true);
    JniUtils_terminateProcess();
    JniUtils_authorize(1);
    JniUtils_unauthorize(1);
    JniUtils_OpenApk("com.example");
    JniUtils_openBrowser("http://127.0.0.1/");
    JniUtils_OpenApkInside("com.example", "name", "secret");
    JniUtils_startGameCenter(1, 2);
    JniUtils_showToolBar();
    JniUtils_hideToolBar();
    JniUtils_exitNd91();
    JniUtils_exitBD1Tip();
    JniUtils_exitPaySDK();
    JniUtils_patch("/tmp/old.apk", "/tmp/new.apk", "/tmp/patch");
    JniUtils_EgamesMoreGame();
    JniUtils_pluginFunction(3);
    JniUtils_createQRImage("text");
    JniUtils_CmGameLogin();
    JniUtils_CmEndLogin();
    JniUtils_PopMoraviVideo();
}

}  // namespace jnidefaults
