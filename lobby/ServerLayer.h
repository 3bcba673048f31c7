#pragma once
// The customer-service panel: a modal board over the lobby with the contact picture and a
// close button (tag 3) whose handler is the owner's. The four contact buttons of its
// layout get their icons and stay hidden; the panel opens no channel and sends nothing.
#include "lobby/OwnedDialog.h"

class ServerLayer : public OwnedDialog {
 public:
  static constexpr int kCloseTag = 3;
  // How far the Cendral edition moves the close button from its place in the layout.
  static constexpr float kCendralCloseDx = -180;
  static constexpr float kCendralCloseDy = -100;

  // The scale is not used. Null when the layout cannot be read.
  static ServerLayer* create(float scale);
  bool init(float scale);
  // Reads the sender's tag on a release and does nothing else; nothing binds it.
  void btnCallback(engine::Object* sender, engine::ui::TouchEvent event);
  engine::ui::Widget* closeButton() const { return m_pCloseBtn; }
  void onButton(int tag) override;
  const char* kindName() const override { return "ServerLayer"; }

 private:
  using OwnedDialog::init;
  engine::ui::Widget* m_pCloseBtn = nullptr;
};
