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
  if (ui::TextField* f = ui::TextField::focused()) f->detach();
  if (ui::EditBox* e = ui::EditBox::editing()) e->finishEditing(false);
  forgetLoggedOnce();
}

}  // namespace engine
