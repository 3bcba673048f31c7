// The lobby's game list: the icon list and its light sweep, the carousel of the plaza's
// kinds, the room list, and the two tiles nothing makes yet.
#include "lobby/GameListView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRoom.h"
#include "kernel/GameListData.h"
#include "lobby/GameItem.h"
#include "lobby/TabileItem.h"
#include "platform/engine/Director.h"
#include "platform/engine/services/FileUtils.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/UiFixture.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

namespace {

// Checks what GameListView builds from the plaza's lists: the fixed icon list with its moving
// light, the carousel of kinds and the list of rooms. Tests insert kind and server records, call
// one of the view's load methods, and read the resulting items by position, tag and picture name.
// Taps come back through the handler given to the view, with the item's tag telling which kind or
// room was meant. The language texts are shared state and must be set before rooms are loaded,
// since a room's name is matched against them to choose its picture.
std::string PicturePath(const char* file) {
  const char* folder = std::getenv("ZG_PICTURES");
  return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + file;
}

tagGameKind Kind(WORD kind, WORD sort) {
  tagGameKind k{};
  k.wKindID = kind;
  k.wSortID = sort;
  return k;
}

// The id doubles as the sort key, so rooms are ordered by id. A high bound of 0 means the room has
// no upper limit.
tagGameServer Server(WORD kind, WORD id, LONG low, LONG high, DWORD online, const std::u16string& name) {
  tagGameServer s{};
  s.wKindID = kind;
  s.wServerID = id;
  s.wSortID = id;
  s.lMinEnterScore = low;
  s.lMaxEnterScore = high;
  s.dwOnLineCount = online;
  // At most 31 units are copied into a record that starts as zeros, so a longer name is cut.
  std::memcpy(s.szServerName, name.data(), std::min(name.size(), size_t{31}) * sizeof(TCHAR));
  return s;
}

class GameListViewTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ui::SetLanguageTexts({{"Room_TiYan", "Trial"},
                          {"Room_XinShou", "Beginner"},
                          {"Room_GaoShou", "Expert"},
                          {"Room_TuHao", "Tycoon"},
                          {"limit", " and up"},
                          {"LineCount", "Online: "}});
    scene = engine::Scene::create();
    view = GameListView::create();
    // Where the lobby puts it: the view's origin at the middle of the window.
    view->setPosition(engine::Point(960, 540));
    scene->addChild(view);
    runScene(scene);
    clock.frame();
  }
  void TearDown() override {
    // The texts are global, so they are emptied again for the tests that follow.
    ui::SetLanguageTexts({});
    UiFixture::TearDown();
  }
  void addServer(const tagGameServer& s) { lists.InsertGameServer(&s); }
  std::vector<int> carouselTags() const {
    std::vector<int> tags;
    for (size_t i = 0; i < view->carousel()->itemCount(); ++i) tags.push_back(view->carousel()->item(i)->tag());
    return tags;
  }
  // The cast holds only for the room list, after loadRoomView has filled it, and i must be below
  // its item count.
  RoomItem* room(size_t i) const { return static_cast<RoomItem*>(view->roomList()->item(i)); }

  // The view is handed no list, yet shows what is inserted here, so this object has to exist for
  // as long as the view loads from it.
  GameListData lists;
  engine::Scene* scene = nullptr;
  GameListView* view = nullptr;
};

// The lobby's part: the room buttons' handler.
struct RoomTarget {
  void onRoom(engine::Object* sender, engine::ui::TouchEvent event) {
    if (event == engine::ui::TouchEvent::Ended) rooms.push_back(static_cast<engine::Node*>(sender)->tag());
  }
  std::vector<int> rooms;
};

TEST_F(GameListViewTest, IconListHoldsTheEightIconsByColumnTopRowFirst) {
  std::vector<int> tapped;
  view->setCallBackFuction([&tapped](engine::Object* sender, engine::ui::TouchEvent event) {
    if (event == engine::ui::TouchEvent::Ended) tapped.push_back(static_cast<engine::Node*>(sender)->tag());
  });
  view->createNewListView();
  engine::ui::ListView* list = view->iconList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->position(), engine::Point(-510, -350));
  EXPECT_EQ(list->contentSize(), engine::Size(1400, 600));
  ASSERT_EQ(list->itemCount(), 4u);
  // Each pair is one column, top icon first, so the eight icons fill four columns.
  const int columns[4][2] = {{228, 709}, {312, 218}, {122, 402}, {208, 111}};
  for (size_t c = 0; c < 4; ++c) {
    std::vector<int> tags;
    for (engine::Node* child : list->item(c)->children()) {
      // A column also holds children that are not buttons, which is why the lower icon is found at
      // child index 2 further down.
      if (dynamic_cast<engine::ui::Button*>(child)) tags.push_back(child->tag());
    }
    EXPECT_EQ(tags, (std::vector<int>{columns[c][0], columns[c][1]})) << "column " << c;
  }
  // The top row hangs from the column's top edge; the bottom row stands 30 up.
  engine::Node* fishing = list->item(0)->children()[2];
  EXPECT_EQ(fishing->position(), engine::Point(0, 30));
  EXPECT_EQ(list->item(0)->children()[0]->anchor(), engine::Point(0, 1));
  EXPECT_EQ(list->item(0)->children()[0]->position(), engine::Point(0, 600));

  // The hit area of an icon goes to the lobby's handler with the icon's kind.
  EXPECT_TRUE(testsupport::tap(view->clipArea(4)));
  // Areas are numbered down each column in turn: 4 is the top of the third column, whose kind is
  // 122.
  EXPECT_EQ(tapped, std::vector<int>{122});
}

