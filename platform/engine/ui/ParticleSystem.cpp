/*
 * Keeps the settings and life cycle of a particle effect. The init methods fill in the settings,
 * onEnter emits one full batch and schedules updates, and update counts time until the duration is
 * over. active_ says whether the effect is running, and emitted_ keeps a second onEnter from
 * building the batch again.
 */
#include "platform/engine/ui/ParticleSystem.h"

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/PlistReader.h"
#include "platform/engine/ui/UiLog.h"

namespace engine {

namespace {
constexpr int kMostParticles = 10000;  // an effect file does not get to exhaust memory
}

ParticleSystem* ParticleSystem::create(const std::string& plist) {
  return createAndInit<ParticleSystem>(plist);
}

ParticleSystem* ParticleSystem::createWithCount(int particles) {
  // Starts through initWithCount instead of an init overload, so the release on failure and the
  // autorelease are done by hand.
  auto* p = new ParticleSystem();
  if (!p->initWithCount(particles)) {
    p->release();
    return nullptr;
  }
  p->autorelease();
  return p;
}

bool ParticleSystem::init() { return initWithCount(0); }

bool ParticleSystem::initWithCount(int particles) {
  if (!Node::init()) return false;
  total_ = particles < 0 ? 0 : std::min(particles, kMostParticles);
  active_ = true;
  return true;
}

bool ParticleSystem::init(const std::string& plist) {
  if (!initWithCount(0)) return false;
  file_ = plist;
  PlistValue root;
  if (!PlistReader::readFile(plist, root) || !root.isDict()) {
    // A missing effect still gives a node, so the scene around it works.
    uiLogOnce("particle:" + plist, "particle effect missing or unreadable: " + plist);
    return true;
  }
  auto number = [&](const char* key, double otherwise) {
    const PlistValue* v = root.get(key);
    return v ? v->asNumber(otherwise) : otherwise;
  };
  const double n = number("maxParticles", 0);
  // Bounded while still a double, since converting a value too large for int is undefined.
  total_ = n < 0 ? 0 : n > kMostParticles ? kMostParticles : static_cast<int>(n);
  // A file without a duration runs for ever, because update ends the effect only for values of 0
  // or more.
  duration_ = static_cast<float>(number("duration", -1));
  if (const PlistValue* t = root.get("textureFileName")) texture_ = t->asString();
  auto colour = [&](const char* prefix) {
    auto part = [&](const char* suffix) {
      const double v = number((std::string(prefix) + suffix).c_str(), 1);
      // Maps 0..1 to 0..255 with rounding and clamps the rest: 0.5 gives 128. A missing part
      // counts as 1, so a colour absent from the file is opaque white.
      return static_cast<std::uint8_t>(v < 0 ? 0 : v > 1 ? 255 : v * 255 + 0.5);
    };
    return Color4(part("Red"), part("Green"), part("Blue"), part("Alpha"));
  };
  startColor_ = colour("startColor");
  endColor_ = colour("finishColor");
  return true;
}

void ParticleSystem::initParticle(Particle& particle) { particle.color = startColor_; }

// Replaces any earlier batch. initParticle is virtual, so a subclass shapes each particle before
// it is stored.
void ParticleSystem::emit() {
  particles_.clear();
  particles_.reserve(static_cast<std::size_t>(total_));
  for (int i = 0; i < total_; ++i) {
    Particle p;
    initParticle(p);
    particles_.push_back(p);
  }
  emitted_ = true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  if (active_ && !emitted_) emit();
  scheduleUpdate();
}

// The particles stay, and since update then returns early, auto-remove does not happen either.
void ParticleSystem::stopSystem() { active_ = false; }

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitted_ = false;
  // Off stage, the cleared emitted_ leaves the emitting to the next onEnter.
  if (isRunning()) emit();
}

void ParticleSystem::update(float dt) {
  if (!active_) return;
  elapsed_ += toMicros(dt);
  // A duration of 0 ends the effect on its first update.
  if (duration_ >= 0 && elapsed_ >= toMicros(duration_)) {
    active_ = false;
    particles_.clear();
    if (autoRemove_) {
      // Leaving the parent may drop the last reference while this method is still running.
      Retained<ParticleSystem> keep(this);
      removeFromParent(true);
    }
  }
}

void ParticleSystem::describe(DumpLine& line) const {
  Node::describe(line);
  if (!file_.empty()) line.text("file", file_);
  line.integer("particles", total_);
  if (!active_) line.flag("stopped");
}

}  // namespace engine
