#pragma once
// Conversions for native code that holds a JNIEnv (exported natives, the real host).
// Every function leaves no exception pending: a failure is described to the log,
// cleared, and reported through the return value.
#include <jni.h>

#include <string>
#include <string_view>

#include "platform/jni/JavaHost.h"

namespace platform::jni {

// The text of a Java string as UTF-8; "" for null.
std::string utf8FromJava(JNIEnv* env, jstring text);

// A new local Java string holding the UTF-8 text; null when Java could not make it.
jstring newJavaString(JNIEnv* env, std::string_view utf8);

// The bytes of a Java byte array; empty for null.
JavaBytes bytesFromJava(JNIEnv* env, jbyteArray array);

// A new local byte array holding the bytes; null when Java could not make it.
jbyteArray newJavaBytes(JNIEnv* env, const uint8_t* data, size_t size);

// When an exception is pending: clears it, logs its description under where and returns
// true.
bool clearJavaException(JNIEnv* env, const std::string& where);

}  // namespace platform::jni
