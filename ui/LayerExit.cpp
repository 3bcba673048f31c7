#include "ui/LayerExit.h"

#include "platform/engine/EventDispatcher.h"
#include "ui/PopupLayer.h"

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

bool LayerExit::closeOpenPopup() {
  PopupLayer* popup = PopupLayer::popLayer;
  if (!popup || !popup->parent()) return false;
  popup->removeFromParent(true);
  return true;
}
