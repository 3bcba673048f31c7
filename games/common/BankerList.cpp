#include "games/common/BankerList.h"

#include "games/common/TableUsers.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"

namespace {

constexpr int kLayoutZ = 10;

}  // namespace

BankerList* BankerList::create() { return engine::createAndInit<BankerList>(); }

bool BankerList::init() {
  if (!engine::Layer::init()) return false;
  ui::ResMap& res = CommonRes::getInstance();
  engine::ui::Widget* root = table_panel::AddLayout(this, "BankerList_1_json", kLayoutZ);
  if (!root) return false;
  table_panel::LoadImage(root, "Image_1", res["bg_png"]);
  table_panel::LoadImage(root, "Image_8", res["bg02_png"]);
  table_panel::ShowText(root, "Label_6", ui::LanguageText("WaitingList"));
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
  row->addChild(table_panel::RowSprite(CommonRes::getInstance()["user_png"], {50, 0}));
  row->addChild(table_panel::RowLabel(table_panel::PlayerName(user), 48, {280, 60}));
  m_pListView->pushBackCustomItem(row);
  return row;
}
