// Music and effects through the recording audio engine, with the stored switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/services/UserDefault.h"
#include "tests/support/ScratchFolder.h"
#include "ui/Sound.h"

namespace {

using engine::AudioEngine;
using engine::PlayState;
using engine::UserDefault;

// Held as a std::string so that EXPECT_EQ compares characters; two const char pointers would be
// compared by address.
const std::string kLobbyTune = "sounds/bgm/LobbyBGMusic.mp3";

// The store, the file utilities, the audio engine and Sound are process-wide, so anything left in
// them would reach the next test. GoogleTest builds a new fixture object, and with it a new
// scratch folder, for each test.
class SoundTest : public ::testing::Test {
 protected:
  // The old store is dropped first and none is asked for here, so a test's first store() call
  // comes after the writable path points at the scratch folder.
  void SetUp() override {
    UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::FileUtils::instance()->setWritablePath(folder.path());
    AudioEngine::instance()->reset();
  }
  // Sound goes before the store, file utilities and engine that it works with. The folder member
  // still exists here, because it is destroyed with the fixture object after TearDown.
  void TearDown() override {
    Sound::freeInstance();
    UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    AudioEngine::destroyInstance();
  }

  // These ask for the instance on every call and keep no pointer, so a test may destroy a
  // singleton halfway and go on using them.
  Sound* sound() { return Sound::getInstance(); }
  AudioEngine* audio() { return AudioEngine::instance(); }
  UserDefault* store() { return UserDefault::instance(); }

