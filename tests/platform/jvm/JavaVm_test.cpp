// The Java host over a real JVM started in this process with the stand-in Java classes.
// A JVM can be created once per process; ctest runs each case in a process of its own.
#include <jni.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/AndroidEnv.h"
#include "net/KernelThread.h"
#include "platform/jni/JavaHost.h"
#include "platform/jni/JniText.h"
#include "platform/jni/JvmJavaHost.h"
#include "tests/support/LogCapture.h"

using platform::jni::callJavaMethod;
using platform::jni::callStaticJava;
using platform::jni::JavaBytes;
using platform::jni::JavaCallStatus;
using platform::jni::JavaResult;
using platform::jni::JavaType;
using platform::jni::JavaValue;

namespace {

const std::string kProbe = "org/zelmgame/android/JavaHostProbe";

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;  // the thread that created the VM: attached before us

// Everything the JVM prints goes through here, so -Xcheck:jni warnings (unchecked
// exceptions, too many local references) reach the test.
std::mutex g_outputMutex;
std::string g_output;

extern "C" jint captureJvmOutput(FILE* stream, const char* format, va_list args) {
  char buffer[2048];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::fputs(buffer, stream ? stream : stderr);
  std::lock_guard<std::mutex> lock(g_outputMutex);
  g_output += buffer;
  return n;
}

std::string takeJvmOutput() {
  std::lock_guard<std::mutex> lock(g_outputMutex);
  std::string out;
  out.swap(g_output);
  return out;
}

// Loads the probe through a class loader of its own, as an application class is on
// Android: a thread attached from native code cannot find it with FindClass.
jclass loadProbeClass(JNIEnv* env) {
  auto failed = [env] {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
  };
  jclass fileCls = env->FindClass("java/io/File");
  jclass uriCls = env->FindClass("java/net/URI");
  jclass urlCls = env->FindClass("java/net/URL");
  jclass loaderCls = env->FindClass("java/net/URLClassLoader");
  if (failed()) return nullptr;
  jobject file = env->NewObject(fileCls, env->GetMethodID(fileCls, "<init>", "(Ljava/lang/String;)V"),
                                env->NewStringUTF(ZG_PROBE_CLASSES));
  if (failed()) return nullptr;
  jobject uri = env->CallObjectMethod(file, env->GetMethodID(fileCls, "toURI", "()Ljava/net/URI;"));
  if (failed()) return nullptr;
  jobject url = env->CallObjectMethod(uri, env->GetMethodID(uriCls, "toURL", "()Ljava/net/URL;"));
  if (failed()) return nullptr;
  jobjectArray urls = env->NewObjectArray(1, urlCls, url);
  if (failed()) return nullptr;
  jobject loader = env->NewObject(loaderCls, env->GetMethodID(loaderCls, "<init>", "([Ljava/net/URL;)V"), urls);
  if (failed()) return nullptr;
  jmethodID loadClass = env->GetMethodID(loaderCls, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  jstring name = env->NewStringUTF("org.zelmgame.android.JavaHostProbe");
  if (failed()) return nullptr;
  auto cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
  if (failed()) return nullptr;
  for (jobject local : {static_cast<jobject>(fileCls), static_cast<jobject>(uriCls), static_cast<jobject>(urlCls),
                        static_cast<jobject>(loaderCls), file, uri, url, static_cast<jobject>(urls), loader,
                        static_cast<jobject>(name)})
    env->DeleteLocalRef(local);
  return cls;
}

// Natives the probe calls back, converting with the helpers exported natives use.
std::string g_callbackText;
JavaBytes g_callbackBytes;

jstring JNICALL onText(JNIEnv* env, jclass, jstring text) {
  g_callbackText = platform::jni::utf8FromJava(env, text);
  return platform::jni::newJavaString(env, "native saw: " + g_callbackText);
}

jint JNICALL onBytes(JNIEnv* env, jclass, jbyteArray data) {
  g_callbackBytes = platform::jni::bytesFromJava(env, data);
  return static_cast<jint>(g_callbackBytes.size());
}

class JavaVm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (g_vm) return;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);

