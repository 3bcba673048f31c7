// The Niuniu wire records: every server record built by the stand-in table reads back
// field by field at the offsets the protocol gives, and only at its exact size; the
// client's bet reads back on the stand-in's side.
#include "games/niuniu/NiuniuRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/platform-sim/NiuniuRecords.h"

namespace {

using zg::sim::Bytes;
namespace sim = zg::sim::niuniu;
using namespace NS_Niuniu;

// A field of a packed record, copied out before it is compared.
template <typename T>
T V(T value) {
  // Taking the argument by value makes the copy. The gtest macros bind their operands by
  // reference, and a packed field can lie at an address its type may not be referenced at, such as
  // an eight-byte score at offset 3.
  return value;
}

// Reads eight bytes with the lowest first, independently of the record structs, so a wrong struct
// layout cannot hide behind its own decoder. Each byte is widened to uint64_t before the shift,
// since shifting a plain int by 56 would be undefined. Eight 0xFF bytes come back as -1. Nothing
// checks the range: offset + 8 must not pass the end of the body.
int64_t At64(const Bytes& body, size_t offset) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t{body[offset + i]} << (8 * i);
  return static_cast<int64_t>(v);
}
// The shift binds tighter than the OR, so the second byte becomes the high half: 0x63, 0x00 gives
// 99.
unsigned At16(const Bytes& body, size_t offset) { return body[offset] | body[offset + 1] << 8; }
// Built from two At16 halves. They are unsigned, so a high half of 0xFFFF can move up 16 bits
// without signed overflow.
unsigned At32(const Bytes& body, size_t offset) { return At16(body, offset) | At16(body, offset + 2) << 16; }

// Each card byte differs from its neighbours, running from 0x01 to 0x01 + 29 = 0x1E over the
// thirty cards, so an array that starts one byte early or late shows at its first or last element.
// The values need not form a legal deal, because the record tests do not judge hands.
sim::Cards SomeCards() {
  sim::Cards cards{};
  for (size_t i = 0; i < cards.size(); ++i) cards[i] = static_cast<uint8_t>(0x01 + i);
  return cards;
}

// Every server record: its sub, its size, a body the stand-in builds and its decoder's
// answer to a body of any size.
struct RecordCase {
  const char* name;
  WORD sub;  // 0: a scene record
  // Written out as a number in the table rather than taken from sizeof, so a struct that gains
  // padding or a field fails the test instead of moving the expectation along with it.
  size_t size;
  Bytes body;
  // True when the decoder accepts the bytes. The fields it read are dropped here and are checked
  // by the later tests.
  std::function<bool(const void*, size_t)> decodes;
};

// The decoders return optionals of different record types. Reducing each to has_value() gives them
// one signature, which is what lets them share a table.
template <typename Read>
std::function<bool(const void*, size_t)> Decodes(Read read) {
  // The reader is captured by value because the returned function outlives this call.
  return [read](const void* data, size_t size) { return read(data, size).has_value(); };
}

