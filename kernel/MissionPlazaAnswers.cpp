// The read side of the plaza connection: one answer table per main command, each row
// carrying the answer's size rule beside its handler. A body that breaks its rule, or that
// a handler reads past, is refused (false), which makes the socket close the connection
// with reason 4; every read goes through the body's zg::WireReader.
#include <cstring>
#include <string>
#include <vector>

#include "kernel/GameListData.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/KernelText.h"
#include "kernel/MissionPlaza.h"
#include "kernel/PacketHelper.h"
#include "kernel/PlazaMessages.h"
#include "kernel/ServerListMessage.h"
#include "net/LvLog.h"
#include "net/AnswerTable.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"
#include "net/XZelmRecords.h"

namespace {

using zg::Any;
using zg::AtLeast;
using zg::Between;
using zg::Exactly;
using zg::MultipleOf;

// Runs fn inside the user's ModifyUserInfo, with the reader handed through so the wire values go
// straight into the user data. Without a user block fn does not run and the reader stays where it
// was, so callers that need something later in the body must find it by offset, not by position.
void ModifyUser(void (*fn)(tagGlobalUserInfo&, zg::WireReader&), zg::WireReader& in) {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  if (!user) return;
  user->ModifyUserInfo([&](tagGlobalUserInfo& info) { fn(info, in); });
}

}  // namespace

// Friend of the mission: handlers reach its sink, its store and its senders.
struct PlazaAnswers {
  // Each handler takes the mission and a reader over the body; false refuses the answer, so a
  // handler that merely has nothing to do with a body must still return true.
  typedef zg::AnswerRow<CMissionPlaza> Row;

  // ---- main 3: user service ----

  static bool BindPhoneResult(CMissionPlaza& plaza, zg::WireReader& in) {
    CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    const DWORD uid = in.u32();
    // An answer for another user id, or one that arrives with no user block, is dropped but
    // accepted, so the connection stays open. The sink is not told in that case.
    if (!user || uid != user->GetUserID()) return true;
    const DWORD result = in.u32();
    const WORD bind = in.u16();
    TCHAR phone[12];
    in.tchars(phone, 12);
    // Zero means success. On any other result the stored binding stays as it was, and only the
    // message below reaches the sink.
    if (result == 0) {
      user->ModifyUserInfo([&](tagGlobalUserInfo& info) {
        info.UserData.wBindPhone = bind;
        // An answer without a phone number keeps the number already stored, while the bind word is
        // taken on every success.
        if (phone[0] != 0) zg::CopyTextField(info.IndividualUserData.szMobilePhone, phone);
      });
    }
    // The message follows the fixed part and is found by its offset from the start of the body. It
    // is then converted in place in the string's own buffer; for an empty message that is a
    // pointer to the terminator.
    std::u16string message = in.textAt(sizeof(CMD_GP_BindPhoneResult));
    TCharJt2Ft(&message[0]);
    char utf8[512];
    TChar2Utf8(message.c_str(), utf8, sizeof(utf8));
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnBindPhoneResult(utf8);
    return true;
  }

  // Answers the sink takes whole.
  template <bool (IGamePlazaSink::*Call)(const void*, WORD)>
  static bool Whole(CMissionPlaza& plaza, zg::WireReader& in) {
    // The narrowing to WORD loses nothing, since the body's length arrived as a WORD. The pointer
    // refers to the received body, so a sink that wants the bytes after the call has to copy them.
    // The sink's own result is ignored.
    if (IGamePlazaSink* sink = plaza.Sink()) (sink->*Call)(in.data(), static_cast<WORD>(in.size()));
    return true;
  }
  // The same, with a bank query sent first (the answer moved money).
  template <bool (IGamePlazaSink::*Call)(const void*, WORD)>
  static bool QueryThenWhole(CMissionPlaza& plaza, zg::WireReader& in) {
    // The query's result is ignored: a query that could not be sent does not refuse the answer,
    // and the sink is still called.
    plaza.QueryInsureInfo();
    return Whole<Call>(plaza, in);
  }
  // The same, with the bank query sent after the sink call.
  template <bool (IGamePlazaSink::*Call)(const void*, WORD)>
  static bool WholeThenQuery(CMissionPlaza& plaza, zg::WireReader& in) {
    // The sink runs before the query goes out, so during its call the stored balances are still
    // those from before this answer.
    Whole<Call>(plaza, in);
    plaza.QueryInsureInfo();
    return true;
  }

  // The row allows 4 to 260 bytes: a 4-byte code, then at most 256 bytes of text, which is 128
  // two-byte units. The text is a local string, so the pointer given to the sink is good only
  // until the call returns.
  static bool PublishResult(CMissionPlaza& plaza, zg::WireReader& in) {
    const LONG result = in.i32();
    const std::u16string text = in.text();
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnPublishSuccess(result, text.c_str());
    return true;
  }

  // The single byte is a flag: any value but 0 reports success.
  static bool OnlineAwardResult(CMissionPlaza& plaza, zg::WireReader& in) {
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnAwardOnlineSuccess(in.u8() != 0);
    return true;
  }

