#pragma once
// Answer tables: how every connection reads what a server sends. A table has one row per
// sub-command, and each row carries the body's size rule beside its handler, so a row can
// be checked against the protocol at a glance:
//
//   const zg::AnswerRow<CMissionPlaza> kLogon[] = {
//       {SUB_MB_PLAZA_LOGON_SUCCESS, zg::Any(), LogonSuccess},
//       {SUB_MB_PLAZA_SERVER_MOVED, zg::Exactly(34), ServerMoved},
//   };
//   return zg::DispatchAnswer(*this, kLogon, sub, data, size, zg::kUnknownAccepted);
//
// The dispatcher checks the rule first and hands the handler a reader limited to the
// body. A handler that reads past what the rule let through leaves the reader short, and
// the answer is then refused as a short body: safety does not rest on every handler's own
// checks. A refusal is false, which the connections turn into their reaction to a
// malformed answer (the socket closes the link).
//
// Games write rows of member handlers instead: {sub, Exactly(n), &Game::OnX}.
#include <cstddef>

#include "net/KernelTypes.h"
#include "net/WireReader.h"

namespace zg {

// The sizes a body may have. Counted rules read a u16 count (or length) from the body at
// countAt: the body is then head + unit * count bytes (or at least that, kCountedAtLeast).
// Bodies are at most 0xFFFF bytes, so 16 bits hold every size and a row stays small.
struct SizeRule {
  enum Counted : uint8_t { kNotCounted, kCountedExactly, kCountedAtLeast };
  uint16_t min;
  uint16_t max;
  uint16_t multiple;
  uint16_t countAt;
  uint16_t head;
  uint16_t unit;
  Counted counted;

  // The same rule with a larger least size.
  constexpr SizeRule atLeast(size_t n) const {
    SizeRule r = *this;
    r.min = static_cast<uint16_t>(n);
    return r;
  }

  // Whether the body the reader holds (a null body holds nothing) may be read.
  bool Holds(const WireReader& body) const {
    const size_t size = body.size();
    if (size < min || size > max) return false;
    // Most rules take any multiple: skip the division for them.
    if (multiple > 1 && size % multiple != 0) return false;
    return counted == kNotCounted || CountHolds(body.data(), size);
  }
  bool Holds(const void* data, size_t size) const { return Holds(WireReader(data, size)); }

 private:
  bool CountHolds(const uint8_t* data, size_t size) const {
    if (size < size_t{countAt} + 2) return false;
    const size_t count = size_t{data[countAt]} | size_t{data[countAt + 1]} << 8;
    const size_t need = head + size_t{unit} * count;
    return counted == kCountedExactly ? size == need : size >= need;
  }
};

constexpr size_t kNoSizeLimit = 0xFFFF;
constexpr SizeRule MakeSizeRule(size_t min, size_t max, size_t multiple) {
  return {static_cast<uint16_t>(min), static_cast<uint16_t>(max), static_cast<uint16_t>(multiple), 0, 0, 0,
          SizeRule::kNotCounted};
}
constexpr SizeRule Any() { return MakeSizeRule(0, kNoSizeLimit, 1); }
constexpr SizeRule Exactly(size_t n) { return MakeSizeRule(n, n, 1); }
constexpr SizeRule AtLeast(size_t n) { return MakeSizeRule(n, kNoSizeLimit, 1); }
constexpr SizeRule AtMost(size_t n) { return MakeSizeRule(0, n, 1); }
constexpr SizeRule MoreThan(size_t n) { return MakeSizeRule(n + 1, kNoSizeLimit, 1); }
constexpr SizeRule Between(size_t a, size_t b) { return MakeSizeRule(a, b, 1); }
constexpr SizeRule MultipleOf(size_t n) { return MakeSizeRule(0, kNoSizeLimit, n); }
// head + unit x (the u16 at countAt) bytes exactly, or at least that many.
constexpr SizeRule CountedExactly(size_t countAt, size_t head, size_t unit) {
  return {static_cast<uint16_t>(countAt + 2), static_cast<uint16_t>(kNoSizeLimit), 1, static_cast<uint16_t>(countAt),
          static_cast<uint16_t>(head), static_cast<uint16_t>(unit), SizeRule::kCountedExactly};
}
constexpr SizeRule CountedAtLeast(size_t countAt, size_t head, size_t unit) {
  return {static_cast<uint16_t>(countAt + 2), static_cast<uint16_t>(kNoSizeLimit), 1, static_cast<uint16_t>(countAt),
          static_cast<uint16_t>(head), static_cast<uint16_t>(unit), SizeRule::kCountedAtLeast};
}

// One row: a sub-command, its size rule and its handler.
template <typename Owner>
struct AnswerRow {
  typedef bool (*Handler)(Owner& owner, WireReader& body);
  WORD wSubCmdID;
  SizeRule rule;
  Handler handler;
};

// The same with a member handler, for classes that read their own messages (the games).
template <typename Owner>
struct MemberAnswerRow {
  typedef bool (Owner::*Handler)(WireReader& body);
  WORD wSubCmdID;
  SizeRule rule;
  Handler handler;
};

// What a sub-command without a row gets: accepted with no effect, or refused.
enum UnknownAnswer : bool { kUnknownRefused = false, kUnknownAccepted = true };

template <typename Owner>
bool CallAnswer(bool (*handler)(Owner&, WireReader&), Owner& owner, WireReader& body) {
  return handler(owner, body);
}
template <typename Owner>
bool CallAnswer(bool (Owner::*handler)(WireReader&), Owner& owner, WireReader& body) {
  return (owner.*handler)(body);
}

// Reads one body under one rule: false when the rule does not hold, when the handler
// refuses, or when the handler read past the body.
template <typename Owner, typename Handler>
inline bool ReadAnswer(Owner& owner, const SizeRule& rule, Handler handler, const void* data, size_t size) {
  WireReader body(data, size);
  if (!rule.Holds(body)) return false;
  const bool accepted = CallAnswer(handler, owner, body);
  return accepted && body.ok();
}

// The same for a handler that is not a row of a table (a lambda over the reader).
template <typename Fn>
bool ReadBody(const SizeRule& rule, const void* data, size_t size, Fn&& handler) {
  WireReader body(data, size);
  if (!rule.Holds(body)) return false;
  const bool accepted = handler(body);
  return accepted && body.ok();
}

// The row for sub, or null.
template <typename Row, size_t N>
const Row* FindAnswerRow(const Row (&rows)[N], WORD sub) {
  for (const Row& row : rows)
    if (row.wSubCmdID == sub) return &row;
  return nullptr;
}

template <typename Row>
const Row* FindAnswerRow(const Row* rows, size_t count, WORD sub) {
  for (size_t i = 0; i < count; ++i)
    if (rows[i].wSubCmdID == sub) return &rows[i];
  return nullptr;
}

template <typename Owner, typename Row>
bool DispatchAnswer(Owner& owner, const Row* rows, size_t count, WORD sub, const void* data, size_t size,
                    UnknownAnswer unknown) {
  const Row* row = FindAnswerRow(rows, count, sub);
  if (!row) return unknown;
  return ReadAnswer(owner, row->rule, row->handler, data, size);
}

template <typename Owner, typename Row, size_t N>
bool DispatchAnswer(Owner& owner, const Row (&rows)[N], WORD sub, const void* data, size_t size,
                    UnknownAnswer unknown) {
  const Row* row = FindAnswerRow(rows, sub);
  if (!row) return unknown;
  return ReadAnswer(owner, row->rule, row->handler, data, size);
}

}  // namespace zg
