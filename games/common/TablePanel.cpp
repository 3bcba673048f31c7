/*
 * Supplies the building blocks of the table panels: layouts are read through the common resource
 * map, named widgets are filled if present, and row pieces are returned without a parent for the
 * caller to add.
 */
#include "games/common/TablePanel.h"

#include "app/Utf8Text.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"

namespace table_panel {

namespace {
constexpr size_t kNameBytes = 96;
}  // namespace

engine::ui::Widget* AddLayout(engine::Node* owner, const char* layoutKey, int z) {
  engine::ui::Widget* root = engine::ui::LayoutReader::readFile(CommonRes::getInstance()[layoutKey]);
  if (root) owner->addChild(root, z);
  return root;
}

void LoadImage(const engine::Node* root, const char* name, const std::string& file) {
  if (auto* image = engine::ui::findWidgetAs<engine::ui::ImageView>(root, name)) image->loadTexture(file);
}

void ShowText(const engine::Node* root, const char* name, const std::string& text) {
  if (auto* label = engine::ui::findWidgetAs<engine::ui::Text>(root, name)) label->setText(text);
}

std::string PlayerName(const GameUserSnapshot& user) {
  std::string name = zg::Utf8Of(user.szNickName.c_str());
  // One byte is kept for the terminator, leaving 95: a name of three-byte characters keeps 31 of
  // them, 93 bytes.
  zg::CutUtf8(name, kNameBytes - 1);
  return name;
}

engine::Label* RowLabel(const std::string& text, float fontSize, engine::Point at) {
  engine::Label* label = engine::Label::createWithSystemFont(text, "", fontSize);
  label->setTextColor({255, 255, 255, 255});
  // The point is the middle of the left edge, so texts of different heights share a centre line.
  label->setAnchor({0, 0.5f});
  label->setPosition(at);
  return label;
}

engine::Sprite* RowSprite(const std::string& file, engine::Point at) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  // Here the point is the bottom-left corner, unlike RowLabel: beside a picture 40 high at y 10, a
  // centred label goes at y 30.
  sprite->setAnchor({0, 0});
  sprite->setPosition(at);
  return sprite;
}

}  // namespace table_panel
