#pragma once
// Shared by the log-on sink's tests: a scratch writable folder, a fixed time zone, and
// an app context and up-links that record what the sink hands to the layers above it.
// Tasks meant for the UI thread wait in a queue until the test runs them on its own (UI)
// thread.
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppLinks.h"
#include "app/GameLogonSink.h"
#include "app/UINotificationCenter.h"
#include "config/AppContext.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/services/UserDefault.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Wait.h"

namespace apptest {

using ScratchFolder = testsupport::ScratchFolder;

// What the sink told the layers above it.
class RecordingLinks {
 public:
  // Points the app context and the up-links at this recorder (its fields are read when
  // the sink asks, the endpoints now) and makes a sink linked to it: the lobby-start user
  // and, unless the default is wanted, a recorded hand-over.
  std::unique_ptr<CGameLogonSink> makeSink(bool recordHandOver = true) {
    install();
    auto sink = std::make_unique<CGameLogonSink>();
    sink->SetLobbyStartUser([this](std::string& account, std::string& password) {
      if (!lobbyStart) return false;
      account = lobbyAccount;
      password = lobbyPassword;
      return true;
    });
    if (recordHandOver)
      sink->SetHandOver([this] {
        std::lock_guard<std::mutex> guard(lock_);
        ++handOvers_;
      });
    return sink;
  }
  void install() {
    zg::AppContext& context = zg::appContext();
    context.edition = [this] { return edition; };
    context.postToUi = [this](std::function<void()> task) {
      std::lock_guard<std::mutex> guard(lock_);
      tasks_.push_back(std::move(task));
    };
    context.now = [this] { return now; };
    context.endpoints.logonHost = logonHost;
    context.endpoints.logonPort = logonPort;
    AppLinks& links = appLinks();
    links.loginType = [this] { return loginType; };
    links.setFirstEnter = [this](bool on) { firstEnter = on ? 1 : 0; };
    links.setAwardLeaveTime = [this](int seconds) { awardLeaveTime = seconds; };
  }

  // Runs the queued UI tasks on the calling thread; returns how many ran.
  int runUiTasks() {
    std::deque<std::function<void()>> ready;
    {
      std::lock_guard<std::mutex> guard(lock_);
      ready.swap(tasks_);
    }
    for (auto& task : ready) task();
    return static_cast<int>(ready.size());
  }
  int handOvers() {
    std::lock_guard<std::mutex> guard(lock_);
    return handOvers_;
  }
  bool waitUntil(const std::function<bool()>& pred) { return testsupport::waitUntil(pred); }
  bool waitForTasks(std::size_t count) {
    return testsupport::waitUntil([&] {
      std::lock_guard<std::mutex> guard(lock_);
      return tasks_.size() >= count;
    });
  }

  int edition = 1;
  int loginType = 0;
  int firstEnter = -1;  // -1: never set
  int awardLeaveTime = -1;
  bool lobbyStart = false;
  std::string lobbyAccount;
  std::string lobbyPassword;
  std::time_t now = 0;
  std::string logonHost;
  WORD logonPort = 0;

 private:
  std::mutex lock_;
  std::deque<std::function<void()>> tasks_;
  int handOvers_ = 0;
};

// Local time of the tests: UTC+8 all year, no tables needed.
inline void FixTimeZone() {
  ::setenv("TZ", "CST-8", 1);
  ::tzset();
}

// Seconds since 1970 of a wall-clock time in the fixed zone.
inline std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = 0;
  return std::mktime(&t);
}

// The app fixture with a fixed time zone; its scratch writable folder is `folder`.
class AppFolderTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    testsupport::AppFixture::SetUp();
    FixTimeZone();
    CUINotificationCenter::getInstance();
  }
  engine::UserDefault* defaults() { return engine::UserDefault::instance(); }

  ScratchFolder& folder = data;
};

}  // namespace apptest