// Most fields keep their defaults, since this table serves the size checks. The bodies are built
// afresh at each call and owned by the returned vector.
std::vector<RecordCase> EveryServerRecord() {
  sim::GameStart start;
  start.wBankerUser = 7;
  sim::GameEnd end;
  end.cbTableCardArray = SomeCards();
  sim::StatusFree free;
  free.wBankerUser = 3;
  sim::StatusPlay play;
  play.cbTableCardArray = SomeCards();
  // The sizes follow from packed fields with no padding between them: a banker change is a
  // two-byte chair and an eight-byte score, 10 in all, and a withdrawn bet is a chair and four
  // scores, 2 + 4 * 8 = 34.
  return {
      {"game free", SUB_S_GAME_FREE, 1, sim::BuildGameFree(), Decodes(ReadGameFree)},
      {"game start", SUB_S_GAME_START, 21, sim::BuildGameStart(start), Decodes(ReadGameStart)},
      {"place jetton", SUB_S_PLACE_JETTON, 12, sim::BuildPlaceJetton(5, 2, 1000), Decodes(ReadPlaceJetton)},
      {"game end", SUB_S_GAME_END, 175, sim::BuildGameEnd(end), Decodes(ReadGameEnd)},
      {"apply banker", SUB_S_APPLY_BANKER, 2, sim::BuildApplyBanker(9), Decodes(ReadApplyBanker)},
      {"change banker", SUB_S_CHANGE_BANKER, 10, sim::BuildChangeBanker(9, 5), Decodes(ReadChangeBanker)},
      {"place jetton fail", SUB_S_PLACE_JETTON_FAIL, 9, sim::BuildPlaceJettonFail(1, 10), Decodes(ReadPlaceJettonFail)},
      {"cancel banker", SUB_S_CANCEL_BANKER, 68, sim::BuildCancelBanker(u"Banker", 9), Decodes(ReadCancelBanker)},
      {"cancel place bet", SUB_S_CANCEL_PLACE_BET, 34, sim::BuildCancelPlaceBet(4, {1, 2, 3, 4}),
       Decodes(ReadCancelPlaceBet)},
      {"free scene", 0, 47, sim::BuildStatusFree(free), Decodes(ReadStatusFree)},
      {"play scene", 0, 182, sim::BuildStatusPlay(play), Decodes(ReadStatusPlay)},
  };
}

TEST(NiuniuRecords, EachRecordDecodesOnlyAtItsExactSize) {
  for (const RecordCase& c : EveryServerRecord()) {
    SCOPED_TRACE(c.name);
    // An ASSERT, because the checks below derive their wrong sizes from this body. If it fails,
    // the test returns and the remaining records are not tried.
    ASSERT_EQ(c.body.size(), c.size) << "the stand-in builds the whole record";
    // Scene records carry no sub of their own here, and 0 has no size rule, as the last loop of
    // this test expects, so the lookup is skipped for them.
    if (c.sub != 0) {
      EXPECT_EQ(ServerRecordSize(c.sub), c.size);
    }
    EXPECT_TRUE(c.decodes(c.body.data(), c.body.size()));
    // The longer body is a real copy with a byte appended, so the decoder is not handed a size
    // that runs past the memory behind it. The shorter cases can reuse the original bytes.
    Bytes longer = c.body;
    longer.push_back(0);
    EXPECT_FALSE(c.decodes(longer.data(), longer.size())) << "one byte more";
    EXPECT_FALSE(c.decodes(c.body.data(), c.body.size() - 1)) << "one byte less";
    EXPECT_FALSE(c.decodes(c.body.data(), 0)) << "empty";
    // The size is the right one here, so the missing pointer alone has to cause the refusal.
    EXPECT_FALSE(c.decodes(nullptr, c.size)) << "no bytes behind the size";
  }
  // An answer of 0 means that no fixed size is known for the sub. A sub that gains a size rule has
  // to leave this list and join the table above.
  for (WORD sub : std::vector<WORD>{SUB_S_SEND_RECORD, SUB_S_110, SUB_S_111, SUB_S_RELIEF, 0, 98, 0xFFFF})
    EXPECT_EQ(ServerRecordSize(sub), 0u) << "no size rule for " << sub;
}

