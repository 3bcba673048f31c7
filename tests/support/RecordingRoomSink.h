/*
 * Turns room callbacks into text lines in a CallLog that tests compare or wait for. A line is the
 * callback's name followed by selected arguments, separated by spaces; most callbacks build it
 * through Add, which also supplies the true result. The getters answer from public fields or
 * constants and leave no line, so code that polls them does not disturb the expected log. Two
 * optional hooks run on the calling thread before their callback's line is added.
 */
#pragma once
// A room sink for tests: every call is logged with its arguments and otherwise does
// nothing but return true. Hooks let a test act from inside a call (close the room from
// the socket thread, as the application does).
#include <functional>
#include <string>

#include "kernel/GameServerItem.h"
#include "tests/support/CallLog.h"

namespace testsupport {

// The fields and hooks are plain members without a lock, so set them before another thread starts
// calling the sink.
class RecordingRoomSink : public IGameServerItemSink {
 public:
  // Does nothing, so the test that created the sink keeps ownership and must keep it alive while
  // the room can still call it.
  void Release() override {}
  // Offers no interface at all, whatever is asked for.
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }

  void OnUserItemAcitve(IClientUserItem* item) override { log.Add("OnUserItemAcitve " + Id(item)); }
  void OnUserItemDelete(IClientUserItem* item) override { log.Add("OnUserItemDelete " + Id(item)); }
  void OnUserFaceUpdate(IClientUserItem* item) override { log.Add("OnUserFaceUpdate " + Id(item)); }
  // The three overloads share a name, so each line carries a word, score, status or attrib, to
  // tell them apart. The number comes from the last argument, not from the item: user 7 with
  // last.lScore 500 gives "OnUserItemUpdate score 7 500".
  void OnUserItemUpdate(IClientUserItem* item, const tagMobileUserScore& last) override {
    log.Add("OnUserItemUpdate score " + Id(item) + " " + std::to_string(last.lScore));
  }
  void OnUserItemUpdate(IClientUserItem* item, const tagUserStatus& last) override {
    log.Add("OnUserItemUpdate status " + Id(item) + " " + std::to_string(last.cbUserStatus));
  }
  void OnUserItemUpdate(IClientUserItem* item, const tagUserAttrib&) override {
    log.Add("OnUserItemUpdate attrib " + Id(item));
  }
  // The three values below come from fields, so a test can change what the room is told.
  DWORD GetGameVersion() override { return gameVersion; }
  WORD GetBehaviorFlags() override { return behaviorFlags; }
  WORD GetPageTableCount() override { return pageTableCount; }
  WORD GetViewTableNo() override { return 0; }
  const TCHAR* GetRoomPassword() override { return nullptr; }
  bool OnEventTCPSocketLink(int error) override {
    log.Add("OnEventTCPSocketLink " + std::to_string(error));
    return true;
  }
  bool OnEventTCPSocketShut(BYTE reason) override {
    // to_string promotes the BYTE to int, so reason 3 is logged as the digit "3" and not as a
    // control character.
    log.Add("OnEventTCPSocketShut " + std::to_string(reason));
    return true;
  }
  bool OnEventTCPSocketRead(WORD main, WORD sub, void*, WORD size) override {
    // Logs the size but not the data, so a packet 1/100 of 8 bytes reads "OnEventTCPSocketRead 1
    // 100 8".
    log.Add("OnEventTCPSocketRead " + std::to_string(main) + " " + std::to_string(sub) + " " + std::to_string(size));
    // The one callback whose result a test can choose; set readResult to false to see how the
    // caller handles a refusal.
    return readResult;
  }
  bool OnSystemMessage(WORD type, const TCHAR* text) override {
    // The hook first: a test that waits for the line then sees what the hook did.
    if (onSystemMessage) onSystemMessage(type);
    log.Add("OnSystemMessage " + std::to_string(type) + " " + Ascii(text));
    return true;
  }
  bool OnActionMessage(WORD type, DWORD value, const TCHAR* text, const void*, WORD) override {
    log.Add("OnActionMessage " + std::to_string(type) + " " + std::to_string(value) + " " + Ascii(text));
    return true;
  }
  bool OnConfigFinish() override { return Add("OnConfigFinish"); }
  bool OnConfigUserRight(DWORD right) override { return Add("OnConfigUserRight " + std::to_string(right)); }
  // The text is left out of the line here, unlike in OnGameLogonFailure.
  bool OnGameLogonSuccess(LONG code, const TCHAR*) override {
    return Add("OnGameLogonSuccess " + std::to_string(code));
  }
  bool OnGameLogonFailure(LONG code, const TCHAR* text) override {
    return Add("OnGameLogonFailure " + std::to_string(code) + " " + Ascii(text));
  }
  bool OnGameLogonFinish(WORD kind, const TCHAR*) override {
    // Runs before the line is added, as in OnSystemMessage, so whoever waits for the line finds
    // the hook's work done.
    if (onLogonFinish) onLogonFinish();
    return Add("OnGameLogonFinish " + std::to_string(kind));
  }
  bool OnUpdateNotify(BYTE v, BYTE must, BYTE advise) override {
    return Add("OnUpdateNotify " + std::to_string(v) + " " + std::to_string(must) + " " + std::to_string(advise));
  }
  bool OnUserInvite(IClientUserItem* item, WORD table) override {
    return Add("OnUserInvite " + Id(item) + " " + std::to_string(table));
  }
  bool OnInsureInfo(const tagUserInsureInfo& info) override {
    // Score first, then insure: 100 and 250 give "OnInsureInfo 100 250".
    return Add("OnInsureInfo " + std::to_string(info.lUserScore) + " " + std::to_string(info.lUserInsure));
  }
  bool OnInsureSuccess(WORD bank, WORD score, const TCHAR* text) override {
    return Add("OnInsureSuccess " + std::to_string(bank) + " " + std::to_string(score) + " " + Ascii(text));
  }
  bool OnInsureFailure(LONG code, const TCHAR* text) override {
    return Add("OnInsureFailure " + std::to_string(code) + " " + Ascii(text));
  }
  bool OnInsureTransferUserInfo(DWORD user, const TCHAR* nick) override {
    return Add("OnInsureTransferUserInfo " + std::to_string(user) + " " + Ascii(nick));
  }
  bool OnInsureExchangeResult(DWORD result, DWORD value, WORD bank, WORD check, const TCHAR* text) override {
    return Add("OnInsureExchangeResult " + std::to_string(result) + " " + std::to_string(value) + " " +
               std::to_string(bank) + " " + std::to_string(check) + " " + Ascii(text));
  }
  bool OnGetOnlineAwardResult(BYTE granted) override {
    return Add("OnGetOnlineAwardResult " + std::to_string(granted));
  }
  bool OnVipInfoResult(const void*, WORD size) override { return Add("OnVipInfoResult " + std::to_string(size)); }
  bool OnStoreInfoResult(const void*, WORD size) override { return Add("OnStoreInfoResult " + std::to_string(size)); }
  bool OnStartGameClient() override { return Add("OnStartGameClient"); }
  bool OnRankingResult(WORD index, const void*) override { return Add("OnRankingResult " + std::to_string(index)); }
  bool OnRankingFinish() override { return Add("OnRankingFinish"); }
  bool OnValidateSMSCode() override { return Add("OnValidateSMSCode"); }
  bool OnTimer(DWORD id, DWORD param) override {
    return Add("OnTimer " + std::to_string(id) + " " + std::to_string(param));
  }
  bool OnUserTrumpet(const TCHAR* sender, const TCHAR* text, DWORD colour) override {
    return Add("OnUserTrumpet " + Ascii(sender) + " " + Ascii(text) + " " + std::to_string(colour));
  }
  // Only the sender is logged for both typhon calls; the text and colour are dropped, while
  // OnUserTrumpet logs all three.
  bool OnUserTyphon(const TCHAR* sender, const TCHAR*, DWORD) override { return Add("OnUserTyphon " + Ascii(sender)); }
  bool OnUserSuperTyphon(const TCHAR* sender, const TCHAR*, DWORD) override {
    return Add("OnUserSuperTyphon " + Ascii(sender));
  }

  CallLog log;
  DWORD gameVersion = 0x07000000;
  WORD behaviorFlags = 1;
  WORD pageTableCount = 12;
  bool readResult = true;
  // Receives the message type only. Left empty, it is skipped.
  std::function<void(WORD)> onSystemMessage;
  std::function<void()> onLogonFinish;

 private:
  bool Add(const std::string& line) {
    log.Add(line);
    return true;
  }
  // A null item becomes the word "null", so a callback without a user still leaves a readable
  // line.
  static std::string Id(IClientUserItem* item) { return item ? std::to_string(item->GetUserID()) : "null"; }
};

}  // namespace testsupport
