#pragma once
// Particle effects, recorded rather than simulated: the system knows its settings (from
// a plist effect file or from code), emits its particles when it reaches the stage
// (initParticle is called for each, so a subclass can shape them), runs for its duration
// (-1: for ever) and then stops; with auto-remove on it then leaves its parent.
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

struct Particle {
  Point position;
  Point velocity;
  float life = 1;
  float size = 1;
  Color4 color;
};

class ParticleSystem : public Node {
 public:
  static ParticleSystem* create(const std::string& plist);
  static ParticleSystem* createWithCount(int particles);
  bool init() override;
  bool init(const std::string& plist);
  bool initWithCount(int particles);

  const std::string& file() const { return file_; }
  int totalParticles() const { return total_; }
  void setTotalParticles(int n) { total_ = n < 0 ? 0 : n; }
  float duration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  const std::string& textureName() const { return texture_; }
  void setTextureName(const std::string& name) { texture_ = name; }
  const Color4& startColor() const { return startColor_; }
  void setStartColor(const Color4& c) { startColor_ = c; }
  const Color4& endColor() const { return endColor_; }
  void setEndColor(const Color4& c) { endColor_ = c; }
  bool autoRemoveOnFinish() const { return autoRemove_; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

  bool isActive() const { return active_; }
  void stopSystem();
  void resetSystem();
  const std::vector<Particle>& particles() const { return particles_; }

  void onEnter() override;
  void update(float dt) override;
  const char* kindName() const override { return "ParticleSystem"; }
  void describe(DumpLine& line) const override;

 protected:
  // Shapes one new particle; the default leaves it at the system's origin.
  virtual void initParticle(Particle& particle);

 private:
  void emit();
  std::string file_, texture_;
  int total_ = 0;
  float duration_ = -1;
  Color4 startColor_, endColor_;
  bool autoRemove_ = false;
  bool active_ = false;
  bool emitted_ = false;
  Micros elapsed_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
