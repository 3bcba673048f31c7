#pragma once
// The card with a table player's details, opened by a tap on a head at a table. There is
// at most one: getInstance(chair) makes it when needed and fills it for the user at that
// chair; the view adds it to one of its nodes. The close button, a new round and the
// view's end remove it through destoryInstance(); a card that goes with its parent is
// forgotten too.
//
//   GameUserMessage* card = GameUserMessage::getInstance(chair);
//   if (!card->parent()) addChild(card, 50);
//
// UI thread. The user is read by copy, under the room's lock, from the current game's
// client kernel.
#include <string>

#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class ClippingNode;
namespace ui {
class ImageView;
class Text;
class TextField;
}  // namespace ui
}  // namespace engine

class GameUserMessage : public engine::Layer {
 public:
  static constexpr int kCloseTag = 95;
  static constexpr int kFaceTag = 1;
  static constexpr int kTextFieldTag = 206;
  // The face value of a user whose own picture is shown.
  static constexpr unsigned short kCustomFace = 0xFFFF;
  static constexpr float kScale = 0.8f;

  // The card, made when there is none, filled for the user at the chair; unchanged when
  // the chair is empty or no game is running.
  static GameUserMessage* getInstance(unsigned short wChairID);
  // Removes the card from its parent; nothing when there is none.
  static void destoryInstance();
  static GameUserMessage* create();

  ~GameUserMessage() override;
  bool init() override;

  // An empty nickname clears the card.
  void setRecordValue(unsigned short wFaceID, const char* pszNickName, unsigned int dwGameID, unsigned int dwUserID,
                      unsigned char cbVipLevel, long long lScore, long long lGrade, unsigned int dwWinCount,
                      unsigned int dwLostCount, unsigned int dwDrawCount, unsigned int dwFleeCount);
  void onClose(engine::Object* sender, engine::ui::TouchEvent event);
  // An outside handler of the close button, in place of onClose.
  template <class T>
  void onCallback(T* target, void (T::*handler)(engine::Object*, engine::ui::TouchEvent)) {
    if (m_pCloseButton) m_pCloseButton->setTouchHandler(target, handler);
  }

  // What the card shows (tests and the host's pictures).
  engine::ClippingNode* head() const { return m_pHead; }
  engine::ui::ImageView* faceImage() const { return m_pFaceImage; }
  engine::ui::ImageView* vipImage() const { return m_pVipImage; }
  const char* kindName() const override { return "GameUserMessage"; }

  static inline GameUserMessage* m_gameUserMsg = nullptr;

 private:
  void ApplyEditionLayout();
  void ClearCard();

  engine::ui::Widget* m_pRoot = nullptr;
  engine::ui::Widget* m_pCloseButton = nullptr;
  engine::ClippingNode* m_pHead = nullptr;
  engine::ui::ImageView* m_pFaceImage = nullptr;
  engine::ui::Text* m_pNickName = nullptr;   // "UserNameText"
  engine::ui::Text* m_pGameID = nullptr;     // "UIDDataLab"
  engine::ui::Text* m_pScore = nullptr;      // "UserMoney"
  engine::ui::ImageView* m_pVipImage = nullptr;  // "vipImg"
  engine::ui::Text* m_pMaxWin = nullptr;     // "max_win_text"
  engine::ui::Text* m_pTreasure = nullptr;   // "max_treasure_text"
  engine::ui::Text* m_pRecord = nullptr;     // "performance_text"
  engine::ui::Text* m_pWinRate = nullptr;    // "success_values_text"
  engine::ui::TextField* m_pTextField = nullptr;  // tag 206
  engine::ui::Widget* m_pNickIcon = nullptr;      // "Image_148"
  engine::ui::Text* m_pScoreSecond = nullptr;     // "UserMoney_0"
};
