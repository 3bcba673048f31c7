/*
 * Keeps a record of sound requests: the music calls move one tune between Stopped, Playing and
 * Paused, and playEffect appends a record to a growing list. The id it returns is the handle by
 * which the later pause, resume and stop calls find that record again. Music and effects share one
 * preload list. No lock is taken, so calls must come from one thread at a time.
 */
#include "platform/engine/services/AudioEngine.h"

#include <algorithm>

namespace engine {
namespace {
AudioEngine* g_instance = nullptr;
// Values outside 0..1 land on the nearer end: 1.7 is stored as 1, -0.2 as 0.
float clampVolume(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

AudioEngine* AudioEngine::instance() {
  if (g_instance == nullptr) g_instance = new AudioEngine();
  return g_instance;
}

// Pointers from instance() dangle after this. A second call does no harm, since deleting null does
// nothing.
void AudioEngine::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
  if (!file.empty()) preloaded_.push_back(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  if (file.empty()) return;
  musicFile_ = file;
  musicLoops_ = loop;
  musicState_ = PlayState::Playing;
}

// A stopped tune cannot be resumed, even while its name is kept, because resuming acts on Paused
// alone.
void AudioEngine::stopBackgroundMusic(bool releaseData) {
  musicState_ = PlayState::Stopped;
  if (releaseData) {
    musicFile_.clear();
    musicLoops_ = false;
  }
}

void AudioEngine::pauseBackgroundMusic() {
  if (musicState_ == PlayState::Playing) musicState_ = PlayState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
  if (musicState_ == PlayState::Paused) musicState_ = PlayState::Playing;
}

bool AudioEngine::isBackgroundMusicPlaying() const { return musicState_ != PlayState::Stopped; }

void AudioEngine::setBackgroundMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }

void AudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

void AudioEngine::preloadEffect(const std::string& file) {
  if (!file.empty()) preloaded_.push_back(file);
}

// Removes every copy of the name, as preloading twice stores it twice. Music preloaded under the
// same name goes too.
void AudioEngine::unloadEffect(const std::string& file) {
  preloaded_.erase(std::remove(preloaded_.begin(), preloaded_.end(), file), preloaded_.end());
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  if (file.empty()) return 0;
  EffectRecord record;
  record.id = nextEffectId_++;
  record.file = file;
  record.loop = loop;
  record.pitch = pitch;
  record.pan = pan;
  record.gain = gain;
  effects_.push_back(record);
  return record.id;
}

// The pointer leads into the vector, so it is good only until the next playEffect, which may move
// the records.
EffectRecord* AudioEngine::findEffect(unsigned id) {
  for (auto& e : effects_)
    if (e.id == id) return &e;
  return nullptr;
}

const EffectRecord* AudioEngine::effect(unsigned id) const {
  for (const auto& e : effects_)
    if (e.id == id) return &e;
  return nullptr;
}

void AudioEngine::pauseEffect(unsigned id) {
  if (EffectRecord* e = findEffect(id); e != nullptr && e->state == PlayState::Playing)
    e->state = PlayState::Paused;
}

void AudioEngine::resumeEffect(unsigned id) {
  if (EffectRecord* e = findEffect(id); e != nullptr && e->state == PlayState::Paused)
    e->state = PlayState::Playing;
}

// The record stays in the list as Stopped, and resuming then leaves it alone.
void AudioEngine::stopEffect(unsigned id) {
  if (EffectRecord* e = findEffect(id)) e->state = PlayState::Stopped;
}

void AudioEngine::pauseAllEffects() {
  for (auto& e : effects_)
    if (e.state == PlayState::Playing) e.state = PlayState::Paused;
}

void AudioEngine::resumeAllEffects() {
  for (auto& e : effects_)
    if (e.state == PlayState::Paused) e.state = PlayState::Playing;
}

void AudioEngine::stopAllEffects() {
  for (auto& e : effects_) e.state = PlayState::Stopped;
}

// Assigns over the object in place, so pointers from instance() stay valid. Effect ids start again
// at 1.
void AudioEngine::reset() { *this = AudioEngine(); }

}  // namespace engine
