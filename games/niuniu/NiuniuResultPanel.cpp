/*
 * Builds and removes the end-of-round panel as two siblings under the caller's node, a shade and
 * above it the board that holds the score lines and the confirm button. No state is kept here: the
 * two tags on the parent's children are how closing and the open test find the panel.
 */
#include "games/niuniu/NiuniuResultPanel.h"

#include "games/niuniu/NiuniuRoundPlan.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/Menu.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"

namespace niuniu {

namespace {

// One score line: the number centred half a digit right of the board's middle, the
// symbol ending where the number begins.
void AddLine(engine::Node* board, const char* name, SCORE score, float y) {
  ui::ResMap& res = GameRes::getInstance();
  const ScoreLine line = ScoreLineOf(score);
  const float x = board->contentSize().width / 2 + kDigitSize / 2;
  engine::ui::TextAtlas* number =
      engine::ui::TextAtlas::create(line.text, res[line.win ? "Niu_win_num" : "Niu_fail_num"], kDigitSize, kDigitSize, "0");
  number->setName(std::string(name) + "_num");
  number->setAnchor({0.5f, 0.5f});
  number->setScale(kDigitScale);
  number->setPosition({x, y});
  board->addChild(number);
  engine::Sprite* symbol = engine::Sprite::create(res[line.win ? "Niu_win_symbol" : "Niu_fail_symbol"]);
  symbol->setName(std::string(name) + "_symbol");
  symbol->setAnchor({1.0f, 0.5f});
  // The content size is unscaled, hence the factor: "1200" is 4 * 25 = 100 wide, drawn at 200, so
  // the symbol's right edge lies 100 left of x.
  symbol->setPosition({x - number->contentSize().width * kDigitScale / 2, y});
  board->addChild(symbol);
}

}  // namespace

engine::Node* OpenResultPanel(engine::Node* parent, SCORE myScore, SCORE bankerScore) {
  // Keeps it to one panel per parent; opening again replaces the old scores.
  CloseResultPanel(parent);
  const engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.visibleSize();
  const engine::Point origin = director.visibleOrigin();
  engine::ColorLayer* shade = engine::ColorLayer::create({0, 0, 0, kResultShadeOpacity}, visible.width, visible.height);
  shade->setPosition(origin);
  parent->addChild(shade, kResultShadeZ, kResultShadeTag);

  engine::Sprite* board = engine::Sprite::create(CommonRes::getInstance()["resultBg"]);
  board->setPosition({origin.x + visible.width / 2, origin.y + visible.height / 2});
  parent->addChild(board, kResultBoardZ, kResultBoardTag);
  AddLine(board, "my", myScore, kMyLineY);
  AddLine(board, "banker", bankerScore, kBankerLineY);

  ui::ResMap& res = GameRes::getInstance();
  // The handler holds a plain pointer to parent, which is also the ancestor of the button.
  engine::MenuItemImage* confirm = engine::MenuItemImage::create(
      res["Niu_Result_Confirm_A"], res["Niu_Result_Confirm_B"], [parent](engine::Object*) { CloseResultPanel(parent); });
  confirm->setName("btn_result_confirm");
  confirm->setPosition({board->contentSize().width / 2, kConfirmY});
  engine::Menu* menu = engine::Menu::create({confirm});
  // With the menu at the board's corner, the button's position is in board coordinates.
  menu->setPosition({0, 0});
  board->addChild(menu);
  return board;
}

void CloseResultPanel(engine::Node* parent) {
  // At the frame's end: the confirm button's own handler may be what closes it.
  for (int tag : {kResultBoardTag, kResultShadeTag})
    if (engine::Node* node = parent->childByTag(tag)) {
      // The node stays a child until the frame ends. Clearing its tag now lets a panel opened in
      // the same frame be the one found by tag, and makes a second close pass over the old one.
      node->setTag(0);
      node->removeFromParentLater();
    }
}

// Turns false as soon as the panel is closed, even while the old board still awaits removal.
bool ResultPanelOpen(const engine::Node* parent) { return parent->childByTag(kResultBoardTag) != nullptr; }

}  // namespace niuniu
