/*
 * Drives web views and compares the journal they write with the calls made on them. The journal
 * and the on-screen list belong to the class and are shared by its views, so each test clears the
 * journal first. Journal lines start with the view's id and a space, which a helper strips so that
 * expectations do not depend on id values.
 */
#include "platform/engine/services/NativeWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::NativeWebView;

namespace {

// A line without a space would come back whole: find gives npos, and npos + 1 wraps to 0.
std::vector<std::string> withoutIds(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.substr(l.find(' ') + 1));
  return out;
}

TEST(NativeWebView, RecordsWhatItWasAskedAndIgnoresCallsAfterRemoval) {
  NativeWebView::clearJournal();
  auto view = std::make_unique<NativeWebView>();
  view->setFrame(960, 540, 1600, 900);
  view->setAnchor(0.5f, 0.5f);
  view->setScalesPageToFit(true);
  view->loadUrl("http://slots.test/game?id=7");
  EXPECT_EQ(view->url(), "http://slots.test/game?id=7");
  EXPECT_FLOAT_EQ(view->width(), 1600);
  EXPECT_TRUE(view->scalesPageToFit());
  ASSERT_EQ(NativeWebView::onScreen().size(), 1u);
  EXPECT_EQ(NativeWebView::onScreen()[0], view.get());

  view->remove();
  EXPECT_TRUE(view->removed());
  EXPECT_FALSE(view->visible());
  EXPECT_TRUE(NativeWebView::onScreen().empty());
  view->loadUrl("http://slots.test/other");  // too late: ignored
  view->remove();
  EXPECT_EQ(view->url(), "http://slots.test/game?id=7");

  EXPECT_EQ(withoutIds(NativeWebView::journal()),
            (std::vector<std::string>{"create", "frame 960 540 1600 900", "anchor 0.5 0.5",
                                      "fit 1", "load http://slots.test/game?id=7", "remove"}));
  const std::string id = std::to_string(view->id()) + " ";
  // Searching back from position 0 can match only at the start, so this is a prefix test; the
  // space in id keeps view 1 from matching a line of view 12.
  for (const auto& line : NativeWebView::journal()) EXPECT_EQ(line.rfind(id, 0), 0u);
  view.reset();
  EXPECT_EQ(NativeWebView::journal().size(), 6u);  // already removed: no second line
}

TEST(NativeWebView, DestroyingAViewOnScreenRemovesIt) {
  NativeWebView::clearJournal();
  {
    NativeWebView a;
    NativeWebView b;
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(NativeWebView::onScreen().size(), 2u);
  }
  EXPECT_TRUE(NativeWebView::onScreen().empty());
  EXPECT_EQ(withoutIds(NativeWebView::journal()),
            (std::vector<std::string>{"create", "create", "remove", "remove"}));
}

}  // namespace
