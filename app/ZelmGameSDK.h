#pragma once
// The native side of the Android host's SDK class: payments, app version, device id,
// app-package install and update, clipboard, phone, asset copy and the development-build
// test. Every call goes to a static method of the Java SDK class; a missing method does
// nothing and answers false, 0 or "". Texts go to Java as their UTF-8 bytes ("[B").
//
//   std::string version = CZelmGameSDK::GetVersionName();   // "" without Java
//   CZelmGameSDK::DebugLog("LogonScene::OnTime %d", step);   // only in a debug build
#include <string>

#include "platform/engine/Object.h"

class CZelmGameSDK : public engine::Object {
 public:
  // Payments. The key text comes from the caller.
  static void myCardPay(const char* account, const char* productId, float price, const char* key);
  static void brotherPay(const char* account, const char* productId, float price);
  static void friDayPay(const char* account, const char* productId, float price);
  // The int is not passed on.
  static void GamePay(const char* account, const char* productId, float price, const char* key, int extra);
  static void googlePayQuery();
  static void ggPaytest();

  static bool CopyString(const char* text);
  static bool StartApp(const char* package, const char* data, int length);
  static bool IsExistApk(const char* path);
  static bool InstallApk(const char* path);
  static void UpdateApp(const char* address, const char* gameFolder);
  static std::string GetVersionName();
  static std::string GetDeviceID();
  static std::string GetPhoneNumber();
  static bool CallPhone(const char* number);
  // Asks for the length of Java's info block; with a buffer also copies it (at most
  // `length` bytes as given on entry when non-zero). True when a buffer was given.
  static bool GetInfoParam(char* buffer, int& length);
  // The cached copy's path; the engine's full path of the name when Java gives none.
  static std::string saveFileFromAssetsToCache(const char* name);

  // A development-signed package. A positive answer is remembered for the process.
  static bool IsDebug();
  // A trace line in the engine's log, written only in a debug build.
  static void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // Without Java.
  static int GetNetWorkType() { return 1; }
  static int GamePay(unsigned, unsigned, const char*) { return 1; }
  static int GamePay1(unsigned, unsigned, const char*) { return 0; }
  static int GamePay2(unsigned, unsigned, const char*) { return 0; }
  static int PaySuccess() { return 1; }
  // The web address of the logged-on user data, UTF-8, at most 260 bytes.
  static std::string getStoreIp();

  // Forgets a remembered debug answer (tests).
  static void ResetDebugFlag();
};

// What onPayCallBack posts: notice::kPayCallback, PayCallback::kResult (app/Notices.h).
