// The native methods the Java host calls back. Each runs on the Java thread that calls
// it and touches nothing of the UI: a result goes through the notification queue.
#include <jni.h>

#include <cstdint>

#include "app/Notices.h"
#include "app/ZelmGameSDK.h"
#include "net/LvLog.h"
#include "platform/jni/JniText.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_zelmgame_android_ZelmGameSDK_onPayCallBack(JNIEnv*, jclass, jint result) {
  LvLog("exit java");
  int32_t code = result;
  char bytes[4];
  zg::WireWriter(bytes, sizeof bytes).i32(code);
  notice::post(notice::kPayCallback, notice::PayCallback::kResult, code, bytes, sizeof bytes);
}

// The trade number is a payment receipt: read and dropped, never logged.
JNIEXPORT void JNICALL Java_org_zelmgame_android_ZelmGameSDK_ReturnTradeNo(JNIEnv* env, jclass, jstring tradeNo) {
  std::string text = platform::jni::utf8FromJava(env, tradeNo);
  (void)text;
  LvLog("exit java");
}

JNIEXPORT jstring JNICALL Java_org_zelmgame_android_ZelmGameSDK_ReturnUrl(JNIEnv* env, jclass) {
  return platform::jni::newJavaString(env, CZelmGameSDK::getStoreIp());
}

JNIEXPORT void JNICALL Java_org_zelmgame_android_PayModule_onPayCallBack(JNIEnv*, jclass, jint) {}

JNIEXPORT void JNICALL Java_org_zelmgame_android_PayModule_onRLogon(JNIEnv*, jclass, jint) {}

}  // extern "C"
