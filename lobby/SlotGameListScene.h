#pragma once
// The slot games' own scene. Its code has not landed: an empty scene of that name, which
// the lobby pushes over itself when the slot pack is ready.
#include "platform/engine/Node.h"

class SlotGameListScene {
 public:
  static constexpr const char* kName = "SlotGameListScene";
  static engine::Scene* createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->setName(kName);
    return scene;
  }
};
