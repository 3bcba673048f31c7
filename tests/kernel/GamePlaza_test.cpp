/*
 * Tests the plaza root object: which interfaces it gives, which shared objects live and die with
 * it, and where it sends timer events. Its members are reached through static pointers, so these
 * tests check that the pointers are set while the root exists and null after its release. Timer
 * routing is tested twice, by calling the router directly and by running the real timer engine,
 * whose events arrive on another thread.
 */
#include "kernel/GamePlaza.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "kernel/GameServerItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGameEngine.h"
#include "tests/support/RecordingRoomSink.h"
#include "tests/support/RecordingGamePlazaSink.h"
#include "tests/support/ScopedJavaHost.h"

namespace {

using Timer = std::pair<DWORD, DWORD>;

// Collects timer events from the timer thread.
class TimerLog {
 public:
  void Add(DWORD id, DWORD param) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      timers_.emplace_back(id, param);
    }
    // Notifies after the lock is released, so a woken waiter can take it at once.
    changed_.notify_all();
  }
  bool WaitForCount(size_t n) {
    std::unique_lock<std::mutex> guard(lock_);
    // The condition is tested before sleeping, so events that came earlier count too. After ten
    // seconds the result is false and the test fails instead of hanging.
    return changed_.wait_for(guard, std::chrono::seconds(10), [&] { return timers_.size() >= n; });
  }
  // Returns a copy made under the lock, because the timer thread may add events while the caller
  // compares.
  std::vector<Timer> Get() const {
    std::lock_guard<std::mutex> guard(lock_);
    return timers_;
  }

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Timer> timers_;
};

class TimerPlazaSink : public testsupport::RecordingGamePlazaSink {
 public:
  bool OnTimer(DWORD id, DWORD param) override {
    log.Add(id, param);
    return Record("OnTimer");
  }
  TimerLog log;
};

// The real room object with a recording room sink and engine: plaza ids 3000-5999 reach
// the room sink less 3000, 6000 and up the engine less 6000.
struct TimerRoom {
  TimerRoom() {
    // Without a server record the room is not entered, but the sink is kept.
    room.InitGameRoom(nullptr, nullptr, &sink, nullptr);
    room.SetClientKernelSink(&engine);
  }
  GameServerItem room;
  testsupport::RecordingRoomSink sink;
  testsupport::RecordingGameEngine engine;
};

// Releases the plaza at the end of a test. A test may release it earlier if it then sets the
// pointer to null, which the destructor checks for.
struct PlazaHolder {
  PlazaHolder() : plaza(static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE))) {}
  ~PlazaHolder() {
    if (plaza) plaza->Release();
  }
  ITimerEngineSink* TimerSink() {
    return static_cast<ITimerEngineSink*>(plaza->QueryInterface(IID_ITimerEngineSink, VER_KERNEL_INTERFACE));
  }
  IGamePlaza* plaza;
};

TEST(GamePlaza, FactoryAnswersItsThreeInterfacesAndRefusesOthers) {
  testsupport::LogCapture log;
  IGamePlaza* plaza = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
  ASSERT_NE(plaza, nullptr);
  EXPECT_NE(plaza->QueryInterface(IID_ITimerEngineSink, VER_KERNEL_INTERFACE), nullptr);
  // QueryInterface returns a void pointer, so the expected value is first converted to IUnknownEx;
  // a base class may lie at another address than the object itself.
  EXPECT_EQ(plaza->QueryInterface(IID_IUnknownEx, VER_KERNEL_INTERFACE),
            static_cast<void*>(static_cast<IUnknownEx*>(plaza)));
  EXPECT_EQ(plaza->QueryInterface(IID_IGamePlaza, 0x07010200), nullptr) << "a newer minor version";
  EXPECT_NE(plaza->QueryInterface(IID_IGamePlaza, 0x07010000), nullptr) << "an older minor version";
  EXPECT_STREQ(plaza->GetLastError(), "");
  plaza->Release();

  EXPECT_EQ(CreateGamePlaza(IID_ITCPSocket, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_TRUE(log.contains("does not give the asked interface"));
  EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, nullptr) << "the half-made object was released";
}

TEST(GamePlaza, OwnsThePlazaMembersReachedThroughTheirStatics) {
  {
    PlazaHolder holder;
    ASSERT_NE(holder.plaza, nullptr);
    EXPECT_NE(GameListData::m_pGameListData, nullptr);
    EXPECT_NE(CMissionLogon::m_pMissionLogon, nullptr);
    EXPECT_NE(CMissionPlaza::m_pMissionPlaza, nullptr);
    ASSERT_NE(CGlobalUserInfo::m_pGlobalUserInfo, nullptr);

    CGlobalUserInfo::m_pGlobalUserInfo->SetLogonServer("127.0.0.1", 8200);
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& b) { b.UserData.dwUserID = 5; });
    // The reset clears the user's data but must keep the logon server: the id returns to 0 while
    // port 8200 stays.
    holder.plaza->ResetUserInfoData();
    EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo->GetUserID(), 0u);
    EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo->GetUserHead().wLogonPort, 8200);
  }
  EXPECT_EQ(GameListData::m_pGameListData, nullptr);
  EXPECT_EQ(CMissionLogon::m_pMissionLogon, nullptr);
  EXPECT_EQ(CMissionPlaza::m_pMissionPlaza, nullptr);
  EXPECT_EQ(CGlobalUserInfo::m_pGlobalUserInfo, nullptr);
}

