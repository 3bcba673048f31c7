/*
 * Shows public chat lines in two places that share one history. An incoming event is parsed, waits
 * a moment, and goes to updateChatData, which stores the line in OrvexUtility and then hands it to
 * the open board and to the strip or badge. A set m_pBigRoot means the board is open: it blocks
 * further taps on the panel and keeps the badge hidden. The board's widgets exist from
 * createBigView to removeBigView, which nulls the pointers to them, while the strip's list is
 * merely hidden meanwhile. Both lists are rebuilt from the history by the two init...ListViewItem
 * methods, which do not record anything again.
 */
#include "lobby/LobbyChat.h"

#include <algorithm>

#include "app/GameLobby.h"
#include "app/Utf8Text.h"
#include "config/ClientSettings.h"
#include "games/common/NewChatBqLayer.h"
#include "kernel/GlobalUserInfo.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

// The wait before a received line is shown, and before the big list scrolls to its end.
constexpr float kLater = 0.05f;
constexpr float kFontSize = 48;
const engine::Size kStripSize(575, 200);
// A strip row holds two lines of text, the name hanging from y 100 and the message from y 50. With
// the margin of 3, two rows take 203, so the strip's height of 200 shows about the last two
// messages.
const engine::Size kSmallLineSize(575, 100);
// The height is a minimum: addNewChatCell makes the row taller when the wrapped text needs more.
const engine::Size kBigLineSize(1460, 130);
// A point in the big view's root, not in this panel; the closing animation shrinks the board back
// to it.
const engine::Point kBoardStart(292.5f, 270);
constexpr float kBoardStartScale = 0.2f;
constexpr float kBoardSeconds = 0.2f;
constexpr char kBadge[] = "TopImage";
// The strip's pending scroll: a newer one replaces it.
constexpr int kTagSmallScroll = 7801;
const engine::Color4 kNameColour(11, 230, 255, 255);
const engine::Color4 kTextColour(255, 140, 255, 255);
const engine::Color4 kWhite(255, 255, 255, 255);
const engine::Color4 kGrey(140, 140, 140, 255);

int Edition() { return OrvexUtility::getInstance()->type; }
// These editions have no strip, so m_pSmallList stays null in them and new lines show through the
// badge alone.
bool ButtonEdition() { return Edition() == OrvexUtility::kBrisca || Edition() == OrvexUtility::kCendral; }

const std::string& Font() { return CommonRes::getInstance()["NotoSans_Bold_ttf"]; }

// The player's own nick name as the big view compares it (at most 96 bytes).
std::string OwnNickName() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  if (!user) return std::string();
  const tagGlobalUserInfo info = user->GetGlobalUserInfo();
  std::string name = zg::Utf8Of(info.UserData.szNickName);
  // addNewChatCell compares the result byte for byte with a line's sender, so another limit could
  // change which long names count as the player's own.
  zg::CutUtf8(name, 95);
  return name;
}

}  // namespace

LobbyChat* LobbyChat::create() { return engine::createAndInit<LobbyChat>(); }

bool LobbyChat::init() {
  if (!engine::ui::Panel::init()) return false;
  setName("LobbyChat");
  // The first point places this panel in the lobby, the second places the badge inside the panel.
  switch (Edition()) {
    case OrvexUtility::kBrisca:
      buildButton({5, 250}, {95, 430});
      break;
    case OrvexUtility::kCendral:
      buildButton({-10, 300}, {95, 320});
      break;
    default:
      buildStrip();
      break;
  }
  // Listening starts after the strip has replayed the history, so older lines stand above new
  // ones.
  m_ChatListener.listen(CGameLobby::kLobbyChatEvent, [this](engine::CustomEvent& e) { updateChatMessage(e); }, 1);
  return true;
}

