#pragma once
// The application: start-up geometry and frame rate, the notification drain, the
// writable resource folder, the first scene, and what going to the background and
// coming back does. The start hook makes the one instance; it is never freed.
#include <string>

#include "platform/engine/Application.h"

class AppDelegate : public engine::Application {
 public:
  // Builds the lobby root.
  AppDelegate();
  // Releases the lobby root.
  ~AppDelegate() override;

  SurfaceAttributes surfaceAttributes() const override;
  bool onLaunched() override;
  void onEnteredBackground() override;
  void onEnteringForeground() override;

  // The writable folder's start-up file and the folder resource packs unpack into.
  static std::string StartupFilePath();
  static std::string ResourceFolder();
};
