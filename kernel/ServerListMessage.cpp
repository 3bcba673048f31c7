#include "kernel/ServerListMessage.h"

#include "net/AnswerTable.h"

namespace {

// What one message changes: the list, and whether a server online list was applied.
struct ListApply {
  GameListData& list;
  bool bServerOnLineFinish;
};

constexpr size_t kOnlineEntrySize = 8;
// Online counts: u16 count, then count entries {u16, u16 id, u32 online}. The size rule
// counts 6 bytes an entry while an entry is 8, so only the entries that lie wholly inside
// the body are applied.
constexpr zg::SizeRule kOnlineRule = zg::CountedExactly(0, 2, 6);

bool Kinds(ListApply& apply, zg::WireReader& in) {
  while (in.remaining() > 0) {
    tagGameKind kind;
    in.bytes(&kind, sizeof(kind));
    apply.list.InsertGameKind(&kind);
  }
  return true;
}

bool Servers(ListApply& apply, zg::WireReader& in) {
  while (in.remaining() > 0) {
    tagGameServer server;
    in.bytes(&server, sizeof(server));
    apply.list.InsertGameServer(&server);
  }
  return true;
}

bool ListFinish(ListApply& apply, zg::WireReader&) {
  apply.list.OnEventListFinish();
  return true;
}

// The entries that lie wholly inside the body, each as set(id, online).
template <typename Set>
void ReadOnlineCounts(zg::WireReader& in, Set set) {
  const WORD count = in.u16();
  for (WORD i = 0; i < count && in.canRead(kOnlineEntrySize); ++i) {
    in.u16();
    const WORD id = in.u16();
    set(id, in.u32());
  }
}

bool KindOnline(ListApply& apply, zg::WireReader& in) {
  ReadOnlineCounts(in, [&](WORD id, DWORD online) { apply.list.SetKindOnLineCount(id, online); });
  return true;
}

// Kind ids from offset 4, then the same body read as kind online counts (and held to
// their rule). A body too short for a kind id is accepted with no effect.
bool KindFinish(ListApply& apply, zg::WireReader& in) {
  if (in.size() < 4) return true;
  if (in.size() % 2 != 0) return false;
  zg::WireReader kinds(in.data(), in.size());
  kinds.skip(4);
  while (kinds.remaining() > 0) apply.list.OnEventKindFinish(kinds.u16());
  return zg::ReadAnswer(apply, kOnlineRule, KindOnline, in.data(), in.size());
}

bool ServerOnline(ListApply& apply, zg::WireReader& in) {
  ReadOnlineCounts(in, [&](WORD id, DWORD online) { apply.list.SetServerOnLineCount(id, online); });
  apply.bServerOnLineFinish = true;
  return true;
}

const zg::AnswerRow<ListApply> kListRows[] = {
    {SUB_GP_LIST_KIND, zg::MultipleOf(sizeof(tagGameKind)), Kinds},
    {SUB_GP_LIST_SERVER, zg::MultipleOf(sizeof(tagGameServer)), Servers},
    {SUB_GP_LIST_FINISH, zg::Any(), ListFinish},
    {SUB_GP_KIND_FINISH, zg::Any(), KindFinish},  // under 4 bytes or even; see KindFinish
    {SUB_GP_KIND_ONLINE, kOnlineRule, KindOnline},
    {SUB_GP_SERVER_ONLINE, kOnlineRule, ServerOnline},
};

}  // namespace

ServerListOutcome ApplyServerListMessage(GameListData& ListData, WORD wSubCmdID, const void* pData,
                                         WORD wDataSize) {
  ListApply apply{ListData, false};
  const bool accepted = zg::DispatchAnswer(apply, kListRows, wSubCmdID, pData, wDataSize, zg::kUnknownAccepted);
  if (!accepted) return {false, false};
  return {true, apply.bServerOnLineFinish};
}
