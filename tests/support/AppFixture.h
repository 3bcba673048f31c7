#pragma once
// The fixture of every test that runs app/ and the layers above it. Each test starts from,
// and leaves behind, a process with no trace of the one before: every process-wide seam
// is reset, before and after the test, in this order:
//
//   1. the director: its scenes go first, their destructors leave the notification centre;
//   2. the lobby root (CGameLobby::m_pGameLobby, with its plaza and log-on sink), then
//      its head-icon store: their socket and download workers post into the centre;
//   3. the notification centre (the director's reset has taken its drain down already);
//   4. the UI caches (textures, frames, layouts);
//   5. the file utilities (writable folder, search paths, asset root);
//   6. the user defaults (their file lives in the writable folder);
//   7. the endpoints;
//   8. the rest of the app context and the up-links;
//   9. the dialogs registered by name (the notice subscriptions and the modal stack end
//      with their nodes in step 1).
//
// Then the test gets the assets folder and a scratch writable folder (`data`); drainQueue()
// has the director's frames drain the notification queue, as start-up does. A test sets
// the context it needs in its own SetUp, after this one's:
//
//   class BankTest : public testsupport::AppFixture {
//     void SetUp() override { AppFixture::SetUp(); zg::appContext().edition = [] { return 4; }; }
//   };
//
// Header-only, like UiFixture: the programs that include it link app/.
#include "app/AppLinks.h"
#include "app/CustomFaceManage.h"
#include "app/GameLobby.h"
#include "app/UINotificationCenter.h"
#include "config/AppContext.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/UiState.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UiFixture.h"
#include "ui/DialogRegistry.h"

namespace testsupport {

// The reset of every process-wide seam, in the documented order.
inline void resetProcessSeams() {
  engine::declareUiThread();
  engine::Director::instance().reset();
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->Release();
  CustomFaceManage::destroyInstance();
  CUINotificationCenter::destroyAtExit();
  engine::resetUiState();
  engine::FileUtils::destroyInstance();
  engine::UserDefault::destroyInstance();
  zg::appContext().endpoints = zg::Endpoints();
  zg::appContext() = zg::AppContext();
  appLinks().reset();
  ui::DialogRegistry::clear();
}

class AppFixture : public UiFixture {
 protected:
  void SetUp() override {
    resetProcessSeams();
    UiFixture::SetUp();
    engine::FileUtils::instance()->setWritablePath(data.path());
  }
  void TearDown() override {
    resetProcessSeams();
    UiFixture::TearDown();
  }

  void drainQueue() { CUINotificationCenter::getInstance()->scheduleDrain(director().scheduler()); }

  ScratchFolder data{"app"};
};

}  // namespace testsupport
