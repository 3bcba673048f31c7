#pragma once
// A one-line input widget drawn as text. Tapping it (touch released on it) gives it the
// keyboard; the keyboard's typing arrives through insertText / deleteBackward, which the
// desktop host and the screen probe call. Its handler hears
//   0 attach (gained the keyboard), 1 detach, 2 insert, 3 delete
// as (sender, event). A maximum length, when switched on, counts characters; a password
// field shows one mask character per character (dumps show the mask, never the text).
#include <functional>
#include <string>

#include "platform/engine/ui/TextMetrics.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

enum class TextFieldEvent : int { Attach = 0, Detach = 1, Insert = 2, Delete = 3 };

class TextField : public Widget {
 public:
  using Handler = std::function<void(Object* sender, TextFieldEvent event)>;

  static TextField* create();
  static TextField* create(const std::string& placeholder, const std::string& font,
                           float fontSize);
  ~TextField() override;
  bool init() override;

  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  // What the field shows: the text, its mask, or the placeholder when empty.
  std::string shownText() const;
  void setPlaceholder(const std::string& text) { placeholder_ = text; }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholderColor(const Color4& c) { placeholderColor_ = c; }
  const Color4& placeholderColor() const { return placeholderColor_; }
  void setTextColor(const Color4& c) { textColor_ = c; }
  const Color4& textColor() const { return textColor_; }
  void setFontName(const std::string& f) { font_ = f; }
  const std::string& fontName() const { return font_; }
  void setFontSize(float s) { fontSize_ = s; }
  float fontSize() const { return fontSize_; }
  // Where the text sits in the field (left and centred by default).
  void setTextHorizontalAlignment(HAlign h) { hAlign_ = h; }
  void setTextVerticalAlignment(VAlign v) { vAlign_ = v; }
  HAlign textHorizontalAlignment() const { return hAlign_; }
  VAlign textVerticalAlignment() const { return vAlign_; }

  void setMaxLengthEnabled(bool on) { maxLengthOn_ = on; }
  bool isMaxLengthEnabled() const { return maxLengthOn_; }
  void setMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
  int maxLength() const { return maxLength_; }
  void setPasswordEnabled(bool on) { password_ = on; }
  bool isPasswordEnabled() const { return password_; }
  void setPasswordChar(char c) { mask_ = c; }

  void setEventHandler(Handler h) { events_ = std::move(h); }
  template <class T>
  void setEventHandler(T* target, void (T::*member)(Object*, TextFieldEvent)) {
    events_ = [target, member](Object* s, TextFieldEvent e) { (target->*member)(s, e); };
  }

  // The keyboard.
  void attach();
  void detach();
  bool isAttached() const { return focused_ == this; }
  // Appends what fits under the maximum length; false when nothing was added.
  bool insertText(const std::string& utf8);
  // Removes the last character; false when empty.
  bool deleteBackward();
  static TextField* focused() { return focused_; }
  // Forgets the keyboard's owner without telling anyone (resets).
  static void dropFocus() { focused_ = nullptr; }

  const char* kindName() const override { return "TextField"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return TextField::create(); }
  void copyPropertiesTo(Widget* to) const override;
  void onPressReleased(Touch& touch, bool inside) override;
  void onExit() override;

 private:
  void fire(TextFieldEvent e);
  void relayout();
  void wipeIfSecret(std::string& text) const;

  std::string text_, placeholder_, font_;
  float fontSize_ = 20;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Center;
  Color4 textColor_, placeholderColor_;
  bool maxLengthOn_ = false;
  int maxLength_ = 10;
  bool password_ = false;
  char mask_ = '*';
  Handler events_;
  static TextField* focused_;
};

}  // namespace engine::ui
