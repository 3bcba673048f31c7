/*
 * Passes the game's requests for payments, the clipboard, app installation and device details to
 * static methods of one Java class. Requests go through callSdk, payments by way of callPayment,
 * which also logs some failures; texts mostly cross as byte arrays. g_debugBuild is the one piece
 * of state here: IsDebug sets it, DebugLog depends on it through IsDebug, and ResetDebugFlag
 * clears it. getStoreIp makes no Java call and reads the current user's data instead.
 */
#include "app/ZelmGameSDK.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "config/ClientSettings.h"
#include "kernel/GlobalUserInfo.h"
#include "net/LvLog.h"
#include "net/TextConvert.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/jni/JavaHost.h"

using platform::jni::JavaCallStatus;
using platform::jni::JavaResult;
using platform::jni::JavaValue;

namespace {

// Remembers only a positive answer; while it is false, IsDebug asks Java again on each call.
std::atomic<bool> g_debugBuild{false};

// Name and signature together select the Java method, and args must follow the signature's order:
// "([B[BF[B)V" takes two byte arrays, a float and a byte array, and returns nothing.
JavaResult callSdk(const char* method, const char* signature, const std::vector<JavaValue>& args = {}) {
  return platform::jni::callStaticJava(zg::settings::kJavaSdkClass, method, signature, args);
}

// A null text is sent as an empty one.
JavaValue utf8Bytes(const char* text) { return JavaValue::textBytes(text ? text : ""); }

// The payment calls name their failure in the log; the rest stay quiet.
void callPayment(const char* method, const char* signature, const std::vector<JavaValue>& args) {
  // Only a missing method or a missing VM is logged. The payment methods return nothing, so their
  // callers do not learn of a failure.
  JavaCallStatus status = callSdk(method, signature, args).status;
  if (status == JavaCallStatus::kNoMethod || status == JavaCallStatus::kNoVm) LvLog("jni:sendMsgToTimeLine is null");
}

}  // namespace

void CZelmGameSDK::myCardPay(const char* account, const char* productId, float price, const char* key) {
  callPayment("myCardPay", "([B[BF[B)V",
              {utf8Bytes(account), utf8Bytes(productId), JavaValue::floating(price), utf8Bytes(key)});
}

void CZelmGameSDK::brotherPay(const char* account, const char* productId, float price) {
  // The Java method's name differs from the C++ one; this string has to match the Java side.
  callPayment("daGeDaPay", "([B[BF)V", {utf8Bytes(account), utf8Bytes(productId), JavaValue::floating(price)});
}

void CZelmGameSDK::friDayPay(const char* account, const char* productId, float price) {
  callPayment("friDayPay", "([B[BF)V", {utf8Bytes(account), utf8Bytes(productId), JavaValue::floating(price)});
}

// The unnamed last argument is not passed to Java.
void CZelmGameSDK::GamePay(const char* account, const char* productId, float price, const char* key, int) {
  callPayment("googlePay", "([B[BF[B)V",
              {utf8Bytes(account), utf8Bytes(productId), JavaValue::floating(price), utf8Bytes(key)});
}

void CZelmGameSDK::googlePayQuery() { callPayment("googlePayQuery", "()V", {}); }

void CZelmGameSDK::ggPaytest() { callPayment("ggPayTest", "()V", {}); }

bool CZelmGameSDK::CopyString(const char* text) {
  return callSdk("clipboard", "([B)Z", {utf8Bytes(text)}).value.asBool();
}

bool CZelmGameSDK::StartApp(const char* package, const char* data, int length) {
  platform::jni::JavaBytes block;
  // Null data or a length of zero or less leaves the block empty, so nothing is read through a
  // null pointer.
  if (data && length > 0) block.assign(data, data + length);
  return callSdk("StartApp", "([B[BI)Z", {utf8Bytes(package), JavaValue::bytes(block), JavaValue::integer(length)})
      .value.asBool();
}

bool CZelmGameSDK::IsExistApk(const char* path) {
  return callSdk("isExistApk", "([B)Z", {utf8Bytes(path)}).value.asBool();
}

