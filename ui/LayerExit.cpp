/*
 * Turns key events on in init and passes a released back key to the virtual onLayerExit, which
 * views override.
 */
#include "ui/LayerExit.h"

#include "platform/engine/EventDispatcher.h"
#include "ui/ModalStack.h"

bool LayerExit::init() {
  const bool ok = engine::Layer::init();
  setKeyboardEnabled(true);
  return ok;
}

void LayerExit::onKeyReleased(int key) {
  if (key == engine::keys::kBack) onLayerExit();
}

void LayerExit::onLayerExit() {}

void LayerExit::onUpdateView() {}

bool LayerExit::closeOpenPopup() { return ui::ModalStack::closeTop(); }
