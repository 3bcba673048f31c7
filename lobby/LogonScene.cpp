#include "lobby/LogonScene.h"

#include <tinyxml2.h>

#include <cstring>
#include <memory>

#include "app/AppLinks.h"
#include "app/FBClass.h"
#include "app/DownloadSink.h"
#include "app/GameLobby.h"
#include "app/ZelmGameSDK.h"
#include "app/ZelmWebView.h"
#include "config/AppContext.h"
#include "config/ClientSettings.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionLogon.h"
#include "kernel/MissionPlaza.h"
#include "lobby/AppProgressBar.h"
#include "lobby/LobbyScene.h"
#include "lobby/LogonLayer.h"
#include "lobby/PackLoading.h"
#include "net/DataEncrypt.h"
#include "net/LvLog.h"
#include "net/TextConvert.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/services/HttpClient.h"
#include "platform/engine/services/HttpRequest.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/ValueWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"
#include "ui/PopupLayer.h"

using engine::ui::TouchEvent;

namespace {

constexpr float kTimerInterval = 0.5f;
constexpr float kFlipSeconds = 0.5f;
constexpr int kWaitZOrder = 99;
constexpr int kProgressZOrder = 100;

using notice::Safety;
using SafetyHandler = void (LogonScene::*)(const CUINotificationHold&);

// The "onsafety" types the scene acts on (the others are dropped).
struct SafetyRow {
  Safety type;
  SafetyHandler handler;
};

// The data of a packs-done report of a pack that failed.
constexpr int32_t kPackFailed = -1;

void setLoadingPercent(engine::ui::Widget* bar, float percent) {
  if (auto* loading = dynamic_cast<engine::ui::LoadingBar*>(bar)) loading->setPercent(percent);
  if (auto* slider = dynamic_cast<engine::ui::Slider*>(bar)) slider->setPercent(static_cast<int>(percent));
}

// Fills a zeroed TCHAR field from UTF-8, at most `count` units including the terminator.
void toField(const std::string& utf8, TCHAR* field, int count) {
  std::memset(field, 0, sizeof(TCHAR) * static_cast<size_t>(count));
  Utf8_2TChar(utf8.c_str(), field, count);
}

int partOf(const std::vector<std::string>& parts, size_t i) {
  return i < parts.size() ? std::atoi(parts[i].c_str()) : 0;
}

}  // namespace

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  if (separator.empty()) {
    parts.push_back(text);
    return parts;
  }
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

engine::Scene* LogonScene::createScene(bool bShowForm, bool bLogOutSocial) {
  engine::Scene* scene = engine::Scene::create();
  if (LogonScene* layer = create(bShowForm, bLogOutSocial)) scene->addChild(layer);
  return scene;
}

LogonScene* LogonScene::create(bool bShowForm, bool bLogOutSocial) {
  return engine::createAndInit<LogonScene>(bShowForm, bLogOutSocial);
}

LogonScene::LogonScene() {
  static const SafetyRow kSafetyRows[] = {
      {Safety::kAppProgress, &LogonScene::onAppProgress}, {Safety::kValidate, &LogonScene::onLogonValidate},
      {Safety::kSmsCode, &LogonScene::onSmsCode},         {Safety::kPackProgress, &LogonScene::onPackProgress},
      {Safety::kPacksDone, &LogonScene::onPacksDone},
  };
  for (const SafetyRow& row : kSafetyRows) {
    m_Safety.on(row.type, [this, handler = row.handler](const CUINotificationHold& note) {
      // While the version is being checked the log-on waits.
      if (!m_cbVersionCheck) (this->*handler)(note);
    });
  }
  m_VersionCheck.otherwise([this](const CUINotificationHold& note) { versionCheck(note); });
  // Each log-on scene brings its own social bridge.
  delete mfbclass;
  mfbclass = new FBClass();
  mfbclass->setListener();
}

LogonScene::~LogonScene() = default;

