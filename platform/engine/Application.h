#pragma once
// The application object the host starts. A program derives from it once; the host
// (or a test) calls launch, then enterBackground / enterForeground as the device does.
//
//   class AppDelegate : public engine::Application {
//     bool onLaunched() override { ...; engine::Director::instance().runScene(...); return true; }
//   };
#include <string>

namespace engine {

class Application {
 public:
  // Bits of the drawing surface the program asks for before the surface is made.
  struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
  };

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one live application, or null.
  static Application* current();

  virtual SurfaceAttributes surfaceAttributes() const { return {}; }
  virtual bool onLaunched() = 0;
  virtual void onEnteredBackground() {}
  virtual void onEnteringForeground() {}

  // The host's side. Each runs on the UI thread.
  bool launch();
  void enterBackground();
  void enterForeground();
  bool isLaunched() const { return launched_; }
  bool isInBackground() const { return background_; }

 private:
  bool launched_ = false;
  bool background_ = false;
};

}  // namespace engine