  // The body is two 4-byte values, result and award. The award is read and stored, and the bank
  // queried, only when the result is 0; the sink is told either way and can read the result
  // itself.
  static bool SpreaderAwardResult(CMissionPlaza& plaza, zg::WireReader& in) {
    if (in.u32() == 0) {
      const LONG award = in.i32();
      if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo)
        user->ModifyUserInfo([&](tagGlobalUserInfo& info) { info.UserData.lDescribe30 = award; });
      plaza.QueryInsureInfo();
    }
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnSpreaderAwardResult(in.data(), static_cast<WORD>(in.size()));
    return true;
  }

  // The face id comes before the result (2 + 4 bytes, the row's exact 6), so it has to be read
  // first even though it is used only on success. A refused change leaves the stored face alone.
  static bool FaceResult(CMissionPlaza& plaza, zg::WireReader& in) {
    const WORD face = in.u16();
    const bool ok = in.u32() == 0;
    if (ok) {
      if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo)
        user->ModifyUserInfo([&](tagGlobalUserInfo& info) { info.UserData.wFaceID = face; });
    }
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnUserModifyFace(ok);
    return true;
  }

  // A profile block's text into its field: at most the field and at most the block, the
  // rest of the field zeroed, always terminated.
  template <size_t N, TCHAR (tagIndividualUserData::*Field)[N]>
  static void ProfileText(tagIndividualUserData& data, zg::WireReader& block) {
    // N comes from the declared array size of the field through the template argument, so the
    // limit follows the field if its length is changed.
    block.textInto(data.*Field, N);
  }

  // The body is the user id followed by tagged blocks, so the id must be read before the blocks
  // are applied. With no user block nothing is read, yet the sink is still told.
  static bool IndividualInfo(CMissionPlaza& plaza, zg::WireReader& in) {
#define ZG_PROFILE_TEXT(describe, field) \
  {describe, Any(), &ProfileText<sizeof(tagIndividualUserData::field) / sizeof(TCHAR), &tagIndividualUserData::field>}
    // Each row pairs a block's tag with the profile field it fills. The macro works out the
    // field's length in characters from its size in bytes, so a new row needs only the tag and the
    // field name.
    static const BlockRule<tagIndividualUserData> kProfileBlocks[] = {
        ZG_PROFILE_TEXT(13, szDescribe13), ZG_PROFILE_TEXT(14, szDescribe14), ZG_PROFILE_TEXT(15, szDescribe15),
        ZG_PROFILE_TEXT(16, szDescribe16), ZG_PROFILE_TEXT(18, szDescribe18), ZG_PROFILE_TEXT(19, szDescribe19),
        ZG_PROFILE_TEXT(20, szDescribe20),
    };
#undef ZG_PROFILE_TEXT
    if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
      user->ModifyUserInfo([&](tagGlobalUserInfo& info) {
        info.IndividualUserData.dwUserID = in.u32();
        ApplyBlocks(kProfileBlocks, in, info.IndividualUserData);
      });
    }
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnQueryIndividualUserInfo();
    return true;
  }

  // The code is passed on as it came, with no test for success here; the sink has to judge it. The
  // text is whatever follows the first 4 bytes.
  static bool SMSCodeResult(CMissionPlaza& plaza, zg::WireReader& in) {
    const int code = in.i32();
    const std::u16string text = in.text();
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnGetSMSCodeResult(code, text.c_str());
    return true;
  }

  // After 8 skipped bytes come three 8-byte amounts at offsets 8, 16 and 24, so their order here
  // is the wire order. The user data is changed before the sink call, so a sink that reads the
  // balances sees the new ones.
  static bool InsureInfo(CMissionPlaza& plaza, zg::WireReader& in) {
    ModifyUser(
        [](tagGlobalUserInfo& info, zg::WireReader& in) {
          in.skip(8);
          info.UserData.lUserScore = in.i64();
          info.UserData.lUserInsure = in.i64();
          info.UserData.lSecondInsure = in.i64();
        },
        in);
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnQueryInsureInfo(true, in.data(), static_cast<WORD>(in.size()));
    return true;
  }

  // The amounts lie at offsets 4 and 12; lSecondInsure is not part of this answer and keeps its
  // value.
  static bool InsureSuccess(CMissionPlaza& plaza, zg::WireReader& in) {
    ModifyUser(
        [](tagGlobalUserInfo& info, zg::WireReader& in) {
          in.skip(4);
          info.UserData.lUserScore = in.i64();
          info.UserData.lUserInsure = in.i64();
        },
        in);
    // Taken by offset instead of from the reader's position, because without a user block the
    // amounts above were not read and the position would still be 0.
    const std::u16string text = in.textAt(sizeof(CMD_GP_UserInsureSuccess));
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnUserSaveScore(true, text.c_str());
    return true;
  }

  // Skips the leading 4 bytes and reports only the text, through the same sink method as a success
  // but with false. No balance is touched.
  static bool InsureFailure(CMissionPlaza& plaza, zg::WireReader& in) {
    const std::u16string text = in.textAt(4);
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnUserSaveScore(false, text.c_str());
    return true;
  }

  // The name is a fixed field of 32 units behind the 4-byte id, not a text that runs to the end of
  // the body.
  static bool UserFound(CMissionPlaza& plaza, zg::WireReader& in) {
    const DWORD uid = in.u32();
    const std::u16string name = in.field(32);
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnQueryUserInfoResult(uid, name.c_str());
    return true;
  }

  // The balances are read only when the result is 0: after 4 more skipped bytes they stand at
  // offsets 8 and 16. A failure leaves the user data as it was, and the text is found by offset so
  // that it is right in both cases.
  static bool ExchangeResult(CMissionPlaza& plaza, zg::WireReader& in) {
    const bool ok = in.u32() == 0;
    if (ok) {
      ModifyUser(
          [](tagGlobalUserInfo& info, zg::WireReader& body) {
            body.skip(4);
            info.UserData.lUserInsure = body.i64();
            info.UserData.lSecondInsure = body.i64();
          },
          in);
    }
    const std::u16string text = in.textAt(sizeof(CMD_GP_ExchangeCheckResult));
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnUserCheckExchangeResult(ok, text.c_str());
    return true;
  }

  // A body that does not decode is refused and so ends the connection, unlike a bad order answer
  // in OrderResult. Missing fields get defaults: 255 for the type, 0 for the code and an empty
  // text. The decoded result must stay alive while m is in use.
  static bool PropertyResult(CMissionPlaza& plaza, zg::WireReader& in) {
    auto result = XZelm::CMD_MB_PropertyHandleResult::Decode(in.data(), in.size());
    if (!result) return false;
    const XZelm::xmessage& m = result->message();
    if (IGamePlazaSink* sink = plaza.Sink())
      sink->OnPropertyHandleResult(m.get_uint8("HT", 255), static_cast<LONG>(m.get_uint32("RC", 0)),
                                   m.get_wcharptr("ED", u""));
    return true;
  }

  // Items are inserted one at a time and nothing is cleared first, unlike the Replace calls used
  // for the record lists. Each is copied into a local, so the store gets a proper object and not a
  // pointer into the packet. The sink is not told.
  static bool Backpack(CMissionPlaza& plaza, zg::WireReader& in) {
    GameTaskInfo* store = plaza.m_pGameTaskInfo.load();
    while (store && in.canRead(sizeof(tagMBPropertyItem))) {
      tagMBPropertyItem item;
      in.bytes(&item, sizeof(item));
      store->InsertPropertyItem(&item);
    }
    return true;
  }

  static bool PrizeTail(CMissionPlaza&, zg::WireReader& in) {
    // The tail holds 40 bytes, whatever the answer carries.
    const size_t size = in.size();
    // The row admits multiples of 25 bytes, so the length seldom fits: 25 bytes fill the first 25
    // and leave 15 zero, while 50 bytes are cut to 40.
    const size_t copied = size < sizeof(tagGlobalUserInfo::cbTail) ? size : sizeof(tagGlobalUserInfo::cbTail);
    const BYTE* data = in.view(copied);
    if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
      user->ModifyUserInfo([&](tagGlobalUserInfo& info) {
        // Cleared first, so that a shorter answer does not leave bytes of an earlier, longer one
        // behind.
        std::memset(info.cbTail, 0, sizeof(info.cbTail));
        if (copied) std::memcpy(info.cbTail, data, copied);
      });
    }
    return true;
  }

  // Each 625-byte mail goes to the sink in its own call, then one OnNotifyMail closes the batch:
  // 1250 bytes give two mails and one notice. The notice is also sent when the body holds no mail.
  static bool MailList(CMissionPlaza& plaza, zg::WireReader& in) {
    constexpr WORD kMail = 625;
    IGamePlazaSink* sink = plaza.Sink();
    if (!sink) return true;
    while (in.canRead(kMail)) sink->OnGetMailResult(in.view(kMail), kMail);
    sink->OnNotifyMail();
    return true;
  }

  // One answer serves several requests: the first word names the request it belongs to. Whether it
  // succeeded comes from the command that arrived, passed in as ok, not from the code in the body.
  static bool OperateResult(CMissionPlaza& plaza, zg::WireReader& in, bool ok) {
    const WORD request = in.u16();
    const LONG code = in.i32();
    const std::u16string text = in.textAt(sizeof(CMD_GP_PlazaOperateResult));
    IGamePlazaSink* sink = plaza.Sink();
    if (!sink) return true;
    // Only the two password changes pass the code on; the others get just ok and the text. A
    // request without a case is dropped and accepted, so a new request that is answered this way
    // needs its own case here.
    switch (request) {
      case SUB_GP_MODIFY_LOGON_PASS:
        sink->OnModifyLogonPassword(ok, text.c_str(), code);
        break;
      case SUB_GP_MODIFY_INSURE_PASS:
        sink->OnModifyInsurePassword(ok, text.c_str(), code);
        break;
      case SUB_GP_TASK_FINISH_RESULT:
        sink->OnTaskFinish(ok, text.c_str());
        break;
      case SUB_GP_MODIFY_INDIVIDUAL:
        sink->OnUserModifyIndividul(ok, text.c_str());
        break;
      case SUB_GP_MODIFY_NICKNAME:
        sink->OnModifyNickName(ok, text.c_str());
        break;
      default:
        break;
    }
    return true;
  }
  static bool OperateSuccess(CMissionPlaza& plaza, zg::WireReader& in) {
    return OperateResult(plaza, in, true);
  }
  static bool OperateFailure(CMissionPlaza& plaza, zg::WireReader& in) {
    return OperateResult(plaza, in, false);
  }

  // Declared without a length, which only the definition below supplies. Code that needs the
  // number of rows has to come after that definition, as OnEventTCPSocketRead does.
  static const Row kUserService[];

  // ---- main 100: plaza log-on ----

  static bool LogonSuccess(CMissionPlaza& plaza, zg::WireReader&) {
    LvLog("qlog: plaza logon userid success.");
    // Set before the sink is called, because the logged-on senders refuse in any other state and a
    // sink may want to send its first requests from inside OnGamePlazaSuccess.
    plaza.m_cbStatus = PLAZA_STATUS_LOGON;
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnGamePlazaSuccess(0, "plaza logon userid success.");
    return true;
  }

  // The state is not changed here and the answer is accepted, so this handler by itself does not
  // close the connection; only a body too short for the 4-byte code is refused.
  static bool LogonFailure(CMissionPlaza& plaza, zg::WireReader& in) {
    if (in.size() < 4) {
      LvLog("qlog: plaza logon userid failure size err.");
      return false;
    }
    const int code = in.i32();
    const std::u16string wide = in.text();
    char text[260];
    TChar2Char(wide.c_str(), text, sizeof(text));
    LvLog("qlog: plaza logon userid failure %s", text);
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnGamePlazaFailure(code, text);
    return true;
  }

  // The order matters: the new address is stored first, then the socket is closed, then the sink
  // is told, so a sink that reconnects at once finds the new server already in place.
  static bool ServerMoved(CMissionPlaza& plaza, zg::WireReader& in) {
    // The address is the 32-byte field in front of the port, never more.
    char host[sizeof(CMD_MB_LogonServerMoved::szLogonServer) + 1] = {};
    in.bytes(host, sizeof(CMD_MB_LogonServerMoved::szLogonServer));
    const WORD port = in.u16();
    // An empty host or a port up to 1024 is ignored without closing the connection: 1024 is
    // dropped, 1025 is taken.
    if (host[0] == 0 || port <= 1024) return true;
    if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) user->SetLogonServer(host, port);
    if (plaza.m_pITCPSocket) plaza.m_pITCPSocket->CloseSocket(false);
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnGamePlazaUpdateLogonServer();
    return true;
  }

  static const Row kLogon[];

  // ---- main 101: task and record lists ----

  static bool TaskList(CMissionPlaza& plaza, zg::WireReader& in) {
    // Tasks are added to the store, so a list may be spread over several answers; TaskListFinish
    // then tells the sink that it is complete. Without a store the body is accepted unread.
    GameTaskInfo* store = plaza.m_pGameTaskInfo.load();
    while (store && in.canRead(sizeof(tagTaskInfo))) {
      tagTaskInfo task;
      in.bytes(&task, sizeof(task));
      store->InsertTaskInfo(&task);
    }
    return true;
  }

  static bool TaskListFinish(CMissionPlaza& plaza, zg::WireReader&) {
    // The same sink method reports two lists: 0 stands for the task list, 1 for the progress list
    // in TaskProgress.
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnQueryTaskListFinish(0);
    return true;
  }

  // count records of Record from the reader's position, cut to what the answer holds.
  template <typename Record>
  static std::vector<Record> Records(zg::WireReader& in, size_t count) {
    // The count comes from the wire and is only an upper limit: a count of 200 with room for three
    // records gives three. Records are copied byte by byte, so Record must be a plain struct laid
    // out exactly as on the wire.
    std::vector<Record> out;
    for (size_t i = 0; i < count && in.canRead(sizeof(Record)); ++i) {
      Record record;
      in.bytes(&record, sizeof(record));
      out.push_back(record);
    }
    return out;
  }

  // The number of records is the body size divided by the record size, with no remainder because
  // the row demands a multiple. The new list replaces the old one as a whole.
  static bool TaskProgress(CMissionPlaza& plaza, zg::WireReader& in) {
    if (GameTaskInfo* store = plaza.m_pGameTaskInfo.load())
      store->ReplaceTaskProgress(
          Records<tagTaskProgressInfo>(in, in.size() / sizeof(tagTaskProgressInfo)));
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnQueryTaskListFinish(1);
    return true;
  }

  // The two leading bytes must be read before the records, which start at offset 2. The kind is
  // not stored with the orders; only the sink learns which kind the store now holds.
  static bool OrderList(CMissionPlaza& plaza, zg::WireReader& in) {
    const BYTE kind = in.u8();
    const BYTE count = in.u8();
    if (GameTaskInfo* store = plaza.m_pGameTaskInfo.load())
      store->ReplaceLinessOrder(Records<tagGPOrderList>(in, count));
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnQureyOrderListFinish(kind);
    return true;
  }

  // Type 1 replaces the bank records and type 2 the recharge records, so the two lists do not
  // disturb each other. Any other type changes neither list, but the sink is still told its
  // number.
  static bool InsureRecords(CMissionPlaza& plaza, zg::WireReader& in) {
    const BYTE type = in.u8();
    const BYTE count = in.u8();
    if (GameTaskInfo* store = plaza.m_pGameTaskInfo.load()) {
      if (type == 1) store->ReplaceInsureRecord(Records<tagInsureRecord>(in, count));
      if (type == 2) store->ReplaceRechargeRecord(Records<tagRechargeRecord>(in, count));
    }
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnQueryInsureRecord(type);
    return true;
  }

  // The first byte chooses between the replies and the forum list; any value but 0 means replies.
  // The sink gets it as 1 or 0, so a 7 on the wire is reported as 1.
  static bool ForumList(CMissionPlaza& plaza, zg::WireReader& in) {
    const bool replies = in.u8() != 0;
    const BYTE count = in.u8();
    if (GameTaskInfo* store = plaza.m_pGameTaskInfo.load()) {
      std::vector<tagGPForumList> records = Records<tagGPForumList>(in, count);
      if (replies) {
        store->ReplaceReplyList(records);
      } else {
        store->ReplaceForumList(records);
      }
    }
    if (IGamePlazaSink* sink = plaza.Sink()) sink->OnQueryForumListFinish(replies ? 1 : 0);
    return true;
  }

  static const Row kTaskList[];

  // ---- mains 8, 9, 14 ----
  static const Row kChat[];
  static const Row kGroup[];
  static const Row kFriends[];

  // ---- other mains: system message and trumpet ----

  // Whether a broadcast of agency reaches the logged-on user.
  static bool ForOwnAgency(DWORD agency) {
    CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    if (!user) return false;
    // A copy, so the user id and the agency tested below come from one reading of the user data.
    const tagGlobalUserData own = user->GetGlobalUserData();
    if (own.dwUserID == 0) return false;
    // An agency of 0 on either side matches everyone: a broadcast for agency 5 reaches users of
    // agency 5 and users without one, but not those of agency 7.
    return agency == 0 || own.dwAgencyID == 0 || agency == own.dwAgencyID;
  }

  // Takes the mains that have no table. It returns true on every path, so an unknown or malformed
  // broadcast is dropped and the connection stays. Since it runs outside DispatchAnswer, the sizes
  // are tested here before the fields they cover are read.
  static bool Broadcast(CMissionPlaza& plaza, WORD main, WORD sub, const BYTE* data, WORD size) {
    if (sub != SUB_GP_BROADCAST_MESSAGE) return true;
    zg::WireReader in(data, size);
    if (main == MDM_GP_SYSTEM_MESSAGE) {
      // A message of just the header carries no text and is dropped; this also makes sure that the
      // three header fields can be read.
      if (size <= sizeof(CMD_GP_SystemMessage)) return true;
      const DWORD agency = in.u32();
      const WORD flags = in.u16();
      const WORD length = in.u16();
      // The length counts two-byte units, not bytes: a length of 5 needs exactly 10 bytes behind
      // the header. Messages without the show flag are dropped as well.
      if (size != sizeof(CMD_GP_SystemMessage) + 2u * length || !(flags & SYSTEM_MESSAGE_FLAG_SHOW))
        return true;
      // The text is as long as its count says, and ends there even without a 0 unit.
      std::u16string text;
      for (WORD i = 0; i < length; ++i) {
        const TCHAR unit = in.u16();
        if (unit == 0) break;
        text.push_back(unit);
      }
      if (!ForOwnAgency(agency)) return true;
      // The null sender sets a system message apart from a trumpet, which passes its sender's name
      // through the same method.
      if (IGamePlazaSink* sink = plaza.Sink()) sink->OnMessage(nullptr, text.c_str());
      return true;
    }
    if (main == MDM_GP_TRUMPET) {
      if (size != sizeof(CMD_GP_Trumpet)) return true;
      if (in.u16() != TRUMPET_KIND_SUPER) return true;
      // Read only to step over the value, as is the one after the agency; dropping either read
      // would shift the agency or the two texts.
      in.u32();
      const DWORD agency = in.u32();
      in.u32();
      TCHAR sender[32];
      TCHAR text[128];
      in.tchars(sender, 32);
      in.tchars(text, 128);
      if (!ForOwnAgency(agency)) return true;
      if (IGamePlazaSink* sink = plaza.Sink()) sink->OnMessage(sender, text);
      return true;
    }
    return true;
  }

  // ---- main 102: orders and payments ----

  static bool OrderResult(CMissionPlaza& plaza, zg::WireReader& in) {
    IGamePlazaSink* sink = plaza.Sink();
    auto result = XZelm::CMD_MB_ApplyOrderResult::Decode(in.data(), in.size());
    // An unreadable order answer is accepted and reported as error -1 with a fixed text, so
    // whoever waits for the order gets an outcome and the connection stays open.
    if (!result) {
      if (sink) sink->OnApplyOrderResult(-1, 0, 0, "", PLAZA_DATA_CHECK_ERROR);
      return true;
    }
    const XZelm::xmessage& m = result->message();
    if (sink)
      sink->OnApplyOrderResult(m.get_int32("errc", 0), m.get_uint16("cTal", 0), m.get_uint32("amot", 0),
                               m.get_charptr("oid", ""), m.get_wcharptr("Desc", u""));
    return true;
  }

  static bool ReceiptResult(CMissionPlaza& plaza, zg::WireReader& in) {
    auto result = XZelm::CMD_MB_PaymentReceiptResult::Decode(in.data(), in.size());
    // Unlike an order answer, a receipt that does not decode is refused, before any user data is
    // changed and without a word to the sink.
    if (!result) return false;
    const int code = result->getErrorCode(0);
    const BYTE type = result->getScoreType(0);
    const SCORE score = result->getPayScore(0);
    const LONG rate = result->message().get_int32("orat", 0);
    if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
      user->ModifyUserInfo([&](tagGlobalUserInfo& info) {
        if (code == 0 && type == PAY_SCORE_TYPE_COINS) {
          info.UserData.lUserScore += score;
        } else {
          info.UserData.dwDescribe21 += static_cast<DWORD>(rate);
        }
      });
    }
    // Called after the user data was changed, so a sink that reads it here sees the state that
    // includes this payment.
    if (IGamePlazaSink* sink = plaza.Sink())
      sink->OnPayResult(code, type, score, result->message().get_wcharptr("Desc", u""));
    return true;
  }

  static const Row kPayment[];
};

