#pragma once
// The notices the Niuniu engine posts for its table view (socket thread to UI thread).
// Payment answers go to notice::kGameSinkUpdate (kOrderResult, kPayResult), the chat of
// frame sub 10 to kUserChat.
namespace niuniu {

// Type: the game sub-command (NS_Niuniu::SUB_S_*, 113 relief granted); value 0; the
// message bytes as they came.
constexpr char kGameMessage[] = "niuniu_gmsg";
// Type: the game status (0, 100, 101); value 0; the scene record as it came.
constexpr char kSceneMessage[] = "niuniu_gsmsg";
// Type kSystemMessageType; value: the message type; the UTF-8 text with its terminator.
constexpr char kSystemMessage[] = "niuniu_systemMessage";
constexpr int kSystemMessageType = 16;
constexpr unsigned kSystemTextSize = 3168;
// Type 10; value 0; whole 270-byte chat records.
constexpr char kUserChat[] = "game_userChat";
// No object: a user sat down at my own chair.
constexpr char kUpdateView[] = "updata_view";

}  // namespace niuniu
