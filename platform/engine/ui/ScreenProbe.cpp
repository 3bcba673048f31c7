/*
 * Finds nodes in the running scene, reads what they show and plays touches and keys at them.
 * Lookups walk the tree by name, and the read functions try one dynamic_cast after another until a
 * type fits, with a default for null. Interactions send began, moved and ended events with one
 * shared touch id to the Director's EventDispatcher, and those aimed at a node first ask
 * isShown(). Typing uses tap() to gain the keyboard, then calls the input's own text methods.
 */
#include "platform/engine/ui/ScreenProbe.h"

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Menu.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextMetrics.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/ValueWidgets.h"

namespace engine::screen {

namespace {
// Probe touches use ids of their own so they never meet a host's real ones.
int nextTouchId() {
  // The counter is static, so each gesture in the process gets a new id, the first being 1001.
  static int id = 1000;
  return ++id;
}

const Node* findBelow(const Node* root, const std::string& name) {
  // Children go on the stack in reverse, so the first child is popped first. For children A and B
  // the order is A, everything below A, then B, and the first match in that order wins. The root
  // itself is not tested.
  std::vector<const Node*> stack(root->children().rbegin(), root->children().rend());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (n->name() == name) return n;
    stack.insert(stack.end(), n->children().rbegin(), n->children().rend());
  }
  return nullptr;
}

std::string imageText(const ImageSource& s) {
  if (s.empty()) return {};
  return s.kind == ImageKind::Frame ? "#" + s.name : s.name;
}
}  // namespace

Node* findIn(const Node* root, const std::string& path) {
  const Node* at = root;
  std::size_t start = 0;
  // For "a/b" start goes 0, 2, 4, and 4 is past the size of 3, so the loop ends. A failed step
  // sets `at` to null, which ends it too. Empty names, as from a leading or doubled slash, are
  // skipped.
  while (at && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string name = path.substr(start, slash - start);
    if (!name.empty()) at = findBelow(at, name);
    start = slash + 1;
  }
  // findBelow() does not return its own root, so `at == root` means that the path held no name.
  // Only "" and "/" may then stand for the root itself; "//" gives null.
  return const_cast<Node*>(at == root && !path.empty() && path != "/" ? nullptr : at);
}

Node* find(const std::string& path) {
  const Node* scene = Director::instance().runningScene();
  return scene ? findIn(scene, path) : nullptr;
}

std::string text(const Node* node) {
  if (!node) return {};
  if (auto* l = dynamic_cast<const Label*>(node)) return l->text();
  if (auto* t = dynamic_cast<const ui::Text*>(node)) return t->text();
  if (auto* t = dynamic_cast<const ui::TextAtlas*>(node)) return t->text();
  if (auto* t = dynamic_cast<const ui::BitmapText*>(node)) return t->text();
  if (auto* t = dynamic_cast<const ui::TextField*>(node)) return t->text();
  if (auto* e = dynamic_cast<const ui::EditBox*>(node)) return e->text();
  if (auto* b = dynamic_cast<const ui::Button*>(node)) return b->titleText();
  return {};
}

std::string image(const Node* node) {
  if (!node) return {};
  // The casts run top to bottom and the first type that fits decides the answer, so a new type
  // that derives from a listed one must be tested before it.
  if (auto* s = dynamic_cast<const Sprite*>(node)) return imageText(s->image());
  if (auto* b = dynamic_cast<const ui::Button*>(node)) return imageText(b->shownImage());
  if (auto* v = dynamic_cast<const ui::ImageView*>(node)) return imageText(v->image());
  if (auto* p = dynamic_cast<const ui::Panel*>(node)) return imageText(p->backgroundImage());
  if (auto* l = dynamic_cast<const ui::LoadingBar*>(node)) return imageText(l->image());
  // Check boxes and sliders report one fixed picture, the background or the bar, whatever their
  // state; buttons and image menu items report the one shown now.
  if (auto* c = dynamic_cast<const ui::CheckBox*>(node)) return imageText(c->images().background);
  if (auto* s = dynamic_cast<const ui::Slider*>(node)) return imageText(s->images().bar);
  if (auto* e = dynamic_cast<const ui::EditBox*>(node)) return imageText(e->background());
  if (auto* m = dynamic_cast<const MenuItemImage*>(node)) return imageText(m->shownImage());
  if (auto* p = dynamic_cast<const ProgressTimer*>(node))
    return p->sprite() ? imageText(p->sprite()->image()) : std::string();
  return {};
}

bool isShown(const Node* node) {
  if (!node) return false;
  const Node* scene = Director::instance().runningScene();
  // The scene itself counts as part of the scene. A node that was built but not yet added, or
  // already removed, is not shown even if its own flags say visible.
  if (!scene || !(node == scene || scene->isAncestorOf(node))) return false;
  return node->isShownOnScreen();
}

