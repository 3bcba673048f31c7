#pragma once
// The notices the baccarat engine posts to its table view (app/Notices.h posts them).
// Game and scene records travel whole: the view reads them with NS_CoBaccarat's decoders.
namespace cobaccarat_notice {

constexpr char kGameMessage[] = "g_g_msg";    // type = sub-command, the record
constexpr char kSceneMessage[] = "g_s_msg";   // type = game status, the scene record
constexpr char kUpdateTable[] = "updatetable";  // type below, value = chair, no payload
constexpr char kUpdateScore[] = "updatescore";  // type = chair, value = user id, no payload
constexpr char kSystemMessage[] = "cobaccarat_systemMessage";  // value = message type

enum class UpdateTable : int { kEnter = 0, kLeave = 1 };

// "cobaccarat_systemMessage": the UTF-8 text with its terminator, at most kSystemTextSize
// bytes in all.
constexpr int kSystemMessageType = 16;
constexpr unsigned kSystemTextSize = 3168;

}  // namespace cobaccarat_notice
