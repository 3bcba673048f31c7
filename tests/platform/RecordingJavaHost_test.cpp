// The recording host stands in for the VM in most tests, so it must fail where the real
// host fails: a call it accepted that the JVM would refuse hides a bug until the device.
#include "tests/support/RecordingJavaHost.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedJavaHost.h"

using platform::jni::callJavaMethod;
using platform::jni::callStaticJava;
using platform::jni::JavaCallStatus;
using platform::jni::JavaType;
using platform::jni::JavaValue;

namespace {
const std::string kSdk = "org/zelmgame/android/ZelmGameSDK";
}

TEST(RecordingJavaHost, RecordsCallsAndAnswersAsConfigured) {
  testsupport::ScopedJavaHost java;
  java.host().answer(kSdk, "getVersionName", JavaValue::string("1.2.3"));
  java.host().answer(kSdk, "clipboard", [](const testsupport::RecordedCall& call) {
    return JavaValue::boolean(call.args[0].asBytesText() == "copy me");
  });

  EXPECT_EQ(callStaticJava(kSdk, "getVersionName", "()Ljava/lang/String;").value, JavaValue::string("1.2.3"));
  EXPECT_TRUE(callStaticJava(kSdk, "clipboard", "([B)Z", {JavaValue::textBytes("copy me")}).value.asBool());
  EXPECT_FALSE(callStaticJava(kSdk, "clipboard", "([B)Z", {JavaValue::textBytes("other")}).value.asBool());
  ASSERT_TRUE(callStaticJava(kSdk, "googlePay", "([B[BF[B)V",
                             {JavaValue::textBytes("acct"), JavaValue::textBytes("p1"), JavaValue::floating(0.99f),
                              JavaValue::textBytes("key")})
                  .ok());

  auto calls = java.host().calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[3].className, kSdk);
  EXPECT_EQ(calls[3].method, "googlePay");
  EXPECT_EQ(calls[3].signature, "([B[BF[B)V");
  EXPECT_EQ(calls[3].args[2], JavaValue::floating(0.99f));
  EXPECT_EQ(calls[3].status, JavaCallStatus::kOk);
  EXPECT_EQ(java.host().calls("clipboard").size(), 2u);
}

TEST(RecordingJavaHost, UnconfiguredMethodsAnswerTheZeroOfTheirResult) {
  testsupport::ScopedJavaHost java;
  struct Case {
    const char* signature;
    JavaValue expected;
  };
  const Case cases[] = {
      {"()V", JavaValue()},
      {"()Z", JavaValue::boolean(false)},
      {"()I", JavaValue::integer(0)},
      {"()F", JavaValue::floating(0)},
      {"()Ljava/lang/String;", JavaValue::null()},  // Java returned nothing, not ""
      {"(Z)[B", JavaValue::null()},
  };
  for (const auto& c : cases) {
    std::vector<JavaValue> args;
    if (std::string(c.signature) == "(Z)[B") args.push_back(JavaValue::boolean(false));
    auto r = callStaticJava(kSdk, "anything", c.signature, args);
    EXPECT_TRUE(r.ok()) << c.signature;
    EXPECT_EQ(r.value, c.expected) << c.signature;
  }
}

