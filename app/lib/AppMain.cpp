#include "app/lib/AppMain.h"

#include "app/lib/AppDelegate.h"
#include "net/AndroidEnv.h"
#include "net/LvLog.h"

namespace {

AppDelegate* g_application = nullptr;

}  // namespace

extern "C" {

void* ApplicationStartHook(JNIEnv* env) {
  if (g_application) return g_application;
  LvLog("log: application start hook");
  initAndroidEnv(env);
  // Made once and never freed: the process ends with it.
  g_application = new AppDelegate();
  return g_application;
}

}  // extern "C"
