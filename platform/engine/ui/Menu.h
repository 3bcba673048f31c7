#pragma once
// Menus of items. The menu covers the window (its lower-left corner on its position) and
// listens for touches on its node: a touch that begins on an enabled, shown item claims
// and swallows it and selects that item; moving off the item unselects it, moving onto
// another selects that one; releasing on a selected item unselects it and activates it
// (its callback gets the item). Items of a disabled menu take nothing.
#include <functional>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Texture.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Object* sender)>;
  static MenuItem* create(Callback callback = nullptr);
  bool init() override;
  bool init(Callback callback);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isSelected() const { return selected_; }
  // Overridable: the look while held, and back.
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  virtual void activate();
  void setCallback(Callback cb) { callback_ = std::move(cb); }

  const char* kindName() const override { return "MenuItem"; }
  void describe(DumpLine& line) const override;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An item shown by one of three images: normal, selected (while held) and disabled.
class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const std::string& disabled = std::string(),
                               Callback callback = nullptr, ImageKind kind = ImageKind::File);
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               Callback callback, ImageKind kind = ImageKind::File);
  bool init() override { return MenuItem::init(); }
  bool init(const ImageSource& normal, const ImageSource& selected, const ImageSource& disabled,
            Callback callback);

  void setNormalImage(const ImageSource& image);
  void setSelectedImage(const ImageSource& image) { selectedImage_ = image; }
  void setDisabledImage(const ImageSource& image) { disabledImage_ = image; }
  const ImageSource& normalImage() const { return normal_; }
  const ImageSource& selectedImage() const { return selectedImage_; }
  const ImageSource& disabledImage() const { return disabledImage_; }
  const ImageSource& shownImage() const;

  const char* kindName() const override { return "MenuItemImage"; }
  void describe(DumpLine& line) const override;

 private:
  ImageSource normal_, selectedImage_, disabledImage_;
};

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* create(const std::vector<MenuItem*>& items);
  ~Menu() override;
  bool init() override;
  bool init(const std::vector<MenuItem*>& items);

  void addItem(MenuItem* item, int z = 0) { addChild(item, z); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // Places the items in a centred column / row, `padding` apart, around (0, 0).
  void alignItemsVertically(float padding = 5);
  void alignItemsHorizontally(float padding = 5);
  // The item held down now, or null.
  MenuItem* selectedItem() const { return selected_; }

  void onEnter() override;
  const char* kindName() const override { return "Menu"; }
  void describe(DumpLine& line) const override;

 private:
  MenuItem* itemAt(const Point& world) const;
  Retained<TouchListener> listener_;
  MenuItem* selected_ = nullptr;
  bool enabled_ = true;
};

}  // namespace engine