// The panel itself takes the tap that opens the board, which is why the list placed on it has its
// touch turned off.
void LobbyChat::buildStrip() {
  setPosition(5, 170);
  setSize(kStripSize);
  setTouchEnabled(true);
  setBackgroundColor(engine::Color3(255, 255, 255));
  setBackgroundOpacity(30);
  setTouchHandler(this, &LobbyChat::setLayoutCallBack);
  setClippingEnabled(true);
  initSmallListViewItem();
}

// No history is replayed here, so lines recorded before this view was made do not light the badge;
// the next new line does.
void LobbyChat::buildButton(const engine::Point& at, const engine::Point& badgeAt) {
  setPosition(at);
  setSize({115, 450});
  ui::ResMap& lobby = LobbyRes::getInstance();
  engine::ui::Button* button = engine::ui::Button::create(lobby["LobbyChatBriscaBtn_Normal"],
                                                          lobby["LobbyChatBriscaBtn_Press"],
                                                          lobby["LobbyChatBriscaBtn_Press"]);
  button->setName("LobbyChatBtn");
  button->setAnchor({0, 0});
  button->setPosition(0, 0);
  button->setTouchHandler(this, &LobbyChat::setLayoutCallBack);
  addChild(button);
  engine::ui::ImageView* badge = engine::ui::ImageView::create(CommonRes::getInstance()["iconLobby"]);
  badge->setName(kBadge);
  badge->setPosition(badgeAt);
  badge->setVisible(false);
  addChild(badge);
  setClippingEnabled(true);
}

// A record that ReadChatLine refuses is dropped without a trace in the history.
void LobbyChat::updateChatMessage(engine::CustomEvent& event) {
  chat::ChatLine line;
  if (!chat::ReadChatLine(event.userData, chat::kRecordSize, line)) return;
  // The line is captured by value because the local is gone when the delayed call runs. The action
  // has no tag, so lines that arrive close together each keep their own pending call.
  runAction(engine::act::sequence({engine::act::delay(kLater), engine::act::call([this, line] {
                                     updateChatData(line.name, line.text);
                                   })}));
}

// Stores the line before showing it. With the board closed the line still reaches it later, when
// createBigView replays the history. An empty text is neither stored nor shown, and does not light
// the badge.
void LobbyChat::updateChatData(const std::string& name, const std::string& text) {
  if (text.empty()) return;
  OrvexUtility::getInstance()->addChatRecord(name, text);
  if (m_pBigRoot) updateBigChat(name, text);
  updateSmallChat(name, text);
  // In the button editions this schedules a scroll that finds no list and does nothing.
  setSmallListViewFreshList(0.1f);
}

// Rows are pushed at the back, so index 0 is the oldest. It runs after each push, which means that
// normally at most one row goes.
void LobbyChat::trim(engine::ui::ListView* list) {
  while (list->itemCount() > static_cast<size_t>(zg::settings::kChatHistoryLines)) list->removeItem(0);
}

