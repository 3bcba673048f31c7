#include "app/FBClass.h"

#include "config/ClientSettings.h"
#include "net/LvLog.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/jni/JavaHost.h"

FBClass* mfbclass = nullptr;

namespace {

platform::jni::JavaResult callActivity(const char* method, const char* signature) {
  return platform::jni::callStaticJava(zg::settings::kJavaActivityClass, method, signature);
}

bool missing(const platform::jni::JavaResult& r) {
  return r.status == platform::jni::JavaCallStatus::kNoMethod || r.status == platform::jni::JavaCallStatus::kNoVm;
}

}  // namespace

FBClass::FBClass() {
  LvLog("FBClass!!!");
  if (engine::UserDefault::instance()->getBoolForKey("fbStatus")) LvLog("FBClass!!! false");
}

std::string FBClass::getFBID() {
  LvLog("Call getFBIDing");
  auto r = callActivity("getFBID", "()Ljava/lang/String;");
  if (missing(r)) {
    LvLog("Call getFBID fail!!");
    return std::string();
  }
  std::string id = r.value.asString();
  // The id itself stays out of the log.
  LvLog("ret:%s", id.empty() ? "" : "(id)");
  if (!id.empty()) {
    engine::UserDefault::instance()->setBoolForKey("fbStatus", true);
    engine::UserDefault::instance()->flush();
  }
  return id;
}

std::string FBClass::getFBName() {
  auto r = callActivity("getFBID", "()Ljava/lang/String;");
  if (missing(r)) {
    LvLog("Call getFBID fail!!");
    return std::string();
  }
  return r.value.asString();
}

bool FBClass::isFBCanceled() {
  LvLog("Call isFBCanceled");
  auto r = callActivity("isFBCanceled", "()Z");
  if (missing(r)) {
    LvLog("Call isFBCanceled fail!!");
    return false;
  }
  return r.value.asBool();
}

void FBClass::logIn() {
  if (missing(callActivity("loginFB", "()V")))
    LvLog("Call Function fail!!");
}

void FBClass::logOut() {
  if (missing(callActivity("logoutFB", "()V")))
    LvLog("Call Function fail!!");
}
