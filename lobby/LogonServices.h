#pragma once
// What the log-on scene and form use of the lobby root: its log-on sink, its resource
// updater and its game folder. The lobby root points these at itself when it is built;
// until then there is no sink and the updater has nothing to fetch.
#include <functional>
#include <string>

#include "net/KernelTypes.h"

class CGameLogonSink;

struct LogonServices {
  std::function<CGameLogonSink*()> logonSink;
  // The updater: a run for a section (0 and fetch index: the lobby's packs), its end,
  // and the newest app version the index named.
  std::function<void(WORD kind, bool fetchIndex)> startDownload;
  std::function<void()> stopDownload;
  // True while packs of the run are still to report.
  std::function<bool()> downloadRunning;
  std::function<std::string()> newestVersion;
  std::function<std::string()> gamePath;

  CGameLogonSink* sink() const { return logonSink ? logonSink() : nullptr; }
};

LogonServices& logonServices();
