/*
 * Implements widgets that keep a value, change it by touch or setter, and write it into scene
 * dumps. The press hooks called by Widget lead here: a release flips the check box, while a press
 * or move places the slider and reports the new percent. Loading images sizes the widget from its
 * main image unless a size was fixed. Cloning first runs Widget's copy and then adds the images
 * and the value.
 */
#include "platform/engine/ui/ValueWidgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Sprite.h"

namespace engine::ui {

// --- CheckBox

CheckBox* CheckBox::create() { return createAndInit<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           ImageKind kind) {
  CheckBox* c = create();
  Images images;
  images.background = ImageSource(background, kind);
  images.cross = ImageSource(cross, kind);
  c->loadTextures(images);
  return c;
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void CheckBox::loadTextures(const Images& images) {
  images_ = images;
  adaptSizeToImage(imageSize(images_.background));
  // These sizes are dropped, since only the background sizes the widget; the calls still look each
  // image up now, and an empty source just gives zero.
  for (const ImageSource* s : {&images_.backgroundSelected, &images_.cross,
                               &images_.backgroundDisabled, &images_.crossDisabled})
    imageSize(*s);
}

void CheckBox::onPressReleased(Touch&, bool inside) {
  if (!inside) return;
  // The state flips before the handler runs, so isSelected() read inside it agrees with the event:
  // an unselected box becomes true and sends Selected.
  selected_ = !selected_;
  if (handler_) {
    // Calling a copy keeps the running callable alive if it replaces the handler on this box.
    Handler h = handler_;
    h(this, selected_ ? CheckBoxEvent::Selected : CheckBoxEvent::Unselected);
  }
}

void CheckBox::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  auto* c = static_cast<CheckBox*>(to);
  // Assigned directly instead of through loadTextures(), so the size already copied by the base
  // stays as it is.
  c->images_ = images_;
  c->selected_ = selected_;
  c->handler_ = handler_;
}

void CheckBox::describe(DumpLine& line) const {
  Widget::describe(line);
  describeImage(line, "image", images_.background);
  if (selected_) line.flag("selected");
}

// --- Slider

Slider* Slider::create() { return createAndInit<Slider>(); }

bool Slider::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Slider::loadTextures(const Images& images) {
  images_ = images;
  adaptSizeToImage(imageSize(images_.bar));
  for (const ImageSource* s :
       {&images_.progress, &images_.ballNormal, &images_.ballPressed, &images_.ballDisabled})
    imageSize(*s);
}

void Slider::setPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

void Slider::slideTo(const Point& world) {
  const float w = contentSize().width;
  // A slider without width has no scale to divide by, so the percent stays and the handler is not
  // called.
  if (w <= 0) return;
  const Point local = toLocal(world);
  // With a width of 200, a touch at local x 50 gives 25, and one at 250 is clamped to 1.0 and
  // gives 100.
  const int p = static_cast<int>(std::lround(std::clamp(local.x / w, 0.0f, 1.0f) * 100));
  percent_ = p;
  // Runs for every touch step, even when the rounded percent has not changed.
  if (handler_) {
    Handler h = handler_;
    h(this, SliderEvent::PercentChanged);
  }
}

bool Slider::onPressBegan(Touch& touch) {
  // Widget fires Began only after this hook returns, so the slide handler hears the new percent
  // before the touch handler hears the press.
  slideTo(touch.location);
  return true;
}

void Slider::onPressMoved(Touch& touch) { slideTo(touch.location); }

void Slider::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  auto* s = static_cast<Slider*>(to);
  s->images_ = images_;
  s->percent_ = percent_;
  s->handler_ = handler_;
}

void Slider::describe(DumpLine& line) const {
  Widget::describe(line);
  describeImage(line, "image", images_.bar);
  line.integer("percent", percent_);
}

// --- LoadingBar

LoadingBar* LoadingBar::create() { return createAndInit<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& image, float percent, ImageKind kind) {
  LoadingBar* b = create();
  b->loadTexture(image, kind);
  b->setPercent(percent);
  return b;
}

bool LoadingBar::init() { return Widget::init(); }

void LoadingBar::loadTexture(const std::string& name, ImageKind kind) {
  image_ = ImageSource(name, kind);
  adaptSizeToImage(imageSize(image_));
}

void LoadingBar::setPercent(float percent) {
  // NaN fails both comparisons in std::clamp and would come out unchanged, so it is turned into 0
  // first.
  if (std::isnan(percent)) percent = 0;
  percent_ = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  auto* b = static_cast<LoadingBar*>(to);
  b->image_ = image_;
  b->percent_ = percent_;
  b->direction_ = direction_;
  b->scale9_ = scale9_;
}

void LoadingBar::describe(DumpLine& line) const {
  Widget::describe(line);
  describeImage(line, "image", image_);
  line.number("percent", percent_);
}

}  // namespace engine::ui
