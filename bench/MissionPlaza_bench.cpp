// The plaza round trip of a bank save (3/400 -> 3/405) over loopback against the stand-in
// plaza server, beside a raw TCP exchange of the same packet sizes in the same run: the
// difference is what framing, the cipher, the socket threads and the answer table cost.
// And the answer dispatch alone: a mix of answers handed to the plaza's read side as the
// socket thread hands them, without a socket.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kernel/GamePlaza.h"
#include "kernel/GamePlazaSink.h"
#include "kernel/MissionPlaza.h"
#include "kernel/PlazaMessages.h"
#include "platform/jni/JavaHost.h"
#include "tools/platform-sim/PlazaRole.h"

namespace {

// Kernel threads need a stored VM; this one only lets them attach.
class AttachOnlyJavaHost : public platform::jni::JavaHost {
 public:
  bool attachCurrentThread() override { return true; }
  void detachCurrentThread() override {}
  platform::jni::JavaResult callStatic(const std::string&, const std::string&, const std::string&,
                                       const std::vector<platform::jni::JavaValue>&) override {
    // Both call paths fail with kNoMethod, so no Java code runs as part of either plaza benchmark.
    return platform::jni::JavaResult::failure(platform::jni::JavaCallStatus::kNoMethod);
  }
  platform::jni::JavaResult callMethod(const platform::jni::JavaObject&, const std::string&,
                                       const std::string&,
                                       const std::vector<platform::jni::JavaValue>&) override {
    return platform::jni::JavaResult::failure(platform::jni::JavaCallStatus::kNoMethod);
  }
};

// Counts the two calls the round trip waits for; every other answer is taken silently.
class CountingSink : public IGamePlazaSink {
 public:
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    return QueryComponentInterface<IGamePlazaSink>(this, IID_IGamePlazaSink, iid, version);
  }
  bool OnGamePlazaSuccess(int, const char*) override { return Bump(logons_); }
  bool OnUserSaveScore(bool, const TCHAR*) override { return Bump(saves_); }
  // Blocks until the counter reaches value, or returns false after ten seconds. The predicate is
  // tested under lock_ before the first sleep, so an answer that came in before this call is seen
  // at once. The counter comes by reference because it is reread at each wake-up.
  bool WaitFor(const uint64_t& counter, uint64_t value) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, std::chrono::seconds(10), [&] { return counter >= value; });
  }
  // Both counters are written by Bump under lock_ and run from the sink's construction without a
  // reset, so a waiter asks for a running total, not for "one more".
  uint64_t logons_ = 0;
  uint64_t saves_ = 0;

