#pragma once
// The log-on scene's world for a test: the assets, a scratch writable folder, the
// recording Java host, the lobby root with its log-on sink, and servers on loopback
// only (the version file is asked of the test's own content server or of a closed port).
#include <chrono>
#include <string>
#include <thread>

#include "app/GameLobby.h"
#include "app/ServerEndpoints.h"
#include "app/UINotificationCenter.h"
#include "app/lib/LobbyRoot.h"
#include "lobby/LogonServices.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/ScreenProbe.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/UiFixture.h"
#include "ui/PopupLayer.h"

namespace lobbytest {

class LogonFixture : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::FileUtils::instance()->setWritablePath(data.path());
    engine::UserDefault::destroyInstance();
    serverEndpoints().contentBase = "http://127.0.0.1:1/";
    serverEndpoints().logonHost = "127.0.0.1";
    serverEndpoints().logonPort = 1;
    java.host().answer("org/zelmgame/android/ZelmGameSDK", "getVersionName",
                       platform::jni::JavaValue::string("2.3.4"));
    CUINotificationCenter::getInstance()->scheduleDrain(engine::Director::instance().scheduler());
  }
  void TearDown() override {
    // Scenes go first (their destructors leave the centre), then the centre, whose
    // scheduler the director's reset has already taken down.
    engine::Director::instance().reset();
    StopLobbyRoot();
    CUINotificationCenter::destroyAtExit();
    UiFixture::TearDown();
    engine::UserDefault::destroyInstance();
    serverEndpoints() = ServerEndpoints();
  }

  // Frames on the manual clock until `done`; the servers answer in real time meanwhile.
  template <class Done>
  bool until(Done done, std::chrono::seconds within = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      clock.frame();
      std::this_thread::yield();
    }
    return true;
  }
  static bool lobbyRunning() {
    engine::Scene* running = engine::Director::instance().runningScene();
    return running && running->childByName("LobbyScene") && !engine::Director::instance().inTransition();
  }

  // The lobby root, built as start-up builds it (after the endpoints are set).
  void startLobby() { StartLobbyRoot(); }
  CGameLogonSink* sink() { return logonServices().sink(); }

  // The newest message box's text, "" when none is shown.
  static std::string messageText() {
    return PopupLayer::popLayer ? engine::screen::text(engine::screen::findIn(PopupLayer::popLayer, "#-1")) : "";
  }
  static bool screenShows(const std::string& fragment) {
    return engine::screen::dump().find(fragment) != std::string::npos;
  }

  testsupport::ScopedJavaHost java;
  enginetest::ScratchFolder data;
};

}  // namespace lobbytest
