/*
 * Keeps atomic reference counts and deletes an object when its last count goes, with a
 * process-wide tally of constructions and destructions beside them. Autoreleased objects wait in
 * one shared pool on the UI thread, and draining it gives back one count per entry.
 */
#include "platform/engine/Object.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/UiThread.h"

namespace engine {
namespace {
std::atomic<long> g_liveObjects{0};
}

Object::Object() { g_liveObjects.fetch_add(1, std::memory_order_relaxed); }

Object::~Object() { g_liveObjects.fetch_sub(1, std::memory_order_relaxed); }

void Object::retain() {
  assert(count_.load(std::memory_order_relaxed) > 0);
  count_.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() {
  assert(count_.load(std::memory_order_relaxed) > 0);
  // acq_rel: whatever another thread wrote before its release is visible to the delete.
  if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

Object* Object::autorelease() {
  AutoreleasePool::shared().add(this);
  return this;
}

long Object::liveObjects() { return g_liveObjects.load(std::memory_order_relaxed); }

AutoreleasePool& AutoreleasePool::shared() {
  static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed: objects outlive exit
  return *pool;
}

void AutoreleasePool::add(Object* object) {
  ENGINE_UI_THREAD_ONLY();
  objects_.push_back(object);
}

void AutoreleasePool::drain() {
  ENGINE_UI_THREAD_ONLY();
  // The list is swapped out before releasing, because a destructor may autorelease more objects
  // and growing the vector being walked would invalidate the loop. An object added twice is
  // released twice.
  while (!objects_.empty()) {
    std::vector<Object*> batch;
    batch.swap(objects_);
    for (Object* o : batch) o->release();
  }
}

bool AutoreleasePool::contains(const Object* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