// The argument is a method name with its parameter list. Commas inside those parentheses do not
// split macro arguments, so OnExchangeResult(BYTE, WORD) still arrives as one.
#define ZG_IGNORE(sig) \
  bool sig override { return true; }
  ZG_IGNORE(OnEventGamePlazaLink(int))
  ZG_IGNORE(OnEventGamePlazaShut(BYTE))
  ZG_IGNORE(OnEventGamePlazaRead(TCP_Command, void*, WORD))
  ZG_IGNORE(OnQueryInsureInfo(bool, const void*, WORD))
  ZG_IGNORE(OnQueryIndividualUserInfo())
  ZG_IGNORE(OnModifyLogonPassword(bool, const TCHAR*, LONG))
  ZG_IGNORE(OnModifyInsurePassword(bool, const TCHAR*, LONG))
  ZG_IGNORE(OnQueryUserInfoResult(DWORD, const TCHAR*))
  ZG_IGNORE(OnUserCheckExchangeResult(bool, const TCHAR*))
  ZG_IGNORE(OnPropertyHandleResult(BYTE, LONG, const TCHAR*))
  ZG_IGNORE(OnEntityDateFinish(const void*, WORD))
  ZG_IGNORE(OnPublishSuccess(LONG, const TCHAR*))
  ZG_IGNORE(OnTradeStatusFinish(const void*, WORD))
  ZG_IGNORE(OnExchangeResult(BYTE, WORD))
  ZG_IGNORE(OnUserModifyIndividul(bool, const TCHAR*))
  ZG_IGNORE(OnModifyNickName(bool, const TCHAR*))
  ZG_IGNORE(OnUserModifyFace(bool))
  ZG_IGNORE(OnQueryTaskListFinish(BYTE))
  ZG_IGNORE(OnQureyOrderListFinish(BYTE))
  ZG_IGNORE(OnQueryForumListFinish(BYTE))
  ZG_IGNORE(OnTaskFinish(bool, const TCHAR*))
  ZG_IGNORE(OnQueryInsureRecord(BYTE))
  ZG_IGNORE(OnMessage(const TCHAR*, const TCHAR*))
  ZG_IGNORE(OnBindPhoneResult(const char*))
  ZG_IGNORE(OnGamePlazaFailure(int, const char*))
  ZG_IGNORE(OnGamePlazaUpdateLogonServer())
  ZG_IGNORE(OnGetSMSCodeResult(int, const TCHAR*))
  ZG_IGNORE(OnApplyOrderResult(int, WORD, DWORD, const char*, const TCHAR*))
  ZG_IGNORE(OnPayResult(int, BYTE, SCORE, const TCHAR*))
  ZG_IGNORE(OnServerOnLineFinish())
  ZG_IGNORE(OnTimer(DWORD, DWORD))
  ZG_IGNORE(OnVIPInfoResult(const void*, WORD))
  ZG_IGNORE(OnAwardOnlineSuccess(bool))
  ZG_IGNORE(OnStoreItemResult(const void*, WORD))
  ZG_IGNORE(OnSignItemResult(const void*, WORD))
  ZG_IGNORE(OnSpreaderAwardResult(const void*, WORD))
  ZG_IGNORE(onReceiveLobbyChatMessage(const void*, WORD))
  ZG_IGNORE(onReceiveGroupChatMessage(const void*, WORD))
  ZG_IGNORE(onReceivePrivateChatMessage(const void*, WORD))
  ZG_IGNORE(OnAddFriendResult(const void*, WORD))
  ZG_IGNORE(OnFriendModifyMessage(const void*, WORD))
  ZG_IGNORE(OnGetMyFriendsResult(const void*, WORD))
  ZG_IGNORE(OnDeleteFriendResult(const void*, WORD))
  ZG_IGNORE(OnNotifyMessage(const void*, WORD))
  ZG_IGNORE(OnCreateGroupSuccess(const void*, WORD))
  ZG_IGNORE(OnCreateGroupFail(const void*, WORD))
  ZG_IGNORE(OnGetMyGroupListResult(const void*, WORD))
  ZG_IGNORE(OnRequestAddGroupSuccess(const void*, WORD))
  ZG_IGNORE(OnRequestAddGroupFail(const void*, WORD))
  ZG_IGNORE(OnAddGroupRequest(const void*, WORD))
  ZG_IGNORE(OnGroupNotify(const void*, WORD))
  ZG_IGNORE(OnNotifyMail())
  ZG_IGNORE(OnGetMailResult(const void*, WORD))
  ZG_IGNORE(OnGetMailAwardResult(const void*, WORD))
  ZG_IGNORE(OnDeleteMailSuccess(const void*, WORD))
  ZG_IGNORE(OnDeleteAllMailSuccess(const void*, WORD))
  ZG_IGNORE(OnUpdateVersionResult(const void*, WORD))
  ZG_IGNORE(OnUpdateTicket(const void*, WORD))
  ZG_IGNORE(OnQueryTicketInfoResult(const void*, WORD))
  ZG_IGNORE(OnBetTicketResult(const void*, WORD))
  ZG_IGNORE(OnTicketHistoryResult(const void*, WORD))
  ZG_IGNORE(OnClearTicketHistory())
  ZG_IGNORE(OnTicketBetRecord(const void*, WORD))
  ZG_IGNORE(OnTicketCurBetRecord(const void*, WORD))
  ZG_IGNORE(OnGoldRate(const void*, WORD))
  ZG_IGNORE(OnOperateScoreResult(const void*, WORD))
  ZG_IGNORE(OnEnterTigerGameResult(const void*, WORD))
  ZG_IGNORE(OnExitTigerGameResult(const void*, WORD))