TEST_F(GameListViewTest, TheLightSweepsIconsZeroToSixThenStartsAgain) {
  view->createNewListView();
  std::vector<int> swept;
  auto sweptNow = [&] {
    // lightIndex() already points one past the icon being swept, so the current one is found by
    // subtracting 1.
    swept.push_back(view->lightIndex() - 1);
    EXPECT_EQ(view->currentLight(), view->light(view->lightIndex() - 1));
  };
  clock.frame();
  sweptNow();
  // Seven more sweeps after icon 0 give 1 to 6 and then 0 again: the eighth icon, index 7, gets no
  // sweep.
  for (int i = 0; i < 7; ++i) {
    clock.advance(GameListView::kSweepPause);
    sweptNow();
  }
  EXPECT_EQ(swept, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));

  // Half-way through a sweep the light is between its start and the clip area's right
  // edge; when it is done it is back at the start.
  clock.advance(GameListView::kSweepPause + 0.5);
  // The sprite is kept in a variable because currentLight() follows the sweep, while the last
  // check must look at this same light.
  engine::Sprite* light = view->currentLight();
  const float edge = view->clipArea(view->lightIndex() - 1)->contentSize().width;
  EXPECT_GT(light->position().x, GameListView::kLightStartX);
  EXPECT_LT(light->position().x, edge);
  EXPECT_TRUE(engine::screen::picture(PicturePath("game-icon-list.png")));
  // Together with the 0.5 above this is 1.1 after the pause, past the end of the sweep.
  clock.advance(0.6);
  EXPECT_FLOAT_EQ(light->position().x, GameListView::kLightStartX);
}

TEST_F(GameListViewTest, CarouselSkipsTheFirstKindAndEndsWithLotteryAndSlots) {
  const tagGameKind kinds[] = {Kind(208, 1), Kind(122, 2), Kind(999, 3)};
  for (const tagGameKind& k : kinds) lists.InsertGameKind(&k);
  std::vector<int> activated;
  view->loadGameView([&activated](engine::Object* item) { activated.push_back(static_cast<engine::Node*>(item)->tag()); });
  ASSERT_NE(view->carousel(), nullptr);
  // Kind 208 sorts first and is left out, and 999 does not appear either. 111 and 228 were never
  // inserted; the view adds them itself.
  EXPECT_EQ(carouselTags(), (std::vector<int>{122, 111, 228}));
  EXPECT_EQ(view->carousel()->contentSize(), engine::Size(1440, 600));
  EXPECT_EQ(view->carousel()->position(), engine::Point(960 - 720, -50));
  EXPECT_FALSE(view->roomList()->isVisible());

  // Loading again must refill the carousel instead of appending to it, and must show it again if
  // it was hidden.
  view->carousel()->setVisible(false);
  view->loadGameView([](engine::Object*) {});
  EXPECT_EQ(carouselTags(), (std::vector<int>{122, 111, 228}));
  EXPECT_TRUE(view->carousel()->isVisible());

  clock.advance(0.5);
  view->carousel()->item(1)->activate();
  EXPECT_EQ(activated, std::vector<int>{111});
}

TEST_F(GameListViewTest, CarouselPicture) {
  const WORD shown[] = {304, 208, 122, 218, 312, 402};
  WORD sort = 1;
  for (WORD kind : shown) {
    // The growing sort value keeps the order of the array: 304 gets 1, 208 gets 2, and so on to
    // 402 with 6.
    const tagGameKind k = Kind(kind, sort++);
    lists.InsertGameKind(&k);
  }
  // Laid out as editions 2-4 place the view.
  view->setPosition(engine::Point(905, 580));
  view->loadGameView([](engine::Object*) {});
  clock.advance(0.5);
  // 304 goes first and is not shown: 208, 122, 218, ... with the third in the middle.
  EXPECT_EQ(view->carousel()->getItemTag(), 218);
  EXPECT_TRUE(engine::screen::picture(PicturePath("game-carousel.png")));
}

