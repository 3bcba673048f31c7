#pragma once
// The desktop host's command-line options.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
  int width = 1280, height = 720;  // the frame the core is given
  std::string data = "gamehost-data/";  // writable folder
  std::string assets;                   // "" = the project's assets folder
  std::string logonHost;                // --server HOST:PORT
  uint16_t logonPort = 0;
  std::string content;                  // --content URL (content server base)
  std::string slots;                    // --slots URL (slot web service base)
  std::string script;                   // --script FILE
  double seconds = 0;                   // 0 = no limit
  uint64_t frames = 0;                  // 0 = no limit
  std::string snapshots;                // "" = <data>/snapshots/
  std::string pictures;                 // --pictures DIR: a PNG beside each snapshot ("" = none)
};

// Parses the host's options; false with a message for a bad one.
bool parseOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);
std::string usage();

// The command line the core is started with under --demo: the demo servers' options go
// first, so that an option given on the command line (the last one read wins) overrides
// the demo's default.
std::vector<std::string> withDemoDefaults(const std::vector<std::string>& args,
                                          const std::vector<std::string>& demoOptions);

}  // namespace host
