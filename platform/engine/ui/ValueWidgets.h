/*
 * Declares Widget subclasses whose value is plain state that clones carry along and dumps show.
 * The check box and the slider take input through the protected press hooks that Widget calls,
 * then report through a typed handler separate from the general touch handler. The loading bar has
 * no such hook and changes only through its setters. Setting a value from code does not call the
 * typed handlers.
 */
#pragma once
// Widgets that hold a value: a check box (selected or not), a slider (0-100 %) and a
// loading bar (0-100 %).
#include <functional>

#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

// Selected is 0 and Unselected is 1, so an event cast to bool reads as the opposite of
// isSelected().
enum class CheckBoxEvent : int { Selected = 0, Unselected = 1 };

// A tap (touch released on it) flips the state and tells the handler; setSelected does
// not.
class CheckBox : public Widget {
 public:
  using Handler = std::function<void(Object* sender, CheckBoxEvent event)>;
  // The background gives the widget its size. The two-name create() fills only background and
  // cross, leaving the others as empty sources.
  struct Images {
    ImageSource background, backgroundSelected, cross, backgroundDisabled, crossDisabled;
  };

  static CheckBox* create();
  static CheckBox* create(const std::string& background, const std::string& cross,
                          ImageKind kind = ImageKind::File);
  bool init() override;

  // Replaces the whole set: an image left out of the argument becomes empty and does not keep its
  // earlier value.
  void loadTextures(const Images& images);
  const Images& images() const { return images_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool on) { selected_ = on; }

  void setCheckHandler(Handler h) { handler_ = std::move(h); }
  // The target is held as a bare pointer and not retained, so it must outlive this handler and the
  // copies of it that clones receive.
  template <class T>
  void setCheckHandler(T* target, void (T::*member)(Object*, CheckBoxEvent)) {
    handler_ = [target, member](Object* s, CheckBoxEvent e) { (target->*member)(s, e); };
  }

  const char* kindName() const override { return "CheckBox"; }
  void describe(DumpLine& line) const override;

 protected:
  // clone() passes this instance to copyPropertiesTo(), whose static_cast relies on it being a
  // CheckBox; a subclass needs its own override to clone as its own type.
  Widget* createCloneInstance() const override { return CheckBox::create(); }
  void copyPropertiesTo(Widget* to) const override;
  // Inside is judged where the finger lifts, so dragging off and back on still flips the box.
  void onPressReleased(Touch& touch, bool inside) override;

 private:
  Images images_;
  bool selected_ = false;
  Handler handler_;
};

enum class SliderEvent : int { PercentChanged = 0 };

// Touching or dragging along the bar sets the percent from the finger's place on it (in
// the slider's own space, so a rotated slider works the same).
class Slider : public Widget {
 public:
  using Handler = std::function<void(Object* sender, SliderEvent event)>;
  // The bar gives the widget its size, and with it the width over which the percent is measured.
  struct Images {
    ImageSource bar, progress, ballNormal, ballPressed, ballDisabled;
  };

  static Slider* create();
  bool init() override;

  void loadTextures(const Images& images);
  const Images& images() const { return images_; }
  int percent() const { return percent_; }
  // Out-of-range values are clamped: 130 is stored as 100 and -5 as 0.
  void setPercent(int percent);
  int maxPercent() const { return 100; }

  void setSlideHandler(Handler h) { handler_ = std::move(h); }
  template <class T>
  void setSlideHandler(T* target, void (T::*member)(Object*, SliderEvent)) {
    handler_ = [target, member](Object* s, SliderEvent e) { (target->*member)(s, e); };
  }

  const char* kindName() const override { return "Slider"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return Slider::create(); }
  void copyPropertiesTo(Widget* to) const override;
  bool onPressBegan(Touch& touch) override;
  // Keeps sliding after the finger leaves the widget; a place beyond either end counts as that
  // end.
  void onPressMoved(Touch& touch) override;

 private:
  void slideTo(const Point& world);
  Images images_;
  int percent_ = 0;
  Handler handler_;
};

// A bar that only displays: touch starts off and there is no value handler. Its percent is a
// float, so 33.5 is kept, where Slider holds whole numbers.
class LoadingBar : public Widget {
 public:
  enum class Direction { Left, Right };  // the side it fills from

  static LoadingBar* create();
  static LoadingBar* create(const std::string& image, float percent = 0,
                            ImageKind kind = ImageKind::File);
  bool init() override;

  void loadTexture(const std::string& name, ImageKind kind = ImageKind::File);
  const ImageSource& image() const { return image_; }
  float percent() const { return percent_; }
  // Clamps to 0-100 and takes NaN as 0.
  void setPercent(float percent);
  Direction direction() const { return direction_; }
  void setDirection(Direction d) { direction_ = d; }
  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }

  const char* kindName() const override { return "LoadingBar"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return LoadingBar::create(); }
  void copyPropertiesTo(Widget* to) const override;

 private:
  ImageSource image_;
  float percent_ = 0;
  Direction direction_ = Direction::Left;
  bool scale9_ = false;
};

}  // namespace engine::ui
