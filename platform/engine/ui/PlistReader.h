#pragma once
// Our own reader of XML property lists (over tinyxml2): dict, array, string, integer,
// real, true, false, date and data are read into a small value tree. A malformed file
// gives false and an empty value; nothing is trusted about nesting beyond kMaxDepth.
#include <map>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
 public:
  enum class Kind { None, String, Integer, Real, Bool, Array, Dict };

  Kind kind() const { return kind_; }
  bool isDict() const { return kind_ == Kind::Dict; }
  bool isArray() const { return kind_ == Kind::Array; }

  // Scalars, converted where it makes sense ("12" reads as 12, 1 as "1").
  std::string asString() const;
  double asNumber(double otherwise = 0) const;
  bool asBool(bool otherwise = false) const;

  // Dict access: null when the key is absent or this is not a dict.
  const PlistValue* get(const std::string& key) const;
  const std::map<std::string, PlistValue>& entries() const { return dict_; }
  const std::vector<PlistValue>& items() const { return array_; }

  static PlistValue makeString(Kind kind, std::string text);
  static PlistValue makeBool(bool on);

 private:
  friend class PlistBuilder;
  Kind kind_ = Kind::None;
  std::string scalar_;
  bool flag_ = false;
  std::vector<PlistValue> array_;
  std::map<std::string, PlistValue> dict_;
};

class PlistReader {
 public:
  static constexpr int kMaxDepth = 32;
  // Reads a resolved file name (through FileUtils).
  static bool readFile(const std::string& name, PlistValue& out);
  static bool readText(const std::string& xml, PlistValue& out);
};

// "{{x,y},{w,h}}" and "{x,y}" as used by frame lists; false when malformed.
bool parseBraceNumbers(const std::string& text, std::vector<float>& out);

}  // namespace engine
