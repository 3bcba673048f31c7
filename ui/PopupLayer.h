#pragma once
// The modal box of the whole program: a background, an optional title, a wrapped
// message and a row of buttons around the window centre, popping in with an elastic
// scale. Releasing a button calls the callback with it and closes the box.
//
//   PopupLayer* box = PopupLayer::create(CommonRes::getInstance()["alertView"].c_str());
//   box->setContentText(text.c_str(), 48, 50, 150);    // text is shown as given
//   box->setCallBackFunc([](engine::Object* b, engine::ui::TouchEvent) { ... });
//   box->addButton(okNormal, okPress, kOkTag);
//   scene->addChild(box, 999);
#include <string>

#include "ui/PopupLayerFather.h"

class PopupLayer : public PopupLayerFather {
 public:
  // The pop-up made last; null once any pop-up is destroyed. Back-key handlers use it to
  // close an open box first.
  static PopupLayer* popLayer;

  static PopupLayer* create();
  // With a picture background.
  static PopupLayer* create(const char* background);

  PopupLayer();
  ~PopupLayer() override;
  bool init() override;
  // Lays the box out and pops it in.
  void onEnter() override;
  void onExit() override;

  // Centred title in the default font, light grey.
  void setTitle(const char* title, int fontSize = 20);
  // The message, wrapped inside the box with `padding` left and right.
  void setContentText(const char* text, int fontSize = 20, int padding = 50,
                      int paddingTop = 100);
  void setCallBackFunc(const Callback& callback);
  // A button with a normal and a pressed picture; placed in the row when the box enters.
  bool addButton(const char* normalImage, const char* selectedImage, int tag = 0);
  // Acts on touch-ended only: callback, then the box removes itself.
  void buttonCallBack(engine::Object* sender, engine::ui::TouchEvent type);

  const std::string& backgroundPath() const { return m_strBgPath; }
  const char* kindName() const override { return "PopupLayer"; }

 private:
  std::string m_strBgPath;
};