// Each record is checked twice: the raw bytes at literal offsets pin the builder, then the decoded
// fields pin the client's struct. If both sides shared the same layout mistake, a plain round trip
// would still pass.
TEST(NiuniuRecords, TheGameMessagesReadTheirFieldsAtTheirOffsets) {
  sim::GameStart start;
  start.wBankerUser = 0xFFFF;
  // Needs more than 32 bits and is negative, so a truncated half or a lost sign would change it.
  start.lBankerScore = -5000000000LL;
  start.lUserMaxScore = 123456789;
  start.cbTimeLeave = 15;
  // Filled with a distinct pattern, so it would show if it spilled into a neighbouring field.
  // Nothing below reads it back.
  start.wReserved = 0xBEEF;
  const Bytes startBody = sim::BuildGameStart(start);
  // The offsets add up without padding: the chair takes 0 and 1, the two scores start at 2 and 10,
  // and the time byte sits at 18.
  EXPECT_EQ(At16(startBody, 0), 0xFFFFu);
  EXPECT_EQ(At64(startBody, 2), -5000000000LL);
  EXPECT_EQ(At64(startBody, 10), 123456789);
  EXPECT_EQ(startBody[18], 15);
  const auto started = ReadGameStart(startBody.data(), startBody.size());
  ASSERT_TRUE(started);
  EXPECT_EQ(V(started->wBankerUser), NO_BANKER);
  EXPECT_EQ(V(started->lBankerScore), -5000000000LL);
  EXPECT_EQ(V(started->lUserMaxScore), 123456789);
  EXPECT_EQ(V(started->cbTimeLeave), 15);

  // The amount sets a single bit above the low 32, so a four-byte read would give 0. It starts at
  // the odd offset 3, right after the chair and the area byte.
  const Bytes betBody = sim::BuildPlaceJetton(42, 3, 1LL << 40, 0x77);
  EXPECT_EQ(betBody[2], 3);
  EXPECT_EQ(At64(betBody, 3), 1LL << 40);
  const auto bet = ReadPlaceJetton(betBody.data(), betBody.size());
  ASSERT_TRUE(bet);
  EXPECT_EQ(V(bet->wChairID), 42);
  EXPECT_EQ(V(bet->cbJettonArea), 3);
  EXPECT_EQ(V(bet->lJettonScore), 1LL << 40);

  sim::GameEnd end;
  end.cbTimeLeave = 20;
  end.cbTableCardArray = SomeCards();
  end.lBankerScore = -300;
  end.lBankerTotallScore = 9000;
  end.nBankerTime = 4;
  end.lUserScore = -1200;
  end.cbKept20.fill(0x20);
  end.cbKept80.fill(0x80);
  const Bytes endBody = sim::BuildGameEnd(end);
  // The cards start right after the time byte and fill 1 to 30, which puts the first score at 31.
  EXPECT_EQ(endBody[1], 0x01);
  EXPECT_EQ(endBody[30], 0x1E) << "the last card byte";
  EXPECT_EQ(At64(endBody, 31), -300);
  EXPECT_EQ(At64(endBody, 39), 9000);
  // Reads the low half of the count. The next checked field starts four bytes on, at 51.
  EXPECT_EQ(At16(endBody, 47), 4u);
  EXPECT_EQ(At64(endBody, 51), -1200);
  // The two kept blocks close the record: 75 + 20 = 95 and 95 + 80 = 175, the full size. Different
  // fill bytes make the border between them visible.
  EXPECT_EQ(endBody[75], 0x20);
  EXPECT_EQ(endBody[95], 0x80);
  const auto ended = ReadGameEnd(endBody.data(), endBody.size());
  ASSERT_TRUE(ended);
  EXPECT_EQ(V(ended->cbTimeLeave), 20);
  EXPECT_EQ(Bytes(ended->cbTableCardArray, ended->cbTableCardArray + 30),
            Bytes(end.cbTableCardArray.begin(), end.cbTableCardArray.end()));
  EXPECT_EQ(V(ended->lBankerScore), -300);
  EXPECT_EQ(V(ended->lBankerTotallScore), 9000);
  EXPECT_EQ(V(ended->nBankerTime), 4);
  EXPECT_EQ(V(ended->lUserScore), -1200);
  // The last element of each block is read, since an array declared too short or placed too early
  // would still match at its first.
  EXPECT_EQ(V(ended->cbKept20[19]), 0x20);
  EXPECT_EQ(V(ended->cbKept80[79]), 0x80);

  const Bytes apply = sim::BuildApplyBanker(77);
  EXPECT_EQ(V(ReadApplyBanker(apply.data(), apply.size())->wApplyUser), 77);
  const Bytes change = sim::BuildChangeBanker(NO_BANKER, 55);
  const auto changed = ReadChangeBanker(change.data(), change.size());
  ASSERT_TRUE(changed);
  EXPECT_EQ(V(changed->wBankerUser), NO_BANKER);
  EXPECT_EQ(V(changed->lBankerScore), 55);

  // The upper half is deliberately not zero: 0x00010063 & 0xFFFF is 0x63, chair 99. Code that used
  // the whole value as a chair would get 65635. The field follows 64 bytes of name.
  const Bytes cancel = sim::BuildCancelBanker(u"Somebody", 0x00010063);
  EXPECT_EQ(At32(cancel, 64), 0x00010063u);
  const auto cancelled = ReadCancelBanker(cancel.data(), cancel.size());
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(V(cancelled->wCancelUser) & 0xFFFF, 99u) << "the low 16 bits are the chair";
  EXPECT_EQ(V(cancelled->szCancelUser[0]), u'S');

  // A negative, a zero and a value above 32 bits sit side by side, so swapped or narrowed areas
  // show. The last one starts at 2 + 8 * 3 = 26 and ends the 34-byte record.
  const Bytes withdrawn = sim::BuildCancelPlaceBet(12, {100, -1, 0, 1LL << 50});
  EXPECT_EQ(At64(withdrawn, 2 + 8 * 3), 1LL << 50);
  const auto back = ReadCancelPlaceBet(withdrawn.data(), withdrawn.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(V(back->wChairID), 12);
  EXPECT_EQ(V(back->lCancelScore[0]), 100);
  EXPECT_EQ(V(back->lCancelScore[1]), -1);
  EXPECT_EQ(V(back->lCancelScore[3]), 1LL << 50);
}

TEST(NiuniuRecords, TheScenesReadTheirFieldsAtTheirOffsets) {
  sim::StatusFree free;
  free.cbTimeLeave = 9;
  free.wBankerUser = 31;
  free.cbBankerTime = 2;
  free.lBankerWinScore = -77;
  free.lBankerScore = 1LL << 33;
  free.lApplyBankerCondition = 1000000;
  // Sets every one of the 32 bits, so a reader that took the value for a signed one and widened it
  // would yield -1 and fail the comparison.
  free.lAreaLimitScore = 0xFFFFFFFFu;
  const Bytes freeBody = sim::BuildStatusFree(free);
  // The chair and the banker's count are two bytes each, at 9 and 11, which leaves the eight-byte
  // scores at the odd offsets 13 and 21.
  EXPECT_EQ(At16(freeBody, 9), 31u);
  EXPECT_EQ(At16(freeBody, 11), 2u);
  EXPECT_EQ(At64(freeBody, 13), -77);
  EXPECT_EQ(At64(freeBody, 21), 1LL << 33);
  EXPECT_EQ(At32(freeBody, 30), 1000000u);
  EXPECT_EQ(At32(freeBody, 38), 0xFFFFFFFFu);
  const auto freed = ReadStatusFree(freeBody.data(), freeBody.size());
  ASSERT_TRUE(freed);
  EXPECT_EQ(V(freed->cbTimeLeave), 9);
  EXPECT_EQ(V(freed->wBankerUser), 31);
  EXPECT_EQ(V(freed->cbBankerTime), 2);
  EXPECT_EQ(V(freed->lBankerWinScore), -77);
  EXPECT_EQ(V(freed->lBankerScore), 1LL << 33);
  EXPECT_EQ(V(freed->lApplyBankerCondition), 1000000u);
  EXPECT_EQ(V(freed->lAreaLimitScore), 0xFFFFFFFFu);

  sim::StatusPlay play;
  play.lAllJettonScore = {10, 20, 30, 40};
  play.lUserJettonScore = {1, 2, 3, 4};
  play.lApplyBankerCondition = 500;
  play.lAreaLimitScore = 600;
  play.cbTableCardArray = SomeCards();
  play.wBankerUser = 8;
  play.cbBankerTime = 3;
  play.lBankerWinScore = 700;
  play.lBankerScore = 800;
  play.cbTimeLeave = 11;
  play.cbGameStatus = GS_GAME_END;
  const Bytes playBody = sim::BuildStatusPlay(play);
  // The fourth area is the one checked: 3 * 8 = 24 in the first array, and 32 + 24 = 56 in the
  // second, which follows directly.
  EXPECT_EQ(At64(playBody, 24), 40);
  EXPECT_EQ(At64(playBody, 56), 4);
  EXPECT_EQ(At32(playBody, 72), 500u);
  EXPECT_EQ(At32(playBody, 80), 600u);
  EXPECT_EQ(playBody[89], 0x01);
  EXPECT_EQ(At16(playBody, 119), 8u);
  EXPECT_EQ(At16(playBody, 121), 3u);
  EXPECT_EQ(At64(playBody, 123), 700);
  EXPECT_EQ(At64(playBody, 131), 800);
  // The time and the status are the last two bytes of the 182, so any field of a wrong width
  // before them would move them.
  EXPECT_EQ(playBody[180], 11);
  EXPECT_EQ(playBody[181], GS_GAME_END);
  const auto played = ReadStatusPlay(playBody.data(), playBody.size());
  ASSERT_TRUE(played);
  EXPECT_EQ(V(played->lAllJettonScore[3]), 40);
  EXPECT_EQ(V(played->lUserJettonScore[0]), 1);
  EXPECT_EQ(V(played->lApplyBankerCondition), 500u);
  EXPECT_EQ(V(played->lAreaLimitScore), 600u);
  // The last card, byte 89 + 29 = 118 of the body, just ahead of the banker's chair at 119.
  EXPECT_EQ(V(played->cbTableCardArray[29]), 0x1E);
  EXPECT_EQ(V(played->wBankerUser), 8);
  EXPECT_EQ(V(played->cbBankerTime), 3);
  EXPECT_EQ(V(played->lBankerWinScore), 700);
  EXPECT_EQ(V(played->lBankerScore), 800);
  EXPECT_EQ(V(played->cbTimeLeave), 11);
  EXPECT_EQ(V(played->cbGameStatus), GS_GAME_END);
}

TEST(NiuniuRecords, TheStandInReadsTheClientsRequests) {
  struct Case {
    WORD sub;
    Bytes body;
    // When false, the area and amount in the row are placeholders that the loop does not look at.
    bool read;
    uint8_t area;
    int64_t amount;
  };
  // Amounts are little-endian after the area byte: 0xE8, 0x03 is 232 + 3 * 256 = 1000, and eight
  // 0xFF bytes are -1, which the reader passes on without judging it. A bet one byte short is
  // refused, and so is a request without a body that brings one byte. The last row is a sub the
  // reader does not take, even with an empty body.
  const Case cases[] = {
      {SUB_C_PLACE_JETTON, {3, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}, true, 3, 1000},
      {SUB_C_DOUBLE_JETTON, {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true, 0, -1},
      {SUB_C_PLACE_JETTON, {3, 0xE8, 0x03, 0, 0, 0, 0, 0}, false, 0, 0},
      {SUB_C_APPLY_BANKER, {}, true, 0, 0},
      {SUB_C_CANCEL_BANKER, {}, true, 0, 0},
      {SUB_C_CANCEL_BET, {}, true, 0, 0},
      {SUB_C_CANCEL_BET, {1}, false, 0, 0},
      {4, {}, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto request = sim::ReadClientRequest(c.sub, c.body);
    ASSERT_EQ(request.has_value(), c.read) << c.sub << " of " << c.body.size();
    // A refused request has no fields to compare, and reading through the empty optional would be
    // undefined.
    if (!request) continue;
    EXPECT_EQ(V(request->sub), c.sub);
    // Requests without a body still report an area and an amount, both zero.
    EXPECT_EQ(V(request->cbJettonArea), c.area);
    EXPECT_EQ(V(request->lJettonScore), c.amount);
  }
}

}  // namespace
