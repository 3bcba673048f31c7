#include "platform/jni/JvmJavaHost.h"

#include <atomic>

#include "platform/jni/JavaSignature.h"
#include "platform/jni/JniText.h"
#include "platform/log/AndroidLog.h"

namespace platform::jni {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// How this thread came to be attached: by attachCurrentThread (then we detach it when the
// last matching detach comes) or before us (then we never detach it). One VM per process,
// so this need not be kept per host.
struct ThreadAttachment {
  int depth = 0;
  bool ours = false;
};
thread_local ThreadAttachment t_attachment;

// The calling thread's environment for one call, attaching the thread for the call when
// it is not attached.
class CallEnv {
 public:
  explicit CallEnv(JavaVM* vm) : vm_(vm) {
    jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env_), kJniVersion);
    if (rc == JNI_EDETACHED) {
      if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK)
        attached_ = true;
      else
        env_ = nullptr;
    } else if (rc != JNI_OK) {
      env_ = nullptr;
    }
  }
  ~CallEnv() {
    if (attached_) vm_->DetachCurrentThread();
  }
  CallEnv(const CallEnv&) = delete;
  CallEnv& operator=(const CallEnv&) = delete;
  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

class JvmObject : public JavaObjectRef {
 public:
  JvmObject(JavaVM* vm, jobject ref) : vm_(vm), ref_(ref) {}
  ~JvmObject() override {
    CallEnv env(vm_);
    if (env.get()) env.get()->DeleteGlobalRef(ref_);
  }
  jobject ref() const { return ref_; }

 private:
  JavaVM* vm_;
  jobject ref_;
};

void logLine(const std::string& line) { platform::log::write(platform::log::kWarn, "jni", line.c_str()); }

std::mutex g_storeMutex;
std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<JvmJavaHost*> g_jvmHost{nullptr};

}  // namespace

struct JvmJavaHost::Invocation {
  const std::string* className = nullptr;  // static call
  jobject target = nullptr;                // instance call
  const std::string& method;
  const std::string& signature;
  const std::vector<JavaValue>& args;
  JavaSignature parsed;
  std::string where() const {
    return (className ? *className : std::string("object")) + "." + method + signature;
  }
};

JvmJavaHost::JvmJavaHost(JavaVM* vm) : vm_(vm) {}

JvmJavaHost::~JvmJavaHost() {
  CallEnv env(vm_);
  if (!env.get()) return;
  for (auto& entry : classes_) env.get()->DeleteGlobalRef(entry.second);
}

bool JvmJavaHost::attachCurrentThread() {
  JNIEnv* env = nullptr;
  jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (rc == JNI_EDETACHED) {
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return false;
    t_attachment.ours = true;
  } else if (rc != JNI_OK) {
    return false;
  }
  ++t_attachment.depth;
  return true;
}

void JvmJavaHost::detachCurrentThread() {
  if (t_attachment.depth == 0) return;
  if (--t_attachment.depth == 0 && t_attachment.ours) {
    t_attachment.ours = false;
    vm_->DetachCurrentThread();
  }
}

bool JvmJavaHost::cacheClass(JNIEnv* env, const std::string& name) {
  jclass local = env->FindClass(name.c_str());
  if (!local) {
    env->ExceptionClear();
    logLine("jni: class not found: " + name);
    return false;
  }
  bool cached = cacheClass(env, name, local);
  env->DeleteLocalRef(local);
  return cached;
}

bool JvmJavaHost::cacheClass(JNIEnv* env, const std::string& name, jclass cls) {
  if (!cls) return false;
  auto global = static_cast<jclass>(env->NewGlobalRef(cls));
  if (!global) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  auto [it, inserted] = classes_.emplace(name, global);
  if (!inserted) {
    env->DeleteGlobalRef(it->second);
    it->second = global;
  }
  return true;
}

