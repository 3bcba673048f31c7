#include "lobby/HelpLayer.h"
#include "lobby/StoredLayer.h"
#include "platform/engine/Object.h"

StoredLayer* StoredLayer::create(float scale) { return engine::createAndInit<StoredLayer>(scale); }

bool StoredLayer::init(float scale) {
  if (!initStandIn("Store", kCloseTag)) return false;
  m_fScale = scale;
  setScale(scale);
  return true;
}

HelpLayer* HelpLayer::create() { return engine::createAndInit<HelpLayer>(); }

bool HelpLayer::init() { return initStandIn("Help", kCloseTag); }
