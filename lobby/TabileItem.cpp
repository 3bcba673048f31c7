/*
 * Builds a table tile from engine widgets and later repaints its chairs from a table view. init
 * makes a button, a hidden face and an empty name label for each chair the room's frame reports,
 * and keeps them under the same index in three arrays. setBtnCallback and updateView walk those
 * arrays, so init(table) must run first for them to find any widgets.
 */
#include "lobby/TabileItem.h"

#include <cstdio>
#include <cstring>

#include "app/GameRoom.h"
#include "net/TextConvert.h"

namespace {

struct Place {
  float x, y;
};
struct Layout {
  int chairs;
  Place chair[6];
  Place name[6];
};
// Rows are matched by their chair count, not by position; places a shorter row leaves out are
// zero.
const Layout kLayouts[] = {
    {2, {{140, 260}, {140, 44}}, {{141, 220}, {141, 84}}},
    {3, {{140, 260}, {140, 100}, {140, 44}}, {{141, 220}, {141, 120}, {141, 84}}},
    {6,
     {{59, 260}, {140, 260}, {221, 260}, {221, 44}, {140, 44}, {59, 44}},
     {{58, 220}, {141, 220}, {224, 220}, {224, 84}, {141, 84}, {58, 84}}},
};

// Where a chair and its name go; (0, 0) for counts without a layout.
void PlacesOf(int chairs, int chair, engine::Point& seat, engine::Point& name) {
  seat = name = engine::Point(0, 0);
  for (const Layout& layout : kLayouts) {
    if (layout.chairs != chairs) continue;
    // The index stays in range only while chair is below chairs, as the matching row fills exactly
    // that many places.
    seat = engine::Point(layout.chair[chair].x, layout.chair[chair].y);
    name = engine::Point(layout.name[chair].x, layout.name[chair].y);
  }
}

constexpr char kChairFace[] = "tabile/chairface.png";

}  // namespace

int TabileItem::ChairCount() {
  GameRoom* room = GameRoom::m_pGameRoom;
  CTableFrame* frame = room ? room->GetTableFrame() : nullptr;
  const int count = frame ? frame->GetChairCount() : 0;
  // Keeps the loops inside the kMaxChairs slots: 8 stays 8, 9 becomes 1. Without a room or a frame
  // the count is 0 and the tile gets no chairs.
  return count > kMaxChairs ? 1 : count;
}

bool TabileItem::init(int table) {
  if (!engine::ui::Panel::init()) return false;
  setTag(table);
  engine::ui::ImageView* plate = engine::ui::ImageView::create("tabile/tablenumber.png");
  plate->setPosition(engine::Point(13, 165));
  addChild(plate);
  char text[32];
  std::snprintf(text, sizeof text, "%d", table);
  m_pNumber = engine::ui::Text::create(text, "Arial", 14);
  m_pNumber->setPosition(plate->position());
  addChild(m_pNumber);

  GameRoom* room = GameRoom::m_pGameRoom;
  const tagGameServer* server = room ? room->GetGameServer() : nullptr;
  char image[48];
  std::snprintf(image, sizeof image, "tabile/tablebg_%d.png", server ? server->wKindID : 0);
  m_pTable = engine::ui::ImageView::create(image);
  m_pTable->setPosition(engine::Point(140, 152));
  addChild(m_pTable);

  const int chairs = ChairCount();
  for (int i = 0; i < chairs; ++i) {
    engine::Point seat, name;
    PlacesOf(chairs, i, seat, name);
    engine::ui::Button* chair = engine::ui::Button::create("tabile/chairbtn.png");
    // A chair cannot be pressed until updateView has found it free.
    chair->setEnabled(false);
    // One tag carries both numbers: table 3, chair 2 gives 196610, and the low 16 bits give the
    // chair back.
    chair->setTag((table << 16) | i);
    chair->setPosition(seat);
    addChild(chair);
    engine::ui::ImageView* face = engine::ui::ImageView::create(kChairFace);
    face->setPosition(seat);
    face->setVisible(false);
    addChild(face);
    engine::ui::ImageView* plateBack = engine::ui::ImageView::create("tabile/nicknamebg.png");
    plateBack->setPosition(name);
    addChild(plateBack);
    engine::ui::Text* label = engine::ui::Text::create("", "Arial", 14);
    label->setPosition(name);
    addChild(label);
    m_pChairs[static_cast<size_t>(i)] = chair;
    m_pFaces[static_cast<size_t>(i)] = face;
    m_pNames[static_cast<size_t>(i)] = label;
  }
  return true;
}

void TabileItem::setBtnCallback(engine::ui::TouchHandler handler) {
  const int chairs = ChairCount();
  for (int i = 0; i < chairs; ++i) {
    // The count is read afresh here, so a slot that init did not fill is still null and is passed
    // over.
    if (engine::ui::Button* chair = m_pChairs[static_cast<size_t>(i)]) chair->setTouchHandler(handler);
  }
}

bool TabileItem::updateView(ITableView* view) {
  if (!view) return false;
  const int chairs = ChairCount();
  for (int i = 0; i < chairs; ++i) {
    engine::ui::Button* chair = m_pChairs[static_cast<size_t>(i)];
    engine::ui::ImageView* face = m_pFaces[static_cast<size_t>(i)];
    engine::ui::Text* label = m_pNames[static_cast<size_t>(i)];
    if (!chair || !face || !label) continue;
    IClientUserItem* user = view->GetClientUserItem(static_cast<WORD>(i));
    if (user) {
      face->loadTexture(kChairFace);
      face->setVisible(true);
      char nick[32] = {};
      TChar2Utf8(user->GetNickName(), nick, sizeof nick);
      label->setText(nick);
      // Only an empty chair takes presses, so a sitter's chair is switched off again on each
      // update.
      chair->setEnabled(false);
    } else {
      face->setVisible(false);
      label->setText("");
      chair->setEnabled(true);
    }
  }
  // False therefore means either no view or a table not in play.
  return view->GetPlayFlag();
}
