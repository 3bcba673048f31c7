/*
 * Hands requests from the UI thread to one worker, started by the first send, and posts each
 * outcome back to the UI thread for its callback. mutex_ guards the queue, the flags and the
 * transport, and is released while a transfer runs, so send() does not wait for the network.
 * g_instanceMutex guards the singleton, whose generation number lets an answer posted by a
 * destroyed client be recognised and dropped.
 */
#include "platform/engine/services/HttpClient.h"

#include "platform/engine/Director.h"
#include "platform/engine/UiThread.h"

namespace engine {
namespace {
std::mutex g_instanceMutex;
HttpClient* g_instance = nullptr;
std::uint64_t g_generation = 0;
}  // namespace

HttpClient* HttpClient::instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (g_instance == nullptr) g_instance = new HttpClient();
  return g_instance;
}

void HttpClient::destroyInstance() {
  HttpClient* doomed = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    doomed = g_instance;
    g_instance = nullptr;
  }
  // Deleted outside the lock because the destructor joins the worker and may wait for a transfer
  // to end; instance() is not held up meanwhile.
  delete doomed;
}

HttpClient::HttpClient() : generation_(++g_generation), transport_(makeCurlTransport()) {}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    cancel_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  queue_.clear();  // their answers will never come
}

void HttpClient::send(HttpRequest* request) {
  ENGINE_UI_THREAD_ONLY();
  if (request == nullptr) return;
  // The exchange is copied here, so later changes to the request do not reach the worker.
  Job job{Retained<HttpRequest>(request), request->exchange()};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
  std::lock_guard<std::mutex> lock(mutex_);
  transport_ = std::move(transport);
}

bool HttpClient::waitIdle(std::chrono::milliseconds deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return idle_.wait_for(lock, deadline, [this] { return queue_.empty() && !busy_; });
}

void HttpClient::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // This copy of the shared pointer keeps the transport alive if setTransport() replaces it
    // during the transfer.
    std::shared_ptr<HttpTransport> transport = transport_;
    lock.unlock();

    HttpOutcome outcome = transport->perform(job.exchange, cancel_);
    // The request's count moves into the posted task: it is given back on the UI thread.
    Director::instance().post(
        [generation = generation_, request = std::move(job.request),
         outcome = std::move(outcome)]() mutable {
          deliver(generation, std::move(request), std::move(outcome));
        });

    lock.lock();
    // Cleared after the post, so a true waitIdle() means the answer is posted, not that its
    // callback has run.
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

void HttpClient::deliver(std::uint64_t generation, Retained<HttpRequest> request,
                         HttpOutcome outcome) {
  HttpClient* client = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // If client 1 is destroyed and client 2 created before the posted task runs, 1 differs from 2
    // and the answer is dropped.
    if (g_instance == nullptr || g_instance->generation_ != generation) return;
    client = g_instance;
  }
  if (!request->callback_) return;  // detached
  // The callback may detach or replace itself; call a copy.
  HttpCallback callback = request->callback_;
  auto* response = new HttpResponse(request.get(), std::move(outcome));
  callback(client, response);
  response->release();
}

}  // namespace engine
