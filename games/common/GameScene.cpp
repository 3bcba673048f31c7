/*
 * Hosts one table: it starts the game engine's view and answers the notices that arrive while the
 * table is open. Most kinds start at once, while the fishing kind first loads its picture sets
 * behind a loading bar and starts when the last one has answered. Sink notices are routed by code
 * to handlers that show boxes, refresh the view or feed the store dialog. When the kernel closes,
 * m_bClosing is set, the lobby replaces the scene, and room notices are from then on handed to
 * that lobby instead of being shown here.
 */
#include "games/common/GameScene.h"

#include <cstdio>
#include <string>

#include "app/GameDownload.h"
#include "app/GameLobby.h"
#include "app/GameRoom.h"
#include "app/Notices.h"
#include "games/common/FastDrawMoney.h"
#include "games/common/GameHostLinks.h"
#include "games/common/GameSink.h"
#include "games/common/Options.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "net/LvLog.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/ValueWidgets.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"
#include "ui/LayerExit.h"
#include "ui/LobbyRes.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/OrvexUtility.h"

namespace {

constexpr WORD kFishingKind = 709;
constexpr float kBackToLobbySeconds = 0.5f;
const char kWaitDistributeImage[] = "WaitDistribute/waitdistribute_ing.png";

// Kinds whose scene goes back to the lobby when the game closes.
bool ReturnsToLobby(WORD kind) {
  switch (kind) {
    case 122: case 208: case 218: case 304: case 312: case 402: case 709: return true;
    default: return false;
  }
}

// Kinds whose view shows head pictures.
bool ShowsFaces(WORD kind) {
  switch (kind) {
    case 208: case 218: case 304: case 312: case 402: return true;
    default: return false;
  }
}

// Kinds whose store dialog hangs on the view's options bar.
bool StoreOnOptions(WORD kind) {
  // This list differs from the two above: 304 shows faces but has no store here, 122 is the
  // reverse, and 709 reaches its store by another call in OnStoreInfo.
  switch (kind) {
    case 122: case 208: case 218: case 312: case 402: return true;
    default: return false;
  }
}

// 0 stands for no room or no server. It matches none of the kind lists and is not the fishing
// kind, so such a scene starts at once and ignores the notices that depend on a kind.
WORD CurrentKind() {
  const GameRoom* room = GameRoom::m_pGameRoom;
  const tagGameServer* server = room ? room->GetGameServer() : nullptr;
  return server ? server->wKindID : 0;
}

IGameEngine* CurrentEngine() { return GameRoom::m_pGameRoom ? GameRoom::m_pGameRoom->GetGameSink() : nullptr; }

IGameServerItem* CurrentClient() {
  return GameRoom::m_pGameRoom ? GameRoom::m_pGameRoom->GetGameServerItem() : nullptr;
}

// The engine's view, which the scene tree holds (InitGameView hands out an engine node).
engine::Node* CurrentView() {
  IGameEngine* engine = CurrentEngine();
  return engine ? static_cast<engine::Node*>(engine->GetGameView()) : nullptr;
}

void AlertBox(const std::string& text) {
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(), text.c_str(), nullptr, 0);
}

std::string Format(const char* format, const std::string& path, int index) {
  // A longer result is cut to 511 characters. The pattern must take the path first and the number
  // second: "%sfish_image%d.plist" with "a/" and 3 gives "a/fish_image3.plist".
  char name[512];
  std::snprintf(name, sizeof name, format, path.c_str(), index);
  return name;
}

}  // namespace

engine::Scene* CGameScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (CGameScene* layer = create()) scene->addChild(layer);
  return scene;
}

CGameScene* CGameScene::create() { return engine::createAndInit<CGameScene>(); }

CGameScene::CGameScene() {
  m_pGameScene = this;
  m_SinkUpdate.on(notice::GameSinkUpdate::kKernelClosed, [this](const CUINotificationHold&) { OnKernelClosed(); })
      .on(notice::GameSinkUpdate::kInsureResult, [this](const CUINotificationHold& note) { OnInsureResult(note); })
      .on(notice::GameSinkUpdate::kWaitDistribute,
          [this](const CUINotificationHold& note) { OnWaitDistribute(note.value()); })
      .on(notice::GameSinkUpdate::kFaceReady, [this](const CUINotificationHold& note) { OnFaceReady(note); })
      .on(notice::GameSinkUpdate::kOnlineAward,
          [](const CUINotificationHold&) {
            CGameLobby* lobby = CGameLobby::m_pGameLobby;
            engine::TextObject* text = lobby ? lobby->readLanguageString("online_award") : nullptr;
            AlertBox(text ? text->text() : std::string());
          })
      .on(notice::GameSinkUpdate::kStoreInfo, [this](const CUINotificationHold& note) { OnStoreInfo(note); })
      .on(notice::GameSinkUpdate::kGoldRate, [this](const CUINotificationHold& note) { OnGoldRate(note); });
  // No single code is registered, so OnGameRoom gets the room notices whole and picks among them
  // itself; while closing it has to pass on more than the one it shows.
  m_GameRoom.otherwise([this](const CUINotificationHold& note) { OnGameRoom(note); });
}

