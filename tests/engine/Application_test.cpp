/*
 * Checks how a program is launched and switched between background and foreground, and alongside
 * that the engine's text dictionary and its log. A small application subclass opens a view if
 * there is none, starts a scene and notes each callback it gets, so the tests can compare the
 * director's state with the list of calls.
 */
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Node.h"
#include "platform/engine/Values.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class StartUp : public engine::Application {
 public:
  bool onLaunched() override {
    auto& d = engine::Director::instance();
    // A host may have opened its own view before launch; opening another here would replace its
    // name and size.
    if (!d.hasView()) d.openView("My Game", {1136, 640});
    d.setDesignSize({1920, 1080}, engine::FitPolicy::ExactFit);
    d.runScene(engine::Scene::create());
    calls.push_back("launched");
    return true;
  }
  void onEnteredBackground() override {
    engine::Director::instance().stopAnimation();
    calls.push_back("background");
  }
  void onEnteringForeground() override {
    engine::Director::instance().startAnimation();
    calls.push_back("foreground");
  }
  std::vector<std::string> calls;
};

class ApplicationTest : public testsupport::EngineFixture {};

TEST_F(ApplicationTest, LaunchAndBackgroundSwitchesReachTheProgram) {
  StartUp app;
  // Constructing the object is enough to make it the current application; launch() has not run
  // yet.
  EXPECT_EQ(engine::Application::current(), &app);
  EXPECT_TRUE(app.launch());
  EXPECT_EQ(director().viewName(), "My Game");
  EXPECT_EQ(director().frameSize(), engine::Size(1136, 640));
  EXPECT_NE(director().runningScene(), nullptr);

  app.enterBackground();
  app.enterBackground();  // a repeated report changes nothing
  EXPECT_FALSE(director().isAnimating());
  app.enterForeground();
  EXPECT_TRUE(director().isAnimating());
  EXPECT_EQ(app.calls, (std::vector<std::string>{"launched", "background", "foreground"}));

  // StartUp doesn't override the surface settings, so these are the defaults: 24 bits of depth and
  // 8 of stencil.
  const auto surface = app.surfaceAttributes();
  EXPECT_EQ(surface.depth, 24);
  EXPECT_EQ(surface.stencil, 8);
}

TEST_F(ApplicationTest, AViewTheHostOpenedIsKept) {
  director().openView("host", {2400, 1080});
  StartUp app;
  app.launch();
  EXPECT_EQ(director().viewName(), "host");
  EXPECT_EQ(director().frameSize(), engine::Size(2400, 1080));
}

TEST_F(ApplicationTest, DictionariesHoldTextsByCaseSensitiveKeys) {
  // Compared again after the inner block has closed, when the dictionary and its entries must be
  // gone.
  const long before = engine::Object::liveObjects();
  {
    engine::Retained<engine::Dictionary> d(engine::Dictionary::create());
    d->setText("sysMsg", "Welcome %d");
    d->set("nested", engine::Dictionary::create());
    // After a frame has passed, the dictionary must still be held by d, and the entries by the
    // dictionary.
    clock.frame();
    ASSERT_NE(d->text("sysMsg"), nullptr);
    EXPECT_STREQ(d->text("sysMsg")->c_str(), "Welcome %d");
    EXPECT_EQ(d->text("sysmsg"), nullptr);
    EXPECT_EQ(d->text("nested"), nullptr) << "not a text";
    EXPECT_NE(d->dictionary("nested"), nullptr);
    // "sysMsg" was put in first, so the keys don't come in order of insertion.
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"nested", "sysMsg"}));
    // Setting null removes the entry and doesn't store an empty one, so the size falls to 1.
    d->set("nested", nullptr);
    EXPECT_EQ(d->size(), 1u);
  }
  EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST_F(ApplicationTest, EngineLogLinesAreCutNotOverrun) {
  testsupport::LogCapture capture;
  engine::log("frame %d of %s", 3, "lobby");
  const std::string longText(10000, 'x');
  engine::log("%s", longText.c_str());
  const auto lines = capture.lines();
  // One line for each call: the 10000 characters are cut to 4095 and the rest is dropped, not
  // carried over to a further line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].tag, "engine");
  EXPECT_EQ(lines[0].text, "frame 3 of lobby");
  EXPECT_EQ(lines[1].text.size(), 4095u);
}

}  // namespace
