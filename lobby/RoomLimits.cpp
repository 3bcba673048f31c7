/*
 * Answers bet limits per game kind from a fixed table, and lets a tier of the configuration text
 * override them. KindTierLimits starts from the table's values and replaces what it can read, so a
 * failure on the way still returns usable limits.
 */
#include "lobby/RoomLimits.h"

#include <rapidjson/document.h>

#include "platform/engine/ui/JsonText.h"

namespace {

struct KindRow {
  WORD kind;
  const char* name;
  BetLimits defaults;
};
constexpr KindRow kKinds[] = {
    {122, "Baccarat", {0, 10000}},  {208, "Niuniu", {0, 10000}}, {218, "Ba28Gang", {0, 10000}},
    {304, "Default", {0, -1}},      {312, "BlackJack", {0, -1}}, {402, "Landlords", {3000, -1}},
    {709, "Fish", {100, -1}},
};

// The result points into the constant table, so it stays valid for the whole run; null marks an
// unlisted kind.
const KindRow* Row(WORD kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

// Entry `tier` of an integer array member, when there is one.
bool TierEntry(const rapidjson::Value& object, const char* member, unsigned tier, SCORE& out) {
  const auto found = object.FindMember(member);
  if (found == object.MemberEnd() || !found->value.IsArray()) return false;
  const rapidjson::Value& entries = found->value;
  // The length is tested before indexing, which rapidjson requires. On failure out is left
  // untouched.
  if (tier >= entries.Size() || !entries[tier].IsInt64()) return false;
  out = entries[tier].GetInt64();
  return true;
}

}  // namespace

const char* KindConfigName(WORD kind) {
  const KindRow* row = Row(kind);
  return row ? row->name : nullptr;
}

BetLimits KindDefaultLimits(WORD kind) {
  const KindRow* row = Row(kind);
  return row ? row->defaults : BetLimits{};
}

BetLimits KindTierLimits(WORD kind, const std::string& config, unsigned tier) {
  BetLimits limits = KindDefaultLimits(kind);
  const char* name = KindConfigName(kind);
  if (!name || config.empty()) return limits;
  rapidjson::Document document;
  std::string error;
  if (!engine::parseJsonText(config, document, error) || !document.IsObject()) return limits;
  const auto games = document.FindMember("Game");
  if (games == document.MemberEnd() || !games->value.IsObject()) return limits;
  const auto entry = games->value.FindMember(name);
  if (entry == games->value.MemberEnd() || !entry->value.IsObject()) return limits;
  // The two limits are replaced independently: for kind 208 and tier 1, BetMin [100, 5000] with
  // BetMax [10000] gives a minimum of 5000 and the default maximum of 10000.
  TierEntry(entry->value, "BetMin", tier, limits.min);
  TierEntry(entry->value, "BetMax", tier, limits.max);
  return limits;
}
