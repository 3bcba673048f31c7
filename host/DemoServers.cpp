#include "host/DemoServers.h"

#include <fstream>
#include <sstream>

#include "config/ClientSettings.h"
#include "tools/platform-sim/ContentServer.h"
#include "tools/platform-sim/LogonRole.h"
#include "tools/platform-sim/NiuniuTable.h"
#include "tools/platform-sim/PackWriter.h"
#include "tools/platform-sim/PlatformSim.h"
#include "tools/platform-sim/RoomRole.h"
#include "tools/platform-sim/SlotService.h"
#include "tools/platform-sim/http/HttpServer.h"

namespace host {

namespace {

// The content server's resource index: the lobby section has nothing the client lacks;
// Niuniu (208) has one small pack, fetched the first time its icon is tapped.
const char kNiuniuPack[] = "niuniu208";
const std::string& resourceIndex() {
  static const std::string xml =
      zg::sim::ResourceIndexXml({}, {{208, {{kNiuniuPack, "1.0.0"}}}}, "<package version=\"1.0.0\"/>");
  return xml;
}
const std::string& niuniuPack() {
  static const std::string zip = zg::sim::PackBytes({{"208/", ""}, {"208/pack.txt", "Niuniu 1.0.0\n"}});
  return zip;
}
const char kPackFolder[] = "/orvexgame-cdn/tw/";

// The slot web service's operations live below this path of the content server.
const char kSlotServicePath[] = "slot/";

// The sample of the lobby's remote configuration, from the project's assets.
std::string remoteConfig() {
#ifdef ZG_PROJECT_ASSETS
  std::ifstream in(std::string(ZG_PROJECT_ASSETS) + "RemoteConfig/ZelmConfig.Json", std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
#else
  return std::string();
#endif
}

zg::sim::http::Reply answerContent(const zg::sim::http::Request& request) {
  static const std::string config = remoteConfig();
  // The version file and the edition's resource index.
  const std::string version = std::string("/") + zg::settings::kVersionFilePath;
  const std::string folder = kPackFolder;
  if (request.method == "GET" && (request.target == version || request.target == folder + "tw_resource.xml"))
    return zg::sim::http::Answer("HTTP/1.1 200 OK", resourceIndex(), "Content-Type: text/xml\r\n");
  if (request.method == "GET" && request.target == folder + kNiuniuPack + ".zip")
    return zg::sim::http::Answer("HTTP/1.1 200 OK", niuniuPack(), "Content-Type: application/zip\r\n");
  if (request.method == "GET" && request.target == std::string("/") + zg::settings::kRemoteConfigPath && !config.empty())
    return zg::sim::http::Answer("HTTP/1.1 200 OK", config, "Content-Type: application/json\r\n");
  zg::sim::http::Reply slot;
  if (zg::sim::AnswerSlotService(request, zg::sim::SlotServiceAnswers(), slot)) return slot;
  return zg::sim::http::Answer("HTTP/1.1 404 Not Found", "");
}

}  // namespace

struct DemoServers::Impl {
  zg::sim::PlatformSim sim;
  // The Niuniu table's rounds on the real clock; goes before the servers it sends through.
  std::shared_ptr<zg::sim::NiuniuRoundPlayer> niuniuRounds;
  zg::sim::http::HttpServer content{answerContent};
  bool contentUp = content.start();
};

DemoServers::DemoServers() : impl_(std::make_unique<Impl>()) {
  // The log-on server answers log-ons and registrations and sends the client on to the
  // plaza server afterwards.
  zg::sim::LogonScript script = zg::sim::DefaultLogonScript(impl_->sim.room().port());
  script.user.redirectHost = "127.0.0.1";
  script.user.redirectPort = impl_->sim.plaza().port();
  // Quick start on the Niuniu desk picks the room with the lowest entry score.
  for (zg::sim::ListServer& server : script.servers)
    if (server.kindId == 208) server.minEnterScore = server.serverId == kCheapestNiuniuRoom ? 100 : 5000;
  zg::sim::InstallLogonRole(impl_->sim.logon(), script);
  // The rooms the log-on server lists: the player logs on there and sits at a table; a
  // Niuniu table has a banker, opens its betting, confirms the player's bets and plays
  // whole rounds: the game end, the free phase, betting again.
  impl_->niuniuRounds =
      zg::sim::InstallNiuniuTable(impl_->sim.room(), zg::sim::DefaultRoomScript(), zg::sim::NiuniuTable());
  impl_->niuniuRounds->Play();
}

DemoServers::~DemoServers() { impl_->content.stop(); }

std::vector<std::string> DemoServers::clientOptions() const {
  std::vector<std::string> options = {"--server", "127.0.0.1:" + std::to_string(impl_->sim.logon().port())};
  if (impl_->contentUp) {
    options.push_back("--content");
    options.push_back(impl_->content.url("/"));
    options.push_back("--slots");
    options.push_back(impl_->content.url(std::string("/") + kSlotServicePath));
  }
  return options;
}

zg::sim::SimServer& DemoServers::room() { return impl_->sim.room(); }

std::string DemoServers::describe() const {
  return "log-on " + std::to_string(impl_->sim.logon().port()) + ", plaza " +
         std::to_string(impl_->sim.plaza().port()) + ", room " + std::to_string(impl_->sim.room().port()) +
         ", content " + (impl_->contentUp ? std::to_string(impl_->content.port()) : std::string("(none)"));
}

}  // namespace host
