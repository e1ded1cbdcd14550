/*
 * Wraps the application's static Java methods as plain functions. Most go through mainMethod,
 * which looks up the class and method anew on each call, and then through runMain for calls
 * without a result or fromMain for those with one; a method that is missing or throws yields the
 * fallback. Functions that handle Java objects themselves, such as JniUtils_getVersionInfo and
 * createJavaMapObject, also release the references they obtain. The two class names and
 * browserFlag are the state shared between calls.
 */
#include "common/jni/JniUtils.h"

#include <algorithm>
#include <cstring>

#include "common/config/GameConfig.h"
#include "common/jni/JavaStaticMethod.h"
#include "platform/base/Log.h"

namespace {

// JNI signatures used by many wrappers.
constexpr const char* kVoid = "()V";
constexpr const char* kInt = "()I";
constexpr const char* kBool = "()Z";
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kTextArg = "(Ljava/lang/String;)V";
constexpr const char* kIntArg = "(I)V";

// The China Mobile game plug-in's Java class.
constexpr const char* kCmGameClass = "com/qelmo/mobile/common/CmGameUtils";
constexpr const char* kGameActivity = "com/qelmo/mobile/quib/MainActivity";

// Size that every buffer given to idFromMain must have, its terminating zero included.
constexpr size_t kIdBufferSize = 32;

// Set by the pay, MD5 and Oppo wrappers that precede JniUtils_hideBrowser, and cleared by that
// function.
bool browserFlag = false;

// A function-local static is built on first use, so the name is ready even for a call made during
// static initialization. JniUtils_setJavaClasses writes through the returned reference.
std::string& mainClassName() {
    static std::string name = GameConfig::kMainClassName;
    return name;
}

std::string& versionInfoClassName() {
    static std::string name = GameConfig::kVersionInfoClassName;
    return name;
}

// JavaStaticMethod can't be copied; returning it works because the object is constructed directly
// in the caller's place.
JavaStaticMethod mainMethod(const char* name, const char* signature) {
    return JavaStaticMethod(mainClassName().c_str(), name, signature);
}

template <class... Args>
void runMain(const char* name, const char* signature, const Args&... args) {
    // The temporary lives to the end of this statement, so the class reference is released only
    // after the call. Failure is not reported.
    mainMethod(name, signature).run(args...);
}

// The method's result, or the fallback when it does not answer.
template <class Result, class... Args>
Result fromMain(Result fallback, const char* name, const char* signature, const Args&... args) {
    // The type of the fallback selects the JNI call, so it must agree with the signature's result:
    // false with Z, 0 with I, 0.0f with F. A real result equal to the fallback can't be told from
    // a failure.
    return mainMethod(name, signature).call<Result>(args...).value_or(fallback);
}

int intFromMain(const char* name) {
    return fromMain(0, name, kInt);
}

bool boolFromMain(const char* name) {
    return fromMain(false, name, kBool);
}

// The fallback stands in only for a method that is missing or throws. A null Java string counts as
// an answer and gives an empty text.
std::string textFromMain(const char* name, const char* fallback = "") {
    return fromMain<std::string>(fallback, name, kText);
}

void idFromMain(const char* name, char* buffer) {
    std::optional<std::string> id = mainMethod(name, kText).call<std::string>();
    // The buffer keeps its content when there is no answer, so callers should fill it beforehand.
    if (!id || !buffer) return;
    // One byte is kept for the zero: a text of 40 bytes is cut to 31, and buffer[31] ends it. The
    // cut goes by bytes, not by characters.
    size_t length = std::min(id->size(), kIdBufferSize - 1);
    std::memcpy(buffer, id->data(), length);
    buffer[length] = '\0';
}

}  // namespace

