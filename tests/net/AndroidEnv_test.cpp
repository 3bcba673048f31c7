// initAndroidEnv and kernel-thread attachment over a stand-in VM: JNI's own function
// tables, filled with the few entries these paths use, so the attach rules can be checked
// without starting a JVM (and under ThreadSanitizer).
#include "net/AndroidEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "net/KernelThread.h"
#include "platform/jni/JavaHost.h"
#include "platform/jni/JvmJavaHost.h"
#include "tests/support/LogCapture.h"

namespace {

std::atomic<int> g_attaches{0};
std::atomic<int> g_detaches{0};
std::atomic<bool> g_attachFails{false};
thread_local bool t_attached = false;
JNIEnv* g_threadEnv = nullptr;

jint JNICALL fakeGetEnv(JavaVM*, void** env, jint) {
  *env = t_attached ? g_threadEnv : nullptr;
  return t_attached ? JNI_OK : JNI_EDETACHED;
}
jint JNICALL fakeAttach(JavaVM*, void** env, void*) {
  if (g_attachFails) return JNI_ERR;
  ++g_attaches;
  t_attached = true;
  *env = g_threadEnv;
  return JNI_OK;
}
jint JNICALL fakeDetach(JavaVM*) {
  ++g_detaches;
  t_attached = false;
  return JNI_OK;
}

struct FakeVm {
  JNIInvokeInterface_ table{};
  JavaVM_ vm{};
  FakeVm() {
    table.GetEnv = &fakeGetEnv;
    table.AttachCurrentThread = &fakeAttach;
    table.DetachCurrentThread = &fakeDetach;
    vm.functions = &table;
  }
};
FakeVm g_firstVm;
FakeVm g_secondVm;

JavaVM* g_answerVm = nullptr;
jint JNICALL fakeGetJavaVM(JNIEnv*, JavaVM** vm) {
  *vm = g_answerVm;
  return JNI_OK;
}

// An environment whose GetJavaVM answers vm.
struct FakeEnv {
  JNINativeInterface_ table{};
  JNIEnv_ env{};
  explicit FakeEnv() {
    table.GetJavaVM = &fakeGetJavaVM;
    env.functions = &table;
  }
};

void storeFirstVm() {
  static FakeEnv env;
  g_threadEnv = &env.env;
  g_answerVm = &g_firstVm.vm;
  initAndroidEnv(&env.env);
}

class AndroidEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    storeFirstVm();
    g_attaches = 0;
    g_detaches = 0;
    g_attachFails = false;
  }
};

TEST(AndroidEnvStore, KeepsTheFirstVmAndReturnsOneEveryTime) {
  JavaVM* before = platform::jni::storedJavaVm();
  EXPECT_EQ(initAndroidEnv(nullptr), 1);
  EXPECT_EQ(platform::jni::storedJavaVm(), before);

  FakeEnv env;
  g_answerVm = &g_firstVm.vm;
  EXPECT_EQ(initAndroidEnv(&env.env), 1);
  EXPECT_EQ(platform::jni::storedJavaVm(), &g_firstVm.vm);
  ASSERT_NE(platform::jni::storedJvmHost(), nullptr);
  EXPECT_EQ(platform::jni::javaHost(), platform::jni::storedJvmHost());

  g_answerVm = &g_secondVm.vm;
  EXPECT_EQ(initAndroidEnv(&env.env), 1);
  EXPECT_EQ(platform::jni::storedJavaVm(), &g_firstVm.vm);
  EXPECT_EQ(platform::jni::storedJvmHost()->vm(), &g_firstVm.vm);
}

TEST_F(AndroidEnv, AKernelThreadIsAttachedWhileItsBodyRuns) {
  bool attachedInBody = false;
  bool attachedAfter = true;
  bool ran = false;
  std::thread t([&] {
    ran = RunAttachedKernelThread([&] { attachedInBody = t_attached; });
    attachedAfter = t_attached;
  });
  t.join();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(attachedInBody);
  EXPECT_FALSE(attachedAfter);
  EXPECT_EQ(g_attaches, 1);
  EXPECT_EQ(g_detaches, 1);
}

TEST_F(AndroidEnv, AThreadAttachedBeforeIsLeftAttached) {
  bool attachedAfter = false;
  std::thread t([&] {
    t_attached = true;  // a Java thread calling into native code
    RunAttachedKernelThread([] {});
    attachedAfter = t_attached;
  });
  t.join();
  EXPECT_TRUE(attachedAfter);
  EXPECT_EQ(g_attaches, 0);
  EXPECT_EQ(g_detaches, 0);
}

TEST_F(AndroidEnv, ANestedRunDetachesOnlyWhenTheOuterBodyEnds) {
  bool attachedAfterInner = false;
  std::thread t([&] {
    RunAttachedKernelThread([&] {
      RunAttachedKernelThread([] {});
      attachedAfterInner = t_attached;
    });
  });
  t.join();
  EXPECT_TRUE(attachedAfterInner);
  EXPECT_EQ(g_attaches, 1);
  EXPECT_EQ(g_detaches, 1);
}

TEST_F(AndroidEnv, AThreadTheVmRefusesDoesNotRunAndItsOwnerHears) {
  g_attachFails = true;
  testsupport::LogCapture log;
  bool ran = false;
  bool started = true;
  std::thread t([&] { started = RunAttachedKernelThread([&] { ran = true; }); });
  t.join();
  EXPECT_FALSE(started);
  EXPECT_FALSE(ran);
  EXPECT_EQ(g_detaches, 0);
  EXPECT_TRUE(log.contains("log: not init android env"));
}

TEST_F(AndroidEnv, ManyKernelThreadsAttachAndDetachOnce) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 16; ++i) threads.emplace_back([] { RunAttachedKernelThread([] {}); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_attaches, 16);
  EXPECT_EQ(g_detaches, 16);
}

}  // namespace
