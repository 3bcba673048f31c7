#pragma once
// The base of every game engine: its link to the client kernel, the defaults of every
// kernel event, the notices that open and close the game scene, the chat notice and the
// rule that maps a server chair to a seat on the screen.
//
// Kernel calls come on the room socket's thread (OnTimer on the timer thread), under the
// room's lock: a handler never touches a view. It copies what it needs into a notification
// or into a task posted to the UI thread (PostToView); users reach views as snapshots,
// never as the IClientUserItem the socket thread may delete. See games/README.md.
//
// Game messages (main 200) are read through a table: a game derives from
// CGameSinkOf<Game> and lists {sub, size rule, &Game::OnX} rows; an unknown sub, a body
// that breaks its rule or one its handler reads past is refused, and the room closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameCatalog.h"
#include "kernel/ClientKernel.h"
#include "net/AnswerTable.h"
#include "net/WireReader.h"

// The notices the base posts (app/Notices.h): notice::kGameRoom kKernelReady,
// notice::kGameSinkUpdate kKernelClosed, notice::kChatMessage with the chat sub-command.

// What a view may keep of a user: a copy taken on the socket thread when the user changed.
struct GameUserSnapshot {
  DWORD dwUserID = 0;
  WORD wChairID = INVALID_CHAIR;
  std::u16string szNickName;
  SCORE lScore = 0;
  BYTE cbUserStatus = US_NULL;
  WORD wFaceID = 0;
  bool bLookon = false;
  WORD wVIPLevel = 0;
  WORD wLoginType = 0;  // 1: a social-network log-on, which may have a picture of its own
  WORD wTableID = INVALID_TABLE;

  static GameUserSnapshot Of(const tagUserInfo& info, WORD wChairID, bool bLookon);
};

// Which user event a snapshot comes with.
enum class GameUserEvent : BYTE { kEnter, kLeave, kScore, kStatus, kMemberOrder };

class CGameSink : public IGameEngine {
 public:
  CGameSink();
  CGameSink(const CGameSink&) = delete;
  CGameSink& operator=(const CGameSink&) = delete;

  void Release() override { delete this; }
  void* QueryInterface(const GUID& iid, DWORD version) override;

  void* InitGameView() override = 0;
  void* GetGameView() override = 0;
  DWORD GetGameVersion() override = 0;
  bool OnInitClientKernel(IClientKernel* pIClientKernel) override;
  bool OnCloseClientKernel() override;
  void OnEventLookonMode(bool, void*, WORD) override {}
  bool OnEventFrameMessage(WORD, void*, WORD) override { return true; }
  bool OnEventChatMessage(WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool OnEventGameMessage(WORD, void*, WORD) override { return true; }
  bool OnEventSceneMessage(BYTE, bool, void*, WORD) override { return true; }
  bool OnSystemMessage(WORD, const TCHAR*) override { return true; }
  bool OnActionMessage(WORD, DWORD, const TCHAR*, void*, WORD) override { return true; }
  bool OnGetAlmsResult(BYTE) override { return true; }
  bool AddGameTableMessage(const TCHAR*, WORD) override { return true; }
  bool OnEventMatchMessage(WORD, void*, WORD) override { return true; }
  // Each user event hands the view a snapshot (OnViewUser, on the UI thread).
  void OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  void OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  void OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  void OnEventUserStatus(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  void OnEventUserMemberOrder(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  void OnEventTableStatus(BYTE) override {}
  void OnShowWaitDistribute(bool) override {}
  void ResetGameFrame() override {}
  bool OnMessage(WORD, const char*) override { return true; }
  bool GetAllowLookon() override { return true; }
  bool OnTimer(DWORD, DWORD) override { return true; }
  bool OnUserTrumpet(const TCHAR*, const TCHAR*, DWORD) override { return true; }
  bool OnUserTyphon(const TCHAR*, const TCHAR*, DWORD) override { return true; }
  bool OnUserSuperTyphon(const TCHAR*, const TCHAR*, DWORD) override { return true; }
  bool OnApplyOrderResult(int, WORD, DWORD, const char*, const TCHAR*) override { return true; }
  bool OnPayResult(int, BYTE, uint64_t, const TCHAR*) override { return true; }

  virtual ~CGameSink();
  virtual bool IsLookonMode();
  // The seat on the screen of a server chair: the own user at 0, the others after it in
  // chair order; 0xFFFF for 0xFFFF, without a kernel or without chairs.
  virtual WORD SwitchViewChairID(WORD wChairID);
  void CloseGameView() override;

  // Game requests of the views go out as main command 200: 0 sent, 0xFFFF refused.
  WORD SendData(WORD wSubCmdID, void* pData, WORD wDataSize);
  // The same with the main command given (passed through unchanged).
  WORD SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize);
  bool SendUserChatMessage(DWORD dwTargetUserID, const TCHAR* pszChatString, DWORD dwColor);
  bool StartFinish();

  // A game record of Record's size written field by field through a WireWriter, sent as
  // main 200: 0 sent, 0xFFFF refused (no kernel, or the fields did not fill the record).
  template <typename Record, typename Fill>
  WORD SendGameRecord(WORD wSubCmdID, Fill&& fill) {
    std::vector<uint8_t> record = zg::BuildRecord(sizeof(Record), fill);
    if (record.empty()) return KERNEL_SEND_REFUSED;
    return SendData(wSubCmdID, record.data(), static_cast<WORD>(record.size()));
  }

  IClientKernel* GetClientKernel() const { return m_pIClientKernel; }
  WORD GetChairCount() const { return m_wChairCount; }

 protected:
  // UI thread: a user changed. The snapshot is the view's to keep.
  virtual void OnViewUser(GameUserEvent, const GameUserSnapshot&) {}
  // Runs task on the UI thread at its next frame (Director::post), unless this sink is gone
  // by then: a sink is released on the UI thread, so the check and the task cannot
  // interleave with its release.
  void PostToView(std::function<void()> task);
  void PostUserToView(GameUserEvent event, const tagUserInfo* pUserInfo, WORD wChairID, bool bLookon);

  IClientKernel* m_pIClientKernel;
  WORD m_wChairCount;

 private:
  std::shared_ptr<int> m_pAlive;
};

// The base of a game with a game message table:
//
//   class CShowHandGame : public CGameSinkOf<CShowHandGame> {
//     MessageTable GameMessages() const override {
//       static const MessageRow kRows[] = {
//           {SUB_S_GAME_START, zg::Exactly(sizeof(CMD_S_GameStart)), &CShowHandGame::OnGameStart},
//           {SUB_S_ADD_SCORE, zg::AtLeast(4), &CShowHandGame::OnAddScore},
//       };
//       return Messages(kRows);
//     }
//     bool OnGameStart(zg::WireReader& in);   // socket thread, under the room lock
//   };
template <typename Game>
class CGameSinkOf : public CGameSink {
 public:
  typedef zg::MemberAnswerRow<Game> MessageRow;

  // One refusal for every game: an unknown sub, a body outside its row's rule, or one the
  // handler reads past is false, and the room closes the connection.
  bool OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) final {
    const MessageTable table = GameMessages();
    return zg::DispatchAnswer(static_cast<Game&>(*this), table.rows, table.count, wSubCmdID, pData, wDataSize,
                              zg::kUnknownRefused);
  }

 protected:
  struct MessageTable {
    const MessageRow* rows;
    size_t count;
  };
  template <size_t N>
  static MessageTable Messages(const MessageRow (&rows)[N]) {
    return {rows, N};
  }
  virtual MessageTable GameMessages() const = 0;
};
