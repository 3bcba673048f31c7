// The baccarat table's wire records: each decoder takes its record at its exact size only,
// refuses hands and areas that would index past their arrays, and reads every field at
// the offset the stand-in server writes it. The stand-in dealer deals by the third-card
// rule, and the client's verdict agrees with what it dealt.
#include "games/baccarat/CoBaccaratRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "games/baccarat/CoBaccaratVerdict.h"
#include "tools/platform-sim/BaccaratDealer.h"
#include "tools/platform-sim/BaccaratRecords.h"

namespace {

using namespace NS_CoBaccarat;
using zg::sim::Bytes;

// The count is the full length of the list while at most three cards are copied, so hands the
// decoder must refuse can be built: four cards give a count of 4 with three stored, and an empty
// list gives 0.
zg::sim::BaccaratHands Hands(std::vector<uint8_t> player, std::vector<uint8_t> banker) {
  zg::sim::BaccaratHands hands;
  hands.count = {static_cast<uint8_t>(player.size()), static_cast<uint8_t>(banker.size())};
  for (size_t i = 0; i < player.size() && i < 3; ++i) hands.cards[0][i] = player[i];
  for (size_t i = 0; i < banker.size() && i < 3; ++i) hands.cards[1][i] = banker[i];
  return hands;
}

// Works on its own copy, so the caller's body stays whole. A delta of -1 drops the last byte and
// +1 adds a zero; the body must have at least as many bytes as are taken off.
Bytes Resized(Bytes body, long delta) {
  body.resize(static_cast<size_t>(static_cast<long>(body.size()) + delta), 0);
  return body;
}

// One sized record: its sub, a good body and the bytes it must be.
struct Sized {
  const char* name;
  WORD sub;
  Bytes body;
  // Written out as a number and not taken from the body, so a builder and a decoder that drift
  // together are still caught.
  size_t size;
};

// The bodies are valid in all but size: hands of two and three cards, and area 7, the highest
// taken. When the test changes a length, the length is the only reason left for a refusal.
std::vector<Sized> SizedRecords() {
  zg::sim::BaccaratEnd end;
  end.hands = Hands({0x01, 0x02}, {0x03, 0x04, 0x05});
  zg::sim::BaccaratAreas areas{};
  return {
      {"game free", SUB_S_GAME_FREE, zg::sim::BuildBaccaratGameFree(3), 1},
      {"game start", SUB_S_GAME_START, zg::sim::BuildBaccaratGameStart({}), 41},
      {"place bet", SUB_S_PLACE_JETTON, zg::sim::BuildBaccaratPlaceBet(1, 7, 100), 13},
      {"game end", SUB_S_GAME_END, zg::sim::BuildBaccaratGameEnd(end), 111},
      {"place bet failed", SUB_S_PLACE_JETTON_FAIL, zg::sim::BuildBaccaratPlaceBetFail(1, 7, 100), 11},
      {"request result", SUB_S_REQUEST_RESULT, zg::sim::BuildBaccaratRequestResult(), 22},
      {"cancel bet", SUB_S_CANCEL_JETTON, zg::sim::BuildBaccaratCancelBet(1, areas), 66},
  };
}

TEST(CoBaccaratRecords, EachSizedRecordIsTakenAtItsSizeOnly) {
  for (const Sized& r : SizedRecords()) {
    ASSERT_EQ(r.body.size(), r.size) << r.name << ": the builder's size";
    EXPECT_TRUE(AcceptsGameMessage(r.sub, r.body.data(), r.body.size())) << r.name;
    // One byte short and one byte long are both refused, so a decoder that merely checks for
    // enough bytes fails here.
    for (long delta : {-1L, 1L}) {
      const Bytes cut = Resized(r.body, delta);
      EXPECT_FALSE(AcceptsGameMessage(r.sub, cut.data(), cut.size())) << r.name << " " << delta;
    }
    EXPECT_FALSE(AcceptsGameMessage(r.sub, nullptr, 0)) << r.name << " empty";
  }
}

TEST(CoBaccaratRecords, HandsOfOtherThanTwoOrThreeCardsAndAreasPastSevenAreRefused) {
  struct Case {
    const char* name;
    WORD sub;
    Bytes body;
    bool taken;
  };
  // Builds a game end of the right size whatever the hands are, so a refusal comes from the card
  // counts and not from the length.
  auto end = [](std::vector<uint8_t> player, std::vector<uint8_t> banker) {
    zg::sim::BaccaratEnd e;
    e.hands = Hands(player, banker);
    return zg::sim::BuildBaccaratGameEnd(e);
  };
  // Three kinds of rule meet here. Hands need two or three cards each, and areas run from 0 to 7.
  // A history is any whole number of 5-byte entries, so 0, 5 and 10 bytes pass while 4 and 7 do
  // not. The banker and new shoe subs pass with the bodies tried here, empty or not, and 105, 110
  // and 250 are refused.
  const std::vector<Case> cases = {
      {"end 2-2", SUB_S_GAME_END, end({1, 2}, {3, 4}), true},
      {"end 3-3", SUB_S_GAME_END, end({1, 2, 3}, {3, 4, 5}), true},
      {"end player 1", SUB_S_GAME_END, end({1}, {3, 4}), false},
      {"end banker 1", SUB_S_GAME_END, end({1, 2}, {3}), false},
      {"end player 4", SUB_S_GAME_END, end({1, 2, 3, 4}, {3, 4}), false},
      {"end banker 4", SUB_S_GAME_END, end({1, 2}, {3, 4, 5, 6}), false},
      {"end no cards", SUB_S_GAME_END, end({}, {}), false},
      {"bet area 7", SUB_S_PLACE_JETTON, zg::sim::BuildBaccaratPlaceBet(0, 7, 1), true},
      {"bet area 8", SUB_S_PLACE_JETTON, zg::sim::BuildBaccaratPlaceBet(0, 8, 1), false},
      {"bet area 255", SUB_S_PLACE_JETTON, zg::sim::BuildBaccaratPlaceBet(0, 255, 1), false},
      {"failed area 7", SUB_S_PLACE_JETTON_FAIL, zg::sim::BuildBaccaratPlaceBetFail(0, 7, 1), true},
      {"failed area 8", SUB_S_PLACE_JETTON_FAIL, zg::sim::BuildBaccaratPlaceBetFail(0, 8, 1), false},
      {"history of none", SUB_S_SEND_RECORD, Bytes{}, true},
      {"history of one", SUB_S_SEND_RECORD, Bytes(5, 0), true},
      {"history of two", SUB_S_SEND_RECORD, Bytes(10, 0), true},
      {"history of 7 bytes", SUB_S_SEND_RECORD, Bytes(7, 0), false},
      {"history of 4 bytes", SUB_S_SEND_RECORD, Bytes(4, 0), false},
      {"apply banker: anything", SUB_S_APPLY_BANKER, Bytes(3, 9), true},
      {"change banker: anything", SUB_S_CHANGE_BANKER, Bytes{}, true},
      {"cancel banker: anything", SUB_S_CANCEL_BANKER, Bytes(100, 1), true},
      {"new shoe: anything", SUB_S_NEW_SHOE, Bytes{}, true},
      {"105: ignored", 105, Bytes{}, false},
      {"110: ignored", 110, Bytes(4, 0), false},
      {"an unknown sub", 250, Bytes{}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AcceptsGameMessage(c.sub, c.body.data(), c.body.size()), c.taken) << c.name;
}

TEST(CoBaccaratRecords, DecodersReadEveryFieldAtItsOffset) {
  // Each field has a value of its own, so two fields read in each other's place would show; the
  // negative score checks that the sign survives.
  zg::sim::BaccaratStart start{12, 3, -500, 9000, 77, 0x1234};
  CMD_S_GameStart s{};
  const Bytes startBody = zg::sim::BuildBaccaratGameStart(start);
  ASSERT_TRUE(Decode(startBody.data(), startBody.size(), s));
  EXPECT_EQ(+s.cbTimeLeave, 12);
  EXPECT_EQ(+s.wBankerUser, 3);
  EXPECT_EQ(+s.lBankerScore, -500);
  EXPECT_EQ(+s.lUserMaxScore, 9000);
  EXPECT_EQ(+s.lSecondPlayerValue, 77);
  EXPECT_EQ(+s.wStoredValue, 0x1234);

  CMD_S_PlaceBet bet{};
  // The amount needs more than 32 bits, so a decoder reading four bytes would cut it. Chair 0x0102
  // has two different bytes and would come out as 0x0201 with the order reversed.
  const Bytes betBody = zg::sim::BuildBaccaratPlaceBet(0x0102, 6, 1000000000000LL);
  ASSERT_TRUE(Decode(betBody.data(), betBody.size(), bet));
  EXPECT_EQ(+bet.wChairID, 0x0102);
  EXPECT_EQ(+bet.cbBetArea, 6);
  EXPECT_EQ(+bet.lBetScore, 1000000000000LL);

  zg::sim::BaccaratEnd end;
  end.timeLeft = 4;
  // Three cards against two, so a swap of the hands shows in the counts as well as in the cards.
  end.hands = Hands({0x11, 0x2D, 0x05}, {0x39, 0x0A});
  end.popupScore = 250;
  end.bankerValueA = -7;
  // Above 0x7FFF, so reading the field as a signed 16-bit number would give a negative value.
  end.bankerValueB = 0xBEEF;
  // Signs alternate and sizes rise, so a shift by one area or a lost sign changes what the loop
  // below compares.
  end.myAreaScores = {1, -2, 3, -4, 5, -6, 7, -8};
  end.myTotal = -4;
  end.stored = 99;
  CMD_S_GameEnd e{};
  const Bytes endBody = zg::sim::BuildBaccaratGameEnd(end);
  ASSERT_TRUE(Decode(endBody.data(), endBody.size(), e));
  EXPECT_EQ(+e.cbTimeLeave, 4);
  EXPECT_EQ(+e.cbCardCount[0], 3);
  EXPECT_EQ(+e.cbCardCount[1], 2);
  EXPECT_EQ(+e.cbTableCardArray[0][0], 0x11);
  EXPECT_EQ(+e.cbTableCardArray[0][2], 0x05);
  EXPECT_EQ(+e.cbTableCardArray[1][0], 0x39);
  EXPECT_EQ(+e.cbTableCardArray[1][1], 0x0A);
  EXPECT_EQ(+e.lPopupScore, 250);
  EXPECT_EQ(+e.lBankerValueA, -7);
  EXPECT_EQ(+e.wBankerValueB, 0xBEEF);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(+e.lMeAreaScore[i], end.myAreaScores[i]) << i;
  EXPECT_EQ(+e.lMeTotalScore, -4);
  EXPECT_EQ(+e.lStoredValue, 99);

  CMD_S_CancelPlaceBet cancel{};
  // Two bytes of chair and eight amounts of eight bytes make the 66 bytes listed in SizedRecords;
  // checking the first and last areas pins both ends of the array.
  const Bytes cancelBody = zg::sim::BuildBaccaratCancelBet(4, {10, 20, 30, 40, 50, 60, 70, 80});
  ASSERT_TRUE(Decode(cancelBody.data(), cancelBody.size(), cancel));
  EXPECT_EQ(+cancel.wChairID, 4);
  EXPECT_EQ(+cancel.lAreaScore[0], 10);
  EXPECT_EQ(+cancel.lAreaScore[7], 80);

  std::vector<tagServerGameRecord> history;
  // Five bytes an entry in the order king code, player pair, banker pair, player points, banker
  // points. The second entry is there to show that the step from one to the next is right.
  const Bytes historyBody = zg::sim::BuildBaccaratGameRecords({{3, 1, 0, 8, 2}, {5, 1, 1, 4, 4}});
  ASSERT_TRUE(DecodeGameRecords(historyBody.data(), historyBody.size(), history));
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(+history[0].cbKingCode, 3);
  EXPECT_EQ(+history[0].bPlayerPair, 1);
  EXPECT_EQ(+history[0].bBankerPair, 0);
  EXPECT_EQ(+history[0].cbPlayerPoints, 8);
  EXPECT_EQ(+history[0].cbBankerPoints, 2);
  EXPECT_EQ(+history[1].cbKingCode, 5);
  // The vector still holds the two entries from above, so this also checks that decoding replaces
  // the old contents instead of adding to them. A null pointer is accepted with length zero.
  ASSERT_TRUE(DecodeGameRecords(nullptr, 0, history));
  EXPECT_TRUE(history.empty()) << "none is a history too";
}

// The status chooses which record is expected, free or play, and the body must then have exactly
// that record's size. Card counts are checked on top of that, more loosely during betting than at
// opening.
TEST(CoBaccaratRecords, ScenesAreTakenByStatusAndSize) {
  zg::sim::BaccaratFreeScene free;
  free.timeLeft = 9;
  free.secondValue = 31;
  free.banker = {2, 123456, -9, 0x0A0B, 1, 700, 5000000};
  const Bytes freeBody = zg::sim::BuildBaccaratFreeScene(free);
  ASSERT_EQ(freeBody.size(), 111u);

  zg::sim::BaccaratPlayScene play;
  play.status = GAME_STATUS_OPEN;
  play.tableBets = {100, 200, 300, 400, 500, 600, 700, 800};
  play.myBets = {1, 2, 3, 4, 5, 6, 7, 8};
  play.betAllowance = 4242;
  play.myTotal = -30;
  play.banker = {5, 999, 0, 0, 0, 0, 10000};
  play.hands = Hands({0x01, 0x02, 0x03}, {0x04, 0x05});
  const Bytes playBody = zg::sim::BuildBaccaratPlayScene(play);
  ASSERT_EQ(playBody.size(), 329u);

  // One Scene takes both decodes in turn, so the second must also change the kind left by the
  // first.
  Scene scene;
  ASSERT_TRUE(DecodeScene(GAME_STATUS_FREE, freeBody.data(), freeBody.size(), scene));
  EXPECT_EQ(scene.kind, Scene::kFree);
  EXPECT_EQ(+scene.free.cbTimeLeave, 9);
  EXPECT_EQ(+scene.free.lSecondPlayerValue, 31);
  EXPECT_EQ(+scene.free.Banker.wBankerUser, 2);
  EXPECT_EQ(+scene.free.Banker.lBankerScore, 123456);
  EXPECT_EQ(+scene.free.Banker.lBankerValueA, -9);
  EXPECT_EQ(+scene.free.Banker.wBankerValueB, 0x0A0B);
  EXPECT_EQ(+scene.free.Banker.bEnableSysBanker, 1);
  EXPECT_EQ(+scene.free.Banker.lBankerCondition, 700);
  EXPECT_EQ(+scene.free.Banker.lAreaLimitScore, 5000000);

  ASSERT_TRUE(DecodeScene(GAME_STATUS_OPEN, playBody.data(), playBody.size(), scene));
  EXPECT_EQ(scene.kind, Scene::kPlay);
  EXPECT_EQ(+scene.play.cbGameStatus, GAME_STATUS_OPEN);
  EXPECT_EQ(+scene.play.lAllBet[7], 800);
  EXPECT_EQ(+scene.play.lMeBet[0], 1);
  EXPECT_EQ(+scene.play.lUserMaxScore, 4242);
  EXPECT_EQ(+scene.play.lMeTotalScore, -30);
  EXPECT_EQ(+scene.play.Banker.wBankerUser, 5);
  EXPECT_EQ(+scene.play.Banker.lBankerScore, 999);
  EXPECT_EQ(+scene.play.Banker.bEnableSysBanker, 0);
  EXPECT_EQ(+scene.play.Banker.lAreaLimitScore, 10000);
  EXPECT_EQ(+scene.play.cbCardCount[0], 3);
  EXPECT_EQ(+scene.play.cbTableCardArray[0][2], 0x03);
  EXPECT_EQ(+scene.play.cbTableCardArray[1][1], 0x05);

  struct Case {
    const char* name;
    BYTE status;
    Bytes body;
    bool taken;
  };
  // Copied from the opening scene that was just accepted, so status and hands are the only
  // differences and a refusal can be traced to them.
  zg::sim::BaccaratPlayScene betting = play;
  betting.status = GAME_STATUS_BET;
  // No cards are dealt while bets are open, so counts of 0-0 must pass under this status.
  betting.hands = Hands({}, {});
  zg::sim::BaccaratPlayScene opening = play;
  // Still under the opening status: a one-card hand is refused there, as in a game end.
  opening.hands = Hands({0x01}, {0x02, 0x03});
  zg::sim::BaccaratPlayScene overfull = betting;
  // Only the count is raised. Betting lets an empty hand through, but a count of 4 would index
  // past the three cards a hand has room for.
  overfull.hands.count = {4, 0};
  const std::vector<Case> cases = {
      {"free at 110", GAME_STATUS_FREE, Resized(freeBody, -1), false},
      {"free at 112", GAME_STATUS_FREE, Resized(freeBody, 1), false},
      {"free record under status 100", GAME_STATUS_BET, freeBody, false},
      {"play record under status 0", GAME_STATUS_FREE, playBody, false},
      {"play at 328", GAME_STATUS_OPEN, Resized(playBody, -1), false},
      {"play at 330", GAME_STATUS_BET, Resized(playBody, 1), false},
      {"another status", 102, playBody, false},
      {"betting with no cards yet", GAME_STATUS_BET, zg::sim::BuildBaccaratPlayScene(betting), true},
      {"betting with a count of 4", GAME_STATUS_BET, zg::sim::BuildBaccaratPlayScene(overfull), false},
      {"opening with a one-card hand", GAME_STATUS_OPEN, zg::sim::BuildBaccaratPlayScene(opening), false},
  };
  for (const Case& c : cases) {
    // A new Scene for each case, so a kind left by an accepted record cannot hide a refusal.
    Scene s;
    EXPECT_EQ(DecodeScene(c.status, c.body.data(), c.body.size(), s), c.taken) << c.name;
    // The return value and the kind must agree: a refused record leaves kNone, an accepted one
    // sets another kind.
    EXPECT_EQ(+s.kind != Scene::kNone, c.taken) << c.name;
  }
}

TEST(CoBaccaratRecords, TheClientsRequestsParse) {
  // The same nine bytes the engine test expects for a bet of 1000 on area 6: 0xE8 is 232, plus 3
  // times 256. One byte fewer or more is refused below.
  const auto bet = zg::sim::ParseBaccaratPlaceBet(Bytes{0x06, 0xE8, 0x03, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->area, 6);
  EXPECT_EQ(bet->amount, 1000);
  EXPECT_FALSE(zg::sim::ParseBaccaratPlaceBet(Bytes(8, 0)));
  EXPECT_FALSE(zg::sim::ParseBaccaratPlaceBet(Bytes(10, 0)));
  EXPECT_TRUE(zg::sim::ParseBaccaratCancelBet(Bytes(8, 0)));
  EXPECT_FALSE(zg::sim::ParseBaccaratCancelBet(Bytes(9, 0)));
  // Right in length but with one byte set: the parser looks at the contents too, not just at the
  // size.
  EXPECT_FALSE(zg::sim::ParseBaccaratCancelBet(Bytes{0, 0, 0, 1, 0, 0, 0, 0}));
}

// The third-card rule, one stacked shoe a branch: cards go player, banker, player, banker,
// then the player's third, then the banker's.
TEST(BaccaratDealer, ThirdCardsFollowTheRule) {
  struct Case {
    const char* name;
    std::vector<uint8_t> shoe;
    uint8_t playerCards, bankerCards;
  };
  // Take the banker 3 pair: 1, 1, 1, 2 gives the player 1+1=2 and the banker 1+2=3. The player
  // draws; on a 9 the banker draws too, making 3-3, and on an 8 it stands, making 3-2. Cards 0x0A,
  // 0x0B and 0x0D count zero, so 0x0A with 0x0B is the banker's 0. Each shoe holds just the cards
  // its branch uses.
  const std::vector<Case> cases = {
      {"player natural 8 stops both", {0x04, 0x01, 0x04, 0x01}, 2, 2},
      {"banker natural 9 stops both", {0x01, 0x04, 0x01, 0x05}, 2, 2},
      {"player 5 draws, banker 7 stands", {0x02, 0x03, 0x03, 0x04, 0x01}, 3, 2},
      {"player 6 stands, banker 5 draws", {0x03, 0x02, 0x03, 0x03, 0x01}, 2, 3},
      {"player 7 stands, banker 6 stands", {0x03, 0x03, 0x04, 0x03}, 2, 2},
      {"player stood, banker 0 draws", {0x03, 0x0A, 0x03, 0x0B, 0x01}, 2, 3},
      {"banker 2 draws on any third", {0x01, 0x01, 0x01, 0x01, 0x09, 0x01}, 3, 3},
      {"banker 3 draws against a third 9", {0x01, 0x01, 0x01, 0x02, 0x09, 0x01}, 3, 3},
      {"banker 3 stands against a third 8", {0x01, 0x01, 0x01, 0x02, 0x08}, 3, 2},
      {"banker 4 draws against a third 2", {0x01, 0x02, 0x01, 0x02, 0x02, 0x01}, 3, 3},
      {"banker 4 stands against a third 1", {0x01, 0x02, 0x01, 0x02, 0x01}, 3, 2},
      {"banker 4 stands against a third 8", {0x01, 0x02, 0x01, 0x02, 0x08}, 3, 2},
      {"banker 5 draws against a third 4", {0x01, 0x02, 0x01, 0x03, 0x04, 0x01}, 3, 3},
      {"banker 5 stands against a third 3", {0x01, 0x02, 0x01, 0x03, 0x03}, 3, 2},
      {"banker 6 draws against a third 7", {0x01, 0x03, 0x01, 0x03, 0x07, 0x01}, 3, 3},
      {"banker 6 stands against a third 5", {0x01, 0x03, 0x01, 0x03, 0x05}, 3, 2},
      {"banker 6 stands against a face", {0x01, 0x03, 0x01, 0x03, 0x0D}, 3, 2},
      {"banker 7 stands against a third 6", {0x01, 0x03, 0x01, 0x04, 0x06}, 3, 2},
  };
  for (const Case& c : cases) {
    zg::sim::BaccaratShoe shoe = zg::sim::BaccaratShoe::Stacked(c.shoe);
    const zg::sim::BaccaratDeal deal = zg::sim::DealBaccarat(shoe);
    EXPECT_EQ(deal.hands.count[0], c.playerCards) << c.name;
    EXPECT_EQ(deal.hands.count[1], c.bankerCards) << c.name;
    // Even positions go to the player and odd ones to the banker: position 3 is hand 1, card 1. It
    // stops at four because the fifth card's owner depends on who draws.
    for (size_t i = 0; i < c.shoe.size() && i < 4; ++i)
      EXPECT_EQ(deal.hands.cards[i % 2][i / 2], c.shoe[i]) << c.name << " card " << i;
  }
}

// Hands from the shuffled shoe: every count pair turns up, each game end the dealer builds
// is taken, and the client's points and verdict are the dealer's.
TEST(BaccaratDealer, AShuffledShoeDealsEveryCountPairAndTheClientAgrees) {
  zg::sim::BaccaratShoe shoe(2024);
  std::set<std::pair<int, int>> pairs;
  // Runs all 400 hands without stopping early, since each one is also checked against the client's
  // verdict.
  for (int hand = 0; hand < 400; ++hand) {
    const zg::sim::BaccaratDeal deal = zg::sim::DealBaccarat(shoe);
    pairs.insert({deal.hands.count[0], deal.hands.count[1]});
    const Bytes body = zg::sim::BuildBaccaratGameEnd(deal);
    CMD_S_GameEnd end{};
    ASSERT_TRUE(Decode(body.data(), body.size(), end)) << "hand " << hand;
    // Takes counts and cards from the decoded record and not from the deal, so builder, decoder
    // and verdict are tested as one chain.
    BYTE counts[2] = {end.cbCardCount[0], end.cbCardCount[1]};
    BYTE cards[2][3];
    for (int h = 0; h < 2; ++h)
      for (int i = 0; i < 3; ++i) cards[h][i] = end.cbTableCardArray[h][i];
    // The score is passed as 0, as only points and winner are compared here.
    const tagClientGameRecord record = setRecordValue(counts, cards, 0);
    EXPECT_EQ(record.cbPlayerPoints, deal.playerPoints) << "hand " << hand;
    EXPECT_EQ(record.cbBankerPoints, deal.bankerPoints) << "hand " << hand;
    // Worked out from the dealer's points alone: the higher side wins and equal points tie, so 6
    // against 6 expects enFrontResult_Tie. The client must reach the same from the cards.
    const enFrontResult expected = deal.bankerPoints > deal.playerPoints   ? enFrontResult_Banker
                                   : deal.playerPoints > deal.bankerPoints ? enFrontResult_Player
                                                                           : enFrontResult_Tie;
    EXPECT_EQ(FrontResultOf(record), expected) << "hand " << hand;
  }
  // Comparing whole sets works both ways: a pair that never came up fails, and so does a count
  // outside two and three.
  EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 2}, {3, 3}}));
}

}  // namespace
