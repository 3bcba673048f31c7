/*
 * Draws a grid of past hand results and the current banker's figures over the table. init loads
 * the layout, moves the banker texts for some editions and creates the grid's texts once;
 * setRecordValue then rewrites those same texts on each call, so nothing is added or removed
 * afterwards. showCell turns one hand type into a word or a number and colours it by the round's
 * win mask. Closing only hides the board, and its visibility decides whether it takes touches.
 */
#include "games/niuniu/NiuNiuRecord.h"

#include <cstdio>

#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

const engine::Color3 NiuNiuRecord::kWhite{255, 255, 255};
const engine::Color3 NiuNiuRecord::kBoardBlue{92, 200, 250};
const engine::Color3 NiuNiuRecord::kLossColour{234, 62, 247};

namespace {

constexpr float kFontSize = 36;
constexpr const char* kNumberFont = "Roboto-Bold.ttf";
// Centre of the top-left cell and the steps between cells. y falls as the row grows: row 4 lies at
// 549.6 - 4 x 95.4 = 168, and column 9 at 309 + 9 x 106.1 = 1263.9.
constexpr float kCellX = 309, kCellStepX = 106.1f, kCellY = 549.6f, kCellStepY = 95.4f;

// How far editions 3 and 4 move the banker texts to the right: name, id, score, winnings.
struct EditionShift {
  int edition;
  float name, id, score, winnings;
};
// An edition without an entry keeps the layout's positions. The rounds text has no shift in either
// entry.
constexpr EditionShift kEditionShifts[] = {
    {OrvexUtility::kVietnam, 50, 50, 5, 130},
    {OrvexUtility::kEnglish, 50, 50, 100, 110},
};

engine::Color4 Opaque(const engine::Color3& c) { return {c.r, c.g, c.b, 255}; }

void MoveRight(engine::Node* node, float dx) {
  if (node) node->setPosition(node->position() + engine::Point(dx, 0));
}

}  // namespace

NiuNiuRecord* NiuNiuRecord::create() { return engine::createAndInit<NiuNiuRecord>(); }

bool NiuNiuRecord::init() {
  if (!engine::Layer::init()) return false;
  setTouchEnabled(true);
  setSwallowsTouches(true);
  setContentSize(engine::Director::instance().visibleSize());
  engine::ui::Widget* root = engine::ui::LayoutReader::readFile(kLayoutFile);
  if (!root) return false;
  addChild(root);
  m_pBackground = engine::ui::findWidgetAs<engine::ui::ImageView>(root, "img_board");
  m_pClose = engine::ui::findWidgetAs<engine::ui::Button>(root, "btn_close");
  m_pName = engine::ui::findWidgetAs<engine::ui::Text>(root, "txt_bankname");
  m_pId = engine::ui::findWidgetAs<engine::ui::Text>(root, "txt_bankid");
  m_pRounds = engine::ui::findWidgetAs<engine::ui::Text>(root, "txt_bankrounds");
  m_pScore = engine::ui::findWidgetAs<engine::ui::Text>(root, "txt_bankscore");
  m_pWinnings = engine::ui::findWidgetAs<engine::ui::Text>(root, "txt_bankwin");
  // setRecordValue and onTouch handling run without null checks on these widgets, so a layout that
  // lacks one of them fails here.
  if (!m_pBackground || !m_pClose || !m_pName || !m_pId || !m_pRounds || !m_pScore || !m_pWinnings) return false;

  m_pBackground->loadTexture(LobbyRes::getInstance()["niuniu_board"]);
  ui::ResMap& common = CommonRes::getInstance();
  m_pClose->loadTextures(common["btn_close_normal"], common["btn_close_hover"]);
  m_pClose->setTouchHandler(this, &NiuNiuRecord::onClose);
  // The shift is added to the current position, so it must run once per board; a second call would
  // move the texts twice.
  shiftForEdition(OrvexUtility::getInstance()->type);

  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      engine::ui::Text* text = engine::ui::Text::create("", kNumberFont, kFontSize);
      text->setPosition({kCellX + static_cast<float>(c) * kCellStepX, kCellY - static_cast<float>(r) * kCellStepY});
      text->setTextColor(Opaque(kWhite));
      // The layout root owns the text; m_cells keeps a plain pointer that is valid as long as the
      // text stays in the tree.
      root->addChild(text, 1);
      m_cells[r][c] = text;
    }
  }
  return true;
}

