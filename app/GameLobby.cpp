// The lobby root's life: construction and destruction in their order, the plaza link
// and its reconnect timer, the game folder and the room sink. The plaza answers are in
// GameLobbyAnswers.cpp.
#include "app/GameLobby.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/UINotificationCenter.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "net/LvLog.h"
#include "platform/engine/services/FileUtils.h"

CGameLobby* CGameLobby::m_pGameLobby = nullptr;

namespace {

// The delay of the log-on sink's hand-over: one timer tick.
constexpr DWORD kHandOverDelay = 5;
constexpr mode_t kGameFolderMode = 0755;
const char kGameListFile[] = "game.list";

// The log-on sink's hooks as the root wants them: its edition, its remembered account
// and the hand-over to its plaza.
LogonSinkHooks LogonHooksOf(const GameLobbyHooks& hooks, CGameLobby* lobby, const bool* formLobbyStart,
                            const std::string* account, const std::string* password) {
  LogonSinkHooks logon = hooks.logon;
  logon.edition = hooks.edition;
  logon.lobbyStartUser = [formLobbyStart, account, password](std::string& a, std::string& p) {
    if (!*formLobbyStart) return false;
    a = *account;
    p = *password;
    return true;
  };
  // One timer tick after the log-on, the root connects the plaza to the same server.
  std::function<bool(DWORD, DWORD, DWORD, DWORD)> setTimer = hooks.setPlazaTimer;
  logon.handOverToPlaza = [lobby, setTimer] {
    if (lobby->IsShuttingDown()) return;
    if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) plaza->PerformClose();
    setTimer(CGameLobby::kReconnectTimer, kHandOverDelay, 1, 0);
  };
  return logon;
}

// Every hook left empty takes its default.
GameLobbyHooks Completed(GameLobbyHooks hooks) {
  GameLobbyHooks defaults = GameLobbyHooks::Defaults();
  if (!hooks.edition) hooks.edition = defaults.edition;
  if (!hooks.runOnUiThread) hooks.runOnUiThread = defaults.runOnUiThread;
  if (!hooks.setPlazaTimer) hooks.setPlazaTimer = defaults.setPlazaTimer;
  if (!hooks.raiseCustomEvent) hooks.raiseCustomEvent = defaults.raiseCustomEvent;
  if (!hooks.makeCustomFaceStore) hooks.makeCustomFaceStore = defaults.makeCustomFaceStore;
  if (!hooks.loadUserCustomFace) hooks.loadUserCustomFace = defaults.loadUserCustomFace;
  if (!hooks.roomExists) hooks.roomExists = defaults.roomExists;
  if (!hooks.createRoom) hooks.createRoom = defaults.createRoom;
  if (!hooks.releaseRoom) hooks.releaseRoom = defaults.releaseRoom;
  return hooks;
}

}  // namespace

CGameLobby::CGameLobby(GameLobbyHooks hooks)
    : m_pIGamePlaza(nullptr),
      m_GameLogonSink(LogonHooksOf(Completed(hooks), this, &m_bFormLobbyStart, &m_strAccount, &m_strPassword)),
      m_bFormLobbyStart(false),
      m_Hooks(Completed(std::move(hooks))),
      m_bShuttingDown(false),
      m_pAlive(std::make_shared<int>(0)) {
  // The updater follows the root's edition and downloads app packages into its folder.
  ResourceDownloadHooks downloads = ResourceDownloadHooks::Defaults();
  downloads.edition = m_Hooks.edition;
  downloads.gameFolder = [this] { return getGamePath(); };
  m_GameDownload.SetHooks(std::move(downloads));
  m_pGameLobby = this;
  m_pIGamePlaza = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
  m_GameLogonSink.InitLogonMission();
  if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza)
    plaza->SetGamePlazaSink(static_cast<IUnknownEx*>(QueryInterface(IID_IGamePlazaSink, VER_KERNEL_INTERFACE)));
  if (m_pIGamePlaza && !m_pIGamePlaza->InitTimer()) LvLog("log: the plaza's timer engine did not start");
  m_Hooks.makeCustomFaceStore();
  m_LanguageTexts.load(m_Hooks.edition());
}

