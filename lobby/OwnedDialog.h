#pragma once
// A lobby dialog whose close button its owner handles: the owner gives its handler with
// SetBtnCallBack (a target and member, or a callable) and removes the dialog when it
// hears the button; without a handler the button closes the dialog.
#include <utility>

#include "ui/Dialog.h"
#include "ui/OwnerClosed.h"

class OwnedDialog : public ui::Dialog, public ui::OwnerClosed {
 public:
  using ui::OwnerClosed::setCloseHandler;
  void setCloseHandler(engine::ui::TouchHandler handler) override { m_CloseHandler = std::move(handler); }

  template <class T>
  void SetBtnCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    setCloseHandler(target, member);
  }
  void SetBtnCallBack(engine::ui::TouchHandler handler) { setCloseHandler(std::move(handler)); }

 protected:
  // The close button (sender) was released.
  void closeByOwner(engine::Object* sender);

 private:
  engine::ui::TouchHandler m_CloseHandler;
};
