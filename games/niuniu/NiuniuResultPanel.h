#pragma once
// The end-of-round panel of the Niuniu table: a shade over the window, the result board
// with my round score above the banker's (each a number in the win or the fail digits
// with its symbol to the left) and a confirm button that closes both.
//
//   niuniu::OpenResultPanel(root, 1200, -1200);
//   niuniu::ResultPanelOpen(root);   // true until confirmed or CloseResultPanel
//
// The digits start at '0' and have no '-': a score shows its magnitude and its sign is the
// symbol (win above zero, fail for zero and below).
#include "net/KernelTypes.h"

namespace engine {
class Node;
}

namespace niuniu {

constexpr int kResultShadeTag = 101;
constexpr int kResultBoardTag = 102;
constexpr int kResultShadeZ = 5;
constexpr int kResultBoardZ = 6;
constexpr unsigned char kResultShadeOpacity = 150;
constexpr float kMyLineY = 440, kBankerLineY = 240, kConfirmY = 100;
constexpr float kDigitSize = 25, kDigitScale = 2.0f;

// Adds the two to parent (the board centred in the visible window); the board.
engine::Node* OpenResultPanel(engine::Node* parent, SCORE myScore, SCORE bankerScore);
void CloseResultPanel(engine::Node* parent);
bool ResultPanelOpen(const engine::Node* parent);

}  // namespace niuniu