int JniUtils_getScreenBrightness() {
    return intFromMain("getScreenBrightness");
}
void JniUtils_setScreenBrightness(int brightness) {
    runMain("setScreenBrightness", kIntArg, brightness);
}
// The quoted name, not the C++ one, has to match the Java method; here and in several wrappers
// below the two differ.
void JniUtils_getWifiId(char* buffer) {
    idFromMain("getWifi", buffer);
}
void JniUtils_getImei(char* buffer) {
    idFromMain("getImei", buffer);
}
void JniUtils_getImsi(char* buffer) {
    idFromMain("getImsi", buffer);
}
void JniUtils_getSimSerialNumber(char* buffer) {
    idFromMain("getSimSerialNumber", buffer);
}
void JniUtils_getSystemId(char* buffer) {
    idFromMain("getSystemId", buffer);
}
void JniUtils_getHallUniqueID(char* buffer) {
    idFromMain("getHallUniqueID", buffer);
}
int JniUtils_getSysVer() {
    return intFromMain("getSysVersion");
}
std::string JniUtils_getPhoneModel() {
    return textFromMain("getPhoneModel");
}
std::string JniUtils_getPhoneBrand() {
    return textFromMain("getPhoneBrand");
}
bool JniUtils_isSimCardSupported() {
    return boolFromMain("isSimCardSupported");
}
bool JniUtils_isSdCardSupported() {
    return boolFromMain("isSdCardSupported");
}
bool JniUtils_isNetworkConnected() {
    return boolFromMain("isNetworkConnected");
}
int JniUtils_getNetWorkType() {
    return intFromMain("getNetWorkType");
}
bool JniUtils_isSimulator() {
    return boolFromMain("isSimulator");
}
float JniUtils_getAvailableExternalMemorySize() {
    // "F" is written out because no shared signature constant covers a float result.
    return fromMain(0.0f, "getAvailableExternalMemorySize", "()F");
}
int JniUtils_getMobileCarriersID() {
    return intFromMain("getMobileCarriersID");
}
std::string JniUtils_getTempDir() {
    return textFromMain("getTempDir");
}
std::string JniUtils_getCommonFilePath() {
    return textFromMain("getCommonFilePath");
}
std::string JniUtils_getCommonUslPath() {
    return textFromMain("getCommonUslPath");
}
std::string JniUtils_getMD5UUID() {
    return textFromMain("getMD5UUID");
}
bool JniUtils_IsMusicEnabled() {
    return boolFromMain("isMusicEnabled");
}
void JniUtils_terminateProcess() {
    runMain("terminateProcess", kVoid);
}

int JniUtils_getRecommenderID() {
    return intFromMain("getRecommenderID");
}
int JniUtils_getVersionCode() {
    return intFromMain("getVersionCode");
}
std::string JniUtils_getVersionName() {
    return textFromMain("getVersionName");
}
std::string JniUtils_getPackageName() {
    return textFromMain("getCurrentPackageName");
}
std::string JniUtils_getClientChannelId() {
    // The default is used only when Java doesn't answer; an empty channel from Java is returned as
    // empty.
    return textFromMain("getClientChannelId", "100001");
}
std::string JniUtils_getPluginUsingSDKName() {
    return textFromMain("getPluginUsingSDKName", "commonsdk");
}
std::string JniUtils_getPayExtraUrl() {
    return textFromMain("getPayExtraUrl");
}
std::string JniUtils_getLoginExtraUrl() {
    return textFromMain("getLoginExtraUrl");
}

// Takes effect from the next call, as nothing looked up earlier is kept. Both names are written
// with slashes, since the second one is also built into a signature. The classes named by
// kCmGameClass and kGameActivity are not affected.
void JniUtils_setJavaClasses(const std::string& mainClass, const std::string& versionInfoClass) {
    mainClassName() = mainClass;
    versionInfoClassName() = versionInfoClass;
}

void JniUtils_getVersionInfo(int& major, int& minor, int& build) {
    // The result type is part of the lookup, so the signature follows the configured class:
    // "a/b/C" gives "()La/b/C;".
    std::string signature = "()L" + versionInfoClassName() + ";";
    JavaStaticMethod method(mainClassName().c_str(), "getVersionInfo", signature.c_str());
    jobject record = method.call<jobject>().value_or(nullptr);
    // Without a record the three outputs keep the caller's values.
    if (!record) return;
    JNIEnv* env = method.env();
    jclass recordClass = env->GetObjectClass(record);
    int* into[] = {&major, &minor, &build};
    const char* names[] = {"MajorVer", "MinorVer", "BuildNO"};
    jfieldID fields[3];
    // All three fields are looked up before any is read, so the outputs change together or not at
    // all. The first missing field stops the lookup, and the unset rest of the array is then never
    // used.
    bool complete = true;
    for (int i = 0; i < 3 && complete; ++i) {
        fields[i] = env->GetFieldID(recordClass, names[i], "I");
        // A failed GetFieldID leaves a Java exception pending, which must be gone before the next
        // JNI call.
        complete = !JniHelper::clearException(env);
    }
    for (int i = 0; i < 3 && complete; ++i) *into[i] = env->GetIntField(record, fields[i]);
    // A jobject result belongs to the caller, so both local references are given back here,
    // whether or not the fields were found.
    env->DeleteLocalRef(recordClass);
    env->DeleteLocalRef(record);
}

