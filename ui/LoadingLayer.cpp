/*
 * Builds a full-screen page that takes touches, then a bar and a caption on top of it. init and
 * setPercentage both rely on createProgressBar, which adds just the pieces whose pointers are
 * still null.
 */
#include "ui/LoadingLayer.h"

#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

constexpr char kFont[] = "NotoSansCJKtc-Bold.otf";
constexpr float kCaptionSize = 50;

}  // namespace

LoadingLayer* LoadingLayer::create() { return engine::createAndInit<LoadingLayer>(); }

LoadingLayer::~LoadingLayer() {
  m_pProgress = nullptr;
  m_pCaption = nullptr;
}

bool LoadingLayer::init() {
  if (!engine::Layer::init()) return false;
  setName("LoadingLayer");
  ui::ResMap& res = LobbyRes::getInstance();
  // The page picture and both bar sprites are requested by frame name, so the atlas has to be
  // registered before they are made.
  engine::SpriteFrameCache::instance().addFrames(res["loadAnimation_10_plist"], res["loadAnimation_10_png"]);
  engine::ui::Panel* page = engine::ui::Panel::create();
  page->setName("loadingPage");
  page->setBackgroundImage("loadingPage.png", engine::ImageKind::Frame);
  page->setSize(contentSize());
  page->setPosition(engine::Point(0, 0));
  page->setAnchor(engine::Point(0, 0));
  // Swallows the taps meant for what lies beneath.
  page->setTouchEnabled(true);
  addChild(page);
  createProgressBar();
  return true;
}

void LoadingLayer::createProgressBar() {
  if (!m_pProgress) {
    m_pBarBack = engine::Sprite::createWithFrameName("lr_loadbar_1.png");
    m_pBarBack->setName("lr_loadbar_1");
    m_pBarBack->setPosition(engine::Point(contentSize().width / 2, kBarY));
    addChild(m_pBarBack, kBarZ);
    m_pProgress = engine::ProgressTimer::create(engine::Sprite::createWithFrameName("lr_loadbar_2.png"));
    m_pProgress->setName("lr_loadbar_2");
    m_pProgress->setType(engine::ProgressTimer::Type::Bar);
    // Midpoint x = 0 pins the left edge and the change rate (1, 0) varies the width alone: at 25 %
    // the left quarter shows at full height.
    m_pProgress->setMidpoint(engine::Point(0, 1));
    m_pProgress->setBarChangeRate(engine::Point(1, 0));
    m_pProgress->setPosition(m_pBarBack->position());
    addChild(m_pProgress, kBarZ);
    // This edition moves the bar 40 to the left. It happens before the caption is placed, so the
    // caption, which takes its x from the bar, moves along.
    if (OrvexUtility::getInstance()->type == OrvexUtility::kTalvor) {
      const engine::Point at = m_pBarBack->position();
      m_pBarBack->setPosition(engine::Point(at.x - kTalvorShiftLeft, at.y));
      m_pProgress->setPosition(m_pBarBack->position());
    }
  }
  // Runs on every call, so calling this on a finished page still sets the bar back to 0.
  m_pProgress->setPercentage(0);
  if (!m_pCaption) {
    m_pCaption = engine::Label::createWithTtf("", kFont, kCaptionSize, engine::Size(), engine::HAlign::Center,
                                              engine::VAlign::Top);
    m_pCaption->setName("loadingCaption");
    // The caption sits 60 under the bar's position, at y = 300 - 60 = 240.
    const engine::Point bar = m_pBarBack ? m_pBarBack->position() : engine::Point(contentSize().width / 2, kBarY);
    m_pCaption->setPosition(engine::Point(bar.x, bar.y - kCaptionBelowBar));
    addChild(m_pCaption);
  }
}

void LoadingLayer::setPercentage(float percent, const std::string& caption) {
  // Rebuilding resets the bar to 0, so the requested percentage has to be set afterwards.
  if (!m_pProgress || !m_pCaption) createProgressBar();
  m_pProgress->setPercentage(percent);
  m_pCaption->setText(caption);
}
