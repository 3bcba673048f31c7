// The two-eight bar records as the stand-in room builds them, read back by the client's
// decoders: every field at its place, the area order 2, 3, 1 turned into areas 1, 2, 3,
// and every body the table must not act on refused (a size off by one, an area outside
// 1..3, a hand the tile widget cannot show, a chair nobody sits at).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "games/ba28gang/Ba28GangRecords.h"
#include "tools/platform-sim/Ba28GangRecords.h"

namespace {

using zg::sim::Bytes;
namespace sim = zg::sim;

// A seat check that says yes to every chair. It lets the two banker-queue decoders be tested on
// body size alone.
bool Anyone(WORD) { return true; }

// Each decoder as "does it take these bytes".
struct Decoder {
  const char* name;
  // The body size in bytes, written out by hand in the table, so that a builder and a decoder
  // which agree on a wrong size still fail the test.
  size_t size;
  // The decoders return different record types, so only the yes or no is kept here and one loop
  // can run over all of them.
  std::function<bool(const Bytes&)> takes;
  Bytes good;
};

// Wraps a decoder that takes just data and size, and drops the decoded record. The apply and
// cancel banker decoders need a seat check as a third argument, so the table wraps those two in
// their own lambdas.
template <typename D>
std::function<bool(const Bytes&)> Takes(D decode) {
  return [decode](const Bytes& body) { return decode(body.data(), body.size()).has_value(); };
}

std::vector<Decoder> Decoders() {
  // The hands are dealt instead of left as constructed, because the decoder also refuses hands by
  // their counts and tiles. With hands it accepts, size is the one thing left to refuse.
  sim::Ba28GangGameEnd end;
  end.hands = sim::DealBa28Gang(3).hands;
  sim::Ba28GangPlayScene play;
  // Status 101 is the end phase, where the scene's hands are checked too, so this scene also needs
  // dealt hands.
  play.status = 101;
  play.hands = sim::DealBa28Gang(4).hands;
  return {
      {"game free", 2, Takes(ba28gang::DecodeGameFree), sim::BuildBa28GangGameFree()},
      {"game start", 30, Takes(ba28gang::DecodeGameStart), sim::BuildBa28GangGameStart({})},
      {"place jetton", 12, Takes(ba28gang::DecodePlaceJetton), sim::BuildBa28GangPlaceJetton(1, 2, 100)},
      {"game end", 61, Takes(ba28gang::DecodeGameEnd), sim::BuildBa28GangGameEnd(end)},
      {"apply banker", 10,
       [](const Bytes& b) { return ba28gang::DecodeApplyBanker(b.data(), b.size(), Anyone).has_value(); },
       sim::BuildBa28GangApplyBanker(1, 5000)},
      {"change banker", 10, Takes(ba28gang::DecodeChangeBanker), sim::BuildBa28GangChangeBanker(1, 5000)},
      {"place jetton fail", 9, Takes(ba28gang::DecodePlaceJettonFail), sim::BuildBa28GangPlaceJettonFail(3, 100)},
      {"cancel banker", 2,
       [](const Bytes& b) { return ba28gang::DecodeCancelBanker(b.data(), b.size(), Anyone).has_value(); },
       sim::BuildBa28GangCancelBanker(1)},
      {"cancel place bet", 26, Takes(ba28gang::DecodeCancelPlaceBet),
       sim::BuildBa28GangCancelPlaceBet(1, {1, 2, 3})},
      {"free scene", 48, Takes(ba28gang::DecodeStatusFree), sim::BuildBa28GangFreeScene({})},
      {"play scene", 140, Takes(ba28gang::DecodeStatusPlay), sim::BuildBa28GangPlayScene(play)},
  };
}

TEST(Ba28GangRecords, EveryRecordIsTakenAtItsSizeOnlyAndOneByteOffIsRefused) {
  for (const Decoder& d : Decoders()) {
    // This has to stop the test and not just report: the copy one byte short below is cut from
    // end() - 1, which is undefined on an empty body.
    ASSERT_EQ(d.good.size(), d.size) << d.name << ": the stand-in's builder";
    EXPECT_TRUE(d.takes(d.good)) << d.name;
    Bytes shorter(d.good.begin(), d.good.end() - 1);
    Bytes longer = d.good;
    longer.push_back(0);
    EXPECT_FALSE(d.takes(shorter)) << d.name << " one byte short";
    EXPECT_FALSE(d.takes(longer)) << d.name << " one byte long";
    EXPECT_FALSE(d.takes(Bytes())) << d.name << " empty";
  }
}

TEST(Ba28GangRecords, AreasOutsideOneToThreeAreRefused) {
  // Runs from 0 to 5 to cross both edges of the range. The size is right each time, so a refusal
  // can come from the area alone.
  for (uint8_t area = 0; area <= 5; ++area) {
    const bool inside = area >= 1 && area <= 3;
    const Bytes bet = sim::BuildBa28GangPlaceJetton(1, area, 1000);
    const Bytes fail = sim::BuildBa28GangPlaceJettonFail(area, 1000);
    EXPECT_EQ(ba28gang::DecodePlaceJetton(bet.data(), bet.size()).has_value(), inside) << int(area);
    EXPECT_EQ(ba28gang::DecodePlaceJettonFail(fail.data(), fail.size()).has_value(), inside) << int(area);
  }
  // Chair 3, area 2 and amount 50000 all differ, so two fields read from each other's place would
  // show.
  const Bytes bet = sim::BuildBa28GangPlaceJetton(3, 2, 50000);
  auto read = ba28gang::DecodePlaceJetton(bet.data(), bet.size());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->wChairID, 3);
  EXPECT_EQ(read->cbJettonArea, 2);
  EXPECT_EQ(read->lJettonScore, 50000);
}

