#pragma once
// One HTTP request and its answer, as the screens see them.
//
//   auto* r = new engine::HttpRequest();          // count 1: ours
//   r->setMethod(engine::HttpMethod::Post);
//   r->setUrl(url);
//   r->setBody(json);
//   r->setTag("getTotal");
//   r->setCallback([](engine::HttpClient*, engine::HttpResponse* answer) { ... });
//   engine::HttpClient::instance()->send(r);      // the client keeps its own count
//   r->release();
//
// The callback runs on the UI thread, at a tick after the answer came. A request whose
// owner goes away first is detached: its answer is then dropped.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/services/HttpTransport.h"

namespace engine {

class HttpClient;
class HttpResponse;

using HttpCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Object {
 public:
  HttpRequest() = default;

  void setMethod(HttpMethod method) { exchange_.method = method; }
  HttpMethod method() const { return exchange_.method; }
  void setUrl(const std::string& url) { exchange_.url = url; }
  const std::string& url() const { return exchange_.url; }
  void setBody(const void* data, std::size_t size);
  void setBody(const std::string& text) { setBody(text.data(), text.size()); }
  const std::vector<char>& body() const { return exchange_.body; }
  void setHeaders(const std::vector<std::string>& headers) { exchange_.headers = headers; }
  const std::vector<std::string>& headers() const { return exchange_.headers; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& tag() const { return tag_; }

  void setCallback(HttpCallback callback) { callback_ = std::move(callback); }
  bool hasCallback() const { return static_cast<bool>(callback_); }
  // Drops the callback: an answer still on its way is not delivered. UI thread.
  void detach() { callback_ = nullptr; }

  const HttpExchange& exchange() const { return exchange_; }

 private:
  friend class HttpClient;
  HttpExchange exchange_;
  std::string tag_;
  HttpCallback callback_;
};

class HttpResponse : public Object {
 public:
  HttpResponse(HttpRequest* request, HttpOutcome outcome);

  HttpRequest* request() const { return request_.get(); }
  const std::string& tag() const { return request_->tag(); }
  long responseCode() const { return outcome_.code; }
  bool succeeded() const { return outcome_.succeeded; }
  const std::vector<char>& data() const { return outcome_.body; }
  std::string text() const { return std::string(outcome_.body.begin(), outcome_.body.end()); }
  const std::vector<std::string>& headers() const { return outcome_.headers; }
  const std::string& errorText() const { return outcome_.error; }

 private:
  Retained<HttpRequest> request_;
  HttpOutcome outcome_;
};

}  // namespace engine
