#pragma once
// The notices of the UI queue: every name the program posts through CUINotificationCenter,
// the type codes of each name, and a bounded reader for each payload a poster builds.
// Posters and observers both spell a notice from here, so a name or a type number is
// written once. Names a table game posts and observes itself are declared in its folder
// the same way.
//
//   // a poster, any thread
//   notice::post(notice::kLobbyMission, notice::LobbyMission::kFaceChanged, ok ? 1 : 0);
//
//   // an observer, UI thread: the hold owns the item for the handler's run (a view's
//   // router, app/NoticeRouter.h, holds it and hands it to the handler of its type)
//   void LogonScene::onPackProgress(const CUINotificationHold& note) {
//     notice::PackProgress progress;                      // bytes this step, total
//     if (note.read(progress)) ... note.value() ... progress.total ...
//   }
//
// A reader reads its fields through zg::WireReader and fails (false) on a payload that
// is short or missing; it never reads past the bytes the buffer holds. Payloads that are
// a server's record passed on whole are read with note.reader() and the record's own
// reader. Where the queue rule (the first observer of a name takes the item) meets a view
// and its dialogs, see app/NoticeRouter.h.
#include <cstdint>
#include <string>

#include "app/UINotificationBuffer.h"
#include "net/WireReader.h"

namespace notice {

// ---- names ----
constexpr char kOnSafety[] = "onsafety";
constexpr char kVersionCheck[] = "versioncheck";
constexpr char kLobbyMission[] = "update_lobbymission";
constexpr char kCustomAssets[] = "customAssets";
constexpr char kGameSinkUpdate[] = "ongamesinkupdate";
constexpr char kGameRoom[] = "ongameroom";
constexpr char kLobbyChatService[] = "lobbychat_service";
constexpr char kPayCallback[] = "Recharge_PayCallback";
constexpr char kSlotGame[] = "SlotGameNotification";
constexpr char kSlotGameEnter[] = "SlotGameEnterNotification";
constexpr char kSlotGameExit[] = "SlotGameExitNotification";
constexpr char kSMSCodeResult[] = "getSMSCodeResult";
constexpr char kChatMessage[] = "chat_msg";  // type: the room's chat sub-command
constexpr char kOpenChatGame[] = "openChatGame";
constexpr char kTicketMessage[] = "g_ticket_msg";
// The app-package download also reports to these three (type AppProgress::kType).
constexpr char kUpdateGameList[] = "update_gamelist";
constexpr char kUpdateMoreList[] = "update_morelist";
constexpr char kUpdateSingleList[] = "update_singlelist";

// ---- type codes, one enum per name; the comment names the poster and the payload ----

// "onsafety"
enum class Safety : int {
  kAppProgress = 1,     // updater: AppProgress
  kValidate = 2,        // log-on sink: value = validation kind, no payload
  kSmsCode = 3,         // log-on sink: value = result, TextBlock
  kForgetPassword = 4,  // log-on sink: value = result, TextBlock
  kPackProgress = 32,   // updater, lobby packs: value = bytes this step, PackProgress
  kPacksDone = 33,      // updater, lobby packs: value = packs done, PackCount
};

// "versioncheck" (updater, lobby packs)
enum class VersionCheck : int {
  kPackProgress = 32,  // value = bytes this step, PackProgress
  kPacksDone = 33,     // value = packs done, PackCount
};

// "update_lobbymission": the lobby sink's plaza answers unless noted. TextBlock payloads
// carry the describe text; value is the success flag where the answer has one.
enum class LobbyMission : int {
  kInsureInfo = 0,         // value = success; the bank record's first 16 bytes
  kAppProgress = 1,        // updater: AppProgress
  kLogonPassword = 2,      // TextBlock
  kInsurePassword = 3,     // TextBlock
  kSaveScore = 4,          // TextBlock; also the room sink's bank result (value = success)
  kUserFound = 5,          // UserFound
  kPropertyUsed = 6,       // value = result code, TextBlock
  kBackpack = 7,           // no payload
  kExchange = 8,           // value = result, Exchange
  kExchangeCheck = 9,      // TextBlock; also the room sink's exchange (value 1: done)
  kIndividualChanged = 11, // TextBlock
  kIndividualInfo = 12,    // no payload
  kFaceChanged = 13,       // value = success; also the head-icon store: my face is ready
  kScoreChanged = 10,      // room sink: the logged-on user's score in the room changed; no payload
  kTrumpet = 14,           // Line; also the room sink's trumpet
  kBindPhone = 15,         // Line
  kServerOnline = 16,      // no payload
  kOrderResult = 17,       // value 0 ordered, -1 refused: OrderResult
  kPayResult = 18,         // value = error code: PayResult
  kTaskList = 19,          // value = list kind
  kInsureRecord = 20,      // value = record kind
  kTaskFinished = 21,      // TextBlock
  kNickName = 22,          // TextBlock
  kEntityDate = 23,        // the answer whole
  kTradeStatus = 24,       // the answer whole
  kPublished = 25,         // value = result code, TextBlock
  kForumList = 26,         // value = list kind
  kVIPInfo = 27,           // the answer whole: VipInfo
  kOnlineAward = 28,       // Flag
  kOrderList = 29,         // value = chart kind
  kStoreItem = 30,         // the answer whole: StoreAdditions
  kSignItem = 31,          // the answer whole
  kGamePacksDone = 34,     // updater, a game's packs: value = packs done, PackCount (-1 failed)
  kGamePackProgress = 35,  // updater, a game's packs: value = bytes this step, PackProgress
  kSpreaderAward = 36,     // value = result: SpreaderAward
  kMailAward = 38,         // the answer whole (44 bytes): MailAward
  kMailDeleted = 39,       // the answer whole: MailId
  kDeleteAllMail = 40,     // the answer whole: MailId
  kNotifyMail = 41,        // no payload
  kTicketDraw = 42,        // the answer whole: TicketDraw
  kTicketInfo = 43,        // the answer whole (46 bytes): TicketInfo
  kBetTicket = 44,         // the answer whole (4 bytes): BetResult
  kTicketHistory = 45,     // value = entries held before: TicketHistory
  kTicketBetRecord = 46,   // the answer whole
  kGoldRate = 47,          // the answer whole: GoldRate
  kTicketCurBetRecord = 48,  // the answer whole (1016 bytes)
};

// "customAssets" (updater, the slot-game pack)
enum class CustomAssets : int {
  kSlotPackReady = 228,  // PackCount when packs were fetched; none when there was nothing to do
};

// "ongamesinkupdate"
enum class GameSinkUpdate : int {
  kKernelClosed = 4,  // game engine base: no payload
  kInsureResult = 14,  // room sink: value = success; TextBlock (then LobbyMission kSaveScore, the same bytes)
  kWaitDistribute = 17,  // a game engine: value = shown (not 0) or hidden, no payload
  kFaceReady = 18,    // head-icon store: UserId
  kOnlineAward = 19,  // room sink: the award was granted; no payload
  kStoreInfo = 20,    // room sink: the 5/108 body whole, StoreAdditions
  kOrderResult = 15,  // a game engine: value 0 ordered, -1 refused; OrderResult
  kPayResult = 16,    // a game engine: value = result code; Line, kOrderPayloadSize bytes
  kGoldRate = 21,     // lobby sink with no lobby on screen: the answer whole, GoldRate
};

// "ongameroom": the room sink and its table frame unless noted
enum class GameRoom : int {
  kLogonFinish = 0,    // value = kind id, no payload
  kLogonFailure = 1,   // value = error code; Line in traditional characters, <= kLogonFailureTextSize
  kKernelReady = 3,    // game engine base: no payload
  kSocketShut = 5,     // value = shut reason, no payload
  kLinkFailed = 6,     // value = error code, no payload
  kSystemMessage = 7,  // value = message type; Line, <= kSystemTextSize
  kUpdateNotify = 8,   // value = the must-update byte, no payload
  kTablesRebuilt = 9,  // table frame: value = server id, no payload
  kTableChanged = 10,  // table frame: value = table (0 for the wait-distribute flag), no payload
  kValidateSMS = 12,   // value = kValidateSMSValue, no payload
};
constexpr long long kValidateSMSValue = 17;

// "lobbychat_service": the answers whole.
enum class LobbyChatService : int {
  kGroupChat = 1,
  kPrivateChat = 2,
  kAddFriend = 3,
  kDeleteFriend = 4,
  kNotifyMessage = 9,
  kCreateGroup = 10,
  kCreateGroupFail = 11,
  kJoinGroup = 12,
  kJoinGroupFail = 13,
  kGroupList = 14,
  kAddGroupRequest = 15,
  kGroupNotify = 16,
};

// "Recharge_PayCallback" (Java bridge)
enum class PayCallback : int {
  kResult = 1,  // value = the payment result, PayCode
};

// "SlotGameNotification", "SlotGameEnterNotification", "SlotGameExitNotification"
enum class SlotGame : int {
  kOperateScore = 51,  // value = the new score
  kEntered = 49,       // the answer whole
  kLeft = 50,          // the answer whole
};

// "getSMSCodeResult"
enum class SMSCodeResult : int {
  kResult = 3,  // value = result code, TextBlock
};

// ---- payloads ----

// A describe text: kTextBlockSize bytes, the UTF-8 text zero-filled, always terminated.
constexpr unsigned kTextBlockSize = 384;
// The longest Line of a few notices, terminator included.
constexpr unsigned kLogonFailureTextSize = 260;
constexpr unsigned kSystemTextSize = 1024;
constexpr unsigned kTrumpetLineSize = 3168;

struct TextBlock {
  std::string text;
  bool read(zg::WireReader& in);
};

// A text ended by a zero byte, as long as the payload.
struct Line {
  std::string text;
  bool read(zg::WireReader& in);
};

// Packs of a run: the count the run had (PackCount, with value = packs done), or the
// total bytes of the pack that reported (PackProgress, with value = bytes this step).
struct PackCount {
  int32_t count = 0;
  bool read(zg::WireReader& in);
};
struct PackProgress {
  uint32_t total = 0;
  bool read(zg::WireReader& in);
};

// The app-package download: status (a DOWNINFO_ state of app/DownloadSink.h), the game
// kind, percent done.
struct AppProgress {
  static constexpr int kType = 1;
  static constexpr unsigned kSize = 7;
  uint8_t status = 0;
  uint16_t kind = 0;
  float percent = 0;
  bool read(zg::WireReader& in);
};

struct UserFound {
  uint32_t userId = 0;
  std::string nickName;
  bool read(zg::WireReader& in);
};

struct Exchange {
  uint16_t value = 0;
  bool read(zg::WireReader& in);
};

// kOrderPayloadSize bytes. Ordered: channel total, amount, order id; refused: the error
// code and its text.
constexpr unsigned kOrderPayloadSize = 512;
struct OrderResult {
  bool ordered = false;  // from the notice's value (0)
  uint16_t channelTotal = 0;
  uint32_t amount = 0;
  std::string orderId;
  uint32_t errorCode = 0;
  std::string text;
  explicit OrderResult(long long value = 0) : ordered(value == 0) {}
  bool read(zg::WireReader& in);
  // The payload of an order answer (the lobby's and a game's): ordered when the code is 0
  // with a channel total, an amount and an order id; the id and the text are cut so that
  // each ends terminated inside the payload. Returns whether it is the ordered form.
  static bool build(int errorCode, uint16_t channelTotal, uint32_t amount, const char* orderId,
                    const char16_t* text, char (&payload)[kOrderPayloadSize]);
};

// kOrderPayloadSize bytes. Paid (value 0): the score type, the score and the text;
// otherwise the text alone.
struct PayResult {
  bool paid = false;  // from the notice's value (0)
  uint8_t scoreType = 0;
  int64_t score = 0;
  std::string text;
  explicit PayResult(long long value = 0) : paid(value == 0) {}
  bool read(zg::WireReader& in);
};

struct Flag {
  bool on = false;
  bool read(zg::WireReader& in);
};

struct SpreaderAward {
  int32_t award = 0;
  bool read(zg::WireReader& in);
};

// How many entries the server's history answer said it had.
struct TicketHistory {
  uint32_t count = 0;
  bool read(zg::WireReader& in);
};

struct UserId {
  uint32_t userId = 0;
  bool read(zg::WireReader& in);
};

struct PayCode {
  int32_t code = 0;
  bool read(zg::WireReader& in);
};

// ---- server answers passed on whole: the fields the lobby reads ----

struct VipInfo {
  uint16_t level = 0;
  int32_t chargeTotal = 0;
  int32_t limitMoney = 0;
  uint8_t value = 0;
  bool read(zg::WireReader& in);
};

// The bonus of each of the store's price entries.
struct StoreAdditions {
  static constexpr int kEntries = 7;
  int32_t addition[kEntries] = {};
  bool read(zg::WireReader& in);
};

struct MailAward {
  int32_t mailId = 0;
  int32_t kind = 0;
  int32_t amount = 0;
  bool read(zg::WireReader& in);
};

struct MailId {
  int32_t mailId = 0;
  bool read(zg::WireReader& in);
};

constexpr int kDrawDigits = 6;
struct TicketDraw {
  int64_t issue = 0;
  uint8_t digits[kDrawDigits] = {};
  bool read(zg::WireReader& in);
};

struct TicketInfo {
  static constexpr int kStars = 5;
  int64_t issue = 0;  // the current one
  uint8_t digits[kDrawDigits] = {};
  int32_t secondsLeft = 0;
  int32_t starAwards[kStars] = {};
  bool read(zg::WireReader& in);
};

// 0: the bet was taken.
struct BetResult {
  int32_t result = 0;
  bool read(zg::WireReader& in);
};

struct GoldRate {
  int32_t rate = 0;
  bool read(zg::WireReader& in);
};

// ---- posting ----

// Posts one notice with a copy of the payload; any thread.
void post(const char* name, int type, long long value = 0, const void* data = nullptr, unsigned size = 0);
template <class Type>
void post(const char* name, Type type, long long value = 0, const void* data = nullptr, unsigned size = 0) {
  post(name, static_cast<int>(type), value, data, size);
}

}  // namespace notice