bool CZelmGameSDK::InstallApk(const char* path) {
  return callSdk("installApk", "([B)Z", {utf8Bytes(path)}).value.asBool();
}

void CZelmGameSDK::UpdateApp(const char* address, const char* gameFolder) {
  callSdk("onUpdateApk", "([B[B)V", {utf8Bytes(address), utf8Bytes(gameFolder)});
}

std::string CZelmGameSDK::GetVersionName() {
  return callSdk("getVersionName", "()Ljava/lang/String;").value.asString();
}

std::string CZelmGameSDK::GetDeviceID() { return callSdk("getDeviceID", "()Ljava/lang/String;").value.asString(); }

std::string CZelmGameSDK::GetPhoneNumber() {
  return callSdk("getPhoneNumber", "()Ljava/lang/String;").value.asString();
}

bool CZelmGameSDK::CallPhone(const char* number) {
  callSdk("callPhone", "([B)V", {utf8Bytes(number)});
  // True whatever the Java call's outcome, so it does not tell whether a phone call was started.
  return true;
}

// On return, length is the full size of the data, which can exceed what was copied: with 300 bytes
// available and length 256 on entry, 256 are copied and length becomes 300. A null buffer only
// asks for the size and gives false.
bool CZelmGameSDK::GetInfoParam(char* buffer, int& length) {
  JavaResult first = callSdk("getInfoParam", "(Z)[B", {JavaValue::boolean(false)});
  platform::jni::JavaBytes info = first.value.asBytes();
  // Has to be saved before the next line overwrites length with the data's size.
  int room = length;
  length = static_cast<int>(info.size());
  if (!buffer) return false;
  // A caller that said how much room it has gets no more than that.
  size_t n = info.size();
  if (room > 0 && static_cast<size_t>(room) < n) n = static_cast<size_t>(room);
  if (n) std::memcpy(buffer, info.data(), n);
  // The second call, with true, is made only after the bytes were copied; a size query never gets
  // here.
  callSdk("getInfoParam", "(Z)[B", {JavaValue::boolean(true)});
  return true;
}

std::string CZelmGameSDK::saveFileFromAssetsToCache(const char* name) {
  std::string file = name ? name : "";
  JavaResult r = callSdk("saveFileFromAssetsToCache", "(Ljava/lang/String;)Ljava/lang/String;",
                         {JavaValue::string(file)});
  // The type is checked as well as the status, so a call that succeeds without giving a string
  // also falls back to the engine's own path for the name.
  if (r.ok() && r.value.type() == platform::jni::JavaType::kString) return r.value.asString();
  return engine::FileUtils::instance()->fullPathFor(file);
}

bool CZelmGameSDK::IsDebug() {
  if (g_debugBuild.load()) return true;
  JavaResult r = callSdk("getAPKSign", "()Ljava/lang/String;");
  // A failed call is not remembered, so a later one can still succeed.
  if (!r.ok()) return false;
  // An empty signature or an empty setting is no development certificate.
  const std::string signature = r.value.asString();
  const std::string development = zg::settings::kDevelopmentCertificate;
  if (signature.empty() || development.empty() || signature != development) return false;
  g_debugBuild.store(true);
  return true;
}

void CZelmGameSDK::DebugLog(const char* format, ...) {
  // Until the signature has matched once, each call with a format costs a Java call in IsDebug.
  if (!format || !IsDebug()) return;
  char line[4096];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 4095 characters and the terminator.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The finished line goes in as an argument, not as the format, so a percent sign in it is
  // printed as it is.
  engine::log("%s", line);
}

std::string CZelmGameSDK::getStoreIp() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  // Without a user object the result is empty.
  if (!user) return std::string();
  tagIndividualUserData data = user->GetIndividualUserData();
  char address[260];
  TChar2Utf8(data.szDescribe13, address, sizeof address);
  // The return type is std::string, so the text is copied out before the local array goes away.
  return address;
}

// Does not turn debugging off for good: the next IsDebug compares the signature again and may set
// the flag anew.
void CZelmGameSDK::ResetDebugFlag() { g_debugBuild.store(false); }
