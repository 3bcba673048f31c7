// Socket events racing the UI thread's calls on the same room: built for ThreadSanitizer,
// and checked for a consistent end state under the other sanitizers too.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/RoomFixture.h"

namespace {

using testsupport::kRoomWait;
using zg::sim::Bytes;

class RoomRace : public testsupport::RoomFixture {};

// The server moves a stranger around the room while the UI asks for seats and reads the
// users; a system message marks the end of the server's burst.
TEST_F(RoomRace, SeatCallsRaceUserMessages) {
  Enter();
  sim.on(3, 3, [](zg::sim::Session&, const zg::sim::Packet&) {});
  std::vector<zg::sim::Packet> burst;
  for (int i = 0; i < 200; ++i) {
    const uint16_t chair = static_cast<uint16_t>(i % 4);
    burst.push_back({3, 102, zg::sim::BuildUserStatus(30003, static_cast<uint16_t>(i % 3), chair, 2)});
    burst.push_back({4, 101, zg::sim::BuildTableStatus(static_cast<uint16_t>(i % 10), 0, static_cast<uint8_t>(i % 2))});
    burst.push_back({3, 101, zg::sim::BuildUserScore(20002, 1, i)});
    if (i % 50 == 0) burst.push_back({3, 103, zg::sim::BuildRequestFailure(u"busy")});
  }
  burst.push_back({1000, 1, zg::sim::BuildSystemMessage(2, u"done")});

  std::atomic<bool> stop{false};
  std::thread ui([&] {
    for (int i = 0; i < 2000 && !stop; ++i) {
      room->PerformSitDownAction(static_cast<WORD>(i % 3), static_cast<WORD>(i % 4), "");
      room->PerformLookonAction(static_cast<WORD>(i % 5), 1);
      room->PerformStandUpAction(static_cast<WORD>(i % 5), 1);
      if (IClientUserItem* own = room->GetMyselftUserItem()) (void)own->GetUserID();
      room->GetClientUserManager()->SearchUserByUserID(30003);
      char text[128];
      room->EfficacyTableRule(static_cast<WORD>(i % 3), 0, false, text);
      room->GetServiceStatus();
    }
  });
  ASSERT_TRUE(sim.sendAll(burst));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2 done", 1, std::chrono::milliseconds(20000)));
  stop = true;
  ui.join();
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
  EXPECT_EQ(room->GetClientUserManager()->GetActiveUserCount(), 3u);
}

// Game packets arrive while the UI sends through the kernel and finally swaps the engine:
// once the swap has returned, the old engine hears nothing more.
TEST_F(RoomRace, GamePacketsRaceKernelSendsAndAnEngineSwap) {
  EnterAndPlay();
  std::atomic<bool> stop{false};
  std::thread ui([&] {
    BYTE bet[4] = {1, 2, 3, 4};
    for (int i = 0; i < 2000 && !stop; ++i) {
      kernel()->SendData(200, 3, bet, sizeof(bet));
      kernel()->SearchUserByUserID(20002);
      kernel()->GetTableUserItem(static_cast<WORD>(i % 4));
      kernel()->SetTimer(static_cast<DWORD>(i % 8), 1000, 1, 0);
      kernel()->KillTimer(static_cast<DWORD>(i % 8));
    }
  });
  std::vector<zg::sim::Packet> burst;
  for (int i = 0; i < 300; ++i) burst.push_back({200, 7, Bytes{static_cast<uint8_t>(i)}});
  ASSERT_TRUE(sim.sendAll(burst));
  ASSERT_TRUE(engine.log.WaitFor("OnEventGameMessage 7", 150, std::chrono::milliseconds(20000)));

  testsupport::RecordingGameEngine next;
  room->SetClientKernelSink(&next);
  const size_t heard = engine.log.Lines().size();
  stop = true;
  ui.join();
  ASSERT_TRUE(sim.sendAll(burst));
  sim.send(1000, 1, zg::sim::BuildSystemMessage(2, u"done"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2 done"));
  EXPECT_EQ(engine.log.Lines().size(), heard) << "the replaced engine is not reached";
  EXPECT_TRUE(engine.log.Has("OnCloseClientKernel"));
  EXPECT_EQ(timers->GetActiveCount(), 0) << "its timers went with it";
}

// The room closes from the UI while the socket thread delivers; then a new visit starts.
TEST_F(RoomRace, CloseFromTheUiWhileTheSocketDelivers) {
  EnterAndPlay();
  std::vector<zg::sim::Packet> burst;
  for (int i = 0; i < 300; ++i) {
    burst.push_back({200, 2, Bytes{1}});
    burst.push_back({3, 102, zg::sim::BuildUserStatus(30003, 0, static_cast<uint16_t>(i % 4), 2)});
  }
  ASSERT_TRUE(sim.sendAll(burst));
  ASSERT_TRUE(room->CloseGameRoom());
  EXPECT_EQ(Status(), ServiceStatus_Unknow);
  EXPECT_TRUE(sim.waitForClientClose(kRoomWait));
  Enter();
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

}  // namespace