// Calls the router directly, so no timer thread is involved. Ids 0 and 2999 reach the plaza sink
// unchanged, 3000 and 5999 arrive at the room sink as 0 and 2999, and 6001 arrives at the engine
// as 1.
TEST(GamePlaza, TimersBelow3000GoToThePlazaAndTheRestToTheRoomLess3000) {
  PlazaHolder holder;
  TimerPlazaSink plazaSink;
  ASSERT_TRUE(CMissionPlaza::m_pMissionPlaza->SetGamePlazaSink(&plazaSink));
  ITimerEngineSink* router = holder.TimerSink();
  ASSERT_NE(router, nullptr);

  EXPECT_TRUE(router->OnEventTimer(3000, 1)) << "no room yet: dropped";
  {
    TimerRoom room;
    ASSERT_EQ(GameServerItem::m_pGameRoom, &room.room);
    router->OnEventTimer(0, 10);
    router->OnEventTimer(2999, 11);
    router->OnEventTimer(3000, 12);
    router->OnEventTimer(5999, 14);
    router->OnEventTimer(6001, 13);
    EXPECT_EQ(plazaSink.log.Get(), (std::vector<Timer>{{0, 10}, {2999, 11}}));
    EXPECT_EQ(room.sink.log.Matching("OnTimer"), (std::vector<std::string>{"OnTimer 0 12", "OnTimer 2999 14"}));
    EXPECT_EQ(room.engine.log.Matching("OnTimer"), (std::vector<std::string>{"OnTimer 1 13"}));
  }
  // The sink is declared after the holder and is destroyed first, so it is detached while it still
  // exists.
  CMissionPlaza::m_pMissionPlaza->SetGamePlazaSink(nullptr);
}

TEST(GamePlaza, InitTimerRunsTheOneEngineWithThePlazaAsItsSink) {
  testsupport::ScopedJavaHost java;
  // Declared after the Java host, so the plaza and its timer engine are gone before the host is.
  PlazaHolder holder;
  TimerPlazaSink plazaSink;
  CMissionPlaza::m_pMissionPlaza->SetGamePlazaSink(&plazaSink);
  TimerRoom room;

  ASSERT_TRUE(holder.plaza->InitTimer());
  ITimerEngine* engine = CGamePlaza::m_pITimerEngine;
  ASSERT_NE(engine, nullptr);
  ASSERT_TRUE(holder.plaza->InitTimer()) << "a second call restarts the same engine";
  EXPECT_EQ(CGamePlaza::m_pITimerEngine, engine);

  // Uses the ids on both sides of the boundary, one shot each; the last argument comes back as the
  // event's param.
  engine->SetTimer(2999, 30, 1, 5);
  engine->SetTimer(3000, 30, 1, 6);
  // Events come from the timer thread, so both waits must finish before the logs are compared.
  ASSERT_TRUE(plazaSink.log.WaitForCount(1));
  ASSERT_TRUE(room.sink.log.WaitFor("OnTimer"));
  EXPECT_EQ(plazaSink.log.Get(), (std::vector<Timer>{{2999, 5}}));
  EXPECT_EQ(room.sink.log.Matching("OnTimer"), (std::vector<std::string>{"OnTimer 0 6"}));

  // Released by hand while both sinks are still alive, since the holder would do it only after
  // they were destroyed. The null that follows prevents a second release.
  holder.plaza->Release();
  holder.plaza = nullptr;
  EXPECT_EQ(CGamePlaza::m_pITimerEngine, nullptr) << "the root stops and releases its engine";
}

// The static pointer follows the room's lifetime, set on creation and null after the release.
TEST(GamePlaza, CreateGameRoomMakesTheOneRoomObject) {
  IUnknownEx* room = static_cast<IUnknownEx*>(CreateGameRoom(IID_IUnknownEx, VER_KERNEL_INTERFACE));
  ASSERT_NE(room, nullptr);
  EXPECT_NE(GameServerItem::m_pGameRoom, nullptr);
  room->Release();
  EXPECT_EQ(GameServerItem::m_pGameRoom, nullptr);
  EXPECT_EQ(CreateGameRoom(IID_ITimerEngine, VER_KERNEL_INTERFACE), nullptr);
}

}  // namespace
