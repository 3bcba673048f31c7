#pragma once
// A dialog whose close button its owner handles: the owner's touch handler hears the
// button (its tag says which dialog it was) and takes the dialog away. A layer below the
// lobby (a table's options bar) gives its handler through this, without the dialog's
// own header.
#include <utility>

#include "platform/engine/ui/Widget.h"

namespace ui {

class OwnerClosed {
 public:
  // Replaces the close button's handler.
  virtual void setCloseHandler(engine::ui::TouchHandler handler) = 0;

  template <class T>
  void setCloseHandler(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    setCloseHandler([target, member](engine::Object* sender, engine::ui::TouchEvent event) {
      (target->*member)(sender, event);
    });
  }

 protected:
  ~OwnerClosed() = default;
};

}  // namespace ui
