#pragma once
// The audio engine of a headless build: it plays nothing and remembers everything
// that was asked of it (the tune, its loop flag and state, each effect with its id,
// volumes, preloads), so screens and tests can read what a player would hear.
#include <string>
#include <vector>

namespace engine {

enum class PlayState { Stopped, Playing, Paused };

struct EffectRecord {
  unsigned id = 0;
  std::string file;
  bool loop = false;
  float pitch = 1.0f;
  float pan = 0.0f;
  float gain = 1.0f;
  PlayState state = PlayState::Playing;
};

class AudioEngine {
 public:
  static AudioEngine* instance();
  static void destroyInstance();

  void preloadBackgroundMusic(const std::string& file);
  void playBackgroundMusic(const std::string& file, bool loop = false);
  // Stopping keeps the tune loaded unless releaseData is set.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // A paused tune still counts as playing: it is loaded and resumes where it was.
  bool isBackgroundMusicPlaying() const;
  PlayState backgroundMusicState() const { return musicState_; }
  const std::string& backgroundMusicFile() const { return musicFile_; }
  bool backgroundMusicLoops() const { return musicLoops_; }

  float backgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  // Ids start at 1 and are never reused; 0 means nothing was played (empty file name).
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();

  // Every effect played so far, oldest first, with its current state.
  const std::vector<EffectRecord>& effects() const { return effects_; }
  const EffectRecord* effect(unsigned id) const;
  const std::vector<std::string>& preloaded() const { return preloaded_; }
  // Forgets everything (tests start from silence).
  void reset();

 private:
  AudioEngine() = default;
  EffectRecord* findEffect(unsigned id);

  std::string musicFile_;
  bool musicLoops_ = false;
  PlayState musicState_ = PlayState::Stopped;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  unsigned nextEffectId_ = 1;
  std::vector<EffectRecord> effects_;
  std::vector<std::string> preloaded_;
};

}  // namespace engine
