/*
 * Stands in for the game side of the kernel and turns the calls it receives into text lines in a
 * CallLog, which a test then counts or waits on. The handlers format their arguments through a few
 * private helpers, and those end in Add, whose true becomes the answer of most of them. Game and
 * scene packets answer from public fields instead, and plain queries such as the version or the
 * look-on permission answer without a line.
 */
#pragma once
// A game engine for the kernel's tests: every kernel call is logged with its arguments;
// the game and scene handlers answer with settable results, so a test can make the engine
// refuse a packet.
#include <string>

#include "kernel/ClientKernel.h"
#include "tests/support/CallLog.h"

namespace testsupport {

class RecordingGameEngine : public IClientKernelSink {
 public:
  // Does nothing, so the object lives as long as the test that owns it, whatever the kernel
  // releases.
  void Release() override {}
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }

  // Both view calls hand out this object, so the caller gets the same non-null pointer each time.
  void* InitGameView() override { return this; }
  void* GetGameView() override { return this; }
  DWORD GetGameVersion() override { return 0x07000000; }
  bool OnInitClientKernel(IClientKernel* kernel) override {
    // Stored before the line is logged: a test that waits for the line can then use the pointer.
    this->kernel = kernel;
    return Add("OnInitClientKernel");
  }
  bool OnCloseClientKernel() override { return Add("OnCloseClientKernel"); }
  void OnEventLookonMode(bool lookon, void*, WORD size) override {
    Add("OnEventLookonMode " + std::to_string(lookon) + " " + std::to_string(size));
  }
  bool OnEventFrameMessage(WORD sub, void*, WORD size) override { return Add(Sized("OnEventFrameMessage", sub, size)); }
  bool OnEventChatMessage(WORD sub, void*, WORD size) override { return Add(Sized("OnEventChatMessage", sub, size)); }
  // The line is written before the result is returned, so a packet refused with gameResult = false
  // still shows in the log. Sub-command 100 with 12 bytes reads "OnEventGameMessage 100 12"; the
  // bytes themselves are not kept.
  bool OnEventGameMessage(WORD sub, void*, WORD size) override {
    Add(Sized("OnEventGameMessage", sub, size));
    return gameResult;
  }
  bool OnEventSceneMessage(BYTE status, bool lookon, void*, WORD size) override {
    // Flags print as 1 or 0: status 20, not looking on, 64 bytes gives "OnEventSceneMessage 20 0
    // 64".
    Add("OnEventSceneMessage " + std::to_string(status) + " " + std::to_string(lookon) + " " + std::to_string(size));
    return sceneResult;
  }
  bool OnSystemMessage(WORD type, const TCHAR* text) override {
    return Add("OnSystemMessage " + std::to_string(type) + " " + Ascii(text));
  }
  bool OnActionMessage(WORD type, DWORD value, const TCHAR* text, void*, WORD) override {
    // The buffer and its size are left out of the line. A null text becomes empty, so the line
    // then ends in a space.
    return Add("OnActionMessage " + std::to_string(type) + " " + std::to_string(value) + " " + Ascii(text));
  }
  bool OnGetAlmsResult(BYTE result) override { return Add("OnGetAlmsResult " + std::to_string(result)); }
  bool AddGameTableMessage(const TCHAR* text, WORD type) override {
    return Add("AddGameTableMessage " + std::to_string(type) + " " + Ascii(text));
  }
  bool OnEventMatchMessage(WORD sub, void*, WORD size) override { return Add(Sized("OnEventMatchMessage", sub, size)); }
  void OnEventUserEnter(tagUserInfo* user, WORD chair, bool lookon) override {
    User("OnEventUserEnter", user, chair, lookon);
  }
  void OnEventUserLeave(tagUserInfo* user, WORD chair, bool lookon) override {
    User("OnEventUserLeave", user, chair, lookon);
  }
  void OnEventUserScore(tagUserInfo* user, WORD chair, bool lookon) override {
    User("OnEventUserScore", user, chair, lookon);
  }
  void OnEventUserStatus(tagUserInfo* user, WORD chair, bool lookon) override {
    User("OnEventUserStatus", user, chair, lookon);
  }
  void OnEventUserMemberOrder(tagUserInfo* user, WORD chair, bool lookon) override {
    User("OnEventUserMemberOrder", user, chair, lookon);
  }
  void OnEventTableStatus(BYTE status) override { Add("OnEventTableStatus " + std::to_string(status)); }
  void OnShowWaitDistribute(bool show) override { Add("OnShowWaitDistribute " + std::to_string(show)); }
  void ResetGameFrame() override { Add("ResetGameFrame"); }
  bool OnMessage(WORD type, const char*) override { return Add("OnMessage " + std::to_string(type)); }
  bool GetAllowLookon() override { return allowLookon; }
  bool OnTimer(DWORD id, DWORD param) override {
    // The log matches by prefix, so a wait for "OnTimer 1" also counts "OnTimer 10 0"; add the
    // trailing space to tell them apart.
    return Add("OnTimer " + std::to_string(id) + " " + std::to_string(param));
  }
  bool OnUserTrumpet(const TCHAR* sender, const TCHAR*, DWORD) override {
    // Only the sender is logged for the three broadcast calls, not the message or the last
    // argument.
    return Add("OnUserTrumpet " + Ascii(sender));
  }
  bool OnUserTyphon(const TCHAR* sender, const TCHAR*, DWORD) override { return Add("OnUserTyphon " + Ascii(sender)); }
  bool OnUserSuperTyphon(const TCHAR* sender, const TCHAR*, DWORD) override {
    return Add("OnUserSuperTyphon " + Ascii(sender));
  }
  bool OnApplyOrderResult(int code, WORD, DWORD amount, const char* order, const TCHAR*) override {
    return Add("OnApplyOrderResult " + std::to_string(code) + " " + std::to_string(amount) + " " +
               (order ? order : ""));
  }
  bool OnPayResult(int code, BYTE status, uint64_t amount, const TCHAR*) override {
    return Add("OnPayResult " + std::to_string(code) + " " + std::to_string(status) + " " + std::to_string(amount));
  }

  CallLog log;
  IClientKernel* kernel = nullptr;
  // These three are the answers a test can change; all start out accepting.
  bool gameResult = true;
  bool sceneResult = true;
  bool allowLookon = true;

 private:
  // Returns true so that a handler can log and accept in one statement.
  bool Add(const std::string& line) {
    log.Add(line);
    return true;
  }
  static std::string Sized(const char* name, WORD sub, WORD size) {
    return std::string(name) + " " + std::to_string(sub) + " " + std::to_string(size);
  }
  // A null user is logged as id 0 rather than dereferenced. User 1001 in chair 2, not looking on,
  // gives "OnEventUserEnter 1001 2 0".
  void User(const char* name, tagUserInfo* user, WORD chair, bool lookon) {
    Add(std::string(name) + " " + std::to_string(user ? user->dwUserID : 0) + " " + std::to_string(chair) + " " +
        std::to_string(lookon));
  }
};

}  // namespace testsupport
