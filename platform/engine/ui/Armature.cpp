/*
 * Keeps a table of armature names with their movements, filled from JSON files or from code, and
 * plays those movements by time alone. An Armature looks its movement up once, in play, and copies
 * the length and loop setting; update then counts time until that length is reached. Because only
 * the copies are used afterwards, changing or clearing the library does not disturb a movement
 * already playing. Events reach the handler synchronously, from inside play and update.
 */
#include "platform/engine/ui/Armature.h"


#include <cmath>

#include "platform/engine/SceneDump.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/JsonText.h"
#include "platform/engine/ui/UiLog.h"

namespace engine {

ArmatureLibrary& ArmatureLibrary::instance() {
  // Never deleted, so the library stays usable while other static objects are destroyed at exit.
  static ArmatureLibrary* library = new ArmatureLibrary();
  return *library;
}

bool ArmatureLibrary::addFile(const std::string& file) {
  if (byFile_.count(file)) return true;
  std::string text;
  if (!FileUtils::instance()->readText(file, text)) {
    uiLog("armature file missing: " + file);
    return false;
  }
  rapidjson::Document doc;
  std::string error;
  if (!parseJsonText(text, doc, error) || !doc.IsObject() || !doc.HasMember("armatures") ||
      !doc["armatures"].IsArray()) {
    uiLog("armature file unreadable: " + file);
    return false;
  }
  // The file's entry is made only after parsing succeeded, so a missing or malformed file can be
  // tried again later.
  std::vector<std::string>& names = byFile_[file];
  for (const auto& a : doc["armatures"].GetArray()) {
    if (!a.IsObject() || !a.HasMember("name") || !a["name"].IsString()) continue;
    std::vector<ArmatureMovement> movements;
    if (a.HasMember("movements") && a["movements"].IsArray()) {
      for (const auto& m : a["movements"].GetArray()) {
        if (!m.IsObject() || !m.HasMember("name") || !m["name"].IsString()) continue;
        ArmatureMovement mv;
        mv.name = m["name"].GetString();
        if (m.HasMember("duration") && m["duration"].IsNumber()) {
          const double d = m["duration"].GetDouble();
          // Anything not finite, not positive, or from 1e6 up becomes 0, which ends the movement
          // at its next update: 1.5 is kept, -2 gives 0.
          mv.duration = std::isfinite(d) && d > 0 && d < 1e6 ? static_cast<float>(d) : 0;
        }
        mv.loop = m.HasMember("loop") && m["loop"].IsBool() && m["loop"].GetBool();
        movements.push_back(mv);
      }
    }
    const std::string name = a["name"].GetString();
    // A name registered before is replaced, not merged.
    armatures_[name] = movements;
    names.push_back(name);
  }
  return true;
}

void ArmatureLibrary::removeFile(const std::string& file) {
  auto it = byFile_.find(file);
  if (it == byFile_.end()) return;
  for (const std::string& n : it->second) armatures_.erase(n);
  byFile_.erase(it);
}

void ArmatureLibrary::add(const std::string& armature,
                          const std::vector<ArmatureMovement>& movements) {
  armatures_[armature] = movements;
}

// The pointer leads into the library's own storage and holds only until that armature is replaced
// or removed. With duplicate movement names the first one wins.
const ArmatureMovement* ArmatureLibrary::movement(const std::string& armature,
                                                  const std::string& name) const {
  auto it = armatures_.find(armature);
  if (it == armatures_.end()) return nullptr;
  for (const ArmatureMovement& m : it->second)
    if (m.name == name) return &m;
  return nullptr;
}

std::vector<std::string> ArmatureLibrary::movementNames(const std::string& armature) const {
  std::vector<std::string> out;
  auto it = armatures_.find(armature);
  if (it != armatures_.end())
    for (const ArmatureMovement& m : it->second) out.push_back(m.name);
  return out;
}

void ArmatureLibrary::clear() {
  armatures_.clear();
  byFile_.clear();
}

Armature* Armature::create(const std::string& name) { return createAndInit<Armature>(name); }

bool Armature::init(const std::string& name) {
  if (!Node::init()) return false;
  setAnchor({0.5f, 0.5f});
  name_ = name;
  if (!ArmatureLibrary::instance().knows(name))
    uiLogOnce("armature:" + name, "armature not registered: " + name);
  return true;
}

void Armature::play(const std::string& movement, int loop) {
  const ArmatureMovement* m = ArmatureLibrary::instance().movement(name_, movement);
  if (!m) uiLogOnce("movement:" + name_ + "/" + movement,
                    "armature " + name_ + " has no movement " + movement);
  movement_ = movement;
  length_ = m ? toMicros(m->duration) : 0;
  // An unknown movement with loop -1 does not loop; with loop 1 its zero length still makes update
  // complete it.
  loop_ = loop < 0 ? (m && m->loop) : loop > 0;
  elapsed_ = 0;
  playing_ = true;
  paused_ = false;
  // Off the stage nothing is scheduled yet; onEnter does it later because playing_ is already set.
  if (isRunning()) scheduleUpdate();
  fire(MovementEvent::Start);
}

void Armature::playByIndex(std::size_t index, int loop) {
  const std::vector<std::string> names = ArmatureLibrary::instance().movementNames(name_);
  if (index < names.size()) play(names[index], loop);
}

void Armature::stop() { playing_ = false; }

void Armature::onEnter() {
  Node::onEnter();
  if (playing_) scheduleUpdate();
}

void Armature::fire(MovementEvent e) {
  if (!handler_) return;
  // The handler may replace itself, start another movement or drop the last outside reference, so
  // the call works on copies of the handler and the name and holds the armature until it returns.
  Handler h = handler_;
  Retained<Armature> keep(this);
  const std::string movement = movement_;
  h(this, e, movement);
}

void Armature::update(float dt) {
  if (!playing_ || paused_) return;
  elapsed_ += static_cast<Micros>(std::llround(static_cast<double>(toMicros(dt)) * speed_));
  if (elapsed_ < length_) return;
  if (loop_ && length_ > 0) {
    // A long frame can cover several laps: with a length of 1 s and 2.5 s elapsed, two events fire
    // and 0.5 s carries over. Testing playing_ lets a handler that calls stop end the laps at
    // once.
    while (elapsed_ >= length_ && playing_) {
      elapsed_ -= length_;
      fire(MovementEvent::LoopComplete);
    }
    return;
  }
  // Cleared before the event, so that a play call made by the handler to chain the next movement
  // is not undone.
  playing_ = false;
  fire(MovementEvent::Complete);
}

void Armature::describe(DumpLine& line) const {
  Node::describe(line);
  line.text("armature", name_);
  if (!movement_.empty()) line.text("movement", movement_);
  if (playing_) line.flag("playing");
}

}  // namespace engine
