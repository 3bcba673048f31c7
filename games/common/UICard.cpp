/*
 * Draws one playing card from a byte whose high four bits are the colour and low four the value.
 * init builds the child sprites once, and updateCard then swaps their textures, so one object can
 * show many cards in turn. Raising goes through moveTo, which keeps m_bUp in step with the target
 * height, while the selection and landlord marks are separate sprites that are shown or hidden.
 */
#include "games/common/UICard.h"

#include <bitset>
#include <cstdio>
#include <string>

#include "net/LvLog.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "ui/GameRes.h"
#include "ui/LobbyRes.h"

namespace {

const engine::Point kBottomLeft{0, 0};
const engine::Point kValueAt{16, 225};
const engine::Point kBigSuitAt{34, 30};
const engine::Point kJokerSuitAt{46, 50};
const engine::Point kSmallSuitAt{16, 110};
constexpr float kRaise = 0.15f;
constexpr float kMoveSeconds = 0.2f;
constexpr int kLandZ = 9;

enum CardKind { kFace, kJoker, kOutside };

// Sorts a byte by its two halves: 0x3D is colour 3, value 13, a face; 0x4E and 0x4F are jokers;
// 0x0E and 0x41 belong to no card.
CardKind KindOf(unsigned char card) {
  const int colour = card >> 4;
  const int value = card & 0x0F;
  if (colour < 4 && value >= 1 && value <= 13) return kFace;
  if (colour == 4 && value >= 14) return kJoker;
  return kOutside;
}

std::string Format(const char* format, const std::string& folder, int n) {
  char name[128];
  std::snprintf(name, sizeof name, format, folder.c_str(), n);
  return name;
}

// A byte no card has would name images that do not exist: said once per byte.
void LogOutside(unsigned char card) {
  // One bit for each possible byte, shared by all cards, so the index cannot run out of range and
  // redrawing does not flood the log.
  static std::bitset<256> said;
  if (said[card]) return;
  said[card] = true;
  LvLog("UICard: no card 0x%02X, drawn face down", card);
}

}  // namespace

UICard* UICard::create(unsigned char card) { return engine::createAndInit<UICard>(card); }

bool UICard::init(unsigned char card) {
  const bool ok = engine::Sprite::init();
  setAnchor(kBottomLeft);
  setCascadeOpacity(true);

  m_pSelect = engine::Sprite::create(LobbyRes::getInstance()["c_sel_png"]);
  m_pSelect->setAnchor(kBottomLeft);
  m_pSelect->setVisible(false);
  addChild(m_pSelect);

  // Suits and value hang under one node, so turning the card face down hides them with a single
  // call.
  m_pFace = engine::Node::create();
  m_pFace->setCascadeOpacity(true);
  addChild(m_pFace);

  m_pBigSuit = engine::Sprite::create();
  m_pBigSuit->setAnchor(kBottomLeft);
  m_pBigSuit->setPosition(kBigSuitAt);
  m_pFace->addChild(m_pBigSuit);

  m_pSmallSuit = engine::Sprite::create();
  m_pSmallSuit->setAnchor(kBottomLeft);
  m_pSmallSuit->setPosition(kSmallSuitAt);
  m_pSmallSuit->setScale(0.5f);
  m_pFace->addChild(m_pSmallSuit);

  m_pValue = engine::Sprite::create();
  m_pValue->setAnchor({0, 1});
  m_pValue->setPosition(kValueAt);
  m_pFace->addChild(m_pValue);

  updateCard(card);
  return ok;
}

bool UICard::updateCard(unsigned char card) {
  // Leaves picture, tag and value exactly as they were.
  if (card == kNoCard) return true;
  ui::ResMap& res = LobbyRes::getInstance();
  const CardKind kind = card == kBack ? kOutside : KindOf(card);
  if (kind == kOutside) {
    if (card != kBack) LogOutside(card);
    setTexture(res["cbg_png"]);
    m_pFace->setVisible(false);
    // Returns before the fields below are set, so a card turned face down keeps the point, tag and
    // value of the last face it showed.
    return true;
  }

  setTexture(res["cbg_02_png"]);
  m_pFace->setVisible(true);
  // Undoes what a joker changes, since the same object may have shown one before.
  m_pSmallSuit->setVisible(true);
  m_pBigSuit->setPosition(kBigSuitAt);
  const std::string& folder = res["CardPath"];
  const int colour = card >> 4;
  const int value = card & 0x0F;
  if (kind == kJoker) {
    // 0x4E gives 0 and 0x4F gives 1, the number in both joker file names.
    const int n = value - 14;
    m_pBigSuit->setPosition(kJokerSuitAt);
    m_pBigSuit->setTexture(Format("%sjs_%d.png", folder, n));
    m_pValue->setTexture(Format("%s_js_%d.png", folder, n));
    m_pSmallSuit->setVisible(false);
  } else {
    const std::string suit = Format("%s_%d.png", folder, colour);
    m_pBigSuit->setTexture(suit);
    m_pSmallSuit->setTexture(suit);
    // Odd colours use the value pictures with a trailing underscore: 0x15 takes "5_.png" and 0x25
    // takes "5.png", each after the folder.
    m_pValue->setTexture(Format(colour % 2 == 1 ? "%s%d_.png" : "%s%d.png", folder, value));
  }
  m_nCardPoint = value;
  setTag(card);
  m_wValueNum = card;
  return true;
}

float UICard::raisedY() const { return kRaise * contentSize().height; }

void UICard::moveTo(bool up, bool animated) {
  // Set before the move ends, so a call made during the animation compares with where the card is
  // heading.
  m_bUp = up;
  // An earlier move still running would pull the card away from the new target; this ends every
  // other action on the card too.
  stopAllActions();
  // A lowered card rests at y 0 of its parent, and x is kept; a card 200 high rises to 30.
  const engine::Point target{position().x, up ? raisedY() : 0.0f};
  if (animated)
    runAction(engine::act::moveTo(kMoveSeconds, target));
  else
    setPosition(target);
}

void UICard::setUp(bool up) {
  // Asking for the current state does nothing, so a running move is not cut short.
  if (up != m_bUp) moveTo(up, false);
}

void UICard::movUp(bool up) {
  if (up != m_bUp) moveTo(up, true);
}

void UICard::setChoose() { moveTo(!m_bUp, true); }

void UICard::SetSel(bool selected) { m_pSelect->setVisible(selected); }

void UICard::SetLand(bool landlord) {
  // Made on first use and reused after that. Its place comes from the card's size at that moment:
  // on a card 100 by 150 its top right corner sits at 96, 145.
  if (!m_pLand) {
    m_pLand = engine::Sprite::create(GameRes::getInstance()["land_lordFlag"]);
    m_pLand->setAnchor({1, 1});
    m_pLand->setPosition(contentSize().width - 4, contentSize().height - 5);
    addChild(m_pLand, kLandZ);
  }
  m_pLand->setVisible(landlord);
}
