#include "app/UINotificationCenter.h"

#include "platform/engine/Scheduler.h"
#include "platform/engine/UiThread.h"

std::mutex g_UINotificationMutex;
// Defined after the mutex, so it is destroyed (and empties the queue) before it.
CUINotificationObserver::CUINotiGM CUINotificationObserver::s_guard;

namespace {
std::atomic<CUINotificationCenter*> g_center{nullptr};
std::mutex g_centerCreation;
}  // namespace

CUINotificationCenter* CUINotificationCenter::getInstance() {
  CUINotificationCenter* center = g_center.load(std::memory_order_acquire);
  if (center != nullptr) return center;
  // Start-up makes it on the UI thread; the lock only keeps an early poster safe.
  std::lock_guard<std::mutex> lock(g_centerCreation);
  center = g_center.load(std::memory_order_relaxed);
  if (center == nullptr) {
    center = new CUINotificationCenter();
    g_center.store(center, std::memory_order_release);
  }
  return center;
}

CUINotificationCenter* CUINotificationCenter::existingInstance() {
  return g_center.load(std::memory_order_acquire);
}

void CUINotificationCenter::destroyInstance() {
  CUINotificationCenter* center = g_center.exchange(nullptr, std::memory_order_acq_rel);
  if (center == nullptr) return;
  if (center->m_pScheduler != nullptr) center->m_pScheduler->stopAll(center);
  center->release();
}

void CUINotificationCenter::destroyAtExit() {
  CUINotificationCenter* center = g_center.exchange(nullptr, std::memory_order_acq_rel);
  if (center != nullptr) center->release();
}

CUINotificationCenter::CUINotificationCenter() : m_observers(3) {}

CUINotificationCenter::~CUINotificationCenter() {
  // Items never delivered are still owned by the queue.
  std::vector<UINotificationArg> left;
  {
    std::lock_guard<std::mutex> lock(g_UINotificationMutex);
    left.swap(m_queue);
    m_pending.store(0, std::memory_order_release);
  }
  for (auto& item : left) engine::releaseIf(item.object);
  for (CUINotificationObserver* observer : m_observers) observer->detach();
}

void CUINotificationCenter::scheduleDrain(engine::Scheduler& scheduler) {
  m_pScheduler = &scheduler;
  scheduler.every(this, &CUINotificationCenter::scheduleSelector, kDrainInterval);
}

void CUINotificationCenter::addObserver(const void* target,
                                        CUINotificationObserver::Handler selector,
                                        const std::string& name, engine::Object* sender) {
  ENGINE_UI_THREAD_ONLY();
  if (observerExisted(target, name, sender)) return;
  auto* observer = new CUINotificationObserver(target, std::move(selector), name, sender);
  m_observers.push(observer);
  observer->release();  // the array's count is the one that stays
}

bool CUINotificationCenter::observerExisted(const void* target, const std::string& name,
                                            engine::Object* sender) const {
  for (const CUINotificationObserver* observer : m_observers)
    if (observer->target() == target && observer->name() == name && observer->sender() == sender)
      return true;
  return false;
}

void CUINotificationCenter::detachObserverAt(std::size_t index) {
  // A drain under way holds the observer in its snapshot: the flag keeps it silent.
  m_observers[index]->detach();
  m_observers.eraseAt(index);
}

void CUINotificationCenter::removeObserver(const void* target, const std::string& name) {
  ENGINE_UI_THREAD_ONLY();
  for (std::size_t i = 0; i < m_observers.size(); ++i) {
    if (m_observers[i]->target() == target && m_observers[i]->name() == name) {
      detachObserverAt(i);
      return;
    }
  }
}

int CUINotificationCenter::removeAllObservers(const void* target) {
  ENGINE_UI_THREAD_ONLY();
  int removed = 0;
  for (std::size_t i = m_observers.size(); i-- > 0;) {
    if (m_observers[i]->target() == target) {
      detachObserverAt(i);
      ++removed;
    }
  }
  return removed;
}

void CUINotificationCenter::postNotification(const std::string& name, engine::Object* object) {
  UINotificationArg item{name, object};
  std::lock_guard<std::mutex> lock(g_UINotificationMutex);
  m_queue.push_back(std::move(item));
  m_pending.store(m_queue.size(), std::memory_order_release);
}

void CUINotificationCenter::postNotification(const std::string& name) {
  postNotification(name, nullptr);
}

void CUINotificationCenter::scheduleSelector(float /*dt*/) {
  ENGINE_UI_THREAD_ONLY();
  // Nothing posted: no lock, no snapshot. A drain started by a handler waits its turn.
  if (m_bDraining || m_pending.load(std::memory_order_acquire) == 0) return;
  m_bDraining = true;

  // Observers registered now, retained for this drain; ones added by handlers wait for
  // the next drain, ones removed by handlers are detached and skipped.
  const engine::ObjectArray<CUINotificationObserver> snapshot(m_observers);
  {
    std::lock_guard<std::mutex> lock(g_UINotificationMutex);
    m_draining.swap(m_queue);
    m_pending.store(0, std::memory_order_release);
  }

  for (UINotificationArg& item : m_draining) {
    bool taken = false;
    for (CUINotificationObserver* observer : snapshot) {
      if (!observer->matches(item.name, item.object)) continue;
      taken = observer->performSelector(item.object);
      break;
    }
    if (!taken) engine::releaseIf(item.object);
  }
  m_draining.clear();  // keeps its room for the next frame
  m_bDraining = false;
}
