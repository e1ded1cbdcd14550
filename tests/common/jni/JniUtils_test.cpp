// The wrappers against the stand-ins of the application's Java part in a real virtual machine.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "common/jni/JavaString.h"
#include "common/jni/JniHelper.h"
#include "common/jni/JniUtils.h"
#include "common/jni/Vibrator.h"
#include "tests/common/jni/JniDefaults.h"
#include "tests/common/jni/JvmTest.h"

namespace {

using jvmtest::JvmTest;
namespace StandIn = jvmtest::StandIn;

class JniUtilsTest : public JvmTest {};

// The main activity lacks the methods: every wrapper gives its default.
class JniUtilsOlderJava : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        jobject loader = jvmtest::bareClassLoader();
        JniHelper::setClassLoader(loader);
        // The local reference ends here, so the lookups made later in the test cannot lean on it.
        jvmtest::env()->DeleteLocalRef(loader);
    }
};

TEST_F(JniUtilsTest, ResultsComeFromJava) {
    // Answers are stored under the Java method's name, which can differ from the wrapper's:
    // JniUtils_supportWeChat asks isWeChatInstalled and JniUtils_getPackageName asks
    // getCurrentPackageName. Each value differs from the wrapper's default, so a default cannot
    // pass for an answer.
    StandIn::setInt("getScreenBrightness", 180);
    StandIn::setInt("getNetWorkType", 4);
    StandIn::setBoolean("isNetworkConnected", true);
    StandIn::setBoolean("isWeChatInstalled", true);
    StandIn::setFloat("getAvailableExternalMemorySize", 512.5f);
    StandIn::setString("getClientChannelId", "200314");
    StandIn::setString("getPluginUsingSDKName", "anysdk");
    StandIn::setString("getCurrentPackageName", "com.qelmo.mobile.quib");

    EXPECT_EQ(JniUtils_getScreenBrightness(), 180);
    EXPECT_EQ(JniUtils_getNetWorkType(), 4);
    EXPECT_TRUE(JniUtils_isNetworkConnected());
    EXPECT_TRUE(JniUtils_supportWeChat());
    EXPECT_FLOAT_EQ(JniUtils_getAvailableExternalMemorySize(), 512.5f);
    EXPECT_EQ(JniUtils_getClientChannelId(), "200314");
    EXPECT_EQ(JniUtils_getPluginUsingSDKName(), "anysdk");
    EXPECT_EQ(JniUtils_getPackageName(), "com.qelmo.mobile.quib");
    EXPECT_EQ(StandIn::callCount("getScreenBrightness"), 1);
}

TEST_F(JniUtilsTest, EveryCallGoesToJava) {
    StandIn::setInt("getSysVersion", 30);
    EXPECT_EQ(JniUtils_getSysVer(), 30);
    // A wrapper that kept its first result would return 30 again and leave the count at 1.
    StandIn::setInt("getSysVersion", 31);
    EXPECT_EQ(JniUtils_getSysVer(), 31);
    EXPECT_EQ(StandIn::callCount("getSysVersion"), 2);
}

TEST_F(JniUtilsTest, ArgumentsArriveAsPassed) {
    JniUtils_updateApk("http://127.0.0.1/quib.apk", 1, "quib.apk", 2);
    EXPECT_EQ(StandIn::lastCall("updateApk"), "updateApk(http://127.0.0.1/quib.apk,1,quib.apk,2)");
    // 96.5 is exact in binary, so passing it as a float or a double adds no stray digits to the
    // recorded text.
    JniUtils_getTextWidth("text", "Arial", 20, 96.5f);
    EXPECT_EQ(StandIn::lastCall("getTextWidth"), "getTextWidth(text,Arial,20,96.5)");
    JniUtils_OpenApkInside("com.example", "player", "secret");
    EXPECT_EQ(StandIn::lastCall("openApkInside"), "openApkInside(com.example,player,secret)");
    JniUtils_ifUpdate("1.2.3", 5);
    EXPECT_EQ(StandIn::lastCall("ifUpdate"), "ifUpdate(1.2.3,5)");
    JniUtils_startGameCenter(3, 4);
    EXPECT_EQ(StandIn::lastCall("startGameCenter"), "startGameCenter(3,4)");
}