// Makes a row's handler out of a sink method's name. The method must return bool and take (const
// void*, WORD), otherwise the template does not match.
#define ZG_WHOLE(call) &PlazaAnswers::Whole<&IGamePlazaSink::call>

// The minimum sizes cover the fixed fields that the handlers read; the texts behind them may be of
// any length. Rows with Any that go straight to the sink set no limit, so the sink method has to
// check the length before it reads.
const PlazaAnswers::Row PlazaAnswers::kUserService[] = {
    {SUB_GP_BIND_PHONE_RESULT, AtLeast(35), BindPhoneResult},
    {SUB_GP_ENTITY_DATE_RESULT, AtLeast(40), ZG_WHOLE(OnEntityDateFinish)},
    {SUB_GP_TRADE_STATUS_RESULT, AtLeast(5), ZG_WHOLE(OnTradeStatusFinish)},
    {SUB_GP_PUBLISH_RESULT, Between(4, 260), PublishResult},
    {SUB_GP_VIP_INFO_RESULT, AtLeast(13), ZG_WHOLE(OnVIPInfoResult)},
    {SUB_GP_ONLINE_AWARD_RESULT, Exactly(1), OnlineAwardResult},
    {SUB_GP_STORE_ITEM_RESULT, AtLeast(28), ZG_WHOLE(OnStoreItemResult)},
    {SUB_GP_SIGN_ITEM_RESULT, Exactly(sizeof(CMD_GP_SignInfo)), ZG_WHOLE(OnSignItemResult)},
    {SUB_GP_SPREADER_AWARD_RESULT, Exactly(8), SpreaderAwardResult},
    {SUB_GP_FACE_RESULT, Exactly(6), FaceResult},
    {SUB_GP_USER_INDIVIDUAL, AtLeast(4), IndividualInfo},
    {SUB_GP_PLAZA_SMS_CODE_RESULT, AtLeast(4), SMSCodeResult},
    {SUB_GP_USER_INSURE_INFO, AtLeast(sizeof(CMD_GP_UserInsureInfo)), InsureInfo},
    {SUB_GP_USER_INSURE_SUCCESS, AtLeast(sizeof(CMD_GP_UserInsureSuccess)), InsureSuccess},
    {SUB_GP_USER_INSURE_FAILURE, AtLeast(4), InsureFailure},
    {SUB_GP_QUERY_USER_INFO_RESULT, AtLeast(sizeof(CMD_GP_QueryUserInfoResult)), UserFound},
    {SUB_GP_EXCHANGE_CHECK_RESULT, AtLeast(sizeof(CMD_GP_ExchangeCheckResult)), ExchangeResult},
    {SUB_GP_PROPERTY_HANDLE, Any(), PropertyResult},  // XZelm
    {SUB_GP_QUERY_BACKPACK, MultipleOf(sizeof(tagMBPropertyItem)), Backpack},
    {SUB_GP_PRIZE_EXCHANGE, MultipleOf(25), PrizeTail},
    {SUB_GP_MAIL_LIST, MultipleOf(625), MailList},
    {SUB_GP_MAIL_AWARD_RESULT, Exactly(44), ZG_WHOLE(OnGetMailAwardResult)},
    {SUB_GP_MAIL_DELETED, Exactly(4), ZG_WHOLE(OnDeleteMailSuccess)},
    {SUB_GP_ALL_MAIL_DELETED, Any(), ZG_WHOLE(OnDeleteAllMailSuccess)},
    {SUB_GP_UPDATE_AWARD_RESULT, Any(),
     &PlazaAnswers::QueryThenWhole<&IGamePlazaSink::OnUpdateVersionResult>},
    {SUB_GP_UPDATE_TICKET, Any(), ZG_WHOLE(OnUpdateTicket)},
    {SUB_GP_TICKET_INFO_RESULT, Any(), ZG_WHOLE(OnQueryTicketInfoResult)},
    {SUB_GP_TICKET_BET_RESULT, Any(), &PlazaAnswers::QueryThenWhole<&IGamePlazaSink::OnBetTicketResult>},
    {SUB_GP_TICKET_HISTORY_RESULT, Any(), ZG_WHOLE(OnTicketHistoryResult)},
    {SUB_GP_BET_RECORD_RESULT, Any(), ZG_WHOLE(OnTicketBetRecord)},
    {SUB_GP_STORE_RATE_RESULT, Any(), ZG_WHOLE(OnGoldRate)},
    {SUB_GP_OPERATE_SCORE_RESULT, Any(),
     &PlazaAnswers::WholeThenQuery<&IGamePlazaSink::OnOperateScoreResult>},
    {SUB_GP_CUR_BET_RECORD_RESULT, Any(), ZG_WHOLE(OnTicketCurBetRecord)},
    {SUB_GP_ENTER_TIGER_RESULT, Any(),
     &PlazaAnswers::WholeThenQuery<&IGamePlazaSink::OnEnterTigerGameResult>},
    {SUB_GP_EXIT_TIGER_RESULT, Any(), &PlazaAnswers::WholeThenQuery<&IGamePlazaSink::OnExitTigerGameResult>},
    {SUB_GP_PLAZA_OPERATE_SUCCESS, AtLeast(sizeof(CMD_GP_PlazaOperateResult)), OperateSuccess},
    {SUB_GP_PLAZA_OPERATE_FAILURE, AtLeast(sizeof(CMD_GP_PlazaOperateResult)), OperateFailure},
};

