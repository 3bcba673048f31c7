#pragma once
// The lobby scene, as far as the log-on scene needs it. The lobby itself is not built
// here yet: its scene is an empty stand-in the lobby's own code replaces.
#include <atomic>
#include <string>
#include <vector>

#include "net/KernelTypes.h"
#include "platform/engine/Layer.h"

class LobbyScene : public engine::Layer {
 public:
  static engine::Scene* createScene(WORD wKindID, bool bShowGame);
  ~LobbyScene() override;
  // Becomes m_pLobbyScene until it goes.
  bool init() override;
  const char* kindName() const override { return "LobbyScene"; }

  // A room notice ("ongameroom") for the lobby: the stand-in keeps what it was given.
  struct GameRoomItem {
    int type = 0;
    long long value = 0;
    std::string payload;
  };
  void onGameRoom(engine::Object* item);
  const std::vector<GameRoomItem>& gameRoomItems() const { return m_GameRoomItems; }

  // Cleared by the log-on scene after a social log-out; set by a social log-on.
  static inline bool m_bclearFb = false;
  // The VIP amounts (nChargeTotal, nLimitMoney) are app/'s: AppLinks::chargeTotal().
  // Atomic: app/'s workers ask whether a lobby is shown (AppLinks::lobbyShown).
  static inline std::atomic<LobbyScene*> m_pLobbyScene{nullptr};

 private:
  std::vector<GameRoomItem> m_GameRoomItems;
};