TEST_F(JniUtilsTest, TextsKeepEveryCharacterBothWays) {
    // The sequences are three, four and two bytes long. The four-byte one, U+1F0A1, is the hard
    // case: JNI's own modified UTF-8 writes such a character as two surrogates of three bytes
    // each, so the plain JNI string functions would not give these bytes back.
    const char* text = "\xE6\xB5\x8B\xE8\xAF\x95 \xF0\x9F\x82\xA1 caf\xC3\xA9";  // CJK, a card, é
    StandIn::setString("MD5", text);
    // This checks the way back from Java; the recorded call below checks the way in.
    EXPECT_EQ(JniUtils_MD5(text), text);
    EXPECT_EQ(StandIn::lastCall("MD5"), std::string("MD5(") + text + ")");
}

// An overlong "/" must not reach Java as a "/": every byte of it is a replacement character.
TEST_F(JniUtilsTest, BytesThatAreNotUtf8ArriveAsReplacementCharacters) {
    // C0 and AF give one replacement each and the lone FF a third, while the letter and the dots
    // pass unchanged.
    JniUtils_OpenApk("a\xC0\xAF..\xFF");
    EXPECT_EQ(StandIn::lastCall("openApk"), "openApk(a\xEF\xBF\xBD\xEF\xBF\xBD..\xEF\xBF\xBD)");
}

TEST_F(JniUtilsTest, NullJavaStringIsEmptyNotTheDefault) {
    // This wrapper suits the check because its default is not empty: a null answer gives "", no
    // answer at all gives "100001".
    StandIn::setString("getClientChannelId", nullptr);
    EXPECT_EQ(JniUtils_getClientChannelId(), "");
}

TEST_F(JniUtilsTest, BufferGettersCutAtThirtyOneBytes) {
    // Ten digits and the letters a to u make 31 bytes, which leaves the last of the 32 for the
    // terminator. The 17 characters of the second value fit and arrive whole.
    StandIn::setString("getImei", "0123456789abcdefghijklmnopqrstuvwxyz");  // 36 characters
    char buffer[32] = {};
    JniUtils_getImei(buffer);
    EXPECT_EQ(std::string(buffer), "0123456789abcdefghijklmnopqrstu");
    StandIn::setString("getWifi", "aa:bb:cc:dd:ee:ff");
    char wifi[32] = {};
    JniUtils_getWifiId(wifi);
    EXPECT_EQ(std::string(wifi), "aa:bb:cc:dd:ee:ff");
}

TEST_F(JniUtilsTest, AJavaExceptionGivesTheDefaultAndIsCleared) {
    // The methods cover a string, an int, a bool, a buffer, a void and an object result, since
    // each kind has its own way to give up.
    for (const char* method : {"getClientChannelId", "getSysVersion", "isSimulator", "getImsi",
                               "exitTip", "getVersionInfo"}) {
        StandIn::throwFrom(method);
    }
    EXPECT_EQ(JniUtils_getClientChannelId(), "100001");
    EXPECT_EQ(JniUtils_getSysVer(), 0);
    EXPECT_FALSE(JniUtils_isSimulator());
    char imsi[32];
    // The fill shows whether the wrapper writes even a terminator. Without one the comparison has
    // to pass the length, as a plain C string read would run past the array.
    std::memset(imsi, 'x', sizeof imsi);
    JniUtils_getImsi(imsi);
    EXPECT_EQ(std::string(imsi, sizeof imsi), std::string(32, 'x'));
    JniUtils_exitTip();
    // Values other than 0 would show a wrapper that zeroes its outputs on failure.
    int major = 1, minor = 2, build = 3;
    JniUtils_getVersionInfo(major, minor, build);
    EXPECT_EQ(std::vector<int>({major, minor, build}), std::vector<int>({1, 2, 3}));
    // Most JNI calls are not allowed while an exception is pending, so it has to be gone before
    // the next wrapper runs.
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());

    StandIn::setString("getPhoneModel", "QB-1");  // the next call works as usual
    EXPECT_EQ(JniUtils_getPhoneModel(), "QB-1");
    // The throwing call was still recorded, so the default came after Java had been asked.
    EXPECT_EQ(StandIn::callCount("getClientChannelId"), 1);
}

