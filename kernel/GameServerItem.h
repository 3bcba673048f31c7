#pragma once
// ==== STAND-IN ==========================================================================
// The game-server client (the room connection) is built separately. Until it lands, this
// holds only what the plaza root needs of it: the live-object pointer through which room
// timers are routed, and an object for CreateGameRoom to make. Replace this file and
// kernel/GameServerItem.cpp whole.
// ========================================================================================
#include "net/KernelTypes.h"
#include "net/UnknownEx.h"

class GameServerItem : public IUnknownEx {
 public:
  static GameServerItem* m_pGameRoom;

  GameServerItem();
  virtual ~GameServerItem();
  GameServerItem(const GameServerItem&) = delete;
  GameServerItem& operator=(const GameServerItem&) = delete;

  void Release() override { delete this; }
  void* QueryInterface(const GUID& iid, DWORD version) override;

  // Room timers, with the plaza's id less 3000.
  virtual bool OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter);
};
