/*
 * Holds a line of typed text and tracks, in the static focused_, the one field that owns the
 * keyboard. attach and detach move that ownership, while insertText and deleteBackward edit text_
 * whether or not the field is focused. An edit builds a new string, swaps it in, hands the old one
 * to wipeIfSecret, measures again and only then fires, so the handler sees the finished state.
 */
#include "platform/engine/ui/TextField.h"

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/TextMetrics.h"

namespace engine::ui {

TextField* TextField::focused_ = nullptr;

TextField* TextField::create() { return createAndInit<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& font,
                             float fontSize) {
  TextField* f = create();
  f->placeholder_ = placeholder;
  f->font_ = font;
  f->fontSize_ = fontSize;
  f->relayout();
  return f;
}

TextField::~TextField() {
  // focused_ is a raw pointer, so a dying owner has to clear it.
  if (focused_ == this) focused_ = nullptr;
  wipeIfSecret(text_);
}

void TextField::wipeIfSecret(std::string& text) const {
  // A masked field holds a secret: its bytes do not outlive their use.
  if (!password_) return;
  // Writing through volatile stops the compiler from dropping stores to a string that is about to
  // be discarded.
  volatile char* bytes = text.empty() ? nullptr : &text[0];
  for (std::size_t i = 0; bytes && i < text.size(); ++i) bytes[i] = 0;
}

bool TextField::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

// Cuts silently to the maximum length and fires no event; only keyboard edits report Insert and
// Delete.
void TextField::setText(const std::string& text) {
  std::string next = maxLengthOn_ ? metrics::firstCharacters(text, static_cast<std::size_t>(maxLength_)) : text;
  text_.swap(next);
  wipeIfSecret(next);
  relayout();
}

std::string TextField::shownText() const {
  if (text_.empty()) return placeholder_;
  // Counts characters, not bytes: "né" is three bytes but shows two mask characters.
  if (password_) return std::string(metrics::characterCount(text_), mask_);
  return text_;
}

void TextField::relayout() { adaptSizeToImage(metrics::measure(shownText(), fontSize_)); }

void TextField::fire(TextFieldEvent e) {
  if (!events_) return;
  // The handler may replace events_ or release the field while it runs, so both the function and
  // the sender are kept alive for the call.
  Handler h = events_;
  Retained<TextField> keep(this);
  h(this, e);
}

void TextField::attach() {
  if (focused_ == this) {
    // Tapping the field again starts a new entry for its owner all the same.
    fire(TextFieldEvent::Attach);
    return;
  }
  // The old owner hears Detach before this field hears Attach.
  if (focused_) focused_->detach();
  focused_ = this;
  fire(TextFieldEvent::Attach);
}

void TextField::detach() {
  if (focused_ != this) return;
  focused_ = nullptr;
  fire(TextFieldEvent::Detach);
}

bool TextField::insertText(const std::string& utf8) {
  std::string add = utf8;
  if (maxLengthOn_) {
    const std::size_t have = metrics::characterCount(text_);
    // With a limit of 10 and 8 characters present, 2 more fit. A text already over a lowered limit
    // gives 0, where the unsigned subtraction would wrap to a huge number.
    const std::size_t room =
        have >= static_cast<std::size_t>(maxLength_) ? 0 : static_cast<std::size_t>(maxLength_) - have;
    add = metrics::firstCharacters(add, room);
  }
  if (add.empty()) return false;
  // A new buffer, so a masked field's old one can be wiped rather than left behind by
  // the string's growth.
  std::string next = text_ + add;
  text_.swap(next);
  wipeIfSecret(next);
  wipeIfSecret(add);
  relayout();
  fire(TextFieldEvent::Insert);
  return true;
}

bool TextField::deleteBackward() {
  if (text_.empty()) return false;
  std::string next = metrics::dropLastCharacter(text_);
  text_.swap(next);
  wipeIfSecret(next);
  relayout();
  fire(TextFieldEvent::Delete);
  return true;
}

void TextField::onPressReleased(Touch&, bool inside) {
  if (inside) attach();
}

void TextField::onExit() {
  // Leaving the stage gives up the keyboard without a Detach event.
  if (focused_ == this) focused_ = nullptr;
  Widget::onExit();
}

void TextField::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  auto* f = static_cast<TextField*>(to);
  f->text_ = text_;
  f->placeholder_ = placeholder_;
  f->font_ = font_;
  f->fontSize_ = fontSize_;
  f->hAlign_ = hAlign_;
  f->vAlign_ = vAlign_;
  f->textColor_ = textColor_;
  f->placeholderColor_ = placeholderColor_;
  f->maxLengthOn_ = maxLengthOn_;
  f->maxLength_ = maxLength_;
  f->password_ = password_;
  f->mask_ = mask_;
  f->events_ = events_;
}

void TextField::describe(DumpLine& line) const {
  Widget::describe(line);
  line.text("text", text_.empty() ? std::string() : shownText());
  if (!placeholder_.empty()) line.text("placeholder", placeholder_);
  if (isAttached()) line.flag("focused");
}

}  // namespace engine::ui
