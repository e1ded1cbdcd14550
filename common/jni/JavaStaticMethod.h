#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/jni/JavaString.h"
#include "common/jni/JniHelper.h"

// One static Java method, looked up by class, name and JNI signature when made, and called
// with native arguments: texts (const char* or std::string) become new Java strings that are
// released after the call, ints, floats and booleans pass as they are, Java objects as given.
//
//     auto level = JavaStaticMethod(kClass, "getScreenBrightness", "()I").call<int>();
//     return level.value_or(0);
//
// A method that was not found is not called. A Java exception thrown by the call is cleared
// and the call counts as failed, so nothing is ever left pending for the next call.
//
// Main thread only.
class JavaStaticMethod {
public:
    JavaStaticMethod(const char* className, const char* name, const char* signature);
    ~JavaStaticMethod();
    JavaStaticMethod(const JavaStaticMethod&) = delete;
    JavaStaticMethod& operator=(const JavaStaticMethod&) = delete;

    bool found() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }

    // Calls a method without result; false when it was not found or threw.
    template <class... Args>
    bool run(const Args&... args) {
        if (!found()) return false;
        Arguments pass(env_);
        env_->CallStaticVoidMethod(class_, method_, pass(args)...);
        return !JniHelper::clearException(env_);
    }

    // The result (int, bool, float, std::string, or a jobject the caller releases); nothing
    // when the method was not found or threw. A null Java string gives an empty text.
    template <class Result, class... Args>
    std::optional<Result> call(const Args&... args) {
        if (!found()) return std::nullopt;
        Arguments pass(env_);
        if constexpr (std::is_same_v<Result, std::string>) {
            auto text = static_cast<jstring>(invoke<jobject>(pass(args)...));
            if (JniHelper::clearException(env_)) return std::nullopt;
            std::string result = JavaString::fromJava(env_, text);
            if (text) env_->DeleteLocalRef(text);
            return result;
        } else {
            Result result = invoke<Result>(pass(args)...);
            if (!JniHelper::clearException(env_)) return result;
            if constexpr (std::is_same_v<Result, jobject>) {
                if (result) env_->DeleteLocalRef(result);
            }
            return std::nullopt;
        }
    }

private:
    // Turns native arguments into JNI ones and owns the strings it made.
    class Arguments {
    public:
        explicit Arguments(JNIEnv* env) : env_(env) {}
        ~Arguments() {
            for (jobject made : made_) env_->DeleteLocalRef(made);
        }
        jstring operator()(const char* text) { return keep(JavaString::toJava(env_, text)); }
        jstring operator()(const std::string& text) { return (*this)(text.c_str()); }
        jint operator()(int value) const { return value; }
        jdouble operator()(float value) const { return value; }  // varargs carry floats as doubles
        jint operator()(bool value) const { return value ? JNI_TRUE : JNI_FALSE; }
        jobject operator()(jobject object) const { return object; }

    private:
        jstring keep(jstring made) {
            if (made) made_.push_back(made);
            return made;
        }
        JNIEnv* env_;
        std::vector<jobject> made_;
    };

    template <class Result, class... Args>
    Result invoke(Args... args) {
        if constexpr (std::is_same_v<Result, int>) {
            return env_->CallStaticIntMethod(class_, method_, args...);
        } else if constexpr (std::is_same_v<Result, bool>) {
            return env_->CallStaticBooleanMethod(class_, method_, args...) != JNI_FALSE;
        } else if constexpr (std::is_same_v<Result, float>) {
            return env_->CallStaticFloatMethod(class_, method_, args...);
        } else {
            static_assert(std::is_same_v<Result, jobject>, "unsupported result type");
            return env_->CallStaticObjectMethod(class_, method_, args...);
        }
    }

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;  // local reference
    jmethodID method_ = nullptr;
};
