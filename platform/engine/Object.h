#pragma once
// Reference-counted objects.
//
//   Object starts with a count of 1. retain()/release() move it (atomically: an object
//   made on a worker thread may be released on the UI thread); the last release deletes.
//   autorelease() hands one count to the pool, which the director drains at the end of
//   every frame, so a fresh object lives until the frame ends unless someone retains it.
//
//   The usual factory of a class is
//       static Foo* create(int x) { return engine::createAndInit<Foo>(x); }
//   which news a Foo, calls its init(x) and autoreleases it, or deletes it and gives
//   null when init returns false.
//
//   Object::liveObjects() counts every object alive in the process; tests compare it
//   before and after a scene's life to prove that nothing leaked.
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  void retain();
  void release();
  // Gives one count to the pool of the UI thread; returns this.
  Object* autorelease();
  int retainCount() const { return count_.load(std::memory_order_relaxed); }

  static long liveObjects();

 private:
  std::atomic<int> count_{1};
};

// The pool behind autorelease(). UI thread only.
class AutoreleasePool {
 public:
  static AutoreleasePool& shared();
  void add(Object* object);
  // Releases everything handed over so far, including what the releases themselves
  // autorelease.
  void drain();
  std::size_t pending() const { return objects_.size(); }
  bool contains(const Object* object) const;

 private:
  std::vector<Object*> objects_;
};

template <class T, class... Args>
T* createAndInit(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

// autorelease() keeping the static type: return autoreleased(new Foo(...));
template <class T>
T* autoreleased(T* object) {
  if (object) object->autorelease();
  return object;
}

inline void retainIf(Object* o) {
  if (o) o->retain();
}
inline void releaseIf(Object* o) {
  if (o) o->release();
}

// Holds one count on an object for as long as it lives.
template <class T>
class Retained {
 public:
  Retained() = default;
  Retained(T* p) : p_(p) { retainIf(p_); }  // NOLINT: implicit on purpose
  Retained(const Retained& o) : p_(o.p_) { retainIf(p_); }
  Retained(Retained&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~Retained() { releaseIf(p_); }
  Retained& operator=(const Retained& o) {
    reset(o.p_);
    return *this;
  }
  Retained& operator=(Retained&& o) noexcept {
    if (this != &o) {
      releaseIf(p_);
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  Retained& operator=(T* p) {
    reset(p);
    return *this;
  }
  void reset(T* p = nullptr) {
    retainIf(p);  // first: p may be the object we hold
    releaseIf(p_);
    p_ = p;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// A growable array that retains what it holds.
template <class T>
class ObjectArray {
 public:
  ObjectArray() = default;
  explicit ObjectArray(std::size_t capacity) { items_.reserve(capacity); }
  ObjectArray(const ObjectArray& o) : items_(o.items_) {
    for (T* t : items_) retainIf(t);
  }
  ObjectArray& operator=(const ObjectArray& o) {
    if (this != &o) {
      ObjectArray copy(o);
      items_.swap(copy.items_);
    }
    return *this;
  }
  ~ObjectArray() { clear(); }

  void push(T* item) {
    retainIf(item);
    items_.push_back(item);
  }
  void insert(std::size_t index, T* item) {
    if (index > items_.size()) index = items_.size();
    retainIf(item);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
  }
  void eraseAt(std::size_t index) {
    if (index >= items_.size()) return;
    T* item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    releaseIf(item);
  }
  // Removes the first occurrence; returns whether there was one.
  bool remove(T* item) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == item) {
        eraseAt(i);
        return true;
      }
    }
    return false;
  }
  void clear() {
    std::vector<T*> old;
    old.swap(items_);
    for (T* t : old) releaseIf(t);
  }
  bool contains(const T* item) const { return indexOf(item) >= 0; }
  long indexOf(const T* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == item) return static_cast<long>(i);
    return -1;
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* at(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
  T* operator[](std::size_t index) const { return items_[index]; }
  T* front() const { return items_.empty() ? nullptr : items_.front(); }
  T* back() const { return items_.empty() ? nullptr : items_.back(); }
  void reserve(std::size_t n) { items_.reserve(n); }
  typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T*>::const_iterator end() const { return items_.end(); }
  const std::vector<T*>& raw() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
