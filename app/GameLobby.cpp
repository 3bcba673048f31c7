// The lobby root's life: construction and destruction in their order, the plaza link
// and its reconnect timer, the game folder and the room sink. The plaza answers are in
// GameLobbyAnswers.cpp.
#include "app/GameLobby.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/AppLinks.h"
#include "app/CustomFaceManage.h"
#include "config/AppContext.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "net/LvLog.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/services/FileUtils.h"

CGameLobby* CGameLobby::m_pGameLobby = nullptr;

namespace {

constexpr mode_t kGameFolderMode = 0755;
const char kGameListFile[] = "game.list";

bool SetPlazaTimer(DWORD id, DWORD elapse, DWORD repeat, DWORD parameter) {
  CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
  return plaza != nullptr && plaza->SetTimer(id, elapse, repeat, parameter);
}

}  // namespace

CGameLobby::CGameLobby()
    : m_pIGamePlaza(nullptr),
      m_bFormLobbyStart(false),
      m_bShuttingDown(false),
      m_pAlive(std::make_shared<int>(0)) {
  // The log-on sink offers the remembered account while the flag is set.
  m_GameLogonSink.SetLobbyStartUser([this](std::string& account, std::string& password) {
    if (!m_bFormLobbyStart) return false;
    account = m_strAccount;
    password = m_strPassword;
    return true;
  });
  // One timer tick after the log-on, the root connects the plaza to the same server;
  // a root that is going arms nothing.
  m_GameLogonSink.SetHandOver([this] {
    if (!IsShuttingDown()) CGameLogonSink::HandOverToPlaza();
  });
  // App packages go into the root's game folder.
  m_GameDownload.SetGameFolder([this] { return getGamePath(); });
  m_pGameLobby = this;
  m_pIGamePlaza = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
  m_GameLogonSink.InitLogonMission();
  if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza)
    plaza->SetGamePlazaSink(static_cast<IUnknownEx*>(QueryInterface(IID_IGamePlazaSink, VER_KERNEL_INTERFACE)));
  if (m_pIGamePlaza && !m_pIGamePlaza->InitTimer()) LvLog("log: the plaza's timer engine did not start");
  CustomFaceManage::getInstance();
  m_LanguageTexts.load(zg::appContext().editionOr1());
}

CGameLobby::~CGameLobby() {
  // From here on a link or shut of the dying plaza must not arm a reconnect.
  m_bShuttingDown.store(true, std::memory_order_release);
  if (appLinks().RoomExists()) appLinks().ReleaseRoom();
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
  SetPlazaTimer(kReconnectTimer, kReconnectDelay, 1, 0);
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
  // The store knows the logged-on user, and whether his face is a social one, itself.
  if (CustomFaceManage* faces = CustomFaceManage::m_pCustomFaceManage) faces->loadUserCustomFace(nullptr);
  return true;
}

bool CGameLobby::OnGamePlazaFailure(int, const char*) { return true; }

bool CGameLobby::OnGamePlazaUpdateLogonServer() { return true; }

bool CGameLobby::OnEventGamePlazaRead(TCP_Command, void*, WORD) { return true; }

bool CGameLobby::OnUpdateVersionResult(const void*, WORD) { return true; }

// ---- the root's own operations ----

bool CGameLobby::CreateRoomData() {
  if (!appLinks().RoomExists()) appLinks().CreateRoom();
  return true;
}

std::string CGameLobby::getGamePath() {
  if (!m_strGamePath.empty()) return m_strGamePath;
  const std::string folder = zg::appContext().externalFolder;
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
  appcontext::postToUi([alive, task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

void CGameLobby::RaiseCustomEvent(const char* name, void* userData) {
  engine::Director::instance().events().dispatchCustom(name, userData);
}

void CGameLobby::QueryInsureInfo() {
  if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) plaza->QueryInsureInfo();
}
