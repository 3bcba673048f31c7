#pragma once
// The content-server role of the stand-in platform: serves the resource index, packs and
// pictures from memory over the loopback HTTP server (127.0.0.1 only), and answers the
// slot web service's operations (SlotService.h). Paths it does not hold answer 404.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/platform-sim/PackWriter.h"
#include "tools/platform-sim/SlotService.h"
#include "tools/platform-sim/http/HttpServer.h"

namespace zg::sim {

struct IndexPack {
  std::string zipName;
  std::string version;
};

// A remote index with a lobby section and game sections ("g<kind>").
std::string ResourceIndexXml(const std::vector<IndexPack>& lobby,
                             const std::map<int, std::vector<IndexPack>>& games = {},
                             const std::string& extra = "");

class ContentServer {
 public:
  // tls: a server context the server takes over, or null for plain HTTP.
  explicit ContentServer(SSL_CTX* tls = nullptr);
  ~ContentServer();

  bool start();
  void stop();

  // path is the request target without the leading "/" ("orvexgame-cdn/tw/a.zip").
  void put(const std::string& path, std::string body);
  void remove(const std::string& path);
  // The address of a path, e.g. base("orvexgame-cdn/tw/") for the updater.
  std::string url(const std::string& path) const;
  // Requests for a path so far.
  int hits(const std::string& path) const;
  http::HttpServer& http() { return *server_; }

  // What the slot web service's operations answer (each POST is in http().requests()).
  void setSlotAnswers(SlotServiceAnswers answers);

  // Bodies go out in the chunked coding, in chunks of at most chunkSize bytes (0: with a
  // Content-Length, the default).
  void sendChunked(size_t chunkSize);

  // While held, requests whose path ends in suffix wait (at most 20 s) until release().
  void hold(const std::string& suffix);
  void release();
  // Waits until count requests are being held or the deadline passes.
  bool waitHeld(int count, std::chrono::milliseconds deadline) const;
  int heldNow() const;

 private:
  http::Reply answer(const http::Request& request);

  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const std::string>> files_;
  std::map<std::string, int> hits_;
  mutable std::condition_variable changed_;
  std::string holdSuffix_;
  bool holding_ = false;
  size_t chunkSize_ = 0;
  SlotServiceAnswers slotAnswers_;
  int held_ = 0;
  std::unique_ptr<http::HttpServer> server_;
};

}  // namespace zg::sim
