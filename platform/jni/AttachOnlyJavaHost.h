#pragma once
// A host with no Java behind it: threads "attach" and every call fails as a missing
// method. Benchmarks and tools use it where kernel threads need a stored VM.
#include "platform/jni/JavaHost.h"

namespace platform::jni {

class AttachOnlyJavaHost : public JavaHost {
 public:
  bool attachCurrentThread() override { return true; }
  void detachCurrentThread() override {}
  JavaResult callStatic(const std::string&, const std::string&, const std::string&,
                        const std::vector<JavaValue>&) override {
    return JavaResult::failure(JavaCallStatus::kNoMethod);
  }
  JavaResult callMethod(const JavaObject&, const std::string&, const std::string&,
                        const std::vector<JavaValue>&) override {
    return JavaResult::failure(JavaCallStatus::kNoMethod);
  }
};

}  // namespace platform::jni
