/*
 * Builds the player card from a layout and fills it with a copy of a table user's data.
 * getInstance makes the card when needed, lets CopySeatUser read the user, picks the face and
 * hands plain values to setRecordValue, so no widget code holds a kernel item. init looks the
 * widgets up once; one that the layout lacks stays null, and the later steps test for that. Both
 * destoryInstance and the destructor clear the shared pointer, so after either way of removal the
 * next getInstance builds a new card.
 */
#include "games/common/GameUserMessage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "app/CustomFaceManage.h"
#include "app/GameRoom.h"
#include "games/common/GameSink.h"
#include "kernel/GameServerItem.h"
#include "net/TextConvert.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

using engine::ui::ImageView;
using engine::ui::Text;
using engine::ui::TouchEvent;

namespace {

const char kDefaultFace[] = "Common/face/lobby_face_0.jpg";
constexpr float kStencilScale = 0.9f;
constexpr float kFaceAlphaThreshold = 0.05f;
// A 16-bit unit becomes at most three UTF-8 bytes, so a name of 31 units needs up to 93 bytes and
// an end mark.
constexpr int kNickNameBytes = 96;
constexpr int kTopVipIcon = 3;
constexpr float kWideEditionShift = 150;
constexpr float kNickNameGap = 10;

// Pictures of the card: widget, its resource table, key.
struct CardImage {
  // The table is kept as a function to call, not as a reference, so the rows can be set up at
  // program start without touching the resource tables; init makes the calls.
  const char* widget;
  ui::ResMap& (*table)();
  const char* key;
};
const CardImage kImages[] = {
    {"Image_158", LobbyRes::getInstance, "vip_icon"},     {"Image_158_0", LobbyRes::getInstance, "vip_icon"},
    {"Image_158_1", LobbyRes::getInstance, "vip_icon"},   {"Image_158_2", LobbyRes::getInstance, "vip_icon"},
    {"Image_158_3", LobbyRes::getInstance, "vip_icon"},   {"vipImg", CommonRes::getInstance, "vipImg"},
    {"Image_148_1", CommonRes::getInstance, "gameUserChips"}, {"Image_148", CommonRes::getInstance, "icon_nickname"},
    {"Image_11", CommonRes::getInstance, "userinfo_bg"},
};

// Captions: widget, language key.
const std::pair<const char*, const char*> kCaptions[] = {
    {"nearsuccess", "LatelyAchievement"}, {"max_win", "BiggestWin"}, {"performance", "Record"},
    {"success_values", "Winning"},        {"max_treasure", "max_treasure"},
};

// What the card shows of a table user, copied while the room's socket thread cannot
// change or free the user item.
struct SeatUser {
  unsigned short wFaceID = 0;
  char szNickName[kNickNameBytes] = {};
  DWORD dwGameID = 0, dwUserID = 0;
  BYTE cbVipLevel = 0;
  SCORE lScore = 0, lGrade = 0;
  DWORD dwWin = 0, dwLost = 0, dwDraw = 0, dwFlee = 0;
  WORD wLogonType = 0;
};

// Gives nothing when there is no room, no game engine, no kernel yet or nobody at the chair; the
// caller cannot tell these apart.
std::optional<SeatUser> CopySeatUser(unsigned short wChairID) {
  GameRoom* room = GameRoom::m_pGameRoom;
  if (!room) return std::nullopt;
  // The socket thread binds the kernel and changes its users under this lock.
  std::unique_lock<std::recursive_mutex> guard;
  // The guard is declared outside this if so that the lock lasts until the function returns, over
  // the lookup of the item and all reads from it. Narrowing it would let the item change or go
  // between two reads.
  if (auto* client = dynamic_cast<GameServerItem*>(room->GetGameServerItem()))
    guard = std::unique_lock<std::recursive_mutex>(client->GetServiceLock());
  auto* sink = dynamic_cast<CGameSink*>(room->GetGameSink());
  IClientKernel* kernel = sink ? sink->GetClientKernel() : nullptr;
  if (!kernel) return std::nullopt;
  IClientUserItem* item = kernel->GetTableUserItem(wChairID);
  if (!item) return std::nullopt;
  SeatUser user;
  user.wFaceID = item->GetFaceID();
  TChar2Utf8(item->GetNickName(), user.szNickName, kNickNameBytes);
  user.dwGameID = item->GetGameID();
  user.dwUserID = item->GetUserID();
  // Capped before the cast to a byte: a level of 300 becomes 255, where a bare cast would leave
  // 44.
  user.cbVipLevel = static_cast<BYTE>(std::min<WORD>(item->GetVIPlevel(), 0xFF));
  user.lScore = item->GetUserScore();
  user.lGrade = item->GetUserGrade();
  user.dwWin = item->GetUserWinCount();
  user.dwLost = item->GetUserLostCount();
  user.dwDraw = item->GetUserDrawCount();
  user.dwFlee = item->GetUserFleeCount();
  user.wLogonType = item->GetLoginType();
  return user;
}

std::string Unsigned(unsigned int value) { return std::to_string(value); }

}  // namespace

