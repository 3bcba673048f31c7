/*
 * Fetches the Java VM from the caller's JNI environment and stores it once.
 */
#include "net/AndroidEnv.h"

#include "platform/jni/JvmJavaHost.h"

extern "C" int initAndroidEnv(JNIEnv* env) {
  if (env && !platform::jni::storedJavaVm()) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK && vm) platform::jni::storeJavaVm(vm);
  }
  return 1;
}
