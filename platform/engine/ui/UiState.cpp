/*
 * Empties the UI layer's shared caches and per-process state, calling each owner in turn.
 */
#include "platform/engine/ui/UiState.h"

#include "platform/engine/FrameAnimation.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/UiLog.h"

namespace engine {

void resetUiState() {
  TextureCache::instance().waitForLoads();
  TextureCache::instance().removeAll();
  SpriteFrameCache::instance().removeAll();
  FrameAnimationCache::shared().clear();
  ArmatureLibrary::instance().clear();
  // Owners may be gone already: nobody is told.
  ui::TextField::dropFocus();
  ui::EditBox::dropKeyboard();
  // Clearing the keys lets a warning already given before the reset be logged once more after it.
  forgetLoggedOnce();
}

}  // namespace engine
