// The read side of the room connection: one answer table per main command, each row
// carrying the answer's size rule beside its handler. A body that breaks its rule, or that
// its handler reads past, is refused, and the socket closes the connection with reason 4.
// Handlers run on the socket thread under the room lock.
#include <string>

#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "net/AnswerTable.h"
#include "net/WireReader.h"
#include "net/XZelm.h"

namespace {

// Recursive, because a handler can reach a room method that locks again on the same thread:
// OnSocketSubUserEnter calls OnUserFaceUpdate. A plain mutex would deadlock there.
typedef std::lock_guard<std::recursive_mutex> Guard;

constexpr WORD USER_RULE_SIZE = 13;

// Hands the change to ModifyUserInfo as a callback. With no global user object the change is
// dropped, and the handler goes on to tell the sink.
template <typename Fn>
void ModifyLogonUser(Fn&& fn) {
  if (CGlobalUserInfo::m_pGlobalUserInfo) CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(fn);
}

DWORD LogonAgencyID() {
  return CGlobalUserInfo::m_pGlobalUserInfo ? CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().dwAgencyID : 0;
}

}  // namespace

// Friend of the room: handlers reach its sinks, its state and its senders.
struct RoomAnswers {
  // The function in a row returns false to refuse the body, which closes the connection, so a
  // handler that merely has nothing to do must return true.
  typedef zg::AnswerRow<GameServerItem> Row;
  struct Main {
    WORD wMainCmdID;
    const Row* rows;
    size_t count;
  };

  static bool Accept(GameServerItem&, zg::WireReader&) { return true; }

  // ---- main 1: log-on ----

  static bool LogonSuccess(GameServerItem& room, zg::WireReader& in) {
    room.m_dwUserRight = in.u32();
    room.m_dwMasterRight = in.u32();
    room.m_cbServiceStatus = ServiceStatus_RecvInfo;
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnGameLogonSuccess(0, u"登录成功");
    return true;
  }

  static bool LogonFailure(GameServerItem& room, zg::WireReader& in) {
    room.m_pITCPSocket->CloseSocket(false);
    room.m_cbServiceStatus = ServiceStatus_NetworkDown;
    const WORD code = in.u16();
    // The text starts at byte 4, not straight after the two-byte code, so bytes 2 and 3 go unread.
    const std::u16string text = in.textAt(4);
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnGameLogonFailure(code, text.c_str());
    return true;
  }

  static bool ValidateSMS(GameServerItem& room, zg::WireReader&) {
    // The sink's answer becomes the handler's: false refuses the message and ends the connection.
    // Without a sink the message is accepted.
    return !room.m_pIGameServerItemSink || room.m_pIGameServerItemSink->OnValidateSMSCode();
  }