bool LogonScene::init(bool bShowForm, bool bLogOutSocial) {
  if (!LayerExit::init()) return false;
  setName("LogonScene");
  m_bShowForm = bShowForm;
  m_bLogOutSocial = bLogOutSocial;
  return true;
}

void LogonScene::onEnterTransitionFinished() {
  LayerExit::onEnterTransitionFinished();
  CZelmGameSDK::DebugLog("LogonScene::onEnterTransitionFinished");
  engine::ArmatureLibrary::instance().addFile(CommonRes::getInstance()["PlantfromWaitAni_ExportJson"]);

  const std::string device = CZelmGameSDK::GetDeviceID();
  if (!device.empty() && CGlobalUserInfo::m_pGlobalUserInfo) {
    char digest[33] = {};
    md5_encryptex(reinterpret_cast<const BYTE*>(device.data()), static_cast<DWORD>(device.size()), digest);
    TCHAR machine[33] = {};
    Utf8_2TChar(digest, machine, 33);
    CGlobalUserInfo::m_pGlobalUserInfo->SetMachineID(machine);
  }

  if (engine::ui::Widget* artwork = MakePackLoading(&m_pLoadingBar)) addChild(artwork);
  m_cbStep = STEP_IDLE;
  checkUpdateApp();
}

void LogonScene::checkUpdateApp() {
  if (OrvexUtility::getInstance()->m_bSkipUpdate) {
    startGame(m_bShowForm, m_bLogOutSocial);
    return;
  }
  auto* request = new engine::HttpRequest();
  request->setMethod(engine::HttpMethod::Get);
  request->setUrl(zg::appContext().endpoints.content() + zg::settings::kVersionFilePath);
  request->setTag("Get test");
  engine::Retained<LogonScene> self(this);
  request->setCallback([self](engine::HttpClient* client, engine::HttpResponse* response) {
    self->responseFinish(client, response);
  });
  engine::HttpClient::instance()->send(request);
  request->release();
}

