#pragma once
// Reference-counted values for code that passes texts and tables around as objects
// (language dictionaries read from property lists, user data on events).
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class TextObject : public Object {
 public:
  static TextObject* create(const std::string& text = std::string());
  bool init(const std::string& text) {
    text_ = text;
    return true;
  }
  const std::string& text() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  void setText(const std::string& text) { text_ = text; }

 private:
  std::string text_;
};

// Keys are case-sensitive texts; values are retained objects.
class Dictionary : public Object {
 public:
  static Dictionary* create();
  bool init() { return true; }

  void set(const std::string& key, Object* value);
  void setText(const std::string& key, const std::string& text);
  Object* get(const std::string& key) const;
  // The value when it is a text object, else null.
  TextObject* text(const std::string& key) const;
  Dictionary* dictionary(const std::string& key) const;
  bool contains(const std::string& key) const { return values_.count(key) > 0; }
  void remove(const std::string& key) { values_.erase(key); }
  std::size_t size() const { return values_.size(); }
  std::vector<std::string> keys() const;

 private:
  std::map<std::string, Retained<Object>> values_;
};

}  // namespace engine