TEST(Ba28GangRecords, TheGameEndReadsEveryField) {
  sim::Ba28GangGameEnd end;
  end.dice = {3, 5};
  end.timeLeave = 9;
  end.hands.counts = {2, 2, 1, 0};
  // Tile 10 is the highest one accepted. Hands three and four hold one tile and none, which shows
  // that counts below two are taken as well.
  end.hands.tiles = {{{1, 10}, {9, 8}, {4, 0}, {0, 0}}};
  end.bankerScore = -1500;
  // Too large for 32 bits, so a decoder that cut the score to four bytes would fail here. The
  // negative scores check the sign in the same way.
  end.bankerWinScore = 123456789012LL;
  end.bankerTime = 7;
  end.userScore = -300;
  const Bytes body = sim::BuildBa28GangGameEnd(end);
  auto read = ba28gang::DecodeGameEnd(body.data(), body.size());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->wDice[0], 3);
  EXPECT_EQ(read->wDice[1], 5);
  EXPECT_EQ(read->cbTimeLeave, 9);
  EXPECT_EQ(std::vector<BYTE>(read->cbCardCount, read->cbCardCount + 4), (std::vector<BYTE>{2, 2, 1, 0}));
  EXPECT_EQ(read->cbTableCardArray[0][1], 10);
  EXPECT_EQ(read->cbTableCardArray[1][0], 9);
  EXPECT_EQ(read->cbTableCardArray[2][0], 4);
  EXPECT_EQ(read->lBankerScore, -1500);
  // The builder's bankerWinScore is the value that comes out as lBankerTotallScore, not as
  // lBankerScore.
  EXPECT_EQ(read->lBankerTotallScore, 123456789012LL);
  EXPECT_EQ(read->wBankerTime, 7);
  EXPECT_EQ(read->lUserScore, -300);
}

