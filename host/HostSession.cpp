/*
 * Runs the core on a desktop: start sets up folders, endpoints and the view and launches the
 * application, step advances it by one frame, and stop ends the run. Each step moves the session's
 * clock, runs the script steps that have come due, ticks the director, and then looks for a new
 * scene and a settled screen. Scene changes and script steps ask for snapshots, which are taken
 * once the screen stops changing. One request is pending at a time, held in asked_ and its
 * companion fields, and time is the sum of the micros passed to step, not the wall clock.
 */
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
#include "platform/engine/render/Picture.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ScreenProbe.h"
#include "platform/engine/ui/UiState.h"
#include "platform/log/AndroidLog.h"

namespace host {

namespace {

constexpr char kTag[] = "gamehost";
// Seconds a scripted tap waits for its node.
constexpr double kTapPatience = 10.0;
// A screen whose dump stays the same this long has settled; one that keeps moving is
// taken this long after the snapshot was asked for.
constexpr int64_t kSettleMicros = 500000;
constexpr int64_t kSettleLimitMicros = 3000000;

std::string projectAssets() {
#ifdef ZG_PROJECT_ASSETS
  return ZG_PROJECT_ASSETS;
#else
  return "assets/";
#endif
}

// Leaves out untouched when the file cannot be opened.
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
  // Falls back to the scene's own kind when it has no child.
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
  // Covers an owner that never called stop, so the last snapshot is still taken; after an explicit
  // stop this does nothing.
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
// The node a tap step aims at: by name path, or the first widget with the tag.
engine::Node* tapTarget(const ScriptStep& s) {
  // Looked up afresh at each call and not kept, since the node may appear or go between frames.
  // Null when nothing matches.
  if (s.kind != ScriptStep::kTapTag) return engine::screen::find(s.argument);
  const engine::Node* scene = engine::Director::instance().runningScene();
  return scene ? engine::ui::findWidgetByTag(scene, s.tag) : nullptr;
}

std::string absolutePath(const std::string& path) {
  // Empty must stay empty: for the pictures folder it means that no pictures are wanted.
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}
}  // namespace

// Everything that can fail in reading the script comes before the engine is touched, so a bad
// script leaves no view open and no folders created. A session starts once: started_ stays set
// after stop, and a second start returns false.
bool HostSession::start(const HostOptions& options, JNIEnv* env) {
  if (started_) return false;
  options_ = options;
  // The core builds paths from the writable folder; a relative one would stack on itself.
  options_.data = absolutePath(options_.data);
  if (options_.assets.empty()) options_.assets = projectAssets();
  // Must follow the line that makes data absolute, so the default snapshot folder is absolute as
  // well.
  if (options_.snapshots.empty()) options_.snapshots = options_.data + "snapshots/";
  options_.pictures = absolutePath(options_.pictures);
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
  if (!options_.pictures.empty()) files->createDirectory(options_.pictures);
  files->setWritablePath(options_.data);
  files->setAssetRoot(options_.assets);

  // Filled in before launch, so the core finds these addresses from its first scene on.
  zg::Endpoints& endpoints = zg::appContext().endpoints;
  endpoints.logonHost = options_.logonHost;
  endpoints.logonPort = options_.logonPort;
  endpoints.contentBase = options_.content;
  endpoints.slotBase = options_.slots;

  // The surface the device would have made, before the core starts.
  engine::Director::instance().openView("gamehost", engine::Size(static_cast<float>(options_.width),
                                                                 static_cast<float>(options_.height)));
  ApplicationStartHook(env);
  // Asked for only after the start hook has run, and checked for null before launch.
  engine::Application* app = engine::Application::current();
  if (!app || !app->launch()) {
    say("the application did not launch");
    return false;
  }
  // Set only after a successful launch, so step and stop do nothing after a failed start.
  started_ = true;
  say("started: frame " + std::to_string(options_.width) + "x" + std::to_string(options_.height) + ", data " +
      options_.data);
  // Logs a scene that is already running after launch; if none is ready yet, a later step notices
  // it.
  noticeNewScene();
  return true;
}

int64_t HostSession::frameMicros() const { return engine::Director::instance().frameMicros(); }

void HostSession::runDueSteps() {
  const double now = elapsedSeconds();
  // Several steps can run in one frame: with steps at 2.0, 2.0 and 2.5 and the clock at 2.01, the
  // first two run now and the third waits.
  while (nextStep_ < script_.size() && script_[nextStep_].at <= now) {
    const ScriptStep& s = script_[nextStep_];
    // A tap waits a while for its node to show (an answer from a server may be slower
    // than the script thought), holding back the steps after it.
    const bool isTap = s.kind == ScriptStep::kTap || s.kind == ScriptStep::kTapTag;
    // A tap set for 5.0 whose node is missing returns here on each frame until the clock reaches
    // 15.0. Then it is tried anyway, logged as not shown, and the script goes on.
    if (isTap && !engine::screen::isShown(tapTarget(s)) && now - s.at < kTapPatience) return;
    // Advanced before the step acts, so the label made at the end of the loop counts from 1: the
    // first step's snapshot is "step1".
    ++nextStep_;
    // The screen the last step left, before this one changes it.
    takeAskedSnapshot();
    engine::Application* app = engine::Application::current();
    bool done = true;
    switch (s.kind) {
      case ScriptStep::kTap:
        done = engine::screen::tapPath(s.argument);
        say("script: tap " + s.argument + (done ? "" : " (not shown)"));
        break;
      case ScriptStep::kTapTag:
        done = engine::screen::tap(tapTarget(s));
        say("script: tap tag " + std::to_string(s.tag) + (done ? "" : " (not shown)"));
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
        // The same call as for typing, with no text and the return flag set.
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
    // Asked for even when the step failed, so the snapshot shows what was on the screen instead.
    askSnapshot("step" + std::to_string(nextStep_));
  }
}

// False means that the run is over, but it does not call stop; that is left to the caller.
bool HostSession::step(int64_t micros) {
  if (!started_ || stopped_) return false;
  // Keeps the session's clock from running backwards, which the waiting and settling times depend
  // on.
  if (micros < 0) micros = 0;
  // The clock moves before the script is looked at, so a step due within this frame acts before
  // the frame is drawn.
  elapsed_ += micros;
  runDueSteps();
  auto& director = engine::Director::instance();
  // A device in the background draws nothing; the clock of the run still goes on.
  if (director.isAnimating()) {
    director.tickMicros(micros);
    // Counts ticked frames only. While the application is in the background the frame limit stands
    // still and the seconds limit still approaches.
    ++frames_;
  }
  noticeNewScene();
  snapshotWhenSettled();
  if (director.hasEnded()) return false;
  // Tested after the tick, so the frame that reaches the limit is still played: with a limit of 3,
  // the third ticked frame returns false. A limit of 0 is none.
  if (options_.frames && frames_ >= options_.frames) return false;
  if (options_.seconds > 0 && elapsedSeconds() >= options_.seconds) return false;
  return true;
}

void HostSession::noticeNewScene() {
  auto& director = engine::Director::instance();
  engine::Scene* scene = director.runningScene();
  // During a transition the scene is not yet final, so it is left for a later frame and logged
  // once it stands alone.
  if (!scene || director.inTransition() || director.hasPendingSceneChange()) return;
  // Called after every frame; only a change of scene gets past this line.
  if (scene == lastScene_.get()) return;
  lastScene_ = scene;
  const std::string name = sceneName(scene);
  sceneNames_.push_back(name);
  say("scene " + std::to_string(sceneNames_.size()) + ": " + name + " at " + std::to_string(elapsedSeconds()) + " s");
  // A step that brought the scene keeps its own snapshot, taken once the scene settles.
  if (!asked_) askSnapshot(name);
}

// Replaces any pending request, which is why runDueSteps takes the pending snapshot before its
// step acts.
void HostSession::askSnapshot(const std::string& label) {
  asked_ = true;
  askedLabel_ = label;
  askedAt_ = elapsed_;
  // With no earlier dump to compare against, the first non-empty one counts as a change and starts
  // the quiet time.
  settlingDump_.clear();
  stableSince_ = elapsed_;
}

void HostSession::snapshotWhenSettled() {
  if (!asked_) return;
  auto& director = engine::Director::instance();
  if (!director.runningScene() || director.inTransition() || director.hasPendingSceneChange()) {
    // The quiet time starts again after a transition, but askedAt_ stays. If a request made at 2.0
    // s meets a transition lasting until 5.2 s, more than the 3 s limit has passed and the
    // snapshot is taken on the first frame after it.
    stableSince_ = elapsed_;
    return;
  }
  const std::string text = engine::screen::dump();
  if (text != settlingDump_) {
    settlingDump_ = text;
    stableSince_ = elapsed_;
  }
  // Asked at 2.0 s, a still screen is taken about half a second later, and one that keeps changing
  // at 5.0 s.
  if (elapsed_ - stableSince_ >= kSettleMicros || elapsed_ - askedAt_ >= kSettleLimitMicros) takeAskedSnapshot();
}

void HostSession::takeAskedSnapshot() {
  if (!asked_) return;
  // Cleared first, so that one request gives one snapshot.
  asked_ = false;
  const std::string label = askedLabel_;
  takeSnapshot(label);
}

void HostSession::takeSnapshot(const std::string& label) {
  const std::string scene = sceneName(engine::Director::instance().runningScene());
  const std::string text = engine::screen::dump();
  char file[160];
  // A snapshot asked for by a new scene has the scene's name as its label, which is then written
  // once. As the fourth snapshot, label "step2" in a scene named "Login" gives "004-step2-Login",
  // and label "Login" gives "004-Login". Longer names are cut to fit the buffer.
  if (label == scene)
    std::snprintf(file, sizeof file, "%03zu-%s", snapshots_.size() + 1, scene.c_str());
  else
    std::snprintf(file, sizeof file, "%03zu-%s-%s", snapshots_.size() + 1, label.c_str(), scene.c_str());
  // Kept in memory whether or not the file can be written. The number in the name was taken before
  // this line, hence the + 1 above, while the log line below uses the size after it.
  snapshots_.push_back(text);
  snapshotNames_.push_back(file);
  writeSnapshot(std::string(file) + ".txt", text);
  std::string where = options_.snapshots + file + ".txt";
  if (!options_.pictures.empty()) {
    const std::string path = options_.pictures + file + ".png";
    std::string error;
    if (engine::render::writeRunningScene(path, error)) {
      pictures_.push_back(path);
      where += ", picture " + path;
    } else {
      // A failed picture is only logged; the text snapshot stands and the run goes on.
      say("no picture for snapshot " + std::string(file) + ": " + error);
    }
  }
  say("snapshot " + std::to_string(snapshots_.size()) + " (" + label + ") at " + std::to_string(elapsedSeconds()) +
      " s: " + where);
  // The whole dump goes to the log as well, one entry a line, so a run can be followed without
  // opening the files.
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) say("  " + line);
}

void HostSession::writeSnapshot(const std::string& name, const std::string& text) {
  std::ofstream out(options_.snapshots + name, std::ios::binary | std::ios::trunc);
  out << text;
  // One test covers both failures: a stream that did not open also fails the write.
  if (!out) say("cannot write the snapshot " + options_.snapshots + name);
}

void HostSession::stop() {
  // Makes a second call harmless, such as the destructor's after an explicit stop.
  if (!started_ || stopped_) return;
  // A request still waiting for its screen to settle is taken now as it is, before the closing
  // "last" one, or it would be lost.
  takeAskedSnapshot();
  takeSnapshot("last");
  // Images are let go only after the last snapshot and its picture are done.
  engine::render::forgetImages();
  stopped_ = true;
  say("stopped after " + std::to_string(frames_) + " frames, " + std::to_string(elapsedSeconds()) + " s");
}

}  // namespace host