void LogonScene::responseFinish(engine::HttpClient*, engine::HttpResponse* response) {
  bool usable = false;
  if (response && response->succeeded() && response->responseCode() == 200) {
    const std::string body = response->text();
    tinyxml2::XMLDocument doc;
    usable = doc.Parse(body.c_str(), body.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
  }
  if (usable) {
    startGame(m_bShowForm, m_bLogOutSocial);
    return;
  }
  // The player is told, and can try again, rather than left before the artwork.
  LvLog("log: version file unavailable");
  messageBox(ui::LanguageText("VersionCheckFail"), TAG_VERSION_RETRY);
}

void LogonScene::startGame(bool bShowForm, bool bLogOutSocial) {
  if (bShowForm) {
    showLogonLayer();
    if (bLogOutSocial) {
      if (mfbclass) mfbclass->logOut();
      LobbyScene::m_bclearFb = false;
    }
  } else {
    DWORD user = 0;
    char account[CGameLogonSink::kCredentialSize] = {};
    char password[CGameLogonSink::kCredentialSize] = {};
    int type = 0;
    CGameLogonSink* sink = LobbyLogonSink();
    if (sink) sink->GetLastLogonUserWithOutLoginType(user, account, password, type);
    if (account[0] && password[0]) {
      m_strAccount = account;
      m_strPassword = password;
      std::memset(password, 0, sizeof password);
      if (m_pLogonLayer) {
        m_pLogonLayer->removeFromParent();
        m_pLogonLayer = nullptr;
      }
      ShowWaitAction(true);
      switch (type) {
        case 0:
          m_cbMode = MODE_START;
          m_LoginType = 0;
          m_cbStep = STEP_CONNECT;
          break;
        case 2:
          m_LoginType = 2;
          m_cbStep = STEP_CONNECT;
          break;
        case 1:
          m_strThirdID.clear();
          m_cbThirdStep = 1;
          if (mfbclass) mfbclass->logIn();
          break;
        default:
          break;
      }
    } else {
      showLogonLayer();
    }
  }
  schedule(&LogonScene::OnTime, kTimerInterval);
  appLinks().setChargeTotal(0);
}

void LogonScene::showLogonLayer() {
  if (m_pLogonLayer) {
    m_pLogonLayer->setVisible(true);
    return;
  }
  m_pLogonLayer = LogonLayer::create();
  if (!m_pLogonLayer) return;
  m_pLogonLayer->setBtnCallback([this](engine::Object* b, TouchEvent e) { OnBtnCallBack(b, e); });
  m_pLogonLayer->setPosition(engine::Point(960, 540));
  addChild(m_pLogonLayer, kFormZOrder);
}

void LogonScene::hideForm() {
  if (m_pLogonLayer) m_pLogonLayer->setVisible(false);
}

void LogonScene::ShowWaitAction(bool bShow) {
  if (!bShow) {
    if (m_pWaitAction) {
      m_pWaitAction->removeFromParent();
      m_pWaitAction = nullptr;
    }
    return;
  }
  if (m_pWaitAction) return;
  auto& director = engine::Director::instance();
  const engine::Point origin = director.visibleOrigin();
  const engine::Size size = director.visibleSize();
  const engine::Point centre(origin.x + size.width / 2, origin.y + size.height / 2);
  engine::Armature* wait = engine::Armature::create("PlantfromWaitAni");
  if (!wait) return;
  wait->setName("PlantfromWaitAni");
  wait->setPosition(centre);
  addChild(wait, kWaitZOrder);
  wait->play("waitAni");
  if (auto* text = engine::Label::createWithSystemFont("Loading", "SimHei", 60)) {
    text->setName("Loading");
    text->setTextColor(engine::Color4(0, 0, 0, 255));
    text->setPosition(engine::Point(0, -80));
    wait->addChild(text);
  }
  m_pWaitAction = wait;
}

void LogonScene::messageBox(const std::string& text, int tag) {
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(), text.c_str(),
                                          [this](engine::Object* b, TouchEvent e) { OnBtnCallBack(b, e); }, tag);
}

void LogonScene::failLogon(const std::string& text, int tag) {
  ShowWaitAction(false);
  messageBox(text, tag);
  hideForm();
  m_cbStep = STEP_IDLE;
}

