#pragma once
// The modal layers on the stage, oldest first: message boxes (PopupLayer) and dialogs
// (ui::Dialog) enter it when they enter the stage and leave it when they leave or close.
// A view's back key closes the newest one first (LayerExit::closeOpenPopup):
//
//   void LobbyScene::onLayerExit() {
//     if (downloading) return;               // each view keeps its own order of checks
//     if (closeOpenPopup()) return;          // the newest box or dialog closes
//     ...
//   }
//
// A dialog also takes the back key itself while it is open (ui/Dialog.h), so the view
// beneath hears it only once no dialog is open. UI thread only.
#include <cstddef>

namespace engine {
class Node;
}

namespace ui {

class ModalStack {
 public:
  static void push(engine::Node* modal);
  static void remove(const engine::Node* modal);
  // The newest modal layer still on the stage, or null.
  static engine::Node* top();
  static std::size_t size();
  // Closes the newest one (a dialog through its close, a box removed with clean-up);
  // false when none is open.
  static bool closeTop();
};

}  // namespace ui
