// The loading page: the bar and its caption, what a second report changes, the Talvor
// edition's place of the bar, and the taps it keeps.
#include "ui/LoadingLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/UiFixture.h"
#include "ui/OrvexUtility.h"

namespace {

class LoadingLayerTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
    // The edition is kept in a singleton that outlives the test, so it is set to normal here and
    // again in TearDown().
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
  }
  void TearDown() override {
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    UiFixture::TearDown();
  }
  // The tests look at the bar right after this, without running a frame, so it has to exist by
  // then.
  LoadingLayer* show() {
    LoadingLayer* layer = LoadingLayer::create();
    scene->addChild(layer);
    return layer;
  }
  engine::Scene* scene = nullptr;
};

TEST_F(LoadingLayerTest, AReportFillsTheBarAndSetsTheCaptionAndALaterOneChangesOnlyThose) {
  LoadingLayer* layer = show();
  ASSERT_NE(layer->progressBar(), nullptr);
  ASSERT_NE(layer->caption(), nullptr);
  EXPECT_FLOAT_EQ(layer->progressBar()->percentage(), 0);
  EXPECT_EQ(layer->progressBar()->type(), engine::ProgressTimer::Type::Bar);
  const engine::Size win = engine::Director::instance().winSize();
  EXPECT_EQ(layer->barBackground()->position(), engine::Point(win.width / 2, LoadingLayer::kBarY));
  EXPECT_EQ(layer->progressBar()->position(), layer->barBackground()->position());
  EXPECT_EQ(layer->caption()->position(),
            engine::Point(win.width / 2, LoadingLayer::kBarY - LoadingLayer::kCaptionBelowBar));

  layer->setPercentage(50, "Loading the slot hall 50%");
  // These pointers and the child count are taken after the first report and compared after the
  // second, which shows that it changes the widgets in place.
  engine::ProgressTimer* bar = layer->progressBar();
  engine::Label* caption = layer->caption();
  const size_t children = layer->children().size();
  EXPECT_FLOAT_EQ(bar->percentage(), 50);
  EXPECT_EQ(caption->text(), "Loading the slot hall 50%");
  // The picture goes to the folder named by ZG_PICTURES or, when that is not set, to the temporary
  // folder of GoogleTest.
  const char* folder = std::getenv("ZG_PICTURES");
  EXPECT_TRUE(engine::screen::picture((folder ? std::string(folder) : ::testing::TempDir()) + "/i24b-loading-layer.png"));

  layer->setPercentage(80, "80%");
  EXPECT_EQ(layer->progressBar(), bar);
  EXPECT_EQ(layer->caption(), caption);
  EXPECT_EQ(layer->children().size(), children) << "nothing new is built";
  EXPECT_FLOAT_EQ(bar->percentage(), 80);
  EXPECT_EQ(caption->text(), "80%");

  layer->createProgressBar();
  // The percentage is read through the pointer taken before the call, so that object has to
  // outlive it, back at 0; the unchanged child count shows that no second bar was added beside it.
  EXPECT_FLOAT_EQ(bar->percentage(), 0) << "a new bar starts empty";
  EXPECT_EQ(layer->children().size(), children);
}

TEST_F(LoadingLayerTest, InTheTalvorEditionTheBarStandsFortyPointsLeftOfTheCentre) {
  // The edition is chosen before show(), so it is known when the bar gets its place.
  OrvexUtility::getInstance()->type = OrvexUtility::kTalvor;
  LoadingLayer* layer = show();
  const engine::Size win = engine::Director::instance().winSize();
  const engine::Point expected(win.width / 2 - LoadingLayer::kTalvorShiftLeft, LoadingLayer::kBarY);
  EXPECT_EQ(layer->barBackground()->position(), expected);
  EXPECT_EQ(layer->progressBar()->position(), expected);
}

TEST_F(LoadingLayerTest, ThePageKeepsTapsFromWhatLiesBeneath) {
  int beneath = 0;
  engine::ui::Button* under = engine::ui::Button::create();
  under->setSize(engine::Size(300, 300));
  under->setPosition(engine::Point(960, 540));
  // Any touch event counts, not only the end of a tap, so even a touch that begins here and goes
  // elsewhere would show.
  under->setTouchHandler([&](engine::Object*, engine::ui::TouchEvent) { ++beneath; });
  scene->addChild(under);
  // Added after the button with no order of its own, the layer lies above it.
  show();
  testsupport::tapAt(engine::Point(960, 540));
  EXPECT_EQ(beneath, 0);
}

}  // namespace
