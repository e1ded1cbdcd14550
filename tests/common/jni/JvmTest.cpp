/*
 * Starts a Java virtual machine on first use and lets tests steer and question a Java class that
 * answers in place of the application. env() creates the machine once and then hands out the same
 * JNIEnv, which JNI ties to the thread that made it, so these helpers belong on that thread. The
 * StandIn functions are thin static calls that release their local references. SetUp brings the
 * bridge, answers, activity, session and observers to a known state before a test; TearDown checks
 * for pending exceptions and JNI warnings, then cleans up again.
 */
#include "tests/common/jni/JvmTest.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/session/GameData.h"
#include "common/jni/JavaString.h"
#include "common/jni/JniCallbacks.h"
#include "common/jni/JniHelper.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/NotificationCenter.h"

namespace jvmtest {
namespace {

// JNI class names are written with slashes, not dots.
constexpr const char* kStandIn = "com/qelmo/mobile/common/StandIn";

// A failed ASSERT leaves only this function, which is why it returns void; the caller carries on
// and the test is marked as failed.
void registerNatives(JNIEnv* jni, const char* className, const JNINativeMethod* methods,
                     int count) {
    jclass target = jni->FindClass(className);
    ASSERT_NE(target, nullptr) << className;
    ASSERT_EQ(jni->RegisterNatives(target, methods, count), JNI_OK) << className;
    jni->DeleteLocalRef(target);
}

// The callbacks are linked into the test program and not loaded by Java as a library, so they are
// bound by hand. A signature must match the Java declaration exactly: (ILjava/lang/String;)V takes
// an int and a String and returns nothing. The casts are there because the JNI struct has
// non-const char pointers.
void registerCallbacks(JNIEnv* jni) {
    const JNINativeMethod common[] = {
        {const_cast<char*>("batteryChangeNotify"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(Java_com_qelmo_mobile_common_CommonActivity_batteryChangeNotify)},
        {const_cast<char*>("wifiChangeNotify"), const_cast<char*>("(II)V"),
         reinterpret_cast<void*>(Java_com_qelmo_mobile_common_CommonActivity_wifiChangeNotify)},
        {const_cast<char*>("onPatchFinishedNotify"), const_cast<char*>("(ILjava/lang/String;)V"),
         reinterpret_cast<void*>(
             Java_com_qelmo_mobile_common_CommonActivity_onPatchFinishedNotify)},
    };
    registerNatives(jni, "com/qelmo/mobile/common/CommonActivity", common, 3);
    const JNINativeMethod game[] = {
        {const_cast<char*>("showVideoSuccess"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_qelmo_mobile_quib_MainActivity_showVideoSuccess)},
    };
    registerNatives(jni, "com/qelmo/mobile/quib/MainActivity", game, 1);
}

// What the virtual machine prints goes to standard error; warnings of its JNI checks (a call
// made with an exception pending or left unchecked) are counted, and fail the test.
int jniWarnings = 0;

// The arguments can be walked only once, so the message is formatted first, then searched and
// printed from the buffer. Text beyond 1023 characters is cut, while the returned length is that
// of the whole message.
jint JNICALL printFromJvm(FILE* stream, const char* format, va_list args) {
    char line[1024];
    int length = std::vsnprintf(line, sizeof line, format, args);
    if (std::strstr(line, "WARNING in native method")) ++jniWarnings;
    std::fputs(line, stream);
    return length;
}

JNIEnv* startJvm() {
    // The options hold only a pointer to this text, so it has to live until the machine has been
    // created.
    std::string classPath = std::string("-Djava.class.path=") + QUIB_JAVA_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},         // leave the process's signals to the test
        {const_cast<char*>("-Xint"), nullptr},        // no compiler threads: quicker to start
        {const_cast<char*>("-Xcheck:jni"), nullptr},  // report every misuse of JNI
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(printFromJvm)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the machine does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* jni = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&jni), &args) != JNI_OK) return nullptr;
    if (JNI_OnLoad(vm, nullptr) != JniHelper::kVersion) return nullptr;  // as when Java loads us
    registerCallbacks(jni);
    return jni;
}

// Calls a static method of StandIn with the given JNI arguments.
template <class... Args>
void standIn(const char* method, const char* signature, Args... args) {
    // The signature must agree with the number and types of args: they go through C varargs, where
    // the compiler cannot compare the two.
    JNIEnv* jni = env();
    jclass cls = jni->FindClass(kStandIn);
    jni->CallStaticVoidMethod(cls, jni->GetStaticMethodID(cls, method, signature), args...);
    ASSERT_FALSE(jni->ExceptionCheck()) << method;
    jni->DeleteLocalRef(cls);
}

// A Java string for the duration of one call.
struct Text {
    // Used as a temporary inside a call, it lives until the whole expression ends, so the
    // reference is still valid while Java runs. It must not be copied, since both copies would
    // delete the same reference. A null text is allowed and leaves nothing to delete.
    explicit Text(const char* text) : value(JavaString::toJava(env(), text)) {}
    ~Text() {
        if (value) env()->DeleteLocalRef(value);
    }
    jstring value;
};

}  // namespace

