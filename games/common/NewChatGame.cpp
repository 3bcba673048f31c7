/*
 * Builds a chat panel with a history list, an input line and a face picker, and shows or hides it
 * by visibility, so its rows and typed text survive closing. Lobby chat and marquee events both go
 * through pushRowLater, which builds the row with MakeMessageCell after a short delay, trims the
 * list and has it scrolled to the end. Sending adds no row here; rows come from the events and, at
 * start, from the stored records.
 */
#include "games/common/NewChatGame.h"

#include <algorithm>

#include "app/GameLobby.h"
#include "config/ClientSettings.h"
#include "games/common/NewChatBqLayer.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

constexpr float kLater = 0.05f;
constexpr float kRowWidth = 1745;
constexpr float kFontSize = 48;
constexpr float kRowPad = 30;
const engine::Color4 kNameColour(196, 241, 255, 255);
const engine::Color4 kTextColour(255, 143, 255, 255);
const engine::Color4 kSystemColour(255, 0, 0, 255);
const engine::Color4 kWhite(255, 255, 255, 255);

engine::ui::Button* MakeButton(const char* normal, const char* hover, const char* disabled) {
  ui::ResMap& lobby = LobbyRes::getInstance();
  return engine::ui::Button::create(lobby[normal], lobby[hover], lobby[disabled]);
}

}  // namespace

NewChatGame* NewChatGame::create() { return engine::createAndInit<NewChatGame>(); }

bool NewChatGame::init() {
  if (!engine::Layer::init()) return false;
  setName("NewChatGame");
  // The list must exist before the listeners and initChatMessage below use it.
  loadUI();
  if (!m_pBackground) return false;
  setContentSize(engine::Director::instance().visibleSize());
  setTouchEnabled(true);
  setSwallowsTouches(true);
  m_MarqueeListener.listen(CGameLobby::kMarqueeEvent, [this](engine::CustomEvent& e) { updateMarqueeMessage(e); }, 1);
  m_ChatListener.listen(CGameLobby::kLobbyChatEvent, [this](engine::CustomEvent& e) { updateChatMessage(e); }, 2);
  m_OpenChat.otherwise([this](const CUINotificationHold&) { OnOpenChatGame(nullptr); });
  initChatMessage();
  return true;
}

void NewChatGame::loadUI() {
  ui::ResMap& lobby = LobbyRes::getInstance();
  m_pBackground = engine::ui::ImageView::create(lobby["new_chat_chatrecord"]);
  m_pBackground->setName("new_chat_chatrecord");
  m_pBackground->setAnchor({0, 0});
  m_pBackground->setPosition(0, 540);
  addChild(m_pBackground);

  m_pList = engine::ui::ListView::create();
  m_pList->setName("history");
  m_pList->setAnchor({0, 0});
  m_pList->setSize({1920, 380});
  m_pList->setPosition(0, 160);
  m_pList->setItemMargin(3);
  m_pBackground->addChild(m_pList);

  engine::ui::ImageView* bar = engine::ui::ImageView::create(lobby["new_chat_bar"]);
  bar->setName("new_chat_bar");
  bar->setAnchor({0, 0});
  bar->setPosition(0, 0);
  bar->setTouchEnabled(true);  // a tap on the bar stays there
  m_pBackground->addChild(bar);
  engine::ui::ImageView* frame = engine::ui::ImageView::create(lobby["new_chat_input"]);
  frame->setName("new_chat_input");
  frame->setPosition(725, 80);
  bar->addChild(frame);

  m_pInput = engine::ui::EditBox::create({1218, 94}, "");
  m_pInput->setName("input");
  m_pInput->setAnchor({0, 0});
  m_pInput->setPosition(43, 0);
  m_pInput->setFont(CommonRes::getInstance()["wt014_ttf"], 42);
  m_pInput->setFontColor(engine::Color3(0, 0, 0));
  m_pInput->setPlaceholder("");
  m_pInput->setMaxLength(50);
  frame->addChild(m_pInput);

  m_pSend = MakeButton("new_chat_send_normal", "new_chat_send_hover", "new_chat_send_disable");
  m_pSend->setName("send");
  m_pSend->setPosition(1520, 80);
  m_pSend->setPressedZoomEnabled(true);
  m_pSend->setTouchHandler(this, &NewChatGame::onSendMsg);
  bar->addChild(m_pSend);
  m_pEmotion = MakeButton("new_chat_emotion_normal", "new_chat_emotion_hover", "new_chat_emotion_disable");
  m_pEmotion->setName("emotion");
  m_pEmotion->setPosition(1746, 80);
  m_pEmotion->setTouchHandler(this, &NewChatGame::onEmotionSwitch);
  bar->addChild(m_pEmotion);

  m_pPicker = NewChatBqLayer::create();
  // The picker hangs below the bar, its top 5 under the bar's lower edge and 92.5% of its width to
  // the left of the emotion button's position.
  m_pPicker->setAnchor({0.925f, 1});
  m_pPicker->setPosition(m_pEmotion->position().x, -5);
  m_pPicker->setVisible(false);
  bar->addChild(m_pPicker);

  m_pClose = MakeButton("new_chat_close_normal", "new_chat_close_hover", "new_chat_close_hover");
  m_pClose->setName("close");
  m_pClose->setPosition(1810, 430);
  m_pClose->setTouchHandler(this, &NewChatGame::onClose);
  m_pBackground->addChild(m_pClose);
}

void NewChatGame::OnOpenChatGame(engine::Object*) { setVisible(true); }

void NewChatGame::onSendMsg(engine::Object*, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  const std::string text = m_pInput->text();
  if (text.empty()) return;
  // The input is emptied only when the send is accepted, so a refused line stays for another try.
  if (chat::SendTypedText(text)) m_pInput->setText("");
}

