/*
 * Resolves class and method together on construction; any failed step leaves method_ null, which
 * found() reports and the call templates test.
 */
#include "common/jni/JavaStaticMethod.h"

JavaStaticMethod::JavaStaticMethod(const char* className, const char* name, const char* signature)
    : env_(JniHelper::getEnv()) {
    class_ = JniHelper::findClass(env_, className);
    if (!class_) return;
    method_ = env_->GetStaticMethodID(class_, name, signature);
    JniHelper::clearException(env_);
}

JavaStaticMethod::~JavaStaticMethod() {
    // A non-null class_ implies a non-null env_, since findClass returns null without an
    // environment.
    if (class_) env_->DeleteLocalRef(class_);
}