// A count above two would be read past the hand's two-byte row, and a tile above 10 has no
// face in the dots suit: the game end and the end-phase scene with either are refused;
// the betting scene, whose tiles the table clears, is not.
TEST(Ba28GangRecords, HandsTheTableCannotShowRefuseTheGameEndAndTheEndScene) {
  struct Case {
    int hand;
    uint8_t count;
    uint8_t tile;
    bool taken;
  };
  // The rows sit on both sides of each limit: tile 10 is taken and 11 is not, count 0 is taken and
  // 3 is not. Tile 0x19 has 9 in its low four bits and is still refused, so the whole byte is
  // judged and not just its pip.
  const Case cases[] = {
      {0, 2, 10, true}, {3, 0, 0, true}, {1, 3, 5, false}, {2, 255, 5, false},
      {0, 2, 11, false}, {3, 2, 0x19, false}, {1, 1, 255, false},
  };
  for (const Case& c : cases) {
    sim::Ba28GangGameEnd end;
    // Starts from a valid deal in each case and then spoils one hand, so the other three cannot be
    // the cause of a refusal.
    end.hands = sim::DealBa28Gang(11).hands;
    end.hands.counts[c.hand] = c.count;
    end.hands.tiles[c.hand][1] = c.tile;
    const Bytes gameEnd = sim::BuildBa28GangGameEnd(end);
    EXPECT_EQ(ba28gang::DecodeGameEnd(gameEnd.data(), gameEnd.size()).has_value(), c.taken)
        << "hand " << c.hand << " count " << int(c.count) << " tile " << int(c.tile);

    sim::Ba28GangPlayScene play;
    play.hands = end.hands;
    play.status = 101;
    const Bytes endScene = sim::BuildBa28GangPlayScene(play);
    EXPECT_EQ(ba28gang::DecodeStatusPlay(endScene.data(), endScene.size()).has_value(), c.taken);
    // The same hands again, with only the status changed. At 100 even the cases refused above must
    // decode, which shows that the hand check depends on the phase.
    play.status = 100;
    const Bytes betScene = sim::BuildBa28GangPlayScene(play);
    EXPECT_TRUE(ba28gang::DecodeStatusPlay(betScene.data(), betScene.size()).has_value());
  }
}

TEST(Ba28GangRecords, TheOrderTwoThreeOneComesOutAsAreasOneTwoThree) {
  const Bytes cancel = sim::BuildBa28GangCancelPlaceBet(4, {100, 2000, 30000});
  // The builder is given the amounts in the order of areas 1, 2, 3. Area 2's 2000 is 0x07D0, low
  // byte first D0 07, and must stand at offset 2. Looking at the raw bytes matters: if builder and
  // decoder both left out the reordering, the round trip alone would still pass.
  ASSERT_EQ(Bytes(cancel.begin() + 2, cancel.begin() + 4), (Bytes{0xD0, 0x07})) << "area 2 first on the wire";
  auto bets = ba28gang::DecodeCancelPlaceBet(cancel.data(), cancel.size());
  ASSERT_TRUE(bets);
  EXPECT_EQ(bets->wChairID, 4);
  EXPECT_EQ(std::vector<SCORE>(bets->lAreaScore, bets->lAreaScore + 3), (std::vector<SCORE>{100, 2000, 30000}));

  sim::Ba28GangPlayScene play;
  // Three different amounts in each row, so a wrong rotation of the areas, or the two rows
  // swapped, cannot pass.
  play.allBets = {11, 22, 33};
  play.userBets = {1, 2, 3};
  play.userMaxScore = 900;
  play.applyCondition = 100000;
  play.areaLimit = 5000000;
  play.hands = sim::DealBa28Gang(5).hands;
  play.bankerChair = 1;
  play.bankerTime = 4;
  play.bankerWinScore = -20;
  play.bankerScore = 777;
  play.endBankerScore = -40;
  play.endUserScore = 60;
  play.timeLeave = 12;
  play.status = 101;
  const Bytes scene = sim::BuildBa28GangPlayScene(play);
  auto read = ba28gang::DecodeStatusPlay(scene.data(), scene.size());
  ASSERT_TRUE(read);
  EXPECT_EQ(std::vector<SCORE>(read->lAllJettonScore, read->lAllJettonScore + 3), (std::vector<SCORE>{11, 22, 33}));
  EXPECT_EQ(std::vector<SCORE>(read->lUserJettonScore, read->lUserJettonScore + 3), (std::vector<SCORE>{1, 2, 3}));
  EXPECT_EQ(read->lUserMaxScore, 900);
  EXPECT_EQ(read->lApplyBankerCondition, 100000);
  EXPECT_EQ(read->lAreaLimitScore, 5000000);
  // The deal gives each hand two tiles, so the count is 2 throughout and the tiles are compared
  // with the deal itself.
  for (int h = 0; h < 4; ++h) {
    EXPECT_EQ(read->cbCardCount[h], 2);
    EXPECT_EQ(read->cbTableCardArray[h][0], play.hands.tiles[h][0]);
    EXPECT_EQ(read->cbTableCardArray[h][1], play.hands.tiles[h][1]);
  }
  EXPECT_EQ(read->wBankerUser, 1);
  EXPECT_EQ(read->wBankerTime, 4);
  EXPECT_EQ(read->lBankerWinScore, -20);
  EXPECT_EQ(read->lBankerScore, 777);
  EXPECT_EQ(read->lEndBankerScore, -40);
  EXPECT_EQ(read->lEndUserScore, 60);
  EXPECT_EQ(read->cbTimeLeave, 12);
  // Follows from the status 101 set above.
  EXPECT_TRUE(read->IsEndPhase());
}

