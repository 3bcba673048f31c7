#pragma once
// The log-on scene's world for a test: the assets, a scratch writable folder, the
// recording Java host, the lobby root with its log-on sink, and servers on loopback
// only (the version file is asked of the test's own content server or of a closed port).
#include <functional>
#include <string>

#include "app/GameLobby.h"
#include "app/lib/LobbyRoot.h"
#include "config/AppContext.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/Screen.h"
#include "tests/support/Wait.h"
#include "ui/PopupLayer.h"

namespace lobbytest {

class LogonFixture : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    endpoints().contentBase = "http://127.0.0.1:1/";
    endpoints().slotBase = "http://127.0.0.1:1/";
    endpoints().logonHost = "127.0.0.1";
    endpoints().logonPort = 1;
    java.host().answer("org/zelmgame/android/ZelmGameSDK", "getVersionName",
                       platform::jni::JavaValue::string("2.3.4"));
    drainQueue();
  }
  void TearDown() override {
    StopLobbyRoot();
    AppFixture::TearDown();
  }

  static zg::Endpoints& endpoints() { return zg::appContext().endpoints; }
  // Frames on the manual clock until `done`; the servers answer in real time meanwhile.
  bool until(const std::function<bool()>& done) {
    return testsupport::waitUntil(done, [this] { clock.frame(); });
  }
  // The same with frames of no length, so the wait does not move the clock: for a test
  // that counts seconds after an answer (a loaded machine would otherwise run the
  // lobby's timers ahead by the frames it took the answer to come).
  bool answered(const std::function<bool()>& done) {
    return testsupport::waitUntil(done, [this] {
      clock.longFrame(0);
      CUINotificationCenter::getInstance()->scheduleSelector(0);  // its timer does not run at 0 s
    });
  }
  static bool lobbyRunning() {
    engine::Scene* running = engine::Director::instance().runningScene();
    return running && running->childByName("LobbyScene") && !engine::Director::instance().inTransition();
  }

  // The lobby root, built as start-up builds it (after the endpoints are set).
  void startLobby() { StartLobbyRoot(); }
  CGameLogonSink* sink() { return LobbyLogonSink(); }

  static bool screenShows(const std::string& fragment) {
    return testsupport::dumpScreen().find(fragment) != std::string::npos;
  }

  testsupport::ScopedJavaHost java;
};

}  // namespace lobbytest
