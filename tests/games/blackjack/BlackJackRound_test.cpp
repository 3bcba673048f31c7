// The BlackJack table's round at a real room over loopback, on the manual clock: the
// stand-in room server deals (the test sends each record when the round needs it), the
// view shows every card where the geometry puts it, runs the turn clocks, stands by
// itself where it must, sends each request byte for byte and closes the round.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>

#include "app/UINotificationCenter.h"
#include "games/blackjack/BlackJackCatalog.h"
#include "games/blackjack/BlackJackClientEngine.h"
#include "games/blackjack/BlackJackHands.h"
#include "games/blackjack/BlackJackLogic.h"
#include "games/blackjack/BlackJackView.h"
#include "games/common/Result.h"
#include "games/common/UICard.h"
#include "ui/CommonRes.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/blackjack/BlackJackTableFixture.h"
#include "tools/platform-sim/BlackJackRecords.h"
#include "tools/platform-sim/BlackJackTable.h"

namespace {

namespace bj = bjtest::bj;
using blackjack::CardGeometry;
using engine::Point;
using zg::sim::Bytes;

constexpr WORD kMe = 2;  // the shared seat
constexpr float kSx = CardGeometry::kCardScaleX;
constexpr float kSy = CardGeometry::kCardScaleY;

// Drives the real view through records and taps and reads the outcome back from its nodes. The
// helpers fall into three groups: sending records and catching requests, building the usual round,
// and reading hands, labels, clocks and sounds.
class BlackJackRound : public bjtest::BlackJackTableFixture {
 protected:
  // The base fixture is set up first, since the sound reset and the notice hook have to come after
  // whatever it does. The hook takes the place of the plain post: it counts each notice by name
  // and then passes it on, so the view still receives it.
  void SetUp() override {
    BlackJackTableFixture::SetUp();
    engine::AudioEngine::instance()->reset();  // the sounds this test plays, and only those
    myScore = 1000000;
    zg::appContext().postNotice = [this](const std::string& name, engine::Object* object) {
      {
        // The lock covers only the counting. It is released before the notice is forwarded,
        // because a handler that posts again would come back through this hook and lock the same
        // non-recursive mutex.
        std::lock_guard<std::mutex> guard(postsLock);
        ++posts[name];
      }
      CUINotificationCenter::getInstance()->postNotification(name, object);
    };
  }

  // Card faces, backs and the message box at their real sizes, so a picture shows a table.
  void PaintTableArt() {
    Paint("Common/CardImg/cbg_02.png", 180, 250, {250, 250, 250, 255});
    Paint("Common/CardImg/cbg.png", 180, 250, {40, 70, 160, 255});
    Paint(CommonRes::getInstance()["alertView"], 900, 520, {60, 40, 30, 255});
    Paint(CommonRes::getInstance()["okNormal"], 220, 90, {40, 160, 60, 255});
    Paint(CommonRes::getInstance()["cancelNormal"], 220, 90, {170, 50, 40, 255});
  }

  // Asking for a name that was not posted yet inserts it with a count of 0, so the first use needs
  // no special case.
  size_t Posted(const std::string& name) {
    std::lock_guard<std::mutex> guard(postsLock);
    return posts[name];
  }
  // The server sends a record; the view takes it before the clock moves on.
  void Deliver(uint16_t sub, const Bytes& body) {
    // Read the count before sending: taken afterwards it could already include this record's
    // notice, and the wait for a higher count would run out. An ASSERT that fails in here leaves
    // only this helper; the test goes on unless it wraps the call.
    const size_t before = Posted(NS_BlackJack::kGameMessage);
    ASSERT_TRUE(Send(sub, body));
    ASSERT_TRUE(answered([&] { return Posted(NS_BlackJack::kGameMessage) > before; }));
    // The hook raises the count before it forwards the notice, so the risen count alone does not
    // prove that the view has taken the record. This further call follows it up before the test
    // looks at the view.
    answered([] { return true; });
  }
  // Works like Deliver, but for a whole-table record, which is announced under its own notice name
  // and carries the game status in place of a sub.
  void DeliverScene(uint8_t status, const Bytes& body) {
    const size_t before = Posted(NS_BlackJack::kSceneMessage);
    ASSERT_TRUE(SendScene(status, body));
    ASSERT_TRUE(answered([&] { return Posted(NS_BlackJack::kSceneMessage) > before; }));
    answered([] { return true; });
  }
  // The next request of the sub the view sent, whole.
  Bytes RequestBytes(uint16_t sub) {
    // A request that does not come in time fails the test and yields empty bytes, so the caller's
    // comparison fails too instead of reading a missing record.
    auto sent = roomSim.expect(200, sub, tablesupport::kWait);
    EXPECT_TRUE(sent) << "request " << sub;
    return sent ? sent->body : Bytes();
  }
  // Nothing of that sub went out: the marker the test has the view send last arrives, and
  // nothing of the sub came before it.
  void ExpectNoRequest(uint16_t sub) {
    view->onAsk();
    ASSERT_TRUE(roomSim.expect(200, bj::kC_Ask, tablesupport::kWait));
    // No waiting is needed here: requests arrive in the order they were sent, so once the marker
    // is in, an earlier one of this sub would be in as well. The marker itself is used up by the
    // line above.
    EXPECT_FALSE(roomSim.expect(200, sub, std::chrono::milliseconds(0))) << "request " << sub;
  }

  // A round begins: betting, my bet confirmed and echoed with two other chairs' bets.
  void BetRound(int64_t myBet = 2000) {
    // The start record has to come first, as it resets the table and opens the betting. Chairs 1
    // and 4 place nothing in this round, which matches their zero counts in Deal.
    Deliver(bj::kGameStart, bj::Build(bj::GameStart{100, 15, {90000, 90000, 90000, 90000, 90000}}));
    Deliver(bj::kAddGold, bj::Build(bj::AddGold{0, 1000}));
    Deliver(bj::kAddGold, bj::Build(bj::AddGold{3, 3000}));
    Deliver(bj::kAddGold, bj::Build(bj::AddGold{kMe, myBet}));
  }
  // The first deal: chair 0 ten-seven, me five-six, chair 3 nine-eight, the banker a
  // king down and a six up; `first` plays first.
  bj::InitCard Deal(uint16_t first = kMe) {
    // Cards are indices, thirteen to a suit, so 13 is a king and 21 an eight. Index 5 is the
    // banker. Tests take this record and change single fields, such as my cards or the
    // permissions, before sending it.
    bj::InitCard init;
    init.firstChair = first;
    init.cards[0] = {10, 7};
    init.cards[kMe] = {5, 6};
    init.cards[3] = {9, 8};
    init.cards[5] = {13, 6};
    init.counts = {2, 0, 2, 2, 0, 2};
    // Five entries only: the record has no points for the banker, so the view must work out the
    // banker's label from the cards.
    init.points = {17, 0, 11, 17, 0};
    init.canDouble = {0, 0, 1, 0, 0};
    init.canSurrender = {0, 0, 1, 0, 0};
    init.canCut = {0, 0, 0, 0, 0};
    return init;
  }
  void DealAndShow(const bj::InitCard& init) {
    Deliver(bj::kInitCard, bj::Build(init));
    // Six positions with two cards each is the longest a deal can last, and the margin carries the
    // clock past its end. Turn clocks, the panel and the insurance dialog appear only then.
    clock.advance(6 * 2 * CardGeometry::kDealSeconds + 0.05);
  }
  // The row is the chair's whole hand and not just the new card; the view finds the new one by
  // comparing with what it shows. Points are taken as given, so a test can send a total that the
  // cards do not add up to.
  bj::SendCard Hit(uint16_t chair, bj::Row first, uint8_t count, uint8_t points, uint16_t next) {
    bj::SendCard card;
    card.hands.chair = chair;
    card.hands.firstCards[chair] = first;
    card.hands.firstCounts[chair] = count;
    card.hands.firstPoints = points;
    card.nextChair = next;
    return card;
  }

