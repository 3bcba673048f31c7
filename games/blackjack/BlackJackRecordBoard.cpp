/*
 * Draws the history grid of six lines by ten columns and the banker's running total on one board
 * image. init builds every text empty, and setRecordValue later rewrites them from the caller's
 * lists, so init must have succeeded before the first refresh. No round data is stored here beyond
 * the texts themselves. Closing only hides the layer, so a refresh also works while it is hidden
 * and shows up the next time it opens.
 */
#include "games/blackjack/BlackJackRecordBoard.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "config/AppContext.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"

namespace {

const engine::Color4 kWhite{255, 255, 255, 255};
const engine::Color4 kWon{92, 200, 250, 255};
const engine::Color4 kNegative{234, 62, 247, 255};
const engine::Point kClosePosition{1479, 888};
const engine::Point kTotalPosition{462, 817};
constexpr float kTotalShift = 130;  // editions 3 and 4 have a longer caption before it
constexpr float kCellX = 309, kCellStepX = 106.2f;
constexpr float kCellY = 651, kCellStepY = 95.2f;
constexpr int kBankerLine = 0;

}  // namespace

BlackJackRecordBoard* BlackJackRecordBoard::create() { return engine::createAndInit<BlackJackRecordBoard>(); }

bool BlackJackRecordBoard::init() {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Director::instance().winSize());
  setTouchEnabled(true);
  // Together with onTouchBegan this keeps touches on a shown board from reaching what lies beneath
  // it.
  setSwallowsTouches(true);

  m_pBoardImage = engine::ui::ImageView::create(LobbyRes::getInstance()["blackjack_board"]);
  const engine::Size size = contentSize();
  m_pBoardImage->setPosition(size.width / 2, size.height / 2);
  addChild(m_pBoardImage);

  ui::ResMap& common = CommonRes::getInstance();
  m_pCloseButton = engine::ui::Button::create(common["btn_close_normal"], common["btn_close_hover"]);
  m_pCloseButton->setPosition(kClosePosition);
  m_pCloseButton->setTouchHandler(this, &BlackJackRecordBoard::onClose);
  m_pBoardImage->addChild(m_pCloseButton);

  m_pTotalText = engine::ui::Text::create("", kFont, kFontSize);
  m_pTotalText->setAnchor(engine::Point(0, 0.5f));
  const int edition = zg::appContext().editionOr1();
  // The text is anchored at its left edge, so the total grows to the right from this point
  // whatever its length.
  m_pTotalText->setPosition(kTotalPosition.x + (edition == 3 || edition == 4 ? kTotalShift : 0), kTotalPosition.y);
  m_pBoardImage->addChild(m_pTotalText);

  for (int line = 0; line < kLines; ++line) {
    for (int column = 0; column < kColumns; ++column) {
      engine::ui::Text* text = engine::ui::Text::create("", kFont, kFontSize);
      text->setPosition(kCellX + kCellStepX * column, kCellY - kCellStepY * line);
      m_pBoardImage->addChild(text);
      m_pCell[line][column] = text;
    }
  }
  return true;
}

bool BlackJackRecordBoard::onTouchBegan(engine::Touch&) { return isVisible(); }

void BlackJackRecordBoard::onClose(engine::Object*, engine::ui::TouchEvent type) {
  if (type == engine::ui::TouchEvent::Ended) setVisible(false);
}

// Null for a place outside the grid; setRecordValue relies on this to skip rounds that have no
// column.
engine::ui::Text* BlackJackRecordBoard::cell(int line, int column) const {
  if (line < 0 || line >= kLines || column < 0 || column >= kColumns) return nullptr;
  return m_pCell[line][column];
}

// lists must point at six lists, as lists[0] to lists[5] are read without a further check. winBits
// has to start at the same round as the lists, because both are walked from the front in step.
void BlackJackRecordBoard::setRecordValue(std::list<BYTE>* lists, std::list<BYTE> winBits, SCORE total) {
  if (!lists) return;
  const std::string bust = ui::LanguageText("BJ_Record_Bust");
  const std::string bustFont = CommonRes::getInstance()["wt014_ttf"];
  for (int list = 0; list < kLines; ++list) {
    // Lists 0..4 are the chairs (lines 1..5), list 5 the banker (line 0).
    const int line = list < kLines - 1 ? list + 1 : kBankerLine;
    const std::list<BYTE>& points = lists[list];
    const int count = static_cast<int>(points.size());
    auto bits = winBits.begin();
    int k = 0;
    for (auto entry = points.begin(); entry != points.end(); ++entry, ++k) {
      // A round without a win byte counts as 0: no chair won, and the banker did.
      const BYTE winByte = bits != winBits.end() ? *bits : 0;
      if (bits != winBits.end()) ++bits;
      // With three rounds kept, the oldest (k = 0) goes to column 2 and the newest (k = 2) to
      // column 0.
      engine::ui::Text* text = cell(line, count - 1 - k);
      if (!text) continue;  // more than ten kept: the oldest have no column
      // This test must come before the bust test, since 255 is also above 22 and an absent bet
      // would read as a bust.
      if (*entry == kNoBet) {
        text->setText("");
      } else if (*entry >= kBustFrom) {
        text->setFontName(bustFont);
        text->setText(bust);
      } else if (*entry == 21) {
        text->setFontName(kFont);
        text->setText("BJ");
      } else {
        text->setFontName(kFont);
        text->setText(std::to_string(*entry));
      }
      const bool won = line == kBankerLine ? winByte == 0 : (winByte >> (line - 1) & 1) != 0;
      text->setTextColor(won ? kWon : kWhite);
    }
  }
  m_pTotalText->setText(std::to_string(static_cast<long long>(total)));
  // A total of exactly 0 takes the winning colour.
  m_pTotalText->setTextColor(total < 0 ? kNegative : kWon);
}
