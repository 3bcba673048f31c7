/*
 * Builds a board of labels once and afterwards only rewrites them: five for the banker and a grid
 * of four rows by ten columns for past rounds. The setters use labels that loadUI creates, so they
 * may be called only after init has succeeded. A history cell arrives through setB or one of setP1
 * to setP3, which fix the row, and setCell then picks its text, font and colour. Closing only
 * hides the layer, so the labels keep their contents and can be rewritten before the next showing.
 */
#include "games/ba28gang/Ba28GangRecordBoard.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

constexpr char kRobotoFont[] = "Roboto-Bold.ttf";
const engine::Point kClosePosition{1479, 888};
const engine::Size kBackgroundSize{1420, 860};
constexpr float kColumnX = 311;
constexpr float kColumnStep = 106;
// One y for each row, 95.5 apart, in the row order setCell uses. Columns step by 106, so column 9
// stands at x = 311 + 9 * 106 = 1265.
constexpr float kRowY[Ba28GangRecordBoard::kRows] = {507.5f, 412, 316.5f, 221};

// The banker labels: name, game id, turns, score, winnings.
enum BankerLabel { kName, kUID, kCount, kOwnJetton, kWinScore, kBankerLabels };
// Indexed by BankerLabel, as are the shift tables below and the pointer list in loadUI. A change
// to the enum's order has to be made in all of them.
const engine::Point kBankerAt[kBankerLabels] = {{405, 842}, {405, 770}, {405, 698}, {1090, 834}, {1090, 734}};

// Editions 3 and 4 move the banker labels right by these amounts.
float EditionShift(int edition, int label) {
  // Only x is shifted: with this table the winnings label moves from 1090 to 1220 and keeps its y
  // of 734.
  static const float kVietnam[kBankerLabels] = {50, 50, 0, 5, 130};
  static const float kEnglish[kBankerLabels] = {50, 50, 0, 100, 110};
  if (edition == OrvexUtility::kVietnam) return kVietnam[label];
  if (edition == OrvexUtility::kEnglish) return kEnglish[label];
  return 0;
}

}  // namespace

const engine::Color4 Ba28GangRecordBoard::kHighlight{92, 200, 250, 255};
const engine::Color4 Ba28GangRecordBoard::kNegative{234, 62, 247, 255};
const engine::Color4 Ba28GangRecordBoard::kNormal{255, 255, 255, 255};

Ba28GangRecordBoard* Ba28GangRecordBoard::create() { return engine::createAndInit<Ba28GangRecordBoard>(); }

bool Ba28GangRecordBoard::init() {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Director::instance().visibleSize());
  setSwallowsTouches(true);
  setTouchEnabled(true);
  // Must follow setContentSize, because loadUI centres the background from contentSize().
  loadUI();
  return true;
}

void Ba28GangRecordBoard::loadUI() {
  ui::ResMap& common = CommonRes::getInstance();
  const engine::Size size = contentSize();
  m_pBackground = engine::ui::ImageView::create(LobbyRes::getInstance()["ba28gang_board"]);
  m_pBackground->setSize(kBackgroundSize);  // the cells and labels are laid out inside it
  m_pBackground->setPosition(size.width / 2, size.height / 2);
  addChild(m_pBackground);

  m_pClose = engine::ui::Button::create(common["btn_close_normal"], common["btn_close_hover"]);
  m_pClose->setPosition(kClosePosition);
  m_pClose->setTouchHandler(this, &Ba28GangRecordBoard::onClose);
  addChild(m_pClose, 1);

  const int edition = OrvexUtility::getInstance()->type;
  engine::Label** labels[kBankerLabels] = {&m_pName, &m_pUID, &m_pCount, &m_pOwnJetton, &m_pWinScore};
  for (int i = 0; i < kBankerLabels; ++i) {
    const std::string font = i == kName ? common["wt014_ttf"] : std::string(kRobotoFont);
    engine::Label* label = engine::Label::createWithTtf("", font, kFontSize);
    // Anchored at the left edge, so text of any length starts at the same x and grows to the
    // right.
    label->setAnchor({0, 0.5f});
    label->setPosition(kBankerAt[i].x + EditionShift(edition, i), kBankerAt[i].y);
    // The parent is the layer, not the background, so positions are layer coordinates and would
    // not follow a moved background.
    addChild(label, 1);
    *labels[i] = label;
  }
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      engine::Label* label = engine::Label::createWithTtf("", kRobotoFont, kFontSize);
      label->setPosition(kColumnX + kColumnStep * column, kRowY[row]);
      addChild(label, 1);
      m_pCells[row][column] = label;
    }
}

// Answers false while hidden, so an invisible board does not claim touches.
bool Ba28GangRecordBoard::onTouchBegan(engine::Touch&) { return isVisible(); }

void Ba28GangRecordBoard::onTouchEnded(engine::Touch&) {}

void Ba28GangRecordBoard::onClose(engine::Object*, engine::ui::TouchEvent event) {
  if (event == engine::ui::TouchEvent::Ended) setVisible(false);
}

void Ba28GangRecordBoard::setBankerNickName(const std::string& text) { m_pName->setText(text); }
void Ba28GangRecordBoard::setBankerUID(const std::string& text) { m_pUID->setText(text); }
void Ba28GangRecordBoard::setBankerCount(const std::string& text) { m_pCount->setText(text); }
void Ba28GangRecordBoard::setBankerOwnJetton(const std::string& text) { m_pOwnJetton->setText(text); }

void Ba28GangRecordBoard::setBankerWinScore(long long score) {
  // A 64-bit value needs at most 20 characters with its sign, so it fits with the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%lli", score);
  m_pWinScore->setText(text);
  // Zero is not negative and gets kHighlight.
  m_pWinScore->setTextColor(score < 0 ? kNegative : kHighlight);
}

void Ba28GangRecordBoard::setB(int column, float points, bool won) { setCell(0, column, points, won); }
void Ba28GangRecordBoard::setP1(int column, float points, bool won) { setCell(1, column, points, won); }
void Ba28GangRecordBoard::setP2(int column, float points, bool won) { setCell(2, column, points, won); }
void Ba28GangRecordBoard::setP3(int column, float points, bool won) { setCell(3, column, points, won); }

void Ba28GangRecordBoard::setCell(int row, int column, float points, bool won) {
  // A cell outside the grid is ignored without a report, so the array is never indexed out of
  // range.
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  engine::Label* label = m_pCells[row][column];
  // Exact float comparison works here because -1 and 0 are both represented exactly.
  if (points == kPairPoints || points == 0) {
    label->setFontName(CommonRes::getInstance()["wt014_ttf"]);
    label->setText(ui::LanguageText(points == kPairPoints ? "leopard" : "turtle"));
  } else {
    char text[32];
    // A value with a fraction keeps one decimal, so 7.5 gives "7.5", while 8 equals its floor and
    // gives "8".
    if (std::floor(points) != points)
      std::snprintf(text, sizeof text, "%.1f", points);
    else
      std::snprintf(text, sizeof text, "%.f", points);
    // Cells are reused for later rounds, so the font is set in both branches; otherwise a number
    // would keep the font of a word shown there before.
    label->setFontName(kRobotoFont);
    label->setText(text);
  }
  label->setTextColor(won ? kHighlight : kNormal);
}