  const std::vector<UICard*>& Hand(WORD p, int hand = blackjack::kFirstHand) { return view->handCards(p, hand); }
  // A missing label or text node reads as "?", which matches no expected value, so the comparison
  // fails instead of crashing on a null pointer.
  std::string Label(WORD p, int hand = blackjack::kFirstHand) {
    engine::ui::ImageView* label = view->pointLabel(p, hand);
    auto* text = label ? dynamic_cast<engine::ui::Text*>(label->childByName("point")) : nullptr;
    return text ? testsupport::textOf(text).value_or("?") : "?";
  }
  static BYTE Face(BYTE index) { return BlackJackLogic::getInstance()->GetCardFace(index); }
  // Every card of a hand where the geometry puts a hand of its size, at its scale and z.
  void ExpectHandAt(WORD p, int hand, Point base, float sx, float sy, const char* what) {
    // Two limits for callers: the y of base is not checked, and an empty hand passes because the
    // loop does not run. Check the size, and the y where it matters, separately.
    const std::vector<UICard*>& cards = Hand(p, hand);
    const int z = hand == blackjack::kSecondHand ? 3 : 2;
    for (size_t k = 0; k < cards.size(); ++k) {
      EXPECT_NEAR(cards[k]->position().x, CardGeometry::CardX(base.x, k, cards.size()), 0.01) << what << " card " << k;
      EXPECT_NEAR(cards[k]->scaleX(), sx, 1e-4) << what << " card " << k;
      EXPECT_NEAR(cards[k]->scaleY(), sy, 1e-4) << what << " card " << k;
      EXPECT_EQ(cards[k]->zOrder(), z) << what << " card " << k;
      EXPECT_TRUE(cards[k]->isVisible()) << what << " card " << k;
    }
  }
  // Counts the plays since SetUp reset the audio engine, so the number runs over the whole test
  // and not since the last step.
  static size_t Played(const std::string& file) {
    size_t n = 0;
    for (const engine::EffectRecord& effect : engine::AudioEngine::instance()->effects()) n += effect.file == file;
    return n;
  }
  // A chair without a clock node counts as not running, so a false result does not tell a stopped
  // clock from one that was not created.
  bool ClockRuns(WORD chair) { return view->seatClock(chair) && view->seatClock(chair)->isVisible(); }
  bool PanelShown() { return view->operationPanel() && view->operationPanel()->isVisible(); }
  engine::ui::Button* Op(int tag) { return view->operationButton(tag); }