    // Start-up as the application does it: keep the VM, then cache the classes while on
    // a thread that sees them.
    ASSERT_EQ(initAndroidEnv(g_env), 1);
    jclass probe = loadProbeClass(g_env);
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(platform::jni::storedJvmHost(), nullptr);
    ASSERT_TRUE(platform::jni::storedJvmHost()->cacheClass(g_env, kProbe, probe));
    JNINativeMethod natives[] = {
        {const_cast<char*>("onText"), const_cast<char*>("(Ljava/lang/String;)Ljava/lang/String;"),
         reinterpret_cast<void*>(&onText)},
        {const_cast<char*>("onBytes"), const_cast<char*>("([B)I"), reinterpret_cast<void*>(&onBytes)},
    };
    ASSERT_EQ(g_env->RegisterNatives(probe, natives, 2), JNI_OK);
    g_env->DeleteLocalRef(probe);
  }

  void SetUp() override {
    ASSERT_NE(g_vm, nullptr);
    takeJvmOutput();
  }

  void TearDown() override {
    EXPECT_FALSE(g_env->ExceptionCheck()) << "a Java exception was left pending";
    EXPECT_EQ(takeJvmOutput(), "") << "the JVM reported a JNI misuse";
  }

  static JavaResult probe(const std::string& method, const std::string& sig, std::vector<JavaValue> args = {}) {
    return callStaticJava(kProbe, method, sig, args);
  }
  static int probeCalls() { return probe("calls", "()I").value.asInt(); }
};

JavaValue text(const std::string& s) { return JavaValue::string(s); }
JavaValue bytes(const std::string& s) { return JavaValue::textBytes(s); }

struct StaticCase {
  const char* method;
  const char* signature;
  std::vector<JavaValue> args;
  JavaValue expected;
};

TEST_F(JavaVm, StaticCallsCarryEveryKindOfValueBothWays) {
  const std::string mixed = "h\xC3\xA9llo \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80";  // hello, 世界, an emoji
  const std::string withZero("a\0b", 3);
  const StaticCase cases[] = {
      {"echo", "(Ljava/lang/String;)Ljava/lang/String;", {text(mixed)}, text(mixed)},
      {"echo", "(Ljava/lang/String;)Ljava/lang/String;", {text(withZero)}, text(withZero)},
      {"echo", "(Ljava/lang/String;)Ljava/lang/String;", {text("")}, text("")},
      // Malformed UTF-8 reaches Java as U+FFFD, never as garbage.
      {"echo", "(Ljava/lang/String;)Ljava/lang/String;", {text("x\xFFy")}, text("x\xEF\xBF\xBDy")},
      // UTF-16 units on the Java side: the emoji is a surrogate pair.
      {"units", "(Ljava/lang/String;)I", {text("\xF0\x9F\x98\x80")}, JavaValue::integer(2)},
      {"isNull", "(Ljava/lang/String;)Z", {JavaValue::null()}, JavaValue::boolean(true)},
      {"nothing", "()Ljava/lang/String;", {}, JavaValue::null()},
      {"add", "(II)I", {JavaValue::integer(-7), JavaValue::integer(3)}, JavaValue::integer(-4)},
      {"add", "(II)I", {JavaValue::integer(INT32_MAX), JavaValue::integer(1)}, JavaValue::integer(INT32_MIN)},
      {"not", "(Z)Z", {JavaValue::boolean(true)}, JavaValue::boolean(false)},
      {"not", "(Z)Z", {JavaValue::boolean(false)}, JavaValue::boolean(true)},
      {"twice", "(J)J", {JavaValue::longInteger(1LL << 40)}, JavaValue::longInteger(1LL << 41)},
      {"half", "(F)F", {JavaValue::floating(4.99f)}, JavaValue::floating(4.99f / 2)},
      {"third", "(D)D", {JavaValue::doubleFloat(3.0)}, JavaValue::doubleFloat(1.0)},
      {"length", "([B)I", {bytes(mixed)}, JavaValue::integer(static_cast<int32_t>(mixed.size()))},
      {"length", "([B)I", {bytes("")}, JavaValue::integer(0)},
      {"length", "([B)I", {JavaValue::null()}, JavaValue::integer(-1)},
      {"reverse", "([B)[B", {JavaValue::bytes({0, 1, 0xFF})}, JavaValue::bytes({0xFF, 1, 0})},
      {"noBytes", "()[B", {}, JavaValue::null()},
      // Texts as "[B" are the UTF-8 bytes without a terminator, both ways.
      {"decode", "([B)Ljava/lang/String;", {bytes(mixed)}, text(mixed)},
      {"encode", "(Ljava/lang/String;)[B", {text(mixed)}, bytes(mixed)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + c.signature);
    JavaResult r = probe(c.method, c.signature, c.args);
    ASSERT_EQ(r.status, JavaCallStatus::kOk);
    EXPECT_EQ(r.value, c.expected) << r.value.describe() << " != " << c.expected.describe();
  }
}