jclass JvmJavaHost::findClass(JNIEnv* env, const std::string& name) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = classes_.find(name);
    if (it != classes_.end()) return it->second;
  }
  // Not cached: this thread may still see it (the Java main thread does); keep it for
  // the threads that cannot.
  jclass local = env->FindClass(name.c_str());
  if (!local) {
    env->ExceptionClear();
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  if (!global) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  auto [it, inserted] = classes_.emplace(name, global);
  if (!inserted) env->DeleteGlobalRef(global);
  return it->second;
}

JavaObject JvmJavaHost::wrap(JNIEnv* env, jobject object) {
  if (!object) return nullptr;
  jobject global = env->NewGlobalRef(object);
  if (!global) return nullptr;
  return std::make_shared<JvmObject>(vm_, global);
}

jobject JvmJavaHost::jniObject(const JavaObject& object) {
  auto* ours = dynamic_cast<const JvmObject*>(object.get());
  return ours ? ours->ref() : nullptr;
}

JavaResult JvmJavaHost::callStatic(const std::string& className, const std::string& method,
                                   const std::string& signature, const std::vector<JavaValue>& args) {
  auto parsed = parseJavaSignature(signature);
  if (!parsed || !argumentsFit(*parsed, args)) return JavaResult::failure(JavaCallStatus::kBadArguments);
  Invocation call{&className, nullptr, method, signature, args, *parsed};
  CallEnv env(vm_);
  if (!env.get()) return JavaResult::failure(JavaCallStatus::kNoVm);
  return invoke(env.get(), call);
}

JavaResult JvmJavaHost::callMethod(const JavaObject& target, const std::string& method,
                                   const std::string& signature, const std::vector<JavaValue>& args) {
  jobject ref = jniObject(target);
  auto parsed = parseJavaSignature(signature);
  if (!ref || !parsed || !argumentsFit(*parsed, args)) return JavaResult::failure(JavaCallStatus::kBadArguments);
  Invocation call{nullptr, ref, method, signature, args, *parsed};
  CallEnv env(vm_);
  if (!env.get()) return JavaResult::failure(JavaCallStatus::kNoVm);
  return invoke(env.get(), call);
}