TEST_F(GameListViewTest, RoomItemsShowRangeOnlineCountTierAndTag) {
  addServer(Server(122, 7, 1000, 0, 12, u"Expert"));
  addServer(Server(122, 8, 100, 5000, 3, u"Somewhere else"));
  // A room of another kind, which must not appear when the rooms of kind 122 are loaded.
  addServer(Server(208, 9, 10, 20, 1, u"Trial"));
  RoomTarget lobby;
  view->loadRoomView(122, &lobby, &RoomTarget::onRoom);
  ASSERT_EQ(view->roomList()->itemCount(), 2u);
  // The high bound of 0 gives the open form with the "limit" text; the next room has both bounds
  // and shows them joined by a tilde.
  EXPECT_EQ(room(0)->rangeLabel()->text(), "1000 and up");
  EXPECT_EQ(room(1)->rangeLabel()->text(), "100~5000");
  EXPECT_EQ(room(0)->onlineLabel()->text(), "Online: 12");
  // "Expert" is the third tier text, so its picture is number 2. The next room's name matches no
  // tier and falls back to picture 0.
  EXPECT_EQ(room(0)->roomButton()->normalImage().name, "122/122/room_2.png");
  EXPECT_EQ(room(1)->roomButton()->normalImage().name, "122/122/room_0.png");
  // The tag packs the kind into the upper 16 bits and the server id into the lower ones: 122 *
  // 65536 + 7 = 7995399. The handler can recover both from the one number.
  EXPECT_EQ(room(0)->roomButton()->tag(), (122 << 16) | 7);
  EXPECT_EQ(room(0)->rangeLabel()->position(), engine::Point(196, -19));
  EXPECT_EQ(room(0)->roomButton()->position(), engine::Point(80, -110));
  EXPECT_FLOAT_EQ(room(0)->contentSize().width, room(0)->roomButton()->contentSize().width + 40);
  EXPECT_EQ(pServerName[2], "Expert");

  room(1)->roomButton()->setTouchEnabled(true);
  EXPECT_TRUE(testsupport::tap(room(1)->roomButton()));
  EXPECT_EQ(lobby.rooms, std::vector<int>{(122 << 16) | 8});

  // Another kind replaces every item; no target loads nothing.
  view->loadRoomView(208, &lobby, &RoomTarget::onRoom);
  ASSERT_EQ(view->roomList()->itemCount(), 1u);
  EXPECT_EQ(room(0)->roomButton()->normalImage().name, "208/208/room_0.png");
  // The cast is needed for the template to deduce the target's type from a null pointer. The call
  // leaves the list as it was, with the one room of kind 208.
  view->loadRoomView(122, static_cast<RoomTarget*>(nullptr), &RoomTarget::onRoom);
  EXPECT_EQ(view->roomList()->itemCount(), 1u);
}

TEST_F(GameListViewTest, RoomListPicture) {
  // Room pictures come with the game's pack; these stand in for the baccarat pack's.
  std::string here = __FILE__;
  // The data folder is found beside this source file, from the path the compiler recorded, so the
  // source tree must still be there when the test runs.
  engine::FileUtils::instance()->appendSearchPath(here.substr(0, here.find_last_of('/')) + "/data/");
  addServer(Server(122, 1, 100, 5000, 3, u"Trial"));
  addServer(Server(122, 2, 5000, 50000, 48, u"Beginner"));
  addServer(Server(122, 3, 50000, 0, 7, u"Expert"));
  addServer(Server(122, 4, 1000000, 0, 1, u"Tycoon"));
  RoomTarget lobby;
  view->loadRoomView(122, &lobby, &RoomTarget::onRoom);
  ASSERT_EQ(view->roomList()->itemCount(), 4u);
  EXPECT_EQ(room(3)->roomButton()->normalImage().name, "122/122/room_3.png");
  EXPECT_TRUE(engine::screen::picture(PicturePath("game-room-list.png")));
}

TEST_F(GameListViewTest, ALongServerNameIsCutAtACharacter) {
  // 31 three-byte characters: 93 bytes, more than the 64 the name is read into.
  const std::u16string name(31, u'\u9ad8');
  const std::string read = RoomItem::ServerName(Server(122, 1, 0, 0, 0, name));
  // One of the 64 bytes goes to the terminator, which leaves 63, exactly 21 whole characters of
  // three bytes.
  EXPECT_EQ(read.size(), 63u);
  EXPECT_EQ(read.substr(0, 3), "\xe9\xab\x98");
}

TEST_F(GameListViewTest, GameItemIsTheKindsIconButton) {
  GameItem* item = GameItem::create(122);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->tag(), 122);
  EXPECT_EQ(item->contentSize(), engine::Size(260, 370));
  ASSERT_NE(item->iconButton(), nullptr);
  EXPECT_EQ(item->iconButton()->normalImage().name, "gameIcon/122.png");
  EXPECT_EQ(item->iconButton()->position(), engine::Point(150, 0));
  item->updateItem(208);
  EXPECT_EQ(item->tag(), 208);
  // Changing the kind must replace the icon, not add a second button to the first.
  EXPECT_EQ(item->childCount(), 1u);
}

TEST_F(GameListViewTest, TabileItemWithoutARoomHasNoChairs) {
  TabileItem* item = TabileItem::create(5);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->tag(), 5);
  EXPECT_EQ(item->numberLabel()->text(), "5");
  // The count is asked of the class, not of the item; with no room set up it is 0, and updateView
  // reports false for a null argument.
  EXPECT_EQ(TabileItem::ChairCount(), 0);
  EXPECT_FALSE(item->updateView(nullptr));
}

}  // namespace