TEST_F(JavaVm, VoidCallsRunTheirSideEffects) {
  ASSERT_TRUE(probe("pay", "([B[BF[B)V",
                    {bytes("acct"), bytes("gold.100"), JavaValue::floating(4.5f), bytes("k\xC3\xA9y")})
                  .ok());
  JavaResult r = probe("remembered", "()Ljava/lang/String;");
  EXPECT_EQ(r.value.type(), JavaType::kString);
  EXPECT_EQ(r.value.asString(), "acct|gold.100|4.5|k\xC3\xA9y");
}

TEST_F(JavaVm, InstanceCallsReachTheSameObject) {
  JavaResult made = probe("create", "(Ljava/lang/String;)Ljava/lang/Object;", {text("desk")});
  ASSERT_TRUE(made.ok());
  ASSERT_EQ(made.value.type(), JavaType::kObject);
  platform::jni::JavaObject desk = made.value.asObject();

  EXPECT_EQ(callJavaMethod(desk, "name", "()Ljava/lang/String;").value, text("desk"));
  EXPECT_EQ(callJavaMethod(desk, "accumulate", "(I)I", {JavaValue::integer(5)}).value, JavaValue::integer(5));
  EXPECT_EQ(callJavaMethod(desk, "accumulate", "(I)I", {JavaValue::integer(7)}).value, JavaValue::integer(12));
  // An object goes back to Java as itself.
  EXPECT_EQ(probe("nameOf", "(Ljava/lang/Object;)Ljava/lang/String;", {JavaValue::object(desk)}).value, text("desk"));
  // A static method is not an instance method, and the other way round.
  EXPECT_EQ(callJavaMethod(desk, "create", "(Ljava/lang/String;)Ljava/lang/Object;", {text("x")}).status,
            JavaCallStatus::kNoMethod);
  EXPECT_EQ(probe("name", "()Ljava/lang/String;").status, JavaCallStatus::kNoMethod);
}

TEST_F(JavaVm, ObjectsOutliveTheirThreadAndAreReleasedAnywhere) {
  platform::jni::JavaObject held;
  std::thread maker([&] {
    RunAttachedKernelThread([&] {
      held = probe("create", "(Ljava/lang/String;)Ljava/lang/Object;", {text("kept")}).value.asObject();
    });
  });
  maker.join();
  ASSERT_TRUE(held);
  EXPECT_EQ(callJavaMethod(held, "name", "()Ljava/lang/String;").value, text("kept"));
  // Released on a thread that was never attached: the host attaches it for that.
  std::thread releaser([h = std::move(held)]() mutable { h.reset(); });
  releaser.join();
}

TEST_F(JavaVm, AJavaExceptionIsDescribedClearedAndFailsTheCall) {
  testsupport::LogCapture log;
  int before = probeCalls();
  JavaResult r = probe("fail", "(Ljava/lang/String;)V", {text("pay channel down")});
  EXPECT_EQ(r.status, JavaCallStatus::kThrew);
  EXPECT_EQ(probeCalls(), before + 1);  // Java ran
  EXPECT_FALSE(g_env->ExceptionCheck());
  EXPECT_TRUE(log.contains("java.lang.IllegalStateException: pay channel down")) << "not described";
  EXPECT_TRUE(log.contains(kProbe + ".fail(Ljava/lang/String;)V"));

  r = probe("failOnZero", "(I)I", {JavaValue::integer(0)});
  EXPECT_EQ(r.status, JavaCallStatus::kThrew);
  EXPECT_EQ(r.value.asInt(), 0);
  EXPECT_TRUE(log.contains("java.lang.ArithmeticException"));

  JavaResult made = probe("create", "(Ljava/lang/String;)Ljava/lang/Object;", {text("fixed")});
  EXPECT_EQ(callJavaMethod(made.value.asObject(), "rename", "(Ljava/lang/String;)V", {text("y")}).status,
            JavaCallStatus::kThrew);
  EXPECT_TRUE(log.contains("java.lang.UnsupportedOperationException: fixed name fixed"));

  // The next call works as if nothing had happened.
  EXPECT_EQ(probe("add", "(II)I", {JavaValue::integer(1), JavaValue::integer(2)}).value, JavaValue::integer(3));
}

