#pragma once
// The notices the room sink (GameRoom) and its table frame (CTableFrame) post, declared
// once: names, type codes and payload sizes. Observers spell them from here.
//
//   // the lobby, UI thread
//   if (buffer->type == static_cast<int>(roomnotice::GameRoom::kTableChanged)) redraw(buffer->value);
//
// Every item is a CUINotificationBuffer (type, value, payload) posted from the room
// socket's thread; texts are UTF-8 and end with a zero byte inside the payload.

namespace roomnotice {

// ---- names ----
constexpr char kGameRoom[] = "ongameroom";
constexpr char kGameSinkUpdate[] = "ongamesinkupdate";
constexpr char kLobbyMission[] = "update_lobbymission";

// "ongameroom" (type 3, the kernel is ready, is the game engine base's)
enum class GameRoom : int {
  kLogonFinish = 0,    // value = kind id, no payload
  kLogonFailure = 1,   // value = error code; the text in traditional characters, <= kLogonFailureText
  kSocketShut = 5,     // value = shut reason, no payload
  kLinkFailed = 6,     // value = error code, no payload
  kSystemMessage = 7,  // value = message type; the text, <= kSystemText
  kUpdateNotify = 8,   // value = the must-update byte, no payload
  kTablesRebuilt = 9,  // table frame: value = server id, no payload
  kTableChanged = 10,  // table frame: value = table (0 for the wait-distribute flag), no payload
  kValidateSMS = 12,   // value = kValidateSMSValue, no payload
};
constexpr long long kValidateSMSValue = 17;

// "ongamesinkupdate" (type 4, the kernel closed, is the game engine base's)
enum class GameSinkUpdate : int {
  kInsureResult = 14,  // value = success; kTextBlock bytes
  kOnlineAward = 19,   // no payload
  kStoreInfo = 20,     // the 5/108 body as received
};

// "update_lobbymission", the room's share of the lobby's types
enum class LobbyMission : int {
  kInsureResult = 4,    // value = success; kTextBlock bytes (the same as kInsureResult above)
  kExchangeResult = 9,  // value = 1 when the exchange went through; kTextBlock bytes
  kScoreChanged = 10,   // the logged-on user's score in the room changed; no payload
  kTrumpet = 14,        // the trumpet line, <= kTrumpetLine
};

// ---- payload sizes, terminator included ----
constexpr unsigned kTextBlock = 384;          // zero-padded to the full size
constexpr unsigned kLogonFailureText = 260;   // size = length + 1
constexpr unsigned kSystemText = 1024;        // size = length + 1
constexpr unsigned kTrumpetLine = 3168;       // size = length + 1

}  // namespace roomnotice
