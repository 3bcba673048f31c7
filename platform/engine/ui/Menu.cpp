/*
 * Runs touch menus: a press picks an enabled item, dragging moves the selection, and release fires
 * the item's callback. Menu builds its touch listener in onEnter, and the handlers share
 * selected_, which itemAt fills in from the touch position. The menu drives an item through
 * selected, unselected and activate, while MenuItemImage uses the resulting flags to choose its
 * picture in shownImage.
 */
#include "platform/engine/ui/Menu.h"

#include "platform/engine/Director.h"
#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Sprite.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) { return createAndInit<MenuItem>(std::move(callback)); }

bool MenuItem::init() {
  if (!Node::init()) return false;
  // The align methods write item centres, so they rely on this centred anchor.
  setAnchor({0.5f, 0.5f});
  return true;
}

bool MenuItem::init(Callback callback) {
  if (!init()) return false;
  callback_ = std::move(callback);
  return true;
}

// Does nothing when the item is disabled or has no callback. The callback is copied because it may
// call setCallback on this item, which would destroy the function while it runs; the item is
// retained because the callback may remove it.
void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  Callback cb = callback_;
  Retained<MenuItem> keep(this);
  cb(this);
}

void MenuItem::describe(DumpLine& line) const {
  Node::describe(line);
  if (!enabled_) line.flag("disabled");
  if (selected_) line.flag("selected");
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback,
                                     ImageKind kind) {
  return createAndInit<MenuItemImage>(ImageSource(normal, kind), ImageSource(selected, kind),
                                      ImageSource(disabled, kind), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback, ImageKind kind) {
  return create(normal, selected, std::string(), std::move(callback), kind);
}

bool MenuItemImage::init(const ImageSource& normal, const ImageSource& selected,
                         const ImageSource& disabled, Callback callback) {
  if (!MenuItem::init(std::move(callback))) return false;
  setNormalImage(normal);
  selectedImage_ = selected;
  disabledImage_ = disabled;
  // The returned sizes are dropped: these calls only make the lookup happen at creation. The item
  // keeps the size of the normal image.
  imageSize(selectedImage_);
  imageSize(disabledImage_);
  return true;
}

void MenuItemImage::setNormalImage(const ImageSource& image) {
  normal_ = image;
  setContentSize(imageSize(image));
}

// An empty image falls through to the next choice, so a disabled item without a disabled image
// shows its selected image while selected and otherwise the normal one.
const ImageSource& MenuItemImage::shownImage() const {
  if (!isEnabled() && !disabledImage_.empty()) return disabledImage_;
  if (isSelected() && !selectedImage_.empty()) return selectedImage_;
  return normal_;
}

void MenuItemImage::describe(DumpLine& line) const {
  MenuItem::describe(line);
  describeImage(line, "image", shownImage());
}

Menu* Menu::create() { return createAndInit<Menu>(); }
Menu* Menu::create(const std::vector<MenuItem*>& items) { return createAndInit<Menu>(items); }

Menu::~Menu() {
  // The listener's handlers capture a bare this, so it must leave the dispatcher before the menu
  // goes.
  if (listener_ && listener_->isRegistered()) Director::instance().events().remove(listener_.get());
}

bool Menu::init() {
  if (!Node::init()) return false;
  setIgnoresAnchorForPosition(true);
  setContentSize(Director::instance().winSize());
  return true;
}

bool Menu::init(const std::vector<MenuItem*>& items) {
  if (!init()) return false;
  for (MenuItem* item : items)
    if (item) addChild(item);
  return true;
}

// Walks the children from last to first, so where items overlap the later child wins. Hidden and
// disabled items are passed over and do not block an item behind them.
MenuItem* Menu::itemAt(const Point& world) const {
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
  }
  return nullptr;
}

void Menu::onEnter() {
  Node::onEnter();
  // Entering again with a listener still registered must not add a second one.
  if (listener_ && listener_->isRegistered()) return;
  listener_ = TouchListener::create();
  listener_->setSwallows(true);
  listener_->onBegan = [this](Touch& t) {
    // While an item is held, a further touch is refused, so one touch at a time owns the
    // selection.
    if (!enabled_ || selected_ || !isShownOnScreen()) return false;
    selected_ = itemAt(t.location);
    if (!selected_) return false;
    selected_->selected();
    return true;
  };
  listener_->onMoved = [this](Touch& t) {
    MenuItem* now = itemAt(t.location);
    // Without this check, every small move inside the item would unselect and reselect it.
    if (now == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = now;
    if (selected_) selected_->selected();
  };
  listener_->onEnded = [this](Touch&) {
    // The callback may remove the menu or the item, so both are retained. selected_ is cleared
    // before activate so that the callback already finds the menu idle and able to take a new
    // press.
    Retained<Menu> keep(this);
    MenuItem* item = selected_;
    selected_ = nullptr;
    if (!item) return;
    Retained<MenuItem> keepItem(item);
    item->unselected();
    item->activate();
  };
  listener_->onCancelled = [this](Touch&) {
    if (selected_) selected_->unselected();
    selected_ = nullptr;
  };
  Director::instance().events().addForNode(listener_.get(), this);
}

void Menu::alignItemsVertically(float padding) {
  // Starting at -padding cancels the one gap too many that the loop adds. Heights 20 and 30 with
  // padding 5 give 55, so y starts at 27.5 and the centres land at 17.5 and -12.5.
  float height = -padding;
  for (Node* c : children()) height += c->contentSize().height * c->scaleY() + padding;
  float y = height / 2;
  for (Node* c : children()) {
    const float h = c->contentSize().height * c->scaleY();
    c->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  float width = -padding;
  for (Node* c : children()) width += c->contentSize().width * c->scaleX() + padding;
  // Widths 40 and 60 with padding 10 total 110, so x starts at -55 and the centres land at -35 and
  // 25.
  float x = -width / 2;
  for (Node* c : children()) {
    const float w = c->contentSize().width * c->scaleX();
    c->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

void Menu::describe(DumpLine& line) const {
  Node::describe(line);
  if (!enabled_) line.flag("disabled");
}

}  // namespace engine
