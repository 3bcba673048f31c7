#include "lobby/OwnedDialog.h"

void OwnedDialog::closeByOwner(engine::Object* sender) {
  if (!m_CloseHandler) {
    close();
    return;
  }
  // The owner removes the dialog; keep it alive until its handler returns.
  retain();
  m_CloseHandler(sender ? sender : this, engine::ui::TouchEvent::Ended);
  release();
}