CGameScene::~CGameScene() {
  if (m_pGameScene == this) m_pGameScene = nullptr;
}

bool CGameScene::init() {
  if (!engine::Scene::init()) return false;
  setName("CGameScene");
  setAnchor({0, 0});
  if (CurrentKind() != kFishingKind) {
    StartGame();
    return true;
  }
  // The fishing kind does not call StartGame here; loadingTextureCallBack does so after the last
  // picture set.
  g_DataThread.start();
  if (engine::ui::Widget* loading = engine::ui::LayoutReader::readFile(LobbyRes::getInstance()["loadAnimation_1_Export_json"])) {
    addChild(loading, kLoadingZ, kLoadingTag);
    m_pLoadingBar = engine::ui::findWidgetAs<engine::ui::LoadingBar>(loading, "Slider_loading");
  }
  // Both counters, like the bar above, are set before loading begins, because the loop and its
  // callbacks read them.
  m_nNumOfLoad = 0;
  m_nTotalLoad = kFishingPictureSets;
  anycLoadPicture();
  return true;
}

// The order matters: any running download is stopped, the view is put into the tree, and only then
// is the connection told that the client has finished starting.
void CGameScene::StartGame() {
  if (CGameDownload* updater = LobbyUpdater()) updater->StopDownload();
  if (IGameEngine* engine = CurrentEngine()) {
    if (auto* view = static_cast<engine::Node*>(engine->InitGameView())) addChild(view, kViewZ);
  }
  if (IGameServerItem* client = CurrentClient()) client->StartClientFinish();
}

void CGameScene::anycLoadPicture() {
  const std::string path = GameRes::getInstance()["fish_fishImgPath"];
  // A load can finish after the scene is gone. The weak pointer lets the callback find that out
  // before it touches this; a captured shared pointer would itself keep the token alive and defeat
  // the test.
  std::weak_ptr<int> alive = m_pAlive;
  for (int i = 1; i <= m_nTotalLoad; ++i) {
    engine::TextureCache::instance().loadAsync(Format("%sfish_image%d.tobruimg", path, i),
                                               [this, alive, i](engine::Texture* texture) {
                                                 if (alive.expired()) return;
                                                 loadingTextureCallBack(i, texture);
                                               });
  }
}

void CGameScene::loadingTextureCallBack(int index, engine::Texture* texture) {
  LvLog("+++++++++++++++++++m_nNumOfLoad:%d", m_nNumOfLoad);
  // Every answer counts, so a missing set cannot keep the table from starting; only
  // a texture that loaded gets its frames.
  if (m_nNumOfLoad >= m_nTotalLoad) return;
  // Once the count has reached the total, further answers are dropped above, so StartGame runs
  // once for a load.
  ++m_nNumOfLoad;
  if (texture && !texture->isPlaceholder()) {
    const std::string path = GameRes::getInstance()["fish_fishImgPath"];
    // The frame list carries the same number as its picture, and the texture's own name ties the
    // two together in the frame cache.
    engine::SpriteFrameCache::instance().addFrames(Format("%sfish_image%d.plist", path, index), texture->name());
  }
  // The float factor comes first, so the division is not an integer one: 3 of 4 sets give 75.
  if (m_pLoadingBar) m_pLoadingBar->setPercent(100.0f * m_nNumOfLoad / m_nTotalLoad);
  if (m_nNumOfLoad == m_nTotalLoad) {
    // The game's view is added before the loading layer goes, so the change leaves no empty scene
    // between them. The bar belongs to that layer, hence its pointer is cleared after the removal.
    StartGame();
    removeChildByTag(kLoadingTag, true);
    m_pLoadingBar = nullptr;
  }
}

// ---- "ongamesinkupdate" ----

