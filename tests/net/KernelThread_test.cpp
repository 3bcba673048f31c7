#include "net/KernelThread.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/jni/JavaHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedJavaHost.h"

TEST(KernelThread, WithoutStoredVmLogsAndDoesNotRun) {
  ASSERT_EQ(platform::jni::javaHost(), nullptr);
  testsupport::LogCapture capture;
  bool ran = false;
  bool started = true;
  std::thread t([&] { started = RunAttachedKernelThread([&] { ran = true; }); });
  t.join();
  EXPECT_FALSE(started);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(capture.contains("log: not init android env"));
}

TEST(KernelThread, AttachesForTheBodyAndDetachesAfter) {
  testsupport::ScopedJavaHost java;
  int attachesSeen = -1;
  std::thread t([&] {
    RunAttachedKernelThread([&] { attachesSeen = java.host().attaches; });
  });
  t.join();
  EXPECT_EQ(attachesSeen, 1);
  EXPECT_EQ(java.host().detaches, 1);
}