#undef ZG_IGNORE

 private:
  // The increment has to happen under lock_: otherwise WaitFor could test the old value, miss the
  // notification and sleep on. The inner block gives the lock back before notifying, so the woken
  // thread does not run straight into a mutex still held here.
  bool Bump(uint64_t& counter) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      ++counter;
    }
    changed_.notify_all();
    return true;
  }
  std::mutex lock_;
  std::condition_variable changed_;
};

void BM_PlazaBankSaveRoundTrip(benchmark::State& state) {
  AttachOnlyJavaHost host;
  // The host is a local, so the one it replaces is kept and put back before the function returns.
  // The inner block makes the simulator and the sink go first, while this host is still installed.
  platform::jni::JavaHost* previous = platform::jni::setJavaHost(&host);
  {
    zg::sim::SimServer sim{zg::sim::Role::kPlaza};
    zg::sim::PlazaScript script;
    // 2^60 is far beyond the number of saves, each of 1, that a run can make.
    script.score = int64_t{1} << 60;
    zg::sim::InstallPlazaRole(sim, script);
    // The static pointers m_pGlobalUserInfo and m_pMissionPlaza are read only after this call and
    // no longer used once the plaza is released.
    IGamePlaza* plaza = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(
        [&](tagGlobalUserInfo& info) { info.UserData.dwUserID = script.userId; });
    CountingSink sink;
    CMissionPlaza& mission = *CMissionPlaza::m_pMissionPlaza;
    // Has to be set before Connect, because the log-on wait below ends only when this sink is
    // called.
    mission.SetGamePlazaSink(&sink);
    if (!mission.Connect("127.0.0.1", sim.port()) || !sink.WaitFor(sink.logons_, 1)) {
      state.SkipWithError("no plaza log-on");
    } else {
      // Keeps step with saves_: the third pass waits for a total of 3. As no pass sends before the
      // previous answer is counted, one request is under way at a time and the figure is a
      // latency, not a pipelined rate.
      uint64_t done = 0;
      for (auto _ : state) {
        if (!mission.UserSaveScore(1) || !sink.WaitFor(sink.saves_, ++done)) {
          state.SkipWithError("no save answer");
          // SkipWithError only marks the run as failed; leaving the loop is up to the caller.
          break;
        }
      }
    }
    // Runs after a failed log-on too. The connection is closed before the plaza is released and
    // before the sink and the simulator are destroyed at the end of the block.
    mission.ReleaseSocket();
    plaza->Release();
  }
  platform::jni::setJavaHost(previous);
}
// The benchmark thread spends most of a round trip asleep in WaitFor, which CPU time would leave
// out, so wall time is measured.
BENCHMARK(BM_PlazaBankSaveRoundTrip)->UseRealTime();

// Little-endian fields, then a TCHAR text with its terminator.
std::vector<uint8_t> Answer(std::initializer_list<uint8_t> head, const char16_t* text) {
  std::vector<uint8_t> body(head);
  for (const char16_t* p = text; p && *p; ++p) {
    // Low byte first: u"ab" becomes 61 00 62 00 in hex, and the terminator below brings it to six
    // bytes.
    body.push_back(static_cast<uint8_t>(*p));
    body.push_back(static_cast<uint8_t>(*p >> 8));
  }
  // A null text adds nothing, while an empty one still gets its two terminator bytes.
  if (text) body.insert(body.end(), {0, 0});
  return body;
}

