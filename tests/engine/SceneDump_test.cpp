/*
 * Checks the text dump of a node tree and the test helpers that look up nodes and their text on
 * the running scene. The tests share one small sample tree, whose odd values each exercise a rule
 * of the dump: rounding, quoting, hidden nodes and negative z. It has to be put on the stage
 * first, because the helpers start from the director's current scene.
 */
#include "platform/engine/SceneDump.h"

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"

namespace {

class SceneDumpTest : public testsupport::EngineFixture {};

// The result is held by the pool alone, so the caller has to run it before a frame ends.
engine::Scene* sampleScene() {
  auto* scene = engine::Scene::create();
  auto* view = engine::Layer::create();
  scene->addChild(view, 0, "view");
  auto* panel = engine::Node::create();
  panel->setName("Panel_10");
  panel->setContentSize({400, 300});
  panel->setAnchor({0.5f, 0.5f});
  panel->setPosition(960.004f, 540.5f);
  view->addChild(panel, 50);
  auto* exit = engine::Node::create();
  exit->setName("btn_exit");
  exit->setTag(1);
  exit->setScale(0.75f);
  exit->setVisible(false);
  panel->addChild(exit);
  auto* tip = engine::Node::create();
  tip->setName("say \"hi\"");
  tip->setOpacity(128);
  tip->setRotation(-90);
  // Added last, but z -2 puts it ahead of btn_exit at 0, and the dump follows that order.
  panel->addChild(tip, -2, 12);
  return scene;
}

TEST_F(SceneDumpTest, DumpIsOneIndentedLinePerNodeInDrawingOrder) {
  runScene(sampleScene());
  // Attributes at their defaults are left out, such as the z of btn_exit, while the position is
  // printed even at (0,0).
  const std::string expected =
      "Scene pos=(0,0) size=(1920,1080)\n"
      "  Layer name=\"view\" pos=(0,0) size=(1920,1080)\n"
      "    Node name=\"Panel_10\" z=50 pos=(960,540.5) size=(400,300) anchor=(0.5,0.5)\n"
      "      Node name=\"say \\\"hi\\\"\" tag=12 z=-2 pos=(0,0) rot=-90 opacity=128\n"
      "      Node name=\"btn_exit\" tag=1 pos=(0,0) scale=0.75 hidden\n";
  EXPECT_EQ(testsupport::dumpScreen(), expected);
  EXPECT_EQ(engine::dumpTree(nullptr), "");
  director().reset();
  EXPECT_EQ(testsupport::dumpScreen(), "(no scene)\n");
}

TEST_F(SceneDumpTest, NumbersPrintWithAtMostTwoDecimals) {
  EXPECT_EQ(engine::DumpLine::formatNumber(1.0), "1");
  // 0.125 is exact in binary, so rounding ties to even would give 0.12; here the half goes away
  // from zero.
  EXPECT_EQ(engine::DumpLine::formatNumber(0.125), "0.13");
  // Rounds to zero from below, and the sign must go as well, or the text would be -0.
  EXPECT_EQ(engine::DumpLine::formatNumber(-0.001), "0");
  EXPECT_EQ(engine::DumpLine::formatNumber(1234.5), "1234.5");
}

TEST_F(SceneDumpTest, FindPathWalksNamesAndTags) {
  runScene(sampleScene());
  // Panel_10 is a grandchild of the scene, so the first step searches the subtree and not just the
  // direct children.
  engine::Node* exit = testsupport::findPath("Panel_10/btn_exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->tag(), 1);
  EXPECT_EQ(testsupport::findPath("view/Panel_10/#12")->tag(), 12);
  EXPECT_EQ(testsupport::findPath("#1"), exit);
  EXPECT_EQ(testsupport::findPath("Panel_10/nothing"), nullptr);
  EXPECT_EQ(testsupport::findPath(""), director().runningScene());
}

TEST_F(SceneDumpTest, TextReadersExtendTextOf) {
  runScene(sampleScene());
  engine::Node* exit = testsupport::findPath("btn_exit");
  EXPECT_FALSE(testsupport::textOf(exit).has_value());
  // Returning nullopt means that this reader has no text for the node, so it speaks for btn_exit
  // alone.
  testsupport::addTextReader([](const engine::Node* n) -> std::optional<std::string> {
    if (n->name() == "btn_exit") return std::string("Leave");
    return std::nullopt;
  });
  EXPECT_EQ(testsupport::textOf(exit), std::optional<std::string>("Leave"));
}

}  // namespace
