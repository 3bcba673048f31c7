#pragma once
// A player at a scripted baccarat table over loopback: the logged-on lobby root, the
// stand-in plaza and room, the real engine and the game scene on the manual clock. The
// player sits at chair 2; the table opens free with the system banking.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameRoom.h"
#include "games/baccarat/CoBaccaratEngine.h"
#include "games/baccarat/CoBaccaratView.h"
#include "games/common/GameScene.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "tests/lobby/PaymentFixture.h"
#include "tests/support/Screen.h"
#include "tools/platform-sim/BaccaratTable.h"

namespace baccarattest {

constexpr WORD kMyChair = 2;

class CoBaccaratTableFixture : public paytest::PaymentFixture {
 protected:
  void SetUp() override {
    PaymentFixture::SetUp();
    testsupport::useWidgetTextReaders();
    roomScript.chairCount = 8;
    zg::sim::BaccaratFreeScene free;
    free.timeLeft = 5;
    free.banker.systemBanker = 1;
    free.banker.areaLimit = 1000000;
    zg::sim::BaccaratTable::UseFreeScene(roomScript, free);
  }

  // Seated with the game scene showing the table's view, made but not yet past the scene
  // record (its hooks can still be replaced).
  CoBaccaratView* Open() {
    sitAtTable(CoBaccaratEngine::KIND_ID, false);
    if (HasFatalFailure()) return nullptr;
    table.Install(roomSim);
    runScene(CGameScene::createScene());
    return View();
  }
  // The same once the scene record has started the clock.
  CoBaccaratView* Show() {
    CoBaccaratView* view = Open();
    if (view) {
      EXPECT_TRUE(answered([view] { return view->clockTimer()->isVisible(); }));
    }
    return view;
  }
  static CoBaccaratView* View() {
    GameRoom* room = GameRoom::m_pGameRoom;
    IGameEngine* engine = room ? room->GetGameSink() : nullptr;
    void* view = engine ? engine->GetGameView() : nullptr;
    return view ? dynamic_cast<CoBaccaratView*>(static_cast<engine::Node*>(view)) : nullptr;
  }
  void Send(const std::vector<zg::sim::Packet>& packets) { ASSERT_TRUE(roomSim.sendAll(packets)); }

  zg::sim::BaccaratTable table{kMyChair};
};

}  // namespace baccarattest
