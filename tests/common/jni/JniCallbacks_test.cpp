// The native callbacks, called by the virtual machine as the Java side calls them.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "common/jni/BatteryChangedInfo.h"
#include "common/jni/JavaString.h"
#include "common/jni/PatchResultInfo.h"
#include "common/jni/WifiChangedInfo.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/NotificationCenter.h"
#include "tests/common/jni/JvmTest.h"

namespace {

// Set during static initialization, on the thread that goes on to run main, so Observer can
// compare a callback's thread against it.
const std::thread::id mainThread = std::this_thread::get_id();

// Calls a static native method of a stand-in class through the virtual machine.
template <class... Args>
void callNative(const char* className, const char* method, const char* signature, Args... args) {
    // The arguments travel as C varargs, so each must already have the JNI type its signature
    // names: int for I, a jstring for Ljava/lang/String;. Nothing converts a mismatch.
    JNIEnv* env = jvmtest::env();
    jclass cls = env->FindClass(className);
    env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, method, signature), args...);
    // A Java exception left pending would spoil the next JNI call, so it is reported and cleared
    // here.
    jvmtest::noException();
    env->DeleteLocalRef(cls);
}

constexpr const char* kCommonActivity = "com/qelmo/mobile/common/CommonActivity";

// Records every post of one notification: its object, whether it is on the main thread and
// whether the object is handed over autoreleased.
struct Observer {
    // The callback captures this and no destructor unregisters it, so no post of this name may
    // come after the Observer is gone, and it must not be copied or moved.
    explicit Observer(const char* name) {
        engine::NotificationCenter::shared().addObserver(this, name, [this](engine::Ref* object) {
            ++posts;
            this->object = object;
            onMainThread = std::this_thread::get_id() == mainThread;
            // One pool entry and one reference mean that the pool holds the only claim, so the
            // next drain frees the object. An extra reference would outlive the drain.
            autoreleased = object && engine::AutoreleasePool::shared().countOf(object) == 1 &&
                           object->referenceCount() == 1;
        });
    }
    int posts = 0;
    engine::Ref* object = nullptr;  // valid until the pool is drained
    bool onMainThread = false;
    bool autoreleased = false;
};

class JniCallbacksTest : public jvmtest::JvmTest {};

TEST_F(JniCallbacksTest, BatteryChangePostsItsLevelAndStatus) {
    Observer battery("HallUtils_Battery");
    callNative(kCommonActivity, "batteryChangeNotify", "(II)V", 87, 2);
    ASSERT_EQ(battery.posts, 1);
    // The cast gives null both for a missing object and for one of another class, so the assert
    // below covers both before the fields are read.
    auto* info = dynamic_cast<BatteryChangedInfo*>(battery.object);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->level, 87);
    EXPECT_EQ(info->status, 2);
    EXPECT_TRUE(battery.onMainThread);
    EXPECT_TRUE(battery.autoreleased);
}

TEST_F(JniCallbacksTest, WifiChangePostsBothValues) {
    Observer wifi("HallUtils_Wifi");
    // Two different values reveal swapped arguments, and -1 shows that the sign survives the trip.
    callNative(kCommonActivity, "wifiChangeNotify", "(II)V", -1, 3);
    ASSERT_EQ(wifi.posts, 1);
    auto* info = dynamic_cast<WifiChangedInfo*>(wifi.object);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->first, -1);
    EXPECT_EQ(info->second, 3);
    EXPECT_TRUE(wifi.onMainThread);
    EXPECT_TRUE(wifi.autoreleased);
}

TEST_F(JniCallbacksTest, PatchResultCarriesThePath) {
    struct Case {
        const char* path;  // null: Java passes null
        std::string expected;
    };
    const std::string longPath = "/sdcard/quib/" + std::string(287, 'p');  // 300 characters
    // The long path must come back as its first 259 characters, which are the 13 of the directory
    // and 246 of the 287 p's. A null path must arrive as an empty string.
    const Case cases[] = {
        {"/sdcard/quib/quib-2.5.apk", "/sdcard/quib/quib-2.5.apk"},
        {longPath.c_str(), longPath.substr(0, 259)},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        Observer patch("HallUtils_Patch");
        jstring path = JavaString::toJava(jvmtest::env(), c.path);
        callNative(kCommonActivity, "onPatchFinishedNotify", "(ILjava/lang/String;)V", 0, path);
        if (path) jvmtest::env()->DeleteLocalRef(path);
        ASSERT_EQ(patch.posts, 1);
        auto* info = dynamic_cast<PatchResultInfo*>(patch.object);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->result, 0);
        EXPECT_EQ(std::string(info->path), c.expected);
        EXPECT_TRUE(patch.onMainThread);
        // The next round registers a new Observer under the same name. Without the reset the
        // center would still call this one after it has left scope.
        engine::NotificationCenter::reset();
    }
}

TEST_F(JniCallbacksTest, PatchFailureKeepsItsResult) {
    Observer patch("HallUtils_Patch");
    jstring path = JavaString::toJava(jvmtest::env(), "/sdcard/quib/new.apk");
    callNative(kCommonActivity, "onPatchFinishedNotify", "(ILjava/lang/String;)V", -3, path);
    jvmtest::env()->DeleteLocalRef(path);
    // If no post came, object is still null and the assert fails, so the posts need no separate
    // count.
    auto* info = dynamic_cast<PatchResultInfo*>(patch.object);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->result, -3);
}

TEST_F(JniCallbacksTest, WatchedVideoPostsWithoutObject) {
    Observer video("MORAVI_SHOWSUCCEED");
    callNative("com/qelmo/mobile/quib/MainActivity", "showVideoSuccess", "()V");
    EXPECT_EQ(video.posts, 1);
    // With no payload, autoreleased stays false by its own definition and is not checked.
    EXPECT_EQ(video.object, nullptr);
    EXPECT_TRUE(video.onMainThread);
}

TEST_F(JniCallbacksTest, PayloadIsFreedWithThePoolWhenNobodyKeepsIt) {
    // Objects from earlier work may still be in the pool, so the growth is measured against this
    // size.
    size_t before = engine::AutoreleasePool::shared().size();
    callNative(kCommonActivity, "batteryChangeNotify", "(II)V", 50, 1);  // no observer
    EXPECT_EQ(engine::AutoreleasePool::shared().size(), before + 1);
    engine::AutoreleasePool::shared().drain();  // LeakSanitizer sees what stays
    EXPECT_EQ(engine::AutoreleasePool::shared().size(), 0u);
}

}  // namespace