void BM_PlazaAnswerDispatch(benchmark::State& state) {
  AttachOnlyJavaHost host;
  platform::jni::JavaHost* previous = platform::jni::setJavaHost(&host);
  {
    IGamePlaza* plaza = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
    CountingSink sink;
    CMissionPlaza& mission = *CMissionPlaza::m_pMissionPlaza;
    mission.SetGamePlazaSink(&sink);
    struct Packet {
      WORD sub;
      std::vector<uint8_t> body;
    };
    // Built once, outside the timed loop, so filling the bodies costs the figure nothing. Refused
    // and unknown packets stay in the mix, and their handling is timed with the rest.
    std::vector<Packet> answers = {
        {SUB_GP_USER_INSURE_INFO, std::vector<uint8_t>(32, 1)},
        {SUB_GP_USER_INSURE_SUCCESS, Answer({1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, u"saved")},
        {SUB_GP_PLAZA_OPERATE_SUCCESS, Answer({0x65, 0, 0, 0, 0, 0}, u"password changed")},
        {SUB_GP_FACE_RESULT, {7, 0, 0, 0, 0, 0}},
        {SUB_GP_USER_INDIVIDUAL, Answer({1, 0, 0, 0, 6, 0, 14, 0}, u"ab")},
        {SUB_GP_USER_INSURE_SUCCESS, {1, 2, 3}},  // short: refused
        {999, {}},                                // unknown: accepted
    };
    for (auto _ : state) {
      // An empty vector's data() need not be null, so the bodiless packet is passed as an explicit
      // nullptr with size 0.
      for (Packet& a : answers)
        benchmark::DoNotOptimize(mission.OnEventTCPSocketRead(
            PLAZA_SOCKET_ID, TCP_Command{MDM_GP_USER_SERVICE_PLAZA, a.sub}, a.body.empty() ? nullptr : a.body.data(),
            static_cast<WORD>(a.body.size())));
    }
    // Each pass counts as seven items, one per packet, so the rate reads as answers per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(answers.size()));
    // The sink is a local of this block; the mission lets go of it while both still exist.
    mission.SetGamePlazaSink(nullptr);
    plaza->Release();
  }
  platform::jni::setJavaHost(previous);
}
BENCHMARK(BM_PlazaAnswerDispatch);

// The same sizes on the wire: an 86-byte request (8-byte head and the 78-byte record) and
// a 40-byte answer (the 3/405 head, "saved" and its terminator), plain TCP, one thread
// each side.
constexpr size_t kRequestBytes = 8 + 78;
// The 20 matches the fixed bytes of the "saved" answer built above, and the 12 is five letters and
// a terminator at two bytes each.
constexpr size_t kAnswerBytes = 8 + 20 + 12;

// TCP keeps no message borders, so one recv may bring only part of a packet. If an 86-byte request
// comes as 30 and then 56 bytes, got goes 0, 30, 86. A closed connection or an error returns
// false, even with part of the data read.
bool ReadFull(int fd, uint8_t* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    // Asking only for what is still missing keeps this from eating into the next message.
    const ssize_t n = ::recv(fd, out + got, size - got, 0);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

void BM_RawTcpSameSizes(benchmark::State& state) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays zero, so bind picks a free one; getsockname then writes it back into address,
  // which the client connects to.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::listen(listener, 1);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  // Takes a single connection and answers each full request until ReadFull reports the end of the
  // stream.
  std::thread server([listener] {
    const int fd = ::accept(listener, nullptr, nullptr);
    // Set on both ends, so that small packets leave at once and Nagle's algorithm adds no delay to
    // the exchange.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    uint8_t request[kRequestBytes];
    uint8_t answer[kAnswerBytes] = {};
    while (ReadFull(fd, request, sizeof(request))) ::send(fd, answer, sizeof(answer), MSG_NOSIGNAL);
    ::close(fd);
  });
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  const int one = 1;
  ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    state.SkipWithError("no loopback connection");
  } else {
    uint8_t request[kRequestBytes] = {};
    uint8_t answer[kAnswerBytes];
    for (auto _ : state) {
      ::send(client, request, sizeof(request), MSG_NOSIGNAL);
      // The whole answer is read before the next request goes out, the same one-at-a-time pattern
      // as the bank save.
      if (!ReadFull(client, answer, sizeof(answer))) {
        state.SkipWithError("echo lost");
        break;
      }
    }
  }
  ::shutdown(client, SHUT_RDWR);
  ::close(client);
  // Once connected, the shutdown above ends the server's ReadFull, which lets its thread finish. A
  // std::thread must be joined before it is destroyed, or the program terminates.
  server.join();
  ::close(listener);
}
// Wall time again, so this figure can be compared directly with the bank save's.
BENCHMARK(BM_RawTcpSameSizes)->UseRealTime();

}  // namespace