TEST_F(JavaVm, AMissingClassOrMethodFailsCleanly) {
  struct Missing {
    std::string cls, method, signature;
    std::vector<JavaValue> args;
  };
  const std::vector<JavaValue> twoInts = {JavaValue::integer(1), JavaValue::integer(2)};
  const Missing cases[] = {
      {kProbe, "noSuchMethod", "()V", {}},
      {kProbe, "add", "(IIJ)I", {JavaValue::integer(1), JavaValue::integer(2), JavaValue::longInteger(3)}},
      {kProbe, "add", "(II)J", twoInts},  // the name exists, not with this result
      {kProbe, "accumulate", "(I)I", {JavaValue::integer(1)}},  // an instance method called as static
      {"org/zelmgame/android/NoSuchClass", "add", "(II)I", twoInts},
  };
  testsupport::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls + "." + c.method + c.signature);
    JavaResult r = callStaticJava(c.cls, c.method, c.signature, c.args);
    EXPECT_EQ(r.status, JavaCallStatus::kNoMethod);
    EXPECT_EQ(r.value.type(), JavaType::kVoid);
    EXPECT_FALSE(g_env->ExceptionCheck());
  }
  // A missing method is the caller's to report; the host adds no exception line of its own.
  EXPECT_FALSE(log.contains("exception"));
  EXPECT_TRUE(probe("not", "(Z)Z", {JavaValue::boolean(true)}).ok());
}

TEST_F(JavaVm, ArgumentsThatDoNotFitTheSignatureNeverReachJava) {
  struct Bad {
    const char* method;
    const char* signature;
    std::vector<JavaValue> args;
  };
  const Bad cases[] = {
      {"echo", "(Ljava/lang/String;)Ljava/lang/String;", {}},
      {"echo", "(Ljava/lang/String;)Ljava/lang/String;", {bytes("text as bytes")}},
      {"add", "(II)I", {JavaValue::integer(1)}},
      {"add", "(II)I", {JavaValue::integer(1), JavaValue::longInteger(2)}},
      {"add", "(II)I", {JavaValue::integer(1), JavaValue::null()}},
      {"add", "(II", {JavaValue::integer(1), JavaValue::integer(2)}},
      {"add", "(II)I;", {JavaValue::integer(1), JavaValue::integer(2)}},
  };
  int before = probeCalls();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + c.signature);
    EXPECT_EQ(probe(c.method, c.signature, c.args).status, JavaCallStatus::kBadArguments);
  }
  EXPECT_EQ(probeCalls(), before);
  EXPECT_EQ(callJavaMethod(nullptr, "name", "()Ljava/lang/String;").status, JavaCallStatus::kBadArguments);
}

TEST_F(JavaVm, AKernelThreadAttachesCallsThroughTheCachedClassAndDetaches) {
  bool findClassSawProbe = true;
  JavaResult echoed;
  jint envDuring = JNI_EDETACHED;
  jint envAfter = JNI_OK;
  bool ran = false;
  std::thread worker([&] {
    ran = RunAttachedKernelThread([&] {
      JNIEnv* env = nullptr;
      envDuring = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
      if (envDuring != JNI_OK) return;
      // What makes the cache necessary: FindClass here sees only system classes.
      jclass found = env->FindClass(kProbe.c_str());
      findClassSawProbe = found != nullptr;
      if (env->ExceptionCheck()) env->ExceptionClear();
      if (found) env->DeleteLocalRef(found);
      echoed = probe("echo", "(Ljava/lang/String;)Ljava/lang/String;", {text("from the socket thread")});
    });
    JNIEnv* env = nullptr;
    envAfter = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  });
  worker.join();
  EXPECT_TRUE(ran);
  EXPECT_EQ(envDuring, JNI_OK);
  EXPECT_FALSE(findClassSawProbe);
  EXPECT_EQ(echoed.status, JavaCallStatus::kOk);
  EXPECT_EQ(echoed.value, text("from the socket thread"));
  EXPECT_EQ(envAfter, JNI_EDETACHED);
}

