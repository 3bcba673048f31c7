// libgame.so in a real JVM, loaded by the stand-in activity with System.load as the
// device does: the load entry, every exported native and every Java method the core
// calls, with the exact bytes that cross. The core is reached only through the library.
// One JVM per process: ctest runs each case in its own; the "Bare" cases start it over
// classes that lack every method the core calls.
#include <dlfcn.h>
#include <unistd.h>
#include <jni.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/FBClass.h"
#include "app/Notices.h"
#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"
#include "app/ZelmGameSDK.h"
#include "app/ZelmWebView.h"
#include "config/ClientSettings.h"
#include "platform/engine/Director.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/jni/JvmJavaHost.h"
#include "tests/support/LogCapture.h"

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
std::string g_classes;

bool clearPending() {
  if (!g_env->ExceptionCheck()) return false;
  g_env->ExceptionDescribe();
  g_env->ExceptionClear();
  return true;
}

jclass appClass(const char* name) {
  jclass cls = g_env->FindClass(name);
  clearPending();
  return cls;
}

// What the stand-in classes recorded since the last call.
std::string takeRecord() {
  jclass record = appClass("org/zelmgame/android/HostRecord");
  if (!record) return "?";
  jmethodID take = g_env->GetStaticMethodID(record, "take", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(g_env->CallStaticObjectMethod(record, take));
  clearPending();
  const char* chars = text ? g_env->GetStringUTFChars(text, nullptr) : nullptr;
  std::string out = chars ? chars : "";
  if (chars) g_env->ReleaseStringUTFChars(text, chars);
  g_env->DeleteLocalRef(record);
  return out;
}

void setStaticString(const char* cls, const char* field, const char* value) {
  jclass c = appClass(cls);
  jfieldID f = g_env->GetStaticFieldID(c, field, "Ljava/lang/String;");
  g_env->SetStaticObjectField(c, f, value ? g_env->NewStringUTF(value) : nullptr);
  clearPending();
}

void setStaticBytes(const char* cls, const char* field, const std::vector<jbyte>& bytes) {
  jclass c = appClass(cls);
  jfieldID f = g_env->GetStaticFieldID(c, field, "[B");
  jbyteArray a = g_env->NewByteArray(static_cast<jsize>(bytes.size()));
  g_env->SetByteArrayRegion(a, 0, static_cast<jsize>(bytes.size()), bytes.data());
  g_env->SetStaticObjectField(c, f, a);
  clearPending();
}

// Starts the JVM over `classes` and has the activity load the core; false when this
// process already runs a JVM over other classes.
bool startJvm(const std::string& classes) {
  if (g_vm) return g_classes == classes;
  g_classes = classes;
  std::string classPath = "-Djava.class.path=" + classes;
  std::vector<JavaVMOption> options = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-Xmx128m"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args) != JNI_OK) return false;
  jclass activity = appClass("org/zelmgame/android/GameActivity");
  if (!activity) return false;
  jmethodID load = g_env->GetStaticMethodID(activity, "loadCore", "(Ljava/lang/String;)V");
  g_env->CallStaticVoidMethod(activity, load, g_env->NewStringUTF(ZG_GAME_LIBRARY));
  return !clearPending();
}

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!startJvm(classes())) {
      GTEST_SKIP() << "this process already runs a JVM over other classes";
    }
    engine::declareUiThread();
    CZelmGameSDK::ResetDebugFlag();
    takeRecord();
  }
  void TearDown() override {
    if (g_env) {
      EXPECT_FALSE(g_env->ExceptionCheck()) << "a Java exception was left pending";
    }
  }
  virtual std::string classes() const = 0;
};

class JvmCore : public CoreFixture {
  std::string classes() const override { return ZG_JAVA_CLASSES; }
};

class JvmBare : public CoreFixture {
  std::string classes() const override { return ZG_BARE_CLASSES; }
};

const char kMixed[] = "h\xC3\xA9 \xE4\xB8\x96";  // hé 世: the UTF-8 bytes 68 C3 A9 20 E4 B8 96
const char kMixedHex[] = "hex:68C3A920E4B896";

TEST_F(JvmCore, TheLoadEntryKeepsTheVmAndAnswersJni14) {
  EXPECT_EQ(platform::jni::storedJavaVm(), g_vm);
  ASSERT_NE(platform::jni::storedJvmHost(), nullptr);
  using OnLoad = jint (*)(JavaVM*, void*);
  auto onLoad = reinterpret_cast<OnLoad>(dlsym(RTLD_DEFAULT, "JNI_OnLoad"));
  ASSERT_NE(onLoad, nullptr) << "JNI_OnLoad is not exported";
  EXPECT_EQ(onLoad(g_vm, nullptr), JNI_VERSION_1_4);
  EXPECT_EQ(platform::jni::storedJavaVm(), g_vm);  // the first VM stays
}

