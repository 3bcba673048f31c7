#pragma once
// Sends HTTP requests without blocking the UI: one worker thread carries them in the
// order they were sent, and each answer comes back to the UI thread through the
// director's post, so callbacks run at the tick after the answer arrived.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/services/HttpRequest.h"
#include "platform/engine/services/HttpTransport.h"

namespace engine {

class HttpClient {
 public:
  static HttpClient* instance();
  // Stops the worker (the transfer under way is cancelled) and drops what is queued;
  // answers not yet delivered are dropped too.
  static void destroyInstance();

  // UI thread. The client retains the request until its answer has been delivered.
  void send(HttpRequest* request);

  // Replaces the transport for the requests that follow (tests).
  void setTransport(std::unique_ptr<HttpTransport> transport);

  // Waits until every request sent so far has been carried and its answer posted, or
  // the deadline passes; true when idle (tests and shutdown).
  bool waitIdle(std::chrono::milliseconds deadline);

 private:
  struct Job {
    Retained<HttpRequest> request;
    HttpExchange exchange;
  };

  HttpClient();
  ~HttpClient();
  void work();
  static void deliver(std::uint64_t generation, Retained<HttpRequest> request,
                      HttpOutcome outcome);

  std::uint64_t generation_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::shared_ptr<HttpTransport> transport_;
  std::thread worker_;
};

}  // namespace engine