  // Guards posts, which the notice hook writes and Posted reads.
  std::mutex postsLock;
  std::map<std::string, size_t> posts;
};

TEST_F(BlackJackRound, AScriptedRoundFromTheBetToTheClearedTable) {
  PaintTableArt();
  ASSERT_NO_FATAL_FAILURE(Sit());
  ASSERT_EQ(view->meChairID(), kMe);
  Deliver(bj::kGameStart, bj::Build(bj::GameStart{100, 15, {90000, 90000, 90000, 90000, 90000}}));
  ASSERT_TRUE(view->chipPanel()->isVisible());
  // Two taps on the same chip add up to the bet of 2000 that the request below carries.
  ASSERT_TRUE(testsupport::tap(view->chipButton(1)));  // 1000
  ASSERT_TRUE(testsupport::tap(view->chipButton(1)));
  engine::Node* ok = view->seatAnchor(kMe)->childByTag(BlackJackView::TAG_OK);
  ASSERT_NE(ok, nullptr);
  clock.advance(0.3);
  ASSERT_TRUE(testsupport::tap(ok));
  // Bytes 1 and 2 are my chair, low byte first, and the last eight are the amount: 0x07D0 = 2000.
  EXPECT_EQ(RequestBytes(bj::kC_AddGold), (Bytes{1, 2, 0, 0xD0, 0x07, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(answered([&] { return view->seatBet(kMe) == 2000; })) << "the table echoes my bet";
  Deliver(bj::kAddGold, bj::Build(bj::AddGold{0, 1000}));
  Deliver(bj::kAddGold, bj::Build(bj::AddGold{3, 3000}));

  // The first deal: hidden at the deck, then one position after the other.
  Deliver(bj::kInitCard, bj::Build(Deal()));
  // The clock has not moved since the record came, so these checks see the very start of the deal:
  // all the cards exist already, and only the first one has set off.
  EXPECT_EQ(view->gameStatus(), NS_BlackJack::GS_TK_PLAYING);
  ASSERT_EQ(Hand(0).size(), 2u);
  ASSERT_EQ(Hand(kMe).size(), 2u);
  ASSERT_EQ(Hand(5).size(), 2u);
  EXPECT_TRUE(Hand(1).empty()) << "an empty chair gets no cards";
  EXPECT_TRUE(Hand(0)[0]->isVisible()) << "chair 0's first card is on its way";
  EXPECT_FALSE(Hand(0)[1]->isVisible());
  EXPECT_FALSE(Hand(kMe)[0]->isVisible());
  EXPECT_EQ(Hand(kMe)[0]->position(), CardGeometry::deckPos);
  EXPECT_NEAR(Hand(kMe)[0]->scaleX(), kSx, 1e-4) << "dealt cards leave the deck at the card scale";
  // The king and the six make 16. Showing 6 keeps the hole card's value from a player who still
  // has to decide.
  EXPECT_EQ(Label(5), "6") << "the banker shows its up card to a player with a bet";
  EXPECT_EQ(Label(0), "17");
  clock.advance(CardGeometry::kDealSeconds + 0.05);  // chair 0's first card is down
  EXPECT_EQ(Hand(0)[0]->position(), Point(1570, 690));
  EXPECT_TRUE(Hand(0)[1]->isVisible());
  EXPECT_FALSE(Hand(kMe)[0]->isVisible()) << "chair 2 waits for chair 0";
  EXPECT_FALSE(PanelShown()) << "nothing to do before the deal ends";
  clock.advance(1.0);
  EXPECT_EQ(Hand(0)[1]->position(), Point(1610, 700)) << "base.x + 40, fanned by the seat";
  // Only the positions that were dealt cards. The label stands at the hand's base plus (120, 50),
  // and the second card keeps its seat's turn after landing.
  for (WORD p : {WORD(0), kMe, WORD(3), WORD(5)}) {
    ExpectHandAt(p, blackjack::kFirstHand, CardGeometry::cardPos[p], kSx, kSy, "dealt");
    EXPECT_TRUE(view->pointLabel(p, 1)->isVisible()) << p;
    EXPECT_EQ(view->pointLabel(p, 1)->position(), CardGeometry::cardPos[p] + Point(120, 50)) << p;
    const auto& r = CardGeometry::carRotate[p];
    EXPECT_EQ(Hand(p)[1]->rotation3D().z, r.z) << p;
  }
  EXPECT_FALSE(Hand(5)[0]->faceGroup()->isVisible()) << "the hole card lies face down";
  EXPECT_EQ(Hand(5)[1]->tag(), Face(6));
  // Eight cards were dealt, so a sound for each card would give 8 here.
  EXPECT_EQ(Played("sounds/BJ/send_card.mp3"), 4u) << "one deal sound a position with cards";
  EXPECT_TRUE(ClockRuns(kMe));
  EXPECT_FALSE(ClockRuns(0));
  EXPECT_TRUE(PanelShown());
  // Both buttons follow the record's permissions for my chair: canDouble is 1 and canCut is 0.
  EXPECT_TRUE(testsupport::isEnabledWidget(Op(BlackJackView::TAG_DOUBLE)));
  EXPECT_FALSE(testsupport::isEnabledWidget(Op(BlackJackView::TAG_SPLIT)));

  // A hit: the two shown cards step left, the third lands at base.x + 40.
  ASSERT_TRUE(testsupport::tap(Op(BlackJackView::TAG_HIT)));
  // The chair as two bytes, low byte first, then a zero byte. The stand, double and split requests
  // below have the same shape.
  EXPECT_EQ(RequestBytes(bj::kC_GetCard), (Bytes{2, 0, 0}));
  EXPECT_FALSE(ClockRuns(kMe)) << "a hit stops my clock";
  // The record names me as the next chair, and that is what starts the clock again which the
  // request had stopped.
  Deliver(bj::kSendCard, bj::Build(Hit(kMe, {5, 6, 3}, 3, 14, kMe)));
  EXPECT_TRUE(ClockRuns(kMe)) << "still my turn";
  ASSERT_EQ(Hand(kMe).size(), 3u);
  EXPECT_EQ(Hand(kMe)[2]->position(), CardGeometry::deckPos);
  // Unlike a dealt card, a drawn card leaves the deck at a tenth of full size and grows on its
  // way.
  EXPECT_NEAR(Hand(kMe)[2]->scaleX(), 0.1f, 1e-4);
  clock.advance(CardGeometry::kMoveSeconds + 0.01);
  ExpectHandAt(kMe, blackjack::kFirstHand, CardGeometry::cardPos[kMe], kSx, kSy, "after a hit");
  // The base x is 873 and the newest card lands at 873 + 40, the place the second card had after
  // the deal.
  EXPECT_NEAR(Hand(kMe)[2]->position().x, 913, 0.01);
  EXPECT_EQ(Label(kMe), "14");
  EXPECT_FALSE(testsupport::isEnabledWidget(Op(BlackJackView::TAG_DOUBLE))) << "no double after a hit";

  // I stand; chair 3 plays, then chair 0 busts.
  ASSERT_TRUE(testsupport::tap(Op(BlackJackView::TAG_STAND)));
  EXPECT_EQ(RequestBytes(bj::kC_StopCard), (Bytes{2, 0, 0}));
  // The panel goes away with the tap, before the server has answered, so a second request cannot
  // be tapped for the same hand.
  EXPECT_FALSE(PanelShown());
  // The fields are the chair that stands, the next chair and the kind of stand. Kind 3 hands the
  // turn to the next chair.
  Deliver(bj::kStopCard, bj::Build(bj::StopCard{kMe, 3, 3}));
  EXPECT_TRUE(ClockRuns(3));
  EXPECT_FALSE(ClockRuns(kMe));
  Deliver(bj::kSendCard, bj::Build(Hit(3, {9, 8, 2}, 3, 19, 3)));
  EXPECT_FALSE(PanelShown()) << "another chair's turn shows me nothing";
  Deliver(bj::kStopCard, bj::Build(bj::StopCard{3, 0, 3}));
  EXPECT_TRUE(ClockRuns(0));
  // 10 + 7 + 5 = 22. With no next chair in the record, no seat clock takes over from chair 0's.
  bj::SendCard bust = Hit(0, {10, 7, 5}, 3, 22, bj::kNoChair);
  bust.firstEnded = 1;
  Deliver(bj::kSendCard, bj::Build(bust));
  EXPECT_FALSE(ClockRuns(0));
  EXPECT_FALSE(view->aniDone()) << "a bust starts its effect";
  clock.advance(CardGeometry::kMoveSeconds + 0.01);
  engine::Sprite* effect = view->effectSprite(0);
  EXPECT_TRUE(effect->isVisible());
  EXPECT_NE(effect->actionByTag(100), nullptr) << "the bust runs under tag 100";
  EXPECT_EQ(Played("sounds/BJ/tw_bust.mp3"), 1u);
  // The hand's y of 690, chair 0's lift of 18 and the bust's own offset of 107.
  EXPECT_NEAR(effect->position().y, 690 + 18 + 107, 0.01);
  // 33 frames of 0.05 s last 1.65 s; the extra hundredth lets the last frame finish and the effect
  // report itself done.
  clock.advance(33 * 0.05 + 0.01);
  EXPECT_TRUE(view->aniDone());

  // The banker: the hole card up, then a draw.
  Deliver(bj::kSysBanker, bj::Build(bj::SysBanker{0, {13, 6}, 0, 16}));
  // The first banker record draws nothing. It turns the hole card face up, and from here on the
  // label may count it: 10 + 6 = 16.
  EXPECT_TRUE(Hand(5)[0]->faceGroup()->isVisible());
  EXPECT_EQ(Hand(5)[0]->tag(), Face(13));
  EXPECT_EQ(Label(5), "16");
  Deliver(bj::kSysBanker, bj::Build(bj::SysBanker{1, {13, 6, 2}, 0, 18}));
  ASSERT_EQ(Hand(5).size(), 3u);
  clock.advance(CardGeometry::kMoveSeconds + 0.01);
  ExpectHandAt(5, blackjack::kFirstHand, CardGeometry::cardPos[5], kSx, kSy, "banker drew");
  // The banker's base x is 856, so its third card also lands 40 to the right of the base.
  EXPECT_EQ(Hand(5)[2]->position(), Point(896, 796));
  EXPECT_EQ(Label(5), "18");
  engine::screen::picture(PicturePath("blackjack-round.png"));

  // The end: chair 0 and I lose, chair 3 wins.
  bj::GameEnd end;
  // The banker's side is the negated sum: 1000 + 2000 - 1500 = 1500, which both the running total
  // and the pop-up must show.
  end.scores = {-1000, 0, -2000, 1500, 0};
  end.firstCards[0] = {10, 7, 5};
  end.firstCards[kMe] = {5, 6, 3};
  end.firstCards[3] = {9, 8, 2};
  end.firstCards[5] = {13, 6, 2};
  end.firstPoints = {22, 0, 14, 19, 0, 18};
  end.timeLeave = 10;
  Deliver(bj::kGameEnd, bj::Build(end));
  // The status, the history and the bets change as soon as the record is taken, while cards and
  // chips are still on the table for their closing animations.
  EXPECT_EQ(view->gameStatus(), NS_BlackJack::GS_TK_FREE);
  EXPECT_EQ(view->countdown(), 13) << "the record's seconds and three more";
  EXPECT_EQ(view->bankerTotal(), 1500);
  EXPECT_EQ(view->history().Points(kMe).back(), 14);
  EXPECT_EQ(view->history().Points(1).back(), 255) << "an empty chair had no bet";
  EXPECT_EQ(view->history().Points(5).back(), 18);
  EXPECT_EQ(view->history().WinBits().back(), 1 << 3);
  EXPECT_EQ(view->seatBet(kMe), 0);
  // This running effect is what makes the clear-up wait 2.5 s instead of 1 s.
  EXPECT_NE(view->effectSprite(3)->actionByTag(103), nullptr) << "chair 3 won";
  EXPECT_EQ(Label(0), "22");
  clock.advance(0.5 + 0.5 + 0.01);  // the chips go home
  for (engine::Node* chip : view->seatAnchor(0)->children()) {
    // The OK button hangs on the same anchor as the chips, so it has to be left out of the check.
    if (chip->tag() == BlackJackView::TAG_OK) continue;
    EXPECT_FALSE(chip->isVisible()) << "a loser's chips went to the banker";
  }
  // 1.01 s have passed since the end. This stops 0.05 s short of 2.5 s, and the next step of 0.1 s
  // crosses it, which pins the clear-up between the two.
  clock.advance(2.5 - 1.01 - 0.05);
  EXPECT_EQ(Hand(0).size(), 3u) << "a win effect keeps the table 2.5 s";
  clock.advance(0.1);
  EXPECT_TRUE(Hand(0).empty());
  EXPECT_TRUE(Hand(5).empty());
  EXPECT_FALSE(view->pointLabel(5, 1)->isVisible());
  // The pop-up is looked up by type among the view's children, since it is opened only at the
  // clear-up.
  Result* result = nullptr;
  for (engine::Node* child : view->children())
    if (auto* r = dynamic_cast<Result*>(child)) result = r;
  ASSERT_NE(result, nullptr) << "I had a bet: the result pop-up";
  EXPECT_EQ(Played("sounds/BJ/all_win.mp3"), 1u) << "the sound of a round I lost";
  // The win sound has a number in its file name, so each of the five files is checked. Chair 3's
  // effect runs, but without its sound, as that win is not mine.
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(Played("sounds/public/tw_userwin_" + std::to_string(n) + ".mp3"), 0u) << "another chair's win is silent";
  EXPECT_EQ(testsupport::textOf(result->m_MyLabel).value_or(""), "$ -2000");
  EXPECT_EQ(testsupport::textOf(result->m_BankLabel).value_or(""), "$ 1500");
  engine::screen::picture(PicturePath("blackjack-round-end.png"));
}

TEST_F(BlackJackRound, ALocal21AfterAHitStandsByItselfAfterADoubleItDoesNot) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  DealAndShow(Deal());
  ASSERT_TRUE(PanelShown());
  ASSERT_TRUE(testsupport::tap(Op(BlackJackView::TAG_HIT)));
  EXPECT_EQ(RequestBytes(bj::kC_GetCard), (Bytes{2, 0, 0}));
  // 5 + 6 + 10 = 21, and the record leaves the turn with me. Without the stand the view sends
  // itself, the round would wait for my clock to run out.
  Deliver(bj::kSendCard, bj::Build(Hit(kMe, {5, 6, 10}, 3, 21, kMe)));
  EXPECT_EQ(RequestBytes(bj::kC_StopCard), (Bytes{2, 0, 0})) << "21 stands without a button";
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ClockRuns(kMe));

  // The next round I double onto 21: the server moves on, the client adds nothing.
  BetRound(2000);
  DealAndShow(Deal());
  ASSERT_TRUE(testsupport::tap(Op(BlackJackView::TAG_DOUBLE)));
  EXPECT_EQ(RequestBytes(bj::kC_Double), (Bytes{2, 0, 0}));
  bj::Double dbl;
  // Hit is used only to fill the hand; its next chair belongs to the other record type and is
  // dropped here.
  dbl.hands = Hit(kMe, {5, 6, 10}, 3, 21, bj::kNoChair).hands;
  Deliver(bj::kDouble, bj::Build(dbl));
  EXPECT_EQ(view->seatBet(kMe), 4000) << "a double doubles the bet";
  EXPECT_NE(view->effectSprite(kMe)->actionByTag(102), nullptr);
  EXPECT_FALSE(PanelShown());
  clock.advance(CardGeometry::kMoveSeconds + 0.01);
  ExpectHandAt(kMe, blackjack::kFirstHand, CardGeometry::cardPos[kMe], kSx, kSy, "after a double");
  EXPECT_NEAR(Hand(kMe)[2]->position().x, 913, 0.01);
  // The same total of 21 as before, now reached by a double. This comes last so that a stand sent
  // at any point since the double would be caught.
  ExpectNoRequest(bj::kC_StopCard);
}

TEST_F(BlackJackRound, ABlackjackAtTheDealStandsAtOnceAndPlaysItsEffect) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  bj::InitCard init = Deal();
  init.cards[kMe] = {1, 13};
  init.points[kMe] = 21;
  // Sent without running the deal out, because the test has to look in at set moments while the
  // cards are still moving.
  Deliver(bj::kInitCard, bj::Build(init));
  engine::Sprite* effect = view->effectSprite(kMe);
  EXPECT_TRUE(view->aniDone()) << "chair 0 is dealt first";
  clock.advance(0.3);  // my first card is on its way
  EXPECT_FALSE(view->aniDone());
  // The action exists from the moment my cards start, while the sprite stays hidden for its first
  // second. The action and the visibility are therefore checked apart.
  EXPECT_NE(effect->actionByTag(101), nullptr);
  // The effect began between 0 and 0.3 s, so it must show between 1.0 and 1.3 s. The checks at 0.9
  // s and 1.4 s lie on either side of that span.
  clock.advance(0.6);
  EXPECT_FALSE(effect->isVisible()) << "the blackjack waits a second";
  clock.advance(0.5);
  EXPECT_TRUE(effect->isVisible());
  EXPECT_NEAR(effect->position().y, 606 + 34, 0.01);
  EXPECT_EQ(RequestBytes(bj::kC_StopCard), (Bytes{2, 0, 0})) << "my blackjack stands when the deal ends";
  EXPECT_FALSE(ClockRuns(kMe));
  EXPECT_FALSE(PanelShown());
  // 64 frames of 0.05 s are 3.2 s. Even the latest start, 0.3 s plus the second of waiting, ends
  // by 4.5 s, and the clock now stands at 4.6 s.
  clock.advance(64 * 0.05);
  EXPECT_TRUE(view->aniDone());
}

TEST_F(BlackJackRound, ATurnClockRunningOutStands) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  DealAndShow(Deal(0));
  EXPECT_TRUE(ClockRuns(0));
  EXPECT_FALSE(PanelShown()) << "chair 0 plays first";
  // A turn lasts 20 s, and chair 0's clock was already running when DealAndShow returned.
  clock.advance(20.0);
  EXPECT_FALSE(ClockRuns(0)) << "chair 0's clock ran out";
  ExpectNoRequest(bj::kC_StopCard);  // not my chair: nothing goes out
  // Running out only stops the other chair's clock on my side. The turn moves when the server's
  // record says so.
  Deliver(bj::kStopCard, bj::Build(bj::StopCard{0, kMe, 3}));
  EXPECT_TRUE(ClockRuns(kMe));
  EXPECT_TRUE(PanelShown());
  // 19.9 s and then 0.2 s more bracket the 20 s, counted from the record that gave me the turn. My
  // own clock running out is what sends the stand.
  clock.advance(19.9);
  EXPECT_TRUE(ClockRuns(kMe));
  clock.advance(0.2);
  EXPECT_EQ(RequestBytes(bj::kC_StopCard), (Bytes{2, 0, 0}));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ClockRuns(kMe));
}

