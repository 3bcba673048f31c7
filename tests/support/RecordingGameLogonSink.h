/*
 * Turns each log-on callback into a LogonEvent and appends it to a list guarded by one mutex, then
 * wakes waiters. The numeric arguments go into three general slots and the text into a narrow or a
 * wide string, so a test reads them by position. Tests take copies of the list or block in waitFor
 * until a named event is there. Events stay until clear is called.
 */
#pragma once
// A log-on sink for tests: every call is recorded with its arguments, in arrival order
// and from any thread; each returns true and does nothing else.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "kernel/MissionLogon.h"

namespace testsupport {

// Slots fill in the order of the callback's arguments, and those a callback does not use stay zero
// or empty. long long holds both signed codes and full-range DWORD values without loss.
struct LogonEvent {
  LogonEvent() = default;
  LogonEvent(std::string n, long long x = 0, long long y = 0, long long z = 0, std::string t = {},
             std::u16string w = {})
      : name(std::move(n)), a(x), b(y), c(z), text(std::move(t)), wide(std::move(w)) {}
  std::string name;
  long long a = 0, b = 0, c = 0;
  std::string text;     // 8-bit and UTF-8 texts
  std::u16string wide;  // TCHAR texts
};

class RecordingGameLogonSink : public IGameLogonSink {
 public:
  virtual ~RecordingGameLogonSink() = default;

  // Empty because the test owns the sink; a release by the code under test must not destroy the
  // recorded events.
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    return QueryComponentInterface<IGameLogonSink>(this, IID_IGameLogonSink, iid, version);
  }

  bool OnEventGameLogonLink(int nErrorCode) override { return Record({"OnEventGameLogonLink", nErrorCode}); }
  bool OnEventGameLogonShut(BYTE cbShutReason) override {
    return Record({"OnEventGameLogonShut", cbShutReason});
  }
  bool OnEventGameLogonRead(TCP_Command Command, void*, WORD wDataSize) override {
    // Main command, sub-command and size land in a, b and c: command 1/100 with 8 bytes is
    // recorded as 1, 100, 8. The payload is not kept.
    return Record({"OnEventGameLogonRead", Command.wMainCmdID, Command.wSubCmdID, wDataSize});
  }
  bool OnGameLogonSuccess(int nResultCode, const char* pszDescribe) override {
    // The zeros fill b and c so that the text reaches its own slot. A null description is stored
    // as empty, since a std::string cannot be built from null.
    return Record({"OnGameLogonSuccess", nResultCode, 0, 0, pszDescribe ? pszDescribe : ""});
  }
  bool OnGameLogonFinish() override { return Record({"OnGameLogonFinish"}); }
  bool OnGameLogonFailure(int nErrorCode, const char* pszDescribe) override {
    return Record({"OnGameLogonFailure", nErrorCode, 0, 0, pszDescribe ? pszDescribe : ""});
  }
  bool OnGameLogonValidate(DWORD dwValue, DWORD dwValidateKind, DWORD dwExtra) override {
    return Record({"OnGameLogonValidate", dwValue, dwValidateKind, dwExtra});
  }
  bool OnGetSMSCodeResult(int nResultCode, const TCHAR* pszDescribe) override {
    // The empty narrow text is a placeholder that lets the TCHAR description land in wide.
    return Record({"OnGetSMSCodeResult", nResultCode, 0, 0, "", pszDescribe ? pszDescribe : u""});
  }
  bool OnForgetPassword(int nSuccess, const TCHAR* pszDescribe) override {
    return Record({"OnForgetPassword", nSuccess, 0, 0, "", pszDescribe ? pszDescribe : u""});
  }
  bool OnUpdateNotify(BYTE cbMustUpdate, BYTE cbAdviceUpdate, DWORD dwCurrentVersion,
                      const char* pszDescribe) override {
    return Record(
        {"OnUpdateNotify", cbMustUpdate, cbAdviceUpdate, dwCurrentVersion, pszDescribe ? pszDescribe : ""});
  }
  bool OnLogonUserOnlineTime(DWORD& dwUserID, int nSeconds) override {
    // The user id is passed by reference but only read here, so the caller's variable is
    // unchanged.
    return Record({"OnLogonUserOnlineTime", dwUserID, nSeconds});
  }

  std::vector<LogonEvent> events() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }
  std::vector<std::string> names() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> names;
    for (const LogonEvent& e : events_) names.push_back(e.name);
    return names;
  }
  // The first event of that name, waiting for it at most the given time.
  bool waitFor(const std::string& name, LogonEvent* out = nullptr,
               std::chrono::milliseconds within = std::chrono::seconds(10)) {
    // Events recorded before the call count too, and a match is not consumed: waiting twice for
    // one name returns the same first event. Call clear before the action when a later one is
    // wanted.
    std::unique_lock<std::mutex> guard(lock_);
    const LogonEvent* found = nullptr;
    changed_.wait_for(guard, within, [&] {
      for (const LogonEvent& e : events_)
        if (e.name == name) {
          found = &e;
          return true;
        }
      return false;
    });
    // The lock is held again once the wait ends, so the pointer into the vector is still valid
    // while the event is copied. On a timeout out is left untouched.
    if (found && out) *out = *found;
    return found != nullptr;
  }
  void clear() {
    std::lock_guard<std::mutex> guard(lock_);
    events_.clear();
  }

 private:
  bool Record(LogonEvent event) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      events_.push_back(std::move(event));
    }
    // Notified after the lock is released, so a woken waiter can take it at once.
    changed_.notify_all();
    return true;
  }

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<LogonEvent> events_;
};

}  // namespace testsupport
