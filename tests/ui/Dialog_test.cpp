// The dialog base over a view: modal touches, buttons bound to one handler, the back key
// taken by the top dialog, a close from inside its own handler, the modal stack the
// views' back keys use, and dialogs opened by name.
#include "ui/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"
#include "tests/ui/UiAssets.h"
#include "ui/DialogRegistry.h"
#include "ui/LayerExit.h"
#include "ui/ModalStack.h"
#include "ui/PopupLayer.h"

namespace {

using engine::ui::Button;

// A view whose back key follows the lobby's rule: an open box first, then itself.
class View : public LayerExit {
 public:
  static View* create() { return engine::createAndInit<View>(); }
  // closeOpenPopup() answers true when it found a box to close, and that uses up the key press:
  // exits grows only when nothing was open.
  void onLayerExit() override {
    if (closeOpenPopup()) {
      ++boxesClosed;
      return;
    }
    ++exits;
  }
  int exits = 0;
  int boxesClosed = 0;
};

// A dialog of two buttons that records its handler calls and its end.
class TwoButtons : public ui::Dialog {
 public:
  enum { TAG_OK = 1, TAG_CANCEL = 2 };
  static TwoButtons* create(const ui::ResMap* table, std::vector<std::string>* log) {
    auto* d = new TwoButtons();
    // Set before initDialog(), because the destructor writes to the log and also runs when the
    // layout fails.
    d->log_ = log;
    if (!d->initDialog(*table)) {
      // autorelease() has not been called yet, so a dialog that failed is deleted directly; no
      // pool holds it.
      delete d;
      return nullptr;
    }
    d->autorelease();
    return d;
  }
  ~TwoButtons() override { log_->push_back("freed"); }
  void onButton(int tag) override {
    log_->push_back("button " + std::to_string(tag));
    // close() must leave the object alive until this call has returned to the button that made it.
    if (tag == TAG_OK) close();  // from inside its own handler
  }

 private:
  bool initDialog(const ui::ResMap& table) {
    // Each row ties a widget name to the tag passed to onButton(), with optional keys of pictures
    // in the resource table. The third row names a widget the layout lacks; it has to be passed
    // over without spoiling the other two.
    static const ui::DialogButton kButtons[] = {
        {"btn_ok", TAG_OK, nullptr, "ok", "ok_pressed", nullptr},
        {"btn_cancel", TAG_CANCEL, nullptr, nullptr, nullptr, nullptr},
        {"btn_not_in_layout", 9, nullptr, nullptr, nullptr, nullptr},
    };
    // "twoButtons_json" is a key of the table, which maps it to the file name, so a test can make
    // the loading fail by changing the entry.
    return initWithLayout(table, "twoButtons_json", kButtons);
  }
  std::vector<std::string>* log_ = nullptr;
};

const char kLayout[] = R"({"type": "Panel", "name": "root", "size": [1920, 1080], "children": [
  {"type": "Button", "name": "btn_ok", "position": [760, 300], "size": [200, 80]},
  {"type": "Button", "name": "btn_cancel", "position": [1160, 300], "size": [200, 80]}]})";

class DialogTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets.image("ok.png", 200, 80);
    assets.image("ok_pressed.png", 200, 80);
    assets.image("under.png", 1920, 1080);
    writeLayout("twoButtons.json", kLayout);
    table = {{"twoButtons_json", "twoButtons.json"}, {"ok", "ok.png"}, {"ok_pressed", "ok_pressed.png"}};
    scene = engine::Scene::create();
    view = View::create();
    scene->addChild(view);
    // Something beneath the dialogs that would hear any touch that got through.
    beneath = Button::create("under.png");
    beneath->setPosition(960, 540);
    // Counting only the end of a touch makes one tap one event.
    beneath->setTouchHandler([this](engine::Object*, engine::ui::TouchEvent e) {
      if (e == engine::ui::TouchEvent::Ended) ++beneathEvents;
    });
    view->addChild(beneath);
    runScene(scene);
  }
  void TearDown() override {
    // The function registered by a test captures the test object, and the registry is static, so
    // an entry left behind would point to a destroyed test.
    ui::DialogRegistry::clear();
    EngineFixture::TearDown();
  }
  void writeLayout(const std::string& name, const std::string& json) {
    std::FILE* f = std::fopen((assets.path() + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(json.data(), 1, json.size(), f);
    std::fclose(f);
  }
  TwoButtons* open(int z = 100) {
    TwoButtons* dialog = TwoButtons::create(&table, &log);
    EXPECT_NE(dialog, nullptr);
    if (dialog) scene->addChild(dialog, z);
    clock.frame();  // the pool lets go: the scene holds the dialog's last count
    return dialog;
  }

  uitest::UiAssets assets;
  ui::ResMap table;
  engine::Scene* scene = nullptr;
  View* view = nullptr;
  Button* beneath = nullptr;
  int beneathEvents = 0;
  std::vector<std::string> log;
};

TEST_F(DialogTest, ButtonsFromTheTableReachOneHandlerAndTouchesGoNoFurther) {
  TwoButtons* dialog = open();
  auto* ok = static_cast<Button*>(dialog->widget("btn_ok"));
  auto* cancel = static_cast<Button*>(dialog->widget("btn_cancel"));
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->tag(), TwoButtons::TAG_OK);
  EXPECT_EQ(cancel->tag(), TwoButtons::TAG_CANCEL);

  // The layout pops in about the window centre and stays where its designer put it.
  EXPECT_EQ(dialog->root()->worldCenter(), engine::Point(960, 540));
  // World positions are compared after the pop has ended, when the scale is back at 1; while the
  // root is scaled, its children's places shift with it.
  clock.advance(ui::Dialog::kPopSeconds);
  EXPECT_EQ(dialog->root()->scale(), 1.0f);
  EXPECT_EQ(ok->worldPosition(), engine::Point(760, 300));

  EXPECT_TRUE(testsupport::tap(cancel));
  EXPECT_TRUE(testsupport::tapAt({100, 1000}));  // off every button: the dialog takes it
  EXPECT_EQ(log, std::vector<std::string>{"button 2"});
  EXPECT_EQ(beneathEvents, 0);
  EXPECT_EQ(ui::ModalStack::top(), dialog);
}

TEST_F(DialogTest, TheBackKeyClosesTheDialogOnlyAndASecondBackReachesTheView) {
  TwoButtons* dialog = open();
  testsupport::pressBack();
  EXPECT_TRUE(dialog->isClosing());
  EXPECT_EQ(view->exits, 0);
  EXPECT_EQ(view->boxesClosed, 0) << "the dialog took the key: the view never heard it";
  // The dialog leaves the modal stack as soon as it starts to close, a frame before it is freed,
  // so a second key press does not find it.
  EXPECT_EQ(ui::ModalStack::top(), nullptr);

  clock.frame();
  EXPECT_EQ(log, std::vector<std::string>{"freed"});
  testsupport::pressBack();
  EXPECT_EQ(view->exits, 1);
}

TEST_F(DialogTest, TheBackKeyActsAsTheBackTagButtonWhenOneIsSet) {
  TwoButtons* dialog = open();
  dialog->setBackTag(TwoButtons::TAG_CANCEL);
  testsupport::pressBack();
  // The key went through onButton() with tag 2, just as a tap on cancel would.
  EXPECT_EQ(log, std::vector<std::string>{"button 2"});
  EXPECT_FALSE(dialog->isClosing()) << "its handler decides";
  EXPECT_EQ(view->exits, 0);
}

TEST_F(DialogTest, ADialogThatLeavesTheBackKeyToTheViewIsClosedByTheView) {
  TwoButtons* dialog = open();
  dialog->setTakesBackKey(false);
  testsupport::pressBack();
  // The key reaches View::onLayerExit(), where closeOpenPopup() closes the dialog and the press
  // ends there.
  EXPECT_EQ(view->boxesClosed, 1) << "the view heard it, and its order closed the dialog";
  EXPECT_TRUE(dialog->isClosing());
  clock.frame();
  EXPECT_EQ(log, std::vector<std::string>{"freed"});
}

TEST_F(DialogTest, ClosingFromTheOkHandlerFreesItAtTheFramesEnd) {
  TwoButtons* dialog = open();
  EXPECT_TRUE(testsupport::tap(dialog->widget("btn_ok")));
  EXPECT_EQ(log, std::vector<std::string>{"button 1"}) << "alive after its own handler";
  EXPECT_EQ(dialog->parent(), scene);
  // The tap still answers true, but now it is the button beneath that takes it, which
  // beneathEvents shows.
  EXPECT_TRUE(testsupport::tap(dialog->widget("btn_ok")));
  EXPECT_EQ(log.size(), 1u) << "a closing dialog hears no more";
  EXPECT_EQ(beneathEvents, 1) << "nor does it take touches from what lies beneath";

  clock.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"button 1", "freed"}));
  EXPECT_EQ(scene->childCount(), 1u);
}