TEST_F(JniUtilsTest, HideBrowserCallsJavaOnlyAfterAPayCall) {
    // What hideBrowser remembers outlives a test, and StandIn::reset clears only the Java records.
    // Calling it first uses up a leftover pay call, and the reset after it drops the call this may
    // have recorded.
    JniUtils_hideBrowser();  // whatever an earlier test left
    StandIn::reset();
    EXPECT_FALSE(JniUtils_hideBrowser());
    EXPECT_EQ(StandIn::callCount("hideBrowser"), 0);

    // JniUtils_MD5 counts as a pay call. One such call allows one hide, so the second hide below
    // answers false and does not reach Java.
    JniUtils_MD5("text");
    EXPECT_TRUE(JniUtils_hideBrowser());
    EXPECT_EQ(StandIn::callCount("hideBrowser"), 1);
    EXPECT_FALSE(JniUtils_hideBrowser());
    EXPECT_EQ(StandIn::callCount("hideBrowser"), 1);

    // The plus turns each lambda into a plain function pointer; without it the three have
    // different types and cannot share one list.
    for (auto payCall : {+[] { JniUtils_makePayParams("o"); },
                         +[] { JniUtils_SubmitOppoInfo("i"); }, +[] { JniUtils_uppay("o"); }}) {
        payCall();
        EXPECT_TRUE(JniUtils_hideBrowser());
    }
    // One hide after the MD5 call and one for each of the three pay calls make 4.
    EXPECT_EQ(StandIn::callCount("hideBrowser"), 4);
}

TEST_F(JniUtilsTest, VersionInfoReadsTheThreeFields) {
    // Three different numbers, so that two swapped fields would show.
    StandIn::setVersionInfo(2, 5, 1031);
    int major = 0, minor = 0, build = 0;
    JniUtils_getVersionInfo(major, minor, build);
    EXPECT_EQ(std::vector<int>({major, minor, build}), std::vector<int>({2, 5, 1031}));
}

TEST_F(JniUtilsTest, NullVersionRecordLeavesTheReferences) {
    // No record is set here, so Java answers null. The count below proves that it was asked and
    // that the references were not left alone for some other reason.
    int major = 4, minor = 5, build = 6;
    JniUtils_getVersionInfo(major, minor, build);
    EXPECT_EQ(std::vector<int>({major, minor, build}), std::vector<int>({4, 5, 6}));
    EXPECT_EQ(StandIn::callCount("getVersionInfo"), 1);
}

TEST_F(JniUtilsTest, ShareHandsTheMapAsAHashtable) {
    std::map<std::string, std::string> content{{"title", "Quib"}, {"text", "\xE8\x83\x9C"}};
    JniUtils_share(&content, 22, true);
    EXPECT_EQ(StandIn::lastCall("share"), "share({text=\xE8\x83\x9C, title=Quib},22,true)");
    // A null map reaches Java as an empty table, not as null.
    JniUtils_share(nullptr, 1, false);
    EXPECT_EQ(StandIn::lastCall("share"), "share({},1,false)");
}

// The size of a Java table and the text under one key ("" when absent).
int tableSize(jobject table) {
    JNIEnv* env = jvmtest::env();
    jclass tableClass = env->GetObjectClass(table);
    int size = env->CallIntMethod(table, env->GetMethodID(tableClass, "size", "()I"));
    // The machine runs with JNI checks on, so an exception left unchecked after a call would count
    // as a warning and fail the test in TearDown.
    jvmtest::noException();
    env->DeleteLocalRef(tableClass);
    return size;
}