void NiuNiuRecord::shiftForEdition(int edition) {
  for (const EditionShift& shift : kEditionShifts) {
    if (shift.edition != edition) continue;
    MoveRight(m_pName, shift.name);
    MoveRight(m_pId, shift.id);
    MoveRight(m_pScore, shift.score);
    MoveRight(m_pWinnings, shift.winnings);
  }
}

engine::ui::Text* NiuNiuRecord::cell(int row, int column) const {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
  return m_cells[row][column];
}

// Cells are reused, so both branches set text, font and scale: a cell that showed a scaled word
// must return to full size and the number font when it next shows points.
void NiuNiuRecord::showCell(engine::ui::Text* text, int type, bool blue, int edition) {
  // Bomb, five faces and every niu-niu are words of the language file; points are digits.
  const char* word = type == 15 ? "nn_tz" : type == 14 ? "nn_wg" : type >= 10 && type <= 13 ? "nn_nn" : nullptr;
  if (word) {
    text->setText(ui::LanguageText(word));
    text->setFontName("");
    // Only types 10 to 13 shrink, and only in these two editions; 14 and 15 keep full size
    // everywhere.
    const bool smaller = type <= 13 && (edition == OrvexUtility::kVietnam || edition == OrvexUtility::kEnglish);
    text->setScale(smaller ? 0.8f : 1.0f);
  } else {
    text->setText(std::to_string(type));
    text->setFontName(kNumberFont);
    text->setScale(1.0f);
  }
  text->setTextColor(Opaque(blue ? kBoardBlue : kWhite));
}

void NiuNiuRecord::setRecordValue(TypeLists types, std::deque<BYTE> masks, const std::string& bankerName,
                                  DWORD bankerId, WORD bankerRounds, SCORE bankerScore, SCORE bankerWinnings) {
  const int edition = OrvexUtility::getInstance()->type;
  for (int r = 0; r < kRows; ++r) {
    const std::deque<int>& list = types[r];
    // Newest round in column 0; a list longer than the board shows its newest ten.
    const size_t size = list.size();
    for (size_t at = 0; at < size; ++at) {
      // Lists run oldest first, columns newest first. With 12 entries, at = 11 goes to column 0,
      // at = 2 to column 9, and 0 and 1 fall off the board.
      const size_t column = size - 1 - at;
      if (column >= static_cast<size_t>(kColumns)) continue;
      // The mask of the same round, when the two lists agree on their length.
      const size_t maskAt = at + masks.size() - size;
      // Lines the two lists up at their newest ends. With 3 types and 2 masks, at = 2 reads mask
      // 1, while at = 0 wraps around to a huge index, fails the range test and takes mask 0.
      const BYTE mask = maskAt < masks.size() ? masks[maskAt] : 0;
      // The banker's row is blue when no area beat him; row r is blue when bit r - 1 is set. Mask
      // 5 (binary 0101) colours rows 1 and 3 blue and leaves the banker and rows 2 and 4 white.
      const bool blue = r == 0 ? mask == 0 : ((mask >> (r - 1)) & 1) != 0;
      showCell(m_cells[r][column], list[at], blue, edition);
    }
    // Empties columns left over from an earlier, longer list.
    for (size_t column = size; column < static_cast<size_t>(kColumns); ++column) m_cells[r][column]->setText("");
  }

  if (bankerName.empty()) {
    for (engine::ui::Text* text : {m_pName, m_pId, m_pRounds, m_pScore, m_pWinnings}) text->setText("");
    return;
  }
  char number[32];
  m_pName->setText(bankerName);
  std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(bankerId));
  m_pId->setText(number);
  std::snprintf(number, sizeof number, "%d", static_cast<int>(bankerRounds));
  m_pRounds->setText(number);
  std::snprintf(number, sizeof number, "%lli", static_cast<long long>(bankerScore));
  m_pScore->setText(number);
  std::snprintf(number, sizeof number, "%lli", static_cast<long long>(bankerWinnings));
  m_pWinnings->setText(number);
  // Winnings of exactly 0 take the blue of a gain.
  m_pWinnings->setTextColor(Opaque(bankerWinnings < 0 ? kLossColour : kBoardBlue));
}

void NiuNiuRecord::onClose(engine::Object*, engine::ui::TouchEvent event) {
  if (event == engine::ui::TouchEvent::Ended) setVisible(false);
}

// A hidden board must refuse the touch, or it would go on blocking the table after it is closed.
bool NiuNiuRecord::onTouchBegan(engine::Touch&) { return isVisible(); }

void NiuNiuRecord::onTouchEnded(engine::Touch&) {}
