#include "kernel/ServerListMessage.h"

#include "net/WireReader.h"

namespace {

typedef ServerListOutcome (*ListHandler)(GameListData& list, const void* data, WORD size);

const ServerListOutcome kRefused{false, false};
constexpr size_t kOnlineEntrySize = 8;

// Online counts: u16 count, then count entries {u16, u16 id, u32 online}. The size rule
// counts 6 bytes an entry while an entry is 8, so only the entries that lie wholly inside
// the body are applied.
bool OnlineSizeHolds(const void* data, WORD size) {
  if (size < 2) return false;
  zg::WireReader body(data, size);
  return size_t{body.u16()} * 6 + 2 == size;
}

ServerListOutcome Kinds(GameListData& list, const void* data, WORD size) {
  if (size % sizeof(tagGameKind) != 0) return kRefused;
  zg::WireReader body(data, size);
  while (body.remaining() > 0) {
    tagGameKind kind;
    body.bytes(&kind, sizeof(kind));
    list.InsertGameKind(&kind);
  }
  return {};
}

ServerListOutcome Servers(GameListData& list, const void* data, WORD size) {
  if (size % sizeof(tagGameServer) != 0) return kRefused;
  zg::WireReader body(data, size);
  while (body.remaining() > 0) {
    tagGameServer server;
    body.bytes(&server, sizeof(server));
    list.InsertGameServer(&server);
  }
  return {};
}

ServerListOutcome ListFinish(GameListData& list, const void*, WORD) {
  list.OnEventListFinish();
  return {};
}

ServerListOutcome KindOnline(GameListData& list, const void* data, WORD size) {
  if (!OnlineSizeHolds(data, size)) return kRefused;
  zg::WireReader body(data, size);
  const WORD count = body.u16();
  for (WORD i = 0; i < count && body.canRead(kOnlineEntrySize); ++i) {
    body.u16();
    const WORD kindId = body.u16();
    list.SetKindOnLineCount(kindId, body.u32());
  }
  return {};
}

// Kind ids from offset 4, then the same body read as kind online counts.
ServerListOutcome KindFinish(GameListData& list, const void* data, WORD size) {
  if (size < 4) return {};
  if (size % 2 != 0) return kRefused;
  zg::WireReader kinds(data, size);
  kinds.skip(4);
  while (kinds.remaining() > 0) list.OnEventKindFinish(kinds.u16());
  return KindOnline(list, data, size);
}

ServerListOutcome ServerOnline(GameListData& list, const void* data, WORD size) {
  if (!OnlineSizeHolds(data, size)) return kRefused;
  zg::WireReader body(data, size);
  const WORD count = body.u16();
  for (WORD i = 0; i < count && body.canRead(kOnlineEntrySize); ++i) {
    body.u16();
    const WORD serverId = body.u16();
    list.SetServerOnLineCount(serverId, body.u32());
  }
  return {true, true};
}

struct ListRow {
  WORD wSubCmdID;
  ListHandler handler;
};

const ListRow kListRows[] = {
    {SUB_GP_LIST_KIND, Kinds},             // multiple of 146
    {SUB_GP_LIST_SERVER, Servers},         // multiple of 163
    {SUB_GP_LIST_FINISH, ListFinish},      // any
    {SUB_GP_KIND_FINISH, KindFinish},      // even, then as the kind online counts
    {SUB_GP_KIND_ONLINE, KindOnline},      // 2 + 6 x count
    {SUB_GP_SERVER_ONLINE, ServerOnline},  // 2 + 6 x count
};

}  // namespace

ServerListOutcome ApplyServerListMessage(GameListData& ListData, WORD wSubCmdID, const void* pData,
                                         WORD wDataSize) {
  for (const ListRow& row : kListRows) {
    if (row.wSubCmdID != wSubCmdID) continue;
    return row.handler(ListData, pData, wDataSize);
  }
  return {};
}
