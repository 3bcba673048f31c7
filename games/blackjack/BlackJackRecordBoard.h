#pragma once
// The BlackJack history board: the final points of the banker (line 0) and of chairs 0..4
// (lines 1..5) over the last ten rounds, the newest in column 0, which chairs won, and the
// banker's result since the player sat down. The table view makes it hidden, shows it with
// the record button and refreshes it at the end of every dealt round. A shown board takes
// every touch of the table; its close button hides it.
//
//   std::list<BYTE> lists[6];   // chairs 0..4, then the banker; oldest first, 255: no bet
//   board->setRecordValue(lists, winBits, bankerTotal);
#include <list>

#include "net/KernelTypes.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace engine::ui

class BlackJackRecordBoard : public engine::Layer {
 public:
  static constexpr int kLines = 6;
  static constexpr int kColumns = 10;
  static constexpr BYTE kNoBet = 255;
  static constexpr BYTE kBustFrom = 22;
  static constexpr float kFontSize = 36;
  static constexpr char kFont[] = "Roboto-Bold.ttf";

  static BlackJackRecordBoard* create();
  bool init() override;

  // A shown board claims every touch; a hidden one none.
  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch&) override {}

  void onClose(engine::Object* pSender, engine::ui::TouchEvent type);
  // lists: six lists, chairs 0..4 then the banker, oldest round first; winBits: per round,
  // bit c set when chair c won; total: the banker's cumulative result.
  void setRecordValue(std::list<BYTE>* lists, std::list<BYTE> winBits, SCORE total);

  engine::ui::ImageView* boardImage() const { return m_pBoardImage; }
  engine::ui::Button* closeButton() const { return m_pCloseButton; }
  engine::ui::Text* totalText() const { return m_pTotalText; }
  engine::ui::Text* cell(int line, int column) const;

  const char* kindName() const override { return "BlackJackRecordBoard"; }

 private:
  engine::ui::ImageView* m_pBoardImage = nullptr;
  engine::ui::Button* m_pCloseButton = nullptr;
  engine::ui::Text* m_pTotalText = nullptr;
  engine::ui::Text* m_pCell[kLines][kColumns] = {};
};