GameUserMessage* GameUserMessage::getInstance(unsigned short wChairID) {
  if (!m_gameUserMsg) m_gameUserMsg = create();
  GameUserMessage* card = m_gameUserMsg;
  if (!card) return nullptr;
  const std::optional<SeatUser> user = CopySeatUser(wChairID);
  if (!user) return card;
  // kCustomFace is a marker for setRecordValue, so a record that happens to hold this number is
  // turned into face 0 first. The marker is then set only for a log-on of type 1 whose picture
  // exists.
  unsigned short face = user->wFaceID == kCustomFace ? 0 : user->wFaceID;
  if (user->wLogonType == 1 && CustomFaceManage::getInstance()->isCustomFaceExist(user->dwUserID)) face = kCustomFace;
  card->setRecordValue(face, user->szNickName, user->dwGameID, user->dwUserID, user->cbVipLevel, user->lScore,
                       user->lGrade, user->dwWin, user->dwLost, user->dwDraw, user->dwFlee);
  return card;
}

void GameUserMessage::destoryInstance() {
  if (GameUserMessage* card = m_gameUserMsg) {
    // Cleared before the removal, so code that runs while the card goes away no longer finds it
    // through the pointer.
    m_gameUserMsg = nullptr;
    card->removeFromParent(true);
  }
}

GameUserMessage* GameUserMessage::create() { return engine::createAndInit<GameUserMessage>(); }

GameUserMessage::~GameUserMessage() {
  // create() is public, so a card may exist that is not the shared one; its end must leave the
  // pointer alone.
  if (m_gameUserMsg == this) m_gameUserMsg = nullptr;
}