  testsupport::ScratchFolder folder;
};

// The enum type picks the overload, so the same number can mean different tunes: 50 is the lobby
// tune as MUSIC_TYPE but BACK_GROUND.mp3 as MUSIC_Ba28Gang. The casts pin the numbers themselves,
// and a number without a tune gives null.
TEST_F(SoundTest, TuneNumbersAndTheirFiles) {
  EXPECT_EQ(sound()->getMusic(MUSIC_TYPE(50)), kLobbyTune);
  EXPECT_EQ(sound()->getMusic(MUSIC_TYPE(51)), kLobbyTune);
  EXPECT_EQ(sound()->getMusic(MUSIC_TYPE(49)), nullptr);
  EXPECT_EQ(sound()->getMusic(MUSIC_TYPE(52)), nullptr);
  EXPECT_STREQ(sound()->getMusic(MUSIC_LANDTYPE(0)), "sounds/land/mainbg.mp3");
  EXPECT_EQ(sound()->getMusic(MUSIC_LANDTYPE(1)), nullptr);
  EXPECT_EQ(sound()->getMusic(MUSIC_LANDTYPE(-1)), nullptr);
  EXPECT_STREQ(sound()->getMusic(MUSIC_Ba28Gang(50)), "sounds/Ba28Gang/BACK_GROUND.mp3");
  EXPECT_EQ(sound()->getMusic(MUSIC_Ba28Gang(0)), nullptr);
}

TEST_F(SoundTest, EffectNumbersAndTheirFiles) {
  EXPECT_STREQ(sound()->getEffect(BA28_ROOM_TTZ), "sounds/Ba28Gang/ROOM_TTZ.mp3");
  EXPECT_STREQ(sound()->getEffect(BA28_POINT_0), "sounds/Ba28Gang/Point/0.mp3");
  // Point effects are reached by adding the points to BA28_POINT_0, so those enumerators must stay
  // consecutive: + 7 has to land on 7.mp3.
  EXPECT_STREQ(sound()->getEffect(EFFECT_Ba28Gang(BA28_POINT_0 + 7)), "sounds/Ba28Gang/Point/7.mp3");
  EXPECT_STREQ(sound()->getEffect(BA28_POINT_19), "sounds/Ba28Gang/Point/19.mp3");
  EXPECT_STREQ(sound()->getEffect(LAND_QIANDIZHU2), "sounds/land/qiandizhu2.mp3");
  EXPECT_STREQ(sound()->getEffect(LAND_MANGUAN), "sounds/land/manguan.mp3");
  EXPECT_STREQ(sound()->getEffect(FISH_BINGO), "sounds/effect/bingo.mp3");
  EXPECT_STREQ(sound()->getEffect(FISH_COINS_HUAHUA), "sounds/effect/coinsHuahua.mp3");
  EXPECT_STREQ(sound()->getEffect(BJ_ADD_SIGLE_CHIP), "sounds/BJ/add_sigle_chip.mp3");
  EXPECT_STREQ(sound()->getEffect(NN_XIAZHU), "sounds/niuniu/nn_xiazhu.mp3");
  EXPECT_STREQ(sound()->getEffect(CO_TIE), "sounds/Baccarat/TIE.mp3");

  // Numbers without a file, negative ones included, must give null, which playEffect then has to
  // cope with.
  EXPECT_EQ(sound()->getEffect(EFFECT_Ba28Gang(30)), nullptr);
  EXPECT_EQ(sound()->getEffect(EFFECT_Ba28Gang(-1)), nullptr);
  EXPECT_EQ(sound()->getEffect(EFFECT_LANDTYPE(60)), nullptr);
  EXPECT_EQ(sound()->getEffect(EFFECT_FOUR_FISH_TYPE(99)), nullptr);
  EXPECT_EQ(sound()->getEffect(EFFECT_FOUR_FISH_TYPE(128)), nullptr);
  EXPECT_EQ(sound()->getEffect(EFFECT_FOUR_FISH_TYPE(0)), nullptr);
  EXPECT_EQ(sound()->getEffect(EFFECT_BLACK_JACK_TYPE(14)), nullptr);
  EXPECT_EQ(sound()->getEffect(EFFECT_NIUNIU_TYPE(21)), nullptr);
  EXPECT_EQ(sound()->getEffect(EFFECT_CoBaccart(3)), nullptr);
}

TEST_F(SoundTest, MusicStartsLoopingWhenSwitchedOn) {
  EXPECT_TRUE(sound()->getMusicStatue());  // nothing stored: on
  sound()->playBgMusic(MUSIC_LOBBY);
  EXPECT_EQ(audio()->backgroundMusicState(), PlayState::Playing);
  EXPECT_EQ(audio()->backgroundMusicFile(), kLobbyTune);
  EXPECT_TRUE(audio()->backgroundMusicLoops());
}

TEST_F(SoundTest, MusicSwitchedOffStartsNothingAndLeavesAPlayingTune) {
  // Stored before the first sound() call, so Sound meets the switch already off.
  store()->setBoolForKey("Music", false);
  EXPECT_FALSE(sound()->getMusicStatue());
  sound()->playBgMusic(MUSIC_LOBBY);
  sound()->playBgMusic(MUSIC_LAND_MAIN);
  sound()->playBgMusic(MUSIC_BA28_BACKGROUND);
  // Playing by path is held back by the same switch as playing by number.
  sound()->playMusicByPath("sounds/land/mainbg.mp3");
  EXPECT_EQ(audio()->backgroundMusicState(), PlayState::Stopped);
  EXPECT_EQ(audio()->backgroundMusicFile(), "");

  // A tune already on (started before the switch went off) keeps playing, even paused.
  audio()->playBackgroundMusic(kLobbyTune, true);
  audio()->pauseBackgroundMusic();
  // With the switch on, this request would resume the paused tune. That it stays paused shows that
  // the switch also blocks resuming.
  sound()->playMusicByPath("sounds/land/mainbg.mp3");
  EXPECT_EQ(audio()->backgroundMusicFile(), kLobbyTune);
  EXPECT_EQ(audio()->backgroundMusicState(), PlayState::Paused);
}

TEST_F(SoundTest, ARequestWhileATunePlaysOnlyResumesIt) {
  sound()->playBgMusic(MUSIC_LOBBY);
  // The requested file is dropped, not queued: while a tune is on, the path has no effect on what
  // plays.
  sound()->playMusicByPath("sounds/land/mainbg.mp3");
  EXPECT_EQ(audio()->backgroundMusicFile(), kLobbyTune);
  EXPECT_EQ(audio()->backgroundMusicState(), PlayState::Playing);

  audio()->pauseBackgroundMusic();
  // Asking for another tune during a pause brings back the old one, so a caller that wants a
  // change must call stopMusic first.
  sound()->playBgMusic(MUSIC_BA28_BACKGROUND);
  EXPECT_EQ(audio()->backgroundMusicFile(), kLobbyTune);
  EXPECT_EQ(audio()->backgroundMusicState(), PlayState::Playing);

  // A table stops the lobby tune first, then its own starts.
  sound()->stopMusic();
  EXPECT_EQ(audio()->backgroundMusicState(), PlayState::Stopped);
  sound()->playBgMusic(MUSIC_LAND_MAIN);
  EXPECT_EQ(audio()->backgroundMusicFile(), "sounds/land/mainbg.mp3");
  EXPECT_EQ(audio()->backgroundMusicState(), PlayState::Playing);
}

TEST_F(SoundTest, ATuneWithoutAFilePlaysNothing) {
  sound()->playBgMusic(MUSIC_TYPE(49));
  // Null and the empty path are both accepted and ignored, so callers need not check what getMusic
  // returned.
  sound()->playMusicByPath(nullptr);
  sound()->playMusicByPath("");
  EXPECT_EQ(audio()->backgroundMusicState(), PlayState::Stopped);
}

TEST_F(SoundTest, EffectsPlayOnceWithPlainSettings) {
  sound()->playEffect(NN_CLICK);
  sound()->playEffect(CO_BANKER_WIN);
  sound()->playEffectByPath("sounds/custom.mp3");
  const auto& played = audio()->effects();
  // An ASSERT, because the indexing below would read past the end of a shorter list.
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].file, "sounds/niuniu/nn_click.mp3");
  EXPECT_EQ(played[1].file, "sounds/Baccarat/Banker_WIN.mp3");
  EXPECT_EQ(played[2].file, "sounds/custom.mp3");
  for (const auto& e : played) {
    EXPECT_FALSE(e.loop);
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    EXPECT_FLOAT_EQ(e.pan, 0.0f);
    EXPECT_FLOAT_EQ(e.gain, 1.0f);
  }
}

