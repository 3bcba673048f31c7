/*
 * Maps each game's sound numbers to files and plays them through the engine's audio. The enum type
 * of a number picks an overload, the overload looks the file up in that game's table, and the path
 * then passes through playMusicByPath or playEffectByPath, where the stored switch is read before
 * the engine is asked to play. The object holds no settings itself: switches and volumes live in
 * the user defaults, so they outlast freeInstance. Playing does not apply the stored volumes; the
 * engine receives them from the two volume setters and from Ba28GangSound.
 */
#include "ui/Sound.h"

#include <iterator>
#include <string>

#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/services/UserDefault.h"

Sound* Sound::m_sound = nullptr;

namespace {

// These four strings are the names under which the player's settings are saved; changing one makes
// the saved value unreachable and brings the default back.
constexpr const char* kMusicKey = "Music";
constexpr const char* kEffectKey = "MusicEffect";
constexpr const char* kMusicVolumeKey = "BgMusicVol";
constexpr const char* kEffectsVolumeKey = "EffectsVol";
// Returned by the volume getters while nothing is stored; Ba28GangSound falls back to its own
// value instead.
constexpr float kMusicVolumeDefault = 0.5f;
constexpr float kEffectsVolumeDefault = 1.0f;
// What the Ba28Gang preload applies when nothing is stored.
constexpr float kBa28VolumeDefault = 0.9f;

// A run of consecutive numbers and their files.
struct SoundTable {
  // The number that belongs to files[0]; the rest follow without gaps, so a number's place is its
  // distance from this one.
  int first;
  const char* const* files;
  std::size_t count;

