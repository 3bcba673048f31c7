/*
 * Assembles a PopupLayer with title, text, callback and buttons, and leaves it off the stage; the
 * PopMsg overloads then add it to the caller's parent. Both overloads share buildMessageBox and
 * differ in the Cancel button and the z order.
 */
#include "ui/MessageBox.h"

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "ui/CommonRes.h"

namespace {

constexpr int kTitleFontSize = 25;
constexpr int kTextFontSize = 48;
constexpr int kMarginSide = 50;
constexpr int kMarginTop = 150;

}  // namespace

namespace ui {

PopupLayer* buildMessageBox(const char* background, const char* title, const char* message,
                            int fontSize, const PopupLayer::Callback& cb, int okTag) {
  PopupLayer* box = PopupLayer::create(background);
  if (!box) return nullptr;
  const engine::Director& director = engine::Director::instance();
  const engine::Point origin = director.visibleOrigin();
  // y grows upwards, so the top edge is the origin plus the height: origin (0, 0) and a visible
  // height of 720 give (0, 720).
  box->setPosition(origin.x, origin.y + director.visibleSize().height);
  box->setTitle(title, kTitleFontSize);
  box->setContentText(message, fontSize, kMarginSide, kMarginTop);
  box->setCallBackFunc(cb);
  ResMap& common = CommonRes::getInstance();
  box->addButton(common["okNormal"].c_str(), common["okPress"].c_str(), okTag);
  return box;
}

void addCancelButton(PopupLayer* box, int cancelTag) {
  if (!box) return;
  ResMap& common = CommonRes::getInstance();
  box->addButton(common["cancelNormal"].c_str(), common["cancelPress"].c_str(), cancelTag);
}

}  // namespace ui

CMessageBox* CMessageBox::getInstance() {
  // Created on the first call and kept until the program ends; it holds no data, so boxes do not
  // affect one another through it.
  static CMessageBox instance;
  return &instance;
}

PopupLayer* CMessageBox::PopMsg(engine::Node* parent, const char* title, const char* text,
                                const PopupLayer::Callback& cb, int okTag) {
  // Checked before building, so no box is made that would have nowhere to go.
  if (!parent) return nullptr;
  PopupLayer* box = ui::buildMessageBox(CommonRes::getInstance()["alertView"].c_str(), title, text,
                                        kTextFontSize, cb, okTag);
  if (box) parent->addChild(box, kOkZ);
  return box;
}

PopupLayer* CMessageBox::PopMsg(engine::Node* parent, const char* title, const char* text,
                                const PopupLayer::Callback& cb, int okTag, int cancelTag) {
  if (!parent) return nullptr;
  PopupLayer* box = ui::buildMessageBox(CommonRes::getInstance()["alertView"].c_str(), title, text,
                                        kTextFontSize, cb, okTag);
  // A null box passes through here unharmed, as addCancelButton returns at once; the check below
  // then skips addChild and the caller gets null.
  ui::addCancelButton(box, cancelTag);
  if (box) parent->addChild(box, kOkCancelZ);
  return box;
}