TEST_F(SoundTest, EffectsWithoutAFileOrSwitchedOffPlayNothing) {
  sound()->playEffect(EFFECT_Ba28Gang(30));
  sound()->playEffect(EFFECT_FOUR_FISH_TYPE(99));
  sound()->playEffect(EFFECT_FOUR_FISH_TYPE(128));
  sound()->playEffect(EFFECT_CoBaccart(3));
  sound()->playEffect(EFFECT_LANDTYPE(60));
  sound()->playEffectByPath(nullptr);
  EXPECT_TRUE(audio()->effects().empty());

  // The settings dialog's "Sound" switch is not this gate.
  store()->setBoolForKey("Sound", false);
  sound()->playEffect(BJ_CLICK);
  // One effect is recorded from here on; the same count at the end proves that the three later
  // calls added nothing.
  EXPECT_EQ(audio()->effects().size(), 1u);

  // Written after Sound has already played an effect, so a change of the switch must take hold
  // without creating Sound again.
  store()->setBoolForKey("MusicEffect", false);
  EXPECT_FALSE(sound()->getEffectStatue());
  sound()->playEffect(BJ_WIN);
  sound()->playEffect(LAND_BOMB);
  sound()->playEffectByPath("sounds/custom.mp3");
  EXPECT_EQ(audio()->effects().size(), 1u);
}

TEST_F(SoundTest, FirstRunVolumesAndStoredOnes) {
  EXPECT_FLOAT_EQ(sound()->getBgMusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(sound()->getEffectsVolume(), 1.0f);

  // Each setter has two results to check: the engine gets the volume at once and the getter
  // returns it afterwards.
  sound()->setBgMusicVolume(0.25f);
  sound()->setEffectsVolume(0.75f);
  EXPECT_FLOAT_EQ(audio()->backgroundMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(audio()->effectsVolume(), 0.75f);
  EXPECT_FLOAT_EQ(sound()->getBgMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(sound()->getEffectsVolume(), 0.75f);

  // Kept across runs.
  UserDefault::destroyInstance();
  // Only the store object was dropped, so the values must come back from what it had saved. They
  // differ from the first-run 0.5 and 1.0, so falling back to those would fail here.
  EXPECT_FLOAT_EQ(sound()->getBgMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(sound()->getEffectsVolume(), 0.75f);
}

TEST_F(SoundTest, Ba28GangPreloadsInOrderAndAppliesStoredVolumes) {
  sound()->Ba28GangSound();
  std::vector<std::string> expected{"sounds/Ba28Gang/BACK_GROUND.mp3"};
  // Every number in this range needs a file, since a null from getEffect must not be turned into a
  // std::string. A new effect inside the range therefore has to be preloaded too, in number order.
  for (int e = BA28_ADD_GOLD; e <= BA28_POINT_19; ++e)
    expected.push_back(sound()->getEffect(EFFECT_Ba28Gang(e)));
  // Comparing whole vectors checks the order and also rules out missing, extra or repeated files.
  EXPECT_EQ(audio()->preloaded(), expected);
  // Nothing stored: this preload uses 0.9 for both.
  EXPECT_FLOAT_EQ(audio()->backgroundMusicVolume(), 0.9f);
  EXPECT_FLOAT_EQ(audio()->effectsVolume(), 0.9f);

  // Written straight to the store, past the setters, so the engine can only learn these volumes
  // through the second Ba28GangSound call.
  store()->setFloatForKey("BgMusicVol", 0.3f);
  store()->setFloatForKey("EffectsVol", 0.6f);
  sound()->Ba28GangSound();
  EXPECT_FLOAT_EQ(audio()->backgroundMusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(audio()->effectsVolume(), 0.6f);
}

}  // namespace
