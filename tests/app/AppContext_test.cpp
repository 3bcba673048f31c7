// The app context and its up-links: what an empty context falls back to, and the test
// fixture's reset of every process-wide seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppLinks.h"
#include "app/CustomFaceManage.h"
#include "app/GameLobby.h"
#include "app/UINotificationCenter.h"
#include "config/AppContext.h"
#include "kernel/GlobalUserInfo.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/services/FileUtils.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScopedJavaHost.h"

namespace {

class AppContextTest : public testsupport::AppFixture {};

TEST_F(AppContextTest, AnEmptyContextFallsBackToTheDirectorTheCentreAndTheBuiltInServers) {
  // Starts from an empty queue, so heard holds only what this test posts.
  drainQueue();
  std::vector<std::string> heard;
  CUINotificationCenter::getInstance()->addObserver(
      this,
      [&](engine::Object* object) {
        CUINotificationHold hold(object);
        // The -1 stands for a notice that came without a buffer, so the expected "notice 13" also
        // shows that the buffer travelled with it.
        heard.push_back("notice " + std::to_string(hold.buffer() ? hold.buffer()->type : -1));
      },
      "update_lobbymission");
  appcontext::postToUi([&] { heard.push_back("task"); });
  appcontext::postNotice("update_lobbymission", CUINotificationBuffer::create(13, 0, nullptr, 0));
  // One frame must deliver both posts, in the order they were made: the task first, then the
  // notice.
  clock.frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"task", "notice 13"}));
  // The observer captures heard by reference, so it has to go before the test body ends.
  CUINotificationCenter::getInstance()->removeAllObservers(this);

  const zg::AppContext& context = zg::appContext();
  EXPECT_EQ(context.editionOr1(), 1);
  EXPECT_FALSE(context.useTestServer());
  EXPECT_EQ(context.endpoints.content(), zg::settings::kContentServerBase);
  EXPECT_EQ(context.endpoints.pictures(), zg::settings::kFacePictureBase);
  EXPECT_EQ(context.externalFolder, "/sdcard/zelm_gameplaza");

  const AppLinks& links = appLinks();
  // No link has been set here, so each question gets its default: log-on type 0, no lobby, no
  // room.
  EXPECT_EQ(links.LoginType(), 0);
  EXPECT_FALSE(links.LobbyShown());
  EXPECT_FALSE(links.RoomExists());
  links.CreateRoom();  // nothing to make yet: no call, no crash
  EXPECT_EQ(links.loggedOnIdentity().cbLogonType, 0);
}

TEST_F(AppContextTest, OnlyASucceededLogOnMakesTheSentIdentityTheLoggedOnUsers) {
  CGlobalUserInfo user;
  // This only parks the identity. Both the links and the user block keep answering type 0 until
  // commitPendingIdentity moves it over.
  appLinks().setPendingIdentity(LogonIdentity{1, u"777"});
  EXPECT_EQ(appLinks().loggedOnIdentity().cbLogonType, 0) << "sent, not yet logged on";
  EXPECT_EQ(user.GetLogonType(), 0);
  appLinks().commitPendingIdentity();
  EXPECT_EQ(appLinks().loggedOnIdentity().szSocialID, u"777");
  EXPECT_EQ(user.GetLogonType(), 1) << "the user block names the own log-on type too";
  // A second identity is parked and never committed, which is how a failed log-on looks: the type
  // stays 1 from the first one.
  appLinks().setPendingIdentity(LogonIdentity{0, u""});
  EXPECT_EQ(appLinks().loggedOnIdentity().cbLogonType, 1) << "a later log-on that fails changes nothing";
  EXPECT_EQ(user.GetLogonType(), 1);
}

TEST_F(AppContextTest, TheFixturesResetLeavesNoSeamBehind) {
  testsupport::ScopedJavaHost java;
  // Something in every seam.
  runScene(engine::Scene::create());
  // The pointer is not kept here; the lobby is reached through m_pGameLobby, which the reset must
  // set back to null.
  new CGameLobby();
  CUINotificationCenter::getInstance()->addObserver(this, [](engine::Object* o) { engine::releaseIf(o); }, "x");
  zg::appContext().endpoints.logonHost = "127.0.0.1";
  zg::appContext().edition = [] { return 4; };
  appLinks().loginType = [] { return 2; };
  // Both amounts are non-zero, so the zeros read after the reset can only come from the reset.
  appLinks().setVipAmounts(10, 20);
  // The test body never makes this store itself. Asserting that it exists keeps the null check
  // further down from passing on a store that was never there.
  ASSERT_NE(CustomFaceManage::m_pCustomFaceManage, nullptr);

  // Called by hand in the middle of the test, so that the state it leaves can be checked here.
  testsupport::resetProcessSeams();
  EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
  EXPECT_EQ(CGameLobby::m_pGameLobby, nullptr);
  EXPECT_EQ(CustomFaceManage::m_pCustomFaceManage, nullptr);
  EXPECT_EQ(CUINotificationCenter::getInstance()->observerCount(), 0u);
  EXPECT_NE(engine::FileUtils::instance()->writablePath(), data.path());
  EXPECT_TRUE(zg::appContext().endpoints.logonHost.empty());
  EXPECT_FALSE(zg::appContext().edition);
  EXPECT_FALSE(appLinks().loginType);
  EXPECT_EQ(appLinks().chargeTotal(), 0);
  EXPECT_EQ(appLinks().limitMoney(), 0);
}

}  // namespace