  static bool LogonFinish(GameServerItem& room, zg::WireReader&) {
    room.m_cbServiceStatus = ServiceStatus_ServiceIng;
    if (!(room.m_dwUserRight & UR_NO_USER_RULE)) {
      BYTE rule[USER_RULE_SIZE] = {};
      room.m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_USER_RULE, rule, sizeof(rule));
    }
    if (room.m_pIGameServerItemSink)
      room.m_pIGameServerItemSink->OnGameLogonFinish(room.m_pGameServer ? room.m_pGameServer->wKindID : 0,
                                                     u"登录完成");
    // A visit that resumes a running game.
    IClientUserItem* own = room.m_pIMySelfUserItem;
    // The game client is started here only if the own user already has a table. When that fails
    // the connection is given up, but the log-on message itself still counts as accepted.
    if (own && own->GetTableID() != INVALID_TABLE && !room.StartGameClient()) {
      room.m_pITCPSocket->CloseSocket(true);
      room.m_cbServiceStatus = ServiceStatus_NetworkDown;
    }
    return true;
  }

  // Always refused: the room closes for the update.
  static bool UpdateNotify(GameServerItem& room, zg::WireReader& in) {
    room.m_pITCPSocket->CloseSocket(false);
    // Needs 15 bytes although three are read; a shorter body closes the room without telling the
    // sink.
    if (in.size() >= 15 && room.m_pIGameServerItemSink) {
      const BYTE value = in.u8();
      const BYTE must = in.u8();
      const BYTE advise = in.u8();
      room.m_pIGameServerItemSink->OnUpdateNotify(value, must, advise);
    }
    // False refuses the message whatever its size, even after the sink has been given the values.
    return false;
  }

  static const Row kLogon[];

  // ---- main 2: configuration ----

  static bool ConfigServer(GameServerItem& room, zg::WireReader& in) {
    // The reads take 2 + 2 + 2 + 4 = 10 bytes, as AtLeast(10) demands. Table and chair counts go
    // straight to the table frame; type and rule stay in the room, where TableStatus,
    // EfficacyTableRule and OnUserItemUpdate read them later.
    const WORD tables = in.u16();
    const WORD chairs = in.u16();
    room.m_wServerType = in.u16();
    room.m_dwServerRule = in.u32();
    if (room.m_pITableFrame)
      room.m_pITableFrame->ConfigTableFrame(tables, chairs, room.m_dwServerRule, room.m_wServerType,
                                            room.m_pGameServer ? room.m_pGameServer->wServerID : 0);
    return true;
  }

  static bool ConfigFinish(GameServerItem& room, zg::WireReader&) {
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnConfigFinish();
    return true;
  }

  static bool ConfigUserRight(GameServerItem& room, zg::WireReader& in) {
    room.m_dwUserRight = in.u32();
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnConfigUserRight(room.m_dwUserRight);
    if (room.m_pIClientKernel->IsServiceStatus()) room.m_pIClientKernel->OnGameUserRight(room.m_dwUserRight);
    return true;
  }

  static const Row kConfig[];

  // ---- main 3: users ----

  template <bool (GameServerItem::*Handler)(zg::WireReader&)>
  static bool User(GameServerItem& room, zg::WireReader& in) {
    // Adapter from a GameServerItem member to the plain function that a row needs. The member is a
    // template argument, so no state has to be carried with the pointer.
    return (room.*Handler)(in);
  }

  static bool PassOn(GameServerItem& room, zg::WireReader& in) {
    // The body goes on undecoded, and the sink's result decides whether it is refused. The cast to
    // WORD loses nothing, since the size arrived as a WORD in OnEventTCPSocketRead.
    return !room.m_pIGameServerItemSink ||
           room.m_pIGameServerItemSink->OnEventTCPSocketRead(MDM_GR_USER, SUB_GR_USER_PASS_ON,
                                                              const_cast<uint8_t*>(in.data()),
                                                              static_cast<WORD>(in.size()));
  }

  static bool PropertyFailure(GameServerItem& room, zg::WireReader& in) {
    // Each field only when the body holds it.
    in.skip(2);
    // The table sets no minimum size, so the code is read only if four bytes are left after the
    // first two. A 5-byte body leaves three, and the code stays 0.
    const DWORD code = in.canRead(4) ? in.u32() : 0;
    const std::u16string text = in.textAt(6);
    if (room.m_pIGameServerItemSink)
      room.m_pIGameServerItemSink->OnSystemMessage(code == 1 ? 34 : SMT_PLAYER_TEXT, text.c_str());
    return true;
  }

  static const Row kUser[];

  // ---- main 4: table status ----

  static bool TableInfo(GameServerItem& room, zg::WireReader& in) {
    const WORD count = in.u16();
    for (WORD table = 0; table < count; ++table) {
      const BYTE locked = in.u8();
      const BYTE playing = in.u8();
      // A table's number is its position in the list, not a field of the body. Here a flag counts
      // only if its byte is 1, while TableStatus takes a nonzero byte.
      if (room.m_pITableFrame) room.m_pITableFrame->SetTableStatus(table, playing == 1, locked == 1);
    }
    return true;
  }

  static bool TableStatus(GameServerItem& room, zg::WireReader& in) {
    const WORD table = in.u16();
    const BYTE locked = in.u8();
    const BYTE playing = in.u8();
    if (!room.m_pITableFrame) return true;
    room.m_pITableFrame->SetTableStatus(table, playing != 0, locked != 0);
    IClientUserItem* own = room.m_pIMySelfUserItem;
    // When the own table starts to play and the server rule asks for it, the overload without a
    // table number is called with false; OnSocketSubWaitDistribute calls that same overload with
    // true.
    if (playing != 0 && own && own->GetTableID() == table && (room.m_dwServerRule & SR_CLEAR_ON_OWN_START))
      room.m_pITableFrame->SetTableStatus(false);
    return true;
  }

  static const Row kStatus[];

  // ---- main 5: bank and services ----

  static bool InsureInfo(GameServerItem& room, zg::WireReader& in) {
    // The reads add up to 1 + 2 + 2 + 2 + 2 + 4 x 8 = 41 bytes, the least that MoreThan(40) lets
    // through. The numbers in the field names are byte offsets: wValue7 is read after 1 + 2 + 2 +
    // 2 bytes, lValue33 after 9 + 3 x 8.
    tagUserInsureInfo info{};
    info.cbValue0 = in.u8();
    info.wValue1 = in.u16();
    info.wValue3 = in.u16();
    in.skip(2);
    info.wValue7 = in.u16();
    info.lUserScore = in.i64();
    info.lUserInsure = in.i64();
    info.lUserCheck = in.i64();
    info.lValue33 = in.i64();
    // The kept balances change before the sink is called, so a sink that reads the global user
    // data gets the new amounts.
    ModifyLogonUser([&](tagGlobalUserInfo& u) {
      u.UserData.lUserScore = info.lUserScore;
      u.UserData.lUserInsure = info.lUserInsure;
      u.UserData.lSecondInsure = info.lUserCheck;
    });
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnInsureInfo(info);
    return true;
  }

  static bool InsureSuccess(GameServerItem& room, zg::WireReader& in) {
    in.skip(1);
    const SCORE score = in.i64();
    const SCORE insure = in.i64();
    const std::u16string text = in.text();
    ModifyLogonUser([&](tagGlobalUserInfo& u) {
      u.UserData.lUserScore = score;
      u.UserData.lUserInsure = insure;
    });
    if (room.m_pIGameServerItemSink)
      room.m_pIGameServerItemSink->OnInsureSuccess(static_cast<WORD>(insure), static_cast<WORD>(score), text.c_str());
    return true;
  }

  static bool InsureFailure(GameServerItem& room, zg::WireReader& in) {
    in.skip(1);
    const WORD code = in.u16();
    const std::u16string text = in.textAt(5);
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnInsureFailure(code, text.c_str());
    return true;
  }

  static bool TransferUserInfo(GameServerItem& room, zg::WireReader& in) {
    in.skip(1);
    const DWORD user = in.u32();
    TCHAR nick[32];
    in.tchars(nick, 32);
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnInsureTransferUserInfo(user, nick);
    return true;
  }

  static bool ExchangeResult(GameServerItem& room, zg::WireReader& in) {
    const DWORD result = in.u32();
    const DWORD value = in.u32();
    const SCORE insure = in.i64();
    const SCORE check = in.i64();
    const std::u16string text = in.text();
    // Result 0 is the one case in which the balances are taken over; with another result the sink
    // is told, but the global user data stays as it was.
    if (result == 0) {
      ModifyLogonUser([&](tagGlobalUserInfo& u) {
        u.UserData.lUserInsure = insure;
        u.UserData.lSecondInsure = check;
      });
    }
    if (room.m_pIGameServerItemSink)
      room.m_pIGameServerItemSink->OnInsureExchangeResult(result, value, static_cast<WORD>(insure),
                                                          static_cast<WORD>(check), text.c_str());
    return true;
  }

  static bool OnlineAward(GameServerItem& room, zg::WireReader& in) {
    const BYTE result = in.u8();
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnGetOnlineAwardResult(result);
    return true;
  }

  static bool VipInfo(GameServerItem& room, zg::WireReader& in) {
    // The sink gets the raw body, so the size rule in kInsure is what it can rely on: exactly 13
    // bytes here, at least 28 for StoreInfo.
    if (room.m_pIGameServerItemSink)
      room.m_pIGameServerItemSink->OnVipInfoResult(const_cast<uint8_t*>(in.data()), static_cast<WORD>(in.size()));
    return true;
  }

  static bool StoreInfo(GameServerItem& room, zg::WireReader& in) {
    if (room.m_pIGameServerItemSink)
      room.m_pIGameServerItemSink->OnStoreInfoResult(const_cast<uint8_t*>(in.data()), static_cast<WORD>(in.size()));
    return true;
  }

  static const Row kInsure[];

  // ---- main 7: matches ----

  static bool MatchEcho(GameServerItem& room, zg::WireReader& in) {
    room.SendData(MDM_GR_MATCH, SUB_GR_MATCH_ECHO, const_cast<uint8_t*>(in.data()), static_cast<WORD>(in.size()));
    return true;
  }

  static bool MatchMessage(GameServerItem& room, zg::WireReader& in) {
    // Serves the sub-commands 401, 409 and 411 alike. The sink is given SUB_GR_MATCH_411 in each
    // case, so it cannot tell them apart by number; its false refuses the message.
    return !room.m_pIClientKernelSink ||
           room.m_pIClientKernelSink->OnEventMatchMessage(SUB_GR_MATCH_411, const_cast<uint8_t*>(in.data()),
                                                          static_cast<WORD>(in.size()));
  }

  static const Row kMatch[];

  // ---- main 8: rankings ----

  static bool OrderList(GameServerItem& room, zg::WireReader& in) {
    in.skip(1);
    WORD count = in.u8();
    // Only as many records as the body holds.
    const WORD held = static_cast<WORD>(in.remaining() / ORDER_RECORD_SIZE);
    if (count > held) count = held;
    IGameServerItemSink* sink = room.m_pIGameServerItemSink;
    if (!sink) return true;
    // The index starts at 0 and is the position in this list. OnRankingFinish follows even when
    // there was no record, so the sink learns that the list has ended.
    for (WORD i = 0; i < count; ++i) sink->OnRankingResult(i, in.view(ORDER_RECORD_SIZE));
    sink->OnRankingFinish();
    return true;
  }

  static const Row kOrder[];

  // ---- main 9: payments ----

  static bool PayAnswer(GameServerItem& room, zg::WireReader& in, bool order) {
    IClientKernelSink* engine = room.m_pIClientKernelSink;
    XZelm::xmessage message;
    // A body that does not decode is reported to the engine with code -1 but accepted, so the
    // connection stays. The parameter order has not been looked at yet, so a payment answer is
    // reported through OnApplyOrderResult here too.
    if (!message.decode(in.data(), in.size())) {
      if (engine) engine->OnApplyOrderResult(-1, 0, 0, "", u"数据校验错误。");
      return true;
    }
    if (order) {
      if (engine)
        engine->OnApplyOrderResult(message.get_int32("errc", 0), message.get_uint16("cTal", 0),
                                   message.get_uint32("amot", 0), message.get_charptr("oid", ""),
                                   message.get_wcharptr("Desc", u""));
      return true;
    }
    // The value is signed. A negative one works as a subtraction through unsigned wrap-around: -5
    // becomes 4294967291, and 100 plus that gives 95 in 32 bits.
    const int32_t added = message.get_int32("orat", 0);
    ModifyLogonUser([&](tagGlobalUserInfo& u) { u.UserData.dwDescribe21 += static_cast<DWORD>(added); });
    if (engine)
      engine->OnPayResult(message.get_int32("errc", 0), message.get_uint8("st", 0),
                          static_cast<uint64_t>(message.get_int64("pays", 0)), message.get_wcharptr("Desc", u""));
    return true;
  }
  static bool OrderResult(GameServerItem& room, zg::WireReader& in) { return PayAnswer(room, in, true); }
  static bool PaymentResult(GameServerItem& room, zg::WireReader& in) { return PayAnswer(room, in, false); }

  static const Row kPay[];

  // ---- main 1000: system messages ----

  static void CloseOnType(GameServerItem& room, WORD type) {
    // The type is a set of bits, so one message can carry text and close things as well. Either of
    // these two bits brings down socket, game client and status together.
    if (type & (SMT_CLOSE_ROOM | SMT_CLOSE_LINK)) {
      room.m_pITCPSocket->CloseSocket(false);
      room.CloseGameClient();
      room.m_cbServiceStatus = ServiceStatus_NetworkDown;
    }
    if (type & SMT_CLOSE_GAME) room.CloseGameClient();
  }

  static bool SystemMessage(GameServerItem& room, zg::WireReader& in) {
    const WORD type = in.u16();
    const WORD length = in.u16();
    CloseOnType(room, type);
    const std::u16string message = in.text(length);
    if (room.m_pIGameServerItemSink) room.m_pIGameServerItemSink->OnSystemMessage(type, message.c_str());
    return true;
  }

  static bool ActionMessage(GameServerItem& room, zg::WireReader& in) {
    const WORD type = in.u16();
    const WORD length = in.u16();
    CloseOnType(room, type);
    const DWORD value = in.u32();
    const std::u16string message = in.text(length);
    // The text is passed twice, the second time as data with its size in bytes, terminator
    // included: three characters give 2 x (3 + 1) = 8.
    if (room.m_pIGameServerItemSink)
      room.m_pIGameServerItemSink->OnActionMessage(type, value, message.c_str(), message.c_str(),
                                                   static_cast<WORD>(2 * (message.size() + 1)));
    return true;
  }

  static const Row kSystem[];

  static const Main kMains[];

  static const Main* FindMain(WORD main);
};

