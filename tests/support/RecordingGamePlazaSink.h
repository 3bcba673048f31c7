#pragma once
// A plaza sink for tests: every call is recorded by name (in arrival order, from any
// thread) and otherwise does nothing but return true. Override a call to give it work.
#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/GamePlazaSink.h"

namespace testsupport {

class RecordingGamePlazaSink : public IGamePlazaSink {
 public:
  virtual ~RecordingGamePlazaSink() = default;

  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    return QueryComponentInterface<IGamePlazaSink>(this, IID_IGamePlazaSink, iid, version);
  }

  bool OnEventGamePlazaLink(int /*nErrorCode*/) override { return Record("OnEventGamePlazaLink"); }
  bool OnEventGamePlazaShut(BYTE /*cbShutReason*/) override { return Record("OnEventGamePlazaShut"); }
  bool OnEventGamePlazaRead(TCP_Command /*Command*/, void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnEventGamePlazaRead");
  }
  bool OnQueryInsureInfo(bool /*bSuccess*/, const void* /*pInsureInfo*/, WORD /*wDataSize*/) override {
    return Record("OnQueryInsureInfo");
  }
  bool OnQueryIndividualUserInfo() override { return Record("OnQueryIndividualUserInfo"); }
  bool OnModifyLogonPassword(bool /*bSuccess*/, const TCHAR* /*pszDescribe*/, LONG /*lResultCode*/) override {
    return Record("OnModifyLogonPassword");
  }
  bool OnModifyInsurePassword(bool /*bSuccess*/, const TCHAR* /*pszDescribe*/,
                              LONG /*lResultCode*/) override {
    return Record("OnModifyInsurePassword");
  }
  bool OnUserSaveScore(bool /*bSuccess*/, const TCHAR* /*pszDescribe*/) override {
    return Record("OnUserSaveScore");
  }
  bool OnQueryUserInfoResult(DWORD /*dwUserID*/, const TCHAR* /*pszNickName*/) override {
    return Record("OnQueryUserInfoResult");
  }
  bool OnUserCheckExchangeResult(bool /*bSuccess*/, const TCHAR* /*pszDescribe*/) override {
    return Record("OnUserCheckExchangeResult");
  }
  bool OnPropertyHandleResult(BYTE /*cbHandleType*/, LONG /*lResultCode*/,
                              const TCHAR* /*pszDescribe*/) override {
    return Record("OnPropertyHandleResult");
  }
  bool OnEntityDateFinish(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnEntityDateFinish");
  }
  bool OnPublishSuccess(LONG /*lResultCode*/, const TCHAR* /*pszDescribe*/) override {
    return Record("OnPublishSuccess");
  }
  bool OnTradeStatusFinish(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnTradeStatusFinish");
  }
  bool OnExchangeResult(BYTE /*cbResult*/, WORD /*wValue*/) override { return Record("OnExchangeResult"); }
  bool OnUserModifyIndividul(bool /*bSuccess*/, const TCHAR* /*pszDescribe*/) override {
    return Record("OnUserModifyIndividul");
  }
  bool OnModifyNickName(bool /*bSuccess*/, const TCHAR* /*pszDescribe*/) override {
    return Record("OnModifyNickName");
  }
  bool OnUserModifyFace(bool /*bSuccess*/) override { return Record("OnUserModifyFace"); }
  bool OnQueryTaskListFinish(BYTE /*cbListKind*/) override { return Record("OnQueryTaskListFinish"); }
  bool OnQureyOrderListFinish(BYTE /*cbChartKind*/) override { return Record("OnQureyOrderListFinish"); }
  bool OnQueryForumListFinish(BYTE /*cbListKind*/) override { return Record("OnQueryForumListFinish"); }
  bool OnTaskFinish(bool /*bSuccess*/, const TCHAR* /*pszDescribe*/) override {
    return Record("OnTaskFinish");
  }
  bool OnQueryInsureRecord(BYTE /*cbRecordKind*/) override { return Record("OnQueryInsureRecord"); }
  bool OnMessage(const TCHAR* /*pszSender*/, const TCHAR* /*pszMessage*/) override {
    return Record("OnMessage");
  }
  bool OnBindPhoneResult(const char* /*pszDescribe*/) override { return Record("OnBindPhoneResult"); }
  bool OnGamePlazaSuccess(int /*nResultCode*/, const char* /*pszDescribe*/) override {
    return Record("OnGamePlazaSuccess");
  }
  bool OnGamePlazaFailure(int /*nErrorCode*/, const char* /*pszDescribe*/) override {
    return Record("OnGamePlazaFailure");
  }
  bool OnGamePlazaUpdateLogonServer() override { return Record("OnGamePlazaUpdateLogonServer"); }
  bool OnGetSMSCodeResult(int /*nResultCode*/, const TCHAR* /*pszDescribe*/) override {
    return Record("OnGetSMSCodeResult");
  }
  bool OnApplyOrderResult(int /*nErrorCode*/, WORD /*wChannelTotal*/, DWORD /*dwAmount*/,
                          const char* /*pszOrderID*/, const TCHAR* /*pszDescribe*/) override {
    return Record("OnApplyOrderResult");
  }
  bool OnPayResult(int /*nErrorCode*/, BYTE /*cbScoreType*/, SCORE /*lPayScore*/,
                   const TCHAR* /*pszDescribe*/) override {
    return Record("OnPayResult");
  }
  bool OnServerOnLineFinish() override { return Record("OnServerOnLineFinish"); }
  bool OnTimer(DWORD /*dwTimerID*/, DWORD /*dwBindParameter*/) override { return Record("OnTimer"); }
  bool OnVIPInfoResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnVIPInfoResult");
  }
  bool OnAwardOnlineSuccess(bool /*bSuccess*/) override { return Record("OnAwardOnlineSuccess"); }
  bool OnStoreItemResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnStoreItemResult");
  }
  bool OnSignItemResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnSignItemResult");
  }
  bool OnSpreaderAwardResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnSpreaderAwardResult");
  }
  bool onReceiveLobbyChatMessage(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("onReceiveLobbyChatMessage");
  }
  bool onReceiveGroupChatMessage(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("onReceiveGroupChatMessage");
  }
  bool onReceivePrivateChatMessage(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("onReceivePrivateChatMessage");
  }
  bool OnAddFriendResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnAddFriendResult");
  }
  bool OnFriendModifyMessage(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnFriendModifyMessage");
  }
  bool OnGetMyFriendsResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnGetMyFriendsResult");
  }
  bool OnDeleteFriendResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnDeleteFriendResult");
  }
  bool OnNotifyMessage(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnNotifyMessage");
  }
  bool OnCreateGroupSuccess(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnCreateGroupSuccess");
  }
  bool OnCreateGroupFail(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnCreateGroupFail");
  }
  bool OnGetMyGroupListResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnGetMyGroupListResult");
  }
  bool OnRequestAddGroupSuccess(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnRequestAddGroupSuccess");
  }
  bool OnRequestAddGroupFail(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnRequestAddGroupFail");
  }
  bool OnAddGroupRequest(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnAddGroupRequest");
  }
  bool OnGroupNotify(const void* /*pData*/, WORD /*wDataSize*/) override { return Record("OnGroupNotify"); }
  bool OnNotifyMail() override { return Record("OnNotifyMail"); }
  bool OnGetMailResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnGetMailResult");
  }
  bool OnGetMailAwardResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnGetMailAwardResult");
  }
  bool OnDeleteMailSuccess(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnDeleteMailSuccess");
  }
  bool OnDeleteAllMailSuccess(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnDeleteAllMailSuccess");
  }
  bool OnUpdateVersionResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnUpdateVersionResult");
  }
  bool OnUpdateTicket(const void* /*pData*/, WORD /*wDataSize*/) override { return Record("OnUpdateTicket"); }
  bool OnQueryTicketInfoResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnQueryTicketInfoResult");
  }
  bool OnBetTicketResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnBetTicketResult");
  }
  bool OnTicketHistoryResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnTicketHistoryResult");
  }
  bool OnClearTicketHistory() override { return Record("OnClearTicketHistory"); }
  bool OnTicketBetRecord(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnTicketBetRecord");
  }
  bool OnTicketCurBetRecord(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnTicketCurBetRecord");
  }
  bool OnGoldRate(const void* /*pData*/, WORD /*wDataSize*/) override { return Record("OnGoldRate"); }
  bool OnOperateScoreResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnOperateScoreResult");
  }
  bool OnEnterTigerGameResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnEnterTigerGameResult");
  }
  bool OnExitTigerGameResult(const void* /*pData*/, WORD /*wDataSize*/) override {
    return Record("OnExitTigerGameResult");
  }

  // The names of the calls so far.
  std::vector<std::string> calls() const {
    std::lock_guard<std::mutex> guard(lock_);
    return calls_;
  }
  // How many calls so far (without copying their names).
  std::size_t callCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return calls_.size();
  }
  // Waits until a call of that name has been recorded, at most for the given time.
  bool waitFor(const std::string& name, std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, within, [&] {
      for (const std::string& call : calls_)
        if (call == name) return true;
      return false;
    });
  }

 protected:
  bool Record(const char* name) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      calls_.emplace_back(name);
    }
    changed_.notify_all();
    return true;
  }

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> calls_;
};

}  // namespace testsupport
