/*
 * Holds the virtual machine and an optional class loader for the whole process and finds classes
 * through them. setJavaVM must come first, because setClassLoader does nothing without an
 * environment.
 */
#include "common/jni/JniHelper.h"

#include <string>

namespace {

JavaVM* javaVM = nullptr;
jobject classLoader = nullptr;  // global reference

jclass loadThroughLoader(JNIEnv* env, const char* className) {
    std::string dotted(className);
    // loadClass takes names with dots where FindClass takes slashes: "java/util/Hashtable" becomes
    // "java.util.Hashtable".
    for (char& c : dotted) {
        if (c == '/') c = '.';
    }
    jclass loaderClass = env->GetObjectClass(classLoader);
    jmethodID loadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    // The Java exception stays pending here; findClass clears it for both ways of looking up.
    if (!loadClass) return nullptr;
    jstring name = env->NewStringUTF(dotted.c_str());
    auto found = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClass, name));
    env->DeleteLocalRef(name);
    return found;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    if (!javaVM) return nullptr;
    void* env = nullptr;
    if (javaVM->GetEnv(&env, kVersion) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

void JniHelper::setClassLoader(jobject loader) {
    JNIEnv* env = getEnv();
    if (!env) return;
    // A global reference outlives the native call that passed the loader in; the former one is
    // released first, or it would keep its loader alive.
    if (classLoader) env->DeleteGlobalRef(classLoader);
    classLoader = loader ? env->NewGlobalRef(loader) : nullptr;
}

jclass JniHelper::findClass(JNIEnv* env, const char* className) {
    if (!env || !className) return nullptr;
    jclass found = classLoader ? loadThroughLoader(env, className) : env->FindClass(className);
    if (clearException(env)) {
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

// Needs a non-null environment. JNI allows few calls while an exception is pending, so this has to
// follow each call that may throw.
bool JniHelper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
