#pragma once
// A lobby dialog whose own code has not landed: a titled panel with a close button that
// carries the dialog's close tag, and a record of the calls the lobby and the tables make
// on it. With an owner's handler the close button goes to the owner (which removes the
// dialog); without one it closes the dialog.
#include <string>
#include <utility>
#include <vector>

#include "ui/Dialog.h"
#include "ui/OwnerClosed.h"

class DialogStandIn : public ui::Dialog, public ui::OwnerClosed {
 public:
  using ui::OwnerClosed::setCloseHandler;
  void setCloseHandler(engine::ui::TouchHandler handler) override { m_CloseHandler = std::move(handler); }

  // SetBtnCallBack(target, member) and SetBtnCallBack(callable): both give the close
  // button to the owner.
  template <class T>
  void SetBtnCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    setCloseHandler(target, member);
  }
  void SetBtnCallBack(engine::ui::TouchHandler handler) { setCloseHandler(std::move(handler)); }

  int closeTag() const { return m_nCloseTag; }
  // What was called on the dialog, in order.
  const std::vector<std::string>& calls() const { return m_Calls; }

  void onButton(int tag) override;
  const char* kindName() const override { return "DialogStandIn"; }

 protected:
  // The panel with its title and the close button tagged closeTag.
  bool initStandIn(const std::string& title, int closeTag);
  // The same at the caller's scale.
  bool initStandIn(const std::string& title, int closeTag, float scale) {
    if (!initStandIn(title, closeTag)) return false;
    setScale(scale);
    return true;
  }
  void record(std::string call) { m_Calls.push_back(std::move(call)); }

 private:
  engine::ui::TouchHandler m_CloseHandler;
  std::vector<std::string> m_Calls;
  int m_nCloseTag = 0;
};
