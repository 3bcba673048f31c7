#pragma once
// The room sink, as far as start-up and the log-on scene need it. No room is made here
// yet: m_pGameRoom stays null until the room's own code creates it.
#include "games/common/GameSink.h"

class GameRoom {
 public:
  virtual ~GameRoom() = default;
  // The engine of the table the player sits at, or null.
  CGameSink* GetGameSink() const { return m_pGameSink; }

  static inline GameRoom* m_pGameRoom = nullptr;

 protected:
  CGameSink* m_pGameSink = nullptr;
};
