// Pictures of the log-on scene at 1920 x 1080: drawing the tree, writing the picture as
// PNG, and, for scale, writing a blank picture of the same size in the same run. The
// drawing should cost less than the PNG encoding it feeds.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/UINotificationCenter.h"
#include "app/lib/LobbyRoot.h"
#include "config/AppContext.h"
#include "lobby/LogonScene.h"
#include "platform/engine/Director.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/render/Picture.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/ScreenProbe.h"
#include "tools/platform-sim/http/HttpServer.h"

namespace {

std::string projectAssets() {
  std::string here = __FILE__;  // .../bench/Render_bench.cpp
  for (int i = 0; i < 2; ++i) here = here.substr(0, here.find_last_of('/'));
  return here + "/assets/";
}

// The version file the log-on scene asks the content server for.
zg::sim::http::Reply serveVersionFile(const zg::sim::http::Request& request) {
  const std::string file = "tw_resource.xml";
  if (request.target.size() >= file.size() &&
      request.target.compare(request.target.size() - file.size(), file.size(), file) == 0)
    return zg::sim::http::Answer("HTTP/1.1 200 OK",
                                 "<?xml version=\"1.0\"?><resource><lobby/><game/></resource>");
  return zg::sim::http::Answer("HTTP/1.1 404 Not Found", "");
}

// The log-on scene with its form, as a new player sees it once the version file has come
// (a stand-in content server on loopback; the log-on server's port is closed).
struct LogonScreen {
  LogonScreen() {
    content.start();
    engine::declareUiThread();
    char name[] = "/tmp/zg_render_bench_XXXXXX";
    folder = ::mkdtemp(name) ? std::string(name) + "/" : std::string("/tmp/");
    engine::FileUtils::instance()->setAssetRoot(projectAssets());
    engine::FileUtils::instance()->setWritablePath(folder);
    zg::Endpoints& endpoints = zg::appContext().endpoints;
    endpoints.contentBase = content.url("/");
    endpoints.logonHost = "127.0.0.1";
    endpoints.logonPort = 1;
    auto& director = engine::Director::instance();
    CUINotificationCenter::getInstance()->scheduleDrain(director.scheduler());
    StartLobbyRoot();
    director.runScene(LogonScene::createScene(true, false));
    // Frames until the form shows: the version file's refusal arrives on its own thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!engine::screen::isShown(engine::screen::find("btn_mian_login")) &&
           std::chrono::steady_clock::now() < deadline) {
      director.tickMicros(director.frameMicros());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  zg::sim::http::HttpServer content{serveVersionFile};
  std::string folder;
};

LogonScreen& screen() {
  static LogonScreen* s = new LogonScreen();  // kept for the whole run
  return *s;
}

void BM_DrawLogonScene(benchmark::State& state) {
  screen();
  std::string error;
  for (auto _ : state) {
    engine::render::Picture picture;
    if (!engine::render::drawRunningScene(picture, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(BM_DrawLogonScene)->Unit(benchmark::kMillisecond);

void BM_WriteLogonScenePng(benchmark::State& state) {
  const std::string path = screen().folder + "logon.png";
  engine::render::Picture picture;
  std::string error;
  if (!engine::render::drawRunningScene(picture, error)) state.SkipWithError(error.c_str());
  for (auto _ : state)
    if (!picture.writePng(path, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_WriteLogonScenePng)->Unit(benchmark::kMillisecond);

void BM_WriteBlankPng(benchmark::State& state) {
  const std::string path = screen().folder + "blank.png";
  engine::Node* empty = engine::Node::create();
  empty->retain();
  engine::render::Picture picture;
  std::string error;
  if (!engine::render::drawTree(empty, engine::Rect(0, 0, 1920, 1080), picture, error))
    state.SkipWithError(error.c_str());
  for (auto _ : state)
    if (!picture.writePng(path, error)) state.SkipWithError(error.c_str());
  empty->release();
}
BENCHMARK(BM_WriteBlankPng)->Unit(benchmark::kMillisecond);

}  // namespace
