// The answer table: rules checked before a handler runs, a handler that reads past its
// body refused as a short one, unknown subs as the table says, and the text readers.
#include "net/AnswerTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Owner {
  std::vector<std::string> heard;
};

bool ReadsFour(Owner& o, zg::WireReader& in) {
  o.heard.push_back("four " + std::to_string(in.u32()));
  return true;
}
// Trusts a count from the body: the reader, not the handler, keeps it inside.
bool ReadsCounted(Owner& o, zg::WireReader& in) {
  const WORD count = in.u16();
  in.skip(count);
  o.heard.push_back("counted " + std::to_string(count));
  return true;
}
bool Refuses(Owner& o, zg::WireReader&) {
  o.heard.push_back("refuses");
  return false;
}

const zg::AnswerRow<Owner> kRows[] = {
    {1, zg::Exactly(4), ReadsFour},
    {2, zg::AtLeast(2), ReadsCounted},
    {3, zg::Any(), Refuses},
    {4, zg::CountedExactly(0, 2, 3), ReadsCounted},
};

TEST(AnswerTable, RowsRefuseShortBodiesOverReadsAndUnknownSubsOnce) {
  struct Case {
    const char* name;
    WORD sub;
    std::vector<uint8_t> body;
    zg::UnknownAnswer unknown;
    bool accepted;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"exact", 1, {1, 0, 0, 0}, zg::kUnknownRefused, true, {"four 1"}},
      {"short: the handler never runs", 1, {1, 0, 0}, zg::kUnknownRefused, false, {}},
      {"long", 1, {1, 0, 0, 0, 0}, zg::kUnknownRefused, false, {}},
      {"counted inside", 2, {2, 0, 7, 7}, zg::kUnknownRefused, true, {"counted 2"}},
      {"over-read: refused as short", 2, {9, 0, 7, 7}, zg::kUnknownRefused, false, {"counted 9"}},
      {"the handler's own refusal", 3, {}, zg::kUnknownRefused, false, {"refuses"}},
      {"unknown, refused", 9, {1}, zg::kUnknownRefused, false, {}},
      {"unknown, accepted", 9, {1}, zg::kUnknownAccepted, true, {}},
      {"2 + 3 x count", 4, {2, 0, 1, 2, 3, 4, 5, 6}, zg::kUnknownRefused, true, {"counted 2"}},
      {"2 + 3 x count, one byte over", 4, {2, 0, 1, 2, 3, 4, 5, 6, 7}, zg::kUnknownRefused, false, {}},
      {"no count at all", 4, {2}, zg::kUnknownRefused, false, {}},
  };
  for (const Case& c : cases) {
    Owner owner;
    const bool accepted = zg::DispatchAnswer(owner, kRows, c.sub, c.body.data(), c.body.size(), c.unknown);
    EXPECT_EQ(accepted, c.accepted) << c.name;
    EXPECT_EQ(owner.heard, c.heard) << c.name;
  }
}

TEST(AnswerTable, ANullBodyHoldsNothingWhateverItsSize) {
  Owner owner;
  EXPECT_FALSE(zg::DispatchAnswer(owner, kRows, 1, nullptr, 4, zg::kUnknownRefused));
  EXPECT_TRUE(zg::Any().Holds(nullptr, 0));
  EXPECT_TRUE(owner.heard.empty());
}

struct Game {
  bool OnBet(zg::WireReader& in) {
    bets.push_back(in.u16());
    return true;
  }
  std::vector<WORD> bets;
};

TEST(AnswerTable, MemberRowsReadTheSameWay) {
  static const zg::MemberAnswerRow<Game> kGameRows[] = {{5, zg::AtLeast(1), &Game::OnBet}};
  Game game;
  const uint8_t bet[] = {3, 0};
  EXPECT_TRUE(zg::DispatchAnswer(game, kGameRows, 5, bet, 2, zg::kUnknownRefused));
  EXPECT_FALSE(zg::DispatchAnswer(game, kGameRows, 5, bet, 1, zg::kUnknownRefused)) << "reads two of one";
  EXPECT_EQ(game.bets, (std::vector<WORD>{3, 0}));
}

TEST(WireReaderText, TextsStopAtTheirZeroTheirBoundOrTheBody) {
  const uint8_t body[] = {9, 9, 'a', 0, 'b', 0, 0, 0, 'c', 0, 'd'};
  zg::WireReader in(body, sizeof(body));
  EXPECT_EQ(in.textAt(2), u"ab");
  EXPECT_EQ(in.textAt(2, 1), u"a");
  EXPECT_EQ(in.textAt(8), u"c") << "the odd last byte is not a unit";
  EXPECT_EQ(in.textAt(20), u"");
  EXPECT_EQ(in.position(), 0u) << "textAt leaves the position";
  in.skip(2);
  EXPECT_EQ(in.text(), u"ab");
  EXPECT_EQ(in.position(), 8u) << "the zero unit is read with the text";
  EXPECT_EQ(in.text(), u"c");
  EXPECT_TRUE(in.ok()) << "a text cut by the end is not short";

  zg::WireReader field(body + 2, 6);
  EXPECT_EQ(field.field(3), u"ab");
  EXPECT_EQ(field.field(1), u"") << "past the end";
  EXPECT_FALSE(field.ok());
}

TEST(WireWriterRecord, ARecordIsBuiltWholeOrNotAtAll) {
  EXPECT_EQ(zg::BuildRecord(3, [](zg::WireWriter& out) {
              out.u16(0x0201);
              out.u8(3);
            }),
            (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(zg::BuildRecord(3, [](zg::WireWriter& out) { out.u16(1); }).empty()) << "short of its size";
  EXPECT_TRUE(zg::BuildRecord(3, [](zg::WireWriter& out) { out.u32(1); }).empty()) << "past its size";
}

}  // namespace
