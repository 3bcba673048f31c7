// The online bonus chest on the manual clock: the countdown, the due chest and its
// effect, claims that cannot be sent, and the countdown across chests.
#include "ui/OnLineAwardLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "app/AppLinks.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/ImageView.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "ui/Sound.h"

namespace {

// Runs the online bonus chest on a clock moved by hand and follows its countdown from the first
// value to the claim. A test takes the chest from Chest(), gives it seconds through updateAward or
// lets the clock tick, then reads the stored seconds, the shown text, the enabled flag and the
// count of box effects. The seconds are a static member and outlive the chest, so SetUp and
// TearDown both put back -1, the state in which no countdown has been given.
class OnLineAwardLayerTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    engine::AudioEngine::instance()->reset();
    engine::UserDefault::instance()->setBoolForKey("MusicEffect", true);
    OnLineAwardLayer::award_leave_time = -1;
    scene = engine::Scene::create();
    runScene(scene);
    clock.frame();
  }
  void TearDown() override {
    // The chest, its seconds, the sound object and the audio engine are all statics, so they are
    // let go here, before the base fixture takes down what it set up.
    OnLineAwardLayer::destoryInstance();
    OnLineAwardLayer::award_leave_time = -1;
    Sound::freeInstance();
    engine::AudioEngine::destroyInstance();
    AppFixture::TearDown();
  }
  OnLineAwardLayer* Chest() {
    OnLineAwardLayer* chest = OnLineAwardLayer::GetInstance();
    // The chest is added only while it has no parent, so Chest() may be called again in a test,
    // and after destoryInstance the new chest lands in the same scene.
    if (!chest->parent()) scene->addChild(chest, 1);
    return chest;
  }
  std::size_t BoxEffects() {
    std::size_t count = 0;
    // rfind with position 0 can match only at the start, so this counts each file with that
    // prefix, whatever follows it.
    for (const auto& effect : engine::AudioEngine::instance()->effects())
      if (effect.file.rfind("sounds/Lobby/tw_poenBox_", 0) == 0) ++count;
    return count;
  }
  void Tap(OnLineAwardLayer* chest) { testsupport::tap(chest->getMenuAward()); }

  engine::Scene* scene = nullptr;
};

TEST_F(OnLineAwardLayerTest, UpdateAwardHoldsTheSecondsToAnHour) {
  struct Case {
    int given;
    int stored;
    const char* shown;
    bool enabled;
  };
  // -1 stands for a full hour, the only way to show 60 : 00. Given values are held to 0..3599:
  // 5000 and 3600 both become 3599, and -5 becomes 0, which opens the chest at once.
  const Case cases[] = {
      {-1, 3600, "60 : 00", false}, {5000, 3599, "59 : 59", false}, {3600, 3599, "59 : 59", false},
      {61, 61, "01 : 01", false},   {-5, 0, "00 : 00", true},       {0, 0, "00 : 00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // Each row needs a new chest, as the shut state checked before updateAward would otherwise be
    // left over from the row before.
    OnLineAwardLayer::destoryInstance();
    OnLineAwardLayer* chest = Chest();
    EXPECT_FALSE(chest->enabled()) << "a new chest waits for its countdown";
    chest->updateAward(c.given);
    EXPECT_EQ(OnLineAwardLayer::award_leave_time, c.stored);
    EXPECT_EQ(chest->countdownText(), c.shown);
    EXPECT_EQ(chest->enabled(), c.enabled);
  }
}

TEST_F(OnLineAwardLayerTest, EachSecondCountsDownAndTheChestOpensOnceWithOneEffect) {
  OnLineAwardLayer* chest = Chest();
  chest->updateAward(61);
  clock.advance(1.0);
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 60);
  EXPECT_EQ(chest->countdownText(), "01 : 00");
  EXPECT_EQ(chest->getMenuAward()->image().name, "Common/online_award/btn_Bonus_normal.png");
  EXPECT_TRUE(engine::screen::picture("/tmp/i22b-chest-counting.png"));

  // Two ticks take 2 to 0 and the chest is still shut. Only the third tick, which finds 0, opens
  // it, clears the text and plays the effect.
  chest->updateAward(2);
  clock.advance(2.0);
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 0);
  EXPECT_FALSE(chest->enabled());
  EXPECT_EQ(BoxEffects(), 0u);
  clock.advance(1.0);
  EXPECT_TRUE(chest->enabled());
  EXPECT_EQ(chest->countdownText(), "");
  EXPECT_EQ(BoxEffects(), 1u);
  clock.advance(5.0);
  EXPECT_EQ(BoxEffects(), 1u) << "the tick runs on, the effect played once";
  EXPECT_TRUE(engine::screen::picture("/tmp/i22b-chest-due.png"));
}

TEST_F(OnLineAwardLayerTest, BeforeTheFirstValueTheChestShowsNoTimeAndStaysShut) {
  OnLineAwardLayer* chest = Chest();
  // Three ticks must leave -1 alone: it marks a missing value and is not a number to count down
  // from.
  clock.advance(3.0);
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, -1);
  EXPECT_EQ(chest->countdownText(), "");
  EXPECT_FALSE(chest->enabled());
}

TEST_F(OnLineAwardLayerTest, ADisabledChestIgnoresTouches) {
  OnLineAwardLayer* chest = Chest();
  chest->updateAward(100);
  appLinks().lobbyShown = [] { return true; };
  Tap(chest);
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 100);
  EXPECT_FALSE(chest->enabled());
}

TEST_F(OnLineAwardLayerTest, AClaimThatCannotBeSentKeepsTheBonusDue) {
  // Neither a plaza nor a room to send it to, in the lobby and at a table.
  for (bool lobby : {true, false}) {
    SCOPED_TRACE(lobby ? "lobby" : "table");
    appLinks().lobbyShown = [lobby] { return lobby; };
    OnLineAwardLayer* chest = Chest();
    chest->updateAward(0);
    ASSERT_TRUE(chest->enabled());
    Tap(chest);
    EXPECT_EQ(OnLineAwardLayer::award_leave_time, 0);
    EXPECT_TRUE(chest->enabled());
  }
}

TEST_F(OnLineAwardLayerTest, TheCountdownGoesOnAcrossChests) {
  OnLineAwardLayer* first = Chest();
  first->updateAward(600);
  clock.advance(10.0);
  OnLineAwardLayer::destoryInstance();
  EXPECT_EQ(OnLineAwardLayer::m_pMenuLayer, nullptr);
  // No chest exists during this frame, and the seconds stay at 600 - 10 = 590 for the next one to
  // pick up.
  clock.frame();
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 590);

  OnLineAwardLayer* second = Chest();
  // The new chest goes on without an updateAward call: 589 seconds are 9 * 60 + 49, shown as 09 :
  // 49.
  clock.advance(1.0);
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 589);
  EXPECT_EQ(second->countdownText(), "09 : 49");
  // A table view shows it one second on.
  second->updateAward(OnLineAwardLayer::award_leave_time - 1);
  EXPECT_EQ(second->countdownText(), "09 : 48");
}

}  // namespace
