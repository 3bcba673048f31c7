#pragma once
// The lobby's public chat room. The normal edition shows a translucent strip of the
// latest lines in the lobby's lower left corner; editions 5 and 6 a chat button whose
// badge marks unseen lines. A tap opens the big view: the whole history, a text box, the
// emotion picker and the send button. Lines arrive as "Server_ChatMessage"; the history
// is the one the table's chat panel shares (OrvexUtility), so a view made later replays
// it.
//
//   addChild(LobbyChat::create(), kChatZ);   // the lobby scene, at z 78
#include <string>

#include "games/common/ChatText.h"
#include "platform/engine/ui/Panel.h"

namespace engine {
class Label;
namespace ui {
class Button;
class EditBox;
class ListView;
}  // namespace ui
}  // namespace engine

class NewChatBqLayer;

class LobbyChat : public engine::ui::Panel {
 public:
  // Big-view button tags.
  enum { kTagSend = 0, kTagEmotion = 1, kTagClose = 2 };

  static LobbyChat* create();
  // Builds the strip (or the button) and starts hearing the chat.
  bool init() override;

  void updateChatMessage(engine::CustomEvent& event);
  // Keeps a line in the history and shows it (the lobby scene's chat service calls it too).
  void updateChatData(const std::string& name, const std::string& text);
  void updateSmallChat(const std::string& name, const std::string& text);
  void updateBigChat(const std::string& name, const std::string& text);
  void addNewChatCell(const std::string& name, const std::string& text);
  void initSmallListViewItem();
  void initBigListViewItem();
  void setSmallListViewFreshList(float delay);
  void setBigListViewFreshList();
  void setSmallListViewVisible(bool visible);
  void setLayoutCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  void createBigView();
  void initBigListView();
  void showBigViewAction();
  void hideBigViewAction();
  void removeBigView();
  void bigViewCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  void createEmotionLayer();
  void removeEmotionLayer();
  void chTalvorSkin();
  void setCendralInterface();

  bool isSmallShowing() const { return m_bSmallShowing; }
  engine::ui::Panel* bigView() const { return m_pBigRoot; }
  engine::ui::ListView* smallList() const { return m_pSmallList; }
  engine::ui::ListView* bigList() const { return m_pBigList; }
  engine::ui::EditBox* textBox() const { return m_pTextBox; }
  engine::ui::Panel* board() const { return m_pBoard; }
  NewChatBqLayer* picker() const { return m_pEmotionLayer; }

  const char* kindName() const override { return "LobbyChat"; }

 private:
  void buildStrip();
  void buildButton(const engine::Point& at, const engine::Point& badgeAt);
  engine::ui::Button* addBoardButton(const std::string& normal, const std::string& hover,
                                     const std::string& disabled, const engine::Point& at, int tag);
  void trim(engine::ui::ListView* list);

  bool m_bSmallShowing = true;
  std::function<void()> m_Unused;
  engine::ui::Panel* m_pBigRoot = nullptr;
  engine::ui::ListView* m_pSmallList = nullptr;
  engine::ui::ListView* m_pBigList = nullptr;
  engine::ui::EditBox* m_pTextBox = nullptr;
  engine::ui::Panel* m_pBoard = nullptr;
  NewChatBqLayer* m_pEmotionLayer = nullptr;
  engine::ui::Button* m_pEmotionButton = nullptr;
  chat::EventHook m_ChatListener;
  engine::ui::Button* m_pCloseButton = nullptr;
  engine::ui::Button* m_pSendButton = nullptr;
  engine::Label* m_pSmallName = nullptr;
  engine::Label* m_pSmallText = nullptr;
  engine::Label* m_pBigName = nullptr;
  engine::Label* m_pBigText = nullptr;
};
