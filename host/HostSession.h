#pragma once
// One run of the core on a desktop: the options, the frame size handed to the core, the
// start-up through the start hook, then frames: the script's steps that are due, one
// engine tick, and a text snapshot whenever a new scene has settled in.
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
  // Kind names of the scenes' first layers, in snapshot order ("LogonScene", ...).
  const std::vector<std::string>& sceneNames() const { return sceneNames_; }
  double elapsedSeconds() const { return static_cast<double>(elapsed_) / 1e6; }
  uint64_t frames() const { return frames_; }

  // The session the natives drive.
  static HostSession& global();

 private:
  void runDueSteps();
  void snapshotIfNewScene(bool force);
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
  std::vector<std::string> sceneNames_;
};

}  // namespace host
