// The game engine base: its two scene notices, the chat notice, the seat rule and its
// link to the kernel, with a real kernel bound to a room that is not connected.
#include "games/common/GameSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Notices.h"
#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"
#include "kernel/GameServerItem.h"
#include "platform/engine/UiThread.h"
#include "tests/support/SeatedKernel.h"

namespace {

// One notice as an observer received it. The bytes are a copy, so a check made after the drain
// does not depend on the buffer still existing.
struct Note {
  std::string name;
  int type;
  std::vector<char> data;
};

// The smallest engine: what every game provides on top of the base.
class TestEngine : public CGameSink {
 public:
  explicit TestEngine(WORD chairs) { m_wChairCount = chairs; }
  void* InitGameView() override { return &view_; }
  void* GetGameView() override { return &view_; }
  DWORD GetGameVersion() override { return 0x07000000; }

 private:
  int view_ = 0;
};

// Records the three notices in the order they arrive. The center is one shared instance, so it is
// destroyed before and after a test; an observer left behind would still hold the this of a
// fixture that is gone.
class GameSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::declareUiThread();
    CUINotificationCenter::destroyInstance();
    center = CUINotificationCenter::getInstance();
    for (const char* name : {notice::kGameRoom, notice::kGameSinkUpdate, notice::kChatMessage}) {
      const std::string n = name;
      center->addObserver(
          this,
          [this, n](engine::Object* object) {
            CUINotificationHold hold(object);
            // A notice without a buffer is noted as type -1 with no bytes, so it fails a type
            // check instead of crashing the observer.
            CUINotificationBuffer* b = hold.buffer();
            notes.push_back({n, b ? b->type : -1,
                             b && b->data ? std::vector<char>(b->data, b->data + b->size) : std::vector<char>()});
          },
          n);
    }
  }
  void TearDown() override { CUINotificationCenter::destroyInstance(); }
  // Runs the center for one drain interval, which delivers what was posted. The tests read notes
  // only after this call.
  void Drain() { center->scheduleSelector(CUINotificationCenter::kDrainInterval); }

  CUINotificationCenter* center = nullptr;
  std::vector<Note> notes;
};

TEST_F(GameSinkTest, TheKernelOpensAndClosesTheGameSceneThroughNotices) {
  TestEngine sink(4);
  EXPECT_EQ(sink.GetClientKernel(), nullptr);
  EXPECT_EQ(sink.QueryInterface(IID_IClientKernelSink, VER_KERNEL_INTERFACE), static_cast<IClientKernelSink*>(&sink));
  IClientKernel* kernel = static_cast<IClientKernel*>(CreateClientKernel(IID_IClientKernel, VER_KERNEL_INTERFACE));
  GameServerItem room;
  // Binding the sink is enough to post the first notice, type 3; CloseGameView below adds type 4.
  ASSERT_TRUE(kernel->InitClientKernel(&room, &sink));
  EXPECT_EQ(sink.GetClientKernel(), kernel);
  sink.CloseGameView();
  Drain();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].name, "ongameroom");
  EXPECT_EQ(notes[0].type, 3);
  EXPECT_EQ(notes[1].name, "ongamesinkupdate");
  EXPECT_EQ(notes[1].type, 4) << "posted though no view was ever made";
  // The test created this kernel itself, so it releases it here, while the sink and the room it
  // was bound to, both locals, still exist.
  kernel->Release();
}

TEST_F(GameSinkTest, AChatFrameMessagePostsItsBytes) {
  TestEngine sink(4);
  char record[] = {1, 2, 3, 4, 5};
  EXPECT_TRUE(sink.OnEventChatMessage(10, record, sizeof(record)));
  Drain();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].name, "chat_msg");
  EXPECT_EQ(notes[0].type, 10);
  EXPECT_EQ(notes[0].data, std::vector<char>(record, record + sizeof(record)));
}

TEST_F(GameSinkTest, WithoutAKernelNothingIsSent) {
  TestEngine sink(4);
  BYTE bet = 1;
  EXPECT_EQ(sink.SendData(1, &bet, 1), KERNEL_SEND_REFUSED);
  EXPECT_EQ(sink.SendData(200, 1, &bet, 1), KERNEL_SEND_REFUSED);
  EXPECT_FALSE(sink.SendUserChatMessage(0, u"hi", 0));
  EXPECT_FALSE(sink.StartFinish());
  // With no kernel to ask, the engine counts itself as an onlooker.
  EXPECT_TRUE(sink.IsLookonMode());
  sink.CloseGameView();
  EXPECT_EQ(sink.SwitchViewChairID(1), INVALID_CHAIR) << "no kernel";
}

using testsupport::SeatedKernel;

TEST_F(GameSinkTest, SwitchViewChairIDPutsTheOwnUserAtSeatZero) {
  struct Case {
    const char* name;
    WORD chairs, own, chair, seat;
  };
  // The seats fit (chair + chairs - own) % chairs: own 2 of 4 puts chair 1 at (1 + 4 - 2) % 4 = 3,
  // and own 99 of 100 puts chair 0 at 1. The value 0xFFFF stands for no chair, going in and coming
  // out.
  const std::vector<Case> cases = {
      {"own chair 2 of 4: chair 0", 4, 2, 0, 2},
      {"chair 1", 4, 2, 1, 3},
      {"own chair", 4, 2, 2, 0},
      {"chair 3", 4, 2, 3, 1},
      {"no chair", 4, 2, 0xFFFF, 0xFFFF},
      {"three seats", 3, 1, 0, 2},
      {"one hundred seats", 100, 99, 0, 1},
      {"no chairs: no division by zero", 0, 2, 1, 0xFFFF},
  };
  for (const Case& c : cases) {
    TestEngine sink(c.chairs);
    // When the engine has no chairs the table still gets four, so the own user can sit at chair 2
    // and the zero meets the seat rule alone.
    SeatedKernel seated(sink, c.own, c.chairs ? c.chairs : 4);
    EXPECT_EQ(sink.SwitchViewChairID(c.chair), c.seat) << c.name;
  }
  TestEngine sink(4);
  SeatedKernel unseated(sink, INVALID_CHAIR, 4);
  EXPECT_EQ(sink.SwitchViewChairID(3), 3) << "before the own user sits, chairs keep their numbers";
}

}  // namespace
