/*
 * Fills a scrolling list with one button per player seated at a table and keeps the scores on
 * those buttons current. init loads the layout and finds the list and the close button, which the
 * other methods then use without a null check. addItem builds the rows; setUserScore later finds a
 * player's label through the chair tag and the label name that PlayerButton set.
 */
#include "games/common/UserList.h"

#include <cstdio>
#include <string>
#include <vector>

#include "games/common/TableUsers.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"

namespace {

constexpr int kLayoutZ = 10;
const char kScoreName[] = "score_text";

// A signed 64-bit value needs at most 20 characters plus the terminator, so 32 bytes never cut it
// short.
std::string ScoreText(long long score) {
  char text[32];
  std::snprintf(text, sizeof text, "%lli", score);
  return text;
}

engine::ui::Button* PlayerButton(const GameUserSnapshot& user, int n) {
  ui::ResMap& res = CommonRes::getInstance();
  engine::ui::Button* button = engine::ui::Button::create(res["ul_ubg"]);
  button->setTag(user.wChairID);
  button->setAnchor({0, 0});
  button->setPosition(522.0f * static_cast<float>(n % UserList::kPerRow) + 14, 7);
  button->addChild(table_panel::RowSprite(res["ul_user"], {30, 30}));
  engine::Label* nick = table_panel::RowLabel(table_panel::PlayerName(user), 48, {200, 130});
  nick->setDimensions(320, 0);
  button->addChild(nick);
  button->addChild(table_panel::RowSprite(res["ul_jet"], {200, 40}));
  engine::Label* score = table_panel::RowLabel(ScoreText(user.lScore), 40, {260, 58});
  // setUserScore looks the label up by this name; without it a new score would find nothing to
  // redraw.
  score->setName(kScoreName);
  button->addChild(score);
  return button;
}

}  // namespace

UserList* UserList::create() { return engine::createAndInit<UserList>(); }

bool UserList::init() {
  if (!engine::Layer::init()) return false;
  ui::ResMap& res = CommonRes::getInstance();
  engine::ui::Widget* root = table_panel::AddLayout(this, "UserList_json", kLayoutZ);
  if (!root) return false;
  table_panel::ShowText(root, "Label_3", ui::LanguageText("userList"));
  table_panel::LoadImage(root, "Image_2", res["ul_top"]);
  table_panel::LoadImage(root, "Image_1", res["ul_ulbg"]);
  m_pClose = engine::ui::findWidgetAs<engine::ui::Button>(root, "Button_7");
  m_pListView = engine::ui::findWidgetAs<engine::ui::ListView>(root, "ListView_5");
  if (!m_pClose || !m_pListView) return false;
  m_pClose->setTag(kCloseTag);
  m_pClose->loadTextures(res["ul_back"], "");
  return true;
}

void UserList::onCallback(engine::ui::TouchHandler handler) { m_pClose->setTouchHandler(std::move(handler)); }

int UserList::addItem(int tableId) {
  // Checked before the cast to WORD: 65536 would otherwise turn into table 0.
  if (tableId < 0 || tableId > 0xFFFF) return 0;
  std::vector<GameUserSnapshot> users;
  if (!table_users::SeatedAt(static_cast<WORD>(tableId), users)) return 0;
  engine::ui::Panel* row = nullptr;
  for (size_t n = 0; n < users.size(); ++n) {
    // n = 0 opens the first row, so row is set before its first use; seven players give rows of 3,
    // 3 and 1. Rows of an earlier call stay, so a refill needs removeAllItem first.
    if (n % kPerRow == 0) {
      row = engine::ui::Panel::create();
      row->setSize({kRowWidth, kRowHeight});
      m_pListView->pushBackCustomItem(row);
    }
    row->addChild(PlayerButton(users[n], static_cast<int>(n)));
  }
  return 1;
}

void UserList::setUserScore(unsigned short chairId, long long score) {
  const std::string text = ScoreText(score);
  for (engine::ui::Widget* row : m_pListView->items())
    for (engine::Node* button : row->children())
      if (button->tag() == chairId)
        if (auto* label = dynamic_cast<engine::Label*>(button->childByName(kScoreName))) label->setText(text);
}

void UserList::removeAllItem() { m_pListView->removeAllItems(); }
