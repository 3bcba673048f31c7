#include "platform/jni/JniText.h"

#include <limits>

#include "platform/jni/JavaText.h"

namespace platform::jni {
namespace {

// Throwable.toString(): the class name and the message. Runs with the exception cleared;
// a failure of its own is cleared too.
std::string describeThrowable(JNIEnv* env, jthrowable error) {
  std::string text = "a Java exception";
  if (env->PushLocalFrame(4) != JNI_OK) {
    env->ExceptionClear();
    return text;
  }
  jclass cls = env->GetObjectClass(error);
  jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
  jobject s = toString ? env->CallObjectMethod(error, toString) : nullptr;
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else if (s) {
    text = utf8FromJava(env, static_cast<jstring>(s));
  }
  env->PopLocalFrame(nullptr);
  return text;
}

}  // namespace

bool clearJavaException(JNIEnv* env, const std::string& where) {
  if (!env->ExceptionCheck()) return false;
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  logJavaException(where, error ? describeThrowable(env, error) : std::string("a Java exception"));
  if (error) env->DeleteLocalRef(error);
  return true;
}

std::string utf8FromJava(JNIEnv* env, jstring text) {
  if (!text) return std::string();
  jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  if (clearJavaException(env, "reading a Java string")) return std::string();
  return utf8FromUtf16(units);
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
  std::u16string units = utf16FromUtf8(utf8);
  if (units.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) return nullptr;
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (clearJavaException(env, "making a Java string")) return nullptr;
  return s;
}

JavaBytes bytesFromJava(JNIEnv* env, jbyteArray array) {
  if (!array) return JavaBytes();
  jsize length = env->GetArrayLength(array);
  JavaBytes bytes(static_cast<size_t>(length));
  if (length > 0) env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
  if (clearJavaException(env, "reading a Java byte array")) return JavaBytes();
  return bytes;
}

jbyteArray newJavaBytes(JNIEnv* env, const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(std::numeric_limits<jsize>::max())) return nullptr;
  jbyteArray array = env->NewByteArray(static_cast<jsize>(size));
  if (clearJavaException(env, "making a Java byte array") || !array) return nullptr;
  if (size > 0) env->SetByteArrayRegion(array, 0, static_cast<jsize>(size), reinterpret_cast<const jbyte*>(data));
  if (clearJavaException(env, "filling a Java byte array")) {
    env->DeleteLocalRef(array);
    return nullptr;
  }
  return array;
}

}  // namespace platform::jni
