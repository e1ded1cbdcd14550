#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

// One real Java virtual machine per test process, started by the first test that needs it,
// with the stand-ins of the application's Java part on its class path and the native
// callbacks registered on their classes.
namespace jvmtest {

JNIEnv* env();

// The stand-ins' answers and records (com.qelmo.mobile.common.StandIn).
namespace StandIn {
void reset();
void setInt(const char* method, int value);
void setBoolean(const char* method, bool value);
void setFloat(const char* method, float value);
void setString(const char* method, const char* value);  // null: the method answers null
void throwFrom(const char* method);
void setVersionInfo(int major, int minor, int build);
int callCount(const char* method);
std::string lastCall(const char* method);  // "name(arg,arg)", "" when not called
}  // namespace StandIn

// Whether the game activity stand-in has a running activity.
void setActivityRunning(bool running);

// A class loader over the jar of the older main activity (without a parent, so it sees only
// those classes and the system's).
jobject bareClassLoader();

// Expects no pending Java exception (and clears one, so the next test starts clean).
void noException();

// A clean bridge for every test: a fresh session object, stand-ins without answers, the
// class lookup through FindClass, no observers; and nothing left pending afterwards.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace jvmtest