TEST_F(BlackJackRound, ASplitLiftsTheFirstHandUntilResetViewAndHitsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  bj::InitCard init = Deal();
  // 21 - 13 = 8, so the two cards have the same face but different indices, and the hands can be
  // told apart after the split.
  init.cards[kMe] = {8, 21};  // two eights
  init.points[kMe] = 16;
  init.canCut[kMe] = 1;
  DealAndShow(init);
  ASSERT_TRUE(testsupport::isEnabledWidget(Op(BlackJackView::TAG_SPLIT)));
  ASSERT_TRUE(testsupport::tap(Op(BlackJackView::TAG_SPLIT)));
  EXPECT_EQ(RequestBytes(bj::kC_CutCard), (Bytes{2, 0, 0}));
  bj::CutCard cut{kMe, {}, 1};
  cut.secondCards[kMe] = {21};
  Deliver(bj::kCutCard, bj::Build(cut));
  // No button was tapped for this card: the split record itself makes the view send the hit.
  EXPECT_EQ(RequestBytes(bj::kC_GetCard), (Bytes{2, 0, 0})) << "a split asks for the first hand's card itself";
  EXPECT_FALSE(testsupport::isEnabledWidget(Op(BlackJackView::TAG_SPLIT)));
  clock.advance(CardGeometry::kMoveSeconds + 0.01);
  // The first hand's base rises by 30, from 606 to 636, to leave room for the second hand at 550.
  EXPECT_EQ(view->cardPosition(kMe), Point(873, 636));
  ASSERT_EQ(Hand(kMe).size(), 1u);
  ASSERT_EQ(Hand(kMe, blackjack::kSecondHand).size(), 1u);
  EXPECT_EQ(Hand(kMe)[0]->position(), Point(873, 636));
  // The second hand takes over the card node that was already on the table. It waits at 0.6 of its
  // size and lies one z above the first hand. The pointer is kept to follow the same card through
  // the turns below.
  UICard* moved = Hand(kMe, blackjack::kSecondHand)[0];
  EXPECT_EQ(moved->position(), Point(873, 550));
  EXPECT_NEAR(moved->scaleX(), 0.6f, 1e-4);
  EXPECT_EQ(moved->zOrder(), 3);
  EXPECT_EQ(Label(kMe), "8");
  EXPECT_EQ(Label(kMe, blackjack::kSecondHand), "8");
  EXPECT_TRUE(view->pointLabel(kMe, blackjack::kSecondHand)->isVisible());
  // Both labels keep the offset (120, 50) from their own hand: 550 + 50 = 600 and 636 + 50 = 686.
  EXPECT_EQ(view->pointLabel(kMe, blackjack::kSecondHand)->position(), Point(993, 600));
  EXPECT_EQ(view->pointLabel(kMe, blackjack::kFirstHand)->position(), Point(993, 686));

  // The first hand's second card lands on the raised base; the second hand waits small.
  bj::SendCard card = Hit(kMe, {8, 3}, 2, 11, kMe);
  // A card record describes both hands, so the waiting one has to be repeated with its card, count
  // and points although nothing about it changes.
  card.hands.secondCards[kMe] = {21};
  card.hands.secondCounts[kMe] = 1;
  card.hands.secondPoints = 8;
  Deliver(bj::kSendCard, bj::Build(card));
  clock.advance(CardGeometry::kMoveSeconds + 0.01);
  ExpectHandAt(kMe, blackjack::kFirstHand, Point(873, 636), kSx, kSy, "first hand after the split");
  EXPECT_NEAR(Hand(kMe)[1]->position().y, 636, 0.01);
  // I stand on it: the second hand comes up.
  Deliver(bj::kStopCard, bj::Build(bj::StopCard{kMe, kMe, 2}));
  clock.advance(CardGeometry::kMoveSeconds + 0.01);
  EXPECT_NEAR(Hand(kMe)[0]->scaleX(), 0.6f, 1e-4);
  EXPECT_NEAR(moved->scaleX(), kSx, 1e-4);
  EXPECT_TRUE(PanelShown());

  // The next round's reset puts the base back.
  Deliver(bj::kGameStart, bj::Build(bj::GameStart{100, 15, {90000, 90000, 90000, 90000, 90000}}));
  // The raised base is state of the view that outlives the cards. If the reset left it, the next
  // round's hand would be dealt 30 too high.
  EXPECT_EQ(view->cardPosition(kMe), Point(873, 606));
  EXPECT_TRUE(Hand(kMe).empty());
  EXPECT_TRUE(Hand(kMe, blackjack::kSecondHand).empty());
}