TEST_F(JvmCore, EveryJavaCallCarriesItsExactBytes) {
  struct Case {
    std::function<void()> call;
    std::string recorded;
  };
  const std::string m = kMixedHex;
  const Case cases[] = {
      {[] { CZelmGameSDK::myCardPay(kMixed, "gold.100", 4.5f, "key"); },
       "ZelmGameSDK.myCardPay(" + m + ",hex:676F6C642E313030,4.5,hex:6B6579)"},
      {[] { CZelmGameSDK::brotherPay("a", "p", 1.25f); }, "ZelmGameSDK.daGeDaPay(hex:61,hex:70,1.25)"},
      {[] { CZelmGameSDK::friDayPay("a", "", 0.5f); }, "ZelmGameSDK.friDayPay(hex:61,hex:,0.5)"},
      {[] { CZelmGameSDK::GamePay("a", "p", 9.99f, "k", 7); }, "ZelmGameSDK.googlePay(hex:61,hex:70,9.99,hex:6B)"},
      {[] { CZelmGameSDK::googlePayQuery(); }, "ZelmGameSDK.googlePayQuery()"},
      {[] { CZelmGameSDK::ggPaytest(); }, "ZelmGameSDK.ggPayTest()"},
      {[] { EXPECT_TRUE(CZelmGameSDK::CopyString(kMixed)); }, "ZelmGameSDK.clipboard(" + m + ")"},
      {[] { EXPECT_TRUE(CZelmGameSDK::StartApp("pkg", "\x01\x00\x02", 3)); },
       "ZelmGameSDK.StartApp(hex:706B67,hex:010002,3)"},
      {[] { EXPECT_TRUE(CZelmGameSDK::IsExistApk("/a.apk")); }, "ZelmGameSDK.isExistApk(hex:2F612E61706B)"},
      {[] { EXPECT_TRUE(CZelmGameSDK::InstallApk("/a.apk")); }, "ZelmGameSDK.installApk(hex:2F612E61706B)"},
      {[] { CZelmGameSDK::UpdateApp("u", "/g/"); }, "ZelmGameSDK.onUpdateApk(hex:75,hex:2F672F)"},
      {[] { EXPECT_EQ(CZelmGameSDK::GetVersionName(), "1.0.0"); }, "ZelmGameSDK.getVersionName()"},
      {[] { EXPECT_EQ(CZelmGameSDK::GetDeviceID(), "desktop-host"); }, "ZelmGameSDK.getDeviceID()"},
      {[] { EXPECT_EQ(CZelmGameSDK::GetPhoneNumber(), ""); }, "ZelmGameSDK.getPhoneNumber()"},
      {[] { EXPECT_TRUE(CZelmGameSDK::CallPhone("123")); }, "ZelmGameSDK.callPhone(hex:313233)"},
      {[] { EXPECT_FALSE(CZelmGameSDK::IsDebug()); }, "ZelmGameSDK.getAPKSign()"},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(takeRecord(), c.recorded);
  }
}

TEST_F(JvmCore, TheInfoBlockIsMeasuredThenCopied) {
  setStaticBytes("org/zelmgame/android/ZelmGameSDK", "infoParam", {1, 2, 3, -1});
  int length = 0;
  EXPECT_FALSE(CZelmGameSDK::GetInfoParam(nullptr, length));
  EXPECT_EQ(length, 4);
  EXPECT_EQ(takeRecord(), "ZelmGameSDK.getInfoParam(false)");
  char buffer[8] = {};
  length = 0;
  EXPECT_TRUE(CZelmGameSDK::GetInfoParam(buffer, length));
  EXPECT_EQ(length, 4);
  EXPECT_EQ(std::memcmp(buffer, "\x01\x02\x03\xFF", 4), 0);
  EXPECT_EQ(takeRecord(), "ZelmGameSDK.getInfoParam(false)\nZelmGameSDK.getInfoParam(true)");
}

TEST_F(JvmCore, AssetCopiesFallBackToTheEnginesPath) {
  engine::FileUtils::instance()->setAssetRoot("/tmp/");
  EXPECT_EQ(CZelmGameSDK::saveFileFromAssetsToCache("x.png"), engine::FileUtils::instance()->fullPathFor("x.png"));
  setStaticString("org/zelmgame/android/ZelmGameSDK", "cacheFolder", "/cache/");
  EXPECT_EQ(CZelmGameSDK::saveFileFromAssetsToCache("x.png"), "/cache/x.png");
}

