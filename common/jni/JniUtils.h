#pragma once

#include <jni.h>

#include <map>
#include <string>

// The calls into the application's Java part. Each wrapper calls one static method of the main
// class "com/qelmo/mobile/common/CommonActivity" (named by the configuration), or of the class
// given beside it. When the class or the method cannot be found, or the method throws, the
// wrapper answers the default noted on it (no Java exception is left pending); without a Java
// virtual machine (the desktop host) every wrapper answers its default. Nothing is cached.
//
// Texts go over as new Java strings and come back as UTF-8; a null Java string is "".
// The six identity getters taking a buffer expect a zeroed buffer of 32 bytes: they copy at
// most 31 bytes of the text, and leave the buffer untouched when Java does not answer.
//
// Main thread only.

// The Java classes the wrappers call: the main class and the version record it returns.
// They start as the configuration's defaults; the session data hands over its configured
// names when it is made.
void JniUtils_setJavaClasses(const std::string& mainClass, const std::string& versionInfoClass);

// --- device and system -----------------------------------------------------------------------
int JniUtils_getScreenBrightness();  // 0
void JniUtils_setScreenBrightness(int brightness);
void JniUtils_getWifiId(char* buffer);  // the Wi-Fi (MAC) id
void JniUtils_getImei(char* buffer);
void JniUtils_getImsi(char* buffer);
void JniUtils_getSimSerialNumber(char* buffer);
void JniUtils_getSystemId(char* buffer);
void JniUtils_getHallUniqueID(char* buffer);
int JniUtils_getSysVer();                         // 0
std::string JniUtils_getPhoneModel();             // ""
std::string JniUtils_getPhoneBrand();             // ""
bool JniUtils_isSimCardSupported();               // false
bool JniUtils_isSdCardSupported();                // false
bool JniUtils_isNetworkConnected();               // false
int JniUtils_getNetWorkType();                    // 0
bool JniUtils_isSimulator();                      // false
float JniUtils_getAvailableExternalMemorySize();  // 0
int JniUtils_getMobileCarriersID();               // 0
std::string JniUtils_getTempDir();                // ""
std::string JniUtils_getCommonFilePath();         // ""
std::string JniUtils_getCommonUslPath();          // ""
std::string JniUtils_getMD5UUID();                // ""
bool JniUtils_IsMusicEnabled();                   // false
void JniUtils_terminateProcess();

// --- application and channel -----------------------------------------------------------------
int JniUtils_getRecommenderID();               // 0
int JniUtils_getVersionCode();                 // 0
std::string JniUtils_getVersionName();         // ""
std::string JniUtils_getPackageName();         // ""
std::string JniUtils_getClientChannelId();     // "100001"
std::string JniUtils_getPluginUsingSDKName();  // "commonsdk"
std::string JniUtils_getPayExtraUrl();         // ""
std::string JniUtils_getLoginExtraUrl();       // ""
// Major, minor and build of the Java side's version record; untouched when it does not answer.
void JniUtils_getVersionInfo(int& major, int& minor, int& build);
void JniUtils_exitTip();
void JniUtils_waitingForExit();
bool JniUtils_supportExit();  // false
void JniUtils_notifySignup();
void JniUtils_showToolBar();
void JniUtils_hideToolBar();
void JniUtils_exitNd91();
void JniUtils_exitBD1Tip();
void JniUtils_exitPaySDK();
void JniUtils_EgamesMoreGame();
void JniUtils_pluginFunction(int function);
void JniUtils_startGameCenter(int first, int second);

// --- update, patch and install ---------------------------------------------------------------
void JniUtils_updateApk(const char* url, int first, const char* name, int second);
bool JniUtils_ifUpdate(const char* version, int kind);  // false
int JniUtils_getUpdateType();                           // 0
bool JniUtils_onCopyOldPackage(const char* path);       // false
// The outcome comes back as the notification "HallUtils_Patch".
void JniUtils_patch(const char* oldPath, const char* newPath, const char* patchPath);
bool JniUtils_initallApk(const char* path);              // false
bool JniUtils_rename(const char* from, const char* to);  // false
bool JniUtils_isInstalled(const char* packageName);      // false
void JniUtils_OpenApk(const char* packageName);
void JniUtils_OpenApkInside(const char* packageName, const char* name, const char* password);

// --- browser, pay and sharing ----------------------------------------------------------------
// The browser flag: set by these four before they call Java, cleared by JniUtils_hideBrowser.
std::string JniUtils_makePayParams(const char* order);  // ""
std::string JniUtils_MD5(const char* text);             // ""
void JniUtils_SubmitOppoInfo(const char* info);
void JniUtils_uppay(const char* order);
// False (Java not called) when the flag is clear; else clears it, calls Java and gives true.
bool JniUtils_hideBrowser();
void JniUtils_openBrowser(const char* url);
void JniUtils_skypay(const char* order);
void JniUtils_share(const std::map<std::string, std::string>* content, int platform, bool edit);
std::string JniUtils_authorizedName(int platform);  // ""
bool JniUtils_isAuthorized(int platform);           // false
void JniUtils_authorize(int platform);
void JniUtils_unauthorize(int platform);
bool JniUtils_supportWeChat();  // false
void JniUtils_createQRImage(const char* text);

// --- platform launcher hand-over -------------------------------------------------------------
std::string JniUtils_insideName();      // ""
std::string JniUtils_insidePwd();       // ""
std::string JniUtils_getNameFromVmo();  // "" (enciphered by the launcher)
std::string JniUtils_getPwdFromVmo();   // "" (enciphered by the launcher)

// --- text metrics ----------------------------------------------------------------------------
float JniUtils_getTextWidth(const char* text, const char* font, int size, float width);  // 0
float JniUtils_measureText(const char* text, const char* font, int size);                // 0

// --- the carrier's game plug-in and the game activity ----------------------------------------
void JniUtils_CmGameLogin();
void JniUtils_CmEndLogin();
// Shows the rewarded video on the running game activity.
void JniUtils_PopMoraviVideo();

// A new local reference to a "java/util/Hashtable" holding the map's entries (none for a null
// map), put in key order; the caller releases it. Null when the calling thread has no Java
// environment. The only call that attaches the calling thread to the virtual machine.
jobject createJavaMapObject(const std::map<std::string, std::string>* map);
