#pragma once
// The room sink, as far as start-up, the log-on scene and the game catalog need it. No room
// is made here yet: m_pGameRoom stays null until the room's own code creates it.
#include "app/GameCatalog.h"

struct IGameServerItem;

class GameRoom {
 public:
  GameRoom() = default;
  virtual ~GameRoom();
  GameRoom(const GameRoom&) = delete;
  GameRoom& operator=(const GameRoom&) = delete;

  // The engine of the table the player sits at, or null.
  IGameEngine* GetGameSink() const { return m_pGameSink; }

  // The engine of the kind from the game catalog (null for a kind it does not list),
  // handed to the room client before the previous engine is released, so the client never
  // holds a freed engine. Returns the new engine. The client must outlive the room, or be
  // handed on with another call first.
  IGameEngine* CreateGameSink(WORD wKindID, IGameServerItem* pIGameServerItem);

  static inline GameRoom* m_pGameRoom = nullptr;

 protected:
  IGameEngine* m_pGameSink = nullptr;
  IGameServerItem* m_pIGameServerItem = nullptr;  // the client holding m_pGameSink
};
