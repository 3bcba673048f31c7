#pragma once
// The chat panel of every table view: the history of the lobby chat, an input line, the
// send, emotion and close buttons and the emotion picker. The view makes it in its init
// and keeps it hidden; it shows itself on "openChatGame" (the strip's tap), and the
// view's back key hides it again while it is shown.
//
//   m_pChat = NewChatGame::create();
//   m_pChat->setEmotionCallback([this](unsigned userId, engine::Node* face) { ... });
//   addChild(m_pChat, kChatPanelZ);
//
// Lines go out through the plaza's lobby chat and come back as its broadcast; marquee
// texts show as red rows under the "SystemPlacard" text and are not kept in the history.
#include <functional>
#include <string>

#include "app/NoticeRouter.h"
#include "games/common/ChatText.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class EditBox;
class ImageView;
class ListView;
}  // namespace ui
}  // namespace engine

class NewChatBqLayer;

class NewChatGame : public engine::Layer {
 public:
  // Shows a received face over the seat of that user (0: a line of the history).
  using EmotionCallback = std::function<void(unsigned int userId, engine::Node* face)>;

  static NewChatGame* create();
  bool init() override;

  void setEmotionCallback(EmotionCallback callback) { m_EmotionCallback = std::move(callback); }

  void OnOpenChatGame(engine::Object* object);
  void onSendMsg(engine::Object* sender, engine::ui::TouchEvent event);
  void onEmotionSwitch(engine::Object* sender, engine::ui::TouchEvent event);
  void onClose(engine::Object* sender, engine::ui::TouchEvent event);
  void updateChatMessage(engine::CustomEvent& event);
  void updateMarqueeMessage(engine::CustomEvent& event);

  // One history row; `system` rows (the marquee's) are red.
  engine::ui::Widget* MakeMessageCell(const std::string& name, unsigned int userId, unsigned short unused,
                                      const std::string& text, bool system = false);
  void initChatMessage();
  void delayFreshList();
  void chTalvorSkin() {}

  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;

  engine::ui::ListView* historyList() const { return m_pList; }
  engine::ui::EditBox* input() const { return m_pInput; }
  engine::ui::Button* sendButton() const { return m_pSend; }
  engine::ui::Button* emotionButton() const { return m_pEmotion; }
  engine::ui::Button* closeButton() const { return m_pClose; }
  NewChatBqLayer* picker() const { return m_pPicker; }

  const char* kindName() const override { return "NewChatGame"; }

 private:
  void loadUI();
  void onfreshList(float dt);
  // Pushes a row 0.05 s later, as every update of the list is deferred.
  void pushRowLater(const std::string& name, unsigned int userId, const std::string& text, bool system);
  void hidePanel();

  engine::ui::ImageView* m_pBackground = nullptr;
  engine::ui::ListView* m_pList = nullptr;
  engine::ui::EditBox* m_pInput = nullptr;
  engine::ui::Button* m_pSend = nullptr;
  engine::ui::Button* m_pEmotion = nullptr;
  NewChatBqLayer* m_pPicker = nullptr;
  engine::ui::Button* m_pClose = nullptr;
  EmotionCallback m_EmotionCallback;
  chat::EventHook m_MarqueeListener;
  chat::EventHook m_ChatListener;
  notice::Router m_OpenChat{this, notice::kOpenChatGame};
};