JavaResult JvmJavaHost::invoke(JNIEnv* env, Invocation& call) {
  // Every local reference of the call lives in this frame: threads attached from native
  // code never return to Java, so nothing else would free them.
  if (env->PushLocalFrame(static_cast<jint>(call.args.size()) + 8) != JNI_OK) {
    clearJavaException(env, call.where());
    return JavaResult::failure(JavaCallStatus::kThrew);
  }
  struct PopFrame {
    JNIEnv* env;
    ~PopFrame() { env->PopLocalFrame(nullptr); }
  } pop{env};

  jclass cls = nullptr;
  jmethodID id = nullptr;
  if (call.className) {
    cls = findClass(env, *call.className);
    if (cls) id = env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str());
  } else {
    cls = env->GetObjectClass(call.target);
    if (cls) id = env->GetMethodID(cls, call.method.c_str(), call.signature.c_str());
  }
  if (!id) {
    env->ExceptionClear();  // NoSuchMethodError: the caller decides what a missing method means
    return JavaResult::failure(JavaCallStatus::kNoMethod);
  }

  std::vector<jvalue> jargs(call.args.size());
  for (size_t i = 0; i < call.args.size(); ++i) {
    const JavaValue& v = call.args[i];
    jvalue& j = jargs[i];
    switch (call.parsed.params[i]) {
      case JavaType::kBoolean:
        j.z = v.asBool() ? JNI_TRUE : JNI_FALSE;
        break;
      case JavaType::kInt:
        j.i = v.asInt();
        break;
      case JavaType::kLong:
        j.j = v.asLong();
        break;
      case JavaType::kFloat:
        j.f = v.asFloat();
        break;
      case JavaType::kDouble:
        j.d = v.asDouble();
        break;
      case JavaType::kString:
        j.l = nullptr;
        if (!v.isNull() && !(j.l = newJavaString(env, v.asString())))
          return JavaResult::failure(JavaCallStatus::kThrew);
        break;
      case JavaType::kBytes: {
        j.l = nullptr;
        if (v.isNull()) break;
        JavaBytes b = v.asBytes();
        if (!(j.l = newJavaBytes(env, b.data(), b.size()))) return JavaResult::failure(JavaCallStatus::kThrew);
        break;
      }
      case JavaType::kObject:
        j.l = nullptr;
        if (!v.isNull() && !(j.l = jniObject(v.asObject())))
          return JavaResult::failure(JavaCallStatus::kBadArguments);
        break;
      default:
        return JavaResult::failure(JavaCallStatus::kBadArguments);
    }
  }

  const jvalue* a = jargs.data();
  jobject obj = call.target;
  jvalue r{};
  switch (call.parsed.result) {
    case JavaType::kVoid:
      obj ? env->CallVoidMethodA(obj, id, a) : env->CallStaticVoidMethodA(cls, id, a);
      break;
    case JavaType::kBoolean:
      r.z = obj ? env->CallBooleanMethodA(obj, id, a) : env->CallStaticBooleanMethodA(cls, id, a);
      break;
    case JavaType::kInt:
      r.i = obj ? env->CallIntMethodA(obj, id, a) : env->CallStaticIntMethodA(cls, id, a);
      break;
    case JavaType::kLong:
      r.j = obj ? env->CallLongMethodA(obj, id, a) : env->CallStaticLongMethodA(cls, id, a);
      break;
    case JavaType::kFloat:
      r.f = obj ? env->CallFloatMethodA(obj, id, a) : env->CallStaticFloatMethodA(cls, id, a);
      break;
    case JavaType::kDouble:
      r.d = obj ? env->CallDoubleMethodA(obj, id, a) : env->CallStaticDoubleMethodA(cls, id, a);
      break;
    default:
      r.l = obj ? env->CallObjectMethodA(obj, id, a) : env->CallStaticObjectMethodA(cls, id, a);
      break;
  }
  if (clearJavaException(env, call.where())) return JavaResult::failure(JavaCallStatus::kThrew);

  switch (call.parsed.result) {
    case JavaType::kVoid:
      return JavaResult::success(JavaValue());
    case JavaType::kBoolean:
      return JavaResult::success(JavaValue::boolean(r.z != JNI_FALSE));
    case JavaType::kInt:
      return JavaResult::success(JavaValue::integer(r.i));
    case JavaType::kLong:
      return JavaResult::success(JavaValue::longInteger(r.j));
    case JavaType::kFloat:
      return JavaResult::success(JavaValue::floating(r.f));
    case JavaType::kDouble:
      return JavaResult::success(JavaValue::doubleFloat(r.d));
    default:
      break;
  }
  if (!r.l) return JavaResult::success(JavaValue::null());
  if (call.parsed.result == JavaType::kString)
    return JavaResult::success(JavaValue::string(utf8FromJava(env, static_cast<jstring>(r.l))));
  if (call.parsed.result == JavaType::kBytes)
    return JavaResult::success(JavaValue::bytes(bytesFromJava(env, static_cast<jbyteArray>(r.l))));
  JavaObject held = wrap(env, r.l);
  return JavaResult::success(held ? JavaValue::object(held) : JavaValue::null());
}

bool storeJavaVm(JavaVM* vm) {
  if (!vm) return false;
  std::lock_guard<std::mutex> lock(g_storeMutex);
  if (g_vm.load()) return false;
  // Kept for the life of the process, like the VM itself.
  auto* host = new JvmJavaHost(vm);
  g_jvmHost.store(host);
  g_vm.store(vm);
  setJavaHost(host);
  return true;
}

JavaVM* storedJavaVm() { return g_vm.load(); }

JvmJavaHost* storedJvmHost() { return g_jvmHost.load(); }

}  // namespace platform::jni
