#pragma once
// The one way native code reaches Java. The real host wraps the process's JavaVM; tests
// install a recording host in its place.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::jni {

// A Java object kept across calls (a global reference in the real host). Released when
// the last copy goes.
class JavaObjectRef {
 public:
  virtual ~JavaObjectRef() = default;
};
using JavaObject = std::shared_ptr<JavaObjectRef>;

using JavaBytes = std::vector<uint8_t>;

// What a value is; the order is the order of JavaValue's alternatives.
enum class JavaType { kVoid, kNull, kBoolean, kInt, kLong, kFloat, kDouble, kString, kBytes, kObject };

// One argument or result. Texts are UTF-8 on our side whether Java sees a String or a
// byte[]; the method's signature decides which, and a value that does not fit the
// signature fails the call before Java runs.
class JavaValue {
 public:
  JavaValue() = default;  // void
  static JavaValue null() { return JavaValue(Data(std::in_place_index<1>, nullptr)); }
  static JavaValue boolean(bool v) { return JavaValue(Data(std::in_place_index<2>, v)); }
  static JavaValue integer(int32_t v) { return JavaValue(Data(std::in_place_index<3>, v)); }
  static JavaValue longInteger(int64_t v) { return JavaValue(Data(std::in_place_index<4>, v)); }
  static JavaValue floating(float v) { return JavaValue(Data(std::in_place_index<5>, v)); }
  static JavaValue doubleFloat(double v) { return JavaValue(Data(std::in_place_index<6>, v)); }
  static JavaValue string(std::string utf8) { return JavaValue(Data(std::in_place_index<7>, std::move(utf8))); }
  static JavaValue bytes(JavaBytes b) { return JavaValue(Data(std::in_place_index<8>, std::move(b))); }
  // The bytes of a text without its terminating zero: how texts travel as "[B".
  static JavaValue textBytes(std::string_view text) {
    return bytes(JavaBytes(text.begin(), text.end()));
  }
  static JavaValue object(JavaObject o) {
    if (!o) return null();
    return JavaValue(Data(std::in_place_index<9>, std::move(o)));
  }

  JavaType type() const { return static_cast<JavaType>(data_.index()); }
  bool isNull() const { return type() == JavaType::kNull; }

  // Each gives the zero value (false, 0, empty) when the value is of another type, so a
  // failed call reads as "false, 0 or an empty text".
  bool asBool() const { return get<2>(); }
  int32_t asInt() const { return get<3>(); }
  int64_t asLong() const { return get<4>(); }
  float asFloat() const { return get<5>(); }
  double asDouble() const { return get<6>(); }
  std::string asString() const { return get<7>(); }
  JavaBytes asBytes() const { return get<8>(); }
  // Bytes read back as text (a "[B" result that carries UTF-8).
  std::string asBytesText() const {
    const auto* b = std::get_if<8>(&data_);
    return b ? std::string(b->begin(), b->end()) : std::string();
  }
  JavaObject asObject() const { return get<9>(); }

  // Short readable form for logs and test failures, e.g. int(5), string("abc").
  std::string describe() const;

  bool operator==(const JavaValue& other) const { return data_ == other.data_; }
  bool operator!=(const JavaValue& other) const { return !(*this == other); }

 private:
  using Data = std::variant<std::monostate, std::nullptr_t, bool, int32_t, int64_t, float, double,
                            std::string, JavaBytes, JavaObject>;
  explicit JavaValue(Data d) : data_(std::move(d)) {}
  template <size_t I>
  std::variant_alternative_t<I, Data> get() const {
    const auto* p = std::get_if<I>(&data_);
    return p ? *p : std::variant_alternative_t<I, Data>{};
  }
  Data data_;
};

enum class JavaCallStatus {
  kOk,
  kNoMethod,      // class or method not found (with this signature, static or not)
  kThrew,         // Java threw; the exception was described to the log and cleared
  kBadArguments,  // malformed signature, or arguments that do not fit it; Java not called
  kNoVm,          // no VM, or the thread could not be attached
};

struct JavaResult {
  JavaCallStatus status = JavaCallStatus::kNoVm;
  JavaValue value;  // the method's result when status is kOk (void for "V")

  bool ok() const { return status == JavaCallStatus::kOk; }
  static JavaResult success(JavaValue v) { return {JavaCallStatus::kOk, std::move(v)}; }
  static JavaResult failure(JavaCallStatus s) { return {s, JavaValue()}; }
};

const char* describe(JavaCallStatus status);

class JavaHost {
 public:
  virtual ~JavaHost() = default;

  // Attaches the calling thread to the VM (a no-op when it is attached already).
  virtual bool attachCurrentThread() = 0;
  // Detaches a thread that attachCurrentThread attached; a thread that was attached
  // before (the Java main thread) stays attached.
  virtual void detachCurrentThread() = 0;

  // Calls a static method: className in slash form ("org/zelmgame/android/ZelmGameSDK"),
  // signature in JNI form ("([B[BF)V").
  virtual JavaResult callStatic(const std::string& className, const std::string& method,
                                const std::string& signature,
                                const std::vector<JavaValue>& args = {}) = 0;
  // Calls an instance method on an object an earlier call returned.
  virtual JavaResult callMethod(const JavaObject& target, const std::string& method,
                                const std::string& signature,
                                const std::vector<JavaValue>& args = {}) = 0;
};

// The stored host: null until start-up stores the VM (or a test installs one).
JavaHost* javaHost();

// Stores host as the process's host and returns the one it replaces. The caller keeps
// ownership. Start-up stores the VM once; tests swap hosts in and out.
JavaHost* setJavaHost(JavaHost* host);

// Calls through the stored host; without one the call fails with kNoVm.
JavaResult callStaticJava(const std::string& className, const std::string& method,
                          const std::string& signature, const std::vector<JavaValue>& args = {});
JavaResult callJavaMethod(const JavaObject& target, const std::string& method,
                          const std::string& signature, const std::vector<JavaValue>& args = {});

// The one log line for a Java exception a call ran into, written by every host.
void logJavaException(const std::string& where, const std::string& description);

}  // namespace platform::jni
