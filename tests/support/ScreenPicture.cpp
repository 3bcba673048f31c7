/*
 * Writes the running scene to an image file and turns a failure into a log line and false.
 */
#include "tests/support/ScreenPicture.h"

#include "platform/engine/render/Picture.h"
#include "platform/engine/ui/UiLog.h"

namespace engine::screen {

bool picture(const std::string& path) {
  std::string error;
  if (render::writeRunningScene(path, error)) return true;
  uiLog("screen picture: " + error);
  return false;
}

}  // namespace engine::screen
