#pragma once
// A lobby dialog whose own code has not landed: a titled panel with a close button that
// carries the dialog's close tag, and a record of the calls the lobby and the tables make
// on it. With an owner's handler the close button goes to the owner (which removes the
// dialog); without one it closes the dialog.
#include <string>
#include <utility>
#include <vector>

#include "lobby/OwnedDialog.h"

class DialogStandIn : public OwnedDialog {
 public:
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
  std::vector<std::string> m_Calls;
  int m_nCloseTag = 0;
};
