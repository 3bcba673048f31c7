#include "ui/DialogRegistry.h"

#include <map>

#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"

namespace ui {

namespace {

std::map<std::string, DialogRegistry::Factory>& factories() {
  static auto* table = new std::map<std::string, DialogRegistry::Factory>();
  return *table;
}

}  // namespace

void DialogRegistry::add(const std::string& name, Factory factory) {
  ENGINE_UI_THREAD_ONLY();
  if (factory)
    factories()[name] = std::move(factory);
  else
    factories().erase(name);
}

void DialogRegistry::remove(const std::string& name) { factories().erase(name); }

bool DialogRegistry::has(const std::string& name) { return factories().count(name) != 0; }

std::size_t DialogRegistry::size() { return factories().size(); }

void DialogRegistry::clear() { factories().clear(); }

engine::Node* DialogRegistry::create(const std::string& name) {
  ENGINE_UI_THREAD_ONLY();
  auto found = factories().find(name);
  if (found == factories().end()) return nullptr;
  // A copy: a factory may register names itself.
  Factory factory = found->second;
  return factory();
}

engine::Node* DialogRegistry::open(const std::string& name, engine::Node* parent, int z) {
  if (parent == nullptr) return nullptr;
  engine::Node* dialog = create(name);
  if (dialog != nullptr) parent->addChild(dialog, z);
  return dialog;
}

}  // namespace ui