  // Gives null for a number outside the run. In the fish table, which starts at 100 and holds 28
  // files, 103 gives index 3 (fire.mp3), while 99 and 128 give null.
  const char* at(int value) const {
    // Has to come before the subtraction is made unsigned; past this point the distance is zero or
    // more, and one comparison with count is enough.
    if (value < first) return nullptr;
    const std::size_t i = static_cast<std::size_t>(value - first);
    return i < count ? files[i] : nullptr;
  }
};

// Takes the count from the array itself, so it cannot drift from the list when a file is added.
template <std::size_t N>
constexpr SoundTable table(int first, const char* const (&files)[N]) {
  return {first, files, N};
}

const char* const kLobbyMusic[] = {
    "sounds/bgm/LobbyBGMusic.mp3",  // 50
    "sounds/bgm/LobbyBGMusic.mp3",  // 51
};
const char* const kLandMusic[] = {"sounds/land/mainbg.mp3"};
const char* const kBa28Music[] = {"sounds/Ba28Gang/BACK_GROUND.mp3"};

// The position is the number: a spoken point n sits at 10 + n, so BA28_POINT_0 + 7 is 17 and finds
// Point/7.mp3. Inserting a file in the middle shifts every later sound.
const char* const kBa28Effects[] = {
    "sounds/Ba28Gang/ADD_GOLD.mp3",      "sounds/Ba28Gang/ADD_GOLD_EX.mp3",
    "sounds/Ba28Gang/END_WIN.mp3",       "sounds/Ba28Gang/END_LOST.mp3",
    "sounds/Ba28Gang/TIME_WARIMG.mp3",   "sounds/Ba28Gang/DISPATCH_CARD.mp3",
    "sounds/Ba28Gang/GAME_START.mp3",    "sounds/Ba28Gang/GAME_FREE.mp3",
    "sounds/Ba28Gang/SEZI.mp3",          "sounds/Ba28Gang/ROOM_TTZ.mp3",
    "sounds/Ba28Gang/Point/0.mp3",       "sounds/Ba28Gang/Point/1.mp3",
    "sounds/Ba28Gang/Point/2.mp3",       "sounds/Ba28Gang/Point/3.mp3",
    "sounds/Ba28Gang/Point/4.mp3",       "sounds/Ba28Gang/Point/5.mp3",
    "sounds/Ba28Gang/Point/6.mp3",       "sounds/Ba28Gang/Point/7.mp3",
    "sounds/Ba28Gang/Point/8.mp3",       "sounds/Ba28Gang/Point/9.mp3",
    "sounds/Ba28Gang/Point/10.mp3",      "sounds/Ba28Gang/Point/11.mp3",
    "sounds/Ba28Gang/Point/12.mp3",      "sounds/Ba28Gang/Point/13.mp3",
    "sounds/Ba28Gang/Point/14.mp3",      "sounds/Ba28Gang/Point/15.mp3",
    "sounds/Ba28Gang/Point/16.mp3",      "sounds/Ba28Gang/Point/17.mp3",
    "sounds/Ba28Gang/Point/18.mp3",      "sounds/Ba28Gang/Point/19.mp3",
};

// Same order as EFFECT_LANDTYPE, which counts up from 0 without explicit values after the first. A
// new sound must go into the enum and this list at the same place.
const char* const kLandEffects[] = {
    "sounds/land/doudizhu.mp3",    "sounds/land/begin.mp3",        "sounds/land/bomb.mp3",
    "sounds/land/bujiabei.mp3",    "sounds/land/buqiang.mp3",      "sounds/land/calllord.mp3",
    "sounds/land/fly.mp3",         "sounds/land/flybg.mp3",        "sounds/land/fourdouble.mp3",
    "sounds/land/fourtwo.mp3",     "sounds/land/jiabei.mp3",       "sounds/land/lost.mp3",
    "sounds/land/mingpai.mp3",     "sounds/land/anpai.mp3",        "sounds/land/nocall.mp3",
    "sounds/land/pair10.mp3",      "sounds/land/pair.mp3",         "sounds/land/pair2.mp3",
    "sounds/land/pair3.mp3",       "sounds/land/pair4.mp3",        "sounds/land/pair5.mp3",
    "sounds/land/pair6.mp3",       "sounds/land/pair7.mp3",        "sounds/land/pair8.mp3",
    "sounds/land/pair9.mp3",       "sounds/land/paira.mp3",        "sounds/land/pairj.mp3",
    "sounds/land/pairk.mp3",       "sounds/land/pairq.mp3",        "sounds/land/pass1.mp3",
    "sounds/land/qiangdizhu1.mp3", "sounds/land/qiandizhu2.mp3",   "sounds/land/qiangdizhu3.mp3",
    "sounds/land/rocket.mp3",      "sounds/land/shuntwo.mp3",      "sounds/land/shunzi.mp3",
    "sounds/land/single10.mp3",    "sounds/land/single.mp3",       "sounds/land/single2.mp3",
    "sounds/land/single3.mp3",     "sounds/land/single4.mp3",      "sounds/land/single5.mp3",
    "sounds/land/single6.mp3",     "sounds/land/single7.mp3",      "sounds/land/single8.mp3",
    "sounds/land/single9.mp3",     "sounds/land/singlea.mp3",      "sounds/land/singlebigj.mp3",
    "sounds/land/singlej.mp3",     "sounds/land/singlek.mp3",      "sounds/land/singleq.mp3",
    "sounds/land/singlesmallj.mp3", "sounds/land/three.mp3",       "sounds/land/threeone.mp3",
    "sounds/land/threetwo.mp3",    "sounds/land/win.mp3",          "sounds/land/zhadan.mp3",
    "sounds/land/outcard.mp3",     "sounds/land/gamewarn.mp3",     "sounds/land/manguan.mp3",
};

// Fish numbers start at 100, so the first file answers to 100 and the last, coinsHuahua.mp3, to
// 127.
const char* const kFishEffects[] = {
    "sounds/effect/bingo.mp3",      "sounds/effect/changecannon.mp3",
    "sounds/effect/catch.mp3",      "sounds/effect/fire.mp3",
    "sounds/effect/fish10_1.mp3",   "sounds/effect/fish10_2.mp3",
    "sounds/effect/fish11_1.mp3",   "sounds/effect/fish11_2.mp3",
    "sounds/effect/fish12_1.mp3",   "sounds/effect/fish12_2.mp3",
    "sounds/effect/fish13_1.mp3",   "sounds/effect/fish13_2.mp3",
    "sounds/effect/fish14_1.mp3",   "sounds/effect/fish14_2.mp3",
    "sounds/effect/fish15_1.mp3",   "sounds/effect/fish15_2.mp3",
    "sounds/effect/fish16_1.mp3",   "sounds/effect/fish16_2.mp3",
    "sounds/effect/fish17_1.mp3",   "sounds/effect/fish17_2.mp3",
    "sounds/effect/fish_game_start.mp3", "sounds/effect/gold.mp3",
    "sounds/effect/insert.mp3",     "sounds/effect/ion_catch.mp3",
    "sounds/effect/ion_fire.mp3",   "sounds/effect/lock.mp3",
    "sounds/effect/wave.mp3",       "sounds/effect/coinsHuahua.mp3",
};

const char* const kBlackJackEffects[] = {
    "sounds/BJ/bj_game.mp3",      "sounds/BJ/start_bet.mp3",       "sounds/BJ/brest.mp3",
    "sounds/BJ/bust.mp3",         "sounds/BJ/BLACK_JACK.mp3",      "sounds/BJ/send_card.mp3",
    "sounds/BJ/click.mp3",        "sounds/BJ/win.mp3",             "sounds/BJ/all_win.mp3",
    "sounds/BJ/all_lost.mp3",     "sounds/BJ/xipai.mp3",           "sounds/BJ/add_big_chip.mp3",
    "sounds/BJ/add_lianxu_chip.mp3", "sounds/BJ/add_sigle_chip.mp3",
};

const char* const kNiuniuEffects[] = {
    "sounds/niuniu/nn_bet.mp3",    "sounds/niuniu/nn_brest.mp3",  "sounds/niuniu/nn_card.mp3",
    "sounds/niuniu/nn_click.mp3",  "sounds/niuniu/nn_win.mp3",    "sounds/niuniu/nn_one.mp3",
    "sounds/niuniu/nn_two.mp3",    "sounds/niuniu/nn_three.mp3",  "sounds/niuniu/nn_four.mp3",
    "sounds/niuniu/nn_five.mp3",   "sounds/niuniu/nn_six.mp3",    "sounds/niuniu/nn_seven.mp3",
    "sounds/niuniu/nn_eight.mp3",  "sounds/niuniu/nn_nine.mp3",   "sounds/niuniu/nn_niu.mp3",
    "sounds/niuniu/nn_tiezi.mp3",  "sounds/niuniu/nn_wugong.mp3", "sounds/niuniu/nn_ts.mp3",
    "sounds/niuniu/nn_tp.mp3",     "sounds/niuniu/nn_free.mp3",   "sounds/niuniu/nn_xiazhu.mp3",
};

// Keep in the order of EFFECT_CoBaccart. The size checks below do not cover this list, so a new
// enumerator needs its file added here by hand.
const char* const kBaccaratEffects[] = {
    "sounds/Baccarat/Banker_WIN.mp3",
    "sounds/Baccarat/Player_WIN.mp3",
    "sounds/Baccarat/TIE.mp3",
};

// Each enum has its own table because the numbers overlap: MUSIC_LOBBY and MUSIC_BA28_BACKGROUND
// are both 50 but lead to different files.
constexpr SoundTable kLobbyMusicTable = table(MUSIC_LOBBY, kLobbyMusic);
constexpr SoundTable kLandMusicTable = table(MUSIC_LAND_MAIN, kLandMusic);
constexpr SoundTable kBa28MusicTable = table(MUSIC_BA28_BACKGROUND, kBa28Music);
constexpr SoundTable kBa28Table = table(BA28_ADD_GOLD, kBa28Effects);
constexpr SoundTable kLandTable = table(LAND_DOUDIZHU, kLandEffects);
constexpr SoundTable kFishTable = table(FISH_BINGO, kFishEffects);
constexpr SoundTable kBlackJackTable = table(BJ_GAME, kBlackJackEffects);
constexpr SoundTable kNiuniuTable = table(NN_BET, kNiuniuEffects);
constexpr SoundTable kBaccaratTable = table(CO_BANKER_WIN, kBaccaratEffects);

// These checks stop the build when a list and its enum differ in length. They compare counts only,
// so two files swapped within a list still compile.
static_assert(std::size(kBa28Effects) == BA28_POINT_19 + 1, "Ba28Gang runs 0..29");
static_assert(std::size(kLandEffects) == LAND_MANGUAN + 1, "Landlord runs 0..59");
// The first number is subtracted because this run does not start at 0: 127 - 100 + 1 = 28 files.
static_assert(std::size(kFishEffects) == FISH_COINS_HUAHUA - FISH_BINGO + 1, "fish 100..127");
static_assert(std::size(kBlackJackEffects) == BJ_ADD_SIGLE_CHIP + 1, "BlackJack runs 0..13");
static_assert(std::size(kNiuniuEffects) == NN_XIAZHU + 1, "Niuniu runs 0..20");

engine::UserDefault* store() { return engine::UserDefault::instance(); }
engine::AudioEngine* audio() { return engine::AudioEngine::instance(); }

}  // namespace