void LobbyChat::updateSmallChat(const std::string& name, const std::string& text) {
  // With the board open the player is already seeing the line, so the badge stays hidden.
  if (ButtonEdition()) {
    if (engine::Node* badge = childByName(kBadge))
      if (!m_pBigRoot) badge->setVisible(true);
    return;
  }
  // The list is made with the first line, so an empty history leaves the strip without one and
  // users of the pointer must check it.
  if (!m_pSmallList) {
    m_pSmallList = engine::ui::ListView::create();
    m_pSmallList->setName("smallList");
    m_pSmallList->setAnchor({0, 0});
    m_pSmallList->setSize(kStripSize);
    m_pSmallList->setPosition(0, 0);
    m_pSmallList->setItemMargin(3);
    // Taps must go to the panel behind the list, whose handler opens the board.
    m_pSmallList->setTouchEnabled(false);
    m_pSmallList->setInnerContainerSize(kStripSize);
    addChild(m_pSmallList, 9);
    // When the first line arrives with the board open, createBigView had no list to hide, so it is
    // hidden here; removeBigView shows it again.
    if (m_pBigRoot) m_pSmallList->setVisible(false);
  }
  const bool white = Edition() == OrvexUtility::kTalvor;
  engine::ui::Widget* line = engine::ui::Widget::create();
  line->setSize(kSmallLineSize);
  m_pSmallName = engine::Label::createWithTtf(name + "\xEF\xBC\x9A", Font(), kFontSize);  // a full-width colon
  m_pSmallName->setName("name");
  m_pSmallName->setAnchor({0, 1});
  m_pSmallName->setPosition(5, 100);
  m_pSmallName->setTextColor(white ? kWhite : kNameColour);
  line->addChild(m_pSmallName);
  // The strip shows text only, so a face code is replaced by a language text; the big view shows
  // the picture.
  m_pSmallText = engine::Label::createWithTtf(chat::ChatFaceOf(text) ? ui::LanguageText("Emoticons_Tip") : text,
                                              Font(), kFontSize);
  m_pSmallText->setName("text");
  m_pSmallText->setAnchor({0, 1});
  m_pSmallText->setPosition(0, 50);
  m_pSmallText->setTextColor(white ? kWhite : kTextColour);
  line->addChild(m_pSmallText);
  m_pSmallList->pushBackCustomItem(line);
  trim(m_pSmallList);
}

void LobbyChat::updateBigChat(const std::string& name, const std::string& text) {
  // The list is missing here when the history was empty as the board opened.
  if (!m_pBigList) initBigListView();
  addNewChatCell(name, text);
  setBigListViewFreshList();
}

// Builds one row: the name is measured first, the message is laid out in the width left, and both
// are then centred on the final row height.
void LobbyChat::addNewChatCell(const std::string& name, const std::string& text) {
  if (!m_pBigList) return;
  const int edition = Edition();
  engine::ui::Widget* line = engine::ui::Widget::create();
  line->setAnchor({0, 0});
  float height = kBigLineSize.height;

  m_pBigName = engine::Label::createWithTtf(name + " :", Font(), kFontSize);
  m_pBigName->setName("name");
  m_pBigName->setAnchor({0, 0.5f});
  m_pBigName->setTextColor(edition == OrvexUtility::kTalvor    ? kWhite
                           : edition == OrvexUtility::kCendral ? kGrey
                                                               : kNameColour);
  const float nameWidth = m_pBigName->contentSize().width;
  engine::Node* content = nullptr;
  // A non-zero result is a face number and selects a picture. This branch also runs while the
  // history is replayed, when no picker is open yet and removeEmotionLayer returns at once.
  if (const int face = chat::ChatFaceOf(text)) {
    content = engine::Sprite::create(chat::ChatFaceImage(face));
    // The own face coming back closes the picker that sent it.
    if (name == OwnNickName()) removeEmotionLayer();
  } else {
    // A name 300 wide leaves a wrap width of 1400 - 300 - 20 = 1080. The message starts at 330 and
    // so ends by 1410, inside the 1460 row. The zero leaves the height free.
    m_pBigText = engine::Label::createWithTtf(text, Font(), kFontSize, {1400 - nameWidth - 20, 0});
    const bool white = edition == OrvexUtility::kTalvor || edition == OrvexUtility::kCendral;
    m_pBigText->setTextColor(white ? kWhite : kTextColour);
    // A text 200 high gives a row of 200, while a single short line keeps the 130 minimum.
    height = std::max(height, m_pBigText->contentSize().height);
    content = m_pBigText;
  }
  content->setName("content");
  content->setAnchor({0, 0.5f});
  // Both labels are anchored at mid-height, so they can be placed only once the height is final.
  content->setPosition(nameWidth + 30, height * 0.5f);
  m_pBigName->setPosition(5, height * 0.5f);
  line->setSize({kBigLineSize.width, height});
  line->addChild(m_pBigName);
  line->addChild(content);
  m_pBigList->pushBackCustomItem(line);
  trim(m_pBigList);
}