const PlazaAnswers::Row PlazaAnswers::kLogon[] = {
    {SUB_MB_PLAZA_LOGON_SUCCESS, Any(), LogonSuccess},
    {SUB_MB_PLAZA_LOGON_FAILURE, Any(), LogonFailure},  // checks its own size to log it
    {SUB_MB_PLAZA_SERVER_MOVED, Exactly(sizeof(CMD_MB_LogonServerMoved)), ServerMoved},
};

// The first three rows carry bare records or nothing of use, so multiples suffice. The last three
// start with a kind or flag byte and a count byte, hence at least 2; a count larger than the body
// holds is cut by Records.
const PlazaAnswers::Row PlazaAnswers::kTaskList[] = {
    {SUB_MB_TASK_LIST, MultipleOf(sizeof(tagTaskInfo)), TaskList},
    {SUB_MB_TASK_LIST_FINISH, Any(), TaskListFinish},
    {SUB_MB_TASK_PROGRESS_LIST, MultipleOf(sizeof(tagTaskProgressInfo)), TaskProgress},
    {SUB_MB_ORDER_LIST, AtLeast(2), OrderList},
    {SUB_MB_INSURE_RECORD_LIST, AtLeast(2), InsureRecords},
    {SUB_MB_FORUM_LIST, AtLeast(2), ForumList},
};

