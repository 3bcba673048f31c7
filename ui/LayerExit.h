#pragma once
// Base of every full-screen view: the Android back key (key code 6) becomes a call to
// onLayerExit. The key listener hangs on the view's node, so only a view on the running
// scene hears it.
//
//   class LobbyScene : public LayerExit {
//     void onLayerExit() override { if (closeOpenPopup()) return; ... }
//   };
//
// An open dialog (ui/Dialog.h) takes the back key before the view hears it; message boxes
// leave it to the view, whose own order of checks decides (closeOpenPopup).
#include "platform/engine/Layer.h"

class LayerExit : public engine::Layer {
 public:
  bool init() override;
  // Back key released: onLayerExit. Other keys do nothing.
  void onKeyReleased(int key) override;

  // The back key. Empty here.
  virtual void onLayerExit();
  // For views that refresh themselves. Empty here.
  virtual void onUpdateView();

  const char* kindName() const override { return "LayerExit"; }

 protected:
  // Closes the newest modal layer on the stage (a message box or a dialog, ui/ModalStack);
  // true when one was closed. A view's back key closes an open box before it leaves.
  static bool closeOpenPopup();
};
