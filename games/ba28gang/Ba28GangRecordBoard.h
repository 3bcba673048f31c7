#pragma once
// The two-eight bar table's full-screen record board: the current banker's name, game id,
// turn count, score and accumulated winnings, and the last ten rounds with one row for
// the banker and one for each area, newest in column 0. The view makes it once, keeps it
// hidden, shows it with its record button; the board hides itself with its close button
// and takes every touch while it is shown.
#include <array>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Label;
namespace ui {
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

class Ba28GangRecordBoard : public engine::Layer {
 public:
  static constexpr int kColumns = 10;
  static constexpr int kRows = 4;  // the banker, areas 1, 2, 3
  static constexpr float kFontSize = 36;
  static constexpr float kPairPoints = -1.0f;
  static const engine::Color4 kHighlight;  // (92, 200, 250)
  static const engine::Color4 kNegative;   // (234, 62, 247)
  static const engine::Color4 kNormal;     // white

  static Ba28GangRecordBoard* create();
  bool init() override;
  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  void onClose(engine::Object* sender, engine::ui::TouchEvent event);

  void setBankerNickName(const std::string& text);
  void setBankerUID(const std::string& text);
  void setBankerCount(const std::string& text);
  void setBankerOwnJetton(const std::string& text);
  void setBankerWinScore(long long score);
  // One history cell: points as tenths / 10, -1 for a pair; won colours it.
  void setB(int column, float points, bool won);
  void setP1(int column, float points, bool won);
  void setP2(int column, float points, bool won);
  void setP3(int column, float points, bool won);

  engine::Label* cell(int row, int column) const { return m_pCells[row][column]; }
  engine::Label* bankerName() const { return m_pName; }
  engine::Label* bankerUID() const { return m_pUID; }
  engine::Label* bankerCount() const { return m_pCount; }
  engine::Label* bankerScore() const { return m_pOwnJetton; }
  engine::Label* bankerWinScore() const { return m_pWinScore; }
  engine::ui::Button* closeButton() const { return m_pClose; }
  const char* kindName() const override { return "Ba28GangRecordBoard"; }

 private:
  void loadUI();
  void setCell(int row, int column, float points, bool won);

  engine::ui::ImageView* m_pBackground = nullptr;
  engine::ui::Button* m_pClose = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Label* m_pUID = nullptr;
  engine::Label* m_pCount = nullptr;
  engine::Label* m_pOwnJetton = nullptr;
  engine::Label* m_pWinScore = nullptr;
  std::array<std::array<engine::Label*, kColumns>, kRows> m_pCells = {};
};
