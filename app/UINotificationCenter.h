#pragma once
// The one bridge from worker threads to the UI: any thread posts a named notification
// with an object; once per frame the UI thread drains the queue and hands each item to
// the first observer registered under its name whose sender matches.
//
//   center->addObserver(this, &LobbyScene::updateLobbyMission, notice::kLobbyMission);
//   center->postNotification(notice::kLobbyMission,
//                            CUINotificationBuffer::create(4, ok, text, len));   // any thread
//   center->removeAllObservers(this);                                            // destructor
//
// Names, type codes and payload readers: app/Notices.h (notice::post is the short way to
// post). Views and dialogs observe through app/NoticeRouter.h, whose routers and
// subscriptions end with their nodes, rather than through addObserver directly.
//
// Ownership: a posted object is the queue's until delivery, then the one handler's (see
// CUINotificationHold); an item nobody takes is released by the drain.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "app/UINotificationBuffer.h"
#include "app/UINotificationObserver.h"
#include "platform/engine/Object.h"

namespace engine {
class Scheduler;
}

struct UINotificationArg {
  std::string name;
  engine::Object* object;  // not retained: the item carries the poster's count
};

// Guards the queue and nothing else.
extern std::mutex g_UINotificationMutex;

class CUINotificationCenter : public engine::Object {
 public:
  // The drain's interval: once a frame at 60 frames a second.
  static constexpr float kDrainInterval = 0.016666668f;

  static CUINotificationCenter* getInstance();
  // The centre when there is one, without making it (for those leaving, e.g. a router).
  static CUINotificationCenter* existingInstance();
  static void destroyInstance();
  // For the library's unload: releases what the centre holds without touching the
  // scheduler, which may be gone by then.
  static void destroyAtExit();

  // Schedules the drain on a scheduler every kDrainInterval; destroyInstance stops it.
  void scheduleDrain(engine::Scheduler& scheduler);

  // UI thread. Does nothing when the same target, name and sender are registered.
  template <class T>
  void addObserver(T* target, void (T::*selector)(engine::Object*), const std::string& name,
                   engine::Object* sender = nullptr) {
    addObserver(static_cast<const void*>(target),
                [target, selector](engine::Object* object) { (target->*selector)(object); }, name,
                sender);
  }
  void addObserver(const void* target, CUINotificationObserver::Handler selector,
                   const std::string& name, engine::Object* sender = nullptr);
  bool observerExisted(const void* target, const std::string& name,
                       engine::Object* sender) const;
  // The first observer with that name and target, whatever its sender.
  void removeObserver(const void* target, const std::string& name);
  int removeAllObservers(const void* target);
  std::size_t observerCount() const { return m_observers.size(); }

  // Any thread; returns at once.
  void postNotification(const std::string& name, engine::Object* object);
  void postNotification(const std::string& name);
  std::size_t pendingCount() const { return m_pending.load(std::memory_order_acquire); }

  // The drain (UI thread).
  void scheduleSelector(float dt);

 private:
  CUINotificationCenter();
  ~CUINotificationCenter() override;
  void detachObserverAt(std::size_t index);

  engine::ObjectArray<CUINotificationObserver> m_observers;
  std::vector<UINotificationArg> m_queue;  // under g_UINotificationMutex
  // Items in m_queue, so a frame with nothing to do takes no lock (and reads no
  // vector another thread is growing).
  std::atomic<std::size_t> m_pending{0};
  std::vector<UINotificationArg> m_draining;  // UI thread
  bool m_bDraining = false;
  engine::Scheduler* m_pScheduler = nullptr;
};