TEST(RecordingJavaHost, FailsWhereTheRealHostFails) {
  testsupport::ScopedJavaHost java;
  testsupport::LogCapture log;
  java.host().lack(kSdk, "getAPKSign");
  java.host().lackClass("org/zelmgame/android/ZelmWebView");
  java.host().throwFrom(kSdk, "installApk", "java.lang.SecurityException: not allowed");

  struct Case {
    std::string cls, method, signature;
    std::vector<JavaValue> args;
    JavaCallStatus status;
  };
  const Case cases[] = {
      {kSdk, "getAPKSign", "()Ljava/lang/String;", {}, JavaCallStatus::kNoMethod},
      {"org/zelmgame/android/ZelmWebView", "getZelmWebView", "()Ljava/lang/Object;", {}, JavaCallStatus::kNoMethod},
      {kSdk, "installApk", "([B)Z", {JavaValue::textBytes("a.apk")}, JavaCallStatus::kThrew},
      // A text passed as String where Java takes "[B", a missing argument, a bad signature.
      {kSdk, "clipboard", "([B)Z", {JavaValue::string("text")}, JavaCallStatus::kBadArguments},
      {kSdk, "StartApp", "([B[BI)Z", {JavaValue::textBytes("p"), JavaValue::textBytes("d")},
       JavaCallStatus::kBadArguments},
      {kSdk, "clipboard", "([B)", {JavaValue::textBytes("text")}, JavaCallStatus::kBadArguments},
  };
  for (const auto& c : cases) {
    auto r = callStaticJava(c.cls, c.method, c.signature, c.args);
    EXPECT_EQ(r.status, c.status) << c.method << c.signature;
    EXPECT_EQ(r.value.type(), JavaType::kVoid) << c.method;
  }
  EXPECT_TRUE(log.contains("java.lang.SecurityException: not allowed"));
  // Every attempt is on record, with how it ended.
  auto calls = java.host().calls();
  ASSERT_EQ(calls.size(), std::size(cases));
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].status, cases[i].status) << i;
}

TEST(RecordingJavaHost, AnswerOfTheWrongTypeFailsTheTestThatSetItUp) {
  testsupport::RecordingJavaHost host;
  host.answer(kSdk, "isExistApk", JavaValue::string("yes"));
  EXPECT_NONFATAL_FAILURE(host.callStatic(kSdk, "isExistApk", "([B)Z", {JavaValue::textBytes("a")}),
                          "isExistApk");
}

TEST(RecordingJavaHost, InstanceCallsGoToTheObjectsItMade) {
  testsupport::ScopedJavaHost java;
  auto view = java.host().newObject("org/zelmgame/android/ZelmWebView", "web view");
  java.host().answer("org/zelmgame/android/ZelmWebView", "getZelmWebView", JavaValue::object(view));

  auto got = callStaticJava("org/zelmgame/android/ZelmWebView", "getZelmWebView", "()Ljava/lang/Object;");
  ASSERT_EQ(got.value.type(), JavaType::kObject);
  EXPECT_TRUE(callJavaMethod(got.value.asObject(), "displayWebView", "(IIII)V",
                             {JavaValue::integer(1), JavaValue::integer(2), JavaValue::integer(3),
                              JavaValue::integer(4)})
                  .ok());
  EXPECT_EQ(callJavaMethod(nullptr, "removeWebView", "()V").status, JavaCallStatus::kBadArguments);

  auto calls = java.host().calls("displayWebView");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].object, "web view");
  EXPECT_EQ(calls[0].className, "org/zelmgame/android/ZelmWebView");
  EXPECT_EQ(calls[0].args[3], JavaValue::integer(4));
}

TEST(RecordingJavaHost, ScopedHostIsTheStoredVmUntilItGoes) {
  platform::jni::JavaHost* before = platform::jni::javaHost();
  {
    testsupport::ScopedJavaHost java;
    EXPECT_EQ(platform::jni::javaHost(), &java.host());
    {
      testsupport::ScopedJavaHost inner;
      EXPECT_EQ(platform::jni::javaHost(), &inner.host());
    }
    EXPECT_EQ(platform::jni::javaHost(), &java.host());
  }
  EXPECT_EQ(platform::jni::javaHost(), before);
  EXPECT_EQ(callStaticJava(kSdk, "getDeviceID", "()Ljava/lang/String;").status, JavaCallStatus::kNoVm);
}

TEST(RecordingJavaHost, RecordsCallsFromManyThreads) {
  testsupport::ScopedJavaHost java;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) callStaticJava(kSdk, "add", "(I)I", {JavaValue::integer(t)});
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(java.host().calls("add").size(), 400u);
}