const PlazaAnswers::Row PlazaAnswers::kChat[] = {
    {SUB_GP_LOBBY_CHAT_NOTIFY, Any(), ZG_WHOLE(onReceiveLobbyChatMessage)},
    {SUB_GP_GROUP_CHAT_NOTIFY, Any(), ZG_WHOLE(onReceiveGroupChatMessage)},
    {SUB_GP_FRIEND_CHAT_NOTIFY, Any(), ZG_WHOLE(onReceivePrivateChatMessage)},
};

const PlazaAnswers::Row PlazaAnswers::kGroup[] = {
    {SUB_GP_CREATE_GROUP_SUCCESS, Any(), ZG_WHOLE(OnCreateGroupSuccess)},
    {SUB_GP_CREATE_GROUP_FAIL, Any(), ZG_WHOLE(OnCreateGroupFail)},
    {SUB_GP_MY_GROUP_LIST, Any(), ZG_WHOLE(OnGetMyGroupListResult)},
    {SUB_GP_JOIN_GROUP_SUCCESS, Any(), ZG_WHOLE(OnRequestAddGroupSuccess)},
    {SUB_GP_JOIN_GROUP_FAIL, Any(), ZG_WHOLE(OnRequestAddGroupFail)},
    {SUB_GP_JOIN_GROUP_REQUEST, Any(), ZG_WHOLE(OnAddGroupRequest)},
};

