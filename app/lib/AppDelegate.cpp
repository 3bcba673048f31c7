#include "app/lib/AppDelegate.h"

#include <tinyxml2.h>

#include <algorithm>
#include <vector>

#include "app/AppLinks.h"
#include "app/GameRoom.h"
#include "app/UINotificationCenter.h"
#include "app/ZelmGameSDK.h"
#include "app/lib/GameCatalogRows.h"
#include "app/lib/LobbyRoot.h"
#include "lobby/LogonScene.h"
#include "platform/engine/Director.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/services/FileUtils.h"
#include "ui/Sound.h"

namespace {

constexpr float kDesignWidth = 1920;
constexpr float kDesignHeight = 1080;

// Puts `entry` first (or last) and drops any other copy of it, so the resource folder
// stands in the list exactly once however often start-up runs.
std::vector<std::string> placeOnce(std::vector<std::string> list, const std::string& entry, bool last) {
  list.erase(std::remove(list.begin(), list.end(), entry), list.end());
  if (last)
    list.push_back(entry);
  else
    list.insert(list.begin(), entry);
  return list;
}

void ensureStartupFile() {
  auto* files = engine::FileUtils::instance();
  const std::string path = AppDelegate::StartupFilePath();
  if (files->isFileExist(path)) return;
  tinyxml2::XMLDocument doc;
  doc.InsertFirstChild(doc.NewDeclaration());
  doc.SaveFile(path.c_str());
}

void placeResourceFolder() {
  auto* files = engine::FileUtils::instance();
  files->purgeCachedLookups();
  const std::string folder = AppDelegate::ResourceFolder();
  if (!files->isDirectoryExist(folder)) files->createDirectory(folder);
  // A development-signed build prefers its packaged files to downloaded ones.
  files->setSearchPaths(placeOnce(files->searchPaths(), folder, CZelmGameSDK::IsDebug()));
  files->setResolutionOrder(placeOnce(files->resolutionOrder(), folder, false));
}

}  // namespace

AppDelegate::AppDelegate() {
  // The games before anything that may enter a room; a second delegate starts afresh.
  GameCatalog::instance().Clear();
  FillGameCatalog(GameCatalog::instance());
  StartLobbyRoot();
}

AppDelegate::~AppDelegate() { StopLobbyRoot(); }

engine::Application::SurfaceAttributes AppDelegate::surfaceAttributes() const {
  SurfaceAttributes bits;
  bits.red = bits.green = bits.blue = bits.alpha = 8;
  bits.depth = 24;
  bits.stencil = 8;
  return bits;
}

std::string AppDelegate::StartupFilePath() {
  return engine::FileUtils::instance()->writablePath() + "_rizava_resource.xml";
}

std::string AppDelegate::ResourceFolder() { return engine::FileUtils::instance()->writablePath() + "rizavaRes/"; }

bool AppDelegate::onLaunched() {
  auto& director = engine::Director::instance();
  if (!director.hasView()) director.openView("My Game", engine::Size(1136, 640));
  // The game always runs in landscape.
  engine::Size frame = director.frameSize();
  if (frame.width < frame.height) director.setFrameSize(engine::Size(frame.height, frame.width));
  director.setDesignSize(engine::Size(kDesignWidth, kDesignHeight), engine::FitPolicy::ExactFit);

  CUINotificationCenter::getInstance()->scheduleDrain(director.scheduler());
  director.setAnimationInterval(1.0 / 60);

  ensureStartupFile();
  placeResourceFolder();

  director.runScene(LogonScene::createScene(false, false));
  return true;
}

void AppDelegate::onEnteredBackground() {
  engine::Director::instance().stopAnimation();
  engine::AudioEngine::instance()->pauseBackgroundMusic();
  // A purchase under way keeps its table; otherwise leaving the app leaves the table.
  GameRoom* room = GameRoom::m_pGameRoom;
  if (room && room->GetGameSink() && !appLinks().StoreOpen()) room->GetGameSink()->CloseGameView();
}

void AppDelegate::onEnteringForeground() {
  engine::Director::instance().startAnimation();
  Sound::getInstance()->playBgMusic(MUSIC_LOBBY);
}
