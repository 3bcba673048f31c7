#pragma once
// A player seated at a Niuniu table over loopback, with the real engine and its table
// view in the game scene on the manual clock: the stand-in room seats them at chair 2 of
// a hundred, with a banker at chair 7 and another player at chair 8; the test's records
// go out as the room's main 200 and the view takes them on the next frames.
#include <gtest/gtest.h>

#include <string>

#include "app/GameCatalog.h"
#include "app/GameLobby.h"
#include "app/GameLogonSink.h"
#include "games/niuniu/NiuniuCatalog.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/niuniu/NiuniuClientView.h"
#include "games/niuniu/NiuniuRecords.h"
#include "tests/games/BankerTableFixture.h"
#include "tests/support/Screen.h"
#include "tools/platform-sim/NiuniuRecords.h"
#include "ui/LanguageText.h"

namespace niuniutest {

namespace sim = zg::sim::niuniu;
using zg::sim::Bytes;

constexpr WORD kOwnChair = 2;
constexpr WORD kBankerChair = 7;
constexpr WORD kOtherChair = 8;
constexpr DWORD kBankerID = 20007;
constexpr DWORD kOtherID = 20008;
constexpr SCORE kOwnScore = 2000000;
constexpr SCORE kBankerScore = 50000000;

class NiuniuViewTest : public bankertest::BankerTableTest {
 protected:
  NiuniuViewTest() { carried = kOwnScore; }

  void SetUp() override {
    BankerTableTest::SetUp();
    GameCatalog::instance().Clear();
    ASSERT_TRUE(GameCatalog::instance().Add(NiuniuCatalogRow()));
    // The tutorial is done: its page would take the table's touches.
    DWORD userID = bankertest::kUserID;
    LobbyLogonSink()->StoreLogonUser(userID, "player", "secret");
    LobbyLogonSink()->setLogonUserGuide(userID, NS_Niuniu::KIND_ID, 3);
    roomScript.chairCount = 100;
    roomScript.users.clear();
    roomScript.users.push_back(User(bankertest::kUserID, u"Player One", 0xFFFF, kOwnScore));
    roomScript.users.push_back(User(kBankerID, u"Banker Seven", kBankerChair, kBankerScore));
    roomScript.users.back().loginType = 1;  // may have a face picture of its own
    roomScript.users.push_back(User(kOtherID, u"Player Eight", kOtherChair, 900000));
    free.cbTimeLeave = 5;
    free.wBankerUser = kBankerChair;
    free.lBankerScore = kBankerScore;
    free.lApplyBankerCondition = 1000000;
    free.lAreaLimitScore = 20000000;
  }

  static zg::sim::RoomUser User(DWORD id, const std::u16string& name, WORD chair, SCORE score) {
    zg::sim::RoomUser user;
    user.userId = id;
    user.gameId = 880000 + id % 1000;
    user.nickname = name;
    user.score = score;
    if (chair != 0xFFFF) {
      user.status = 2;
      user.table = 0;
      user.chair = chair;
    }
    return user;
  }

  // Sits down with the room's scene (the free scene unless set) and shows the table; the
  // view has taken the scene on return.
  void Seat(BYTE status = NS_Niuniu::GS_FREE, Bytes scene = {}) {
    roomScript.gameStatus = status;
    roomScript.scene = scene.empty() ? sim::BuildStatusFree(free) : scene;
    ASSERT_NO_FATAL_FAILURE(SitAtTable(NS_Niuniu::KIND_ID));
    ShowScene();
    view = dynamic_cast<NiuniuClientView*>(TableView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Heard(1)) << "the scene never came";
  }
  // Frames of no length until the view has taken `count` notices since it was made.
  bool Heard(int count) {
    return testsupport::waitUntil([&] { return view->noticesHeard() >= count; },
                                  [this] {
                                    clock.longFrame(0);
                                    CUINotificationCenter::getInstance()->scheduleSelector(0);
                                  });
  }
  // A game record of the room; returns once the view has taken it.
  void Send(WORD sub, const Bytes& body) {
    const int before = view->noticesHeard();
    ASSERT_TRUE(roomSim.send(200, sub, body));
    ASSERT_TRUE(Heard(before + 1)) << "sub " << sub;
  }
  // The betting phase with the banker at chair 7.
  void StartBetting(uint8_t seconds = 20, SCORE bankerScore = kBankerScore) {
    sim::GameStart start;
    start.wBankerUser = kBankerChair;
    start.lBankerScore = bankerScore;
    start.cbTimeLeave = seconds;
    Send(NS_Niuniu::SUB_S_GAME_START, sim::BuildGameStart(start));
  }
  // The next request of the client on main 200, as the room reads it.
  std::optional<sim::ClientRequest> Request(WORD sub) {
    auto packet = roomSim.expect(200, sub, bankertest::kWait);
    if (!packet) return std::nullopt;
    return sim::ReadClientRequest(packet->sub, packet->body);
  }

  // A free message; returns once the view has taken it.
  void Free() { Send(NS_Niuniu::SUB_S_GAME_FREE, sim::BuildGameFree()); }
  // A bet the room confirms.
  void Bet(WORD chair, BYTE area, SCORE amount) {
    Send(NS_Niuniu::SUB_S_PLACE_JETTON, sim::BuildPlaceJetton(chair, area, amount));
  }
  // Seconds on the clock, a frame of that length.
  void Tick(double seconds) { clock.longFrame(seconds); }
  // The text of the newest box on the view, or "(no box)".
  std::string ViewBox() const {
    PopupLayer* found = nullptr;
    for (engine::Node* child : view->children())
      if (auto* box = dynamic_cast<PopupLayer*>(child)) found = box;
    return found && found->getLabelContentText() ? found->getLabelContentText()->text() : std::string("(no box)");
  }
  int ViewBoxes() const {
    int n = 0;
    for (engine::Node* child : view->children()) n += dynamic_cast<PopupLayer*>(child) ? 1 : 0;
    return n;
  }
  // Taps the chip of that index, then the area.
  void TapBet(int chip, int area) {
    ASSERT_TRUE(testsupport::tap(view->chipButton(chip))) << "chip " << chip;
    ASSERT_TRUE(testsupport::tap(view->areaButton(area))) << "area " << area;
  }
  // The game scene goes back to the lobby (frames of no length until it does).
  bool Leaving() {
    return testsupport::waitUntil([] { return CGameScene::m_pGameScene && CGameScene::m_pGameScene->closing(); },
                                  [this] {
                                    clock.longFrame(0);
                                    CUINotificationCenter::getInstance()->scheduleSelector(0);
                                  });
  }
  // No request of that sub within a short while (the room reads in real time).
  bool NoRequest(WORD sub) { return !roomSim.expect(200, sub, std::chrono::milliseconds(300)).has_value(); }

  sim::StatusFree free;
  NiuniuClientView* view = nullptr;
};

}  // namespace niuniutest
