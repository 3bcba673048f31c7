#pragma once
// One run of the core on a desktop: the options, the frame size handed to the core, the
// start-up through the start hook, then frames: the script's steps that are due, one
// engine tick, and snapshots of the screen.
//
// A snapshot (the scene's text dump, and with --pictures a PNG beside it) is taken once
// the screen has settled after a new scene came in and after each script step, and once
// more at the end. Settled: no scene change under way and the dump unchanged for half a
// second (a screen that never stops moving is taken three seconds after the ask, and a
// step that comes first takes it just before it acts).
//
//   host::HostSession session;
//   if (!session.start(args, env)) return 2;
//   while (session.step(session.frameMicros())) {}   // a test's manual clock
//
// The stand-in activity (GameActivity.java) drives the same session on the real clock
// through the natives in GameActivityNatives.cpp.
#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/HostScript.h"
#include "platform/engine/Node.h"

namespace host {

class HostSession {
 public:
  HostSession() = default;
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Options as on the command line.
  bool start(const std::vector<std::string>& args, JNIEnv* env);
  bool start(const HostOptions& options, JNIEnv* env);

  // One frame of `micros`; false once the run should end (its frames or seconds are up).
  bool step(int64_t micros);
  // The core's animation interval.
  int64_t frameMicros() const;
  // Writes the last snapshot and tears the engine down.
  void stop();

  // Snapshots written so far, oldest first (the dump text of each).
  const std::vector<std::string>& snapshots() const { return snapshots_; }
  // Their file names without the extension ("001-LogonScene", "002-step1-LogonScene").
  const std::vector<std::string>& snapshotNames() const { return snapshotNames_; }
  // Pictures written so far (paths).
  const std::vector<std::string>& pictures() const { return pictures_; }
  // Kind names of the scenes' first layers, in the order the scenes came ("LogonScene").
  const std::vector<std::string>& sceneNames() const { return sceneNames_; }
  double elapsedSeconds() const { return static_cast<double>(elapsed_) / 1e6; }
  uint64_t frames() const { return frames_; }

  // The session the natives drive.
  static HostSession& global();

 private:
  void runDueSteps();
  void noticeNewScene();
  // Asks for a snapshot once the screen settles; `label` goes into its file name.
  void askSnapshot(const std::string& label);
  void snapshotWhenSettled();
  void takeAskedSnapshot();
  void takeSnapshot(const std::string& label);
  void writeSnapshot(const std::string& name, const std::string& text);

  HostOptions options_;
  bool started_ = false;
  bool stopped_ = false;
  std::vector<ScriptStep> script_;
  size_t nextStep_ = 0;
  int64_t elapsed_ = 0;
  uint64_t frames_ = 0;
  engine::Retained<engine::Scene> lastScene_;
  std::vector<std::string> snapshots_;
  std::vector<std::string> snapshotNames_;
  std::vector<std::string> pictures_;
  std::vector<std::string> sceneNames_;
  // The snapshot asked for and not yet taken.
  bool asked_ = false;
  std::string askedLabel_;
  int64_t askedAt_ = 0;
  std::string settlingDump_;
  int64_t stableSince_ = 0;
};

}  // namespace host
