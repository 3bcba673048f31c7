/*
 * Answers HTTP requests from a map of in-memory bodies, after counting each one and, while a hold
 * is on, parking those whose path ends in the held suffix. One mutex guards the files, counters,
 * hold state, chunk size and slot answers. One condition variable signals both that a request was
 * parked and that the hold ended.
 */
#include "tools/platform-sim/ContentServer.h"

namespace zg::sim {
namespace {

void AppendPacks(std::string& xml, const std::vector<IndexPack>& packs) {
  for (const IndexPack& pack : packs) {
    xml += "<pack";
    if (!pack.zipName.empty()) xml += " zipName=\"" + pack.zipName + "\"";
    if (!pack.version.empty()) xml += " version=\"" + pack.version + "\"";
    xml += "/>";
  }
}

}  // namespace

std::string ResourceIndexXml(const std::vector<IndexPack>& lobby, const std::map<int, std::vector<IndexPack>>& games,
                             const std::string& extra) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><lobby>";
  AppendPacks(xml, lobby);
  xml += "</lobby>";
  if (!games.empty()) {
    xml += "<game>";
    // The map yields kinds in ascending order. Kind 208 with pack a.zip, version 3, becomes
    // <g208><pack zipName="a.zip" version="3"/></g208>.
    for (const auto& [kind, packs] : games) {
      xml += "<g" + std::to_string(kind) + ">";
      AppendPacks(xml, packs);
      xml += "</g" + std::to_string(kind) + ">";
    }
    xml += "</game>";
  }
  xml += extra + "</resources>";
  return xml;
}

ContentServer::ContentServer(SSL_CTX* tls)
    : server_(std::make_unique<http::HttpServer>([this](const http::Request& r) { return answer(r); }, "127.0.0.1",
                                                 tls)) {}

ContentServer::~ContentServer() {
  release();
  stop();
}

bool ContentServer::start() { return server_->start(); }

void ContentServer::stop() {
  // Parked requests are woken before the server stops; otherwise they could sit out the rest of
  // their 20 seconds.
  release();
  server_->stop();
}

void ContentServer::put(const std::string& path, std::string body) {
  std::lock_guard<std::mutex> guard(mutex_);
  // The new body replaces the pointer, not the old string, so an answer that has already picked up
  // the old body still sends it whole.
  files_[path] = std::make_shared<const std::string>(std::move(body));
}

void ContentServer::remove(const std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  files_.erase(path);
}

std::string ContentServer::url(const std::string& path) const { return server_->url("/" + path); }

int ContentServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

http::Reply ContentServer::answer(const http::Request& request) {
  std::string path = request.target;
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  std::shared_ptr<const std::string> body;
  size_t chunkSize = 0;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted before the hold and the lookup, so hits() includes parked requests and those that
    // end in 404.
    ++hits_[path];
    // The length test comes first because the subtraction in compare would wrap for a path shorter
    // than the suffix.
    const bool held = holding_ && path.size() >= holdSuffix_.size() &&
                      path.compare(path.size() - holdSuffix_.size(), holdSuffix_.size(), holdSuffix_) == 0;
    if (held) {
      ++held_;
      changed_.notify_all();
      // The wait gives up the mutex, so put(), release() and other requests go on meanwhile. After
      // 20 seconds the request proceeds even if the hold is still on.
      changed_.wait_for(lock, std::chrono::seconds(20), [this] { return !holding_; });
      --held_;
    }
    // Looked up after the wait, so a file put or removed during the hold decides the answer.
    auto it = files_.find(path);
    if (it != files_.end()) body = it->second;
    chunkSize = chunkSize_;
    http::Reply slot;
    // The slot service comes before the files, and under the lock because it reads slotAnswers_.
    if (AnswerSlotService(request, slotAnswers_, slot)) return slot;
  }
  if (request.method != "GET" || !body) return http::Answer("HTTP/1.1 404 Not Found", "");
  if (chunkSize == 0) return http::Answer("HTTP/1.1 200 OK", *body);
  http::Reply reply;
  reply.writes.push_back("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                         http::ChunkedBytes(*body, chunkSize));
  return reply;
}

void ContentServer::setSlotAnswers(SlotServiceAnswers answers) {
  std::lock_guard<std::mutex> guard(mutex_);
  slotAnswers_ = std::move(answers);
}

void ContentServer::sendChunked(size_t chunkSize) {
  std::lock_guard<std::mutex> guard(mutex_);
  chunkSize_ = chunkSize;
}

void ContentServer::hold(const std::string& suffix) {
  std::lock_guard<std::mutex> guard(mutex_);
  holdSuffix_ = suffix;
  holding_ = true;
}

void ContentServer::release() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    holding_ = false;
  }
  changed_.notify_all();
}

bool ContentServer::waitHeld(int count, std::chrono::milliseconds deadline) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // held_ falls again as requests leave the wait, so this counts requests parked at the same time,
  // not all that ever were.
  return changed_.wait_for(lock, deadline, [&] { return held_ >= count; });
}

int ContentServer::heldNow() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return held_;
}

}  // namespace zg::sim