namespace {
// Accepts an answer and does nothing with it. The friends main refuses unknown commands, so a
// command that is to be ignored there needs a row of its own, or it would close the connection.
bool Accept(CMissionPlaza&, zg::WireReader&) { return true; }
}  // namespace

const PlazaAnswers::Row PlazaAnswers::kFriends[] = {
    {SUB_GP_ADD_FRIEND_RESULT, Any(), ZG_WHOLE(OnAddFriendResult)},
    {SUB_GP_DELETE_FRIEND_RESULT, Any(), ZG_WHOLE(OnDeleteFriendResult)},
    {SUB_GP_MY_FRIENDS, Any(), ZG_WHOLE(OnGetMyFriendsResult)},
    {SUB_GP_FRIEND_MODIFY, Any(), ZG_WHOLE(OnFriendModifyMessage)},
    {SUB_GP_FRIEND_ACCEPTED, Any(), Accept},
    {SUB_GP_FRIEND_MODIFY_2, Any(), ZG_WHOLE(OnFriendModifyMessage)},
    {SUB_GP_FRIEND_NOTIFY, Any(), ZG_WHOLE(OnNotifyMessage)},
};

// No size rule here, since the length of an XZelm body varies and its Decode decides whether it
// can be read.
const PlazaAnswers::Row PlazaAnswers::kPayment[] = {
    {SUB_MB_APPLY_ORDER_RESULT, Any(), OrderResult},        // XZelm
    {SUB_MB_PAYMENT_RECEIPT_RESULT, Any(), ReceiptResult},  // XZelm
};

