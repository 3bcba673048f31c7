#pragma once
// A native-looking text box. A tap (touch released on it) starts editing: the box takes
// the keyboard (one box at a time) and its delegate hears "began". Typing goes through
// typeText / deleteBackward (the desktop host's keyboard and the screen probe call them):
// each call that changes the text tells "changed". finishEditing ends the edit: the
// delegate hears "ended", then "return" when the return key ended it.
//
// Input modes filter what the keyboard can type: numeric keeps digits, decimal digits and
// one point, phone digits and + * #; the others keep everything but line breaks (any
// keeps those too). The maximum length counts characters (0: none). The password flag
// only changes what is shown: dumps show one "*" per character, never the text.
#include <string>

#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class EditBox;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
  virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
  virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
  virtual void editBoxReturn(EditBox* box) = 0;
};

enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class InputFlag { None, Password, Sensitive, InitialCapsWord, InitialCapsSentence,
                       InitialCapsAll };
enum class ReturnType { Default, Done, Send, Search, Go };

class EditBox : public Widget {
 public:
  static EditBox* create(const Size& size, const std::string& background,
                         ImageKind kind = ImageKind::File);
  ~EditBox() override;
  bool init() override;
  bool init(const Size& size, const std::string& background, ImageKind kind);

  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  // What the box shows: the text, its mask, or the placeholder when empty.
  std::string shownText() const;
  void setPlaceholder(const std::string& t) { placeholder_ = t; }
  const std::string& placeholder() const { return placeholder_; }
  void setFont(const std::string& name, float size) {
    font_ = name;
    fontSize_ = size;
  }
  void setFontName(const std::string& name) { font_ = name; }
  void setFontSize(float size) { fontSize_ = size; }
  const std::string& fontName() const { return font_; }
  float fontSize() const { return fontSize_; }
  void setFontColor(const Color3& c) { fontColor_ = c; }
  const Color3& fontColor() const { return fontColor_; }
  void setPlaceholderFont(const std::string& name, float size) {
    placeholderFont_ = name;
    placeholderSize_ = size;
  }
  void setPlaceholderFontSize(float size) { placeholderSize_ = size; }
  float placeholderFontSize() const { return placeholderSize_; }
  void setPlaceholderFontColor(const Color3& c) { placeholderColor_ = c; }
  const Color3& placeholderFontColor() const { return placeholderColor_; }
  void setMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
  int maxLength() const { return maxLength_; }
  void setInputMode(InputMode m) { mode_ = m; }
  InputMode inputMode() const { return mode_; }
  void setInputFlag(InputFlag f) { flag_ = f; }
  InputFlag inputFlag() const { return flag_; }
  bool isPassword() const { return flag_ == InputFlag::Password; }
  void setReturnType(ReturnType r) { return_ = r; }
  ReturnType returnType() const { return return_; }
  const ImageSource& background() const { return background_; }

  void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
  EditBoxDelegate* delegate() const { return delegate_; }

  // The keyboard.
  void beginEditing();
  bool isEditing() const { return editing_ == this; }
  // Adds what the mode and the maximum length let through; false when nothing was added.
  bool typeText(const std::string& utf8);
  bool deleteBackward();
  void finishEditing(bool returnPressed);
  static EditBox* editing() { return editing_; }
  // Forgets the keyboard's owner without telling its delegate (resets).
  static void dropKeyboard() { editing_ = nullptr; }

  // Keeps only what the input mode lets the keyboard type.
  static std::string filterForMode(InputMode mode, const std::string& have,
                                   const std::string& utf8);

  const char* kindName() const override { return "EditBox"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override;
  void copyPropertiesTo(Widget* to) const override;
  void onPressReleased(Touch& touch, bool inside) override;
  void onExit() override;

 private:
  std::string text_, placeholder_, font_, placeholderFont_;
  float fontSize_ = 20, placeholderSize_ = 20;
  Color3 fontColor_, placeholderColor_;
  int maxLength_ = 0;
  InputMode mode_ = InputMode::SingleLine;
  InputFlag flag_ = InputFlag::None;
  ReturnType return_ = ReturnType::Default;
  ImageSource background_;
  EditBoxDelegate* delegate_ = nullptr;  // not owned: the dialog that holds the box
  static EditBox* editing_;
};

}  // namespace engine::ui
