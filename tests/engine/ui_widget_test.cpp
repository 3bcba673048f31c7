// Widgets under touch: states and images of buttons, who hears a touch, clipping, and the
// value and container widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/PageView.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/ValueWidgets.h"
#include "tests/support/UiFixture.h"

using engine::Point;
using engine::Size;
namespace ui = engine::ui;
using Events = std::vector<ui::TouchEvent>;

namespace {

// Sends simulated touches through a running scene and checks which widgets hear them, what they
// then show and which values or events come out. The fixture puts a fresh scene on screen, and its
// helper makes buttons that write their events into a vector owned by the test. Such a button
// hears nothing until the test adds it to the scene. Scroll and page tests work out positions from
// the view's size and its content's size, and step the clock where a movement takes time.
class WidgetTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
  }
  // A 200 x 100 button centred at (x, y) that records what it hears.
  ui::Button* button(float x, float y, Events& heard, const std::string& name = "b") {
    auto* b = ui::Button::create("n.png", "p.png", "d.png");
    b->setName(name);
    b->setSize({200, 100});
    b->setPosition(x, y);
    // The handler keeps a reference to the caller's vector, and a clone's handler does too, so the
    // vector must outlive any touch sent to either.
    b->setTouchHandler([&heard](engine::Object*, ui::TouchEvent e) { heard.push_back(e); });
    return b;
  }
  engine::Scene* scene = nullptr;
};

TEST_F(WidgetTest, ButtonShowsTheImageOfItsState) {
  Events heard;
  auto* b = button(500, 500, heard);
  scene->addChild(b);
  EXPECT_EQ(testsupport::imageOf(b), "n.png");
  testsupport::touchDown({500, 500}, 1);
  // The highlight comes with the touch down, before any release.
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_EQ(testsupport::imageOf(b), "p.png");
  // The touch stays with the button that took it: leaving the area drops the highlight, yet the
  // move is still reported.
  testsupport::touchMove({900, 900}, 1);  // off the button
  EXPECT_FALSE(b->isHighlighted());
  testsupport::touchMove({510, 490}, 1);  // back on it
  EXPECT_TRUE(b->isHighlighted());
  testsupport::touchUp({510, 490}, 1);
  EXPECT_FALSE(b->isHighlighted());
  // The release falls inside the button again, so the sequence closes with Ended.
  EXPECT_EQ(heard, (Events{ui::TouchEvent::Began, ui::TouchEvent::Moved, ui::TouchEvent::Moved,
                           ui::TouchEvent::Ended}));

  // Dimming picks the disabled image only; as the tap test below shows, the button still takes
  // touches.
  b->setBright(false);
  EXPECT_EQ(testsupport::imageOf(b), "d.png");
  // An empty name removes the image instead of asking for a file.
  b->loadDisabledTexture("");
  EXPECT_EQ(testsupport::imageOf(b), "n.png");  // no disabled image: the normal one
  b->setBright(true);
  b->loadNormalTexture("btn_list_normal", engine::ImageKind::Frame);
  EXPECT_EQ(testsupport::imageOf(b), "#btn_list_normal");
  EXPECT_EQ(b->contentSize(), Size(200, 100));  // the set size stays
}

TEST_F(WidgetTest, ButtonSizeFollowsItsImageUntilOneIsSet) {
  // No such image file is provided, so the button takes the placeholder's size.
  auto* b = ui::Button::create("n.png");
  EXPECT_EQ(b->contentSize(), engine::Texture::kPlaceholderSize);
  // A size set by hand wins over later images until the button is told to follow them again.
  b->setSize({10, 20});
  b->loadNormalTexture("other.png");
  EXPECT_EQ(b->contentSize(), Size(10, 20));
  b->setSizeFollowsImage();
  b->loadNormalTexture("other.png");
  EXPECT_EQ(b->contentSize(), engine::Texture::kPlaceholderSize);
}

