// The lobby scene tells app/ while it is shown: through the up-link the start-up fills,
// from init until it goes, and an older scene going does not hide a newer one; the
// up-links of the award time and of the table framework the start-up points at it.
#include "lobby/LobbyScene.h"

#include <gtest/gtest.h>

#include "app/AppLinks.h"
#include "app/UINotificationBuffer.h"
#include "app/lib/LobbyRoot.h"
#include "games/common/GameHostLinks.h"
#include "lobby/StoredLayer.h"
#include "tests/lobby/LogonFixture.h"
#include "ui/OnLineAwardLayer.h"

namespace {

class LobbySceneTest : public lobbytest::LogonFixture {};

TEST_F(LobbySceneTest, TheLobbyIsShownFromInitUntilTheSceneGoes) {
  startLobby();
  EXPECT_FALSE(appLinks().LobbyShown());
  // Each held by the test alone once the frame has drained the pool.
  LobbyScene* first = engine::createAndInit<LobbyScene>();
  ASSERT_NE(first, nullptr);
  first->retain();
  clock.frame();
  EXPECT_TRUE(appLinks().LobbyShown());
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), first);

  LobbyScene* second = engine::createAndInit<LobbyScene>();
  ASSERT_NE(second, nullptr);
  second->retain();
  clock.frame();
  first->release();  // the old scene goes after the new one came
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), second);
  EXPECT_TRUE(appLinks().LobbyShown());

  second->release();
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), nullptr);
  EXPECT_FALSE(appLinks().LobbyShown());
}

}  // namespace

TEST_F(LobbySceneTest, TheRootPointsTheAwardTimeAndTheTableFrameworkAtTheLobby) {
  startLobby();
  appLinks().SetAwardLeaveTime(1234);
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 1234);
  OnLineAwardLayer::award_leave_time = -1;

  GameHostLinks& links = gameHostLinks();
  ASSERT_TRUE(links.lobbyScene && links.lobbyGameRoom && links.openStore);
  EXPECT_EQ(links.openStore(), nullptr);
  {
    StoredLayer store;
    EXPECT_EQ(links.openStore(), &store);
  }
  engine::Scene* scene = links.lobbyScene(208);
  ASSERT_NE(scene, nullptr);
  scene->retain();
  LobbyScene* lobby = LobbyScene::m_pLobbyScene.load();
  ASSERT_NE(lobby, nullptr);
  const char text[] = "bye";
  links.lobbyGameRoom(CUINotificationBuffer::create(7, 1, text, sizeof text));
  ASSERT_EQ(lobby->gameRoomItems().size(), 1u);
  EXPECT_EQ(lobby->gameRoomItems()[0].type, 7);
  EXPECT_EQ(lobby->gameRoomItems()[0].value, 1);
  scene->release();
  // With no lobby the item is freed.
  links.lobbyGameRoom(CUINotificationBuffer::create(7, 1, text, sizeof text));

  StopLobbyRoot();
  EXPECT_FALSE(gameHostLinks().lobbyScene);
}
