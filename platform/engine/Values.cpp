/*
 * Builds text objects and string-keyed tables whose entries keep their objects alive.
 */
#include "platform/engine/Values.h"

namespace engine {

TextObject* TextObject::create(const std::string& text) { return createAndInit<TextObject>(text); }

Dictionary* Dictionary::create() { return createAndInit<Dictionary>(); }

// Null is never stored: it removes the key, so get() answers null only for an absent key.
void Dictionary::set(const std::string& key, Object* value) {
  if (!value) {
    values_.erase(key);
    return;
  }
  values_[key] = value;
}

void Dictionary::setText(const std::string& key, const std::string& text) {
  auto* t = new TextObject();
  t->init(text);
  set(key, t);
  // Drops the reference that came with new, which leaves the table's own.
  t->release();
}

Object* Dictionary::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : it->second.get();
}

TextObject* Dictionary::text(const std::string& key) const { return dynamic_cast<TextObject*>(get(key)); }

Dictionary* Dictionary::dictionary(const std::string& key) const {
  return dynamic_cast<Dictionary*>(get(key));
}

// The keys come out sorted, since the map is ordered.
std::vector<std::string> Dictionary::keys() const {
  std::vector<std::string> out;
  for (const auto& kv : values_) out.push_back(kv.first);
  return out;
}

}  // namespace engine