TEST_F(BlackJackRound, InsuranceIsOfferedAtTheDealAndAddsHalfTheBet) {
  PaintTableArt();
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  // Chair 0 plays first, so the dialog must open although it is not my turn.
  bj::InitCard init = Deal(0);
  init.cards[5] = {13, 1};  // the banker shows an ace
  init.canInsure[kMe] = 1;
  DealAndShow(init);
  engine::Node* box = view->childByTag(BlackJackView::kInsuranceDialogTag);
  ASSERT_NE(box, nullptr) << "the insurance dialog opens when the deal ends";
  EXPECT_EQ(box->zOrder(), 99);
  clock.advance(0.5);  // the box pops in
  engine::screen::picture(PicturePath("blackjack-insurance.png"));
  // Any stand takes it away: here chair 0's clock running out.
  clock.advance(19.6);
  EXPECT_EQ(view->childByTag(BlackJackView::kInsuranceDialogTag), nullptr);

  // An odd bet makes the rounding visible: 2001 / 2 gives 1000, and 2001 + 1000 = 3001. Rounding
  // up would give 3002.
  BetRound(2001);
  DealAndShow(init);
  box = view->childByTag(BlackJackView::kInsuranceDialogTag);
  ASSERT_NE(box, nullptr);
  clock.advance(0.5);  // the box pops in
  engine::Node* ok = box->findByTag(BlackJackView::TAG_INSURE_OK);
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(testsupport::tap(ok));
  EXPECT_EQ(RequestBytes(bj::kC_Insurance), (Bytes{2, 0, 1}));
  // The dialog is still attached right after the tap and leaves the table with the next frame.
  clock.frame();
  EXPECT_EQ(view->childByTag(BlackJackView::kInsuranceDialogTag), nullptr) << "the dialog closes itself";
  Deliver(bj::kInsurance, bj::Build(bj::Insurance{kMe, 1}));
  EXPECT_EQ(view->seatBet(kMe), 3001) << "half the bet again, halved toward zero";
  engine::ui::ImageView* mark = view->insuranceMark(kMe);
  EXPECT_TRUE(mark->isVisible());
  EXPECT_NEAR(mark->scale(), 0.1f, 1e-4);
  // Growing from 0.1 to full size takes 0.2 s at double speed, which is 0.1 s on the clock.
  clock.advance(0.11);
  EXPECT_NEAR(mark->scale(), 1.0f, 1e-4) << "0.2 s at double speed";
  Deliver(bj::kInsurance, bj::Build(bj::Insurance{3, 0}));
  EXPECT_EQ(view->seatBet(3), 3000) << "an insurance not done changes nothing";
}

