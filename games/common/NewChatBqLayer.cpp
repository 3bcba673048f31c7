/*
 * Lays the chat faces out as a grid of buttons that share one touch handler. A button carries its
 * face number in its tag, which onBtnFace turns back into the number and sends as a token, so the
 * tag arithmetic in init and there must agree.
 */
#include "games/common/NewChatBqLayer.h"

#include "games/common/ChatText.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "ui/LobbyRes.h"

namespace {
// Where the faces sit on the board: margins and gaps between them.
constexpr float kLeft = 36, kBottom = 32, kGapX = 18, kGapY = 24;
constexpr int kPerRow = 10;
}  // namespace

NewChatBqLayer* NewChatBqLayer::create() { return engine::createAndInit<NewChatBqLayer>(); }

bool NewChatBqLayer::init() {
  if (!engine::Layer::init()) return false;
  setName("NewChatBqLayer");
  m_pBackground = engine::ui::ImageView::create(LobbyRes::getInstance()["new_chat_bac_emotion"]);
  if (!m_pBackground) return false;
  m_pBackground->setAnchor({0, 0});
  m_pBackground->setPosition(0, 0);
  m_pBackground->setTouchEnabled(true);
  addChild(m_pBackground);
  for (int i = 0; i < chat::kFaceCount; ++i) {
    engine::ui::Button* face = engine::ui::Button::create(chat::ChatFaceImage(i + 1));
    if (!face) return false;
    face->setPressedZoomEnabled(true);
    face->setTag(kFirstFaceTag + i);
    face->setName("face" + std::to_string(i + 1));
    face->setTouchHandler(this, &NewChatBqLayer::onBtnFace);
    const engine::Size size = face->contentSize();
    // Places are button centres, counted from the lower left: i = 12 is column 2 of the second row
    // from the bottom.
    face->setPosition(size.width * 0.5f + kLeft + (size.width + kGapX) * (i % kPerRow),
                      size.height * 0.5f + kBottom + (size.height + kGapY) * (i / kPerRow));
    m_pBackground->addChild(face);
    m_pFaces[i] = face;
  }
  setContentSize(m_pBackground->contentSize());
  // Lets the anchor an owner sets take effect; NewChatGame hangs the picker by its top edge this
  // way.
  setIgnoresAnchorForPosition(false);
  return true;
}

engine::ui::Button* NewChatBqLayer::faceButton(int face) const {
  return face >= 1 && face <= chat::kFaceCount ? m_pFaces[face - 1] : nullptr;
}

void NewChatBqLayer::onBtnFace(engine::Object* sender, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  auto* button = dynamic_cast<engine::ui::Widget*>(sender);
  if (!button) return;
  // Tag 506 gives 506 - 499 = face 7.
  chat::SendChatText(chat::ChatFaceToken(button->tag() - (kFirstFaceTag - 1)));
}
