#pragma once
// Shared by the log-on sink's tests: a scratch writable folder, a fixed time zone, and
// hooks that record what the sink hands to the layers above it. Tasks meant for the UI
// thread wait in a queue until the test runs them on its own (UI) thread.
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/LogonSinkHooks.h"
#include "app/UINotificationCenter.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/services/UserDefault.h"
#include "tests/support/EngineFixture.h"

namespace apptest {

class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/zg_app_XXXXXX";
    const char* made = ::mkdtemp(name);
    path_ = made != nullptr ? std::string(made) + "/" : std::string();
  }
  ~ScratchFolder() {
    if (!path_.empty())
      ::nftw(
          path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
          FTW_DEPTH | FTW_PHYS);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

  bool write(const std::string& name, const std::string& text) const {
    std::FILE* f = std::fopen((path_ + name).c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool exists(const std::string& name) const { return ::access((path_ + name).c_str(), F_OK) == 0; }

 private:
  std::string path_;
};

// What the sink told the layers above it.
class RecordingHooks {
 public:
  LogonSinkHooks hooks() {
    LogonSinkHooks h;
    h.edition = [this] { return edition; };
    h.loginType = [this] { return loginType; };
    h.setFirstEnter = [this](bool on) {
      firstEnter = on ? 1 : 0;
    };
    h.setAwardLeaveTime = [this](int seconds) { awardLeaveTime = seconds; };
    h.lobbyStartUser = [this](std::string& account, std::string& password) {
      if (!lobbyStart) return false;
      account = lobbyAccount;
      password = lobbyPassword;
      return true;
    };
    h.handOverToPlaza = [this] {
      std::lock_guard<std::mutex> guard(lock_);
      ++handOvers_;
      changed_.notify_all();
    };
    h.runOnUiThread = [this](std::function<void()> task) {
      std::lock_guard<std::mutex> guard(lock_);
      tasks_.push_back(std::move(task));
      changed_.notify_all();
    };
    h.now = [this] { return now; };
    h.stateChanged = [this] {
      std::lock_guard<std::mutex> guard(lock_);
      changed_.notify_all();
    };
    h.logonHost = logonHost;
    h.logonPort = logonPort;
    return h;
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
  // Waits until pred holds, at most the deadline; re-checked whenever the sink reports.
  bool waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds within = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, within, [&] {
      guard.unlock();
      const bool done = pred();
      guard.lock();
      return done;
    });
  }
  bool waitForTasks(std::size_t count) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, std::chrono::seconds(10), [&] { return tasks_.size() >= count; });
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
  std::condition_variable changed_;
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

class AppFolderTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    testsupport::EngineFixture::SetUp();
    FixTimeZone();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::FileUtils::instance()->setWritablePath(folder.path());
    CUINotificationCenter::getInstance();
  }
  void TearDown() override {
    CUINotificationCenter::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    testsupport::EngineFixture::TearDown();
  }
  engine::UserDefault* defaults() { return engine::UserDefault::instance(); }

  ScratchFolder folder;
};

}  // namespace apptest
