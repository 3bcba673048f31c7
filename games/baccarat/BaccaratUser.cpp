/*
 * Builds one seat's widgets as children of a single node and fills them in through small setters.
 * The factory runs the initializer, which places the node by seat index, creates the widgets and
 * then applies the chair number. After that, the chair update switches between the empty-seat
 * picture and the player's widgets, while separate setters supply score, nickname, VIP mark and
 * face. The setters use the widget pointers unchecked, so they need a seat that initialized
 * successfully.
 */
#include "games/baccarat/BaccaratUser.h"

#include <algorithm>
#include <cstdio>

#include "app/CustomFaceManage.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"

namespace {

const char kDefaultFace[] = "Common/face/lobby_face_0.jpg";
const char kFont[] = "SimHei";
constexpr float kFontSize = 26;
constexpr float kFaceScale = 0.6f;
constexpr float kFaceAlphaThreshold = 0.05f;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kClear = 0;

}  // namespace

const engine::Point BaccaratUser::CoUserPos[kSeatCount] = {
    {1710, 460}, {1370, 325}, {960, 282}, {550, 325}, {210, 460}};

BaccaratUser* BaccaratUser::create(WORD wChairID, WORD wSeatIndex) {
  BaccaratUser* seat = new BaccaratUser(wChairID, wSeatIndex);
  if (!seat->init(wSeatIndex)) {
    // Gives up the reference taken by new, since the failed seat never reaches the autorelease
    // step.
    seat->release();
    return nullptr;
  }
  return engine::autoreleased(seat);
}

bool BaccaratUser::init(WORD wSeatIndex) {
  // The index is tested first because it selects an entry of CoUserPos below; 4 is the last valid
  // one.
  if (wSeatIndex >= kSeatCount || !engine::Node::init()) return false;
  setPosition(CoUserPos[wSeatIndex]);
  ui::ResMap& game = GameRes::getInstance();

  m_pHeadButton = engine::ui::Button::create(game["playerEmpty_normal"], game["playerEmpty_normal"]);
  m_pHeadButton->setPosition({0, 0});
  addChild(m_pHeadButton);

  m_pNickBg = engine::Sprite::create(game["co_nick_bg"]);
  m_pNickBg->setPosition({0, -80});
  m_pNickBg->setVisible(false);
  addChild(m_pNickBg);

  m_pNick = engine::ui::Text::create("", kFont, kFontSize);
  m_pNick->setPosition({0, -65});
  addChild(m_pNick);

  m_pScore = engine::ui::Text::create("", kFont, kFontSize);
  m_pScore->setPosition({0, -98});
  addChild(m_pScore);

  m_pFaceClip = engine::ClippingNode::create(engine::Sprite::create(kDefaultFace));
  m_pFaceClip->setScale(kFaceScale);
  m_pFaceClip->setAlphaThreshold(kFaceAlphaThreshold);
  m_pFaceClip->setVisible(false);
  m_pFace = engine::Sprite::create(kDefaultFace);
  m_pFaceClip->addChild(m_pFace);
  addChild(m_pFaceClip);

  m_pVip = engine::Sprite::create();
  m_pVip->setPosition({-73, 40});
  m_pVip->setVisible(false);
  addChild(m_pVip);

  // Runs last because it touches the widgets created above; with kNoChair it leaves only the
  // button's picture showing.
  updateUserInfo(m_wChairID);
  return true;
}

void BaccaratUser::onCallback(engine::ui::TouchHandler handler) { m_pHeadButton->setTouchHandler(std::move(handler)); }

// Changes visibility only: nickname, score and face keep their previous contents until their
// setters run, so a new player in the seat needs those calls too.
void BaccaratUser::updateUserInfo(WORD wChairID) {
  m_wChairID = wChairID;
  const bool seated = wChairID != kNoChair;
  // The button stays touchable beneath the face: it is what opens the player's card.
  m_pHeadButton->setOpacity(seated ? kClear : kOpaque);
  m_pScore->setVisible(seated);
  m_pNick->setVisible(seated);
  m_pFaceClip->setVisible(seated);
  m_pNickBg->setVisible(seated);
  // The mark is only hidden here; a seated player gets it back through setVipIcon.
  if (!seated) m_pVip->setVisible(false);
}

void BaccaratUser::setUserScore(SCORE lScore) {
  char text[32];
  std::snprintf(text, sizeof text, "%lli", static_cast<long long>(lScore));
  m_pScore->setText(text);
}

void BaccaratUser::setUserNick(const std::string& nick) { m_pNick->setText(nick); }

void BaccaratUser::setVipIcon(int level) {
  if (level <= 0) {
    m_pVip->setVisible(false);
    return;
  }
  char key[16];
  // Level 7 is capped to 3 and gives "icon_VIP3-S", which fits the 16-byte buffer with its
  // terminator.
  std::snprintf(key, sizeof key, "icon_VIP%d-S", std::min(level, kTopVipIcon));
  m_pVip->setTexture(CommonRes::getInstance()[key]);
  m_pVip->setVisible(true);
}

void BaccaratUser::setFaceID(WORD, DWORD dwUserID, int loginType) {
  std::string face = kDefaultFace;
  if (loginType == 1) {
    CustomFaceManage* faces = CustomFaceManage::getInstance();
    if (faces->isCustomFaceExist(dwUserID)) face = faces->FacePath(dwUserID);
  }
  m_pFace->setTexture(face);
  // A picture that does not decode shows the default face, not a placeholder box.
  if (face != kDefaultFace && (!m_pFace->texture() || m_pFace->texture()->isPlaceholder()))
    m_pFace->setTexture(kDefaultFace);
  // Shows the face whatever the chair is, so a call that empties the seat has to come after this
  // one.
  m_pFaceClip->setVisible(true);
}
