// The help screen against a real Java virtual machine: the feedback activity's end runs the
// page again, and its back leads to the lobby, through the native exports.
#include <jni.h>

#include "Classes/hall/scenes/ActivityScene.h"
#include "platform/engine/WebView.h"
#include "tests/Classes/hall/scenes/HelpSceneKit.h"
#include "tests/common/jni/JvmTest.h"

namespace {

using helptest::help;

constexpr const char* kActivity = "com/qelmo/mobile/common/FeedbackActivity";

// The exports, registered on the stand-in's class as the library's loading does.
void registerExports() {
    static bool done = false;
    if (done) return;
    JNIEnv* env = jvmtest::env();
    jclass activity = env->FindClass(kActivity);
    ASSERT_NE(activity, nullptr);
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeFeedBackNotify"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_qelmo_mobile_common_CommonActivity_nativeFeedBackNotify)},
        {const_cast<char*>("nativeGoBack"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_qelmo_mobile_common_CommonActivity_nativeGoBack)},
    };
    ASSERT_EQ(env->RegisterNatives(activity, methods, 2), JNI_OK);
    env->DeleteLocalRef(activity);
    done = true;
}

void javaCalls(const char* method) {
    JNIEnv* env = jvmtest::env();
    jclass activity = env->FindClass(kActivity);
    env->CallStaticVoidMethod(activity, env->GetStaticMethodID(activity, method, "()V"));
    jvmtest::noException();
    env->DeleteLocalRef(activity);
}

class HelpSceneJvmTest : public helptest::HelpSceneTest {
protected:
    void SetUp() override {
        HelpSceneTest::SetUp();
        registerExports();
    }
};

TEST_F(HelpSceneJvmTest, TheJavaSidesNoticesRunThePageAgainAndLeadBackToTheLobby) {
    openFromLobby();
    advance(0.1f);
    touchTab(1);
    ASSERT_EQ(help()->getCurrentPage(), 1);
    const size_t loads = help()->getWebView()->getRequests().size();
    javaCalls("feedbackDone");
    EXPECT_EQ(help()->getWebView()->getRequests().size(), loads + 1) << "the rules again";

    javaCalls("back");
    ASSERT_TRUE(pumpUntil([] { return lobby() != nullptr; }));
}

}  // namespace
