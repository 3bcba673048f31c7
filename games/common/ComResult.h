#pragma once
// The full-screen animated round banner of the banker games: banker takes all, banker
// pays all, banker wins, tie. While the layer exists it takes every touch, so nothing on
// the table beneath reacts; the view removes it when the round moves on.
//
//   ComResult* banner = ComResult::create();
//   addChild(banner, 50);
//   banner->setResult(COM_RESULT_PASS_LOST, 1, -1);   // at once, one run
//   banner->setResult(COM_RESULT_TIE, 2, 2);          // after 2 s, two runs
#include "platform/engine/Layer.h"

typedef int COM_RESULT_TYPE;
enum : COM_RESULT_TYPE {
  COM_RESULT_PASS_KILL = 0,   // banker takes all
  COM_RESULT_PASS_LOST = 1,   // banker pays all
  COM_RESULT_BANKER_WIN = 2,  // banker wins
  COM_RESULT_TIE = 3,
};

class ComResult : public engine::Layer {
 public:
  static constexpr float kFrameSeconds = 0.1f;
  static constexpr float kBannerScale = 1.5f;
  // Plays at once.
  static constexpr int kNoDelay = -1;

  static ComResult* create();
  bool init() override;

  // Adds the banner of the type at the window's centre and plays its frames `repeat`
  // times, at once (delay -1) or after `delay` seconds hidden; false, nothing added, for
  // a type outside 0..3.
  bool setResult(COM_RESULT_TYPE type, int repeat, int delay);
  // The banner's frames, loaded into the texture cache ahead of use.
  static void preCacheBa28GangBankerWinImages();
  static void preCacheBa28GangPlayerWinImages();
  static void preCacheCoBaccaratBankerWinImages();
  static void preCacheCoBaccaratTieImages();
  // How many frames the banner of a type has; 0 outside 0..3.
  static int frameCount(COM_RESULT_TYPE type);

  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  const char* kindName() const override { return "ComResult"; }
};
