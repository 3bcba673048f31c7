/*
 * Keeps unowned pointers to layers in one process-wide list, newest last, and uses it to find and
 * close the newest running one. A listed layer must be taken out before it dies, since top
 * dereferences each pointer it visits.
 */
#include "ui/ModalStack.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Node.h"
#include "ui/Dialog.h"

namespace ui {

namespace {

// Not retained: every modal layer takes itself out when it leaves the stage or dies.
std::vector<engine::Node*>& modals() {
  // Never freed, so a layer destroyed during process exit can still call remove.
  static auto* list = new std::vector<engine::Node*>();
  return *list;
}

}  // namespace

void ModalStack::push(engine::Node* modal) {
  if (modal == nullptr) return;
  // A layer pushed again moves to the end instead of being listed twice: pushing A onto A, B gives
  // B, A.
  remove(modal);
  modals().push_back(modal);
}

void ModalStack::remove(const engine::Node* modal) {
  auto& list = modals();
  list.erase(std::remove(list.begin(), list.end(), modal), list.end());
}

engine::Node* ModalStack::top() {
  const auto& list = modals();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->isRunning()) return *it;
  return nullptr;
}

std::size_t ModalStack::size() { return modals().size(); }

bool ModalStack::closeTop() {
  engine::Node* modal = top();
  if (modal == nullptr) return false;
  if (auto* dialog = dynamic_cast<Dialog*>(modal)) {
    dialog->close();
  } else {
    modal->removeFromParent(true);
  }
  return true;
}

}  // namespace ui