// Creates the object on first use; calling it again after freeInstance makes a new one.
Sound* Sound::getInstance() {
  if (!m_sound) m_sound = new Sound();
  return m_sound;
}

// Clearing the pointer lets getInstance start afresh and makes a second call harmless, since
// deleting null does nothing. Pointers handed out earlier are no longer valid.
void Sound::freeInstance() {
  delete m_sound;
  m_sound = nullptr;
}

// In these lookups the argument's type chooses the table, not its value: NN_BET and CO_BANKER_WIN
// are both 0. A plain int does not convert to an enum, so callers must pass the enumerator or cast
// to the right type.
const char* Sound::getMusic(MUSIC_TYPE music) const { return kLobbyMusicTable.at(music); }
const char* Sound::getMusic(MUSIC_LANDTYPE music) const { return kLandMusicTable.at(music); }
const char* Sound::getMusic(MUSIC_Ba28Gang music) const { return kBa28MusicTable.at(music); }
const char* Sound::getEffect(EFFECT_Ba28Gang effect) const { return kBa28Table.at(effect); }
const char* Sound::getEffect(EFFECT_LANDTYPE effect) const { return kLandTable.at(effect); }
const char* Sound::getEffect(EFFECT_FOUR_FISH_TYPE effect) const { return kFishTable.at(effect); }
const char* Sound::getEffect(EFFECT_BLACK_JACK_TYPE effect) const {
  return kBlackJackTable.at(effect);
}
const char* Sound::getEffect(EFFECT_NIUNIU_TYPE effect) const { return kNiuniuTable.at(effect); }
const char* Sound::getEffect(EFFECT_CoBaccart effect) const { return kBaccaratTable.at(effect); }