using zg::AtLeast;
using zg::Between;
using zg::Exactly;
using zg::MoreThan;

// A handler that is made to read more needs a higher minimum in its row too. Otherwise a short
// body is refused only after the handler has run and perhaps changed the room.
const RoomAnswers::Row RoomAnswers::kLogon[] = {
    {SUB_GR_LOGON_SUCCESS, AtLeast(8), LogonSuccess},
    {SUB_GR_LOGON_FAILURE, Between(4, 260), LogonFailure},
    {SUB_GR_VALIDATE_SMS, zg::Any(), ValidateSMS},
    {SUB_GR_LOGON_FINISH, zg::Any(), LogonFinish},
    {SUB_GR_UPDATE_NOTIFY, zg::Any(), UpdateNotify},  // reads its values from 15 bytes on
};

const RoomAnswers::Row RoomAnswers::kConfig[] = {
    {SUB_GR_CONFIG_SERVER, AtLeast(10), ConfigServer},
    {SUB_GR_CONFIG_FINISH, zg::Any(), ConfigFinish},
    {SUB_GR_CONFIG_USER_RIGHT, AtLeast(4), ConfigUserRight},
};

const RoomAnswers::Row RoomAnswers::kUser[] = {
    {SUB_GR_USER_INVITE, Exactly(6), User<&GameServerItem::OnSocketSubUserInvite>},
    {SUB_GR_USER_WAIT_DISTRIBUTE, zg::Any(), User<&GameServerItem::OnSocketSubWaitDistribute>},
    {SUB_GR_USER_ENTER, AtLeast(USER_ENTER_HEAD_SIZE), User<&GameServerItem::OnSocketSubUserEnter>},
    {SUB_GR_USER_SCORE, AtLeast(16), User<&GameServerItem::OnSocketSubUserScore>},
    {SUB_GR_USER_STATUS, AtLeast(9), User<&GameServerItem::OnSocketSubUserStatus>},
    {SUB_GR_REQUEST_FAILURE, AtLeast(5), User<&GameServerItem::OnSocketSubRequestFailure>},
    {SUB_GR_USER_PASS_ON, zg::Any(), PassOn},
    {SUB_GR_PROPERTY_SUCCESS, Exactly(13), Accept},
    {SUB_GR_PROPERTY_FAILURE, zg::Any(), PropertyFailure},
    {SUB_GR_USER_TRUMPET, zg::Any(), User<&GameServerItem::OnSocketSubUserTrumpet>},  // other than 334: ignored
};