void NewChatGame::onEmotionSwitch(engine::Object*, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  m_pPicker->setVisible(!m_pPicker->isVisible());
}

void NewChatGame::onClose(engine::Object*, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  hidePanel();
}

void NewChatGame::hidePanel() {
  // Closed here too, or the picker would already be open the next time the panel is shown.
  m_pPicker->setVisible(false);
  setVisible(false);
}

// A hidden panel must refuse touches, since it swallows those it claims and would block what lies
// beneath.
bool NewChatGame::onTouchBegan(engine::Touch&) { return isVisible(); }

void NewChatGame::onTouchEnded(engine::Touch&) { hidePanel(); }

void NewChatGame::updateChatMessage(engine::CustomEvent& event) {
  chat::ChatLine line;
  // A record that cannot be read is dropped before it reaches the stored records or the list.
  if (!chat::ReadChatLine(event.userData, chat::kRecordSize, line)) return;
  OrvexUtility::getInstance()->addChatRecord(line.name, line.text);
  pushRowLater(line.name, line.userId, line.text, false);
}

void NewChatGame::updateMarqueeMessage(engine::CustomEvent& event) {
  if (!event.userData) return;
  // Copied here because the row is built after the event has been handled; the pointer in userData
  // is not kept.
  const std::string text = *static_cast<const std::string*>(event.userData);
  pushRowLater(ui::LanguageText("SystemPlacard"), 0, text, true);
}

void NewChatGame::pushRowLater(const std::string& name, unsigned int userId, const std::string& text, bool system) {
  // The action captures its strings by value, as the references need not outlast this call.
  runAction(engine::act::sequence({engine::act::delay(kLater), engine::act::call([this, name, userId, text, system] {
                                     m_pList->pushBackCustomItem(MakeMessageCell(name, userId, 0, text, system));
                                     // Trimmed after the push, from the oldest end: a full list
                                     // grows by one row and loses its first. The loop also cuts
                                     // rows that initChatMessage added beyond the limit.
                                     while (m_pList->itemCount() > static_cast<size_t>(zg::settings::kChatHistoryLines))
                                       m_pList->removeItem(0);
                                     delayFreshList();
                                   })}));
}

engine::ui::Widget* NewChatGame::MakeMessageCell(const std::string& name, unsigned int userId, unsigned short,
                                                 const std::string& text, bool system) {
  const std::string& font = CommonRes::getInstance()["NotoSans_Bold_ttf"];
  engine::Label* nameLabel = engine::Label::createWithTtf(name + ":", font, kFontSize);
  nameLabel->setName("name");
  nameLabel->setTextColor(system ? kSystemColour : kNameColour);
  // The 20 equals the label's left inset below, so the content starts where the name ends. A name
  // 180 wide puts it at x = 200 and leaves 1545 for the text to wrap in.
  const float nameWidth = nameLabel->contentSize().width + 20;

  engine::Node* content = nullptr;
  // Zero means the text is not a face token and is shown as words.
  const int face = chat::ChatFaceOf(text);
  if (face) {
    content = engine::Sprite::create(chat::ChatFaceImage(face));
    if (system) content->setColor(engine::Color3(255, 0, 0));
    if (m_EmotionCallback) {
      // A second sprite, since the first becomes a child of the row. Handed to the callback, it
      // takes itself away after 3 seconds: 2 waiting and 1 fading.
      engine::Sprite* over = engine::Sprite::create(chat::ChatFaceImage(face));
      over->runAction(engine::act::sequence(
          {engine::act::delay(2.0f), engine::act::fadeOut(1.0f), engine::act::removeSelf()}));
      m_EmotionCallback(userId, over);
    }
  } else {
    // Height 0 leaves the label free to grow with its wrapped lines.
    engine::Label* label = engine::Label::createWithTtf(text, font, kFontSize, {kRowWidth - nameWidth, 0});
    const bool white = OrvexUtility::getInstance()->type == OrvexUtility::kTalvor;
    label->setTextColor(system ? kSystemColour : white ? kWhite : kTextColour);
    content = label;
  }
  content->setName("content");

  // With a name 60 high, a line of text 60 high gives a row of 90, and a face 120 high one of 120.
  const float height =
      std::max({nameLabel->contentSize().height + kRowPad, kRowPad, content->contentSize().height});
  // Beside a face the name is centred; beside text it is held at the top, level with the first
  // line.
  if (face) {
    nameLabel->setAnchor({0, 0.5f});
    nameLabel->setPosition(20, height / 2);
  } else {
    nameLabel->setAnchor({0, 1});
    nameLabel->setPosition(20, height);
  }
  content->setAnchor({0, 1});
  content->setPosition(nameWidth, height);

  engine::ui::Widget* row = engine::ui::Widget::create();
  row->setAnchor({0, 0});
  row->setSize({kRowWidth, height});
  row->addChild(nameLabel);
  row->addChild(content);
  return row;
}

void NewChatGame::initChatMessage() {
  const OrvexUtility* utility = OrvexUtility::getInstance();
  for (const auto& [key, text] : utility->m_mapChatText) {
    // A text without a recorded sender still gets its row, with an empty name, so just the colon
    // shows.
    const auto sender = utility->m_mapChatSender.find(key);
    m_pList->pushBackCustomItem(
        MakeMessageCell(sender == utility->m_mapChatSender.end() ? std::string() : sender->second, 0, 0, text));
  }
  delayFreshList();
}

// The scroll comes a further 0.05 seconds after the rows are added, so about 0.1 seconds after an
// event.
void NewChatGame::delayFreshList() { scheduleOnce(&NewChatGame::onfreshList, kLater); }

void NewChatGame::onfreshList(float) { m_pList->scrollToBottom(0.1f); }