void LogonScene::OnTime(float) {
  CGameLogonSink* sink = LobbyLogonSink();
  if (m_cbThirdStep == 1) {
    if (mfbclass && mfbclass->isFBCanceled()) {
      m_cbThirdStep = 0;
      ShowWaitAction(false);
      showLogonLayer();
      return;
    }
    const std::string id = mfbclass ? mfbclass->getFBID() : std::string();
    if (!id.empty()) {
      LvLog("log: social log-on answered");
      m_cbThirdStep = 0;
      ThirdLogin(id, "", 1);
      return;
    }
  }
  const BYTE link = sink ? sink->GetLinkState() : static_cast<BYTE>(CGameLogonSink::LINK_IDLE);
  switch (m_cbStep) {
    case STEP_IDLE:
      return;
    case STEP_CONNECT:
      if (sink && link != CGameLogonSink::LINK_CONNECTING && link != CGameLogonSink::LINK_CONNECTED)
        sink->ConnectServer();
      m_cbStep = STEP_WAIT_LINK;
      return;
    case STEP_WAIT_LINK:
      if (sink && sink->GetLinkState() == CGameLogonSink::LINK_CONNECTING) return;
      if (sink && sink->GetLinkState() == CGameLogonSink::LINK_CONNECTED) {
        if (m_cbMode != MODE_BACK && m_cbMode != 4) {
          sink->ClearLogonResult();
          SendLogonPackt();
          m_cbStep = STEP_WAIT_RESULT;
        }
        return;
      }
      failLogon(ui::LanguageText("ConnectFailuer"), TAG_ERROR_BOX);
      return;
    default:
      break;
  }
  if (m_cbMode == MODE_BACK) {
    m_cbMode = MODE_REGISTER;
    m_cbStep = STEP_IDLE;
    return;
  }
  if (m_cbStep == STEP_RESET) {
    m_cbStep = STEP_IDLE;
    return;
  }
  if (m_cbStep != STEP_WAIT_RESULT || !sink) return;
  const BYTE result = sink->GetLogonResult();
  const std::string message = sink->GetMessage();
  switch (result) {
    case CGameLogonSink::RESULT_LOGGED_ON:
      if (m_pLogonLayer) {
        m_pLogonLayer->removeFromParent();
        m_pLogonLayer = nullptr;
      }
      ShowWaitAction(false);
      if (CGameDownload* updater = LobbyUpdater()) updater->StartDownload(0, true);
      m_cbStep = STEP_IDLE;
      return;
    case CGameLogonSink::RESULT_NONE:
      if (sink->GetLinkState() == CGameLogonSink::LINK_CONNECTED) return;
      // A link lost without a word still leaves the player a message and the form.
      failLogon(message.empty() ? ui::LanguageText("ConnectFailuer") : message, TAG_ERROR_BOX);
      return;
    case CGameLogonSink::RESULT_UPDATE:
      failLogon(message.empty() ? ui::LanguageText("AccountOrPWNoExist") : message, TAG_UPDATE_BOX);
      return;
    default:
      failLogon(message.empty() ? ui::LanguageText("AccountOrPWNoExist") : message, TAG_ERROR_BOX);
      return;
  }
}

void LogonScene::SendLogonPackt() {
  CMissionLogon* mission = CMissionLogon::m_pMissionLogon;
  if (!mission) return;
  TCHAR account[32], password[33], ppid[19], cp[16];
  toField(m_strAccount, account, 32);
  toField(m_strPassword, password, 33);
  toField("", ppid, 19);
  toField("", cp, 16);
  const std::string version = "td" + CZelmGameSDK::GetVersionName();
  // Who logs on, for the head icon once the log-on succeeded.
  LogonIdentity identity;
  identity.cbLogonType = static_cast<BYTE>(m_LoginType);
  if (m_cbMode == MODE_REGISTER) {
    TCHAR social[32];
    toField(m_strThirdID, social, 32);
    identity.szSocialID = social;
  }
  appLinks().setPendingIdentity(std::move(identity));
  if (m_cbMode == MODE_REGISTER) {
    TCHAR nickname[32], bank[33], spreader[32], social[32], empty[2];
    toField(m_LoginType == 2 ? m_strAccount.substr(0, 13) : m_strAccount, nickname, 32);
    toField(zg::settings::kRegisterBankDigest, bank, 33);
    const std::string spreaderText = m_pLogonLayer ? m_pLogonLayer->getSpreader() : std::string();
    toField(spreaderText.size() > 1 ? spreaderText : std::string(), spreader, 32);
    toField(m_strThirdID, social, 32);
    toField("", empty, 2);
    mission->UserRegister(0, account, nickname, password, bank, 0, 0, spreader, ppid, cp, version.c_str(), "",
                          social, static_cast<WORD>(m_LoginType));
  } else {
    mission->GameLogon(0, account, password, ppid, cp, version.c_str());
  }
  std::memset(password, 0, sizeof password);
}

void LogonScene::ThirdLogin(const std::string& id, const std::string& name, int type) {
  m_strThirdID = id;
  m_strThirdName = name;
  if (id.empty()) return;
  m_LoginType = type;
  m_cbMode = MODE_REGISTER;
  hideForm();
  m_cbStep = STEP_CONNECT;
  LobbyScene::m_bclearFb = true;
}

void LogonScene::onCallFbLogin(float) {
  ShowWaitAction(false);
  m_strThirdID.clear();
  m_cbThirdStep = 1;
  if (mfbclass) mfbclass->logIn();
}