const RoomAnswers::Row RoomAnswers::kStatus[] = {
    {SUB_GR_TABLE_INFO, zg::CountedExactly(0, 2, 2), TableInfo},  // 2 + 2 x count
    {SUB_GR_TABLE_STATUS, Exactly(4), TableStatus},
};

const RoomAnswers::Row RoomAnswers::kInsure[] = {
    {SUB_GR_USER_INSURE_INFO, MoreThan(40), InsureInfo},
    {SUB_GR_USER_INSURE_SUCCESS, MoreThan(16), InsureSuccess},
    {SUB_GR_USER_INSURE_FAILURE, MoreThan(4), InsureFailure},
    {SUB_GR_USER_TRANSFER_USER_INFO, MoreThan(68), TransferUserInfo},
    {SUB_GR_USER_EXCHANGE_RESULT, MoreThan(23), ExchangeResult},
    {SUB_GR_ONLINE_AWARD_RESULT, Exactly(1), OnlineAward},
    {SUB_GR_VIP_INFO_RESULT, Exactly(13), VipInfo},
    {SUB_GR_STORE_INFO_RESULT, AtLeast(28), StoreInfo},
};

const RoomAnswers::Row RoomAnswers::kMatch[] = {
    {SUB_GR_MATCH_ECHO, zg::Any(), MatchEcho},
    {SUB_GR_MATCH_401, zg::Any(), MatchMessage},
    {SUB_GR_MATCH_409, zg::Any(), MatchMessage},
    {SUB_GR_MATCH_411, zg::Any(), MatchMessage},
};