TEST_F(WidgetTest, WhoHearsATap) {
  struct Case {
    const char* what;
    // Changes the upper button or its holder after both are in the scene, just before the tap.
    std::function<void(ui::Button* top, engine::Node* holder)> arrange;
    bool topHears;
    bool beneathHears;
  };
  const std::vector<Case> cases = {
      {"plain", [](ui::Button*, engine::Node*) {}, true, false},
      {"disabled", [](ui::Button* b, engine::Node*) { b->setEnabled(false); }, false, true},
      {"not touchable", [](ui::Button* b, engine::Node*) { b->setTouchEnabled(false); }, false,
       true},
      {"dimmed still works", [](ui::Button* b, engine::Node*) { b->setBright(false); }, true,
       false},
      {"hidden", [](ui::Button* b, engine::Node*) { b->setVisible(false); }, false, true},
      {"hidden parent", [](ui::Button*, engine::Node* h) { h->setVisible(false); }, false, true},
      {"not swallowing", [](ui::Button* b, engine::Node*) { b->setSwallowTouches(false); }, true,
       true},
  };
  for (const Case& c : cases) {
    // Earlier buttons must go before the next tap, because their handlers refer to vectors that
    // ended with the previous round.
    scene->removeAllChildren();
    Events top, beneath;
    // Added first, so the holder and its button, which come later at the same place, lie on top of
    // it.
    scene->addChild(button(500, 500, beneath, "beneath"));
    // The holder gives the upper button a parent of its own, which lets a case hide the parent
    // without touching the button.
    auto* holder = engine::Node::create();
    scene->addChild(holder);
    auto* b = button(500, 500, top, "top");
    holder->addChild(b);
    c.arrange(b, holder);
    testsupport::tapAt({500, 500});
    // Only whether something was heard is compared, not how many events there were.
    EXPECT_EQ(!top.empty(), c.topHears) << c.what;
    EXPECT_EQ(!beneath.empty(), c.beneathHears) << c.what;
  }
}

TEST_F(WidgetTest, MemberHandlersAndRemovalFromInsideAHandler) {
  struct Owner {
    std::vector<int> tags;
    void onButton(engine::Object* sender, ui::TouchEvent e) {
      // A tap also brings Began; acting on that would remove the button before its release.
      if (e != ui::TouchEvent::Ended) return;
      auto* b = static_cast<ui::Button*>(sender);
      // The tag is read before the removal, so the handler does not use the button once it has
      // left its parent.
      tags.push_back(b->tag());
      b->removeFromParent();  // closes its dialog from its own handler
    }
  } owner;
  Events unused;
  auto* b = button(300, 300, unused);
  b->setTag(24);
  // Replaces the recording handler set by the helper, which is why the vector passed above stays
  // unused.
  b->setTouchHandler(&owner, &Owner::onButton);
  scene->addChild(b);
  EXPECT_TRUE(testsupport::tap(b));
  EXPECT_EQ(owner.tags, std::vector<int>{24});
  // The touch code has to survive the button leaving the scene in the middle of its own event.
  EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(WidgetTest, ClippingPanelKeepsTouchesInsideIt) {
  // The panel covers 100 to 400 on both axes, and its children are placed from its lower left
  // corner.
  auto* panel = ui::Panel::create();
  panel->setSize({300, 300});
  panel->setPosition(100, 100);
  panel->setClippingEnabled(true);
  scene->addChild(panel);
  Events inside, outside;
  panel->addChild(button(150, 150, inside, "in"));
  // Its centre lies at world (600, 250) and its left edge at 500, so none of it is within the
  // panel.
  panel->addChild(button(500, 150, outside, "out"));  // beyond the panel's right edge
  testsupport::tapAt({250, 250});
  testsupport::tapAt({600, 250});
  EXPECT_FALSE(inside.empty());
  EXPECT_TRUE(outside.empty());
  panel->setClippingEnabled(false);
  // The same tap now lands, which shows that clipping, not the position, kept it away before.
  testsupport::tapAt({600, 250});
  EXPECT_FALSE(outside.empty());
}

TEST_F(WidgetTest, CheckBoxFlipsOnTapOnly) {
  auto* c = ui::CheckBox::create("box.png", "cross.png");
  c->setPosition(400, 400);
  scene->addChild(c);
  std::vector<ui::CheckBoxEvent> events;
  c->setCheckHandler([&](engine::Object*, ui::CheckBoxEvent e) { events.push_back(e); });
  testsupport::tap(c);
  testsupport::tap(c);
  // Also sets up the next step: a cancelled tap that flipped the box would leave it unselected.
  c->setSelected(true);  // from code: no event
  testsupport::tapCancelled(c);
  EXPECT_EQ(events, (std::vector<ui::CheckBoxEvent>{ui::CheckBoxEvent::Selected,
                                                    ui::CheckBoxEvent::Unselected}));
  EXPECT_TRUE(c->isSelected());
}

TEST_F(WidgetTest, SliderFollowsTheFingerAlongItsBar) {
  auto* s = ui::Slider::create();
  s->setSize({400, 40});
  s->setPosition(600, 300);  // bar from x = 400 to 800
  scene->addChild(s);
  std::vector<int> seen;
  s->setSlideHandler([&](engine::Object*, ui::SliderEvent) { seen.push_back(s->percent()); });
  // The finger is at 500, 700 and 900: 100 of 400 gives 25, 300 gives 75, and past the end stays
  // at 100.
  testsupport::drag({500, 300}, {900, 300}, 2);
  EXPECT_EQ(seen, (std::vector<int>{25, 75, 100}));
  // Turned a quarter clockwise, the bar runs from the top (0 %) downwards.
  s->setRotation(90);
  seen.clear();
  // Turned, the bar spans y from 500 down to 100; 400 is a quarter of the way down, hence 25.
  testsupport::tapAt({600, 400});
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 25);
  // Values set from code are bounded just like those from a finger.
  s->setPercent(130);
  EXPECT_EQ(s->percent(), 100);
}

