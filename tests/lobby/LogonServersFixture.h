#pragma once
// The log-on scene's world with its servers on loopback: the stand-in log-on, plaza and
// room servers, and a content server that serves the version file (anything else: 404).
#include "lobby/LogonScene.h"
#include "tests/lobby/LogonFixture.h"
#include "tools/platform-sim/LogonRole.h"
#include "tools/platform-sim/PlatformSim.h"
#include "tools/platform-sim/http/HttpServer.h"

namespace lobbytest {

class LogonServersFixture : public LogonFixture {
 protected:
  static constexpr char kVersionFile[] = "<?xml version=\"1.0\"?><resource><lobby/><game/></resource>";

  void SetUp() override {
    LogonFixture::SetUp();
    LogonScene::m_LoginType = 0;
    ASSERT_TRUE(content.start());
    endpoints().contentBase = content.url("/");
  }
  void TearDown() override {
    content.stop();
    LogonFixture::TearDown();
  }

  // Points the client at the stand-in log-on server, which hands over to the plaza.
  void useLogonServer() {
    zg::sim::LogonScript script = zg::sim::DefaultLogonScript(sim.room().port());
    script.user.redirectHost = "127.0.0.1";
    script.user.redirectPort = sim.plaza().port();
    zg::sim::InstallLogonRole(sim.logon(), script);
    endpoints().logonPort = sim.logon().port();
  }

  static zg::sim::http::Reply serve(const zg::sim::http::Request& request) {
    if (request.target == "/orvexgame-cdn/new/tw_resource.xml")
      return zg::sim::http::Answer("HTTP/1.1 200 OK", kVersionFile);
    return zg::sim::http::Answer("HTTP/1.1 404 Not Found", "");
  }

  zg::sim::PlatformSim sim;
  zg::sim::http::HttpServer content{serve};
};

}  // namespace lobbytest
