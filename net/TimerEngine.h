#pragma once
// The kernel's one timer engine: a thread counting 30 ms ticks that calls a single sink
// with the id and parameter of every due timer. Ids keep the users apart: 0-2999 plaza,
// 3000-5999 room, 6000 and up the game kernel.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "net/ArrayTemplate.h"
#include "net/TimerTickSource.h"
#include "net/UnknownEx.h"

// Repeat count of a timer that fires until killed.
constexpr DWORD TIMER_REPEAT_FOREVER = 0xFFFFFFFF;
// Time left of an engine with no active timer: no walk is due.
constexpr DWORD TIMER_NO_WALK = 0xFFFFFFFF;

struct ITimerEngineSink : IUnknownEx {
  // Runs on the timer thread, outside the engine's lock: it may set and kill timers.
  virtual bool OnEventTimer(DWORD timerId, DWORD bindParameter) = 0;

 protected:
  ~ITimerEngineSink() = default;
};

struct ITimerEngine : IUnknownEx {
  virtual bool StartTimerService() = 0;
  virtual bool ConcludeTimerService() = 0;
  virtual bool SetTimerEngineSink(IUnknownEx* sink) = 0;
  virtual bool SetTimer(DWORD timerId, DWORD elapse, DWORD repeat, DWORD bindParameter) = 0;
  virtual bool KillTimer(DWORD timerId) = 0;
  virtual bool KillTimer(DWORD firstId, DWORD lastId) = 0;
  virtual bool KillAllTimer() = 0;

 protected:
  ~ITimerEngine() = default;
};

// Owned by the engine and recycled through its free list.
struct tagTimerItem {
  DWORD dwTimerID;
  DWORD dwElapse;       // whole ticks, in milliseconds
  DWORD dwTimeLeave;    // counts time passed since the last walk, see SetTimer
  DWORD dwRepeatTimes;  // TIMER_REPEAT_FOREVER repeats for ever
  DWORD dwBindParameter;
};

typedef CArrayTemplate<tagTimerItem*, tagTimerItem*> CTimerItemArray;

class CTimerEngine : public ITimerEngine {
 public:
  static constexpr DWORD kTickMilliseconds = 30;
  // Longer elapses are cut to this (about 24.8 days), so that an item's time left plus
  // the time passed never wraps and the due test stays a plain comparison.
  static constexpr DWORD kMaxElapse = (0x7FFFFFFFu / kTickMilliseconds) * kTickMilliseconds;

  // (timer id, bind parameter) of a due timer, in walk order.
  typedef std::vector<std::pair<DWORD, DWORD>> DueList;

  CTimerEngine();
  // Tests drive the thread through their own tick source.
  explicit CTimerEngine(std::shared_ptr<TimerTickSource> tickSource);
  virtual ~CTimerEngine();

  void Release() override;
  void* QueryInterface(const GUID& iid, DWORD version) override;

  // Waits until the thread is attached to the Java VM. Without a VM the thread ends at
  // once, the engine stays stopped and the call returns false.
  bool StartTimerService() override;
  bool ConcludeTimerService() override;
  bool SetTimerEngineSink(IUnknownEx* sink) override;
  // Returns true when a timer was set.
  bool SetTimer(DWORD timerId, DWORD elapse, DWORD repeat, DWORD bindParameter) override;
  bool KillTimer(DWORD timerId) override;
  bool KillTimer(DWORD firstId, DWORD lastId) override;
  bool KillAllTimer() override;

  // Read-outs for diagnostics and tests.
  bool IsServiceRunning() const { return m_bService.load(); }
  int GetActiveCount() const;
  int GetFreeCount() const;
  DWORD GetTimeLeave() const;
  DWORD GetTimePass() const;

  // One walk of the active list after timePassed milliseconds: subtracts the time from
  // every item, notes the due ones (time left reached zero or below), re-arms or retires
  // them and returns the smallest time left of the items still active.
  static DWORD WalkActiveItems(CTimerItemArray& active, CTimerItemArray& free, DWORD timePassed, DueList& due);

  // Credits one tick to the engine's two times; true when the walk is due (time left
  // reached zero or below). With no active timer nothing is credited.
  static bool CreditTick(DWORD& timeLeave, DWORD& timePass, DWORD tick);

  // The elapse rounded up to whole ticks (at least one, at most kMaxElapse).
  static DWORD RoundElapse(DWORD elapse);

 private:
  // Stop flag of one run of the thread. The thread keeps it alive, so it can still read
  // it after a sink released the engine from inside a callback.
  struct ThreadRun {
    std::atomic<bool> stop{false};
  };

  void TimerThread(const ThreadRun& run, TimerTickSource& ticks);
  void StopAndJoinThread();
  static void MoveToFree(CTimerItemArray& active, int index, CTimerItemArray& free);
  void MoveAllToFree();

  const DWORD m_dwTimerSpace = kTickMilliseconds;
  std::atomic<bool> m_bService{false};
  DWORD m_dwTimePass = 0;
  DWORD m_dwTimeLeave = TIMER_NO_WALK;
  std::thread m_TimerThread;
  std::shared_ptr<ThreadRun> m_pThreadRun;
  std::shared_ptr<TimerTickSource> m_pTickSource;
  mutable std::mutex m_Mutex;
  CTimerItemArray m_TimerItemFree;
  CTimerItemArray m_TimerItemActive;
  ITimerEngineSink* m_pITimerEngineSink = nullptr;
};

extern "C" {
// The factory: the requested interface of a new engine, or null.
void* CreateTimerEngine(const GUID& iid, DWORD version);
}
