/*
 * Keeps settings as text in a map and converts them to and from typed values at the edge. The
 * getters go through lookup() and the setters through store(); both take mutex_ and load the file
 * on first use. Changes rewrite the whole file, and dirty_ remembers a failed write for flush().
 * The methods ending in Locked expect the caller to hold mutex_, which is not recursive, so they
 * must not call the public methods that lock it.
 */
#include "platform/engine/services/UserDefault.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/engine/services/FileUtils.h"
#include "platform/log/AndroidLog.h"

namespace engine {
namespace {

UserDefault* g_instance = nullptr;
std::mutex g_instanceMutex;

constexpr const char* kRoot = "settings";
constexpr const char* kEntry = "value";
constexpr const char* kKey = "key";

std::string printed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Numbers are read strictly: a stored text that is not wholly a number reads as missing.
bool parseLong(const std::string& text, long& out) {
  if (text.empty()) return false;
  // strtol reports overflow through errno and does not reset it on success, so an old error must
  // be cleared first. The end pointer catches leftovers: "12abc" stops at the 'a' and is refused.
  errno = 0;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end != nullptr && *end == '\0';
}

bool parseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end != nullptr && *end == '\0';
}

}  // namespace

UserDefault* UserDefault::instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (g_instance == nullptr) g_instance = new UserDefault();
  return g_instance;
}

void UserDefault::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  // Gives values whose last write failed one more try before they are lost. flush() takes mutex_
  // while g_instanceMutex is held, so code holding mutex_ must not ask for the instance lock.
  if (g_instance != nullptr) g_instance->flush();
  delete g_instance;
  g_instance = nullptr;
}

std::string UserDefault::filePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Before the first load path_ is still empty, so the path is worked out afresh; after it, the
  // answer is the path the values were read from, even if the writable folder has changed since.
  return loaded_ ? path_ : FileUtils::instance()->writablePath() + kFileName;
}

void UserDefault::loadLocked() {
  if (loaded_) return;
  // Set before the file is read, so a missing or unreadable file also counts as loaded and is not
  // tried again until reload().
  loaded_ = true;
  dirty_ = false;
  values_.clear();
  path_ = FileUtils::instance()->writablePath() + kFileName;

  std::FILE* file = std::fopen(path_.c_str(), "rb");
  if (file == nullptr) return;  // first run: nothing stored yet
  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLError result = doc.LoadFile(file);
  std::fclose(file);
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (result != tinyxml2::XML_SUCCESS || root == nullptr || std::string(root->Name()) != kRoot) {
    platform::log::write(platform::log::kWarn, "engine",
                         "user defaults: stored file is unreadable, starting empty");
    return;
  }
  for (const auto* e = root->FirstChildElement(kEntry); e != nullptr;
       e = e->NextSiblingElement(kEntry)) {
    const char* key = e->Attribute(kKey);
    if (key == nullptr) continue;
    const char* text = e->GetText();
    // An element without text gives a null pointer and is kept as an empty string, so the key
    // still exists. If a key occurs twice, the later entry wins.
    values_[key] = text != nullptr ? text : "";
  }
}

bool UserDefault::saveLocked() {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  tinyxml2::XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  for (const auto& [key, text] : values_) {
    tinyxml2::XMLElement* e = doc.NewElement(kEntry);
    e->SetAttribute(kKey, key.c_str());
    e->SetText(text.c_str());
    root->InsertEndChild(e);
  }
  // Write beside the file and rename, so a crash mid-write never leaves half a file.
  const std::string temp = path_ + ".tmp";
  const bool ok = doc.SaveFile(temp.c_str()) == tinyxml2::XML_SUCCESS &&
                  std::rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  // After a failed write the values stay in memory and the flag stays set, so flush() or the next
  // change writes them again.
  dirty_ = !ok;
  return ok;
}

bool UserDefault::lookup(const std::string& key, std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadLocked();
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  text = it->second;
  return true;
}

void UserDefault::store(const std::string& key, std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadLocked();
  values_[key] = std::move(text);
  saveLocked();
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) {
  std::string text;
  if (!lookup(key, text)) return fallback;
  if (text == "true") return true;
  if (text == "false") return false;
  // Other text, such as the "1" left by setIntegerForKey(), is not taken as a bool.
  return fallback;
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback) {
  std::string text;
  long value = 0;
  if (!lookup(key, text) || !parseLong(text, value)) return fallback;
  // long can be wider than int: where it has 64 bits, 3000000000 parses but fails this test, and
  // the caller gets the fallback instead of a cut-off number.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const std::string& key, float fallback) {
  std::string text;
  double value = 0;
  if (!lookup(key, text) || !parseDouble(text, value)) return fallback;
  return static_cast<float>(value);
}

double UserDefault::getDoubleForKey(const std::string& key, double fallback) {
  std::string text;
  double value = 0;
  if (!lookup(key, text) || !parseDouble(text, value)) return fallback;
  return value;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) {
  std::string text;
  return lookup(key, text) ? text : fallback;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  store(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  store(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  // Nine significant digits tell neighbouring floats apart: 0.1f is stored as 0.100000001 and
  // reads back as the same float.
  store(key, printed("%.9g", value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
  // A double needs seventeen digits for the same: 0.1 is stored as 0.10000000000000001.
  store(key, printed("%.17g", value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  store(key, value);
}

bool UserDefault::hasKey(const std::string& key) {
  std::string ignored;
  return lookup(key, ignored);
}

void UserDefault::removeKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadLocked();
  // Removing a key that is not there leaves the file untouched.
  if (values_.erase(key) != 0) saveLocked();
}

bool UserDefault::flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!loaded_ || !dirty_) return true;
  return saveLocked();
}

void UserDefault::reload() {
  std::lock_guard<std::mutex> lock(mutex_);
  // With the flag down, loadLocked() works out the path again and replaces the map, so values that
  // had not reached the disk are discarded.
  loaded_ = false;
  loadLocked();
}

}  // namespace engine