TEST_F(BlackJackRound, ASurrenderTurnsItsFirstCardAndPassesTheTurn) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  DealAndShow(Deal());
  ASSERT_TRUE(testsupport::isEnabledWidget(Op(BlackJackView::TAG_SURRENDER)));
  ASSERT_TRUE(testsupport::tap(Op(BlackJackView::TAG_SURRENDER)));
  // This request is the chair alone, without the third byte that the others carry.
  EXPECT_EQ(RequestBytes(bj::kC_Surrender), (Bytes{2, 0}));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ClockRuns(kMe));
  bj::Surrender surrender{kMe, 3, {}};
  // The five is replaced by index 44, so the tag shows whether the record's card was really put on
  // the node.
  surrender.cards[kMe] = {44, 6};
  // Shrinks the card by hand so the check below can tell that the record brings it back to the
  // card scale.
  Hand(kMe)[0]->setScale(0.3f);
  Deliver(bj::kSurrender, bj::Build(surrender));
  EXPECT_EQ(Hand(kMe)[0]->tag(), Face(44));
  EXPECT_NEAR(Hand(kMe)[0]->scaleX(), kSx, 1e-4);
  EXPECT_TRUE(ClockRuns(3));
  EXPECT_FALSE(PanelShown());

  // Next round chair 0 plays first and surrenders to me, holding a blackjack: I stand.
  BetRound();
  bj::InitCard init = Deal(0);
  init.cards[kMe] = {1, 12};
  init.points[kMe] = 21;
  DealAndShow(init);
  // My blackjack is not stood at the deal this time, as the turn is chair 0's. It is handled when
  // the turn reaches me.
  EXPECT_FALSE(ClockRuns(kMe));
  Deliver(bj::kSurrender, bj::Build(bj::Surrender{0, kMe, {}}));
  EXPECT_EQ(RequestBytes(bj::kC_StopCard), (Bytes{2, 0, 0}));
  EXPECT_FALSE(ClockRuns(kMe)) << "a blackjack gets no clock";
  EXPECT_FALSE(PanelShown());
}

TEST_F(BlackJackRound, AStandOfAnotherKindKeepsTheTurnWithTheChair) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  DealAndShow(Deal(3));
  EXPECT_TRUE(ClockRuns(3));
  clock.advance(10);
  // The record names me as next, but kind 1 does not pass the turn, so that field must have no
  // effect here.
  Deliver(bj::kStopCard, bj::Build(bj::StopCard{3, kMe, 1}));
  EXPECT_TRUE(ClockRuns(3)) << "chair 3 keeps the turn, on a fresh clock";
  EXPECT_FALSE(ClockRuns(kMe));
  // 10 s and 15 s make 25 s, more than one turn of 20 s, so the clock can only still be running if
  // the record started it afresh.
  clock.advance(15);
  EXPECT_TRUE(ClockRuns(3)) << "the clock started again";
  Deliver(bj::kStopCard, bj::Build(bj::StopCard{3, kMe, 3}));
  EXPECT_FALSE(ClockRuns(3));
  EXPECT_TRUE(ClockRuns(kMe));
  EXPECT_TRUE(PanelShown());
}