TEST_F(WidgetTest, LoadingBarPercentIsBounded) {
  auto* bar = ui::LoadingBar::create("bar_progress", 50);
  EXPECT_EQ(bar->percent(), 50);
  // One value below and one above the range; the test asks that the result is within bounds, not
  // which bound it is.
  for (float p : {-5.0f, 250.0f}) {
    bar->setPercent(p);
    EXPECT_GE(bar->percent(), 0);
    EXPECT_LE(bar->percent(), 100);
  }
}

TEST_F(WidgetTest, ListViewItemsLayoutAndScrolling) {
  auto* list = ui::ListView::create();
  list->setSize({300, 200});
  list->setItemMargin(10);
  list->setPosition(100, 100);
  scene->addChild(list);
  auto row = [](const std::string& name) {
    auto* p = ui::Panel::create();
    p->setName(name);
    p->setSize({300, 100});
    return p;
  };
  list->pushBackCustomItem(row("a"));
  list->pushBackCustomItem(row("c"));
  // Inserting at 1 moves c to the last place, giving a, b, c.
  list->insertCustomItem(row("b"), 1);
  ASSERT_EQ(list->itemCount(), 3u);
  EXPECT_EQ(list->item(1)->name(), "b");
  EXPECT_EQ(list->indexOf(list->item(2)), 2);
  // Three rows of 100 and two margins of 10 make 320; no margin follows the last row.
  EXPECT_EQ(list->innerContainerSize(), Size(300, 320));
  // The inner container's lower left corner is 200 - 320 = -120 when its top meets the top of the
  // view, and 0 when its bottom shows.
  EXPECT_EQ(list->innerContainerPosition(), Point(0, -120));  // showing the top
  list->jumpToBottom();
  EXPECT_EQ(list->innerContainerPosition(), Point(0, 0));
  list->scrollToTop(0.5f);
  clock.advance(0.25);
  // Halfway through the half second the container has covered half of the 120, allowing for small
  // rounding.
  EXPECT_NEAR(list->innerContainerPosition().y, -60, 0.5);
  clock.advance(0.25);
  EXPECT_EQ(list->innerContainerPosition(), Point(0, -120));
  EXPECT_FALSE(list->isScrolling());
  // A drag scrolls, bounded by the ends.
  testsupport::drag({200, 150}, {200, 400});
  // The finger moves up by 250, but only 120 of content is hidden, so the list stops at its end.
  EXPECT_EQ(list->innerContainerPosition(), Point(0, 0));

  list->removeItem(0);
  list->removeItem(7);  // out of range: nothing
  EXPECT_EQ(list->itemCount(), 2u);
  // Later items move up by one after a removal, so b now has index 0.
  EXPECT_EQ(list->item(0)->name(), "b");
  list->removeAllItems();
  EXPECT_EQ(list->itemCount(), 0u);
  // The inner container does not shrink below the view: empty, it has the view's own size.
  EXPECT_EQ(list->innerContainerSize(), Size(300, 200));
}

