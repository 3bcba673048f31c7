#include "host/HostSession.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/lib/AppMain.h"
#include "config/AppContext.h"
#include "net/LvLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/ScreenProbe.h"
#include "platform/engine/ui/UiState.h"
#include "platform/log/AndroidLog.h"

namespace host {

namespace {

constexpr char kTag[] = "gamehost";
// Seconds a scripted tap waits for its node.
constexpr double kTapPatience = 10.0;

std::string projectAssets() {
#ifdef ZG_PROJECT_ASSETS
  return ZG_PROJECT_ASSETS;
#else
  return "assets/";
#endif
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  out = all.str();
  return true;
}

void say(const std::string& line) { platform::log::write(platform::log::kInfo, kTag, line.c_str()); }

// The kind of the scene's first child: what tells one scene from the next in the log.
std::string sceneName(const engine::Scene* scene) {
  if (!scene) return "none";
  for (const engine::Node* child : scene->children())
    if (child) return child->kindName();
  return scene->kindName();
}

}  // namespace

HostSession& HostSession::global() {
  static HostSession* session = new HostSession();  // lives as long as the process
  return *session;
}

HostSession::~HostSession() {
  if (started_ && !stopped_) stop();
}

bool HostSession::start(const std::vector<std::string>& args, JNIEnv* env) {
  HostOptions options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    say(error);
    say(usage());
    return false;
  }
  return start(options, env);
}

namespace {
std::string absolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}
}  // namespace

bool HostSession::start(const HostOptions& options, JNIEnv* env) {
  if (started_) return false;
  options_ = options;
  // The core builds paths from the writable folder; a relative one would stack on itself.
  options_.data = absolutePath(options_.data);
  if (options_.assets.empty()) options_.assets = projectAssets();
  if (options_.snapshots.empty()) options_.snapshots = options_.data + "snapshots/";
  if (!options_.script.empty()) {
    std::string text, error;
    if (!readFile(options_.script, text)) {
      say("cannot read the script " + options_.script);
      return false;
    }
    if (!parseScript(text, script_, error)) {
      say("script " + options_.script + ": " + error);
      return false;
    }
  }

  engine::declareUiThread();
  auto* files = engine::FileUtils::instance();
  files->createDirectory(options_.data);
  files->createDirectory(options_.snapshots);
  files->setWritablePath(options_.data);
  files->setAssetRoot(options_.assets);

  zg::Endpoints& endpoints = zg::appContext().endpoints;
  endpoints.logonHost = options_.logonHost;
  endpoints.logonPort = options_.logonPort;
  endpoints.contentBase = options_.content;

  // The surface the device would have made, before the core starts.
  engine::Director::instance().openView("gamehost", engine::Size(static_cast<float>(options_.width),
                                                                 static_cast<float>(options_.height)));
  ApplicationStartHook(env);
  engine::Application* app = engine::Application::current();
  if (!app || !app->launch()) {
    say("the application did not launch");
    return false;
  }
  started_ = true;
  say("started: frame " + std::to_string(options_.width) + "x" + std::to_string(options_.height) + ", data " +
      options_.data);
  snapshotIfNewScene(false);
  return true;
}

int64_t HostSession::frameMicros() const { return engine::Director::instance().frameMicros(); }

void HostSession::runDueSteps() {
  const double now = elapsedSeconds();
  while (nextStep_ < script_.size() && script_[nextStep_].at <= now) {
    const ScriptStep& s = script_[nextStep_];
    // A tap waits a while for its node to show (an answer from a server may be slower
    // than the script thought), holding back the steps after it.
    if (s.kind == ScriptStep::kTap && !engine::screen::isShown(engine::screen::find(s.argument)) &&
        now - s.at < kTapPatience)
      return;
    ++nextStep_;
    engine::Application* app = engine::Application::current();
    bool done = true;
    switch (s.kind) {
      case ScriptStep::kTap:
        done = engine::screen::tapPath(s.argument);
        say("script: tap " + s.argument + (done ? "" : " (not shown)"));
        break;
      case ScriptStep::kTapAt:
        engine::screen::tapAt(engine::Point(s.x, s.y));
        say("script: tap at " + std::to_string(s.x) + "," + std::to_string(s.y));
        break;
      case ScriptStep::kType:
        // What is typed may be a password: the log names only its length.
        done = engine::screen::typeIntoKeyboardOwner(s.argument, false);
        say("script: type " + std::to_string(s.argument.size()) + " characters" + (done ? "" : " (no input has the keyboard)"));
        break;
      case ScriptStep::kReturn:
        done = engine::screen::typeIntoKeyboardOwner("", true);
        say("script: return");
        break;
      case ScriptStep::kBack:
        engine::screen::pressBack();
        say("script: back");
        break;
      case ScriptStep::kBackground:
        if (app) app->enterBackground();
        say("script: background");
        break;
      case ScriptStep::kForeground:
        if (app) app->enterForeground();
        say("script: foreground");
        break;
    }
  }
}

bool HostSession::step(int64_t micros) {
  if (!started_ || stopped_) return false;
  if (micros < 0) micros = 0;
  elapsed_ += micros;
  runDueSteps();
  auto& director = engine::Director::instance();
  // A device in the background draws nothing; the clock of the run still goes on.
  if (director.isAnimating()) {
    director.tickMicros(micros);
    ++frames_;
  }
  snapshotIfNewScene(false);
  if (director.hasEnded()) return false;
  if (options_.frames && frames_ >= options_.frames) return false;
  if (options_.seconds > 0 && elapsedSeconds() >= options_.seconds) return false;
  return true;
}

void HostSession::snapshotIfNewScene(bool force) {
  auto& director = engine::Director::instance();
  engine::Scene* scene = director.runningScene();
  if (!scene || director.inTransition() || director.hasPendingSceneChange()) return;
  if (!force && scene == lastScene_.get()) return;
  lastScene_ = scene;
  std::string name = sceneName(scene);
  std::string text = engine::screen::dump();
  snapshots_.push_back(text);
  sceneNames_.push_back(name);
  char file[64];
  std::snprintf(file, sizeof file, "%03zu-%s.txt", snapshots_.size(), force ? "last" : name.c_str());
  writeSnapshot(file, text);
  say("scene " + std::to_string(snapshots_.size()) + ": " + name + " at " + std::to_string(elapsedSeconds()) +
      " s (snapshot " + options_.snapshots + file + ")");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) say("  " + line);
}

void HostSession::writeSnapshot(const std::string& name, const std::string& text) {
  std::ofstream out(options_.snapshots + name, std::ios::binary | std::ios::trunc);
  out << text;
}

void HostSession::stop() {
  if (!started_ || stopped_) return;
  snapshotIfNewScene(true);
  stopped_ = true;
  say("stopped after " + std::to_string(frames_) + " frames, " + std::to_string(elapsedSeconds()) + " s");
}

}  // namespace host