TEST_F(JvmCore, TheDevelopmentCertificateMakesADebugBuildForTheRun) {
  testsupport::LogCapture log;
  CZelmGameSDK::DebugLog("trace %d", 1);
  EXPECT_FALSE(log.contains("trace 1"));
  setStaticString("org/zelmgame/android/ZelmGameSDK", "apkSign", zg::settings::kDevelopmentCertificate);
  EXPECT_TRUE(CZelmGameSDK::IsDebug());
  setStaticString("org/zelmgame/android/ZelmGameSDK", "apkSign", "");
  takeRecord();
  EXPECT_TRUE(CZelmGameSDK::IsDebug());  // remembered: Java is not asked again
  EXPECT_EQ(takeRecord(), "");
  CZelmGameSDK::DebugLog("trace %d", 2);
  EXPECT_TRUE(log.contains("trace 2"));
}

TEST_F(JvmCore, APaymentResultIsPostedWithItsFourBytes) {
  struct Catcher {
    std::vector<CUINotificationBuffer*> got;
    void on(engine::Object* o) { got.push_back(dynamic_cast<CUINotificationBuffer*>(o)); }
  } catcher;
  auto* centre = CUINotificationCenter::getInstance();
  centre->addObserver(&catcher, &Catcher::on, notice::kPayCallback, nullptr);
  testsupport::LogCapture log;
  jclass sdk = appClass("org/zelmgame/android/ZelmGameSDK");
  jmethodID pay = g_env->GetStaticMethodID(sdk, "onPayCallBack", "(I)V");
  for (jint result : {-1, 0}) {
    g_env->CallStaticVoidMethod(sdk, pay, result);
    ASSERT_FALSE(clearPending());
  }
  centre->scheduleSelector(0);
  ASSERT_EQ(catcher.got.size(), 2u);
  ASSERT_NE(catcher.got[0], nullptr);
  EXPECT_EQ(catcher.got[0]->type, 1);
  EXPECT_EQ(catcher.got[0]->value, -1LL);
  ASSERT_EQ(catcher.got[0]->size, 4u);
  EXPECT_EQ(std::memcmp(catcher.got[0]->data, "\xFF\xFF\xFF\xFF", 4), 0);
  EXPECT_EQ(catcher.got[1]->value, 0LL);
  EXPECT_EQ(std::memcmp(catcher.got[1]->data, "\0\0\0\0", 4), 0);
  for (auto* b : catcher.got) b->release();
  centre->removeAllObservers(&catcher);
  EXPECT_TRUE(log.contains("exit java"));
}

TEST_F(JvmCore, TheOtherNativesAnswerWithoutTouchingTheUi) {
  testsupport::LogCapture log;
  jclass sdk = appClass("org/zelmgame/android/ZelmGameSDK");
  jmethodID trade = g_env->GetStaticMethodID(sdk, "ReturnTradeNo", "(Ljava/lang/String;)V");
  g_env->CallStaticVoidMethod(sdk, trade, g_env->NewStringUTF("T-20261230-0001"));
  EXPECT_FALSE(clearPending());
  EXPECT_TRUE(log.contains("exit java"));
  EXPECT_FALSE(log.contains("T-20261230-0001")) << "a receipt reached the log";

  jmethodID url = g_env->GetStaticMethodID(sdk, "ReturnUrl", "()Ljava/lang/String;");
  auto answer = static_cast<jstring>(g_env->CallStaticObjectMethod(sdk, url));
  EXPECT_FALSE(clearPending());
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(g_env->GetStringUTFLength(answer), 0);  // no one is logged on

  jclass module = appClass("org/zelmgame/android/PayModule");
  for (const char* name : {"onPayCallBack", "onRLogon"}) {
    g_env->CallStaticVoidMethod(module, g_env->GetStaticMethodID(module, name, "(I)V"), 3);
    EXPECT_FALSE(clearPending()) << name;
  }
}

