/*
 * Centres a download bar built from two CommonRes images and returns raw pointers to nodes that
 * the parent holds.
 */
#include "lobby/AppProgressBar.h"

#include "platform/engine/Director.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/CommonRes.h"

engine::ProgressTimer* AddAppProgressBar(engine::Node* parent, int z, engine::Node** back) {
  const engine::Size win = engine::Director::instance().winSize();
  const engine::Point centre(win.width / 2, win.height / 2);
  engine::Sprite* background = engine::Sprite::create(CommonRes::getInstance()["loadingbar1"]);
  if (background) {
    background->setPosition(centre);
    parent->addChild(background, z);
  }
  if (back) *back = background;
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(CommonRes::getInstance()["loadingbar"]));
  // The background may already be on the parent here, so a null return can still leave one
  // showing.
  if (!bar) return nullptr;
  bar->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint x 0 pins the left edge while rate (1, 0) lets only the width change.
  bar->setMidpoint(engine::Point(0, 1));
  bar->setBarChangeRate(engine::Point(1, 0));
  bar->setPosition(centre);
  parent->addChild(bar, z);
  return bar;
}
