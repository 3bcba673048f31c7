#pragma once
// The stand-in platform servers of the demo, on loopback: log-on, plaza and room roles,
// and the content server the log-on scene fetches its version file and packs from.
#include <memory>
#include <string>
#include <vector>

namespace zg::sim {
class SimServer;
}

namespace host {

class DemoServers {
 public:
  // The Niuniu room with the lowest entry score, which quick start enters.
  static constexpr unsigned short kCheapestNiuniuRoom = 13;

  DemoServers();
  ~DemoServers();
  DemoServers(const DemoServers&) = delete;
  DemoServers& operator=(const DemoServers&) = delete;

  // Options that point the client at these servers ("--server", "127.0.0.1:port", ...).
  std::vector<std::string> clientOptions() const;
  std::string describe() const;
  // The room role's server, for a check of what the client asked of it.
  zg::sim::SimServer& room();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host