TEST_F(DialogTest, TheTopDialogTakesTheBackKeyFirst) {
  open(100);
  open(200);
  testsupport::pressBack();
  clock.frame();
  // Both dialogs write to the same log, so one "freed" means just one of them went.
  EXPECT_EQ(log, std::vector<std::string>{"freed"});
  ASSERT_EQ(scene->childCount(), 2u);
  EXPECT_EQ(scene->children().back()->zOrder(), 100) << "the one added on top went first";
  // No frame runs between these two presses: the first closes the dialog that is left, the second
  // already passes it and reaches the view.
  testsupport::pressBack();
  testsupport::pressBack();
  EXPECT_EQ(view->exits, 1);
}

TEST_F(DialogTest, AMessageBoxOverADialogClosesBeforeTheDialog) {
  TwoButtons* dialog = open(100);
  PopupLayer* alert = PopupLayer::create(assets.image("box.png", 600, 400).c_str());
  // The alert is a child of the dialog, yet the first back key must close the alert alone, one
  // press per layer.
  dialog->addChild(alert, 10);  // the dialog's own alert
  clock.frame();

  testsupport::pressBack();
  EXPECT_EQ(PopupLayer::popLayer, nullptr) << "the alert went";
  EXPECT_FALSE(dialog->isClosing());
  testsupport::pressBack();
  EXPECT_TRUE(dialog->isClosing());
  clock.frame();
  testsupport::pressBack();
  EXPECT_EQ(view->exits, 1);
  // The presses that closed the alert and the dialog did not go through the view.
  EXPECT_EQ(view->boxesClosed, 0);
}

TEST_F(DialogTest, AViewsBackKeyClosesTheNewestMessageBoxFirst) {
  PopupLayer* older = PopupLayer::create(assets.image("box.png", 600, 400).c_str());
  scene->addChild(older, 999);
  PopupLayer* newer = PopupLayer::create("box.png");
  scene->addChild(newer, 999);
  clock.frame();
  EXPECT_EQ(ui::ModalStack::top(), newer);

  testsupport::pressBack();  // message boxes leave the key to the view
  EXPECT_EQ(view->boxesClosed, 1);
  // popLayer goes null although the older box is still open, so it cannot tell whether a box is
  // left; the modal stack can.
  EXPECT_EQ(PopupLayer::popLayer, nullptr);
  EXPECT_EQ(ui::ModalStack::top(), older) << "the older box is still open, and goes next";
  testsupport::pressBack();
  EXPECT_EQ(view->boxesClosed, 2);
  testsupport::pressBack();
  EXPECT_EQ(view->exits, 1);
}

TEST_F(DialogTest, ALayoutThatCannotBeReadMakesNoDialog) {
  // Two different failures: first the key leads to a file that does not exist, then the key itself
  // is gone.
  table["twoButtons_json"] = "missing.json";
  EXPECT_EQ(TwoButtons::create(&table, &log), nullptr);
  table.erase("twoButtons_json");
  EXPECT_EQ(TwoButtons::create(&table, &log), nullptr);
}

TEST_F(DialogTest, DialogsOpenByName) {
  // The function runs on open(), so the table and the log are used when the dialog is built.
  ui::DialogRegistry::add(ui::dialogs::kStore, [this] { return TwoButtons::create(&table, &log); });
  EXPECT_TRUE(ui::DialogRegistry::has(ui::dialogs::kStore));
  EXPECT_EQ(ui::DialogRegistry::open(ui::dialogs::kBank, scene, 10), nullptr) << "nobody registered it";
  // The name is registered by now; it is the null parent that makes this answer null.
  EXPECT_EQ(ui::DialogRegistry::open(ui::dialogs::kStore, nullptr, 10), nullptr);

  engine::Node* store = ui::DialogRegistry::open(ui::dialogs::kStore, view, 902);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->parent(), view);
  EXPECT_EQ(store->zOrder(), 902);
  EXPECT_NE(dynamic_cast<TwoButtons*>(store), nullptr);
}

}  // namespace
