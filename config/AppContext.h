#pragma once
// The one context of the running app: how to reach the UI thread, the clocks, the
// edition, where the servers are, where notices and texts come from. The composition root
// (app/lib) fills it once at start-up, before the lobby root is made; every layer reads it.
// A field left empty means the built-in behaviour, so a class also works on its own:
//
//   zg::AppContext& context = zg::appContext();
//   context.edition = [] { return 3; };          // start-up: the Vietnamese edition
//   context.endpoints.contentBase = "http://127.0.0.1:8080/";
//
// A test builds its own (`zg::appContext() = zg::AppContext();` gives the defaults back).
// Set it before the objects that read it are made and leave it alone while they run:
// it is read from socket and download threads without a lock.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "config/ClientSettings.h"

namespace engine {
class Object;
}

namespace zg {

// Where the client finds its servers. Empty fields mean the built-in ones.
struct Endpoints {
  std::string logonHost;     // "" = the edition's default host
  uint16_t logonPort = 0;    // 0 = the default port
  std::string contentBase;   // "" = the built-in content server; ends in "/"
  std::string pictureBase;   // "" = the social network's picture service; ends in "/"
  std::string caFile;        // trusted roots for https downloads; "" = the setting
  std::string slotBase;      // "" = the built-in slot web service; ends in "/"

  std::string content() const { return contentBase.empty() ? std::string(settings::kContentServerBase) : contentBase; }
  std::string pictures() const { return pictureBase.empty() ? std::string(settings::kFacePictureBase) : pictureBase; }
  std::string slots() const { return slotBase.empty() ? std::string(settings::kSlotServiceBase) : slotBase; }
  std::string trustFile() const { return caFile.empty() ? std::string(settings::kDownloadCaFile) : caFile; }
};

struct AppContext {
  // Runs a task on the UI thread at its next frame; any thread. Empty: the director's post.
  std::function<void(std::function<void()>)> postToUi;
  // Seconds since 1970. Empty: the real clock.
  std::function<std::time_t()> now;
  // The millisecond tick that paces progress reports. Empty: GetTickCount.
  std::function<uint32_t()> tick;
  // OrvexUtility::type, and its download-server switch. Empty: edition 1, no test server.
  std::function<int()> edition;
  std::function<bool()> testServer;
  Endpoints endpoints;
  // The folder the game folder is tried in first (app packages, the game list).
  std::string externalFolder = "/sdcard/zelm_gameplaza";
  // Posts one notice (name, payload with one count handed over); any thread. Empty: the
  // UI notification centre.
  std::function<void(const std::string& name, engine::Object* payload)> postNotice;
  // The player-facing text of a key; "" when unknown. UI thread. Empty: ui's stand-in
  // dictionary.
  std::function<std::string(const std::string& key)> languageText;

  int editionOr1() const { return edition ? edition() : 1; }
  bool useTestServer() const { return testServer ? testServer() : false; }
  std::time_t nowOrClock() const { return now ? now() : std::time(nullptr); }
};

inline AppContext& appContext() {
  static AppContext context;
  return context;
}

}  // namespace zg