// Only a missing base layer or layout makes this fail. The order matters at the end:
// ApplyEditionLayout moves widgets found here and measures the nickname icon, so it comes after
// the lookups and after the pictures are loaded.
bool GameUserMessage::init() {
  if (!engine::Layer::init()) return false;
  setName("GameUserMessage");
  setScale(kScale);
  ui::ResMap& common = CommonRes::getInstance();
  ui::ResMap& lobby = LobbyRes::getInstance();
  m_pRoot = engine::ui::LayoutReader::readFile(common["GameUserMessageUi_json"]);
  if (!m_pRoot) return false;
  addChild(m_pRoot);

  if (auto* close = engine::ui::findWidgetAs<engine::ui::Button>(m_pRoot, "btn_colse")) {
    close->setTag(kCloseTag);
    close->loadTextures(common["btn_close_normal"], common["btn_close_hover"]);
    close->setTouchHandler(this, &GameUserMessage::onClose);
    m_pCloseButton = close;
  }
  if (auto* frame = engine::ui::findWidgetAs<ImageView>(m_pRoot, "Img_face")) {
    frame->loadTexture(common["avatar_png"]);
    // The default face serves as the stencil, at 0.9 of its size, so that a user's own picture is
    // cut to the same area whatever its size.
    engine::Sprite* stencil = engine::Sprite::create(kDefaultFace);
    stencil->setScale(kStencilScale);
    m_pHead = engine::ClippingNode::create(stencil);
    m_pHead->setAlphaThreshold(kFaceAlphaThreshold);
    m_pHead->setPosition({frame->contentSize().width / 2, frame->contentSize().height / 2});
    m_pFaceImage = ImageView::create();
    m_pFaceImage->setPosition({0, 0});
    m_pHead->addChild(m_pFaceImage, 1, kFaceTag);
    // Hidden until setRecordValue has loaded a picture into it.
    m_pHead->setVisible(false);
    frame->addChild(m_pHead);
  }

  m_pNickName = engine::ui::findWidgetAs<Text>(m_pRoot, "UserNameText");
  m_pGameID = engine::ui::findWidgetAs<Text>(m_pRoot, "UIDDataLab");
  m_pScore = engine::ui::findWidgetAs<Text>(m_pRoot, "UserMoney");
  m_pVipImage = engine::ui::findWidgetAs<ImageView>(m_pRoot, "vipImg");
  m_pMaxWin = engine::ui::findWidgetAs<Text>(m_pRoot, "max_win_text");
  m_pTreasure = engine::ui::findWidgetAs<Text>(m_pRoot, "max_treasure_text");
  m_pRecord = engine::ui::findWidgetAs<Text>(m_pRoot, "performance_text");
  m_pWinRate = engine::ui::findWidgetAs<Text>(m_pRoot, "success_values_text");
  m_pTextField = engine::ui::findWidgetByTagAs<engine::ui::TextField>(m_pRoot, kTextFieldTag);
  m_pNickIcon = engine::ui::findWidget(m_pRoot, "Image_148");
  m_pScoreSecond = engine::ui::findWidgetAs<Text>(m_pRoot, "UserMoney_0");

  if (auto* password = engine::ui::findWidgetAs<engine::ui::Button>(m_pRoot, "Button_pwd"))
    password->loadTextures(lobby["btn_changePW_normal"], lobby["btn_changePW_hover"]);
  for (const CardImage& image : kImages) {
    if (auto* view = engine::ui::findWidgetAs<ImageView>(m_pRoot, image.widget)) view->loadTexture(image.table()[image.key]);
  }
  for (const auto& caption : kCaptions) {
    if (auto* text = engine::ui::findWidgetAs<Text>(m_pRoot, caption.first)) text->setText(ui::LanguageText(caption.second));
  }
  ApplyEditionLayout();
  return true;
}

// Call it once per card: the first branch shifts labels from where they stand, so a second call
// would move them another 150 to the right.
void GameUserMessage::ApplyEditionLayout() {
  const int edition = OrvexUtility::getInstance()->type;
  if (edition == OrvexUtility::kVietnam || edition == OrvexUtility::kEnglish) {
    for (Text* label : {m_pMaxWin, m_pTreasure, m_pRecord, m_pWinRate}) {
      if (label) label->setPosition({label->position().x + kWideEditionShift, label->position().y});
    }
  } else if (edition == OrvexUtility::kTalvor) {
    const engine::Color4 white(255, 255, 255, 255);
    if (m_pGameID) m_pGameID->setTextColor(white);
    if (m_pTextField) m_pTextField->setTextColor(white);
    // These three steps build on each other and must keep their order. With the icon at x 100 and
    // 40 wide, the name goes to 100 + 40 + 10 = 150; the second score label takes the same x, 150;
    // if that label is 60 wide, the score goes to 210.
    if (m_pNickName && m_pNickIcon)
      m_pNickName->setPosition(
          {m_pNickIcon->position().x + m_pNickIcon->contentSize().width + kNickNameGap, m_pNickName->position().y});
    if (m_pScoreSecond && m_pNickName)
      m_pScoreSecond->setPosition({m_pNickName->position().x, m_pScoreSecond->position().y});
    if (m_pScore && m_pScoreSecond)
      m_pScore->setPosition(
          {m_pScoreSecond->position().x + m_pScoreSecond->contentSize().width, m_pScore->position().y});
  }
}

