// Edit boxes and their delegate: the order of the notifications, input modes, the
// maximum length, the password mask, and a dialog that takes texts only on return.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/EditBox.h"
#include "tests/support/UiFixture.h"

namespace ui = engine::ui;

namespace {

// Records every notification as one line.
class Recorder : public ui::EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(ui::EditBox* b) override { lines.push_back("began " + b->name()); }
  void editBoxEditingDidEnd(ui::EditBox* b) override { lines.push_back("ended " + b->name()); }
  void editBoxTextChanged(ui::EditBox* b, const std::string& t) override {
    lines.push_back("changed " + b->name() + " " + t);
  }
  void editBoxReturn(ui::EditBox* b) override {
    lines.push_back("return " + b->name());
    taken[b->name()] = b->text();  // texts are taken only here
  }
  std::vector<std::string> lines;
  std::map<std::string, std::string> taken;
};

class EditBoxTest : public testsupport::UiFixture {
 protected:
  ui::EditBox* box(const std::string& name, float y) {
    auto* b = ui::EditBox::create({500, 90}, "input_board", engine::ImageKind::Frame);
    b->setName(name);
    b->setPosition(960, y);
    b->setDelegate(&recorder);
    scene->addChild(b);
    return b;
  }
  void SetUp() override {
    UiFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
  }
  engine::Scene* scene = nullptr;
  Recorder recorder;
};

TEST_F(EditBoxTest, DelegateHearsBeganChangedEndedReturnInOrder) {
  auto* account = box("account", 600);
  ASSERT_TRUE(testsupport::typeInto(account, "ab", true));
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"began account", "changed account a",
                                                      "changed account ab", "ended account",
                                                      "return account"}));
  EXPECT_EQ(recorder.taken["account"], "ab");
  EXPECT_EQ(ui::EditBox::editing(), nullptr);
}

TEST_F(EditBoxTest, TextTypedWithoutReturnIsNotTaken) {
  auto* amount = box("amount", 600);
  auto* password = box("password", 400);
  testsupport::typeInto(amount, "999", false);
  EXPECT_TRUE(amount->isEditing());
  // Tapping another box ends the first edit without a return.
  testsupport::typeInto(password, "pw", true);
  EXPECT_EQ(recorder.taken.count("amount"), 0u);
  EXPECT_EQ(recorder.taken["password"], "pw");
  EXPECT_EQ(amount->text(), "999");
  const std::vector<std::string> expected = {
      "began amount",   "changed amount 9", "changed amount 99", "changed amount 999",
      "ended amount",   "began password",   "changed password p", "changed password pw",
      "ended password", "return password"};
  EXPECT_EQ(recorder.lines, expected);
}

TEST_F(EditBoxTest, InputModesFilterWhatCanBeTyped) {
  struct Case {
    ui::InputMode mode;
    std::string typed, kept;
  };
  const std::vector<Case> cases = {
      {ui::InputMode::Numeric, "12a-3.4", "1234"},
      {ui::InputMode::Decimal, "1.2.3x", "1.23"},
      {ui::InputMode::PhoneNumber, "+886 912-345#*", "+886912345#*"},
      {ui::InputMode::EmailAddress, "me@x.org\n", "me@x.org"},
      {ui::InputMode::SingleLine, "a\nb", "ab"},
      {ui::InputMode::Any, "a\nb", "a\nb"},
  };
  for (const Case& c : cases) {
    auto* b = box("b", 300);
    b->setInputMode(c.mode);
    testsupport::typeInto(b, c.typed, true);
    EXPECT_EQ(b->text(), c.kept) << c.typed;
    b->removeFromParent();
  }
}

TEST_F(EditBoxTest, MaximumLengthCountsCharacters) {
  auto* nick = box("nick", 500);
  nick->setMaxLength(3);
  testsupport::typeInto(nick, "a\xE4\xBD\xA0" "bcd", true);
  EXPECT_EQ(nick->text(), "a\xE4\xBD\xA0" "b");
  nick->setText("wxyz");
  EXPECT_EQ(nick->text(), "wxy");
  // A full box types nothing and tells nothing.
  recorder.lines.clear();
  testsupport::typeInto(nick, "q", false);
  EXPECT_EQ(recorder.lines, std::vector<std::string>{"began nick"});
  testsupport::backspaceIn(nick, 2);
  EXPECT_EQ(nick->text(), "w");
}

TEST_F(EditBoxTest, PasswordIsMaskedInTheDump) {
  auto* pw = box("pw", 500);
  pw->setInputFlag(ui::InputFlag::Password);
  pw->setPlaceholder("CinPWError0");
  EXPECT_EQ(pw->shownText(), "CinPWError0");
  testsupport::typeInto(pw, "secret", true);
  EXPECT_EQ(pw->text(), "secret");
  EXPECT_EQ(pw->shownText(), "******");
  const std::string dump = testsupport::dumpScreen();
  EXPECT_EQ(dump.find("secret"), std::string::npos);
  EXPECT_NE(dump.find("EditBox name=\"pw\""), std::string::npos);
  EXPECT_NE(dump.find("text=\"******\""), std::string::npos);
  EXPECT_EQ(testsupport::textOf(pw), "secret");
}

TEST_F(EditBoxTest, DisabledOrHiddenBoxesTakeNoKeyboard) {
  auto* b = box("b", 500);
  b->setEnabled(false);
  EXPECT_FALSE(testsupport::typeInto(b, "x", true));
  b->setEnabled(true);
  b->setVisible(false);
  EXPECT_FALSE(testsupport::typeInto(b, "x", true));
  EXPECT_TRUE(recorder.lines.empty());
  EXPECT_EQ(b->text(), "");
}

TEST_F(EditBoxTest, ABoxLeavingTheStageLetsGoOfTheKeyboard) {
  auto* b = box("b", 500);
  testsupport::typeInto(b, "x", false);
  ASSERT_EQ(ui::EditBox::editing(), b);
  b->removeFromParent();
  EXPECT_EQ(ui::EditBox::editing(), nullptr);
}

}  // namespace
