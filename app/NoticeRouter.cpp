#include "app/NoticeRouter.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/UINotificationCenter.h"
#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"

namespace notice {

namespace {

struct Subscription {
  std::uint64_t id;
  engine::Node* node;
  std::uint64_t hook;
  std::string name;
  int type;
  Handler handler;
  bool live = true;
};

// Shared, so a delivery under way keeps what it walks while handlers end subscriptions.
std::vector<std::shared_ptr<Subscription>>& subscriptions() {
  static auto* list = new std::vector<std::shared_ptr<Subscription>>();
  return *list;
}

std::uint64_t g_nextId = 0;

// Ends one subscription; `fromHook` when the node's own clean-up is calling.
void end(std::uint64_t id, bool fromHook) {
  auto& list = subscriptions();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->id != id) continue;
    std::shared_ptr<Subscription> gone = *it;
    gone->live = false;
    list.erase(it);
    if (!fromHook) gone->node->removeCleanupHook(gone->hook);
    return;
  }
}

}  // namespace

Router::Router(engine::Node* owner, const char* name) : owner_(owner), name_(name ? name : "") {
  ENGINE_UI_THREAD_ONLY();
  CUINotificationCenter::getInstance()->addObserver(
      static_cast<const void*>(this), [this](engine::Object* object) { deliver(object); }, name_);
  listening_ = true;
  if (owner_) hook_ = owner_->addCleanupHook([this] {
    hook_ = 0;
    stop();
  });
}

Router::~Router() {
  stop();
  if (owner_ && hook_ != 0) owner_->removeCleanupHook(hook_);
}

Router& Router::onType(int type, Handler handler) {
  table_[type] = std::move(handler);
  return *this;
}

Router& Router::otherwise(Handler handler) {
  otherwise_ = std::move(handler);
  return *this;
}

void Router::stop() {
  if (!listening_) return;
  listening_ = false;
  // A centre already gone took its observers with it.
  if (CUINotificationCenter* center = CUINotificationCenter::existingInstance())
    center->removeAllObservers(static_cast<const void*>(this));
}

namespace {

// The subscriptions an item is for, taken before any handler runs.
std::vector<std::shared_ptr<Subscription>> Due(const std::string& name, const CUINotificationHold& note) {
  std::vector<std::shared_ptr<Subscription>> due;
  if (note.buffer() == nullptr) return due;
  for (const auto& entry : subscriptions())
    if (entry->name == name && entry->type == note.type()) due.push_back(entry);
  return due;
}

}  // namespace

void Router::deliver(engine::Object* object) {
  CUINotificationHold note(object);
  const std::vector<std::shared_ptr<Subscription>> due = Due(name_, note);
  auto found = note.buffer() != nullptr ? table_.find(note.type()) : table_.end();
  // A copy: the handler may end the owner and with it this router and its table.
  Handler handler = found != table_.end() ? found->second : otherwise_;
  if (handler) handler(note);
  // Ended by a handler before now (closed, cleaned up): not called.
  for (const auto& entry : due)
    if (entry->live) entry->handler(note);
}

std::uint64_t subscribeType(engine::Node* node, const char* name, int type, Handler handler) {
  ENGINE_UI_THREAD_ONLY();
  if (node == nullptr || name == nullptr || !handler) return 0;
  auto entry = std::make_shared<Subscription>();
  entry->id = ++g_nextId;
  entry->node = node;
  entry->name = name;
  entry->type = type;
  entry->handler = std::move(handler);
  const std::uint64_t id = entry->id;
  entry->hook = node->addCleanupHook([id] { end(id, true); });
  subscriptions().push_back(std::move(entry));
  return id;
}

void unsubscribe(std::uint64_t id) {
  ENGINE_UI_THREAD_ONLY();
  end(id, false);
}

std::size_t subscriptionCount() { return subscriptions().size(); }

}  // namespace notice
