#pragma once
// The game kinds and game servers the plaza announced: looked up by id, shown in sort
// order. The log-on or plaza socket thread writes the lists while the lobby reads them,
// so every access takes the list's own lock and readers get copies of the records.
#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

#include "net/ArrayTemplate.h"
#include "net/KernelTypes.h"

#pragma pack(push, 1)

// One game kind as the plaza sends it; the client reads three fields and carries the
// rest.
struct tagGameKind {
  WORD wTypeID;
  WORD wJoinID;
  WORD wSortID;  // orders the kind list
  WORD wKindID;  // key; selects the game
  WORD wGameID;
  DWORD dwOnLineCount;
  BYTE cbCarried[132];
};

// One game server (a room).
struct tagGameServer {
  WORD wKindID;
  WORD wNodeID;
  WORD wSortID;    // orders the servers of a kind
  WORD wServerID;  // key; 0 is refused by the room entry
  WORD wServerPort;
  DWORD dwOnLineCount;
  DWORD dwFullCount;
  LONG lMinEnterScore;
  LONG lMaxEnterScore;  // 0: no upper bound
  BYTE cbReserved[8];
  BYTE cbServerFlags;  // top bit: the room asks for a password
  TCHAR szServerAddr[32];
  TCHAR szServerName[32];
};

#pragma pack(pop)

static_assert(sizeof(tagGameKind) == 146, "tagGameKind is 146 bytes on the wire");
static_assert(offsetof(tagGameKind, wSortID) == 4 && offsetof(tagGameKind, wKindID) == 6 &&
                  offsetof(tagGameKind, dwOnLineCount) == 10,
              "tagGameKind field offsets");
static_assert(sizeof(tagGameServer) == 163, "tagGameServer is 163 bytes on the wire");
static_assert(offsetof(tagGameServer, wServerID) == 6 && offsetof(tagGameServer, lMinEnterScore) == 18 &&
                  offsetof(tagGameServer, cbServerFlags) == 34 &&
                  offsetof(tagGameServer, szServerAddr) == 35 && offsetof(tagGameServer, szServerName) == 99,
              "tagGameServer field offsets");

constexpr BYTE SERVER_FLAG_PASSWORD = 0x80;

class GameListData {
 public:
  static GameListData* m_pGameListData;

  GameListData();
  virtual ~GameListData();
  GameListData(const GameListData&) = delete;
  GameListData& operator=(const GameListData&) = delete;

  // A known id is updated in place (its place in the order stays); a new one is placed
  // before the first entry with a greater sort id, so equal sort ids keep arrival order.
  // A server's two texts are terminated inside their fields. Null: 0.
  bool InsertGameKind(const tagGameKind* pGameKind);
  bool InsertGameServer(const tagGameServer* pGameServer);

  // Copies of one record; false when there is none.
  bool SearchGameKind(WORD wKindID, tagGameKind& GameKind) const;
  bool SearchGameServer(WORD wServerID, tagGameServer& GameServer) const;
  // The index-th kind in sort order, or the index-th server of a kind; false past the end.
  bool EmunGameKindItem(WORD wIndex, tagGameKind& GameKind) const;
  bool EmunGameServerItem(WORD wKindID, WORD wIndex, tagGameServer& GameServer) const;
  // The whole lists in sort order.
  std::vector<tagGameKind> GetGameKindList() const;
  std::vector<tagGameServer> GetGameServerList(WORD wKindID) const;
  // How many servers the lists know, of every kind.
  size_t ServerTotal() const;

  void SetKindOnLineCount(WORD wKindID, DWORD dwOnLineCount);
  void SetServerOnLineCount(WORD wServerID, DWORD dwOnLineCount);
  // The sum of the kinds' online counts.
  DWORD GetAllOnLineCount() const;
  // The sum of the servers' online counts, kept as servers come and go.
  DWORD GetServerOnLineTotal() const;

  bool DeleteGameServer(WORD wServerID);
  // The kind's servers leave its order but stay known by id.
  bool DeleteGameKind(WORD wKindID);

  void OnEventListFinish() {}
  void OnEventKindFinish(WORD) {}

 private:
  typedef CArrayTemplate<tagGameKind*> CGameKindArray;
  typedef CArrayTemplate<tagGameServer*> CGameServerArray;

  mutable std::mutex m_Lock;
  std::map<WORD, tagGameKind*> m_GameKindMap;
  std::map<WORD, tagGameServer*> m_GameServerMap;
  CGameKindArray m_GameKindArray;
  std::map<WORD, CGameServerArray*> m_KindServerMap;
  DWORD m_dwAllOnLineCount;
};
