#pragma once
// Message boxes built on PopupLayer.
//
// CMessageBox is the older builder: it adds its box to a parent the caller names, OK only
// at z 98, OK and Cancel at z 99. The standard boxes of the program (OrvexUtility) are
// built by the same function and go on the running scene. Nothing calls CMessageBox yet.
//
//   CMessageBox::getInstance()->PopMsg(layer, "", text.c_str(), cb, kOkTag, kCancelTag);
#include "ui/PopupLayer.h"

namespace engine {
class Node;
}

namespace ui {

// A box of `background`, placed at the top-left corner of the visible area (it lays
// itself out when it enters), with the title at size 25, the message as given at
// `fontSize` (margins 50 and 150), the callback and an OK button; not on the stage yet.
// Null when the pop-up cannot be made.
PopupLayer* buildMessageBox(const char* background, const char* title, const char* message,
                            int fontSize, const PopupLayer::Callback& cb, int okTag);
// Adds the Cancel button, right of OK.
void addCancelButton(PopupLayer* box, int cancelTag);

}  // namespace ui

class CMessageBox {
 public:
  static constexpr int kOkZ = 98;
  static constexpr int kOkCancelZ = 99;

  static CMessageBox* getInstance();

  // The box on `parent`, or null without a parent (nothing is shown then).
  PopupLayer* PopMsg(engine::Node* parent, const char* title, const char* text,
                     const PopupLayer::Callback& cb, int okTag);
  PopupLayer* PopMsg(engine::Node* parent, const char* title, const char* text,
                     const PopupLayer::Callback& cb, int okTag, int cancelTag);

 private:
  CMessageBox() = default;
};