// Empties the values but leaves the captions, which init sets and nothing sets again. The head and
// the level icon are hidden here and shown again by setRecordValue.
void GameUserMessage::ClearCard() {
  if (m_pHead) m_pHead->setVisible(false);
  for (Text* label : {m_pNickName, m_pGameID, m_pScore, m_pMaxWin, m_pTreasure, m_pRecord, m_pWinRate}) {
    if (label) label->setText("");
  }
  if (m_pVipImage) m_pVipImage->setVisible(false);
}

void GameUserMessage::setRecordValue(unsigned short wFaceID, const char* pszNickName, unsigned int dwGameID,
                                     unsigned int dwUserID, unsigned char cbVipLevel, long long lScore,
                                     long long lGrade, unsigned int dwWinCount, unsigned int dwLostCount,
                                     unsigned int dwDrawCount, unsigned int dwFleeCount) {
  if (!pszNickName || !pszNickName[0]) return ClearCard();
  if (m_pFaceImage) {
    // Any face number other than the marker shows the default picture; the user ID matters only
    // for finding a user's own picture.
    m_pFaceImage->loadTexture(wFaceID == kCustomFace ? CustomFaceManage::getInstance()->FacePath(dwUserID)
                                                     : std::string(kDefaultFace));
  }
  if (m_pHead) m_pHead->setVisible(true);
  if (m_pNickName) m_pNickName->setText(pszNickName);
  if (m_pGameID) m_pGameID->setText(Unsigned(dwGameID));
  if (m_pScore) m_pScore->setText(std::to_string(lScore));
  if (m_pMaxWin) m_pMaxWin->setText(std::to_string(lGrade));
  if (m_pTreasure) m_pTreasure->setText(std::to_string(lScore));
  if (m_pRecord) {
    // Each count is followed by its word in the current language, in the order win, lost, draw,
    // flee.
    m_pRecord->setText(Unsigned(dwWinCount) + ui::LanguageText("win_tips") + Unsigned(dwLostCount) +
                       ui::LanguageText("lost_tips") + Unsigned(dwDrawCount) + ui::LanguageText("draw_tips") +
                       Unsigned(dwFleeCount) + ui::LanguageText("flee_tips"));
  }
  if (m_pWinRate) {
    // Summed in 64 bits: four 32-bit counts can pass 2^32 together.
    const uint64_t games = uint64_t{dwWinCount} + dwLostCount + dwDrawCount + dwFleeCount;
    // Fled games count in the total and so lower the rate: 12 won, 3 lost, 1 drawn and 4 fled make
    // 20 games and "60.00%". Without games the rate is set to 0, since 0 / 0 would print as not a
    // number.
    const double rate = games == 0 ? 0.0 : static_cast<double>(dwWinCount) * 100.0 / static_cast<double>(games);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", rate);
    m_pWinRate->setText(text);
  }
  if (m_pVipImage) {
    if (cbVipLevel == 0) {
      // The icon may still be showing from the user the card was filled for before.
      m_pVipImage->setVisible(false);
    } else {
      char path[64];
      // Levels above 3 share the icon of level 3, so level 5 loads icon_VIP3-L.png.
      std::snprintf(path, sizeof path, "Common/VIPDisplay/icon_VIP%d-L.png", std::min<int>(cbVipLevel, kTopVipIcon));
      m_pVipImage->loadTexture(path);
      m_pVipImage->setVisible(true);
    }
  }
}

void GameUserMessage::onClose(engine::Object*, TouchEvent event) {
  // Press and move events are ignored; only a finished tap closes. The removal can delete this
  // card, so nothing here may use a member after it.
  if (event == TouchEvent::Ended) destoryInstance();
}