// The text map and the sender map share their keys. A text whose key has no sender is shown with
// an empty name, leaving just the colon.
void LobbyChat::initSmallListViewItem() {
  const OrvexUtility* utility = OrvexUtility::getInstance();
  for (const auto& [key, text] : utility->m_mapChatText) {
    const auto sender = utility->m_mapChatSender.find(key);
    updateSmallChat(sender == utility->m_mapChatSender.end() ? std::string() : sender->second, text);
  }
  // The replay waits longer than a single new line does; a line arriving within the 2.3 seconds
  // replaces this scroll with its own.
  setSmallListViewFreshList(2.3f);
}

void LobbyChat::initBigListViewItem() {
  const OrvexUtility* utility = OrvexUtility::getInstance();
  // Returns before making the list, so an empty history leaves m_pBigList null until updateBigChat
  // makes it.
  if (utility->m_mapChatText.empty()) return;
  if (!m_pBigList) initBigListView();
  for (const auto& [key, text] : utility->m_mapChatText) {
    const auto sender = utility->m_mapChatSender.find(key);
    addNewChatCell(sender == utility->m_mapChatSender.end() ? std::string() : sender->second, text);
  }
  setBigListViewFreshList();
}

void LobbyChat::setSmallListViewFreshList(float delay) {
  stopAllActionsByTag(kTagSmallScroll);
  engine::Action* scroll = runAction(engine::act::sequence({engine::act::delay(delay), engine::act::call([this] {
                                                               if (m_pSmallList) m_pSmallList->scrollToBottom(0.2f);
                                                             })}));
  scroll->setTag(kTagSmallScroll);
}

// Pending scrolls are not replaced here, so several may run. The list is tested when the call
// fires, because the board may have closed during the wait.
void LobbyChat::setBigListViewFreshList() {
  runAction(engine::act::sequence({engine::act::delay(kLater), engine::act::call([this] {
                                     if (m_pBigList) m_pBigList->scrollToBottom(0.2f);
                                   })}));
}

void LobbyChat::setSmallListViewVisible(bool visible) {
  if (m_pSmallList) m_pSmallList->setVisible(visible);
}

void LobbyChat::setLayoutCallBack(engine::Object*, engine::ui::TouchEvent event) {
  // The root stays set until the closing animation ends, so a tap during that time does not open a
  // second board.
  if (event != engine::ui::TouchEvent::Ended || m_pBigRoot) return;
  createBigView();
}

// Needs m_pBoard. The board's buttons share one handler, which tells them apart by the tag.
engine::ui::Button* LobbyChat::addBoardButton(const std::string& normal, const std::string& hover,
                                              const std::string& disabled, const engine::Point& at, int tag) {
  engine::ui::Button* button = engine::ui::Button::create(normal, hover, disabled);
  button->setPosition(at);
  button->setTag(tag);
  button->setTouchHandler(this, &LobbyChat::bigViewCallBack);
  m_pBoard->addChild(button);
  return button;
}

