#pragma once
// Skeletal animations, recorded: what matters to the program is which movement plays,
// for how long, and when it completes. The library learns armatures from description
// files (our JSON form below) or from code; an armature plays one movement at a time
// for the movement's duration divided by the speed scale, then tells its handler
//   0 start, 1 complete (a movement that does not loop), 2 loop complete (each lap of a
//   looping one),
// as (armature, event, movement name). A movement the armature does not know plays for
// no time at all: it completes at the next frame, so a chain waiting on it goes on.
//
// Description file:
//   {"armatures": [{"name": "dice", "movements": [{"name": "roll", "duration": 1.5,
//                                                  "loop": false}]}]}
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

struct ArmatureMovement {
  std::string name;
  float duration = 0;
  bool loop = false;
};

class ArmatureLibrary {
 public:
  static ArmatureLibrary& instance();
  // Reads a description file (resolved through the file utilities); false and one log
  // line when it is missing or malformed. Registering the same file twice reads it once.
  bool addFile(const std::string& file);
  void removeFile(const std::string& file);
  void add(const std::string& armature, const std::vector<ArmatureMovement>& movements);
  bool knows(const std::string& armature) const { return armatures_.count(armature) != 0; }
  const ArmatureMovement* movement(const std::string& armature, const std::string& name) const;
  std::vector<std::string> movementNames(const std::string& armature) const;
  void clear();

 private:
  ArmatureLibrary() = default;
  std::map<std::string, std::vector<ArmatureMovement>> armatures_;
  std::map<std::string, std::vector<std::string>> byFile_;
};

enum class MovementEvent : int { Start = 0, Complete = 1, LoopComplete = 2 };

class Armature : public Node {
 public:
  using Handler = std::function<void(Armature*, MovementEvent, const std::string& movement)>;

  // Any name gives an armature; an unknown one is logged once.
  static Armature* create(const std::string& name);
  bool init() override { return Node::init(); }
  bool init(const std::string& name);

  const std::string& armatureName() const { return name_; }
  // loop: -1 the movement's own setting, 0 once, 1 for ever.
  void play(const std::string& movement, int loop = -1);
  void playByIndex(std::size_t index, int loop = -1);
  void stop();
  void pausePlay() { paused_ = true; }
  void resumePlay() { paused_ = false; }
  bool isPlaying() const { return playing_; }
  const std::string& currentMovement() const { return movement_; }
  float speedScale() const { return speed_; }
  void setSpeedScale(float s) { speed_ = s < 0 ? 0 : s; }
  void setMovementHandler(Handler h) { handler_ = std::move(h); }
  template <class T>
  void setMovementHandler(T* target,
                          void (T::*member)(Armature*, MovementEvent, const std::string&)) {
    handler_ = [target, member](Armature* a, MovementEvent e, const std::string& m) {
      (target->*member)(a, e, m);
    };
  }

  void onEnter() override;
  void update(float dt) override;
  const char* kindName() const override { return "Armature"; }
  void describe(DumpLine& line) const override;

 private:
  void fire(MovementEvent e);
  std::string name_, movement_;
  Micros length_ = 0, elapsed_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float speed_ = 1;
  Handler handler_;
};

}  // namespace engine