TEST_F(BlackJackRound, ARebuildTakesDoubleAndSplitFromItsRecordAndLaysTheHandsOut) {
  PaintTableArt();
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  DealAndShow(Deal());
  // The flag has to be set before the record comes; otherwise the false below could be a leftover
  // default and would prove nothing.
  ASSERT_TRUE(view->operationFlags().canDouble);

  bj::StatusPlay play;
  play.cellScore = 100;
  play.maxGold = {90000, 90000, 90000, 90000, 90000};
  play.tableGold = {1000, 0, 2000, 3000, 0};
  play.currentChair = kMe;
  play.firstCards[0] = {10, 7};
  play.firstCards[kMe] = {8, 4};
  play.secondCards[kMe] = {21};
  play.firstCards[3] = {9, 8, 2};
  play.firstCards[5] = {13, 6};
  play.firstCounts = {2, 0, 2, 3, 0, 2};
  play.secondCounts = {0, 0, 1, 0, 0, 0};
  play.firstPoints = {17, 0, 12, 19, 0, 16};
  play.secondPoints = {0, 0, 8, 0, 0, 0};
  play.hasCut = {0, 0, 1, 0, 0};
  play.canDouble = {0, 0, 0, 0, 0};
  // The view takes the whole table from this one record, on top of a hand dealt earlier, so
  // whatever it does not overwrite would stay from the old state.
  DeliverScene(bj::kStatusPlay, bj::Build(play));
  EXPECT_FALSE(view->operationFlags().canDouble) << "the record forbids what the last round allowed";
  EXPECT_FALSE(view->operationFlags().canSplit);
  EXPECT_TRUE(view->operationFlags().acted) << "a split hand of two has acted";
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(testsupport::isEnabledWidget(Op(BlackJackView::TAG_DOUBLE)));
  EXPECT_FALSE(testsupport::isEnabledWidget(Op(BlackJackView::TAG_SPLIT)));
  EXPECT_TRUE(ClockRuns(kMe));
  EXPECT_EQ(view->seatBet(3), 3000);
  // The rebuilt chips are not flown in: with no time passed on the clock, they already lie in the
  // 30 by 30 field of the seat's anchor.
  for (engine::Node* chip : view->seatChips(3)) {
    EXPECT_GE(chip->position().x, 0) << "the rebuilt bet lies on the table";
    EXPECT_LT(chip->position().x, 30);
    EXPECT_GE(chip->position().y, 0);
    EXPECT_LT(chip->position().y, 30);
  }

  EXPECT_EQ(view->cardPosition(kMe), Point(873, 636)) << "a split chair's first hand stands raised";
  ExpectHandAt(kMe, blackjack::kFirstHand, Point(873, 636), kSx, kSy, "rebuilt first hand");
  // After a rebuild both split hands stand at full card scale, unlike a live split, where the
  // waiting hand is shrunk to 0.6.
  ExpectHandAt(kMe, blackjack::kSecondHand, CardGeometry::cardPos2[kMe], kSx, kSy, "rebuilt second hand");
  ExpectHandAt(3, blackjack::kFirstHand, CardGeometry::cardPos[3], kSx, kSy, "three cards");
  EXPECT_NEAR(Hand(3)[0]->position().x, 496, 0.01);
  // Dealt cards are fanned by their seat's turn; rebuilt ones lie straight.
  for (WORD p : {WORD(0), kMe, WORD(3), WORD(5)}) EXPECT_EQ(Hand(p)[0]->rotation3D().z, 0) << "not turned";
  EXPECT_FALSE(Hand(5)[0]->faceGroup()->isVisible()) << "the hole card stays down";
  // The record says 16 for the banker, so the view must not simply print the points it was given.
  EXPECT_EQ(Label(5), "6") << "my bet hides the hole card's value";
  EXPECT_EQ(Label(kMe, blackjack::kSecondHand), "8");
  EXPECT_TRUE(view->pointLabel(kMe, blackjack::kSecondHand)->isVisible());
  EXPECT_FALSE(view->pointLabel(0, blackjack::kSecondHand)->isVisible());
  engine::screen::picture(PicturePath("blackjack-rebuild.png"));
}

TEST_F(BlackJackRound, ANinthCardIsNeverDrawn) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  DealAndShow(Deal());
  bj::Row cards = {5, 6, 1, 14, 27, 40, 2, 15};  // small cards: eight of them
  // The row stays the same and only the count grows, so each record adds one card. The points sent
  // run from 13 to 18 and stay below 21, which keeps the view from standing by itself.
  for (uint8_t n = 3; n <= 8; ++n) {
    Deliver(bj::kSendCard, bj::Build(Hit(kMe, cards, n, static_cast<uint8_t>(10 + n), kMe)));
    clock.advance(CardGeometry::kMoveSeconds + 0.01);
  }
  ASSERT_EQ(Hand(kMe).size(), 8u);
  ExpectHandAt(kMe, blackjack::kFirstHand, CardGeometry::cardPos[kMe], kSx, kSy, "eight cards");
  // A repeated count of eight adds no card, but its points are still taken: the label moves from
  // 18 to 20.
  Deliver(bj::kSendCard, bj::Build(Hit(kMe, cards, 8, 20, kMe)));
  EXPECT_EQ(Hand(kMe).size(), 8u);
  // A ninth is not in the protocol: the record is dropped whole.
  Bytes nine = bj::Build(Hit(kMe, cards, 8, 20, kMe));
  // The offset skips the two bytes of the chair and six rows of eight cards, and lands on my entry
  // in the first hands' counts.
  nine[2 + 48 + kMe] = 9;
  Deliver(bj::kSendCard, nine);
  EXPECT_EQ(Hand(kMe).size(), 8u);
  EXPECT_EQ(Label(kMe), "20");
}

TEST_F(BlackJackRound, AnEndWithoutAFirstTurnChangesOnlyTheStatusAndTheClock) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  bj::InitCard none;
  // A deal without a first chair and without cards. The view goes to playing, but no turn begins,
  // and that is what the end below depends on.
  none.firstChair = bj::kNoChair;
  Deliver(bj::kInitCard, bj::Build(none));
  EXPECT_EQ(view->gameStatus(), NS_BlackJack::GS_TK_PLAYING);
  EXPECT_TRUE(Hand(5).empty());
  // Taken before the end record, so that chips removed by a clear-up would show as a smaller
  // number.
  const size_t chips = view->seatAnchor(0)->childCount();
  bj::GameEnd end;
  // The results and points are deliberately not zero: had the record been counted, the history,
  // the win bits and the banker's total would all show it.
  end.scores = {500, 0, 500, 500, 0};
  end.firstPoints = {20, 0, 20, 20, 0, 18};
  end.timeLeave = 7;
  Deliver(bj::kGameEnd, bj::Build(end));
  EXPECT_EQ(view->gameStatus(), NS_BlackJack::GS_TK_FREE);
  EXPECT_EQ(view->countdown(), 7) << "no three seconds more";
  EXPECT_TRUE(view->history().Points(5).empty());
  EXPECT_TRUE(view->history().WinBits().empty());
  EXPECT_EQ(view->bankerTotal(), 0);
  EXPECT_EQ(view->seatBet(kMe), 2000);
  // Longer than the 2.5 s of the slower clear-up, so one that was merely delayed would have
  // happened by now.
  clock.advance(3.0);
  EXPECT_EQ(view->seatAnchor(0)->childCount(), chips) << "nothing is cleared";
}

