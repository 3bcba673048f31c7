#pragma once
// The first scene, and the one the lobby returns to on log-out: start-up artwork and
// loading bar, the remote version file, then an automatic log-on with the stored last
// user or the log-on form. A 0.5 s timer drives the log-on connection through the log-on
// sink (and polls a social log-on); after a log-on the lobby's packs are fetched and the
// scene flips to the lobby.
#include <string>
#include <vector>

#include "app/NoticeRouter.h"
#include "net/KernelTypes.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayerExit.h"

class LogonLayer;
namespace engine {
class ProgressTimer;
class HttpClient;
class HttpResponse;
namespace ui {
class Widget;
}
}  // namespace engine

class LogonScene : public LayerExit {
 public:
  // Log-on steps of the timer.
  enum : BYTE { STEP_IDLE = 0, STEP_CONNECT = 1, STEP_WAIT_LINK = 2, STEP_WAIT_RESULT = 3, STEP_RESET = 4 };
  // Modes.
  enum : BYTE { MODE_LOGON = 0, MODE_START = 1, MODE_REGISTER = 2, MODE_BACK = 3 };
  // Button and box tags the scene's handler acts on.
  enum {
    TAG_LOGON = 2,
    TAG_REGISTER = 3,
    TAG_FACEBOOK = 8,
    TAG_ERROR_BOX = 13,
    TAG_UPDATE_BOX = 14,
    TAG_EXIT_CONFIRM = 15,
    TAG_EXIT_CANCEL = 16,
    TAG_MUST_UPDATE = 18,
    TAG_ADVICE_UPDATE = 19,
    TAG_VERSION_RETRY = 20,
    TAG_PACKS_FAILED = 21,  // dismissing the box of a lobby run with failed packs
  };
  static constexpr int kFormZOrder = 97;

  // A new scene holding a new log-on scene.
  static engine::Scene* createScene(bool bShowForm, bool bLogOutSocial);
  static LogonScene* create(bool bShowForm, bool bLogOutSocial);

  LogonScene();
  ~LogonScene() override;
  using LayerExit::init;
  bool init(bool bShowForm, bool bLogOutSocial);
  const char* kindName() const override { return "LogonScene"; }
  void onEnterTransitionFinished() override;

  void SendLogonPackt();
  void ShowWaitAction(bool bShow);
  void ThirdLogin(const std::string& id, const std::string& name, int type);
  void showLogonLayer();
  void startGame(bool bShowForm, bool bLogOutSocial);
  void checkUpdateApp();
  void responseFinish(engine::HttpClient* client, engine::HttpResponse* response);
  void OnTime(float dt);
  void OnBtnCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  void ProgressBar(float percent);
  // "versioncheck": the index was fetched or the lobby packs moved on.
  void versionCheck(const CUINotificationHold& note);
  void onLayerExit() override;
  void onCallFbLogin(float dt);

  // What tests and the host read.
  BYTE step() const { return m_cbStep; }
  BYTE mode() const { return m_cbMode; }
  LogonLayer* form() const { return m_pLogonLayer; }
  const std::string& account() const { return m_strAccount; }
  const std::string& passwordDigest() const { return m_strPassword; }

  // The log-on type sent with a registration: 0 account, 1 social, 2 stored type 2.
  static inline int m_LoginType = 0;
  // First entry of the day (the log-on sink sets it).
  static inline bool bFirstEnter = false;

 private:
  void messageBox(const std::string& text, int tag);
  void failLogon(const std::string& text, int tag);
  void hideForm();
  // The "onsafety" types the scene shows, from its router's table.
  void onAppProgress(const CUINotificationHold& note);
  void onLogonValidate(const CUINotificationHold& note);
  void onSmsCode(const CUINotificationHold& note);
  void onPackProgress(const CUINotificationHold& note);
  void onPacksDone(const CUINotificationHold& note);
  // Leaves for the lobby once the lobby packs' run is over.
  void enterLobby();

  BYTE m_cbRegister = 0;
  BYTE m_cbVersionCheck = 0;
  BYTE m_cbStep = STEP_IDLE;
  BYTE m_cbMode = MODE_START;
  std::string m_strAccount;
  std::string m_strThirdName;
  std::string m_strPassword;
  std::string m_strThirdID;
  BYTE m_cbThirdStep = 0;
  bool m_bShowForm = false;
  bool m_bLogOutSocial = false;
  LogonLayer* m_pLogonLayer = nullptr;
  engine::Node* m_pWaitAction = nullptr;
  engine::ProgressTimer* m_pProgress = nullptr;
  engine::ui::Widget* m_pLoadingBar = nullptr;
  DWORD m_dwDownloaded = 0;
  // The scene is the observer of both names while it lives and is not cleaned up.
  notice::Router m_Safety{this, notice::kOnSafety};
  notice::Router m_VersionCheck{this, notice::kVersionCheck};
  // A pack of the lobby run failed; the run's end was acted on.
  bool m_bPackFailed = false;
  bool m_bPacksEnded = false;
};

// The pieces of a text between separators.
std::vector<std::string> split(const std::string& text, const std::string& separator);