TEST_F(WidgetTest, TheScrollCallbackHearsEveryMoveOfTheInnerContainer) {
  auto* view = ui::ScrollView::create();
  view->setSize({300, 200});
  // With this anchor and no position set, the view starts at the origin and its coordinates equal
  // world coordinates.
  view->setAnchor({0, 0});
  scene->addChild(view);
  std::vector<Point> heard;
  view->setScrollCallback([&heard](ui::ScrollView& v) { heard.push_back(v.innerContainerPosition()); });
  view->setInnerContainerSize({300, 600});  // keeps the top in view: a move
  // 200 of view minus 600 of content puts the top at -400.
  ASSERT_EQ(heard, (std::vector<Point>{{0, -400}}));
  view->jumpToTop();  // already there: nothing
  EXPECT_EQ(heard.size(), 1u);
  view->jumpToBottom();
  EXPECT_EQ(heard.back(), Point(0, 0));
  testsupport::drag({150, 150}, {150, 50}, 2);  // down by 100, in two moves
  EXPECT_EQ(heard.back(), Point(0, -100));
  // One call for the resize, one for the jump to the bottom and one for each of the two drag
  // moves.
  EXPECT_EQ(heard.size(), 4u);
  view->scrollToTop(0.5f);
  clock.advance(0.25);
  // The scroll runs from -100 to -400 and is at -250 halfway.
  EXPECT_NEAR(heard.back().y, -250, 0.5);
  clock.advance(0.25);
  EXPECT_EQ(heard.back(), Point(0, -400));
  // A child added through the view scrolls; one added to the view itself does not.
  auto* scrolled = engine::Node::create();
  auto* fixed = engine::Node::create();
  view->addScrolledChild(scrolled);
  view->addChild(fixed);
  view->jumpToBottom();
  // At the bottom the inner container sits at 0, so its child is at the world origin; at the top
  // it goes down with the container to -400.
  EXPECT_EQ(testsupport::worldPosition(scrolled), Point(0, 0));
  view->jumpToTop();
  EXPECT_EQ(testsupport::worldPosition(scrolled), Point(0, -400));
  EXPECT_EQ(testsupport::worldPosition(fixed), Point(0, 0));
}

TEST_F(WidgetTest, RowButtonsOutsideTheListAreNotTappable) {
  auto* list = ui::ListView::create();
  list->setSize({300, 100});
  list->setAnchor({0, 0});
  list->setPosition(0, 0);
  scene->addChild(list);
  Events first, second;
  for (Events* heard : {&first, &second}) {
    auto* b = ui::Button::create("row.png");
    b->setSize({300, 100});
    // The pointer is captured by value because the loop variable ends with each pass.
    b->setTouchHandler([heard](engine::Object*, ui::TouchEvent e) { heard->push_back(e); });
    list->pushBackCustomItem(b);
  }
  // The second row lies below the view (y from -100 to 0 in world space).
  testsupport::tapAt({150, -50});
  testsupport::tapAt({150, 50});
  EXPECT_TRUE(second.empty());
  EXPECT_FALSE(first.empty());
}

