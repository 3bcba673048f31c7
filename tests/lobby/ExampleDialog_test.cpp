// A small dialog written on the base, as the lobby's dialogs are: a layout from assets/,
// a message, OK and Cancel, the back key as Cancel, and an answer of the plaza it shows
// while it is open. The lobby's view owns the notice; the dialog only subscribes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/NoticeRouter.h"
#include "app/UINotificationCenter.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/UiFixture.h"
#include "ui/CommonRes.h"
#include "ui/Dialog.h"
#include "ui/LayerExit.h"

namespace {

// ---- the dialog: all it takes on the base ----

const ui::ResMap kLayouts = {{"exampleDialog_json", "Common/exampleDialog.json"}};

class ExampleDialog : public ui::Dialog {
 public:
  enum { TAG_OK = 1, TAG_CANCEL = 2 };
  using Answer = std::function<void(bool ok)>;

  static ExampleDialog* create(Answer answer) {
    ExampleDialog* dialog = engine::createAndInit<ExampleDialog>();
    if (dialog) dialog->m_Answer = std::move(answer);
    return dialog;
  }

  bool init() override {
    static const ui::DialogButton kButtons[] = {
        {"btn_ok", TAG_OK, CommonRes::getInstance, "okNormal", "okPress", nullptr},
        {"btn_cancel", TAG_CANCEL, CommonRes::getInstance, "cancelNormal", "cancelPress", nullptr},
    };
    if (!initWithLayout(kLayouts, "exampleDialog_json", kButtons)) return false;
    setBackTag(TAG_CANCEL);
    // While it is open, the score answer's text replaces the message.
    notice::subscribe(this, notice::kLobbyMission, notice::LobbyMission::kSaveScore,
                      [this](const CUINotificationHold& note) {
                        notice::TextBlock said;
                        if (note.read(said)) message()->setText(said.text);
                      });
    return true;
  }

  void onButton(int tag) override {
    if (m_Answer) m_Answer(tag == TAG_OK);
    close();
  }

  engine::ui::Text* message() const { return dynamic_cast<engine::ui::Text*>(widget("txt_message")); }

 private:
  Answer m_Answer;
};

// ---- the world around it ----

// The lobby's role: it observes the name, and the back key reaches it only when no
// dialog is open.
class LobbyView : public LayerExit {
 public:
  static LobbyView* create() { return engine::createAndInit<LobbyView>(); }
  void onLayerExit() override { ++backs; }
  notice::Router mission{this, notice::kLobbyMission};
  int backs = 0;
};

class ExampleDialogTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    CUINotificationCenter::destroyInstance();
    CUINotificationCenter::getInstance()->scheduleDrain(director().scheduler());
    engine::Scene* scene = engine::Scene::create();
    lobby = LobbyView::create();
    lobby->mission.on(notice::LobbyMission::kSaveScore, [this](const CUINotificationHold&) { ++lobbyHeard; });
    scene->addChild(lobby);
    runScene(scene);
    dialog = ExampleDialog::create([this](bool ok) { answers.push_back(ok); });
    ASSERT_NE(dialog, nullptr);
    lobby->addChild(dialog, 78);
    clock.frame();
  }
  void TearDown() override {
    CUINotificationCenter::destroyInstance();
    UiFixture::TearDown();
  }
  void postScore(const std::string& text) {
    std::string block = text;
    block.resize(notice::kTextBlockSize, '\0');
    notice::post(notice::kLobbyMission, notice::LobbyMission::kSaveScore, 1, block.data(),
                 notice::kTextBlockSize);
  }

  LobbyView* lobby = nullptr;
  ExampleDialog* dialog = nullptr;
  std::vector<bool> answers;
  int lobbyHeard = 0;
};

TEST_F(ExampleDialogTest, ShowsItsLayoutAndAnswersOk) {
  ASSERT_NE(dialog->message(), nullptr);
  EXPECT_EQ(dialog->message()->text(), "Leave the table?");
  EXPECT_EQ(dialog->widget("btn_ok")->tag(), ExampleDialog::TAG_OK);

  postScore("saved");
  clock.frame();
  EXPECT_EQ(dialog->message()->text(), "saved");
  EXPECT_EQ(lobbyHeard, 1) << "the lobby still hears its own answer first";

  ASSERT_TRUE(testsupport::tap(dialog->widget("btn_ok")));
  EXPECT_EQ(answers, std::vector<bool>{true});
  clock.frame();
  EXPECT_EQ(lobby->childCount(), 0u);
}

// A person can look at it: ZG_PICTURES names the folder the picture is kept in.
TEST_F(ExampleDialogTest, KeepsAPictureOnceItHasPoppedIn) {
  clock.advance(ui::Dialog::kPopSeconds);
  const char* folder = std::getenv("ZG_PICTURES");
  const std::string path = (folder ? std::string(folder) : ::testing::TempDir()) + "/example-dialog.png";
  EXPECT_TRUE(engine::screen::picture(path)) << path;
}

TEST_F(ExampleDialogTest, TheBackKeyIsCancelAndASecondBackReachesTheLobby) {
  testsupport::pressBack();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(lobby->backs, 0);
  clock.frame();
  testsupport::pressBack();
  EXPECT_EQ(lobby->backs, 1);
}

TEST_F(ExampleDialogTest, ADialogClosedBeforeItsAnswerArrivesIsNeverCalled) {
  ASSERT_TRUE(testsupport::tap(dialog->widget("btn_cancel")));
  EXPECT_EQ(notice::subscriptionCount(), 0u) << "the close ends its subscription at once";
  postScore("too late");  // drained in the same frame the dialog goes
  clock.frame();
  EXPECT_EQ(lobbyHeard, 1);
  EXPECT_EQ(lobby->childCount(), 0u);
  postScore("later still");
  clock.frame();
  EXPECT_EQ(lobbyHeard, 2);
}

}  // namespace
