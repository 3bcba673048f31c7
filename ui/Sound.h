#pragma once
// The one audio front: every scene starts its music and plays its effects here, never
// through the engine directly, so the player's switches and volumes always apply.
//
//   Sound::getInstance()->playBgMusic(MUSIC_LOBBY);
//   Sound::getInstance()->playEffect(NN_CLICK);
//
// Stored switches and volumes (engine user defaults): "Music" (true), "MusicEffect"
// (true), "BgMusicVol" (0.5), "EffectsVol" (1.0).

// Background tunes.
enum MUSIC_TYPE { MUSIC_LOBBY = 50, MUSIC_LOBBY_ALT = 51 };
enum MUSIC_LANDTYPE { MUSIC_LAND_MAIN = 0 };
enum MUSIC_Ba28Gang { MUSIC_BA28_BACKGROUND = 50 };

// One-shot effects of each game.
enum EFFECT_Ba28Gang {
  BA28_ADD_GOLD = 0, BA28_ADD_GOLD_EX, BA28_END_WIN, BA28_END_LOST, BA28_TIME_WARIMG,
  BA28_DISPATCH_CARD, BA28_GAME_START, BA28_GAME_FREE, BA28_SEZI, BA28_ROOM_TTZ,
  // The spoken points 0..19: BA28_POINT_0 + n.
  BA28_POINT_0 = 10, BA28_POINT_19 = 29,
};
enum EFFECT_LANDTYPE {
  LAND_DOUDIZHU = 0, LAND_BEGIN, LAND_BOMB, LAND_BUJIABEI, LAND_BUQIANG, LAND_CALLLORD,
  LAND_FLY, LAND_FLYBG, LAND_FOURDOUBLE, LAND_FOURTWO, LAND_JIABEI, LAND_LOST,
  LAND_MINGPAI, LAND_ANPAI, LAND_NOCALL, LAND_PAIR10, LAND_PAIR, LAND_PAIR2, LAND_PAIR3,
  LAND_PAIR4, LAND_PAIR5, LAND_PAIR6, LAND_PAIR7, LAND_PAIR8, LAND_PAIR9, LAND_PAIRA,
  LAND_PAIRJ, LAND_PAIRK, LAND_PAIRQ, LAND_PASS1, LAND_QIANGDIZHU1, LAND_QIANDIZHU2,
  LAND_QIANGDIZHU3, LAND_ROCKET, LAND_SHUNTWO, LAND_SHUNZI, LAND_SINGLE10, LAND_SINGLE,
  LAND_SINGLE2, LAND_SINGLE3, LAND_SINGLE4, LAND_SINGLE5, LAND_SINGLE6, LAND_SINGLE7,
  LAND_SINGLE8, LAND_SINGLE9, LAND_SINGLEA, LAND_SINGLEBIGJ, LAND_SINGLEJ, LAND_SINGLEK,
  LAND_SINGLEQ, LAND_SINGLESMALLJ, LAND_THREE, LAND_THREEONE, LAND_THREETWO, LAND_WIN,
  LAND_ZHADAN, LAND_OUTCARD, LAND_GAMEWARN, LAND_MANGUAN,
};
enum EFFECT_FOUR_FISH_TYPE {
  FISH_BINGO = 100, FISH_CHANGECANNON, FISH_CATCH, FISH_FIRE, FISH_FISH10_1, FISH_FISH10_2,
  FISH_FISH11_1, FISH_FISH11_2, FISH_FISH12_1, FISH_FISH12_2, FISH_FISH13_1, FISH_FISH13_2,
  FISH_FISH14_1, FISH_FISH14_2, FISH_FISH15_1, FISH_FISH15_2, FISH_FISH16_1, FISH_FISH16_2,
  FISH_FISH17_1, FISH_FISH17_2, FISH_GAME_START, FISH_GOLD, FISH_INSERT, FISH_ION_CATCH,
  FISH_ION_FIRE, FISH_LOCK, FISH_WAVE, FISH_COINS_HUAHUA,
};
enum EFFECT_BLACK_JACK_TYPE {
  BJ_GAME = 0, BJ_START_BET, BJ_BREST, BJ_BUST, BJ_BLACK_JACK, BJ_SEND_CARD, BJ_CLICK,
  BJ_WIN, BJ_ALL_WIN, BJ_ALL_LOST, BJ_XIPAI, BJ_ADD_BIG_CHIP, BJ_ADD_LIANXU_CHIP,
  BJ_ADD_SIGLE_CHIP,
};
enum EFFECT_NIUNIU_TYPE {
  NN_BET = 0, NN_BREST, NN_CARD, NN_CLICK, NN_WIN, NN_ONE, NN_TWO, NN_THREE, NN_FOUR,
  NN_FIVE, NN_SIX, NN_SEVEN, NN_EIGHT, NN_NINE, NN_NIU, NN_TIEZI, NN_WUGONG, NN_TS, NN_TP,
  NN_FREE, NN_XIAZHU,
};
enum EFFECT_CoBaccart { CO_BANKER_WIN = 0, CO_PLAYER_WIN, CO_TIE };

class Sound {
 public:
  static Sound* getInstance();
  static void freeInstance();

  // The file of a tune or effect; null for a number without one.
  const char* getMusic(MUSIC_TYPE music) const;
  const char* getMusic(MUSIC_LANDTYPE music) const;
  const char* getMusic(MUSIC_Ba28Gang music) const;
  const char* getEffect(EFFECT_Ba28Gang effect) const;
  const char* getEffect(EFFECT_LANDTYPE effect) const;
  const char* getEffect(EFFECT_FOUR_FISH_TYPE effect) const;
  const char* getEffect(EFFECT_BLACK_JACK_TYPE effect) const;
  const char* getEffect(EFFECT_NIUNIU_TYPE effect) const;
  const char* getEffect(EFFECT_CoBaccart effect) const;

  // Looping background music, only with "Music" on. A tune already playing is resumed
  // and goes on: a scene that wants its own tune stops the current one first.
  void playBgMusic(MUSIC_TYPE music);
  void playBgMusic(MUSIC_LANDTYPE music);
  void playBgMusic(MUSIC_Ba28Gang music);
  void playMusicByPath(const char* path);

  // One-shot effects, only with "MusicEffect" on.
  void playEffect(EFFECT_Ba28Gang effect);
  void playEffect(EFFECT_LANDTYPE effect);
  void playEffect(EFFECT_FOUR_FISH_TYPE effect);
  void playEffect(EFFECT_BLACK_JACK_TYPE effect);
  void playEffect(EFFECT_NIUNIU_TYPE effect);
  void playEffect(EFFECT_CoBaccart effect);
  void playEffectByPath(const char* path);

  // Stops the tune; the engine keeps it loaded.
  void stopMusic();

  bool getMusicStatue() const;
  bool getEffectStatue() const;

  // Stored, and applied to the engine at once.
  void setBgMusicVolume(float volume);
  float getBgMusicVolume() const;
  void setEffectsVolume(float volume);
  float getEffectsVolume() const;

  // Loads the Ba28Gang tune and effects ahead of the table.
  void Ba28GangSound();

  static Sound* m_sound;

 private:
  Sound() = default;
};