bool isEnabled(const Node* node) {
  if (auto* w = dynamic_cast<const ui::Widget*>(node)) return w->isEnabled();
  if (auto* m = dynamic_cast<const MenuItem*>(node)) return m->isEnabled();
  return node != nullptr;
}

bool isBright(const Node* node) {
  if (auto* w = dynamic_cast<const ui::Widget*>(node)) return w->isBright();
  return node != nullptr;
}

Point position(const Node* node) { return node ? node->position() : Point(); }

Point worldPosition(const Node* node) {
  if (!node) return {};
  // A node's position is in its parent's space, so the parent does the conversion; a node without
  // a parent has no space to convert from.
  return node->parent() ? node->parent()->toWorld(node->position()) : node->position();
}

int zOrder(const Node* node) { return node ? node->zOrder() : 0; }

std::size_t runningActions(const Node* node) { return node ? node->runningActionCount() : 0; }

void tapAt(const Point& world) {
  EventDispatcher& events = Director::instance().events();
  const int id = nextTouchId();
  events.touchBegan(id, world);
  events.touchEnded(id, world);
}

bool tap(const Node* node) {
  if (!isShown(node)) return false;
  // The touch goes to a point, not to the node, so whatever the dispatcher finds there gets it.
  // True means that the tap was sent, not that the node reacted.
  tapAt(node->worldCenter());
  return true;
}

bool pressAndReleaseAt(const Node* node, const Point& releaseAt) {
  if (!isShown(node)) return false;
  EventDispatcher& events = Director::instance().events();
  const int id = nextTouchId();
  events.touchBegan(id, node->worldCenter());
  events.touchMoved(id, releaseAt);
  events.touchEnded(id, releaseAt);
  return true;
}

void drag(const Point& from, const Point& to, int steps) {
  EventDispatcher& events = Director::instance().events();
  const int id = nextTouchId();
  events.touchBegan(id, from);
  // Zero or negative steps become one, so there is at least one move and no division by zero
  // below.
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move already reaches the end point
    // before the touch is released there.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    events.touchMoved(id, from + (to - from) * t);
  }
  events.touchEnded(id, to);
}

void pressBack() {
  EventDispatcher& events = Director::instance().events();
  events.keyPressed(keys::kBack);
  events.keyReleased(keys::kBack);
}

bool type(Node* input, const std::string& utf8, bool pressReturn) {
  if (auto* box = dynamic_cast<ui::EditBox*>(input)) {
    // Holds a reference for the whole call, because a handler run by the tap or a keystroke may
    // take the box out of the tree while the loop still uses it.
    Retained<ui::EditBox> keep(box);
    if (!box->isEditing() && !tap(box)) return false;
    // Asked again after the tap, since the touch may have gone to another node or the box may have
    // refused it.
    if (!box->isEditing()) return false;
    // One keystroke at a time, as a keyboard delivers them.
    std::string rest = utf8;
    while (!rest.empty()) {
      // One character can take several bytes, so the piece just typed tells how many to erase: "é"
      // in UTF-8 is one keystroke but usually two bytes.
      const std::string one = metrics::firstCharacters(rest, 1);
      box->typeText(one);
      rest.erase(0, one.size());
    }
    if (pressReturn) box->finishEditing(true);
    return true;
  }
  if (auto* field = dynamic_cast<ui::TextField*>(input)) {
    Retained<ui::TextField> keep(field);
    if (!field->isAttached() && !tap(field)) return false;
    if (!field->isAttached()) return false;
    std::string rest = utf8;
    while (!rest.empty()) {
      const std::string one = metrics::firstCharacters(rest, 1);
      field->insertText(one);
      rest.erase(0, one.size());
    }
    if (pressReturn) field->detach();
    return true;
  }
  return false;
}

void backspace(Node* input, int count) {
  for (int i = 0; i < count; ++i) {
    if (auto* box = dynamic_cast<ui::EditBox*>(input)) {
      // The keyboard is checked before each deletion, so once the input loses it the remaining
      // rounds do nothing.
      if (box->isEditing()) box->deleteBackward();
    } else if (auto* field = dynamic_cast<ui::TextField*>(input)) {
      if (field->isAttached()) field->deleteBackward();
    }
  }
}

bool typeIntoKeyboardOwner(const std::string& utf8, bool pressReturn) {
  // An edit box being edited is asked before a focused text field. Either one already has the
  // keyboard, so type() normally sends no tap.
  if (ui::EditBox* box = ui::EditBox::editing()) return type(box, utf8, pressReturn);
  if (ui::TextField* field = ui::TextField::focused()) return type(field, utf8, pressReturn);
  return false;
}

bool tapPath(const std::string& path) { return tap(find(path)); }

std::string dump() { return dumpRunningScene(); }

}  // namespace engine::screen
