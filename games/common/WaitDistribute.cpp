#include "games/common/WaitDistribute.h"

#include "app/GameRoom.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Sprite.h"

const char* const WaitDistribute::kPicture = "WaitDistribute/waitdistribute_ing.png";
const char* const WaitDistribute::kCloseNormal = "WaitDistribute/close_nor.png";
const char* const WaitDistribute::kClosePressed = "WaitDistribute/close_sel.png";

WaitDistribute* WaitDistribute::m_waitDistribute = nullptr;

namespace {

constexpr float kWidth = 1920;
constexpr float kHeight = 1080;
// The picture sits this far above the centre, the button this far below the picture.
constexpr float kPictureRaise = 80;
constexpr float kButtonDrop = 180;

}  // namespace

WaitDistribute* WaitDistribute::create() { return engine::createAndInit<WaitDistribute>(); }

WaitDistribute::WaitDistribute() { m_waitDistribute = this; }

WaitDistribute::~WaitDistribute() {
  if (m_waitDistribute == this) m_waitDistribute = nullptr;
}

bool WaitDistribute::init() {
  if (!Layer::init()) return false;
  setAnchor({0.5f, 0.5f});
  setContentSize({kWidth, kHeight});

  m_pPicture = engine::Sprite::create(kPicture);
  const engine::Size picture = m_pPicture->contentSize();
  m_pPicture->setAnchor({0, 0});
  m_pPicture->setPosition((kWidth - picture.width) / 2, (kHeight - picture.height) / 2 + kPictureRaise);
  addChild(m_pPicture, kPictureZ);

  m_pClose = engine::ui::Button::create(kCloseNormal, kClosePressed);
  m_pClose->setAnchor({0, 0});
  m_pClose->setPosition((kWidth - m_pClose->contentSize().width) / 2,
                        m_pPicture->position().y - kButtonDrop);
  m_pClose->setTouchHandler(this, &WaitDistribute::OnBtnCallBack);
  addChild(m_pClose, kButtonZ);

  // Every touch stops here: the table beneath must not be played while waiting.
  setTouchEnabled(true);
  setSwallowsTouches(true);
  return true;
}

bool WaitDistribute::onTouchBegan(engine::Touch&) { return true; }

void WaitDistribute::OnBtnCallBack(engine::Object*, engine::ui::TouchEvent type) {
  if (type != engine::ui::TouchEvent::Ended) return;
  if (GameRoom* room = GameRoom::m_pGameRoom)
    if (IGameServerItem* client = room->GetGameServerItem()) client->CloseGameRoom();
  deleteView();
}

void WaitDistribute::deleteView() {
  // Called from the button's own handler: the overlay lives to the end of the frame.
  retain();
  autorelease();
  removeFromParent(true);
}
