#pragma once
// The box in which the player types the password of a locked room: a title, a masked
// input, Cancel (tag 23) and OK (tag 24). The lobby opens it as a sub-view, routes both
// buttons to its own handler and reads the typed text when OK is released. It swallows
// every touch, so nothing beneath it can be tapped while it is open.
//
// The typed text is a secret: it is never logged, and it is wiped when a new entry starts
// and when the box goes. UI thread only.
#include <cstddef>
#include <string>

#include "net/KernelTypes.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class PasswordBox : public engine::Layer {
 public:
  enum { TAG_CANCEL = 23, TAG_OK = 24 };
  // The longest password the room takes, in UTF-16 units.
  static constexpr size_t kMaxPasswordUnits = 32;
  static constexpr float kScaleInSeconds = 0.3f;
  static constexpr std::uint8_t kOpenedOpacity = 125;

  static PasswordBox* create(short type);
  ~PasswordBox() override;
  virtual bool init(short type);

  void SetTitle(const char* title);
  // Both buttons' touches go to target's member; it tells them apart by tag.
  template <class T>
  void SetBenCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    SetBenCallBack([target, member](engine::Object* sender, engine::ui::TouchEvent event) {
      (target->*member)(sender, event);
    });
  }
  void SetBenCallBack(const engine::ui::TouchHandler& handler);
  void textFieldCallBack(engine::Object* sender, engine::ui::TextFieldEvent event);

  // The typed text (UTF-8).
  const std::string& password() const { return m_strPassword; }
  // The typed text as the room takes it: UTF-16, at most kMaxPasswordUnits units cut at
  // a whole character, terminated. Returns the units written.
  size_t copyPassword(TCHAR (&out)[kMaxPasswordUnits + 1]) const;
  short type() const { return m_nType; }
  engine::ui::TextField* input() const { return m_pInput; }
  const char* kindName() const override { return "PasswordBox"; }

 private:
  using engine::Layer::init;
  // Takes the input's text as the password, wiping what it held.
  void takeInput();

  short m_nType = 0;
  engine::ui::Button* m_pCancel = nullptr;
  engine::ui::Button* m_pOk = nullptr;
  engine::ui::Text* m_pTitle = nullptr;
  engine::ui::TextField* m_pInput = nullptr;
  std::string m_strPassword;
};
