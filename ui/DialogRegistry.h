#pragma once
// Dialogs by name, so that a layer below the lobby (a table's options bar in
// games/common) opens the lobby's dialogs without including lobby/. The lobby fills it
// at start-up; a name nobody registered opens nothing.
//
//   // lobby start-up
//   ui::DialogRegistry::add(ui::dialogs::kStore, [] { return StoredLayer::create(1.0f); });
//   // the options bar of a table
//   engine::Node* store = ui::DialogRegistry::open(ui::dialogs::kStore, this, kStoreZOrder);
//
// UI thread only.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace ui {

namespace dialogs {
constexpr char kBank[] = "bank";
constexpr char kStore[] = "store";
constexpr char kSettings[] = "settings";
constexpr char kHelp[] = "help";
// The relief and quick-pay offer a table shows when the player runs short of coins.
constexpr char kCharity[] = "charityLayer";
// The store a table offers by itself when the player has no coins left: once a run.
constexpr char kStoreOffer[] = "storeOffer";
}  // namespace dialogs

class DialogRegistry {
 public:
  // Makes a new dialog (autoreleased), or null when it cannot.
  using Factory = std::function<engine::Node*()>;

  // A second add under one name replaces the first.
  static void add(const std::string& name, Factory factory);
  static void remove(const std::string& name);
  static bool has(const std::string& name);
  static std::size_t size();
  // Forgets every name (tests, and the lobby's own teardown).
  static void clear();

  // A new dialog of that name, not yet on the stage; null when the name is unknown or
  // the factory made nothing.
  static engine::Node* create(const std::string& name);
  // The same, added to parent at z; null (and nothing added) without a parent.
  static engine::Node* open(const std::string& name, engine::Node* parent, int z);
};

}  // namespace ui