// Order matters: the frames are loaded before the widgets that use them, the board exists before
// its children, and the edition skins come after the buttons they move.
void LobbyChat::createBigView() {
  if (ButtonEdition())
    if (engine::Node* badge = childByName(kBadge)) badge->setVisible(false);
  // The board is a child of this small panel, so clipping would cut it to the strip or button
  // area. removeBigView turns clipping on again.
  setClippingEnabled(false);
  m_bSmallShowing = false;
  setSmallListViewVisible(false);

  ui::ResMap& lobby = LobbyRes::getInstance();
  engine::SpriteFrameCache::instance().addFrames(lobby["LobbyChatPLIST"], lobby["LobbyChatPNG"]);

  m_pBigRoot = engine::ui::Panel::create();
  m_pBigRoot->setName("bigView");
  // Cancels the panel's own offset so that the root starts at the parent's origin: a strip at (5,
  // 170) puts its root at (-5, -170).
  m_pBigRoot->setPosition(-position().x, -position().y);
  m_pBigRoot->setSize({1920, 1080});
  m_pBigRoot->setTouchEnabled(true);
  addChild(m_pBigRoot, 10);

  m_pBoard = engine::ui::Panel::create();
  m_pBoard->setName("board");
  m_pBoard->setAnchor({0.5f, 0.5f});
  m_pBoard->setSize({1495, 940});
  m_pBoard->setBackgroundImage(lobby["BigViewBgPlist"], engine::ImageKind::Frame);
  m_pBoard->setPosition(kBoardStart);
  m_pBigRoot->addChild(m_pBoard);

  m_pTextBox = engine::ui::EditBox::create({925, 95}, lobby["BigViewInputBoxPlist"], engine::ImageKind::Frame);
  m_pTextBox->setName("textBox");
  m_pTextBox->setPlaceholderFont("123", 48);
  m_pTextBox->setFontColor(engine::Color3(0, 0, 0));
  m_pTextBox->setAnchor({0.5f, 0.5f});
  m_pTextBox->setPosition(m_pBoard->contentSize().width * 0.5f - 20, 70);
  m_pBoard->addChild(m_pTextBox);

  m_pSendButton = addBoardButton(lobby["new_chat_send_normal"], lobby["new_chat_send_hover"],
                                 lobby["new_chat_send_disable"], {1350, 70}, kTagSend);
  m_pSendButton->setName("send");
  m_pSendButton->setPressedZoomEnabled(true);
  m_pEmotionButton = addBoardButton(lobby["new_chat_emotion_normal"], lobby["new_chat_emotion_hover"],
                                    lobby["new_chat_emotion_disable"], {150, 70}, kTagEmotion);
  m_pEmotionButton->setName("emotion");
  ui::ResMap& common = CommonRes::getInstance();
  m_pCloseButton = addBoardButton(common["btn_close_normal"], common["btn_close_hover"], std::string(), {1450, 900},
                                  kTagClose);
  m_pCloseButton->setName("close");
  m_pCloseButton->setPressedZoomEnabled(true);

  initBigListViewItem();
  if (Edition() == OrvexUtility::kTalvor) chTalvorSkin();
  if (Edition() == OrvexUtility::kCendral) setCendralInterface();
  showBigViewAction();
}

// Starts from wherever the board stands, so a skin can choose another starting point by moving it
// beforehand. The root's size gives a centre of (960, 540).
void LobbyChat::showBigViewAction() {
  m_pBoard->setScale(kBoardStartScale);
  const engine::Point centre(m_pBigRoot->contentSize().width / 2, m_pBigRoot->contentSize().height / 2);
  m_pBoard->runAction(engine::act::parallel(
      {engine::act::scaleTo(kBoardSeconds, 1.0f), engine::act::moveTo(kBoardSeconds, centre)}));
}

// Without a board nothing is made and m_pBigList stays null, which addNewChatCell checks.
void LobbyChat::initBigListView() {
  if (!m_pBoard) return;
  m_pBigList = engine::ui::ListView::create();
  m_pBigList->setName("bigList");
  m_pBigList->setAnchor({0, 0});
  m_pBigList->setSize({1460, 580});
  m_pBigList->setPosition(15, 150);
  m_pBigList->setItemMargin(4);
  m_pBigList->setInnerContainerSize({1460, 580});
  m_pBigList->setBounceEnabled(true);
  m_pBoard->addChild(m_pBigList);
}

void LobbyChat::bigViewCallBack(engine::Object* sender, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  auto* button = dynamic_cast<engine::ui::Widget*>(sender);
  if (!button) return;
  engine::log("%d", button->tag());
  switch (button->tag()) {
    // The box is emptied only when the send reports success, so a refused text stays in it.
    case kTagSend:
      // An empty text goes out too, as it always has.
      if (chat::SendTypedText(m_pTextBox->text())) m_pTextBox->setText("");
      break;
    case kTagEmotion:
      if (m_pEmotionLayer) {
        removeEmotionLayer();
      } else {
        createEmotionLayer();
      }
      break;
    case kTagClose:
      hideBigViewAction();
      break;
    default:
      break;
  }
}

