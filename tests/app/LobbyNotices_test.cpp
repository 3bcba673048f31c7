// The lobby root's notices read back through the contract, as the lobby's views and
// dialogs will read them: the root posts, the queue hands each item to the view's
// router, and the payload readers give back what the answer said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NoticeRouter.h"
#include "platform/engine/Node.h"
#include "tests/app/GameLobbyFixture.h"

namespace {

using notice::LobbyMission;

// Calls the lobby's result handlers directly and reads back the notices they post. Each step posts
// first and then uses Expect, which installs a handler for one notice type, runs a single frame
// and requires exactly one delivery. Registering after the post works because the item waits in
// the queue until that frame. The checks read the small number carried by the notice itself with
// value() and the rest through a typed payload reader.
class LobbyNoticesTest : public lobbytest::GameLobbyTest {
 protected:
  void SetUp() override {
    GameLobbyTest::SetUp();
    MakeLobby();
    observer.reset();  // the view below is the observer of the name
    view = engine::Node::create();
    mission = std::make_unique<notice::Router>(view.get(), notice::kLobbyMission);
  }
  void TearDown() override {
    // The router was built on the raw view pointer, so it goes first, while the view and the base
    // fixture are still up. Left to the destructor, it would outlive the fixture's TearDown.
    mission.reset();
    GameLobbyTest::TearDown();
  }
  // The one item the next frame hands the handler of this type.
  void Expect(LobbyMission type, const std::function<void(const CUINotificationHold&)>& check) {
    // Without the count, a notice that never arrived would pass, since none of the checks would
    // have run.
    int calls = 0;
    mission->on(type, [&](const CUINotificationHold& note) {
      ++calls;
      check(note);
    });
    clock.frame();
    mission->on(type, nullptr);  // the checks above go out of scope
    EXPECT_EQ(calls, 1) << "type " << static_cast<int>(type);
  }

  engine::Retained<engine::Node> view;
  std::unique_ptr<notice::Router> mission;
};

TEST_F(LobbyNoticesTest, TextsAndComposedRecordsReadBackAsTheyWereSent) {
  lobby->OnUserSaveScore(true, u"存好了");
  Expect(LobbyMission::kSaveScore, [](const CUINotificationHold& note) {
    notice::TextBlock said;
    ASSERT_TRUE(note.read(said));
    EXPECT_EQ(note.value(), 1);
    // The lobby takes UTF-16 text, while the readers give back UTF-8.
    EXPECT_EQ(said.text, "存好了");
  });

  lobby->OnQueryUserInfoResult(70001, u"Ann");
  Expect(LobbyMission::kUserFound, [](const CUINotificationHold& note) {
    notice::UserFound found;
    ASSERT_TRUE(note.read(found));
    EXPECT_EQ(found.userId, 70001u);
    EXPECT_EQ(found.nickName, "Ann");
  });

  lobby->OnExchangeResult(2, 0x1234);
  Expect(LobbyMission::kExchange, [](const CUINotificationHold& note) {
    notice::Exchange exchange;
    ASSERT_TRUE(note.read(exchange));
    // The two arguments travel apart: 2 as the notice's value, 0x1234 in the payload.
    EXPECT_EQ(note.value(), 2);
    EXPECT_EQ(exchange.value, 0x1234);
  });

  lobby->OnMessage(u"Ann", u"hi");
  Expect(LobbyMission::kTrumpet, [](const CUINotificationHold& note) {
    notice::Line line;
    ASSERT_TRUE(note.read(line));
    // The lobby joins the sender and the message into one line, so a view receives finished text
    // and not two fields.
    EXPECT_EQ(line.text, "[Ann] 超级大喇叭说:hi");
  });

  lobby->OnAwardOnlineSuccess(false);
  Expect(LobbyMission::kOnlineAward, [](const CUINotificationHold& note) {
    // Starts as true so that the false below can only come from the payload.
    notice::Flag flag{true};
    ASSERT_TRUE(note.read(flag));
    EXPECT_FALSE(flag.on);
  });
}

TEST_F(LobbyNoticesTest, OrdersAndPaymentsReadInTheFormTheirValueGives) {
  lobby->OnApplyOrderResult(0, 3, 600, "ORD-77", u"ok");
  Expect(LobbyMission::kOrderResult, [](const CUINotificationHold& note) {
    // The reader is given the value before it reads, because the value selects the layout. With 0
    // it expects channel total, amount and order number; with 5 it takes an error code and a text.
    notice::OrderResult order(note.value());
    ASSERT_TRUE(note.read(order));
    EXPECT_TRUE(order.ordered);
    EXPECT_EQ(order.channelTotal, 3);
    EXPECT_EQ(order.amount, 600u);
    EXPECT_EQ(order.orderId, "ORD-77");
  });

  lobby->OnApplyOrderResult(5, 3, 600, "ORD-77", u"refused");
  Expect(LobbyMission::kOrderResult, [](const CUINotificationHold& note) {
    notice::OrderResult order(note.value());
    ASSERT_TRUE(note.read(order));
    EXPECT_FALSE(order.ordered);
    EXPECT_EQ(order.errorCode, 5u);
    EXPECT_EQ(order.text, "refused");
  });

  lobby->OnPayResult(0, 2, 123456789012LL, u"paid");
  Expect(LobbyMission::kPayResult, [](const CUINotificationHold& note) {
    // Payments follow the same pattern: 0 reads a score type, score and text, while -4 is read as
    // unpaid with a text.
    notice::PayResult pay(note.value());
    ASSERT_TRUE(note.read(pay));
    EXPECT_EQ(pay.scoreType, 2);
    // This score does not fit in 32 bits, so a narrowed field anywhere on the way would show.
    EXPECT_EQ(pay.score, 123456789012LL);
    EXPECT_EQ(pay.text, "paid");
  });

  lobby->OnPayResult(-4, 2, 99, u"declined");
  Expect(LobbyMission::kPayResult, [](const CUINotificationHold& note) {
    notice::PayResult pay(note.value());
    ASSERT_TRUE(note.read(pay));
    EXPECT_FALSE(pay.paid);
    EXPECT_EQ(pay.text, "declined");
  });
}

TEST_F(LobbyNoticesTest, AnAwardAndTheHistoryCountReadBack) {
  // The raw answer is eight bytes: a 32-bit 1 at offset 0, expected back as the notice's value,
  // and 5000 at offset 4, expected as the award.
  lobbytest::Bytes award(8, 0);
  lobbytest::PutU32(award, 0, 1);
  lobbytest::PutU32(award, 4, 5000);
  ASSERT_TRUE(lobby->OnSpreaderAwardResult(award.data(), static_cast<WORD>(award.size())));
  Expect(LobbyMission::kSpreaderAward, [](const CUINotificationHold& note) {
    notice::SpreaderAward spread;
    ASSERT_TRUE(note.read(spread));
    EXPECT_EQ(note.value(), 1);
    EXPECT_EQ(spread.award, 5000);
  });
}

}  // namespace
