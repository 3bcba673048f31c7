#include "games/common/BankerList.h"

#include <string>

#include "app/Utf8Text.h"
#include "games/common/TableUsers.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"

namespace {

constexpr int kLayoutZ = 10;
// The nickname as the panel shows it: UTF-8 in 96 bytes, terminator included.
constexpr size_t kNameBytes = 96;

}  // namespace

BankerList* BankerList::create() { return engine::createAndInit<BankerList>(); }

bool BankerList::init() {
  if (!engine::Layer::init()) return false;
  ui::ResMap& res = CommonRes::getInstance();
  engine::ui::Widget* root = engine::ui::LayoutReader::readFile(res["BankerList_1_json"]);
  if (!root) return false;
  addChild(root, kLayoutZ);
  if (auto* board = engine::ui::findWidgetAs<engine::ui::ImageView>(root, "Image_1")) board->loadTexture(res["bg_png"]);
  if (auto* inner = engine::ui::findWidgetAs<engine::ui::ImageView>(root, "Image_8")) inner->loadTexture(res["bg02_png"]);
  if (auto* title = engine::ui::findWidgetAs<engine::ui::Text>(root, "Label_6")) title->setText(ui::LanguageText("WaitingList"));
  m_pClose = engine::ui::findWidgetAs<engine::ui::Button>(root, "banker_close");
  m_pListView = engine::ui::findWidgetAs<engine::ui::ListView>(root, "ListView_2");
  if (!m_pClose || !m_pListView) return false;
  m_pClose->setTag(kCloseTag);
  m_pClose->loadTextures(res["gb_png"], "");
  return true;
}

void BankerList::onCallback(engine::ui::TouchHandler handler) { m_pClose->setTouchHandler(std::move(handler)); }

void BankerList::removeAllItem() { m_pListView->removeAllItems(); }

engine::ui::Widget* BankerList::addItem(DWORD userId) {
  GameUserSnapshot user;
  if (!table_users::FindUser(userId, user)) return nullptr;
  engine::ui::Panel* row = engine::ui::Panel::create();
  row->setSize({kRowWidth, kRowHeight});
  engine::Sprite* icon = engine::Sprite::create(CommonRes::getInstance()["user_png"]);
  icon->setAnchor({0, 0});
  icon->setPosition(50, 0);
  row->addChild(icon);
  std::string name = zg::Utf8Of(user.szNickName.c_str());
  zg::CutUtf8(name, kNameBytes - 1);
  engine::Label* nick = engine::Label::createWithSystemFont(name, "", 48);
  nick->setTextColor({255, 255, 255, 255});
  nick->setAnchor({0, 0.5f});
  nick->setPosition(280, 60);
  row->addChild(nick);
  m_pListView->pushBackCustomItem(row);
  return row;
}