void LogonScene::OnBtnCallBack(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const bool skipUpdate = OrvexUtility::getInstance()->m_bSkipUpdate;
  switch (node->tag()) {
    case TAG_LOGON:
    case TAG_REGISTER: {
      if (!m_pLogonLayer) return;
      const bool registering = node->tag() == TAG_REGISTER;
      if (registering && engine::UserDefault::instance()->getBoolForKey("isRegistered") && !skipUpdate) {
        messageBox(ui::LanguageText("RepeatRegister"), TAG_ERROR_BOX);
        return;
      }
      ShowWaitAction(true);
      m_LoginType = 0;
      m_strAccount = m_pLogonLayer->getAccounts();
      m_strPassword = m_pLogonLayer->getPassword();
      hideForm();
      m_cbMode = registering ? MODE_REGISTER : MODE_LOGON;
      if (registering) m_cbRegister = 1;
      m_cbStep = STEP_CONNECT;
      return;
    }
    case TAG_FACEBOOK:
      if (m_cbThirdStep == 1) return;
      m_strThirdID.clear();
      m_cbThirdStep = 1;
      if (mfbclass) mfbclass->logIn();
      return;
    case TAG_ERROR_BOX:
      m_cbStep = STEP_IDLE;
      showLogonLayer();
      return;
    case TAG_UPDATE_BOX:
      CZelmGameSDK::UpdateApp(zg::settings::kMakerWebAddress,
                              CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->getGamePath().c_str() : "");
      return;
    case TAG_EXIT_CONFIRM:
      engine::Director::instance().popScene();
      return;
    case TAG_MUST_UPDATE:
      CZelmWebView::getInstance()->openWebBrowser(zg::settings::kStorePageAddress);
      return;
    case TAG_ADVICE_UPDATE:
      startGame(m_bShowForm, m_bLogOutSocial);
      return;
    case TAG_VERSION_RETRY:
      checkUpdateApp();
      return;
    case TAG_PACKS_FAILED:
      enterLobby();
      return;
    default:
      return;
  }
}

void LogonScene::ProgressBar(float percent) {
  if (!m_pProgress) m_pProgress = AddAppProgressBar(this, kProgressZOrder);
  if (m_pProgress) m_pProgress->setPercentage(percent);
}

void LogonScene::onAppProgress(const CUINotificationHold& note) {
  notice::AppProgress progress;
  if (!note.read(progress)) return;
  if (progress.status != DOWNINFO_FAILED && progress.status != DOWNINFO_FINISHED) {
    ProgressBar(progress.percent);
    return;
  }
  if (m_pProgress) {
    m_pProgress->removeFromParent();
    m_pProgress = nullptr;
  }
  if (progress.status == DOWNINFO_FAILED) messageBox(ui::LanguageText("update_resource_fail"), TAG_ERROR_BOX);
}

void LogonScene::onLogonValidate(const CUINotificationHold&) {
  failLogon(ui::LanguageText("LogonValidate"), TAG_ERROR_BOX);
}

void LogonScene::onSmsCode(const CUINotificationHold& note) {
  std::string text = ui::LanguageText("sms_sendto");
  notice::TextBlock said;
  if (note.value() != 0 && note.read(said)) text = said.text;
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(), text.c_str(),
                                          PopupLayer::Callback(), 0);
}

void LogonScene::onPackProgress(const CUINotificationHold& note) {
  notice::PackProgress progress;
  if (!note.read(progress) || progress.total == 0) return;
  const double percent = (static_cast<double>(note.value()) + m_dwDownloaded) / progress.total * 100.0;
  setLoadingPercent(m_pLoadingBar, static_cast<float>(percent));
  m_dwDownloaded += static_cast<DWORD>(note.value());
}

