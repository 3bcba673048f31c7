/*
 * Edits text for one box at a time, with a static pointer naming the box that owns the keyboard.
 * Typed text passes the mode filter, then the length limit, and is appended before the delegate
 * hears of it; setText applies the limit but neither filters nor notifies. The box retains itself
 * around delegate calls, since a delegate may remove it.
 */
#include "platform/engine/ui/EditBox.h"

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextMetrics.h"

namespace engine::ui {

// Not an owning pointer: the destructor and onExit clear it, so it does not outlive its box.
EditBox* EditBox::editing_ = nullptr;

EditBox* EditBox::create(const Size& size, const std::string& background, ImageKind kind) {
  return createAndInit<EditBox>(size, background, kind);
}

EditBox::~EditBox() {
  if (editing_ == this) editing_ = nullptr;
}

bool EditBox::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

bool EditBox::init(const Size& size, const std::string& background, ImageKind kind) {
  if (!init()) return false;
  background_ = ImageSource(background, kind);
  imageSize(background_);
  setSize(size);
  return true;
}

Widget* EditBox::createCloneInstance() const { return createAndInit<EditBox>(); }

std::string EditBox::filterForMode(InputMode mode, const std::string& have,
                                   const std::string& utf8) {
  std::string out;
  // A point already in the text blocks a second one: with "1.5" in the box, typing ".2a" adds just
  // "2".
  bool point = have.find('.') != std::string::npos;
  // Going byte by byte does not split UTF-8 characters, because the bytes of a multi-byte
  // character never equal an ASCII digit, sign or line break.
  for (char c : utf8) {
    const bool digit = c >= '0' && c <= '9';
    switch (mode) {
      case InputMode::Numeric:
        if (digit) out += c;
        break;
      case InputMode::Decimal:
        if (digit || (c == '.' && !point)) {
          point = point || c == '.';
          out += c;
        }
        break;
      case InputMode::PhoneNumber:
        if (digit || c == '+' || c == '*' || c == '#') out += c;
        break;
      case InputMode::Any:
        out += c;
        break;
      default:
        if (c != '\n' && c != '\r') out += c;
        break;
    }
  }
  return out;
}

void EditBox::setText(const std::string& text) {
  text_ = maxLength_ > 0 ? metrics::firstCharacters(text, static_cast<std::size_t>(maxLength_))
                         : text;
}

std::string EditBox::shownText() const {
  if (text_.empty()) return placeholder_;
  // Counts characters, not bytes, so an accented letter gives one star.
  if (isPassword()) return std::string(metrics::characterCount(text_), '*');
  return text_;
}

void EditBox::beginEditing() {
  if (editing_ == this) return;
  // The previous box ends first, without a return event. Were editing_ moved before this,
  // finishEditing would see another owner and leave without telling the delegate.
  if (editing_) editing_->finishEditing(false);
  editing_ = this;
  Retained<EditBox> keep(this);
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

bool EditBox::typeText(const std::string& utf8) {
  std::string add = filterForMode(mode_, text_, utf8);
  if (maxLength_ > 0) {
    const std::size_t have = metrics::characterCount(text_);
    const std::size_t cap = static_cast<std::size_t>(maxLength_);
    // With a limit of 5 and "abc" present, typing "defg" adds "de". The comparison keeps the
    // unsigned subtraction from wrapping when the limit was lowered below the present length.
    add = metrics::firstCharacters(add, have >= cap ? 0 : cap - have);
  }
  if (add.empty()) return false;
  text_ += add;
  Retained<EditBox> keep(this);
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
  return true;
}

bool EditBox::deleteBackward() {
  if (text_.empty()) return false;
  text_ = metrics::dropLastCharacter(text_);
  Retained<EditBox> keep(this);
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
  return true;
}

void EditBox::finishEditing(bool returnPressed) {
  if (editing_ != this) return;
  // Given up before the delegate is called, so the delegate can start editing another box and a
  // nested finishEditing returns at once.
  editing_ = nullptr;
  Retained<EditBox> keep(this);
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
  // The delegate is tested again because the call above may have cleared it.
  if (returnPressed && delegate_) delegate_->editBoxReturn(this);
}

void EditBox::onPressReleased(Touch&, bool inside) {
  if (inside) beginEditing();
}

void EditBox::onExit() {
  // Leaving the stage ends the edit silently: the delegate hears neither end nor return.
  if (editing_ == this) editing_ = nullptr;
  Widget::onExit();
}

void EditBox::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  auto* e = static_cast<EditBox*>(to);
  e->text_ = text_;
  e->placeholder_ = placeholder_;
  e->font_ = font_;
  e->placeholderFont_ = placeholderFont_;
  e->fontSize_ = fontSize_;
  e->placeholderSize_ = placeholderSize_;
  e->fontColor_ = fontColor_;
  e->placeholderColor_ = placeholderColor_;
  e->maxLength_ = maxLength_;
  e->mode_ = mode_;
  e->flag_ = flag_;
  e->return_ = return_;
  e->background_ = background_;
  e->delegate_ = delegate_;
}

void EditBox::describe(DumpLine& line) const {
  Widget::describe(line);
  describeImage(line, "image", background_);
  // Empty text is handled apart because shownText would give the placeholder, which has its own
  // entry below.
  line.text("text", text_.empty() ? std::string() : shownText());
  if (!placeholder_.empty()) line.text("placeholder", placeholder_);
  if (isEditing()) line.flag("editing");
}

}  // namespace engine::ui
