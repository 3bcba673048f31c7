#include "net/TimerEngine.h"

#include <future>
#include <new>

#include "net/KernelThread.h"
#include "net/LvLog.h"

CTimerEngine::CTimerEngine() : CTimerEngine(std::make_shared<SleepingTickSource>(kTickMilliseconds)) {}

CTimerEngine::CTimerEngine(std::shared_ptr<TimerTickSource> tickSource) : m_pTickSource(std::move(tickSource)) {}

CTimerEngine::~CTimerEngine() {
  ConcludeTimerService();
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (int i = 0; i < m_TimerItemActive.GetCount(); ++i) delete m_TimerItemActive[i];
  for (int i = 0; i < m_TimerItemFree.GetCount(); ++i) delete m_TimerItemFree[i];
  m_TimerItemActive.RemoveAll();
  m_TimerItemFree.RemoveAll();
}

void CTimerEngine::Release() { delete this; }

void* CTimerEngine::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<ITimerEngine>(this, IID_ITimerEngine, iid, version);
}

bool CTimerEngine::SetTimerEngineSink(IUnknownEx* sink) {
  if (m_bService || !sink) return false;
  ITimerEngineSink* bound = QuerySink<ITimerEngineSink>(sink, IID_ITimerEngineSink);
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_pITimerEngineSink = bound;
  return bound != nullptr;
}

bool CTimerEngine::StartTimerService() {
  if (m_bService) {
    LvLog("timer engine servicing, ignore.");
    return true;
  }
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_pITimerEngineSink) {
      LvLog("timer engine not with sink binding.");
      return false;
    }
    // Timers set while stopped count from now. (Only they can be active here: a
    // conclusion drops every timer.) Without them no walk is due.
    m_dwTimeLeave = TIMER_NO_WALK;
    for (int i = 0; i < m_TimerItemActive.GetCount(); ++i) {
      tagTimerItem* item = m_TimerItemActive[i];
      item->dwTimeLeave = item->dwTimeLeave > m_dwTimePass ? item->dwTimeLeave - m_dwTimePass : m_dwTimerSpace;
      if (item->dwTimeLeave < m_dwTimeLeave) m_dwTimeLeave = item->dwTimeLeave;
    }
    m_dwTimePass = 0;
  }
  StopAndJoinThread();

  // The flag is set here, not by the thread, so that a second start that comes before
  // the thread runs cannot start (or join) it twice.
  m_bService = true;
  auto run = std::make_shared<ThreadRun>();
  m_pThreadRun = run;
  std::shared_ptr<TimerTickSource> ticks = m_pTickSource;
  std::promise<bool> attached;
  std::future<bool> attachedResult = attached.get_future();
  try {
    m_TimerThread = std::thread([this, run, ticks, attached = std::move(attached)]() mutable {
      bool told = false;
      try {
        const bool ran = RunAttachedKernelThread([&] {
          attached.set_value(true);
          told = true;
          TimerThread(*run, *ticks);
        });
        if (!ran) {
          told = true;
          attached.set_value(false);
        }
      } catch (...) {
        // Nothing may escape a thread function; the engine is not touched here.
        LvLog("log: timer engine exception.");
        if (!told) attached.set_value(false);
      }
    });
  } catch (...) {
    m_bService = false;
    m_pThreadRun.reset();
    LvLog("log: timer engine exception.");
    return false;
  }
  if (!attachedResult.get()) {
    // No Java VM: the thread has ended. Report it instead of looking started.
    m_bService = false;
    StopAndJoinThread();
    return false;
  }
  return true;
}

bool CTimerEngine::ConcludeTimerService() {
  m_bService = false;
  StopAndJoinThread();
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_dwTimePass = 0;
  m_dwTimeLeave = TIMER_NO_WALK;
  MoveAllToFree();
  return true;
}

void CTimerEngine::StopAndJoinThread() {
  if (m_pThreadRun) {
    m_pThreadRun->stop = true;
    m_pTickSource->Wake();
    m_pThreadRun.reset();
  }
  if (!m_TimerThread.joinable()) return;
  if (m_TimerThread.get_id() == std::this_thread::get_id()) {
    // Called from a sink on the timer thread: it cannot join itself. The thread ends as
    // soon as the callback returns and touches nothing of the engine on the way out.
    m_TimerThread.detach();
  } else {
    m_TimerThread.join();
  }
}

DWORD CTimerEngine::RoundElapse(DWORD elapse) {
  if (elapse >= kMaxElapse) return kMaxElapse;
  DWORD rounded = (elapse + kTickMilliseconds - 1) / kTickMilliseconds * kTickMilliseconds;
  return rounded == 0 ? kTickMilliseconds : rounded;
}

bool CTimerEngine::SetTimer(DWORD timerId, DWORD elapse, DWORD repeat, DWORD bindParameter) {
  if (repeat == 0) return false;
  const DWORD rounded = RoundElapse(elapse);

  std::lock_guard<std::mutex> lock(m_Mutex);
  tagTimerItem* item = nullptr;
  for (int i = 0; i < m_TimerItemActive.GetCount(); ++i) {
    if (m_TimerItemActive[i]->dwTimerID == timerId) {
      item = m_TimerItemActive[i];
      break;
    }
  }
  if (!item) {
    const bool reused = !m_TimerItemFree.IsEmpty();
    item = reused ? m_TimerItemFree[m_TimerItemFree.GetCount() - 1] : new (std::nothrow) tagTimerItem();
    if (!item) {
      LvLog("CTimerEngine::SetTimer error.");
      return false;
    }
    try {
      m_TimerItemActive.Add(item);
    } catch (...) {
      if (!reused) delete item;
      LvLog("CTimerEngine::SetTimer error.");
      return false;
    }
    if (reused) m_TimerItemFree.RemoveAt(m_TimerItemFree.GetCount() - 1);
  }
  item->dwTimerID = timerId;
  item->dwElapse = rounded;
  item->dwRepeatTimes = repeat;
  item->dwBindParameter = bindParameter;
  // The next walk subtracts the time passed since the last one.
  item->dwTimeLeave = rounded + m_dwTimePass;
  if (rounded < m_dwTimeLeave) m_dwTimeLeave = rounded;
  return true;
}

