#pragma once
// The Niuniu table's record board: the last ten fully shown rounds (a row per hand, the
// banker's first; the newest round in column 0) beside the current banker's name, id,
// rounds, score and winnings. The view makes it hidden and shows it with its record
// button; while shown it takes every touch, so the table beneath does not react.
//
//   NiuNiuRecord* board = NiuNiuRecord::create();
//   root->addChild(board, 90);
//   board->setVisible(false);
//   board->setRecordValue(types, masks, "Banker", 70001, 3, 120000, -5000);
//
// Its layout is assets/Common/RecordBoard/NiuNiuRecord.json (positions of the normal
// edition; editions 3 and 4 move the banker texts by their own table here).
#include <array>
#include <deque>
#include <string>

#include "net/KernelTypes.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace engine::ui

class NiuNiuRecord : public engine::Layer {
 public:
  static constexpr int kRows = 5;  // the banker, then areas 0-3
  static constexpr int kColumns = 10;
  static const engine::Color3 kWhite;
  static const engine::Color3 kBoardBlue;
  static const engine::Color3 kLossColour;
  static constexpr const char* kLayoutFile = "Common/RecordBoard/NiuNiuRecord.json";

  using TypeLists = std::array<std::deque<int>, kRows>;

  static NiuNiuRecord* create();
  bool init() override;

  // types[r]: the niu types of hand r, oldest first; masks: the rounds' win masks (bit i:
  // area i beat the banker), in the same order. An empty banker name empties the five
  // banker texts; the grid is drawn either way. The id is the banker's whole user id.
  void setRecordValue(TypeLists types, std::deque<BYTE> masks, const std::string& bankerName, DWORD bankerId,
                      WORD bankerRounds, SCORE bankerScore, SCORE bankerWinnings);
  void onClose(engine::Object* sender, engine::ui::TouchEvent event);

  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;

  // What a test or the view looks at.
  engine::ui::Text* cell(int row, int column) const;
  engine::ui::Text* bankerName() const { return m_pName; }
  engine::ui::Text* bankerId() const { return m_pId; }
  engine::ui::Text* bankerRounds() const { return m_pRounds; }
  engine::ui::Text* bankerScore() const { return m_pScore; }
  engine::ui::Text* bankerWinnings() const { return m_pWinnings; }
  engine::ui::Button* closeButton() const { return m_pClose; }
  const char* kindName() const override { return "NiuNiuRecord"; }

 private:
  void shiftForEdition(int edition);
  void showCell(engine::ui::Text* cell, int type, bool blue, int edition);

  engine::ui::ImageView* m_pBackground = nullptr;
  engine::ui::Button* m_pClose = nullptr;
  engine::ui::Text* m_pName = nullptr;
  engine::ui::Text* m_pId = nullptr;
  engine::ui::Text* m_pRounds = nullptr;
  engine::ui::Text* m_pScore = nullptr;
  engine::ui::Text* m_pWinnings = nullptr;
  std::array<std::array<engine::ui::Text*, kColumns>, kRows> m_cells{};
};