void JniUtils_exitTip() {
    runMain("exitTip", kVoid);
}
void JniUtils_waitingForExit() {
    runMain("waitingForExit", kVoid);
}
bool JniUtils_supportExit() {
    return boolFromMain("supportExit");
}
void JniUtils_notifySignup() {
    runMain("notifySignup", kVoid);
}
void JniUtils_showToolBar() {
    runMain("showToolBar", kVoid);
}
void JniUtils_hideToolBar() {
    runMain("hideToolBar", kVoid);
}
void JniUtils_exitNd91() {
    runMain("exitNd91", kVoid);
}
void JniUtils_exitBD1Tip() {
    runMain("exitBD1", kVoid);
}
void JniUtils_exitPaySDK() {
    runMain("exitPaySDK", kVoid);
}
void JniUtils_EgamesMoreGame() {
    runMain("EgamesMoreGame", kVoid);
}
void JniUtils_pluginFunction(int function) {
    runMain("pluginFunction", kIntArg, function);
}
void JniUtils_startGameCenter(int first, int second) {
    runMain("startGameCenter", "(II)V", first, second);
}

void JniUtils_updateApk(const char* url, int first, const char* name, int second) {
    // Arguments travel as varargs without type checks, so their order and types must follow the
    // signature exactly: text, int, text, int. A null text arrives as a Java null.
    runMain("updateApk", "(Ljava/lang/String;ILjava/lang/String;I)V", url, first, name, second);
}
bool JniUtils_ifUpdate(const char* version, int kind) {
    return fromMain(false, "ifUpdate", "(Ljava/lang/String;I)Z", version, kind);
}
int JniUtils_getUpdateType() {
    return intFromMain("getUpdateType");
}
bool JniUtils_onCopyOldPackage(const char* path) {
    return fromMain(false, "onCopyOldPackage", "(Ljava/lang/String;)Z", path);
}
void JniUtils_patch(const char* oldPath, const char* newPath, const char* patchPath) {
    runMain("patch", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", oldPath, newPath,
            patchPath);
}
bool JniUtils_initallApk(const char* path) {
    return fromMain(false, "initallApk", "(Ljava/lang/String;)Z", path);
}
bool JniUtils_rename(const char* from, const char* to) {
    return fromMain(false, "rename", "(Ljava/lang/String;Ljava/lang/String;)Z", from, to);
}
bool JniUtils_isInstalled(const char* packageName) {
    return fromMain(false, "isInstalled", "(Ljava/lang/String;)Z", packageName);
}
void JniUtils_OpenApk(const char* packageName) {
    runMain("openApk", kTextArg, packageName);
}
void JniUtils_OpenApkInside(const char* packageName, const char* name, const char* password) {
    runMain("openApkInside", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            packageName, name, password);
}

std::string JniUtils_makePayParams(const char* order) {
    // Raised before the Java call and regardless of its outcome, so a later JniUtils_hideBrowser
    // acts even if the method was not found.
    browserFlag = true;
    return fromMain(std::string(), "makePayParams", "(Ljava/lang/String;)Ljava/lang/String;",
                    order);
}
std::string JniUtils_MD5(const char* text) {
    browserFlag = true;
    return fromMain(std::string(), "MD5", "(Ljava/lang/String;)Ljava/lang/String;", text);
}
void JniUtils_SubmitOppoInfo(const char* info) {
    browserFlag = true;
    runMain("submitOppoInfo", kTextArg, info);
}
void JniUtils_uppay(const char* order) {
    browserFlag = true;
    runMain("uppay", kTextArg, order);
}
// Acts once per raised flag: after JniUtils_uppay the first call returns true and a second one
// false, until a wrapper raises the flag again. The result tells that hiding was requested, not
// that Java carried it out.
bool JniUtils_hideBrowser() {
    if (!browserFlag) return false;
    browserFlag = false;
    runMain("hideBrowser", kVoid);
    return true;
}
void JniUtils_openBrowser(const char* url) {
    runMain("openBrowser", kTextArg, url);
}
void JniUtils_skypay(const char* order) {
    runMain("skyPay", kTextArg, order);
}

void JniUtils_share(const std::map<std::string, std::string>* content, int platform, bool edit) {
    JavaStaticMethod method = mainMethod("share", "(Ljava/util/Hashtable;IZ)V");
    // Tested before the table is built, so that no Java objects are made for a call that can't
    // happen.
    if (!method.found()) return;
    jobject table = createJavaMapObject(content);
    method.run(table, platform, edit);
    // Only strings made from native texts are released by run; an object passed in stays with its
    // creator. A table that could not be built is null and goes to Java as null.
    if (table) method.env()->DeleteLocalRef(table);
}
std::string JniUtils_authorizedName(int platform) {
    return fromMain(std::string(), "authorizedName", "(I)Ljava/lang/String;", platform);
}
bool JniUtils_isAuthorized(int platform) {
    return fromMain(false, "isAuthorized", "(I)Z", platform);
}
void JniUtils_authorize(int platform) {
    runMain("authorize", kIntArg, platform);
}
void JniUtils_unauthorize(int platform) {
    runMain("unauthorize", kIntArg, platform);
}
bool JniUtils_supportWeChat() {
    return boolFromMain("isWeChatInstalled");
}
void JniUtils_createQRImage(const char* text) {
    runMain("createQRImage", kTextArg, text);
}

