// The Java bridge over the recording host: the development-build test, the trace lines
// it gates, and the payment result's notification.
#include <jni.h>

#include <gtest/gtest.h>

#include <cstring>

#include "app/Notices.h"
#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"
#include "app/ZelmGameSDK.h"
#include "config/ClientSettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedJavaHost.h"

// Drives CZelmGameSDK against a recorded Java host, so each test scripts what Java answers and
// then reads back the calls made or the lines logged. The debug decision is kept between calls,
// which is why the fixture clears it both before and after a test. The last test runs the opposite
// direction: Java's payment callback is called directly as a plain function, and its result is
// followed through the notification center to an observer.
extern "C" void Java_org_zelmgame_android_ZelmGameSDK_onPayCallBack(JNIEnv*, jclass, jint);

namespace {

using platform::jni::JavaValue;

const std::string kSdk = zg::settings::kJavaSdkClass;

class JavaBridgeTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CZelmGameSDK::ResetDebugFlag();
  }
  void TearDown() override {
    CZelmGameSDK::ResetDebugFlag();
    CUINotificationCenter::destroyAtExit();
    EngineFixture::TearDown();
  }
  testsupport::ScopedJavaHost java;
};

TEST_F(JavaBridgeTest, OnlyTheDevelopmentCertificateMakesADebugBuild) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},  // an empty signature matches nothing
      {"30820", false},
      {zg::settings::kDevelopmentCertificate, true},
  };
  for (const auto& c : cases) {
    // A remembered decision would hide the next signature, so the flag is cleared before each new
    // answer.
    CZelmGameSDK::ResetDebugFlag();
    java.host().answer(kSdk, "getAPKSign", JavaValue::string(c.first));
    EXPECT_EQ(CZelmGameSDK::IsDebug(), c.second) << c.first;
  }
  java.host().lack(kSdk, "getAPKSign");
  CZelmGameSDK::ResetDebugFlag();
  // With no Java method to ask, the answer falls back to a release build.
  EXPECT_FALSE(CZelmGameSDK::IsDebug());
}

TEST_F(JavaBridgeTest, AReleaseBuildTracesNothingAndAsksJavaOncePerLine) {
  testsupport::LogCapture log;
  java.host().answer(kSdk, "getAPKSign", JavaValue::string("release"));
  CZelmGameSDK::DebugLog("OnTime %d", 1);
  CZelmGameSDK::DebugLog("OnTime %d", 2);
  EXPECT_FALSE(log.contains("OnTime"));
  // A negative answer is not kept: two lines, two queries.
  EXPECT_EQ(java.host().calls("getAPKSign").size(), 2u);

  java.host().answer(kSdk, "getAPKSign", JavaValue::string(zg::settings::kDevelopmentCertificate));
  CZelmGameSDK::DebugLog("OnTime %d", 3);
  CZelmGameSDK::DebugLog("OnTime %d", 4);
  EXPECT_TRUE(log.contains("OnTime 3"));
  EXPECT_TRUE(log.contains("OnTime 4"));
  // The third line asks again and gets the development certificate; the fourth relies on that, so
  // the total is 3, not 4.
  EXPECT_EQ(java.host().calls("getAPKSign").size(), 3u) << "a positive answer is remembered";
}

TEST_F(JavaBridgeTest, AMissingVersionNameIsEmpty) {
  java.host().lack(kSdk, "getVersionName");
  EXPECT_EQ(CZelmGameSDK::GetVersionName(), "");
  EXPECT_EQ("td" + CZelmGameSDK::GetVersionName(), "td");
}

TEST_F(JavaBridgeTest, TextsTravelAsTheirBytesWithoutTerminator) {
  CZelmGameSDK::myCardPay("acc\xC3\xA9", "p1", 4.99f, "k");
  auto calls = java.host().calls("myCardPay");
  ASSERT_EQ(calls.size(), 1u);
  // In JNI notation [B is a byte array and F a float: three texts and the price, returning void.
  EXPECT_EQ(calls[0].signature, "([B[BF[B)V");
  ASSERT_EQ(calls[0].args.size(), 4u);
  // The accented letter takes two bytes, so the array has five elements, with no closing zero.
  EXPECT_EQ(calls[0].args[0], JavaValue::bytes({'a', 'c', 'c', 0xC3, 0xA9}));
  EXPECT_EQ(calls[0].args[2], JavaValue::floating(4.99f));
}

TEST_F(JavaBridgeTest, AMissingPaymentMethodIsLogged) {
  testsupport::LogCapture log;
  java.host().lack(kSdk, "googlePay");
  CZelmGameSDK::GamePay("a", "p", 1, "k", 3);
  EXPECT_TRUE(log.contains("jni:sendMsgToTimeLine is null"));
}

TEST_F(JavaBridgeTest, APaymentResultOfMinusOnePostsAllBitsSet) {
  struct Catcher {
    CUINotificationBuffer* got = nullptr;
    // The cast leaves got null if the object is of another type, which the assertion below
    // reports.
    void on(engine::Object* o) { got = dynamic_cast<CUINotificationBuffer*>(o); }
  } catcher;
  CUINotificationCenter::getInstance()->addObserver(&catcher, &Catcher::on, notice::kPayCallback, nullptr);
  Java_org_zelmgame_android_ZelmGameSDK_onPayCallBack(nullptr, nullptr, -1);
  // The observer is checked only after the center has been stepped.
  CUINotificationCenter::getInstance()->scheduleSelector(0);
  ASSERT_NE(catcher.got, nullptr);
  EXPECT_EQ(catcher.got->type, 1);
  // Widening the 32-bit -1 keeps its sign, giving 64 set bits; a zero-extended value would be
  // 0xFFFFFFFF. The payload stays at four bytes.
  EXPECT_EQ(static_cast<unsigned long long>(catcher.got->value), ~0ULL);
  ASSERT_EQ(catcher.got->size, 4u);
  EXPECT_EQ(std::memcmp(catcher.got->data, "\xFF\xFF\xFF\xFF", 4), 0);
  catcher.got->release();
  // The center was given the address of a local object, so it must be removed before the test
  // returns.
  CUINotificationCenter::getInstance()->removeAllObservers(&catcher);
}

}  // namespace
