/*
 * Remembers the most recently constructed Application and turns the host's calls into the
 * program's hooks, firing the background and foreground hooks only when that state really changes.
 */
#include "platform/engine/Application.h"

#include "platform/engine/UiThread.h"

namespace engine {
namespace {
Application* g_current = nullptr;
}

Application::Application() { g_current = this; }

Application::~Application() {
  // A later instance may have taken the pointer over; destroying an older one must not clear it.
  if (g_current == this) g_current = nullptr;
}

Application* Application::current() { return g_current; }

bool Application::launch() {
  ENGINE_UI_THREAD_ONLY();
  launched_ = onLaunched();
  return launched_;
}

void Application::enterBackground() {
  ENGINE_UI_THREAD_ONLY();
  if (background_) return;
  background_ = true;
  onEnteredBackground();
}

void Application::enterForeground() {
  ENGINE_UI_THREAD_ONLY();
  if (!background_) return;
  background_ = false;
  onEnteringForeground();
}

}  // namespace engine