void CTimerEngine::MoveToFree(CTimerItemArray& active, int index, CTimerItemArray& free) {
  tagTimerItem* item = active[index];
  try {
    free.Add(item);
  } catch (...) {
    // Out of memory for the free list: give the item back rather than lose track of it.
    delete item;
  }
  active.RemoveAt(index);
}

void CTimerEngine::MoveAllToFree() {
  try {
    m_TimerItemFree.Append(m_TimerItemActive);
  } catch (...) {
    for (int i = 0; i < m_TimerItemActive.GetCount(); ++i) delete m_TimerItemActive[i];
  }
  m_TimerItemActive.RemoveAll();
}

bool CTimerEngine::KillTimer(DWORD timerId) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (int i = 0; i < m_TimerItemActive.GetCount(); ++i) {
    if (m_TimerItemActive[i]->dwTimerID != timerId) continue;
    MoveToFree(m_TimerItemActive, i, m_TimerItemFree);
    if (m_TimerItemActive.IsEmpty()) {
      m_dwTimePass = 0;
      m_dwTimeLeave = TIMER_NO_WALK;
    }
    return true;
  }
  return false;
}

bool CTimerEngine::KillTimer(DWORD firstId, DWORD lastId) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (int i = 0; i < m_TimerItemActive.GetCount();) {
    const DWORD id = m_TimerItemActive[i]->dwTimerID;
    if (id >= firstId && id <= lastId) {
      MoveToFree(m_TimerItemActive, i, m_TimerItemFree);
    } else {
      ++i;
    }
  }
  if (m_TimerItemActive.IsEmpty()) {
    m_dwTimePass = 0;
    m_dwTimeLeave = TIMER_NO_WALK;
  }
  return true;
}

bool CTimerEngine::KillAllTimer() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  MoveAllToFree();
  m_dwTimePass = 0;
  m_dwTimeLeave = TIMER_NO_WALK;
  return true;
}

DWORD CTimerEngine::WalkActiveItems(CTimerItemArray& active, CTimerItemArray& free, DWORD timePassed,
                                    DueList& due) {
  DWORD nearest = TIMER_NO_WALK;
  for (int i = 0; i < active.GetCount();) {
    tagTimerItem* item = active[i];
    // Due at zero or below: an item that somehow missed its exact walk still fires
    // instead of wrapping round to a time that never comes.
    if (item->dwTimeLeave <= timePassed) {
      due.emplace_back(item->dwTimerID, item->dwBindParameter);
      if (item->dwRepeatTimes <= 1) {
        MoveToFree(active, i, free);  // the next item moved into slot i
        continue;
      }
      if (item->dwRepeatTimes != TIMER_REPEAT_FOREVER) --item->dwRepeatTimes;
      item->dwTimeLeave = item->dwElapse;
    } else {
      item->dwTimeLeave -= timePassed;
    }
    if (item->dwTimeLeave < nearest) nearest = item->dwTimeLeave;
    ++i;
  }
  return nearest;
}

bool CTimerEngine::CreditTick(DWORD& timeLeave, DWORD& timePass, DWORD tick) {
  if (timeLeave == TIMER_NO_WALK) return false;
  timePass += tick;
  if (timeLeave > tick) {
    timeLeave -= tick;
    return false;
  }
  // Not "== 0" after subtracting: a time left off the tick grid would wrap round and
  // stop every walk for good.
  timeLeave = 0;
  return true;
}

void CTimerEngine::TimerThread(const ThreadRun& run, TimerTickSource& ticks) {
  // Kept across walks, so steady use allocates nothing per timer.
  DueList due;
  while (!run.stop) {
    // A conclusion cuts the wait short; that tick is not credited.
    if (!ticks.WaitTick(run.stop)) break;
    due.clear();
    ITimerEngineSink* sink = nullptr;
    try {
      std::lock_guard<std::mutex> lock(m_Mutex);
      if (!CreditTick(m_dwTimeLeave, m_dwTimePass, m_dwTimerSpace)) continue;
      m_dwTimeLeave = WalkActiveItems(m_TimerItemActive, m_TimerItemFree, m_dwTimePass, due);
      m_dwTimePass = 0;
      sink = m_pITimerEngineSink;
    } catch (...) {
      LvLog("log: timer engine exception.");
      continue;
    }
    for (const auto& event : due) {
      // Once concluded (or released by the sink itself) nothing more is delivered, and
      // the engine may be gone: only the run's own flag is read.
      if (run.stop) return;
      try {
        if (sink) sink->OnEventTimer(event.first, event.second);
      } catch (...) {
        // One failing callback does not cost the other due timers of this walk.
        LvLog("log: timer engine exception.");
      }
    }
  }
}

int CTimerEngine::GetActiveCount() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_TimerItemActive.GetCount();
}

int CTimerEngine::GetFreeCount() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_TimerItemFree.GetCount();
}

DWORD CTimerEngine::GetTimeLeave() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_dwTimeLeave;
}

DWORD CTimerEngine::GetTimePass() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_dwTimePass;
}

extern "C" void* CreateTimerEngine(const GUID& iid, DWORD version) {
  return CreateComponent<CTimerEngine>(iid, version);
}
