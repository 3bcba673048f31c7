// The natives of the stand-in activity (GameActivity.java): what a device's activity and
// render thread do, start the core with a frame and tick it once a frame.
#include <jni.h>

#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/jni/JniText.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_zelmgame_android_GameActivity_nativeStart(JNIEnv* env, jclass,
                                                                             jobjectArray args) {
  std::vector<std::string> options;
  jsize n = args ? env->GetArrayLength(args) : 0;
  for (jsize i = 0; i < n; ++i) {
    auto item = static_cast<jstring>(env->GetObjectArrayElement(args, i));
    options.push_back(platform::jni::utf8FromJava(env, item));
    env->DeleteLocalRef(item);
  }
  return host::HostSession::global().start(options, env) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_zelmgame_android_GameActivity_nativeStep(JNIEnv*, jclass, jlong micros) {
  return host::HostSession::global().step(micros) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_org_zelmgame_android_GameActivity_nativeFrameMicros(JNIEnv*, jclass) {
  return host::HostSession::global().frameMicros();
}

JNIEXPORT void JNICALL Java_org_zelmgame_android_GameActivity_nativeStop(JNIEnv*, jclass) {
  host::HostSession::global().stop();
}

}  // extern "C"
