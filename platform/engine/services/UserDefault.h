#pragma once
// The engine's small settings store: typed values under text keys, kept in their own
// XML file in the writable folder (not the program's users tree, which lives beside
// it). Every set is written through to disk; flush() retries a write that failed.
// A file that does not parse is ignored: the store starts empty and says so once.
#include <map>
#include <mutex>
#include <string>

namespace engine {

class UserDefault {
 public:
  // File name inside the writable folder.
  static constexpr const char* kFileName = "engine_settings.xml";

  static UserDefault* instance();
  static void destroyInstance();

  bool getBoolForKey(const std::string& key, bool fallback = false);
  int getIntegerForKey(const std::string& key, int fallback = 0);
  float getFloatForKey(const std::string& key, float fallback = 0.0f);
  double getDoubleForKey(const std::string& key, double fallback = 0.0);
  std::string getStringForKey(const std::string& key, const std::string& fallback = "");

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key);
  void removeKey(const std::string& key);

  // Writes the file if an earlier write failed; true when the disk is up to date.
  bool flush();
  // Drops what is in memory and reads the file again (the folder may have changed).
  void reload();
  // Where the values are kept.
  std::string filePath() const;

 private:
  UserDefault() = default;
  void loadLocked();
  bool saveLocked();
  bool lookup(const std::string& key, std::string& text);
  void store(const std::string& key, std::string text);

  mutable std::mutex mutex_;
  bool loaded_ = false;
  bool dirty_ = false;
  std::string path_;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