void Sound::playBgMusic(MUSIC_TYPE music) { playMusicByPath(getMusic(music)); }
void Sound::playBgMusic(MUSIC_LANDTYPE music) { playMusicByPath(getMusic(music)); }
void Sound::playBgMusic(MUSIC_Ba28Gang music) { playMusicByPath(getMusic(music)); }

void Sound::playMusicByPath(const char* path) {
  // Read from the store on each request, so switching music off holds back later requests but does
  // not silence a tune that is already on.
  if (!getMusicStatue()) return;
  engine::AudioEngine* engine = audio();
  // Tested before the path, so even a request whose number has no file resumes the current tune.
  if (engine->isBackgroundMusicPlaying()) {
    // The tune on now goes on; the request is dropped.
    engine->resumeBackgroundMusic();
    return;
  }
  // A number without a file has nothing to play.
  if (!path || !*path) return;
  // The true asks for looping, so the tune goes on until stopMusic or the engine ends it.
  engine->playBackgroundMusic(path, true);
}

void Sound::playEffect(EFFECT_Ba28Gang effect) { playEffectByPath(getEffect(effect)); }
void Sound::playEffect(EFFECT_LANDTYPE effect) { playEffectByPath(getEffect(effect)); }
void Sound::playEffect(EFFECT_FOUR_FISH_TYPE effect) { playEffectByPath(getEffect(effect)); }
void Sound::playEffect(EFFECT_BLACK_JACK_TYPE effect) { playEffectByPath(getEffect(effect)); }
void Sound::playEffect(EFFECT_NIUNIU_TYPE effect) { playEffectByPath(getEffect(effect)); }
void Sound::playEffect(EFFECT_CoBaccart effect) { playEffectByPath(getEffect(effect)); }

