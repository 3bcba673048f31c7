#pragma once
// Plain art for the Niuniu round's pictures, painted into a scratch folder that the file
// utilities search first: the result board, its two digit atlases ('0' to '9' in cells
// of 25 x 25) with their symbols, and the confirm button.
#include <string>

#include "platform/engine/ui/Label.h"
#include "tests/games/TableRoom.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"

namespace niuniutest {

inline void PaintDigits(const std::string& folder, const std::string& name, engine::Color4 colour) {
  engine::Node* strip = engine::Node::create();
  strip->setContentSize({250, 25});
  for (int digit = 0; digit < 10; ++digit) {
    engine::Label* glyph = engine::Label::createWithSystemFont(std::to_string(digit), "", 24);
    glyph->setTextColor(colour);
    glyph->setAnchor({0.5f, 0.5f});
    glyph->setPosition({12.5f + 25.0f * static_cast<float>(digit), 12.5f});
    strip->addChild(glyph);
  }
  tablesupport::PaintNode(strip, folder, name);
}

inline void PaintResultArt(const std::string& folder) {
  ui::ResMap& game = GameRes::getInstance();
  tablesupport::PaintFile(folder, CommonRes::getInstance()["resultBg"], 900, 560, {40, 60, 120, 255});
  PaintDigits(folder, game["Niu_win_num"], {250, 200, 40, 255});
  PaintDigits(folder, game["Niu_fail_num"], {170, 170, 190, 255});
  tablesupport::PaintFile(folder, game["Niu_win_symbol"], 40, 40, {250, 120, 40, 255});
  tablesupport::PaintFile(folder, game["Niu_fail_symbol"], 40, 40, {200, 40, 60, 255});
  tablesupport::PaintFile(folder, game["Niu_Result_Confirm_A"], 260, 90, {60, 170, 90, 255});
}

}  // namespace niuniutest