const RoomAnswers::Row RoomAnswers::kOrder[] = {
    {SUB_GR_ORDER_LIST, AtLeast(2), OrderList},
};

const RoomAnswers::Row RoomAnswers::kPay[] = {
    {SUB_GR_APPLY_ORDER_RESULT, zg::Any(), OrderResult},  // XZelm
    {SUB_GR_PAYMENT_RESULT, zg::Any(), PaymentResult},    // XZelm
};

// The length is the word at byte 2 and counts two-byte characters: 5 means a system message of 14
// bytes. Length 0 would give 4 bytes, which atLeast(5) refuses.
const RoomAnswers::Row RoomAnswers::kSystem[] = {
    // 4 + 2 x length bytes, some text; 8 + 2 x length at least, likewise.
    {SUB_CM_SYSTEM_MESSAGE, zg::CountedExactly(2, 4, 2).atLeast(5), SystemMessage},
    {SUB_CM_ACTION_MESSAGE, zg::CountedAtLeast(2, 8, 2).atLeast(9), ActionMessage},
};

#define ZG_MAIN(main, table) {main, RoomAnswers::table, sizeof(RoomAnswers::table) / sizeof(RoomAnswers::table[0])}
// Stands after the row tables, because sizeof needs their finished array types; inside the struct
// they are declared without a length. A main command added here is no longer passed to the sink by
// OnEventTCPSocketRead.
const RoomAnswers::Main RoomAnswers::kMains[] = {
    ZG_MAIN(MDM_GR_LOGON, kLogon),   ZG_MAIN(MDM_GR_CONFIG, kConfig), ZG_MAIN(MDM_GR_USER, kUser),
    ZG_MAIN(MDM_GR_STATUS, kStatus), ZG_MAIN(MDM_GR_INSURE, kInsure), ZG_MAIN(MDM_GR_MATCH, kMatch),
    ZG_MAIN(MDM_GR_ORDER, kOrder),   ZG_MAIN(MDM_GR_PAY, kPay),       ZG_MAIN(MDM_CM_SYSTEM, kSystem),
};
#undef ZG_MAIN

