/*
 * Plays one of four numbered picture sequences as a sprite animation at the window's centre. The
 * banner type is the index into one table, whose row gives the first picture's resource key, the
 * file pattern and the frame count. Playing and preloading build their file names from the same
 * row, so both ask for the same files. The touch handlers only claim the touch and do nothing with
 * it.
 */
#include "games/common/ComResult.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/AnimationFrames.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Texture.h"
#include "ui/CommonRes.h"

namespace {

struct Banner {
  const char* firstFrame;  // common resource key
  const char* files;       // numbered from 1
  int frames;
};

// The rows stand in the order of the COM_RESULT_TYPE values 0..3, since the type is the index; a
// row moved or inserted here shifts the banner that a type plays.
const Banner kBanners[] = {
    {"pass_kill_1", "Common/ComResult/pass_kill_%d.png", 16},
    {"pass_lost_1", "Common/ComResult/pass_lost_%d.png", 22},
    {"banker_win_1", "Common/ComResult/banker_win_%d.png", 15},
    {"Tie_1", "Common/ComResult/Tie_%d.png", 17},
};

const Banner* BannerOf(COM_RESULT_TYPE type) {
  if (type < 0 || type >= static_cast<int>(std::size(kBanners))) return nullptr;
  return &kBanners[type];
}

// The tie row, for example, yields Tie_1.png to Tie_17.png: counting starts at 1 and includes the
// frame count.
std::vector<std::string> FramesOf(const Banner& banner) {
  std::vector<std::string> files;
  for (int n = 1; n <= banner.frames; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, banner.files, n);
    files.push_back(name);
  }
  return files;
}

// The lookup is dereferenced unchecked, so the type must lie in 0..3; the callers below pass
// constants.
void PreCache(COM_RESULT_TYPE type) {
  for (const std::string& file : FramesOf(*BannerOf(type))) engine::TextureCache::instance().add(file);
}

}  // namespace

ComResult* ComResult::create() { return engine::createAndInit<ComResult>(); }

bool ComResult::init() {
  if (!engine::Layer::init()) return false;
  // The banner keeps every touch from the table beneath while it exists.
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

bool ComResult::onTouchBegan(engine::Touch&) { return true; }

void ComResult::onTouchEnded(engine::Touch&) {}

int ComResult::frameCount(COM_RESULT_TYPE type) {
  const Banner* banner = BannerOf(type);
  return banner ? banner->frames : 0;
}

bool ComResult::setResult(COM_RESULT_TYPE type, int repeat, int delay) {
  using namespace engine;
  const Banner* banner = BannerOf(type);
  if (!banner) return false;
  Sprite* sprite = Sprite::create(CommonRes::getInstance()[banner->firstFrame]);
  // A negative repeat becomes 0 before the cast, as -1 cast to unsigned would be a huge run count.
  // One tie run lasts 17 frames of 0.1 s, 1.7 s.
  TimedAction* play = act::repeat(act::animate(animationOfFiles(FramesOf(*banner), kFrameSeconds)),
                                  static_cast<unsigned>(std::max(repeat, 0)));
  const Size window = Director::instance().winSize();
  sprite->setPosition(window.width / 2, window.height / 2);
  sprite->setScale(kBannerScale);
  addChild(sprite);
  if (delay == kNoDelay) {
    sprite->runAction(play);
  } else {
    // The sprite already carries the first frame, so it is hidden until the delay ends. A delay of
    // 0 takes this path too; only -1 skips it.
    sprite->setVisible(false);
    sprite->runAction(act::sequence({act::delay(static_cast<float>(delay)), act::show(), play}));
  }
  return true;
}

void ComResult::preCacheBa28GangBankerWinImages() { PreCache(COM_RESULT_PASS_KILL); }
void ComResult::preCacheBa28GangPlayerWinImages() { PreCache(COM_RESULT_PASS_LOST); }
void ComResult::preCacheCoBaccaratBankerWinImages() { PreCache(COM_RESULT_BANKER_WIN); }
void ComResult::preCacheCoBaccaratTieImages() { PreCache(COM_RESULT_TIE); }
