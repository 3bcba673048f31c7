// The lobby scene tells app/ while it is shown: through the up-link the start-up fills,
// from init until it goes, and an older scene going does not hide a newer one.
#include "lobby/LobbyScene.h"

#include <gtest/gtest.h>

#include "app/AppLinks.h"
#include "app/lib/LobbyRoot.h"
#include "tests/lobby/LogonFixture.h"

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