CGameLobby::~CGameLobby() {
  // From here on a link or shut of the dying plaza must not arm a reconnect.
  m_bShuttingDown.store(true, std::memory_order_release);
  if (m_Hooks.roomExists()) m_Hooks.releaseRoom();
  m_GameLogonSink.UninitLogonMission();
  if (m_pIGamePlaza) {
    // The plaza socket's thread reads the user block and calls this sink: stop it while
    // both are still whole.
    if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) {
      plaza->SetGamePlazaSink(nullptr);
      plaza->ReleaseSocket();
    }
    m_pIGamePlaza->Release();
    m_pIGamePlaza = nullptr;
  }
  if (m_pGameLobby == this) m_pGameLobby = nullptr;
  // Tasks still queued for the UI thread find the root gone.
  m_pAlive.reset();
  m_Lists.clear();
  m_MailIds.clear();
}

void CGameLobby::Release() { delete this; }

void* CGameLobby::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IGamePlazaSink>(this, IID_IGamePlazaSink, iid, version);
}

// ---- link and reconnect ----

void CGameLobby::ArmReconnect() {
  if (IsShuttingDown()) return;
  m_Hooks.setPlazaTimer(kReconnectTimer, kReconnectDelay, 1, 0);
}

bool CGameLobby::OnEventGamePlazaLink(int nErrorCode) {
  if (nErrorCode != 0) ArmReconnect();
  return true;
}

bool CGameLobby::OnEventGamePlazaShut(BYTE) {
  ArmReconnect();
  return true;
}

bool CGameLobby::OnTimer(DWORD dwTimerID, DWORD) {
  if (dwTimerID != kReconnectTimer || IsShuttingDown()) return true;
  CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  if (plaza == nullptr || user == nullptr) return true;
  const tagGlobalUserHead head = user->GetUserHead();
  plaza->Connect(head.szLogonServer, head.wLogonPort);
  return true;
}

bool CGameLobby::OnGamePlazaSuccess(int, const char*) {
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) m_Hooks.loadUserCustomFace(user->GetUserID());
  return true;
}

bool CGameLobby::OnGamePlazaFailure(int, const char*) { return true; }

bool CGameLobby::OnGamePlazaUpdateLogonServer() { return true; }

bool CGameLobby::OnEventGamePlazaRead(TCP_Command, void*, WORD) { return true; }

bool CGameLobby::OnUpdateVersionResult(const void*, WORD) { return true; }

// ---- the root's own operations ----

bool CGameLobby::CreateRoomData() {
  if (!m_Hooks.roomExists()) m_Hooks.createRoom();
  return true;
}

std::string CGameLobby::getGamePath() {
  if (!m_strGamePath.empty()) return m_strGamePath;
  const std::string folder = m_Hooks.externalFolder;
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (::mkdir(folder.c_str(), kGameFolderMode) != 0) {
      m_strGamePath = engine::FileUtils::instance()->writablePath();
      return m_strGamePath;
    }
  } else {
    ::chmod(folder.c_str(), kGameFolderMode);
  }
  m_strGamePath = folder + "/";
  std::FILE* list = std::fopen((m_strGamePath + kGameListFile).c_str(), "a");
  if (list == nullptr) {
    m_strGamePath = engine::FileUtils::instance()->writablePath();
  } else {
    std::fclose(list);
  }
  return m_strGamePath;
}

void CGameLobby::ClearGameData() { m_Lists.clearFriends(); }

// ---- helpers ----

void CGameLobby::RunOnUi(std::function<void()> task) {
  std::weak_ptr<int> alive = m_pAlive;
  m_Hooks.runOnUiThread([alive, task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

void CGameLobby::QueryInsureInfo() {
  if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) plaza->QueryInsureInfo();
}
