#pragma once
// Timed callbacks on the UI thread.
//
//   auto& s = engine::Director::instance().scheduler();
//   s.every(this, &Clock::onSecond, 1.0f);          // member callback every second
//   s.every(this, &Clock::onSecond, 1.0f, 3, 0.5f); // three calls, the first after 0.5 s
//   s.once(this, "later", [](float) {...}, 2.0f);   // once after a delay, keyed by a name
//   s.everyFrame(this, [this](float dt) {...});     // once per frame with the frame time
//   s.stop(this, &Clock::onSecond);  s.stopAll(this);
//
// A target is any pointer (a node, or a plain object such as the notification queue); it
// only identifies the entries. Whoever schedules must stop its entries before it dies:
// nodes do it for themselves when cleaned up or destroyed.
//
// Time is kept in whole microseconds. A frame longer than an interval fires the callback
// once for every interval that elapsed, and across all entries the calls come in the
// order of their due times (ties: the older entry first). A callback gets the seconds
// since its previous call (the first call: since it was scheduled). Per-frame callbacks
// run first, lower priority first, then the timed ones.
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

using Micros = std::int64_t;
Micros toMicros(double seconds);
inline float toSeconds(Micros us) { return static_cast<float>(static_cast<double>(us) / 1e6); }

class Scheduler {
 public:
  using Callback = std::function<void(float seconds)>;
  static constexpr unsigned kForever = UINT_MAX;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // `calls` counts every call (kForever: until stopped); interval 0 means every frame.
  // The first call comes after `delay` when it is positive, else after one interval.
  // Scheduling a key that exists replaces its callback and timing.
  void every(const void* target, const std::string& key, Callback fn, float interval,
             unsigned calls = kForever, float delay = 0.0f, bool paused = false);
  void once(const void* target, const std::string& key, Callback fn, float delay,
            bool paused = false);
  // One per target; a second call replaces the callback and priority.
  void everyFrame(const void* target, Callback fn, int priority = 0, bool paused = false);

  template <class T>
  void every(T* target, void (T::*method)(float), float interval, unsigned calls = kForever,
             float delay = 0.0f, bool paused = false) {
    every(target, keyOf(method), [target, method](float dt) { (target->*method)(dt); },
          interval, calls, delay, paused);
  }
  template <class T>
  void once(T* target, void (T::*method)(float), float delay, bool paused = false) {
    once(target, keyOf(method), [target, method](float dt) { (target->*method)(dt); }, delay,
         paused);
  }
  template <class T>
  void stop(T* target, void (T::*method)(float)) {
    stop(static_cast<const void*>(target), keyOf(method));
  }
  template <class T>
  bool isScheduled(T* target, void (T::*method)(float)) const {
    return isScheduled(static_cast<const void*>(target), keyOf(method));
  }

  void stop(const void* target, const std::string& key);
  void stopEveryFrame(const void* target);
  void stopAll(const void* target);
  void stopEverything();
  bool isScheduled(const void* target, const std::string& key) const;
  bool hasEveryFrame(const void* target) const;

  // A paused target's entries keep their progress and do not run; entries added for it
  // while it is paused start paused.
  void pause(const void* target);
  void resume(const void* target);
  bool isPaused(const void* target) const;

  // Advances the clock by dt and runs what fell due.
  void update(Micros dt);
  // Time advanced so far.
  Micros now() const { return now_; }
  std::size_t timedCount() const;

  // The key under which a member callback is stored.
  template <class T>
  static std::string keyOf(void (T::*method)(float)) {
    std::string key("m:");
    char bytes[sizeof(method)];
    std::memcpy(bytes, &method, sizeof(method));
    key.append(bytes, sizeof(bytes));
    return key;
  }

 private:
  struct Timer {
    const void* target;
    std::string key;
    Callback fn;
    Micros due;       // progress needed for the next call
    Micros interval;  // due after the first call
    Micros progress = 0;
    unsigned callsLeft;
    std::uint64_t order;
    bool paused;
    bool dead = false;
    bool firstDone = false;
    bool firedThisFrame = false;
  };
  struct FrameEntry {
    const void* target;
    Callback fn;
    int priority;
    std::uint64_t order;
    bool paused;
    bool dead = false;
  };

  Timer* findTimer(const void* target, const std::string& key) const;
  FrameEntry* findFrame(const void* target) const;
  void addTimer(std::unique_ptr<Timer> timer);
  void sweep();

  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<FrameEntry>> frames_;
  std::vector<std::unique_ptr<FrameEntry>> framesAdded_;  // added while updating
  std::unordered_set<const void*> pausedTargets_;
  std::uint64_t nextOrder_ = 0;
  Micros now_ = 0;
  int updating_ = 0;
};

}  // namespace engine
