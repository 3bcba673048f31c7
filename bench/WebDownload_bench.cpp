// A 100 MB body from the loopback content server: our download against command-line curl
// fetching the same body from the same server in the same run, plain and over TLS.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "net/WebDownload.h"
#include "platform/jni/AttachOnlyJavaHost.h"
#include "tools/platform-sim/http/HttpServer.h"
#include "tools/platform-sim/http/TestPki.h"

namespace {

using zg::sim::http::HttpServer;
using zg::sim::http::Reply;
using zg::sim::http::Request;
using zg::sim::http::TestPki;

constexpr uint64_t kBodySize = 100ull * 1024 * 1024;

// Kernel threads only need somewhere to attach.
using BenchJavaHost = platform::jni::AttachOnlyJavaHost;

// Counts the body and tells when the transfer ended.
class CountingSink : public IWebDownloadSink {
 public:
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    if (!InterfaceVersionCompare(version, VER_KERNEL_INTERFACE)) return nullptr;
    if (iid == IID_IWebDownloadSink) return static_cast<IWebDownloadSink*>(this);
    if (iid == IID_IUnknownEx) return static_cast<IUnknownEx*>(this);
    return nullptr;
  }
  void OnDownLoadError(enDownLoadError, int) override { end(false); }
  void OnDownLoadStatus(enDownLoadStatus status) override {
    if (status == DownLoadStatus_Conclude) end(true);
  }
  void OnDataStream(const void*, WORD size) override { bytes_ += size; }
  void OnDataInformation(DWORD, const char*, const char*) override {}

  void reset() {
    std::lock_guard<std::mutex> guard(mutex_);
    bytes_ = 0;
    ended_ = false;
  }
  // false when the transfer failed or did not end in time.
  bool wait(uint64_t& bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    const bool ended = changed_.wait_for(lock, std::chrono::seconds(30), [&] { return ended_; });
    bytes = bytes_;
    return ended && ok_;
  }

 private:
  void end(bool ok) {
    std::lock_guard<std::mutex> guard(mutex_);
    ok_ = ok;
    ended_ = true;
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t bytes_ = 0;
  bool ended_ = false;
  bool ok_ = false;
};

Reply BigBody(const Request&) {
  Reply reply;
  reply.writes = {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBodySize) + "\r\n\r\n"};
  reply.patternBytes = kBodySize;
  return reply;
}

struct Servers {
  Servers() : pki("benchmark root"), plain(BigBody), secure(BigBody, "127.0.0.1", pki.serverContext("IP:127.0.0.1")) {
    caFile = "/tmp/webdownload_bench_ca_" + std::to_string(::getpid()) + ".pem";
    ok = pki.writeCaFile(caFile) && plain.start() && secure.start();
    platform::jni::setJavaHost(&host);
  }
  ~Servers() {
    platform::jni::setJavaHost(nullptr);
    std::remove(caFile.c_str());
  }
  BenchJavaHost host;
  TestPki pki;
  HttpServer plain;
  HttpServer secure;
  std::string caFile;
  bool ok = false;
};

Servers& TheServers() {
  static Servers servers;
  return servers;
}

HttpServer& Pick(Servers& s, bool tls) { return tls ? s.secure : s.plain; }

void BM_WebDownload(benchmark::State& state) {
  const bool tls = state.range(0) != 0;
  Servers& servers = TheServers();
  if (!servers.ok) return state.SkipWithError("loopback servers did not start");
  const std::string url = Pick(servers, tls).url("/big.zip");
  CountingSink sink;
  CWebDownload download;
  download.SetCaFile(servers.caFile.c_str());
  for (auto _ : state) {
    sink.reset();
    if (!download.PerformDownLoad(url.c_str(), &sink, 0, 0)) return state.SkipWithError("not started");
    uint64_t bytes = 0;
    if (!sink.wait(bytes) || bytes != kBodySize) return state.SkipWithError("transfer failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodySize));
}

void BM_Curl(benchmark::State& state) {
  const bool tls = state.range(0) != 0;
  Servers& servers = TheServers();
  if (!servers.ok) return state.SkipWithError("loopback servers did not start");
  if (::access("/usr/bin/curl", X_OK) != 0) return state.SkipWithError("curl is not installed");
  const std::string url = Pick(servers, tls).url("/big.zip");
  for (auto _ : state) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::execl("/usr/bin/curl", "curl", "-s", "-o", "/dev/null", "--max-time", "30", "--cacert", servers.caFile.c_str(),
              url.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodySize));
}

BENCHMARK(BM_WebDownload)->ArgName("tls")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Curl)->ArgName("tls")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