TEST_F(BlackJackRound, ChipsGoBackOnAResultOf0AndWithoutABetThereIsNoPopupAfterOneSecond) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  // The bets are sent one by one because BetRound would place mine as well.
  Deliver(bj::kGameStart, bj::Build(bj::GameStart{100, 15, {90000, 90000, 90000, 90000, 90000}}));
  Deliver(bj::kAddGold, bj::Build(bj::AddGold{0, 1000}));
  Deliver(bj::kAddGold, bj::Build(bj::AddGold{3, 3000}));
  bj::InitCard init = Deal(0);
  // Row and count are both emptied, matching a chair that did not bet. The record's points and
  // permissions for me stay as Deal set them, and still no panel may open.
  init.cards[kMe] = {};
  init.counts[kMe] = 0;
  DealAndShow(init);
  EXPECT_TRUE(Hand(kMe).empty()) << "no bet, no cards";
  EXPECT_EQ(Label(5), "16") << "without a bet the banker's label counts the hole card";
  EXPECT_FALSE(PanelShown());
  bj::GameEnd end;
  // Chair 0 is even and chair 3 loses its 3000, so the banker gains 3000 and no win bit is set.
  end.scores = {0, 0, 0, -3000, 0};
  end.firstCards[0] = {10, 7};
  end.firstCards[3] = {9, 8};
  end.firstCards[5] = {13, 6, 4};
  end.firstPoints = {17, 0, 0, 17, 0, 20};
  end.timeLeave = 10;
  Deliver(bj::kGameEnd, bj::Build(end));
  EXPECT_TRUE(view->aniDone()) << "no win, no effect";
  EXPECT_EQ(view->history().Points(kMe).back(), 255);
  EXPECT_EQ(view->history().WinBits().back(), 0);
  EXPECT_EQ(view->bankerTotal(), 3000);
  // The chips rest for half a second first. The small extra puts the measurement just after they
  // set off.
  clock.advance(0.5 + 0.02);  // the chips leave for home
  engine::Node* anchor0 = view->seatAnchor(0);
  engine::Node* anchor3 = view->seatAnchor(3);
  EXPECT_EQ(anchor0->zOrder(), 5);
  // The chips are children of their seat's anchor, so both targets are turned from world into
  // anchor coordinates before distances are measured.
  const Point home = anchor0->toLocal(engine::ui::findWidget(view->seatPanel(0), "head_0")->worldCenter());
  const Point bank = anchor3->toLocal(view->seatPanel(5)->worldCenter());
  // With no chips the loops below would pass without checking anything.
  ASSERT_FALSE(view->seatChips(0).empty());
  ASSERT_FALSE(view->seatChips(3).empty());
  // One list for both seats, chair 0's chips first. The index i below runs through it in the same
  // order and is not reset between the loops.
  std::vector<float> start;
  for (engine::Node* chip : view->seatChips(0)) start.push_back(chip->position().distanceTo(home));
  for (engine::Node* chip : view->seatChips(3)) start.push_back(chip->position().distanceTo(bank));
  // 0.92 s after the end the chips must have covered over three quarters of their way, and the
  // table is not yet cleared. The 0.2 s further down then cross the 1.0 s.
  clock.advance(0.4);
  size_t i = 0;
  for (engine::Node* chip : view->seatChips(0))
    EXPECT_LT(chip->position().distanceTo(home), 0.25f * start[i++]) << "a result of 0 returns the chips to the player";
  for (engine::Node* chip : view->seatChips(3))
    EXPECT_LT(chip->position().distanceTo(bank), 0.25f * start[i++]) << "a loss sends them to the banker";
  EXPECT_FALSE(Hand(5).empty());
  clock.advance(0.2);
  EXPECT_TRUE(Hand(5).empty()) << "cleared 1.0 s after the end";
  for (engine::Node* child : view->children()) EXPECT_EQ(dynamic_cast<Result*>(child), nullptr) << "no bet, no pop-up";
}

TEST_F(BlackJackRound, TheBustOfASecondHandTurnsNoCardAndTheBannerOpensOnce) {
  ASSERT_NO_FATAL_FAILURE(Sit());
  BetRound();
  bj::InitCard init = Deal();
  init.cards[kMe] = {8, 21};
  init.canCut[kMe] = 1;
  DealAndShow(init);
  bj::CutCard cut{kMe, {}, 1};
  cut.secondCards[kMe] = {21};
  Deliver(bj::kCutCard, bj::Build(cut));
  clock.advance(CardGeometry::kMoveSeconds + 0.01);
  // Kept as a pointer, as both effects below act on this one card of the first hand.
  UICard* first = Hand(kMe)[0];
  engine::Sprite* effect = view->effectSprite(kMe);

  // Turned face down on purpose: only then can the test see whether a bust turns it up. The
  // effects are started directly here, without a record.
  first->updateCard(UICard::kBack);
  view->playBustCardAni(kMe, blackjack::kSecondHand);
  EXPECT_FALSE(first->faceGroup()->isVisible()) << "a second hand's bust turns no card";
  EXPECT_NEAR(effect->scale(), 1.0f, 1e-4);
  // The second hand's y of 550, chair 2's lift of -14 and the bust's offset of 107 give 643.
  EXPECT_NEAR(effect->position().y, 550 - 14 + 107, 0.01) << "over the second hand";
  EXPECT_EQ(effect->rotation3D().z, 0) << "chair 2's turn";
  view->playBustCardAni(kMe, blackjack::kFirstHand);
  EXPECT_TRUE(first->faceGroup()->isVisible()) << "a first hand's bust turns its first card";
  EXPECT_EQ(first->tag(), Face(8));
  EXPECT_NEAR(effect->scale(), 0.5f, 1e-4) << "half size beside a second hand";
  // The same sum from the raised first hand: 636 - 14 + 107 = 729.
  EXPECT_NEAR(effect->position().y, 636 - 14 + 107, 0.01);
  view->playDragonCardAni(kMe);
  EXPECT_NE(effect->actionByTag(104), nullptr);
  EXPECT_EQ(effect->actionByTag(100), nullptr) << "an effect stops the one before";
  EXPECT_NEAR(effect->scale(), 0.5f, 1e-4);
  // 30 frames of 0.08 s are 2.4 s. The two busts were cut off before they ended, and that must not
  // leave the view waiting for them.
  clock.advance(30 * 0.08 + 0.05);
  EXPECT_TRUE(view->aniDone());

  view->showComResult(true);
  engine::Node* banner = view->childByTag(BlackJackView::kResultBannerTag);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->zOrder(), 100);
  // Called with the other outcome while the first banner is still up; the count by tag shows
  // whether a second one was added.
  view->showComResult(false);
  size_t banners = 0;
  for (engine::Node* child : view->children()) banners += child->tag() == BlackJackView::kResultBannerTag;
  EXPECT_EQ(banners, 1u) << "one banner at a time";
  Deliver(bj::kGameStart, bj::Build(bj::GameStart{100, 15, {90000, 90000, 90000, 90000, 90000}}));
  // The banner leaves with the next frame after the reset, so the check has to come after one.
  clock.frame();
  EXPECT_EQ(view->childByTag(BlackJackView::kResultBannerTag), nullptr) << "the next round takes it away";
  EXPECT_FALSE(effect->isVisible());
}

}  // namespace
