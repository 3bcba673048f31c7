#include "host/DemoServers.h"

#include "tools/platform-sim/PlatformSim.h"

namespace host {

struct DemoServers::Impl {
  zg::sim::PlatformSim sim;
};

DemoServers::DemoServers() : impl_(std::make_unique<Impl>()) {}

DemoServers::~DemoServers() = default;

std::vector<std::string> DemoServers::clientOptions() const {
  return {"--server", "127.0.0.1:" + std::to_string(impl_->sim.logon().port())};
}

std::string DemoServers::describe() const {
  return "log-on " + std::to_string(impl_->sim.logon().port()) + ", plaza " +
         std::to_string(impl_->sim.plaza().port()) + ", room " + std::to_string(impl_->sim.room().port());
}

}  // namespace host