TEST(Ba28GangRecords, TheStartAndTheFreeSceneReadEveryField) {
  sim::Ba28GangGameStart start;
  // 0xFFFF is the chair number for no banker. A round may start without one, so the decoder must
  // pass it on and not refuse it.
  start.bankerChair = 0xFFFF;
  start.bankerScore = 80000;
  start.userMaxScore = 12345;
  start.timeLeave = 15;
  start.areaLimit = 9000000;
  start.bankerTimeLimit = 10;
  const Bytes body = sim::BuildBa28GangGameStart(start);
  auto read = ba28gang::DecodeGameStart(body.data(), body.size());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->wBankerUser, INVALID_CHAIR);
  EXPECT_EQ(read->lBankerScore, 80000);
  EXPECT_EQ(read->lUserMaxScore, 12345);
  EXPECT_EQ(read->cbTimeLeave, 15);
  EXPECT_EQ(read->lAreaLimitScore, 9000000);
  EXPECT_EQ(read->wBankerTimeLimit, 10);

  // All eight values differ, so a field read from a neighbour's place shows up. Chair 0 is a real
  // seat here and must not be taken for no banker.
  sim::Ba28GangFreeScene free;
  free.timeLeave = 3;
  free.userMaxScore = 1;
  free.bankerChair = 0;
  free.bankerTime = 2;
  free.bankerWinScore = -3;
  free.bankerScore = 4;
  free.applyCondition = 5;
  free.areaLimit = 6;
  const Bytes scene = sim::BuildBa28GangFreeScene(free);
  auto f = ba28gang::DecodeStatusFree(scene.data(), scene.size());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->cbTimeLeave, 3);
  EXPECT_EQ(f->lUserMaxScore, 1);
  EXPECT_EQ(f->wBankerUser, 0);
  EXPECT_EQ(f->wBankerTime, 2);
  EXPECT_EQ(f->lBankerWinScore, -3);
  EXPECT_EQ(f->lBankerScore, 4);
  EXPECT_EQ(f->lApplyBankerCondition, 5);
  EXPECT_EQ(f->lAreaLimitScore, 6);
}

TEST(Ba28GangRecords, TheRecordRunTakesAnyMultipleOfSevenAndKeepsTheLastEntry) {
  for (size_t entries = 1; entries <= 4; ++entries) {
    std::vector<std::array<uint8_t, 4>> rows;
    // Row i starts with i and i + 1, which tells the entries apart. With three entries the last
    // row is 2, 3, 1, 4, so the checks below expect entries - 1 = 2 first and entries = 3 second.
    for (size_t i = 0; i < entries; ++i)
      rows.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1), 1, 4});
    const Bytes body = sim::BuildBa28GangGameRecords(rows);
    auto read = ba28gang::DecodeGameRecords(body.data(), body.size());
    ASSERT_TRUE(read) << entries;
    // The count covers all entries in the body, although the results of just the last one are
    // kept.
    EXPECT_EQ(read->count, entries);
    EXPECT_EQ(read->cbResult[0], entries - 1);
    EXPECT_EQ(read->cbResult[1], entries);
    EXPECT_EQ(read->cbResult[3], 4);
    Bytes off = body;
    // One byte more makes the length 7n + 1, which is no whole number of entries.
    off.push_back(0);
    EXPECT_FALSE(ba28gang::DecodeGameRecords(off.data(), off.size())) << entries;
  }
  EXPECT_FALSE(ba28gang::DecodeGameRecords(nullptr, 0)) << "no entry to keep";
}