JNIEnv* env() {
    // The start is tried once per process, even when it fails: the null is kept, and every later
    // SetUp stops at its first check.
    static JNIEnv* started = startJvm();
    return started;
}

namespace StandIn {

void reset() {
    standIn("reset", "()V");
}
void setInt(const char* method, int value) {
    standIn("setInt", "(Ljava/lang/String;I)V", Text(method).value, value);
}
void setBoolean(const char* method, bool value) {
    standIn("setBoolean", "(Ljava/lang/String;Z)V", Text(method).value,
            value ? JNI_TRUE : JNI_FALSE);
}
void setFloat(const char* method, float value) {
    // Varargs carry a float as a double, and JNI reads an F parameter that way; the cast spells it
    // out.
    standIn("setFloat", "(Ljava/lang/String;F)V", Text(method).value, static_cast<double>(value));
}
void setString(const char* method, const char* value) {
    standIn("setString", "(Ljava/lang/String;Ljava/lang/String;)V", Text(method).value,
            Text(value).value);
}
void throwFrom(const char* method) {
    standIn("throwFrom", "(Ljava/lang/String;)V", Text(method).value);
}

void setVersionInfo(int major, int minor, int build) {
    JNIEnv* jni = env();
    jclass record = jni->FindClass("com/qelmo/mobile/common/VersionInfo");
    // The constructor takes its three ints in the order major, minor, build.
    jobject info =
        jni->NewObject(record, jni->GetMethodID(record, "<init>", "(III)V"), major, minor, build);
    standIn("setObject", "(Ljava/lang/String;Ljava/lang/Object;)V", Text("getVersionInfo").value,
            info);
    jni->DeleteLocalRef(info);
    jni->DeleteLocalRef(record);
}

int callCount(const char* method) {
    JNIEnv* jni = env();
    jclass cls = jni->FindClass(kStandIn);
    jmethodID count = jni->GetStaticMethodID(cls, "callCount", "(Ljava/lang/String;)I");
    int calls = jni->CallStaticIntMethod(cls, count, Text(method).value);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so fits only void
    // functions.
    EXPECT_FALSE(jni->ExceptionCheck());
    jni->DeleteLocalRef(cls);
    return calls;
}

std::string lastCall(const char* method) {
    JNIEnv* jni = env();
    jclass cls = jni->FindClass(kStandIn);
    jmethodID last =
        jni->GetStaticMethodID(cls, "lastCall", "(Ljava/lang/String;)Ljava/lang/String;");
    auto call = static_cast<jstring>(jni->CallStaticObjectMethod(cls, last, Text(method).value));
    EXPECT_FALSE(jni->ExceptionCheck());
    // The text is copied into a std::string before the Java reference is released.
    std::string text = JavaString::fromJava(jni, call);
    jni->DeleteLocalRef(call);
    jni->DeleteLocalRef(cls);
    return text;
}

}  // namespace StandIn

// The flag is static on the Java side and lasts between tests, so SetUp sets it to true again.
void setActivityRunning(bool running) {
    JNIEnv* jni = env();
    jclass cls = jni->FindClass("com/qelmo/mobile/quib/MainActivity");
    jni->CallStaticVoidMethod(cls, jni->GetStaticMethodID(cls, "setRunning", "(Z)V"),
                              running ? JNI_TRUE : JNI_FALSE);
    EXPECT_FALSE(jni->ExceptionCheck());
    jni->DeleteLocalRef(cls);
}

jobject bareClassLoader() {
    JNIEnv* jni = env();
    jclass cls = jni->FindClass(kStandIn);
    jmethodID loader =
        jni->GetStaticMethodID(cls, "jarLoader", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
    // The result is a local reference that the caller has to delete.
    jobject made = jni->CallStaticObjectMethod(cls, loader, Text(QUIB_BARE_JAVA_JAR).value);
    noException();
    jni->DeleteLocalRef(cls);
    return made;
}

void noException() {
    JNIEnv* jni = env();
    EXPECT_FALSE(jni->ExceptionCheck()) << "a Java exception is pending";
    // Clearing after the report keeps one failure from spreading to the JNI calls that follow.
    jni->ExceptionClear();
}

void JvmTest::SetUp() {
    // Everything below needs the machine, so a failed start has to end SetUp here.
    ASSERT_NE(env(), nullptr) << "the Java virtual machine did not start";
    JniHelper::setClassLoader(nullptr);
    StandIn::reset();
    setActivityRunning(true);
    GameData::purgeGameData();
    engine::NotificationCenter::reset();
}

void JvmTest::TearDown() {
    // Comes first, because the cleanup below should not run with an exception pending.
    noException();
    // The count covers SetUp as well, and for the first test the start of the machine. Setting it
    // to zero afterwards keeps one test's warnings from failing the next.
    EXPECT_EQ(jniWarnings, 0) << "the virtual machine's JNI checks warned (see above)";
    jniWarnings = 0;
    JniHelper::setClassLoader(nullptr);
    GameData::purgeGameData();
    engine::NotificationCenter::reset();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace jvmtest
