#pragma once
// One registration with the notification centre: who is called, for which name, and
// which sender it listens to (null: any).
#include <functional>
#include <string>

#include "platform/engine/Object.h"

class CUINotificationObserver : public engine::Object {
 public:
  using Handler = std::function<void(engine::Object*)>;

  CUINotificationObserver(const void* target, Handler selector, const std::string& name,
                          engine::Object* sender);

  // Calls the handler with the object, or with the sender when the object is null; the
  // handler is given one count on what it receives (see CUINotificationHold). False when
  // nothing was called (the observer was removed): the object stays the caller's.
  bool performSelector(engine::Object* object);

  const void* target() const { return m_pTarget; }
  const std::string& name() const { return m_strName; }
  engine::Object* sender() const { return m_pSender; }
  bool matches(const std::string& name, engine::Object* object) const;

  // Taken out of the centre: never called again, even from a drain under way.
  void detach();
  bool detached() const { return m_bDetached; }

  // Destroys the centre when the library is unloaded.
  struct CUINotiGM {
    ~CUINotiGM();
  };

 private:
  const void* m_pTarget;
  Handler m_selector;
  std::string m_strName;
  engine::Object* m_pSender;  // a filter only: not retained
  bool m_bDetached = false;

  static CUINotiGM s_guard;
};