#undef ZG_WHOLE


// Sends each answer to the table of its main command. An unknown sub command is refused for chat
// and friends, which closes the connection, and accepted for the other tables, so a new chat or
// friend answer must get a row before the server may send it.
bool CMissionPlaza::OnEventTCPSocketRead(WORD, TCP_Command Command, void* pData, WORD wDataSize) {
  const WORD sub = Command.wSubCmdID;
  switch (Command.wMainCmdID) {
    case MDM_GP_SERVER_LIST_PLAZA:
      return OnSocketGPServerList(Command, pData, wDataSize);
    case MDM_GP_USER_SERVICE_PLAZA:
      return zg::DispatchAnswer(*this, PlazaAnswers::kUserService, sub, pData, wDataSize, zg::kUnknownAccepted);
    case MDM_GP_CHAT_SERVICE:
      return zg::DispatchAnswer(*this, PlazaAnswers::kChat, sub, pData, wDataSize, zg::kUnknownRefused);
    case MDM_GP_GROUP_SERVICE:
      return zg::DispatchAnswer(*this, PlazaAnswers::kGroup, sub, pData, wDataSize, zg::kUnknownAccepted);
    case MDM_GP_FRIEND_SERVICE:
      return zg::DispatchAnswer(*this, PlazaAnswers::kFriends, sub, pData, wDataSize, zg::kUnknownRefused);
    case MDM_MB_PLAZA_LOGON:
      return zg::DispatchAnswer(*this, PlazaAnswers::kLogon, sub, pData, wDataSize, zg::kUnknownAccepted);
    case MDM_MB_PLAZA_TASK:
      return OnSocketMBTaskList(Command, pData, wDataSize);
    case MDM_MB_PAYMENT:
      return OnApplyPayment(Command, pData, wDataSize);
    default:
      return PlazaAnswers::Broadcast(*this, Command.wMainCmdID, sub, static_cast<const BYTE*>(pData),
                                     wDataSize);
  }
}

