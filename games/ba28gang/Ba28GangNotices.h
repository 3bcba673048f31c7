#pragma once
// The notices the two-eight bar engine posts for its table view (app/Notices.h holds the
// program's shared ones). Every payload is a copy the view's handler owns.
//
//   "g_g_msg"            type = the game sub-command, data = the record as received
//                        (type 113, no data: alms were granted)
//   "g_s_msg"            type = the game status, data = the scene record as received
//   "updatetable"        type 0: a user at the table changed
//   "ba28_systemMessage" type 16, value = the system message's type, data = its UTF-8
//                        text with the terminator, at most kSystemTextSize bytes
namespace ba28gang::notice {

constexpr char kGameMessage[] = "g_g_msg";
constexpr char kSceneMessage[] = "g_s_msg";
constexpr char kUpdateTable[] = "updatetable";
constexpr char kSystemMessage[] = "ba28_systemMessage";

constexpr int kUpdateTableType = 0;
constexpr int kSystemMessageType = 16;
// The UTF-8 buffer of a system message, terminator included.
constexpr unsigned kSystemTextSize = 3168;

}  // namespace ba28gang::notice
