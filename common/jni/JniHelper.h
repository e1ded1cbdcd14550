#pragma once

#include <jni.h>

// The engine's JNI lookup utility: the process's Java virtual machine, the calling thread's
// environment and the lookup of Java classes and methods by name and signature.
//
// Without a virtual machine (the desktop host) every lookup fails, so every caller answers
// its default. A failed lookup leaves no Java exception pending.
//
// Classes are found with FindClass, or, once the application has handed over its class loader,
// through that loader's loadClass: a thread that the Java side did not start sees only the
// system classes with FindClass.
//
// Main thread only.
class JniHelper {
public:
    // The JNI version every environment is asked for.
    static constexpr jint kVersion = JNI_VERSION_1_4;

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment; null without a virtual machine or when the thread is
    // not attached to it.
    static JNIEnv* getEnv();

    // Keeps a global reference to the loader (null goes back to FindClass).
    static void setClassLoader(jobject loader);
    // A new local reference to the class named with slashes, or null (nothing pending).
    static jclass findClass(JNIEnv* env, const char* className);

    // Clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env);
};