const RoomAnswers::Main* RoomAnswers::FindMain(WORD main) {
  for (const Main& m : kMains)
    if (m.wMainCmdID == main) return &m;
  return nullptr;
}

namespace {
// Frame and game messages, whatever their sub-command; the kernel and the game read them.
constexpr zg::SizeRule kGameMessageRule = zg::AtMost(GAME_MESSAGE_LIMIT);
}  // namespace

// Tests a size against the same tables without running a handler. True means that no size rule is
// broken, not that the message will be accepted: UpdateNotify has the rule Any and still refuses.
bool RoomAnswerSizeOk(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize) {
  if (wMainCmdID == MDM_GF_FRAME || wMainCmdID == MDM_GF_GAME) return kGameMessageRule.Holds(pData, wDataSize);
  const RoomAnswers::Main* main = RoomAnswers::FindMain(wMainCmdID);
  const RoomAnswers::Row* row = main ? zg::FindAnswerRow(main->rows, main->count, wSubCmdID) : nullptr;
  return !row || row->rule.Holds(pData, wDataSize);
}

bool GameServerItem::OnEventTCPSocketRead(WORD, TCP_Command Command, void* pData, WORD wDataSize) {
  Guard guard(m_ServiceLock);
  const WORD main = Command.wMainCmdID;
  const WORD sub = Command.wSubCmdID;
  if (main == MDM_GF_FRAME || main == MDM_GF_GAME) {
    // Tested before the kernel's status, so an oversized game message is refused even while no
    // game is being served.
    if (!kGameMessageRule.Holds(pData, wDataSize)) return false;
    // Game messages that arrive while the kernel is not serving are dropped but accepted, as false
    // would close the connection.
    if (!m_pIClientKernel->IsServiceStatus()) return true;
    return m_pIClientKernel->OnEventTCPSocketRead(main, sub, pData, wDataSize);
  }
  if (main == MDM_GR_MANAGE) return true;
  // kUnknownAccepted keeps the connection open for a sub-command that has no row under a known
  // main command.
  if (const RoomAnswers::Main* table = RoomAnswers::FindMain(main))
    return zg::DispatchAnswer(*this, table->rows, table->count, sub, pData, wDataSize, zg::kUnknownAccepted);
  return !m_pIGameServerItemSink || m_pIGameServerItemSink->OnEventTCPSocketRead(main, sub, pData, wDataSize);
}

bool GameServerItem::OnSocketSubUserTrumpet(zg::WireReader& in) {
  UserTrumpet trumpet;
  // A trumpet that cannot be read, or that does not reach this user's agency, is ignored;
  // returning true keeps the connection.
  if (!ReadUserTrumpet(in.data(), static_cast<WORD>(in.size()), trumpet)) return true;
  if (!trumpet.Reaches(LogonAgencyID())) return true;
  if (m_pIGameServerItemSink) trumpet.Deliver(*m_pIGameServerItemSink);
  // The serving kernel gets the raw body, not the decoded trumpet, and its result is dropped, so
  // it cannot close the connection.
  if (m_pIClientKernel->IsServiceStatus())
    m_pIClientKernel->OnEventTCPSocketRead(MDM_GR_USER, SUB_GR_USER_TRUMPET, const_cast<uint8_t*>(in.data()),
                                           static_cast<WORD>(in.size()));
  return true;
}