TEST_F(JvmCore, TheWebViewIsPlacedInFramePixels) {
  auto& director = engine::Director::instance();
  director.openView("probe", engine::Size(960, 540));
  director.setDesignSize(engine::Size(1920, 1080), engine::FitPolicy::ExactFit);
  CZelmWebView* view = CZelmWebView::getInstance();
  ASSERT_NE(view, nullptr);
  view->showWebView(nullptr, 1, 2, 3, 4);
  EXPECT_EQ(takeRecord(), "");
  view->showWebView("https://example.invalid/p", 100, 200, 300, 401);
  EXPECT_EQ(takeRecord(), "ZelmWebView.displayWebView(50,100,150,200)\nZelmWebView.updateURL(https://example.invalid/p)");
  view->updateURL("u");
  view->removeWebView();
  view->openWebBrowser(zg::settings::kStorePageAddress);
  EXPECT_EQ(takeRecord(), std::string("ZelmWebView.updateURL(u)\nZelmWebView.removeWebView()\nZelmWebView.gotoStore(") +
                              zg::settings::kStorePageAddress + ")");
  CZelmWebView::destroyInstance();  // its destructor removes the page
  engine::Director::instance().tick(0);  // the frame's pool lets go of its last count
  EXPECT_EQ(takeRecord(), "ZelmWebView.removeWebView()");
}

TEST_F(JvmCore, TheSocialLogOnIsPolledAndItsIdNeverLogged) {
  char folder[] = "/tmp/zg_jvm_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  engine::FileUtils::instance()->setWritablePath(std::string(folder) + "/");
  engine::UserDefault::destroyInstance();
  engine::UserDefault::instance()->setBoolForKey("fbStatus", false);
  testsupport::LogCapture log;
  FBClass fb;
  fb.logIn();
  EXPECT_TRUE(fb.isFBCanceled());  // the desktop has no social network
  EXPECT_EQ(fb.getFBID(), "");
  fb.logOut();
  EXPECT_EQ(takeRecord(),
            "GameActivity.loginFB()\nGameActivity.isFBCanceled()\nGameActivity.getFBID()\nGameActivity.logoutFB()");
  EXPECT_FALSE(engine::UserDefault::instance()->getBoolForKey("fbStatus"));

  setStaticString("org/zelmgame/android/GameActivity", "fbId", "fb-778899");
  EXPECT_EQ(fb.getFBID(), "fb-778899");
  EXPECT_EQ(fb.getFBName(), "fb-778899");
  EXPECT_TRUE(engine::UserDefault::instance()->getBoolForKey("fbStatus"));
  EXPECT_FALSE(log.contains("fb-778899")) << "the social id reached the log";
  const std::string file = engine::UserDefault::instance()->filePath();
  engine::UserDefault::destroyInstance();
  std::remove(file.c_str());
  rmdir(folder);
}

TEST_F(JvmBare, MissingMethodsGiveFalseZeroOrEmptyAndClearTheException) {
  testsupport::LogCapture log;
  CZelmGameSDK::myCardPay("a", "p", 1, "k");
  CZelmGameSDK::GamePay("a", "p", 1, "k", 0);
  EXPECT_TRUE(log.contains("jni:sendMsgToTimeLine is null"));
  EXPECT_FALSE(CZelmGameSDK::CopyString("x"));
  EXPECT_FALSE(CZelmGameSDK::StartApp("p", "d", 1));
  EXPECT_FALSE(CZelmGameSDK::IsExistApk("p"));
  EXPECT_FALSE(CZelmGameSDK::InstallApk("p"));
  CZelmGameSDK::UpdateApp("u", "g");
  EXPECT_EQ(CZelmGameSDK::GetVersionName(), "");
  EXPECT_EQ(CZelmGameSDK::GetDeviceID(), "");
  EXPECT_EQ(CZelmGameSDK::GetPhoneNumber(), "");
  int length = 5;
  char buffer[4] = {};
  EXPECT_TRUE(CZelmGameSDK::GetInfoParam(buffer, length));
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(CZelmGameSDK::IsDebug());
  EXPECT_FALSE(g_env->ExceptionCheck());

  CZelmWebView* view = CZelmWebView::getInstance();
  view->showWebView("u", 0, 0, 1, 1);
  view->openWebBrowser("u");
  view->removeWebView();
  for (const char* line : {"jni:displayWebView is undefined.", "jni:updateURL is undefined.",
                           "jni:gotoStore is undefined.", "jni:removeWebView is undefined."})
    EXPECT_TRUE(log.contains(line)) << line;

  FBClass fb;
  EXPECT_EQ(fb.getFBID(), "");
  EXPECT_FALSE(fb.isFBCanceled());
  fb.logIn();
  for (const char* line : {"Call getFBID fail!!", "Call isFBCanceled fail!!", "Call Function fail!!"})
    EXPECT_TRUE(log.contains(line)) << line;
  EXPECT_FALSE(g_env->ExceptionCheck());
}

}  // namespace
