#include "platform/jni/JavaHost.h"

#include <atomic>
#include <cstdio>

#include "platform/log/AndroidLog.h"

namespace platform::jni {
namespace {
std::atomic<JavaHost*> g_host{nullptr};

std::string quoted(const std::string& s, size_t limit) {
  std::string out = "\"";
  out += s.size() > limit ? s.substr(0, limit) + "..." : s;
  out += "\"";
  return out;
}
}  // namespace

JavaHost* javaHost() { return g_host.load(std::memory_order_acquire); }

JavaHost* setJavaHost(JavaHost* host) { return g_host.exchange(host, std::memory_order_acq_rel); }

JavaResult callStaticJava(const std::string& className, const std::string& method,
                          const std::string& signature, const std::vector<JavaValue>& args) {
  JavaHost* host = javaHost();
  if (!host) return JavaResult::failure(JavaCallStatus::kNoVm);
  return host->callStatic(className, method, signature, args);
}

JavaResult callJavaMethod(const JavaObject& target, const std::string& method,
                          const std::string& signature, const std::vector<JavaValue>& args) {
  JavaHost* host = javaHost();
  if (!host) return JavaResult::failure(JavaCallStatus::kNoVm);
  return host->callMethod(target, method, signature, args);
}

std::string JavaValue::describe() const {
  char number[64];
  switch (type()) {
    case JavaType::kVoid:
      return "void";
    case JavaType::kNull:
      return "null";
    case JavaType::kBoolean:
      return asBool() ? "true" : "false";
    case JavaType::kInt:
      std::snprintf(number, sizeof number, "int(%d)", asInt());
      return number;
    case JavaType::kLong:
      std::snprintf(number, sizeof number, "long(%lld)", static_cast<long long>(asLong()));
      return number;
    case JavaType::kFloat:
      std::snprintf(number, sizeof number, "float(%g)", static_cast<double>(asFloat()));
      return number;
    case JavaType::kDouble:
      std::snprintf(number, sizeof number, "double(%g)", asDouble());
      return number;
    case JavaType::kString:
      return "string(" + quoted(asString(), 64) + ")";
    case JavaType::kBytes:
      return "bytes[" + std::to_string(std::get<8>(data_).size()) + "](" + quoted(asBytesText(), 64) + ")";
    case JavaType::kObject:
      return "object";
  }
  return "?";
}

const char* describe(JavaCallStatus status) {
  switch (status) {
    case JavaCallStatus::kOk:
      return "ok";
    case JavaCallStatus::kNoMethod:
      return "no such method";
    case JavaCallStatus::kThrew:
      return "Java exception";
    case JavaCallStatus::kBadArguments:
      return "bad arguments";
    case JavaCallStatus::kNoVm:
      return "no Java VM";
  }
  return "?";
}

void logJavaException(const std::string& where, const std::string& description) {
  std::string line = "jni: exception in " + where + ": " + description;
  platform::log::write(platform::log::kWarn, "jni", line.c_str());
}

}  // namespace platform::jni
