/*
 * Drives the one shared audio engine through music, effects, volumes and preloading, and reads
 * back the state it records. Each test begins with a reset and ends by destroying the instance, so
 * ids, volumes and lists don't leak from one test into the next. The music test is a chain of
 * steps, each starting from the state the one before left behind.
 */
#include "platform/engine/services/AudioEngine.h"

#include <gtest/gtest.h>

using engine::AudioEngine;
using engine::PlayState;

namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { audio()->reset(); }
  void TearDown() override { AudioEngine::destroyInstance(); }
  static AudioEngine* audio() { return AudioEngine::instance(); }
};

TEST_F(AudioEngineTest, BackgroundMusicStates) {
  struct Step {
    // A plain function pointer, so the lambdas in the table can't capture anything and get the
    // engine as their argument.
    void (*act)(AudioEngine*);
    PlayState state;
    bool playing;  // what isBackgroundMusicPlaying reports
    const char* file;
  };
  // The order of the rows matters. Resuming with nothing loaded and pausing after a stop both
  // change nothing, and playing an empty name leaves the current tune running.
  const Step steps[] = {
      {[](AudioEngine*) {}, PlayState::Stopped, false, ""},
      {[](AudioEngine* a) { a->resumeBackgroundMusic(); }, PlayState::Stopped, false, ""},
      {[](AudioEngine* a) { a->playBackgroundMusic("sounds/bgm/LobbyBGMusic.mp3", true); },
       PlayState::Playing, true, "sounds/bgm/LobbyBGMusic.mp3"},
      // Paused still counts as playing: a resume brings the same tune back.
      {[](AudioEngine* a) { a->pauseBackgroundMusic(); }, PlayState::Paused, true,
       "sounds/bgm/LobbyBGMusic.mp3"},
      {[](AudioEngine* a) { a->resumeBackgroundMusic(); }, PlayState::Playing, true,
       "sounds/bgm/LobbyBGMusic.mp3"},
      // Stopped keeps the tune loaded; releasing forgets it.
      {[](AudioEngine* a) { a->stopBackgroundMusic(); }, PlayState::Stopped, false,
       "sounds/bgm/LobbyBGMusic.mp3"},
      {[](AudioEngine* a) { a->pauseBackgroundMusic(); }, PlayState::Stopped, false,
       "sounds/bgm/LobbyBGMusic.mp3"},
      {[](AudioEngine* a) { a->playBackgroundMusic("sounds/land/mainbg.mp3", false); },
       PlayState::Playing, true, "sounds/land/mainbg.mp3"},
      {[](AudioEngine* a) { a->playBackgroundMusic(""); }, PlayState::Playing, true,
       "sounds/land/mainbg.mp3"},
      {[](AudioEngine* a) { a->stopBackgroundMusic(true); }, PlayState::Stopped, false, ""},
  };
  int i = 0;
  for (const auto& s : steps) {
    s.act(audio());
    // The rows share these checks, so the step number is what tells which row failed.
    EXPECT_EQ(audio()->backgroundMusicState(), s.state) << "step " << i;
    EXPECT_EQ(audio()->isBackgroundMusicPlaying(), s.playing) << "step " << i;
    EXPECT_EQ(audio()->backgroundMusicFile(), s.file) << "step " << i;
    ++i;
  }
}

TEST_F(AudioEngineTest, EffectsKeepTheirIdsAndSettings) {
  const unsigned a = audio()->playEffect("sounds/niuniu/nn_bet.mp3");
  const unsigned b = audio()->playEffect("sounds/effect/fire.mp3", true, 1.5f, -0.5f, 0.25f);
  // Zero means that nothing was started. The empty name doesn't use up an id either: the next real
  // effect below still gets 3.
  EXPECT_EQ(audio()->playEffect(""), 0u);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  ASSERT_EQ(audio()->effects().size(), 2u);
  const auto* fire = audio()->effect(b);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->file, "sounds/effect/fire.mp3");
  EXPECT_TRUE(fire->loop);
  EXPECT_FLOAT_EQ(fire->pitch, 1.5f);
  EXPECT_FLOAT_EQ(fire->pan, -0.5f);
  EXPECT_FLOAT_EQ(fire->gain, 0.25f);
  const auto* bet = audio()->effect(a);
  // The first effect was started with a name only, so these are the default settings: no loop,
  // with pitch and gain at 1.
  EXPECT_FALSE(bet->loop);
  EXPECT_FLOAT_EQ(bet->pitch, 1.0f);
  EXPECT_FLOAT_EQ(bet->gain, 1.0f);

  audio()->pauseAllEffects();
  EXPECT_EQ(audio()->effect(a)->state, PlayState::Paused);
  // The effect is stopped while paused. The resume that follows must pick up only effects that are
  // still paused, which here is b.
  audio()->stopEffect(a);
  audio()->resumeAllEffects();
  EXPECT_EQ(audio()->effect(a)->state, PlayState::Stopped);  // a stopped effect stays stopped
  EXPECT_EQ(audio()->effect(b)->state, PlayState::Playing);
  audio()->stopAllEffects();
  EXPECT_EQ(audio()->effect(b)->state, PlayState::Stopped);
  // An id that was never given out yields null, so callers have to check before they read the
  // effect.
  EXPECT_EQ(audio()->effect(99), nullptr);
  audio()->stopEffect(99);  // unknown ids are ignored

  // Ids are never reused, even after a stop.
  EXPECT_EQ(audio()->playEffect("sounds/BJ/win.mp3"), 3u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndPreloadsRecorded) {
  EXPECT_FLOAT_EQ(audio()->backgroundMusicVolume(), 1.0f);
  const struct {
    float in, out;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}};
  // Values outside 0 to 1 go to the nearer end: -1 becomes 0 and 2 becomes 1. Music and effects
  // volumes follow the same rule but are set separately.
  for (const auto& c : cases) {
    audio()->setBackgroundMusicVolume(c.in);
    audio()->setEffectsVolume(c.in);
    EXPECT_FLOAT_EQ(audio()->backgroundMusicVolume(), c.out);
    EXPECT_FLOAT_EQ(audio()->effectsVolume(), c.out);
  }
  audio()->preloadBackgroundMusic("sounds/Ba28Gang/BACK_GROUND.mp3");
  audio()->preloadEffect("sounds/Ba28Gang/ADD_GOLD.mp3");
  audio()->preloadEffect("sounds/Ba28Gang/SEZI.mp3");
  audio()->unloadEffect("sounds/Ba28Gang/ADD_GOLD.mp3");
  // Music and effects share one list, in the order they were preloaded, and unloading takes out
  // the named file only.
  EXPECT_EQ(audio()->preloaded(), (std::vector<std::string>{"sounds/Ba28Gang/BACK_GROUND.mp3",
                                                            "sounds/Ba28Gang/SEZI.mp3"}));
  audio()->reset();
  EXPECT_TRUE(audio()->preloaded().empty());
  EXPECT_TRUE(audio()->effects().empty());
  // A reset starts the ids at 1 again, unlike a stop, so an id kept from before a reset may then
  // name another effect.
  EXPECT_EQ(audio()->playEffect("x.mp3"), 1u);
}

}  // namespace