void LogonScene::onPacksDone(const CUINotificationHold& note) {
  if (m_bPacksEnded) return;
  notice::PackCount packs;
  note.read(packs);  // a missing count reads as 0
  if (packs.count == kPackFailed) m_bPackFailed = true;
  // Every pack finished (or there was nothing to fetch): the run is over.
  const bool allIn =
      packs.count != kPackFailed && note.value() == static_cast<long long>(static_cast<uint32_t>(packs.count));
  // After a failure the other packs still report; the updater knows when the last did.
  const CGameDownload* updater = LobbyUpdater();
  const bool running = updater && updater->IsBusy();
  if (!allIn && (!m_bPackFailed || running)) return;
  m_bPacksEnded = true;
  m_dwDownloaded = 0;
  setLoadingPercent(m_pLoadingBar, 100);
  if (CGameDownload* lobbyUpdater = LobbyUpdater()) lobbyUpdater->StopDownload();
  if (m_bPackFailed) {
    // The lobby opens once the player has read that some packs are missing.
    messageBox(ui::LanguageText("update_resource_fail"), TAG_PACKS_FAILED);
    return;
  }
  enterLobby();
}

void LogonScene::enterLobby() {
  if (m_cbRegister) {
    engine::UserDefault::instance()->setBoolForKey("isRegistered", true);
    engine::UserDefault::instance()->flush();
  }
  engine::Director::instance().replaceScene(LobbyScene::createScene(0xFFFF, false), engine::Transition::FlipHorizontal,
                                            kFlipSeconds);
  if (CMissionPlaza::m_pMissionPlaza && CGlobalUserInfo::m_pGlobalUserInfo)
    CMissionPlaza::m_pMissionPlaza->OnGetMail(static_cast<LONG>(CGlobalUserInfo::m_pGlobalUserInfo->GetUserID()));
}

void LogonScene::versionCheck(const CUINotificationHold&) {
  if (!m_cbVersionCheck) return;
  m_cbVersionCheck = 0;
  CGameDownload* updater = LobbyUpdater();
  if (updater) updater->StopDownload();
  const std::string newest = updater ? updater->getGameNewVision() : std::string();
  if (newest.empty()) {
    startGame(m_bShowForm, m_bLogOutSocial);
    return;
  }
  const auto want = split(newest, ".");
  const auto have = split(CZelmGameSDK::GetVersionName(), ".");
  if (partOf(have, 0) < partOf(want, 0) || partOf(have, 1) < partOf(want, 1)) {
    messageBox(ui::LanguageText("MustGameUpdate"), TAG_MUST_UPDATE);
  } else if (partOf(have, 2) == partOf(want, 2)) {
    startGame(m_bShowForm, m_bLogOutSocial);
  } else {
    messageBox(ui::LanguageText("AdviceGameUpdate"), TAG_ADVICE_UPDATE);
  }
}

void LogonScene::onLayerExit() {
  if (PopupLayer::popLayer) return;
  if (m_cbMode == MODE_REGISTER && m_pLogonLayer && m_pLogonLayer->isVisible()) {
    m_cbStep = STEP_IDLE;
    m_pLogonLayer->removeFromParent();
    m_pLogonLayer = nullptr;
    showLogonLayer();
    m_cbMode = MODE_LOGON;
    if (m_pLogonLayer) {
      auto& director = engine::Director::instance();
      const engine::Point origin = director.visibleOrigin();
      const engine::Size size = director.visibleSize();
      m_pLogonLayer->setPosition(engine::Point(origin.x + size.width / 2, origin.y + size.height * 1.5f));
      m_pLogonLayer->runAction(
          engine::act::moveTo(0.3f, engine::Point(origin.x + size.width / 2, origin.y + size.height / 2)));
    }
    return;
  }
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(),
                                          ui::LanguageText("ExitPrompt").c_str(),
                                          [this](engine::Object* b, TouchEvent e) { OnBtnCallBack(b, e); },
                                          TAG_EXIT_CONFIRM, TAG_EXIT_CANCEL);
}
