/*
 * Builds the blackjack server records at fixed offsets and parses the client's requests. Unlike an
 * appending writer, At starts with a full-size buffer of one fill value and each setter overwrites
 * its own bytes, so the order of calls matters only where ranges overlap. Whatever no setter
 * touches keeps the fill, so a reader that uses such a byte gets the caller's chosen value.
 * ParseRequest() goes the other way, choosing the layout by sub command.
 */
#include "tools/platform-sim/BlackJackRecords.h"

#include <cstddef>

namespace zg::sim::blackjack {

namespace {

// A record of size bytes, the unread ones filled, fields written at their offsets.
class At {
 public:
  At(size_t size, uint8_t unread) : bytes_(size, unread) {}
  At& u8(size_t off, uint8_t v) {
    // at() checks the bound, so a field past the record's size throws instead of making the record
    // longer.
    bytes_.at(off) = v;
    return *this;
  }
  At& le(size_t off, uint64_t v, size_t width) {
    // Lowest byte first: 261 in two bytes becomes 05 01.
    for (size_t i = 0; i < width; ++i) bytes_.at(off + i) = static_cast<uint8_t>(v >> (8 * i));
    return *this;
  }
  At& u16(size_t off, uint16_t v) { return le(off, v, 2); }
  At& u32(size_t off, uint32_t v) { return le(off, v, 4); }
  At& i64(size_t off, int64_t v) { return le(off, static_cast<uint64_t>(v), 8); }
  template <size_t N>
  At& each(size_t off, const std::array<uint8_t, N>& v) {
    for (size_t i = 0; i < N; ++i) u8(off + i, v[i]);
    return *this;
  }
  At& gold(size_t off, const Gold& v) {
    // Amounts lie eight bytes apart with no gap, one per seat index.
    for (size_t i = 0; i < v.size(); ++i) i64(off + 8 * i, v[i]);
    return *this;
  }
  At& rows(size_t off, const Rows& v) {
    // The step is a fixed eight bytes a row. For rows at offset 2, card 1 of row 2 lands at 2 + 16
    // + 1 = 19.
    for (size_t r = 0; r < v.size(); ++r) each(off + 8 * r, v[r]);
    return *this;
  }
  // Moves the buffer out, so it must be the last call on an At.
  Bytes done() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// Fills offsets 0 to 111, the common front of SendCard and Double. Their own fields must start at
// 112 or later.
void PutHands(At& at, const Hands& h) {
  at.u16(0, h.chair).rows(2, h.firstCards).each(50, h.firstCounts).u8(56, h.firstPoints);
  at.rows(57, h.secondCards).each(105, h.secondCounts).u8(111, h.secondPoints);
}

// The caller checks the length first; nothing here guards off + 1.
uint16_t U16(const Bytes& b, size_t off) { return static_cast<uint16_t>(b[off] | b[off + 1] << 8); }

}  // namespace

Bytes Build(const GameStart& r, uint8_t unread) {
  // maxGold starts at 71, which leaves room for exactly five amounts before the end at 111.
  return At(111, unread).i64(34, r.cellScore).u8(43, r.betTime).gold(71, r.maxGold).done();
}

Bytes BuildAddGoldFail(uint8_t unread) { return At(8, unread).done(); }

// The two fields cover all ten bytes, so there is no fill to choose.
Bytes Build(const AddGold& r) { return At(10, 0).u16(0, r.chair).i64(2, r.gold).done(); }

Bytes Build(const InitCard& r, uint8_t unread) {
  return At(101, unread)
      .u16(0, r.firstChair)
      .rows(2, r.cards)
      .each(50, r.counts)
      .each(56, r.points)
      .each(62, r.canInsure)
      .each(67, r.canSurrender)
      .each(72, r.canCut)
      .each(79, r.canAsk)
      .each(85, r.canDouble)
      .done();
}

Bytes Build(const SendCard& r, uint8_t unread) {
  // A named object is needed here, because PutHands takes a reference that a temporary cannot bind
  // to.
  At at(118, unread);
  PutHands(at, r.hands);
  return at.u8(112, r.firstEnded).u8(113, r.secondEnded).u16(114, r.nextChair).done();
}

Bytes Build(const Double& r, uint8_t unread) {
  At at(156, unread);
  PutHands(at, r.hands);
  // The fields after the hands start at 152, so offsets 112 to 151 keep the fill.
  return at.u8(152, r.ended).u16(154, r.nextChair).done();
}

Bytes Build(const StopCard& r) { return At(5, 0).u16(0, r.chair).u16(2, r.nextChair).u8(4, r.kind).done(); }

Bytes Build(const Surrender& r, uint8_t unread) {
  return At(59, unread).u16(0, r.chair).u16(2, r.nextChair).rows(4, r.cards).done();
}

Bytes Build(const CutCard& r, uint8_t unread) {
  // The second hand's cards sit at 57, as in PutHands, but the first hand's range from 2 to 56 is
  // left as fill.
  return At(113, unread).u16(0, r.chair).rows(57, r.secondCards).u8(112, r.accepted).done();
}

Bytes Build(const Insurance& r) { return At(3, 0).u16(0, r.chair).u8(2, r.done).done(); }

Bytes Build(const Register& r) { return At(3, 0).u16(0, r.chair).u8(2, r.done).done(); }

Bytes Build(const SysBanker& r, uint8_t unread) {
  return At(15, unread).u32(0, r.action).each(4, r.cards).u8(13, r.bust).u8(14, r.points).done();
}

Bytes Build(const GameEnd& r, uint8_t unread) {
  // The first eight bytes stay as fill; the scores then run up to the first cards at 48.
  return At(174, unread)
      .gold(8, r.scores)
      .rows(48, r.firstCards)
      .each(102, r.firstPoints)
      .rows(108, r.secondCards)
      .each(162, r.secondPoints)
      .u8(173, r.timeLeave)
      .done();
}

Bytes Build(const StatusFree& r, uint8_t unread) {
  return At(107, unread).i64(34, r.cellScore).u8(45, r.timeLeave).gold(47, r.maxGold).done();
}

Bytes Build(const StatusBet& r, uint8_t unread) {
  // Shares the offsets of cellScore, timeLeave and maxGold with the free scene, then adds the
  // betting fields from 107 on.
  return At(171, unread)
      .i64(34, r.cellScore)
      .u8(45, r.timeLeave)
      .gold(47, r.maxGold)
      .each(107, r.canBet)
      .gold(112, r.tableGold)
      .each(160, r.confirmed)
      .done();
}

Bytes Build(const StatusPlay& r, uint8_t unread) {
  // Offset 45, which holds timeLeave in the other two scenes, is left as fill here.
  return At(361, unread)
      .i64(34, r.cellScore)
      .gold(47, r.maxGold)
      .gold(112, r.tableGold)
      .u16(171, r.currentChair)
      .rows(173, r.firstCards)
      .each(221, r.firstCounts)
      .each(227, r.firstPoints)
      .rows(233, r.secondCards)
      .each(281, r.secondCounts)
      .each(287, r.secondPoints)
      .each(294, r.canCut)
      .each(325, r.canSurrender)
      .each(335, r.hasCut)
      .each(341, r.canDouble)
      .each(346, r.hasDouble)
      .each(351, r.canInsure)
      .done();
}

std::optional<Request> ParseRequest(uint16_t sub, const Bytes& body) {
  // Fields that a sub command does not carry keep the defaults of Request, so callers should look
  // at sub before using them.
  Request request;
  request.sub = sub;
  switch (sub) {
    case kC_AddGold: {
      // One flag byte, two chair bytes and an eight-byte total make 11. Any other length is
      // refused before a byte is read.
      if (body.size() != 11) return std::nullopt;
      request.flag = body[0];
      request.chair = U16(body, 1);
      uint64_t total = 0;
      // Each byte is widened to 64 bits before shifting, as the last one moves up by 56. The sum
      // is built unsigned and made signed at the end.
      for (size_t i = 0; i < 8; ++i) total |= uint64_t{body[3 + i]} << (8 * i);
      request.total = static_cast<int64_t>(total);
      return request;
    }
    case kC_Surrender:
      if (body.size() != 2) return std::nullopt;
      request.chair = U16(body, 0);
      return request;
    case kC_Double:
    case kC_GetCard:
    case kC_StopCard:
    case kC_CutCard:
    case kC_Ask:
    case kC_Insurance:
      // These six requests share one layout, the chair in bytes 0 and 1 and the flag in byte 2.
      if (body.size() != 3) return std::nullopt;
      request.chair = U16(body, 0);
      request.flag = body[2];
      return request;
    default:
      // An unknown sub command gives the same empty result as a wrong length, so the caller cannot
      // tell the two apart.
      return std::nullopt;
  }
}

}  // namespace zg::sim::blackjack