void LobbyChat::createEmotionLayer() {
  // The picker hangs on the root, not on the board, so the board's scaling does not affect it.
  if (!m_pBigRoot || m_pEmotionLayer) return;
  m_pEmotionLayer = NewChatBqLayer::create();
  m_pEmotionLayer->setAnchor({0, 0});
  m_pEmotionLayer->setPosition(200, 170);
  m_pEmotionLayer->setChatModeType(1);
  m_pEmotionLayer->background()->loadTexture(LobbyRes::getInstance()["LobbyChatRectangle_PLIST"],
                                             engine::ImageKind::Frame);
  m_pBigRoot->addChild(m_pEmotionLayer);
}

void LobbyChat::removeEmotionLayer() {
  if (!m_pEmotionLayer) return;
  m_pEmotionLayer->removeFromParent(true);
  // Nulled so that the next tap on the emotion button opens a new picker.
  m_pEmotionLayer = nullptr;
}

void LobbyChat::hideBigViewAction() {
  if (!m_pBoard) return;
  // Ends an opening animation still under way. It also drops a closing one after a second tap, so
  // the removal call of the earlier sequence does not run as well.
  m_pBoard->stopAllActions();
  m_pBoard->runAction(engine::act::sequence(
      {engine::act::parallel({engine::act::scaleTo(kBoardSeconds, kBoardStartScale),
                           engine::act::moveTo(kBoardSeconds, kBoardStart), engine::act::fadeOut(kBoardSeconds)}),
       engine::act::call([this] { removeBigView(); })}));
}

// Each pointer into the board is nulled before the root goes, so pending calls and new lines see
// the board as closed. The strip's list belongs to this panel and survives.
void LobbyChat::removeBigView() {
  if (!m_pBigRoot) return;
  engine::ui::Panel* root = m_pBigRoot;
  m_pBigRoot = nullptr;
  m_pBoard = nullptr;
  m_pBigList = nullptr;
  m_pTextBox = nullptr;
  m_pEmotionLayer = nullptr;
  m_pEmotionButton = m_pSendButton = m_pCloseButton = nullptr;
  m_pBigName = m_pBigText = nullptr;
  // The board's own action calls this: the root goes at the end of the frame.
  root->removeFromParentLater();
  setClippingEnabled(true);
  m_bSmallShowing = true;
  setSmallListViewVisible(true);
  // Lines received while the board was open went into the hidden strip, so it is scrolled to the
  // newest.
  setSmallListViewFreshList(0.2f);
}

// Changes where the opening animation starts; hideBigViewAction still shrinks the board to
// kBoardStart. The close button goes from (1450, 900) to (1470, 910).
void LobbyChat::chTalvorSkin() {
  m_pBoard->setPosition(292.5f, 0);
  m_pCloseButton->setPosition(m_pCloseButton->position().x + 20, m_pCloseButton->position().y + 10);
  m_pEmotionButton->setPositionY(m_pSendButton->position().y);
}

// Each step uses the position set by the one before, so the order must stay. With an emotion
// button 100 wide, the box goes from (727.5, 70) to (627.5, 75), the emotion button to x 150 + 925
// + 40 = 1115 and the send button to x 1235.
void LobbyChat::setCendralInterface() {
  const engine::Point box = m_pTextBox->position();
  m_pTextBox->setPosition(box.x - m_pEmotionButton->contentSize().width, box.y + 5);
  m_pEmotionButton->setPosition(m_pEmotionButton->position().x + m_pTextBox->contentSize().width + 40,
                                m_pTextBox->position().y);
  m_pSendButton->setPosition(m_pEmotionButton->position().x + m_pEmotionButton->contentSize().width + 20,
                             m_pTextBox->position().y);
}