TEST(Ba28GangRecords, BankerQueueRecordsNeedAUserAtTheChair) {
  // Stands in for the table's seat lookup: chair 1 is taken and all others are empty. The bodies
  // for chairs 1 and 2 are built alike, so the lookup alone decides between them.
  auto onlyChairOne = [](WORD chair) { return chair == 1; };
  const Bytes apply1 = sim::BuildBa28GangApplyBanker(1, 10), apply2 = sim::BuildBa28GangApplyBanker(2, 10);
  const Bytes cancel1 = sim::BuildBa28GangCancelBanker(1), cancel2 = sim::BuildBa28GangCancelBanker(2);
  auto apply = ba28gang::DecodeApplyBanker(apply1.data(), apply1.size(), onlyChairOne);
  ASSERT_TRUE(apply);
  EXPECT_EQ(apply->wApplyUser, 1);
  EXPECT_FALSE(ba28gang::DecodeApplyBanker(apply2.data(), apply2.size(), onlyChairOne));
  EXPECT_TRUE(ba28gang::DecodeCancelBanker(cancel1.data(), cancel1.size(), onlyChairOne));
  EXPECT_FALSE(ba28gang::DecodeCancelBanker(cancel2.data(), cancel2.size(), onlyChairOne));
  // The body is the one accepted above. Without a lookup the decoder refuses it and must not call
  // the empty function.
  EXPECT_FALSE(ba28gang::DecodeCancelBanker(cancel1.data(), cancel1.size(), nullptr)) << "no table to ask";

  // Unlike the two queue records, this decoder gets no seat check, as 0xFFFF names no seated user
  // and still has to come through.
  const Bytes change = sim::BuildBa28GangChangeBanker(0xFFFF, 0);
  auto c = ba28gang::DecodeChangeBanker(change.data(), change.size());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->wBankerUser, INVALID_CHAIR) << "no banker is a banker change too";
}

// The stand-in deals from the 40-tile set with dice 1..6, the same round for a seed.
TEST(Ba28GangRecords, TheStandInDealsFromTheTileSet) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    const sim::Ba28GangDeal deal = sim::DealBa28Gang(seed);
    // Indexed by the tile code 1 to 10, with slot 0 unused. It is set up anew for each seed and
    // counts across all four hands, since they share one set of tiles.
    int seen[11] = {};
    for (int die : deal.dice) EXPECT_TRUE(die >= 1 && die <= 6) << seed;
    for (size_t h = 0; h < 4; ++h) {
      EXPECT_EQ(deal.hands.counts[h], 2);
      for (uint8_t tile : deal.hands.tiles[h]) {
        // Must stop the test on a bad tile, because the next line uses the tile as an index into
        // seen.
        ASSERT_TRUE(tile >= 1 && tile <= 10) << seed;
        EXPECT_LE(++seen[tile], 4) << seed;
      }
    }
    const sim::Ba28GangDeal again = sim::DealBa28Gang(seed);
    EXPECT_EQ(again.hands.tiles, deal.hands.tiles);
    EXPECT_EQ(again.dice, deal.dice);
  }
}

TEST(Ba28GangRecords, TheStandInReadsTheClientsRequests) {
  // Nine bytes: the area, then an eight-byte amount with the low byte first. E8 03 reads as
  // 0x03E8, which is 1000.
  auto bet = sim::ParseBa28GangPlaceJetton(Bytes{3, 0xE8, 0x03, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->area, 3);
  EXPECT_EQ(bet->amount, 1000);
  EXPECT_FALSE(sim::ParseBa28GangPlaceJetton(Bytes(8, 0)));
  // A clear request is exactly eight zero bytes, one byte shorter than a bet. Nine zeros fail on
  // length, and eight bytes with a single 1 among them fail on content.
  EXPECT_TRUE(sim::IsBa28GangClearJetton(Bytes(8, 0)));
  EXPECT_FALSE(sim::IsBa28GangClearJetton(Bytes(9, 0)));
  EXPECT_FALSE(sim::IsBa28GangClearJetton(Bytes{0, 0, 0, 1, 0, 0, 0, 0}));
}

}  // namespace
