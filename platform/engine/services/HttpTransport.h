#pragma once
// What an HTTP request looks like on its way out and what came back, and the transport
// that carries one. The client runs transports on its worker thread; tests swap in a
// scripted one that records each request byte for byte.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put, Delete };

const char* methodName(HttpMethod method);

struct HttpExchange {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::vector<char> body;
};

struct HttpOutcome {
  long code = 0;           // HTTP status; 0 when no answer came
  bool succeeded = false;  // an answer came and its status is 2xx
  std::vector<char> body;
  std::vector<std::string> headers;  // answer header lines, without the status line
  std::string error;                 // empty on success
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Blocks until the exchange is over. `cancel` turns true when the client shuts down;
  // a transport should then give up soon.
  virtual HttpOutcome perform(const HttpExchange& exchange, const std::atomic<bool>& cancel) = 0;
};

// Time limits of the real transport, in seconds.
struct HttpLimits {
  long connectSeconds = 15;
  long totalSeconds = 60;
  long maxRedirects = 5;
};

// The real transport: libcurl, http and https only, certificates and host names checked.
std::unique_ptr<HttpTransport> makeCurlTransport(const HttpLimits& limits = HttpLimits());

}  // namespace engine