TEST_F(WidgetTest, PageViewTurnsAndTellsItsHandler) {
  auto* pages = ui::PageView::create();
  pages->setSize({400, 300});
  scene->addChild(pages);
  for (int i = 0; i < 3; ++i) {
    auto* p = ui::Panel::create();
    p->setSize({400, 300});
    p->setName("vip" + std::to_string(i + 1) + "_layer");
    pages->addPage(p);
  }
  std::vector<std::size_t> turned;
  pages->setPageHandler(
      [&](engine::Object*, ui::PageEvent) { turned.push_back(pages->currentPageIndex()); });
  // Pages stand side by side, one view width apart, with the current page at 0.
  EXPECT_EQ(pages->page(1)->position(), Point(400, 0));
  // Takes effect at once: the checks below see page 2 in place without the clock being stepped.
  pages->scrollToPage(2);
  pages->scrollToPage(5);  // out of range: ignored
  EXPECT_EQ(pages->currentPageIndex(), 2u);
  EXPECT_EQ(pages->page(2)->position(), Point(0, 0));
  testsupport::drag({300, 150}, {50, 150});  // left drag on the last page: stays
  testsupport::drag({50, 150}, {350, 150});  // right drag: back one
  // Two turns in all: the scroll to page 2 and the drag back to 1. The request for page 5 and the
  // drag past the last page add no entry.
  EXPECT_EQ(turned, (std::vector<std::size_t>{2, 1}));
  // 50 of a 400 wide page is not enough, while the 300 of the drag before was.
  testsupport::drag({200, 150}, {250, 150});  // too short to turn
  EXPECT_EQ(turned.size(), 2u);
}

TEST_F(WidgetTest, CloneCopiesPropertiesHandlerAndWidgetChildren) {
  Events heard;
  auto* b = button(100, 100, heard, "row_btn");
  b->setTag(5);
  b->setTitleText("Go");
  b->setBright(false);
  auto* inner = ui::Text::create("label", "f.ttf", 20);
  inner->setName("inner");
  // The z order is given when the child is added, so the clone has to pass it on when it adds its
  // own copy.
  b->addChild(inner, 2);
  b->addChild(engine::Node::create());  // plain nodes are not cloned

  auto* copy = dynamic_cast<ui::Button*>(b->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "row_btn");
  EXPECT_EQ(copy->tag(), 5);
  EXPECT_EQ(copy->titleText(), "Go");
  EXPECT_EQ(copy->normalImage().name, "n.png");
  EXPECT_FALSE(copy->isBright());
  EXPECT_EQ(copy->contentSize(), Size(200, 100));
  // The inner text is the one child counted: neither the title nor the plain node shows up here.
  ASSERT_EQ(copy->childCount(), 1u);
  auto* innerCopy = dynamic_cast<ui::Text*>(copy->children()[0]);
  ASSERT_NE(innerCopy, nullptr);
  // A copy of its own, not the original's child shared by two parents.
  EXPECT_NE(innerCopy, inner);
  EXPECT_EQ(innerCopy->text(), "label");
  EXPECT_EQ(innerCopy->zOrder(), 2);
  // The original was never added to the scene, so what is heard below can only come from the copy.
  copy->setPosition(700, 700);
  scene->addChild(copy);
  testsupport::tap(copy);
  EXPECT_EQ(heard, (Events{ui::TouchEvent::Began, ui::TouchEvent::Ended}));
}

}  // namespace

// Unlike the handlers above, this kind is passed the widget as a reference instead of a general
// sender. That matters for clones: a handler bound to the original would report tag 7 twice.
TEST_F(WidgetTest, AWidgetHandlerIsGivenTheWidgetThatFired) {
  struct Owner {
    std::vector<int> tags;
    void onButton(ui::Widget& widget, ui::TouchEvent e) {
      if (e == ui::TouchEvent::Ended) tags.push_back(widget.tag());
    }
  } owner;
  Events unused;
  auto* first = button(300, 300, unused, "first");
  first->setTag(7);
  first->setWidgetHandler(&owner, &Owner::onButton);
  scene->addChild(first);
  // Cloned after the handler was set, so the copy carries it; the new tag and place then tell the
  // two apart.
  auto* copy = static_cast<ui::Button*>(first->clone());
  copy->setTag(8);
  copy->setPosition(900, 300);
  scene->addChild(copy);

  EXPECT_TRUE(testsupport::tap(first));
  EXPECT_TRUE(testsupport::tap(copy));
  EXPECT_EQ(owner.tags, (std::vector<int>{7, 8})) << "a clone's handler is given the clone";

  // A null handler takes the old one away, and the widget reports having none.
  first->setWidgetHandler(nullptr);
  EXPECT_FALSE(first->hasTouchHandler());
}
