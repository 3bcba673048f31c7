#pragma once
// The overlay a player sees while waiting to be given a seat: the waiting picture in the
// middle of the screen and a button that leaves the room. It takes every touch, so the
// table beneath hears none. Nothing in the program makes one yet (the host scene shows
// the waiting picture by itself).
//
//   scene->addChild(WaitDistribute::create(), 50);
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class WaitDistribute : public engine::Layer {
 public:
  static constexpr int kPictureZ = 2;
  static constexpr int kButtonZ = 1;
  static const char* const kPicture;
  static const char* const kCloseNormal;
  static const char* const kClosePressed;

  // The overlay while one exists.
  static WaitDistribute* m_waitDistribute;

  static WaitDistribute* create();
  WaitDistribute();
  ~WaitDistribute() override;
  bool init() override;
  bool onTouchBegan(engine::Touch& touch) override;

  // The leave button: on its release the room closes and the overlay goes.
  void OnBtnCallBack(engine::Object* sender, engine::ui::TouchEvent type);
  void deleteView();

  engine::Sprite* picture() const { return m_pPicture; }
  engine::ui::Button* closeButton() const { return m_pClose; }
  const char* kindName() const override { return "WaitDistribute"; }

 private:
  engine::Sprite* m_pPicture = nullptr;    // a child: owned by the tree
  engine::ui::Button* m_pClose = nullptr;  // a child: owned by the tree
};
