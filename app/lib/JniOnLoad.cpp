// The load entry the VM calls when the activity loads the library.
#include <jni.h>

#include "config/ClientSettings.h"
#include "platform/jni/JvmJavaHost.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  platform::jni::storeJavaVm(vm);
  // Threads attached later find only system classes: the app's own are kept now, while
  // this thread still sees them.
  JNIEnv* env = nullptr;
  platform::jni::JvmJavaHost* host = platform::jni::storedJvmHost();
  if (host && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) {
    for (const char* cls : {zg::settings::kJavaSdkClass, zg::settings::kJavaPayModuleClass,
                            zg::settings::kJavaWebViewClass, zg::settings::kJavaActivityClass})
      host->cacheClass(env, cls);
  }
  return JNI_VERSION_1_4;
}

}  // extern "C"
