#pragma once
// What the table-game framework needs from the layers above it (the lobby), and the calls
// the host scene makes into a kind's own view. games/common sits below lobby/: the
// composition root fills the links at start-up (app/lib/LobbyRoot.cpp); each has a
// default that does nothing. A kind's view answers the calls it has; the rest keep the
// defaults, which do nothing until that kind's own code lands.
#include <functional>

#include "net/KernelTypes.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

// The recharge store dialog, as the game scene feeds it.
class IStoreDialog {
 public:
  // The bonus of each price entry (kEntries ints).
  static constexpr int kEntries = 7;
  virtual void setStoreAddition(const int32_t (&additions)[kEntries]) = 0;
  virtual void updateView() = 0;
  virtual void setGoldRate(int32_t rate) = 0;

 protected:
  ~IStoreDialog() = default;
};

struct GameHostLinks {
  // LobbyScene::createScene(kind, false): the lobby that replaces a closed table.
  std::function<engine::Scene*(WORD wKindID)> lobbyScene;
  // The new lobby's onGameRoom: it takes the item (one count).
  std::function<void(engine::Object* item)> lobbyGameRoom;
  // StoredLayer::getInstance(): the open store, or null.
  std::function<IStoreDialog*()> openStore;

  void reset() { *this = GameHostLinks(); }
};

GameHostLinks& gameHostLinks();

// The options bar of a table view (games/common/Options.h): getStoredLayer is its open
// store, or null.
class Options;

// What the host scene asks of a table view besides LayerExit's onUpdateView.
class IGameHostView {
 public:
  // A head picture of a user at the table is ready.
  virtual void updateFace(DWORD) {}
  // The options bar (kinds with one).
  virtual Options* getOptions() { return nullptr; }
  // The fishing view's store dialog.
  virtual IStoreDialog* getm_gameStore() { return nullptr; }

 protected:
  ~IGameHostView() = default;
};

// The fishing world's thread: the fishing game's own code sets what start runs.
class CDataThread {
 public:
  void start();
  static void setStarter(std::function<void()> starter);
  // How often start was called (a test's view of it).
  int starts() const { return m_nStarts; }
  void resetStarts() { m_nStarts = 0; }

 private:
  int m_nStarts = 0;
};

extern CDataThread g_DataThread;