TEST_F(JavaVm, AThreadAttachedBeforeUsStaysAttached) {
  // The thread that made the VM plays the Java main thread here.
  bool ran = RunAttachedKernelThread([] {
    EXPECT_TRUE(probe("not", "(Z)Z", {JavaValue::boolean(false)}).value.asBool());
  });
  EXPECT_TRUE(ran);
  JNIEnv* env = nullptr;
  EXPECT_EQ(g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
  EXPECT_EQ(env, g_env);
}

TEST_F(JavaVm, ALongLivedAttachedThreadFreesItsLocalReferences) {
  // A native-attached thread never returns to Java, so a reference a call forgot would
  // pile up until -Xcheck:jni complains (TearDown reads its output).
  constexpr int kRounds = 2000;
  struct Seen {
    bool ran = false;
    bool attached = false;
    bool detachedAfter = false;
    int echoed = 0, reversed = 0, created = 0, threw = 0, missing = 0;
  } seen;
  const int before = probeCalls();
  std::thread worker([&seen] {
    seen.ran = RunAttachedKernelThread([&seen] {
      JNIEnv* env = nullptr;
      seen.attached = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK &&
                      env != nullptr && env != g_env;
      for (int i = 0; i < kRounds; ++i) {
        seen.echoed += probe("echo", "(Ljava/lang/String;)Ljava/lang/String;", {text("tick")}).value == text("tick");
        seen.reversed += probe("reverse", "([B)[B", {bytes("abc")}).value == bytes("cba");
        seen.created += probe("create", "(Ljava/lang/String;)Ljava/lang/Object;", {text("t")}).ok();
        seen.threw += probe("fail", "(Ljava/lang/String;)V", {text("again")}).status == JavaCallStatus::kThrew;
        seen.missing += probe("noSuchMethod", "()V").status == JavaCallStatus::kNoMethod;
      }
    });
    JNIEnv* env = nullptr;
    seen.detachedAfter = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED;
  });
  worker.join();
  EXPECT_TRUE(seen.ran);
  EXPECT_TRUE(seen.attached) << "the thread had a JNIEnv of its own";
  EXPECT_TRUE(seen.detachedAfter);
  EXPECT_EQ(seen.echoed, kRounds);
  EXPECT_EQ(seen.reversed, kRounds);
  EXPECT_EQ(seen.created, kRounds);
  EXPECT_EQ(seen.threw, kRounds);
  EXPECT_EQ(seen.missing, kRounds);
  EXPECT_EQ(probeCalls(), before + 2 * kRounds) << "echo and fail reached Java every round";
}

TEST_F(JavaVm, JniMisuseReachesTheTest) {
  // The check above is only worth something when the JVM's warnings do reach us.
  JNIEnv* env = g_env;
  jclass string = env->FindClass("java/lang/String");
  jmethodID valueOf = env->GetStaticMethodID(string, "valueOf", "(I)Ljava/lang/String;");
  jobject s = env->CallStaticObjectMethod(string, valueOf, 5);
  env->GetStringLength(static_cast<jstring>(s));  // no ExceptionCheck first: -Xcheck:jni warns
  env->ExceptionCheck();
  env->DeleteLocalRef(s);
  env->DeleteLocalRef(string);
  EXPECT_NE(takeJvmOutput().find("WARNING"), std::string::npos);
}

TEST_F(JavaVm, NativeCallbacksConvertTextsAndBytes) {
  const std::string mixed = "\xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80";
  JavaResult r = probe("callBack", "(Ljava/lang/String;)Ljava/lang/String;", {text(mixed)});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(g_callbackText, mixed);
  EXPECT_EQ(r.value, text("native saw: " + mixed));

  r = probe("callBackBytes", "([B)I", {JavaValue::bytes({1, 2, 3, 0})});
  EXPECT_EQ(r.value, JavaValue::integer(4));
  EXPECT_EQ(g_callbackBytes, (JavaBytes{1, 2, 3, 0}));
}

// A JNIEnv whose only working entry answers GetJavaVM with another VM.
JavaVM* g_otherVm = reinterpret_cast<JavaVM*>(0x1000);
jint JNICALL otherGetJavaVM(JNIEnv*, JavaVM** vm) {
  *vm = g_otherVm;
  return JNI_OK;
}

TEST_F(JavaVm, InitAndroidEnvKeepsTheFirstVm) {
  ASSERT_EQ(platform::jni::storedJavaVm(), g_vm);
  ASSERT_EQ(platform::jni::javaHost(), platform::jni::storedJvmHost());

  JNINativeInterface_ table{};
  table.GetJavaVM = &otherGetJavaVM;
  JNIEnv_ otherEnv{};
  otherEnv.functions = &table;

  EXPECT_EQ(initAndroidEnv(&otherEnv), 1);
  EXPECT_EQ(initAndroidEnv(g_env), 1);
  EXPECT_EQ(initAndroidEnv(nullptr), 1);
  EXPECT_EQ(platform::jni::storedJavaVm(), g_vm);
  EXPECT_EQ(platform::jni::storedJvmHost()->vm(), g_vm);
  EXPECT_EQ(platform::jni::javaHost(), platform::jni::storedJvmHost());
}

}  // namespace
