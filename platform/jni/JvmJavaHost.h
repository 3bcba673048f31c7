#pragma once
// The real Java host over the process's JavaVM.
#include <jni.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/jni/JavaHost.h"

namespace platform::jni {

class JvmJavaHost : public JavaHost {
 public:
  explicit JvmJavaHost(JavaVM* vm);
  ~JvmJavaHost() override;
  JvmJavaHost(const JvmJavaHost&) = delete;
  JvmJavaHost& operator=(const JvmJavaHost&) = delete;

  JavaVM* vm() const { return vm_; }

  bool attachCurrentThread() override;
  void detachCurrentThread() override;
  // A call from a thread that is not attached attaches it for the call only.
  JavaResult callStatic(const std::string& className, const std::string& method,
                        const std::string& signature, const std::vector<JavaValue>& args) override;
  JavaResult callMethod(const JavaObject& target, const std::string& method,
                        const std::string& signature, const std::vector<JavaValue>& args) override;

  // Keeps a class as a global reference. A thread attached from native code finds only
  // system classes through FindClass, so the application's classes are cached at load
  // time, on a thread that sees them (JNI_OnLoad's). Logs and returns false when the
  // class is not found.
  bool cacheClass(JNIEnv* env, const std::string& name);
  // The same for a class the caller already holds (one from a class loader of its own).
  bool cacheClass(JNIEnv* env, const std::string& name, jclass cls);

  // Wraps a reference Java handed to native code (takes its own global reference).
  JavaObject wrap(JNIEnv* env, jobject object);
  // The JNI reference inside an object this host made; null for anything else.
  static jobject jniObject(const JavaObject& object);

 private:
  struct Invocation;
  jclass findClass(JNIEnv* env, const std::string& name);
  JavaResult invoke(JNIEnv* env, Invocation& call);

  JavaVM* vm_;
  std::mutex mutex_;
  std::map<std::string, jclass> classes_;  // global references
};

// Keeps vm as the process's VM and installs a JvmJavaHost over it as the stored host.
// Only the first VM is kept: later calls return false and change nothing. This is what
// JNI_OnLoad calls.
bool storeJavaVm(JavaVM* vm);

// The kept VM and its host; null before storeJavaVm. Never cleared.
JavaVM* storedJavaVm();
JvmJavaHost* storedJvmHost();

}  // namespace platform::jni
