#pragma once
// The emotion picker of both chats: 20 face buttons in two rows of ten on their board. A
// tap sends the face at once as a lobby chat line ("[f 7]"); the own line coming back
// shows it.
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ImageView;
}  // namespace engine::ui

class NewChatBqLayer : public engine::Layer {
 public:
  static NewChatBqLayer* create();
  bool init() override;

  // The lobby chat sets its mode; sending does not depend on it.
  void setChatModeType(int mode) { m_nChatModeType = mode; }
  int chatModeType() const { return m_nChatModeType; }

  void onBtnFace(engine::Object* sender, engine::ui::TouchEvent event);

  // Tags 500 + i for face i + 1.
  static constexpr int kFirstFaceTag = 500;

  engine::ui::ImageView* background() const { return m_pBackground; }
  engine::ui::Button* faceButton(int face) const;

  const char* kindName() const override { return "NewChatBqLayer"; }

 private:
  engine::ui::ImageView* m_pBackground = nullptr;
  engine::ui::Button* m_pFaces[20] = {};
  int m_nChatModeType = 2;
};
