#pragma once
// The UI side of the notices: a view's {type -> handler} table for the one name it
// observes, and subscriptions that let open dialogs and game views hear the types they
// show. Both are bound to a node and end at its clean-up (or destruction), so no view is
// called after it is gone and none calls removeAllObservers by hand.
//
//   class LobbyScene : public LayerExit {
//     notice::Router m_Mission{this, notice::kLobbyMission};   // the observer of the name
//     bool init() override {
//       m_Mission.on(notice::LobbyMission::kSaveScore, [this](const CUINotificationHold& note) { ... });
//       ...
//   };
//
//   // a bank dialog, while it is open (ends when the dialog is cleaned up)
//   notice::subscribe(this, notice::kLobbyMission, notice::LobbyMission::kInsureInfo,
//                     [this](const CUINotificationHold& note) { updateView(); });
//
// The queue keeps its rule: the first observer registered under a name takes each item
// (CUINotificationCenter). The router that took it calls its own handler of the item's
// type first, then every live subscription of that name and type in the order they were
// made; a subscription made while an item is being handed out (a dialog the handler
// opens) hears the next one. An item of a type nobody handles is dropped. Items reach
// subscribers only through a router: a name without one is heard by nobody's
// subscription. UI thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/Notices.h"
#include "app/UINotificationBuffer.h"

namespace engine {
class Node;
class Object;
}  // namespace engine

namespace notice {

using Handler = std::function<void(const CUINotificationHold& note)>;

class Router {
 public:
  // Registers with the notification centre at once, for as long as the owner lives and
  // is not cleaned up.
  Router(engine::Node* owner, const char* name);
  ~Router();
  Router(const Router&) = delete;
  Router& operator=(const Router&) = delete;

  template <class Type>
  Router& on(Type type, Handler handler) {
    return onType(static_cast<int>(type), std::move(handler));
  }
  Router& onType(int type, Handler handler);
  // Items of a type without a handler of their own (also items that are no buffer).
  Router& otherwise(Handler handler);

  // Takes the router out of the centre; the owner's clean-up does it too.
  void stop();
  bool listening() const { return listening_; }
  const std::string& name() const { return name_; }

  // The centre's call (public for tests that hand an item over by hand).
  void deliver(engine::Object* object);

 private:
  engine::Node* owner_;
  std::string name_;
  std::map<int, Handler> table_;
  Handler otherwise_;
  std::uint64_t hook_ = 0;
  bool listening_ = false;
};

// A node's subscription to one type of a notice, delivered after the router's own
// handler; it ends at the node's clean-up. Returns an id for unsubscribe.
std::uint64_t subscribeType(engine::Node* node, const char* name, int type, Handler handler);
template <class Type>
std::uint64_t subscribe(engine::Node* node, const char* name, Type type, Handler handler) {
  return subscribeType(node, name, static_cast<int>(type), std::move(handler));
}
void unsubscribe(std::uint64_t id);
// Live subscriptions (tests).
std::size_t subscriptionCount();

}  // namespace notice