std::string tableText(jobject table, const char* key) {
    JNIEnv* env = jvmtest::env();
    jclass tableClass = env->GetObjectClass(table);
    jmethodID get = env->GetMethodID(tableClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    jstring javaKey = JavaString::toJava(env, key);
    // get returns a plain Object; the cast holds only for tables whose values are strings.
    auto value = static_cast<jstring>(env->CallObjectMethod(table, get, javaKey));
    jvmtest::noException();
    std::string text = JavaString::fromJava(env, value);
    // The handle types differ, so each is cast to jobject to let them share one list. The value is
    // null when the key is absent and is then skipped.
    for (jobject made : {static_cast<jobject>(tableClass), static_cast<jobject>(javaKey),
                         static_cast<jobject>(value)}) {
        if (made) env->DeleteLocalRef(made);
    }
    return text;
}

TEST_F(JniUtilsTest, JavaMapHoldsTheEntries) {
    std::map<std::string, std::string> content{{"a", "1"}, {"b", "\xE8\x83\x9C"}};
    // The caller owns the returned local reference and deletes it once the checks are done.
    jobject table = createJavaMapObject(&content);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(tableSize(table), 2);
    EXPECT_EQ(tableText(table, "a"), "1");
    EXPECT_EQ(tableText(table, "b"), "\xE8\x83\x9C");
    jvmtest::env()->DeleteLocalRef(table);

    const std::map<std::string, std::string> none;
    // An empty map and a null one must both give a table of size 0; a null result is kept for
    // failure. The cast gives nullptr the type of the other element, without which the list has no
    // common type.
    for (const auto* map : {&none, static_cast<decltype(&none)>(nullptr)}) {
        jobject empty = createJavaMapObject(map);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(tableSize(empty), 0);
        jvmtest::env()->DeleteLocalRef(empty);
    }
}

TEST_F(JniUtilsTest, RewardedVideoShowsOnTheRunningActivity) {
    JniUtils_PopMoraviVideo();
    EXPECT_EQ(StandIn::callCount("popMoraviVideo"), 1);

    jvmtest::setActivityRunning(false);
    JniUtils_PopMoraviVideo();
    // Both calls ask for the activity, but the second gets none, so the video count stays at 1.
    EXPECT_EQ(StandIn::callCount("getMainActObj"), 2);
    EXPECT_EQ(StandIn::callCount("popMoraviVideo"), 1);
}

TEST_F(JniUtilsTest, VibratorCallsTheGameActivity) {
    Vibrator::VibrateShort();
    Vibrator::VibrateLong();
    Vibrator::CancelVibrate();
    Vibrator::VibratePattern(3);
    EXPECT_EQ(StandIn::callCount("VibrateShort"), 1);
    EXPECT_EQ(StandIn::callCount("VibrateLong"), 1);
    EXPECT_EQ(StandIn::callCount("CancelVibrate"), 1);
    EXPECT_EQ(StandIn::lastCall("VibratePattern"), "VibratePattern(3)");
}

// Only the engine's main thread is attached to the virtual machine; a wrapper called from
// another thread answers its default, and only the map builder would attach.
TEST_F(JniUtilsTest, AThreadWithoutJavaGetsTheDefaults) {
    // An answer other than the default, so that a call that did reach Java would be noticed.
    StandIn::setString("getClientChannelId", "200314");
    std::string channel;
    // A made-up non-null value that is only compared, never used as an object: the null checked
    // below must come from the call.
    jobject table = reinterpret_cast<jobject>(1);
    std::thread other([&] {
        channel = JniUtils_getClientChannelId();
        table = createJavaMapObject(nullptr);
    });
    // The thread writes both locals by reference, so they may be read only after the join.
    other.join();
    EXPECT_EQ(channel, "100001");
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(StandIn::callCount("getClientChannelId"), 0);
}

TEST_F(JniUtilsTest, MissingPluginClassDoesNothing) {
    JniUtils_CmGameLogin();
    JniUtils_CmEndLogin();
    // A failed class lookup leaves a Java exception pending, so doing nothing includes clearing
    // it.
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
}

TEST_F(JniUtilsOlderJava, LookupGoesToTheLoadersClass) {
    // No answer is set for getSysVersion and the wrapper's default is 0, so a 7 can only come from
    // the class behind the loader.
    EXPECT_EQ(JniUtils_getSysVer(), 7);
}

TEST_F(JniUtilsOlderJava, EveryMissingMethodGivesItsDefault) {
    StandIn::setString("getClientChannelId", "200314");  // the stand-in is not asked
    for (const jnidefaults::Case& wrapper : jnidefaults::cases()) {
        // The older class does have this method, as the test above shows. The match is on the
        // source text of the call in the table, so the two must be changed together.
        if (std::string(wrapper.wrapper) == "JniUtils_getSysVer()") continue;
        EXPECT_EQ(wrapper.call(), wrapper.fallback) << wrapper.wrapper;
        // Checked after each wrapper, so that a leftover exception is blamed on the one that
        // caused it.
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck()) << wrapper.wrapper;
    }
    jnidefaults::callEveryVoidWrapper();
    EXPECT_EQ(StandIn::callCount("getClientChannelId"), 0);
    EXPECT_EQ(StandIn::callCount("share"), 0);
}

TEST_F(JniUtilsOlderJava, MissingGettersAndFieldsLeaveTheOutputs) {
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    JniUtils_getHallUniqueID(buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(32, 'x'));
    // Here the record's class is found but its fields are not, a different failure from a null
    // record or an exception.
    int major = 1, minor = 2, build = 3;  // the older record has no version fields
    JniUtils_getVersionInfo(major, minor, build);
    EXPECT_EQ(std::vector<int>({major, minor, build}), std::vector<int>({1, 2, 3}));
}

}  // namespace
