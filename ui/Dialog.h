#pragma once
// The base of the lobby's and the tables' dialogs: its widgets from a layout file named
// by a resource key, modal (while it is on the stage it claims and swallows every touch
// that its own widgets do not take), its buttons bound from a table to one onButton(tag),
// the pop-in, the back key, and a close that is safe from inside its own handler.
//
//   class ConfirmDialog : public ui::Dialog {
//    public:
//     enum { TAG_OK = 1, TAG_CANCEL = 2 };
//     static ConfirmDialog* create() { return engine::createAndInit<ConfirmDialog>(); }
//     bool init() override {
//       static const ui::DialogButton kButtons[] = {
//           {"btn_ok", TAG_OK, nullptr, "okNormal", "okPress", nullptr},
//           {"btn_cancel", TAG_CANCEL, nullptr, "cancelNormal", "cancelPress", nullptr},
//       };
//       return initWithLayout(CommonRes::getInstance(), "confirmDialog_json", kButtons);
//     }
//     void onButton(int tag) override { if (tag == TAG_OK) ...; close(); }
//   };
//   scene->addChild(ConfirmDialog::create(), 99);
//
// The back key: an open dialog takes it, so nothing beneath hears it. A message box
// opened after the dialog closes first; otherwise the key acts as the dialog's back tag
// button (setBackTag: a dialog whose close button the owner handles) or, with none,
// closes the dialog. A dialog that the view beneath closes in its own order of checks (a
// table's options sub-layers, closed after its chat panel) sets setTakesBackKey(false):
// the view hears the key and closes it itself. close() ends the dialog's listeners and
// clean-up hooks (the notices it subscribed to) at once and takes it off the stage at
// the end of the frame, so it is freed only after the handler that closed it returned.
#include <cstddef>

#include "platform/engine/ui/Widget.h"
#include "ui/ButtonTable.h"
#include "ui/PopupLayerFather.h"
#include "ui/ResTable.h"

namespace ui {

// One button of a dialog's layout: found by name, given the tag and the textures of
// these resource keys (ui/ButtonTable.h).
using DialogButton = ButtonRow;

class Dialog : public PopupLayerFather {
 public:
  static constexpr int kNoBackTag = -1;
  static constexpr float kPopSeconds = 0.5f;

  ~Dialog() override;
  bool init() override;

  // Reads the layout of table[layoutKey] and binds the buttons, their textures looked up
  // in the row's own table, else in `textures`, else in `table`. False when the layout cannot be read; a
  // button missing from the layout is skipped.
  bool initWithLayout(const ResMap& table, const char* layoutKey, const DialogButton* buttons,
                      std::size_t count, const ResMap* textures = nullptr);
  template <std::size_t N>
  bool initWithLayout(const ResMap& table, const char* layoutKey, const DialogButton (&buttons)[N],
                      const ResMap* textures = nullptr) {
    return initWithLayout(table, layoutKey, buttons, N, textures);
  }

  // A bound button was released. Closes the dialog unless overridden.
  virtual void onButton(int tag);
  // The back key while the dialog is open: its back tag's button, else close().
  virtual void onBack();
  void setBackTag(int tag) { m_nBackTag = tag; }
  int backTag() const { return m_nBackTag; }
  // Whether the dialog takes the back key while it is open (on by default).
  void setTakesBackKey(bool on) { m_bTakesBack = on; }
  bool takesBackKey() const { return m_bTakesBack; }

  // Safe from anywhere, its own handlers included; a second call does nothing.
  void close();
  bool isClosing() const { return m_bClosing; }

  // Whether the dialog pops in when it enters the stage (on by default).
  void setPopIn(bool on) { m_bPopIn = on; }

  engine::ui::Widget* root() const { return m_pRoot; }
  // A widget of the layout by name (null, logged, when there is none).
  engine::ui::Widget* widget(const char* name) const;

  void onEnter() override;
  void onExit() override;
  bool takesKey(int key) override;
  void onKeyReleased(int key) override;
  const char* kindName() const override { return "Dialog"; }

 private:
  engine::ui::Widget* m_pRoot = nullptr;
  int m_nBackTag = kNoBackTag;
  bool m_bClosing = false;
  bool m_bPopIn = true;
  bool m_bTakesBack = true;
};

}  // namespace ui