void CGameScene::OnKernelClosed() {
  // A second closing notice stops here, so the lobby is built and the room closed only once.
  if (m_bClosing) return;
  // This happens for every kind, including those that stay at the table and return just below.
  OnLineAwardLayer::destoryInstance();
  const WORD kind = CurrentKind();
  if (!ReturnsToLobby(kind)) return;
  // Set before the lobby is created, so a room notice raised during the steps below is already
  // forwarded by OnGameRoom rather than shown in a box.
  m_bClosing = true;
  GameHostLinks& links = gameHostLinks();
  if (engine::Scene* lobby = links.lobbyScene ? links.lobbyScene(kind) : nullptr)
    engine::Director::instance().replaceScene(lobby, engine::Transition::FlipHorizontal, kBackToLobbySeconds);
  // The room is closed and the mail asked for whether or not a lobby scene was made; without a
  // logged-on user the mail request carries id 0.
  if (IGameServerItem* client = CurrentClient()) client->CloseGameRoom();
  if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) {
    const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    plaza->OnGetMail(user ? static_cast<LONG>(user->GetGlobalUserData().dwUserID) : 0);
  }
}

void CGameScene::OnInsureResult(const CUINotificationHold& note) {
  notice::TextBlock block;
  note.read(block);
  AlertBox(block.text);
  // The view and the quick withdrawal panel each show amounts of their own, so both are refreshed;
  // the panel is skipped when none is open.
  if (auto* view = dynamic_cast<LayerExit*>(CurrentView())) view->onUpdateView();
  if (FastDrawMoney* panel = FastDrawMoney::m_drawMoney) panel->onUpdateView();
}

void CGameScene::OnWaitDistribute(long long value) {
  // The picture is made on the first notice and afterwards only shown or hidden. If that first
  // value is 0, it is created and hidden straight away.
  if (!m_pWaitDistribute) {
    m_pWaitDistribute = engine::Sprite::create(kWaitDistributeImage);
    const engine::Size size = m_pWaitDistribute->contentSize();
    m_pWaitDistribute->setAnchor({0, 0});
    // With the anchor at the lower left, half the leftover of a 1920 x 1080 area centres the
    // picture: one of 400 x 200 lands at (760, 440).
    m_pWaitDistribute->setPosition({(1920 - size.width) * 0.5f, (1080 - size.height) * 0.5f});
    addChild(m_pWaitDistribute, kWaitDistributeZ);
  }
  m_pWaitDistribute->setVisible(value != 0);
}

void CGameScene::OnFaceReady(const CUINotificationHold& note) {
  notice::UserId face;
  if (!note.read(face)) return;  // a short item names no user
  const WORD kind = CurrentKind();
  if (!ShowsFaces(kind)) return;
  auto* sink = dynamic_cast<CGameSink*>(CurrentEngine());
  IClientKernel* kernel = sink ? sink->GetClientKernel() : nullptr;
  // The picture is passed on only for a user the table's kernel knows; one who has left or sits
  // elsewhere is ignored.
  if (!kernel || !kernel->SearchUserByUserID(face.userId)) return;
  if (auto* view = dynamic_cast<IGameHostView*>(CurrentView())) view->updateFace(face.userId);
}

void CGameScene::OnStoreInfo(const CUINotificationHold& note) {
  notice::StoreAdditions additions;
  if (!note.read(additions)) return;  // fewer than the seven entries
  const WORD kind = CurrentKind();
  auto* view = dynamic_cast<IGameHostView*>(CurrentView());
  if (!view) return;
  IStoreDialog* store = nullptr;
  // The options bar or its store may be absent, and kinds in neither branch have no store here; in
  // each case store stays null and the notice is dropped.
  if (StoreOnOptions(kind)) {
    if (Options* options = view->getOptions()) store = options->getStoredLayer();
  } else if (kind == kFishingKind) {
    store = view->getm_gameStore();
  }
  if (!store) return;
  // The new bonuses go in before updateView, so that the refresh works from them.
  store->setStoreAddition(additions.addition);
  store->updateView();
}

void CGameScene::OnGoldRate(const CUINotificationHold& note) {
  notice::GoldRate rate;
  if (!note.read(rate)) return;
  GameHostLinks& links = gameHostLinks();
  // Unlike the bonuses, the rate goes to the store that the lobby's link reports as open, whatever
  // the table's kind.
  if (IStoreDialog* store = links.openStore ? links.openStore() : nullptr) store->setGoldRate(rate.rate);
}

// ---- "ongameroom" at the table ----

void CGameScene::OnGameRoom(const CUINotificationHold& note) {
  if (m_bClosing) {
    // The lobby coming in is not yet the centre's observer: hand it what it would hear.
    GameHostLinks& links = gameHostLinks();
    if (links.lobbyGameRoom && note.get()) {
      // The lobby's handler takes over one count, so one is added first; otherwise it would use up
      // the count that the notice still relies on.
      note.get()->retain();
      links.lobbyGameRoom(note.get());
    }
    return;
  }
  // While the table stays open, only system messages lead to a box; other room notices are ignored
  // here.
  if (!note.is(notice::GameRoom::kSystemMessage)) return;
  notice::Line line;
  if (note.read(line)) AlertBox(line.text);
}
