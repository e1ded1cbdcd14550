#pragma once

#include <jni.h>

#include <string>

// Texts across the bridge: UTF-8 on the native side, UTF-16 Java strings on the other.
// Characters outside the basic plane travel as surrogate pairs; bytes that are not UTF-8 and
// unpaired surrogates become U+FFFD.
namespace JavaString {

// A new local reference to a Java string holding the text; null for a null text.
jstring toJava(JNIEnv* env, const char* text);
// The text of a Java string; empty for null.
std::string fromJava(JNIEnv* env, jstring text);

}  // namespace JavaString
