/*
 * Runs per-frame and timed callbacks for targets that are known only by their address. An update
 * first calls the per-frame entries in ascending priority, then steps through the frame's time so
 * that timed entries fire in order of their due moments. Entries stopped during an update are only
 * marked dead, and new per-frame entries wait in a side list; the sweep after the outermost update
 * destroys the former and merges in the latter.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/UiThread.h"

namespace engine {

// Rounds to the nearest microsecond, so a positive time under half a microsecond becomes 0, which
// the timers treat as "every frame".
Micros toMicros(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  return static_cast<Micros>(std::llround(seconds * 1e6));
}

// Dead entries are skipped because a stopped entry and its replacement under the same key can sit
// side by side until the next sweep. At most one live entry exists per target and key.
Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
  for (const auto& t : timers_)
    if (!t->dead && t->target == target && t->key == key) return t.get();
  return nullptr;
}

Scheduler::FrameEntry* Scheduler::findFrame(const void* target) const {
  for (const auto& f : frames_)
    if (!f->dead && f->target == target) return f.get();
  for (const auto& f : framesAdded_)
    if (!f->dead && f->target == target) return f.get();
  return nullptr;
}

void Scheduler::addTimer(std::unique_ptr<Timer> timer) {
  // A zero-delay entry made by a callback waits for the next frame, so a callback that
  // schedules itself again cannot spin inside one frame.
  if (updating_ > 0 && timer->due == 0) timer->firedThisFrame = true;
  timers_.push_back(std::move(timer));
}

void Scheduler::every(const void* target, const std::string& key, Callback fn, float interval,
                      unsigned calls, float delay, bool paused) {
  ENGINE_UI_THREAD_ONLY();
  // Such a request changes nothing: an entry already running under this key carries on.
  if (calls == 0 || !fn) return;
  const Micros step = toMicros(interval);
  // The delay replaces the first interval rather than adding to it: interval 0.2 with delay 0.5
  // fires at 0.5, 0.7 and 0.9 seconds.
  const Micros first = delay > 0 ? toMicros(delay) : step;
  // A target paused earlier also holds back entries it gains later, until resume().
  paused = paused || pausedTargets_.count(target) > 0;
  if (Timer* old = findTimer(target, key)) {
    // Outside an update no callback is running, so the entry can be rewritten in place; it keeps
    // its position in the list and starts counting from zero.
    if (updating_ == 0) {
      old->fn = std::move(fn);
      old->due = first;
      old->interval = step;
      old->progress = 0;
      old->callsLeft = calls;
      old->paused = paused;
      old->firstDone = false;
      return;
    }
    old->dead = true;  // never destroy a callback that may be running
  }
  auto t = std::make_unique<Timer>();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  t->due = first;
  t->interval = step;
  t->callsLeft = calls;
  t->order = nextOrder_++;
  t->paused = paused;
  addTimer(std::move(t));
}

void Scheduler::once(const void* target, const std::string& key, Callback fn, float delay,
                     bool paused) {
  every(target, key, std::move(fn), delay, 1, delay, paused);
}

void Scheduler::everyFrame(const void* target, Callback fn, int priority, bool paused) {
  ENGINE_UI_THREAD_ONLY();
  if (!fn) return;
  paused = paused || pausedTargets_.count(target) > 0;
  if (FrameEntry* old = findFrame(target)) {
    if (updating_ == 0) {
      old->fn = std::move(fn);
      old->paused = paused;
      if (old->priority != priority) {
        old->priority = priority;
        std::stable_sort(frames_.begin(), frames_.end(),
                         [](const auto& a, const auto& b) { return a->priority < b->priority; });
      }
      return;
    }
    old->dead = true;
  }
  auto f = std::make_unique<FrameEntry>();
  f->target = target;
  f->fn = std::move(fn);
  f->priority = priority;
  f->order = nextOrder_++;
  f->paused = paused;
  // The running update walks frames_ by index, so an insertion there could shift entries and make
  // it call one twice. The new entry gets its first call in a later update.
  if (updating_ > 0) {
    framesAdded_.push_back(std::move(f));
    return;
  }
  // upper_bound puts the entry behind those of equal priority, so equals run in the order they
  // were added.
  auto pos = std::upper_bound(frames_.begin(), frames_.end(), priority,
                              [](int p, const auto& e) { return p < e->priority; });
  frames_.insert(pos, std::move(f));
}

void Scheduler::stop(const void* target, const std::string& key) {
  ENGINE_UI_THREAD_ONLY();
  if (Timer* t = findTimer(target, key)) t->dead = true;
  if (updating_ == 0) sweep();
}

void Scheduler::stopEveryFrame(const void* target) {
  ENGINE_UI_THREAD_ONLY();
  if (FrameEntry* f = findFrame(target)) f->dead = true;
  if (updating_ == 0) sweep();
}

void Scheduler::stopAll(const void* target) {
  ENGINE_UI_THREAD_ONLY();
  for (auto& t : timers_)
    if (t->target == target) t->dead = true;
  for (auto& f : frames_)
    if (f->target == target) f->dead = true;
  for (auto& f : framesAdded_)
    if (f->target == target) f->dead = true;
  // The address may come back as another object, which must not start paused.
  pausedTargets_.erase(target);
  if (updating_ == 0) sweep();
}

void Scheduler::stopEverything() {
  ENGINE_UI_THREAD_ONLY();
  for (auto& t : timers_) t->dead = true;
  for (auto& f : frames_) f->dead = true;
  for (auto& f : framesAdded_) f->dead = true;
  pausedTargets_.clear();
  if (updating_ == 0) sweep();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  return findTimer(target, key) != nullptr;
}

bool Scheduler::hasEveryFrame(const void* target) const { return findFrame(target) != nullptr; }

std::size_t Scheduler::timedCount() const {
  std::size_t n = 0;
  for (const auto& t : timers_)
    if (!t->dead) ++n;
  return n;
}

void Scheduler::pause(const void* target) {
  ENGINE_UI_THREAD_ONLY();
  pausedTargets_.insert(target);
  for (auto& t : timers_)
    if (t->target == target) t->paused = true;
  for (auto& f : frames_)
    if (f->target == target) f->paused = true;
  for (auto& f : framesAdded_)
    if (f->target == target) f->paused = true;
}

void Scheduler::resume(const void* target) {
  ENGINE_UI_THREAD_ONLY();
  pausedTargets_.erase(target);
  // This also wakes entries that were created paused, not only those stopped by pause().
  for (auto& t : timers_)
    if (t->target == target) t->paused = false;
  for (auto& f : frames_)
    if (f->target == target) f->paused = false;
  for (auto& f : framesAdded_)
    if (f->target == target) f->paused = false;
}

bool Scheduler::isPaused(const void* target) const { return pausedTargets_.count(target) > 0; }

void Scheduler::update(Micros dt) {
  ENGINE_UI_THREAD_ONLY();
  if (dt < 0) dt = 0;
  // A depth rather than a flag, so that an update started from inside a callback does not sweep
  // entries the outer one is still using.
  ++updating_;

  const float frameSeconds = toSeconds(dt);
  const std::size_t frameCount = frames_.size();
  for (std::size_t i = 0; i < frameCount && i < frames_.size(); ++i) {
    FrameEntry* f = frames_[i].get();
    if (!f->dead && !f->paused) f->fn(frameSeconds);
  }

  for (auto& t : timers_) t->firedThisFrame = false;
  Micros remaining = dt;
  // Paused entries gain no progress and later continue where they stood, while now_ moves on
  // regardless. Since time advances before each call, a timed callback sees now_ at its own due
  // moment.
  auto advance = [this](Micros by) {
    if (by <= 0) return;
    for (auto& t : timers_)
      if (!t->dead && !t->paused) t->progress += by;
    now_ += by;
  };
  // Each round picks the live entry that needs the least time, with ties going to the one earlier
  // in the list. An interval of 100000 in a frame of 250000 fires twice, and the 50000 left over
  // counts towards the next frame. The search starts afresh after every call because the callback
  // may add, stop or pause entries.
  for (;;) {
    Timer* best = nullptr;
    Micros bestNeed = 0;
    for (auto& up : timers_) {
      Timer* t = up.get();
      if (t->dead || t->paused) continue;
      Micros need;
      if (t->due == 0) {
        if (t->firedThisFrame) continue;
        need = remaining;  // every-frame entries run once, at the end of the frame
      } else {
        need = std::max<Micros>(0, t->due - t->progress);
      }
      if (need > remaining) continue;
      if (!best || need < bestNeed) {
        best = t;
        bestNeed = need;
      }
    }
    if (!best) break;
    advance(bestNeed);
    remaining -= bestNeed;

    Micros since;
    // An every-frame entry is told all the time gathered since its last call. A timed one is told
    // its nominal period, and any excess stays in progress for the next period.
    if (best->due == 0) {
      since = best->progress;
      best->progress = 0;
    } else {
      since = best->due;
      best->progress -= best->due;
    }
    best->firstDone = true;
    // This also matters for a delayed entry with interval 0: its due becomes 0 below, and without
    // the mark it would fire again in the same frame.
    best->firedThisFrame = true;
    if (best->callsLeft != kForever) --best->callsLeft;
    // The count and the next due time are settled before the call, so a callback that looks up its
    // own key finds no live entry on its last run and can schedule itself anew.
    if (best->callsLeft == 0)
      best->dead = true;
    else
      best->due = best->interval;
    best->fn(toSeconds(since));  // the entry outlives the call: sweeping waits for the end
  }
  // Time after the last firing still has to be credited, or partial periods would be lost at every
  // frame's end.
  advance(remaining);

  if (--updating_ == 0) sweep();
}

void Scheduler::sweep() {
  if (updating_ > 0) return;
  // Dead entries leave the lists first and die afterwards: a callback may hold the last
  // count of a node whose destructor comes back here to stop its own entries.
  std::vector<std::unique_ptr<Timer>> deadTimers;
  std::vector<std::unique_ptr<FrameEntry>> deadFrames;
  std::vector<std::unique_ptr<Timer>> liveTimers;
  liveTimers.reserve(timers_.size());
  for (auto& t : timers_) (t->dead ? deadTimers : liveTimers).push_back(std::move(t));
  timers_.swap(liveTimers);
  std::vector<std::unique_ptr<FrameEntry>> liveFrames;
  liveFrames.reserve(frames_.size());
  for (auto& f : frames_) (f->dead ? deadFrames : liveFrames).push_back(std::move(f));
  frames_.swap(liveFrames);
  if (!framesAdded_.empty()) {
    std::vector<std::unique_ptr<FrameEntry>> added;
    added.swap(framesAdded_);
    for (auto& f : added) {
      if (f->dead) {
        deadFrames.push_back(std::move(f));
        continue;
      }
      // Merging by priority restores the ascending order that update() relies on; among equals,
      // the newcomers go last.
      auto pos = std::upper_bound(frames_.begin(), frames_.end(), f->priority,
                                  [](int p, const auto& e) { return p < e->priority; });
      frames_.insert(pos, std::move(f));
    }
  }
  deadTimers.clear();
  deadFrames.clear();
}

}  // namespace engine
