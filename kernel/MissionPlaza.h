#pragma once
// ==== STAND-IN ==========================================================================
// The plaza connection (its socket, log-on by user id, request senders and answers) is
// built separately. Until it lands, this holds only what the plaza root and the log-on
// mission call on it: the first-instance pointer, the sink, the timer hand-over and the
// two list handlers the log-on connection passes on. Replace this file and
// kernel/MissionPlaza.cpp whole.
// ========================================================================================
#include <atomic>

#include "kernel/GamePlazaSink.h"
#include "net/KernelTypes.h"
#include "net/TCPSocket.h"

class CMissionPlaza {
 public:
  static CMissionPlaza* m_pMissionPlaza;

  CMissionPlaza();
  virtual ~CMissionPlaza();
  CMissionPlaza(const CMissionPlaza&) = delete;
  CMissionPlaza& operator=(const CMissionPlaza&) = delete;

  // Null clears the sink and succeeds.
  bool SetGamePlazaSink(IUnknownEx* pIUnknownEx);
  // Plaza timers (ids 0-2999) arrive here from the timer thread; the sink gets OnTimer.
  bool OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter);

  // Game lists (main 2) into the list data; false when the body broke its size rule.
  bool OnSocketGPServerList(TCP_Command Command, void* pData, WORD wDataSize);
  // Task lists (main 101): nothing is kept yet.
  bool OnSocketMBTaskList(TCP_Command Command, void* pData, WORD wDataSize);

 private:
  std::atomic<IGamePlazaSink*> m_pIGamePlazaSink;
};
