#pragma once
// One of the baccarat table's five seats: the head (an empty-seat button, or a player's
// face behind it), nickname, score and VIP mark of the player at a chair.
//
//   BaccaratUser* seat = BaccaratUser::create(0xFFFF, 2);   // the middle seat, empty
//   seat->onCallback(this, &CoBaccaratView::FaceIdBack);    // the head button's touches
//   seat->updateUserInfo(chair);
//   seat->setUserNick(name);
//   seat->setFaceID(faceId, userId, logonType);
#include <string>

#include "net/KernelTypes.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Text;
}  // namespace ui
}  // namespace engine

class BaccaratUser : public engine::Node {
 public:
  static constexpr WORD kNoChair = 0xFFFF;
  static constexpr WORD kSeatCount = 5;
  static constexpr int kTopVipIcon = 3;
  // Where the five seats stand on the side panel, left of the banker's side first.
  static const engine::Point CoUserPos[kSeatCount];

  // Null for a seat index of 5 or more.
  static BaccaratUser* create(WORD wChairID, WORD wSeatIndex);
  BaccaratUser(WORD wChairID, WORD wSeatIndex) : m_wChairID(wChairID), m_wSeatIndex(wSeatIndex) {}
  virtual bool init(WORD wSeatIndex);

  // The head button's touches go to the owner (which tells seats by the button's parent).
  void onCallback(engine::ui::TouchHandler handler);
  template <class T>
  void onCallback(T* target, void (T::*handler)(engine::Object*, engine::ui::TouchEvent)) {
    onCallback([target, handler](engine::Object* sender, engine::ui::TouchEvent event) {
      (target->*handler)(sender, event);
    });
  }

  // kNoChair empties the seat: only the empty-seat picture shows. Any other chair shows
  // the player's widgets over a transparent (still touchable) head button.
  void updateUserInfo(WORD wChairID);
  void setUserScore(SCORE lScore);
  void setUserNick(const std::string& nick);
  // 0 hides the mark; above 3 shows the third.
  void setVipIcon(int level);
  // A social-network player's downloaded picture when there is one, else the default
  // face. The face id itself draws nothing.
  void setFaceID(WORD wFaceID, DWORD dwUserID, int loginType);

  WORD getChairID() const { return m_wChairID; }
  WORD seatIndex() const { return m_wSeatIndex; }

  engine::ui::Button* headButton() const { return m_pHeadButton; }
  engine::ui::Text* scoreText() const { return m_pScore; }
  engine::ui::Text* nickText() const { return m_pNick; }
  engine::Sprite* faceSprite() const { return m_pFace; }
  engine::Sprite* vipSprite() const { return m_pVip; }
  engine::ClippingNode* faceClip() const { return m_pFaceClip; }
  engine::Sprite* nickBackground() const { return m_pNickBg; }
  const char* kindName() const override { return "BaccaratUser"; }

 private:
  using engine::Node::init;

  WORD m_wChairID;
  WORD m_wSeatIndex;
  engine::ui::Text* m_pScore = nullptr;
  engine::ui::Text* m_pNick = nullptr;
  engine::ui::Button* m_pHeadButton = nullptr;
  engine::Sprite* m_pFace = nullptr;
  engine::Sprite* m_pVip = nullptr;
  engine::ClippingNode* m_pFaceClip = nullptr;
  engine::Sprite* m_pNickBg = nullptr;
};