std::string JniUtils_insideName() {
    return textFromMain("insideName");
}
std::string JniUtils_insidePwd() {
    return textFromMain("insidePwd");
}
std::string JniUtils_getNameFromVmo() {
    return textFromMain("getNameFromVmo");
}
std::string JniUtils_getPwdFromVmo() {
    return textFromMain("getPwdFromVmo");
}

float JniUtils_getTextWidth(const char* text, const char* font, int size, float width) {
    // The fallback of 0 also stands for a failed measurement, so a caller that divides by the
    // width has to check it.
    return fromMain(0.0f, "getTextWidth", "(Ljava/lang/String;Ljava/lang/String;IF)F", text, font,
                    size, width);
}
float JniUtils_measureText(const char* text, const char* font, int size) {
    return fromMain(0.0f, "measureText", "(Ljava/lang/String;Ljava/lang/String;I)F", text, font,
                    size);
}

void JniUtils_CmGameLogin() {
    // Goes past mainMethod because the plug-in has its own fixed class; the temporary object holds
    // that class just for this statement.
    JavaStaticMethod(kCmGameClass, "TryLogin", kVoid).run();
}
void JniUtils_CmEndLogin() {
    JavaStaticMethod(kCmGameClass, "EndProgressDialog", kVoid).run();
}

void JniUtils_PopMoraviVideo() {
    // popMoraviVideo is an instance method, which JavaStaticMethod can't call; the static getter
    // first supplies the activity to call it on.
    JavaStaticMethod getter(kGameActivity, "getMainActObj",
                            "()Lcom/qelmo/mobile/quib/MainActivity;");
    jobject activity = getter.call<jobject>().value_or(nullptr);
    if (!activity) return;
    JNIEnv* env = getter.env();
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID show = env->GetMethodID(activityClass, "popMoraviVideo", kVoid);
    if (show) env->CallVoidMethod(activity, show);
    // Covers both failures at once: the error left by a method that was not found and an exception
    // thrown by the call itself.
    JniHelper::clearException(env);
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(activity);
}

// Returns a new local reference that the caller must release, or null on failure. A null map gives
// an empty table rather than null.
jobject createJavaMapObject(const std::map<std::string, std::string>* map) {
    JavaVM* vm = JniHelper::getJavaVM();
    void* found = nullptr;
    // This also turns away a thread that is not attached, before the attach call below could
    // attach it.
    if (!vm || vm->GetEnv(&found, JniHelper::kVersion) != JNI_OK) {
        platform::log("Failed to get the environment using GetEnv()");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // For a thread that is already attached this changes nothing and just supplies its
    // environment.
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) < 0) {
        platform::log("Failed to get the environment using AttachCurrentThread()");
        return nullptr;
    }
    // Hashtable is a system class, so plain FindClass reaches it without the application's class
    // loader.
    jclass tableClass = env->FindClass("java/util/Hashtable");
    jmethodID construct = env->GetMethodID(tableClass, "<init>", "()V");
    jmethodID put = env->GetMethodID(tableClass, "put",
                                     "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    jobject table = env->NewObject(tableClass, construct);
    bool failed = JniHelper::clearException(env);
    static const std::map<std::string, std::string> none;
    // Both choices are lvalues of the same const type, so the loop runs over the caller's map
    // itself without copying it. A null map or a failed construction loops over nothing.
    for (const auto& [key, value] : map && !failed ? *map : none) {
        jstring javaKey = JavaString::toJava(env, key.c_str());
        jstring javaValue = JavaString::toJava(env, value.c_str());
        jobject previous = env->CallObjectMethod(table, put, javaKey, javaValue);
        failed = JniHelper::clearException(env);
        // Local references otherwise last until control returns to Java, so a large map could fill
        // the reference table. put returns the value formerly under the key, which is null for a
        // new one.
        for (jobject made :
             {previous, static_cast<jobject>(javaKey), static_cast<jobject>(javaValue)}) {
            if (made) env->DeleteLocalRef(made);
        }
        if (failed) break;
    }
    env->DeleteLocalRef(tableClass);
    // A table that failed partway is dropped, so the caller gets all entries or null, never a
    // part.
    if (failed && table) {
        env->DeleteLocalRef(table);
        return nullptr;
    }
    return table;
}
