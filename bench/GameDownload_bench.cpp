// Resource packs: unpacking a 50 MB pack against command-line unzip, and five 20 MB packs
// over loopback (the updater's whole run, and the five sinks alone) against curl fetching
// the same five at once from the same server. The packs are made once per run in a
// temporary folder.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/DownloadSink.h"
#include "app/GameDownload.h"
#include "app/Notices.h"
#include "app/PackUnzip.h"
#include "config/AppContext.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/jni/JavaHost.h"
#include "tools/platform-sim/ContentServer.h"

namespace {

// Both sizes count 1024 * 1024 as a megabyte, so 50 files of kUnpackBytes / 50 hold exactly
// 1,048,576 bytes each and the reported throughput matches what is unpacked.
constexpr size_t kUnpackBytes = 50u * 1024 * 1024;
constexpr size_t kPackBytes = 20u * 1024 * 1024;
constexpr int kPacks = 5;
const std::string kFolder = "orvexgame-cdn/tw/";

// Attaching a thread succeeds but every Java call answers kNoVm, so code that asks Java gets a
// quick failure and no VM is needed.
class BenchJavaHost : public platform::jni::JavaHost {
 public:
  bool attachCurrentThread() override { return true; }
  void detachCurrentThread() override {}
  platform::jni::JavaResult callStatic(const std::string&, const std::string&, const std::string&,
                                       const std::vector<platform::jni::JavaValue>&) override {
    return platform::jni::JavaResult::failure(platform::jni::JavaCallStatus::kNoVm);
  }
  platform::jni::JavaResult callMethod(const platform::jni::JavaObject&, const std::string&, const std::string&,
                                       const std::vector<platform::jni::JavaValue>&) override {
    return platform::jni::JavaResult::failure(platform::jni::JavaCallStatus::kNoVm);
  }
};

// Text-like bytes that deflate about as well as layout files and scripts do.
std::string Body(uint32_t seed, size_t n) {
  // The same seed gives the same bytes in every run. The unsigned arithmetic wraps by design, and
  // the letter comes from the high bits because the low bits of such a generator repeat quickly.
  // Seed 0 starts at x = 1; the first step gives 1103527590, whose upper half is 16838, and 16838
  // % 20 = 18 yields 's'.
  std::string s(n, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    s[i] = static_cast<char>('a' + (x >> 16) % 20);
  }
  return s;
}

// Runs a command to its end with its output discarded. The first argument must be a full path,
// since execv does not search PATH. The child leaves through _exit when the exec fails, which
// skips the static destructors: a normal exit there would run the Fixture's and delete the folder
// the parent still uses.
bool Run(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::freopen("/dev/null", "w", stdout);
    ::freopen("/dev/null", "w", stderr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Everything made once per run, removed at exit.
struct Fixture {
  // Order matters here: the writable path and the Java host are set before any updater exists, and
  // the server starts only after its packs and index are in place.
  Fixture() {
    char pattern[] = "/tmp/zg_pack_bench_XXXXXX";
    root = ::mkdtemp(pattern) ? std::string(pattern) + "/" : "";
    writable = root + "writable/";
    std::filesystem::create_directories(writable);
    engine::FileUtils::instance()->setWritablePath(writable);
    platform::jni::setJavaHost(&host);

    // 50 files of 1 MB, deflated.
    std::vector<zg::sim::PackFile> files;
    // Ten files go to each of five folders: i = 37 becomes ui/part3/f37.txt. The index is also the
    // seed, so the files differ from one another.
    for (int i = 0; i < 50; ++i)
      files.push_back({"ui/part" + std::to_string(i / 10) + "/f" + std::to_string(i) + ".txt",
                       Body(static_cast<uint32_t>(i), kUnpackBytes / 50)});
    bigPack = root + "big.zip";
    zg::sim::WritePack(bigPack, files, 1);

    std::vector<zg::sim::IndexPack> lobby;
    for (int i = 0; i < kPacks; ++i) {
      const std::string name = "pack" + std::to_string(i);
      server.put(kFolder + name + ".zip", zg::sim::PackBytes({{name + "/data.bin", Body(100u + i, kPackBytes)}}, 0));
      lobby.push_back({name, "1"});
    }
    server.put(kFolder + "tw_resource.xml", zg::sim::ResourceIndexXml(lobby));
    server.start();
  }
  // The server stops before its files and the host go. The error_code form of remove_all reports
  // failure without throwing, which in a destructor would end the process.
  ~Fixture() {
    server.stop();
    platform::jni::setJavaHost(nullptr);
    std::error_code ec;
    if (!root.empty()) std::filesystem::remove_all(root, ec);
  }
  std::string url(const std::string& name) const { return server.url(kFolder + name); }

  BenchJavaHost host;
  std::string root;
  std::string writable;
  std::string bigPack;
  zg::sim::ContentServer server;
};

// Built on first use and shared by all later calls. Benchmarks call it before their timing loop,
// so making the packs is not measured even though the library may enter a benchmark function
// several times.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_UnpackPack50MB(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string dest = f.root + "out/";
  for (auto _ : state) {
    state.PauseTiming();
    // Deleting the last output is kept out of the timing, and each round starts without the
    // destination folder, so no round overwrites files.
    std::filesystem::remove_all(dest);
    state.ResumeTiming();
    if (!zg::resources::UnzipPack(f.bigPack, dest, nullptr)) return state.SkipWithError("unpack failed");
  }
  // Counts unpacked bytes, not the smaller size of the pack on disk.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kUnpackBytes));
}
BENCHMARK(BM_UnpackPack50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipCommand50MB(benchmark::State& state) {
  if (::access("/usr/bin/unzip", X_OK) != 0) return state.SkipWithError("unzip is not installed");
  Fixture& f = Shared();
  const std::string dest = f.root + "out/";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dest);
    state.ResumeTiming();
    // With -o unzip overwrites without asking, so it cannot stop at a prompt. The time includes
    // starting the process.
    if (!Run({"/usr/bin/unzip", "-q", "-o", f.bigPack, "-d", dest})) return state.SkipWithError("unzip failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kUnpackBytes));
}
// The work happens in a child process, whose CPU time is not the benchmark thread's, so wall time
// is the fair measure.
BENCHMARK(BM_UnzipCommand50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole lobby run: index, five packs at once, unpacking, the merge.
void BM_UpdaterFivePacks20MB(benchmark::State& state) {
  Fixture& f = Shared();
  std::mutex lock;
  std::condition_variable done;
  int finished = 0;
  // The context goes back to its defaults however the run ends.
  struct ContextReset {
    // Declared before the updater and after the lock and counter, so on leaving the updater is
    // destroyed first, then the context drops its lambda, and only then do the variables it
    // captured by reference go.
    ~ContextReset() { zg::appContext() = zg::AppContext(); }
  } reset;
  zg::AppContext& context = zg::appContext();
  context.endpoints.contentBase = f.server.url("");
  // Stands in for the notice centre and owns each object it receives: every path reaches the
  // release below, also for notices it does not count.
  context.postNotice = [&](const std::string& name, engine::Object* object) {
    auto* b = dynamic_cast<CUINotificationBuffer*>(object);
    if (b && name == notice::kOnSafety && b->type == static_cast<int>(notice::Safety::kPacksDone)) {
      std::lock_guard<std::mutex> guard(lock);
      ++finished;
      done.notify_all();
    }
    engine::releaseIf(object);
  };
  CGameDownload updater;
  for (auto _ : state) {
    state.PauseTiming();
    // Without the stored index and the unpacked folder the updater finds nothing from the round
    // before and has to fetch the packs again.
    std::filesystem::remove(f.writable + "_tw_resource.xml");
    std::filesystem::remove_all(f.writable + "rizavaRes");
    {
      std::lock_guard<std::mutex> guard(lock);
      finished = 0;
    }
    state.ResumeTiming();
    updater.StartDownload(0, true);
    std::unique_lock<std::mutex> wait(lock);
    // The predicate is checked before sleeping, so notices that came in before this line still
    // count. Fewer than five within 60 seconds ends the benchmark with an error.
    if (!done.wait_for(wait, std::chrono::seconds(60), [&] { return finished >= kPacks; }))
      return state.SkipWithError("the run did not end");
    // Released before stopping, because a late notice needs this lock to get through.
    wait.unlock();
    updater.StopDownload();
  }
  // One round is 5 * 20,971,520 = 104,857,600 bytes, so three rounds report 314,572,800.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacks * kPackBytes));
}
BENCHMARK(BM_UpdaterFivePacks20MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The five sinks alone, written to files, against curl below.
void BM_SinksFivePacks20MB(benchmark::State& state) {
  Fixture& f = Shared();
  std::mutex lock;
  std::condition_variable done;
  int ended = 0;
  bool failed = false;
  // Reused by every round, and declared last so that they are destroyed before the lock and
  // counters their callbacks refer to.
  CDownloadSink sinks[kPacks];
  for (auto _ : state) {
    {
      std::lock_guard<std::mutex> guard(lock);
      ended = 0;
    }
    for (int i = 0; i < kPacks; ++i) {
      const std::string name = "pack" + std::to_string(i) + ".zip";
      DownloadItem item{name, f.url(name), f.root + "sink" + std::to_string(i) + ".zip", 0,
                        [&](_DownloadInfo* info) {
                          // Other states are ignored. A failure counts as an end too, so a broken
                          // transfer does not hold the wait below for the full 60 seconds.
                          if (info->status != DOWNINFO_FINISHED && info->status != DOWNINFO_FAILED) return;
                          std::lock_guard<std::mutex> guard(lock);
                          failed |= info->status == DOWNINFO_FAILED;
                          ++ended;
                          done.notify_all();
                        }};
      // Closes what the sink did in the previous round before it is given a new item.
      sinks[i].CloseDownLoad(false);
      sinks[i].PerformDownLoad(&item);
    }
    std::unique_lock<std::mutex> wait(lock);
    if (!done.wait_for(wait, std::chrono::seconds(60), [&] { return ended >= kPacks; }) || failed)
      return state.SkipWithError("a transfer failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacks * kPackBytes));
}
BENCHMARK(BM_SinksFivePacks20MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlFivePacks20MB(benchmark::State& state) {
  if (::access("/usr/bin/curl", X_OK) != 0) return state.SkipWithError("curl is not installed");
  Fixture& f = Shared();
  // -Z with a limit of 5 fetches all packs at once, as the sinks do. -f turns an HTTP error into a
  // non-zero exit; without it a saved error page would pass as a finished download.
  std::vector<std::string> args = {"/usr/bin/curl", "-s", "-f", "-Z", "--parallel-max", "5", "--max-time", "60"};
  for (int i = 0; i < kPacks; ++i) {
    const std::string name = "pack" + std::to_string(i) + ".zip";
    args.insert(args.end(), {"-o", f.root + "curl" + std::to_string(i) + ".zip", f.url(name)});
  }
  for (auto _ : state) {
    if (!Run(args)) return state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacks * kPackBytes));
}
BENCHMARK(BM_CurlFivePacks20MB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