// Applies the message to the shared list, not to state of this connection, which lets the log-on
// connection pass its lists in too. Without a list the message is dropped but accepted.
bool CMissionPlaza::OnSocketGPServerList(TCP_Command Command, void* pData, WORD wDataSize) {
  GameListData* list = GameListData::m_pGameListData;
  if (!list) return true;
  const ServerListOutcome outcome = ApplyServerListMessage(*list, Command.wSubCmdID, pData, wDataSize);
  if (!outcome.bAccepted) return false;
  // The sink is told only once the list has been updated, so it can read the new online counts
  // from it.
  if (outcome.bServerOnLineFinish) {
    if (IGamePlazaSink* sink = Sink()) sink->OnServerOnLineFinish();
  }
  return true;
}

// Kept apart from the switch above because the log-on connection calls it as well; the handlers in
// this table therefore must not depend on this connection being logged on.
bool CMissionPlaza::OnSocketMBTaskList(TCP_Command Command, void* pData, WORD wDataSize) {
  return zg::DispatchAnswer(*this, PlazaAnswers::kTaskList, Command.wSubCmdID, pData, wDataSize, zg::kUnknownAccepted);
}

bool CMissionPlaza::OnApplyPayment(TCP_Command Command, void* pData, WORD wDataSize) {
  return zg::DispatchAnswer(*this, PlazaAnswers::kPayment, Command.wSubCmdID, pData, wDataSize, zg::kUnknownAccepted);
}