// The common end of the playEffect overloads. Unlike music, an effect is not held back by what is
// already playing, so repeated calls each reach the engine.
void Sound::playEffectByPath(const char* path) {
  if (!getEffectStatue()) return;
  if (!path || !*path) return;
  // The same settings go with every effect, so loudness is adjusted through setEffectsVolume and
  // not per sound.
  audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

// Does not look at the "Music" switch, so it also ends a tune that began before the switch was
// turned off.
void Sound::stopMusic() { audio()->stopBackgroundMusic(false); }

// A missing key counts as on, so a new player hears music without any setup; the effects switch
// works the same way.
bool Sound::getMusicStatue() const { return store()->getBoolForKey(kMusicKey, true); }

bool Sound::getEffectStatue() const { return store()->getBoolForKey(kEffectKey, true); }

// Saves the value and hands it to the engine exactly as given, without limiting it to a range.
// Both steps are needed: the store alone would not change the running tune, and the engine alone
// would not change what getBgMusicVolume returns.
void Sound::setBgMusicVolume(float volume) {
  store()->setFloatForKey(kMusicVolumeKey, volume);
  audio()->setBackgroundMusicVolume(volume);
}

float Sound::getBgMusicVolume() const {
  return store()->getFloatForKey(kMusicVolumeKey, kMusicVolumeDefault);
}

void Sound::setEffectsVolume(float volume) {
  store()->setFloatForKey(kEffectsVolumeKey, volume);
  audio()->setEffectsVolume(volume);
}

// Reads the store and not the engine, so it gives 1.0 until a volume has been saved, whatever the
// engine is using.
float Sound::getEffectsVolume() const {
  return store()->getFloatForKey(kEffectsVolumeKey, kEffectsVolumeDefault);
}

// Besides preloading, this sets the engine's volumes, which apply beyond this game's own sounds.
// Nothing is written to the store.
void Sound::Ba28GangSound() {
  engine::AudioEngine* engine = audio();
  engine->preloadBackgroundMusic(getMusic(MUSIC_BA28_BACKGROUND));
  // Relies on the numbers running from 0 to 29 without a gap, which the size check on kBa28Effects
  // supports; each cast value then finds a file and no null reaches preloadEffect.
  for (int e = BA28_ADD_GOLD; e <= BA28_POINT_19; ++e)
    engine->preloadEffect(getEffect(static_cast<EFFECT_Ba28Gang>(e)));
  // Goes to the store directly because getBgMusicVolume and getEffectsVolume would fall back to
  // 0.5 and 1.0. With nothing saved both volumes become 0.9; a saved 0.3 stays 0.3.
  engine->setBackgroundMusicVolume(store()->getFloatForKey(kMusicVolumeKey, kBa28VolumeDefault));
  engine->setEffectsVolume(store()->getFloatForKey(kEffectsVolumeKey, kBa28VolumeDefault));
}
