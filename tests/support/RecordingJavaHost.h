#pragma once
// A Java host for tests: records every call, answers as configured, can lack methods or
// throw, and counts attach/detach. Install it as the stored host with ScopedJavaHost.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/jni/JavaHost.h"

namespace testsupport {

struct RecordedCall {
  std::string className;  // for an instance call, the class of the target object
  std::string object;     // the target's label; empty for a static call
  std::string method;
  std::string signature;
  std::vector<platform::jni::JavaValue> args;
  platform::jni::JavaCallStatus status = platform::jni::JavaCallStatus::kOk;
};

class RecordingJavaHost : public platform::jni::JavaHost {
 public:
  using Answer = std::function<platform::jni::JavaValue(const RecordedCall&)>;

  // Unconfigured methods exist and answer the zero value of their result type (void,
  // false, 0, null).
  void answer(const std::string& className, const std::string& method, platform::jni::JavaValue value);
  void answer(const std::string& className, const std::string& method, Answer answer);
  // The method is missing: calls fail with kNoMethod, as a missing Java method does.
  void lack(const std::string& className, const std::string& method);
  // The whole class is missing.
  void lackClass(const std::string& className);
  // The method throws: calls fail with kThrew and the description is logged as the real
  // host logs it.
  void throwFrom(const std::string& className, const std::string& method, std::string description);

  // An object of className for instance calls (and for answers that return objects).
  platform::jni::JavaObject newObject(const std::string& className, const std::string& label);

  std::vector<RecordedCall> calls() const;
  std::vector<RecordedCall> calls(const std::string& method) const;
  void clearCalls();

  bool attachCurrentThread() override;
  void detachCurrentThread() override;
  platform::jni::JavaResult callStatic(const std::string& className, const std::string& method,
                                       const std::string& signature,
                                       const std::vector<platform::jni::JavaValue>& args) override;
  platform::jni::JavaResult callMethod(const platform::jni::JavaObject& target, const std::string& method,
                                       const std::string& signature,
                                       const std::vector<platform::jni::JavaValue>& args) override;

  std::atomic<int> attaches{0};
  std::atomic<int> detaches{0};

 private:
  struct Behaviour {
    enum Kind { kAnswer, kLack, kThrow } kind = kAnswer;
    Answer answer;
    std::string description;
  };
  platform::jni::JavaResult call(RecordedCall record);

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, Behaviour> behaviours_;
  std::vector<std::string> lackedClasses_;
  std::vector<RecordedCall> calls_;
};

}  // namespace testsupport
