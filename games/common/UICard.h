#pragma once
// One playing card of every card game, drawn from its card byte:
//
//   0              no card: the sprite keeps what it shows
//   0xFF           face down (the back)
//   0x4E, 0x4F     the two jokers (colour 4, values 14 and 15)
//   colour<<4|v    a face card, colour 0..3, value 1..13
//
// Colours 1 and 3 take the second set of value images. The node's tag and the value
// number are the card byte of the last face drawn (the Landlord hand finds its cards by
// that tag); the card point is its value. Which suit a colour is, and what a card is
// worth, are the game's business.
//
//   UICard* card = UICard::create(0x21);
//   hand->addChild(card);
//   card->movUp(true);
#include "net/KernelTypes.h"
#include "platform/engine/ui/Sprite.h"

class UICard : public engine::Sprite {
 public:
  static constexpr unsigned char kNoCard = 0;
  static constexpr unsigned char kBack = 0xFF;

  static UICard* create(unsigned char card);

  virtual WORD getValueNum() { return m_wValueNum; }
  virtual void setValueNum(WORD value) { m_wValueNum = value; }
  virtual bool init(unsigned char card);

  // Redraws the card for the byte; always true. A byte outside the table above draws the
  // back (logged once per byte) and keeps point, tag and value number, as 0xFF does.
  bool updateCard(unsigned char card);
  int getCardPoint() const { return m_nCardPoint; }

  // Raised cards stand 0.15 x the card's height up; x is left alone.
  void setUp(bool up);
  // The same in 0.2 s, when the state changes.
  void movUp(bool up);
  // Toggles the raised state and moves, always.
  void setChoose();
  bool isUp() const { return m_bUp; }

  void SetSel(bool selected);
  // The landlord mark in the top-right corner, made on first use.
  void SetLand(bool landlord);
  void setPreOutCard(bool) {}

  // What a test or a hand widget looks at.
  engine::Node* faceGroup() const { return m_pFace; }
  engine::Sprite* valueImage() const { return m_pValue; }
  engine::Sprite* largeSuit() const { return m_pBigSuit; }
  engine::Sprite* smallSuit() const { return m_pSmallSuit; }
  engine::Sprite* selectionFrame() const { return m_pSelect; }
  engine::Sprite* landlordMark() const { return m_pLand; }

  const char* kindName() const override { return "UICard"; }

 private:
  using engine::Sprite::init;
  void moveTo(bool up, bool animated);
  float raisedY() const;

  engine::Sprite* m_pValue = nullptr;
  engine::Sprite* m_pBigSuit = nullptr;
  engine::Sprite* m_pSmallSuit = nullptr;
  engine::Sprite* m_pSelect = nullptr;
  engine::Node* m_pFace = nullptr;
  bool m_bUp = false;
  engine::Sprite* m_pLand = nullptr;
  int m_nCardPoint = 0;
  WORD m_wValueNum = 0;
};
