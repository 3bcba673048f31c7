#pragma once
// The game catalog: per game kind, its engine factory, its game-scene factory, its resource
// folder, icon keys and music. The composition root fills it at start-up (one row per
// game, app/lib/GameCatalogRows.cpp); the room and the lobby find a game only here, so
// app/ never includes a game's header.
//
// Threads: filled before the first room; read from any thread (rows are handed out as
// copies under the catalog's lock).
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kernel/ClientKernel.h"

namespace engine {
class Scene;
}

// A game's engine as app/ sees it: the kernel's sink, and leaving the table.
struct IGameEngine : public IClientKernelSink {
  virtual void CloseGameView() = 0;

 protected:
  ~IGameEngine() = default;
};

struct GameCatalogRow {
  WORD wKindID = 0;
  // A new engine, which its owner ends with Release().
  std::function<IGameEngine*()> createEngine;
  // The kind's own game scene around the engine's view; empty: the shared game scene.
  std::function<engine::Scene*(IGameEngine*)> createScene;
  std::string folder;                 // the kind's resource folder under the resource root
  std::vector<std::string> iconKeys;  // its icons in the lobby's resource table
  std::string music;                  // its background music
  // How the room adds an online award to the player's score in this kind's rooms, through
  // the kind's engine; empty: through the room client (5/10).
  std::function<void(IGameEngine*, SCORE)> addAwardScore;
  // Lets the kind's table view offer the relief again once its relief dialog is done
  // (the fishing view); empty: nothing to re-arm.
  std::function<void(IGameEngine*)> rearmReliefOffer;
};

class GameCatalog {
 public:
  static GameCatalog& instance();

  // false, and nothing changes, for kind 0, a kind already listed or a row without an
  // engine factory.
  bool Add(GameCatalogRow row);
  std::optional<GameCatalogRow> Find(WORD wKindID) const;
  // A new engine of the kind; null for a kind the catalog does not list.
  IGameEngine* CreateEngine(WORD wKindID) const;
  std::vector<WORD> Kinds() const;
  // Empties the catalog (a test, or a composition root filled twice).
  void Clear();

 private:
  mutable std::mutex m_Lock;
  std::map<WORD, GameCatalogRow> m_Rows;
};
