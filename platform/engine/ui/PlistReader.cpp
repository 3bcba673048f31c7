/*
 * Turns property list XML into a tree of PlistValue and converts its scalars on request. readFile
 * loads the text and hands it to readText, which parses it and lets PlistBuilder::read recurse
 * through the elements. A failure at any depth fails the whole read and leaves the result empty.
 * Numbers stay as text in the tree until asNumber is called, so a bad number shows up there as the
 * fallback and not as a read error.
 */
#include "platform/engine/ui/PlistReader.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>

#include "platform/engine/services/FileUtils.h"

namespace engine {

std::string PlistValue::asString() const {
  if (kind_ == Kind::Bool) return flag_ ? "true" : "false";
  return scalar_;
}

double PlistValue::asNumber(double otherwise) const {
  if (kind_ == Kind::Bool) return flag_ ? 1 : 0;
  if (kind_ != Kind::String && kind_ != Kind::Integer && kind_ != Kind::Real) return otherwise;
  char* end = nullptr;
  const double v = std::strtod(scalar_.c_str(), &end);
  // Rejects text with no leading number, as well as infinities and NaN. Trailing text is tolerated
  // here, so "12px" reads as 12.
  if (end == scalar_.c_str() || !std::isfinite(v)) return otherwise;
  return v;
}

bool PlistValue::asBool(bool otherwise) const {
  if (kind_ == Kind::Bool) return flag_;
  if (kind_ == Kind::Integer || kind_ == Kind::Real) return asNumber() != 0;
  // Other spellings, such as "yes" or "True", are false; the fallback is used only for arrays,
  // dicts and empty values.
  if (kind_ == Kind::String) return scalar_ == "true" || scalar_ == "YES" || scalar_ == "1";
  return otherwise;
}

// The pointer refers into this value's own map, so it is valid only as long as this value lives
// and is not reassigned.
const PlistValue* PlistValue::get(const std::string& key) const {
  if (kind_ != Kind::Dict) return nullptr;
  auto it = dict_.find(key);
  return it == dict_.end() ? nullptr : &it->second;
}

PlistValue PlistValue::makeString(Kind kind, std::string text) {
  PlistValue v;
  v.kind_ = kind;
  v.scalar_ = std::move(text);
  return v;
}

PlistValue PlistValue::makeBool(bool on) {
  PlistValue v;
  v.kind_ = Kind::Bool;
  v.flag_ = on;
  return v;
}

// Builds values; the one friend of PlistValue.
class PlistBuilder {
 public:
  static bool read(const tinyxml2::XMLElement* e, PlistValue& out, int depth);
};

bool PlistReader::readText(const std::string& xml, PlistValue& out) {
  out = PlistValue();
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;
  // The plist wrapper is optional: a document whose root is directly a dict or another value is
  // read too.
  if (std::string(root->Name()) == "plist") root = root->FirstChildElement();
  if (!root) return false;
  if (!PlistBuilder::read(root, out, 0)) {
    out = PlistValue();
    return false;
  }
  return true;
}

bool PlistReader::readFile(const std::string& name, PlistValue& out) {
  std::string text;
  // Cleared before loading, so a file that cannot be read does not leave the caller with old
  // content.
  out = PlistValue();
  if (!FileUtils::instance()->readText(name, text)) return false;
  return readText(text, out);
}

bool PlistBuilder::read(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
  // The root is depth 0, so values down to depth 32 are read and one at 33 fails the file. This
  // bounds the recursion.
  if (depth > PlistReader::kMaxDepth) return false;
  const std::string tag = e->Name();
  const char* text = e->GetText();
  const std::string body = text ? text : "";
  if (tag == "string" || tag == "date" || tag == "data") {
    out = PlistValue::makeString(PlistValue::Kind::String, body);
  } else if (tag == "integer") {
    out = PlistValue::makeString(PlistValue::Kind::Integer, body);
  } else if (tag == "real") {
    out = PlistValue::makeString(PlistValue::Kind::Real, body);
  } else if (tag == "true" || tag == "false") {
    out = PlistValue::makeBool(tag == "true");
  } else if (tag == "array") {
    PlistValue v;
    v = PlistValue::makeString(PlistValue::Kind::Array, "");
    // Items are collected apart and swapped in at the end, so out is not touched until the whole
    // array has been read.
    std::vector<PlistValue> items;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
      PlistValue item;
      if (!read(c, item, depth + 1)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(v);
    out.array_.swap(items);
  } else if (tag == "dict") {
    PlistValue v = PlistValue::makeString(PlistValue::Kind::Dict, "");
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
      // Children must alternate between key and value; a value without a key, or a last key
      // without a value, fails the file.
      if (std::string(c->Name()) != "key") return false;
      const char* k = c->GetText();
      const tinyxml2::XMLElement* valueElement = c->NextSiblingElement();
      if (!valueElement) return false;
      PlistValue item;
      if (!read(valueElement, item, depth + 1)) return false;
      // A repeated key keeps its last value, and an empty key element is stored under "".
      v.dict_[k ? k : ""] = std::move(item);
      // Steps onto the value, so that the loop's own advance lands on the next key.
      c = valueElement;
    }
    out = std::move(v);
  } else {
    return false;
  }
  return true;
}

// Braces, commas and spaces all just end a number and their nesting is not checked:
// "{{2,3},{10,20}}" gives 2, 3, 10, 20. Callers must check the count themselves. After a false
// return, out may hold the numbers read before the bad one.
bool parseBraceNumbers(const std::string& text, std::vector<float>& out) {
  out.clear();
  std::string number;
  auto flush = [&]() -> bool {
    // Neighbouring separators, as in "},{", leave nothing to convert, which is not an error.
    if (number.empty()) return true;
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    // Stricter than asNumber: the whole piece must be a number, so "12px" fails.
    if (end == number.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    out.push_back(static_cast<float>(v));
    number.clear();
    return true;
  };
  for (char c : text) {
    if (c == '{' || c == '}' || c == ',' || c == ' ') {
      if (!flush()) return false;
    } else {
      number += c;
    }
  }
  // Text may end without a separator, so the last number is flushed here. Input without numbers,
  // such as "{}", gives false.
  return flush() && !out.empty();
}

}  // namespace engine
