#pragma once
// The scene of a running table game: the room's current engine's view, the room's bank,
// award, store and face notices ("ongamesinkupdate"), the room's notices while the player
// sits at the table ("ongameroom", which the lobby hears when it is shown), and the way
// back to the lobby when the game closes. The fishing game (kind 709) first shows a
// loading screen while its seven picture sets load.
//
//   director.replaceScene(CGameScene::createScene());   // the lobby, when the kernel is ready
//
// One at a time: m_pGameScene is the live one. UI thread only.
#include <memory>

#include "app/NoticeRouter.h"
#include "platform/engine/Node.h"

namespace engine {
class Sprite;
class Texture;
namespace ui {
class LoadingBar;
}
}  // namespace engine

class CGameScene : public engine::Scene {
 public:
  static constexpr int kViewZ = 10;
  static constexpr int kLoadingZ = 8;
  static constexpr int kLoadingTag = 1111;
  static constexpr int kWaitDistributeZ = 100;
  static constexpr int kFishingPictureSets = 7;

  // A plain scene holding a new CGameScene.
  static engine::Scene* createScene();
  static CGameScene* create();
  CGameScene();
  ~CGameScene() override;
  bool init() override;

  // Stops the pack downloads, adds the engine's view and tells the room the client is up.
  void StartGame();
  void onSliderCallBack() {}

  int loadedPictureSets() const { return m_nNumOfLoad; }
  int totalPictureSets() const { return m_nTotalLoad; }
  engine::Sprite* waitDistribute() const { return m_pWaitDistribute; }
  // Type 4 came: the scene is on its way back to the lobby.
  bool closing() const { return m_bClosing; }
  const char* kindName() const override { return "CGameScene"; }

  static inline CGameScene* m_pGameScene = nullptr;

 private:
  void OnKernelClosed();
  void OnInsureResult(const CUINotificationHold& note);
  void OnWaitDistribute(long long value);
  void OnFaceReady(const CUINotificationHold& note);
  void OnStoreInfo(const CUINotificationHold& note);
  void OnGoldRate(const CUINotificationHold& note);
  void OnGameRoom(const CUINotificationHold& note);
  void anycLoadPicture();
  void loadingTextureCallBack(int index, engine::Texture* texture);

  engine::Sprite* m_pWaitDistribute = nullptr;
  int m_nTotalLoad = 0;
  int m_nNumOfLoad = 0;
  engine::ui::LoadingBar* m_pLoadingBar = nullptr;
  bool m_bClosing = false;
  // Texture callbacks that arrive after the scene is gone find this expired.
  std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
  notice::Router m_SinkUpdate{this, notice::kGameSinkUpdate};
  notice::Router m_GameRoom{this, notice::kGameRoom};
};
