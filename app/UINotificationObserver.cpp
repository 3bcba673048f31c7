#include "app/UINotificationObserver.h"

#include "app/UINotificationCenter.h"

CUINotificationObserver::CUINotiGM::~CUINotiGM() { CUINotificationCenter::destroyAtExit(); }

CUINotificationObserver::CUINotificationObserver(const void* target, Handler selector,
                                                 const std::string& name,
                                                 engine::Object* sender)
    : m_pTarget(target), m_selector(std::move(selector)), m_strName(name), m_pSender(sender) {}

bool CUINotificationObserver::matches(const std::string& name, engine::Object* object) const {
  if (detached() || name != m_strName) return false;
  return m_pSender == nullptr || object == nullptr || m_pSender == object;
}

bool CUINotificationObserver::performSelector(engine::Object* object) {
  if (detached() || m_pTarget == nullptr || !m_selector) return false;
  if (object == nullptr) {
    // The sender stays its owner's: the handler's count on it is an extra one.
    object = m_pSender;
    engine::retainIf(object);
  }
  m_selector(object);
  return true;
}

// The handler is kept: the observer may be taken out from inside its own handler.
void CUINotificationObserver::detach() { m_bDetached = true; }
