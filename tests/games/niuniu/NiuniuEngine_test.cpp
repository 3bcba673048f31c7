// The Niuniu engine on its own: what each kernel call posts for the view (exact names,
// types, values and bytes), the payment records cut inside their 512 bytes, the seat
// rule of a hundred chairs, and leaving the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Notices.h"
#include "config/AppContext.h"
#include "games/niuniu/NiuniuCatalog.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/niuniu/NiuniuClientView.h"
#include "games/niuniu/NiuniuNotices.h"
#include "platform/engine/services/AudioEngine.h"
#include "tests/support/AppFixture.h"
#include "tests/support/NoticeRecorder.h"
#include "tests/support/SeatedKernel.h"
#include "ui/Sound.h"

namespace {

using testsupport::Posted;

// Gives each test an engine with no kernel attached and catches every notice it posts. Tests that
// need a seat build a second engine with a SeatedKernel, and both report through the same
// application hook.
class NiuniuEngineTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Notices without an object are also listed by name in bare, which lets a test count plain
    // refresh signals apart from those that carry data.
    zg::appContext().postNotice = [this](const std::string& name, engine::Object* object) {
      if (!object) bare.push_back(name);
      hook(name, object);
    };
  }
  void TearDown() override {
    // The audio engine and Sound are shared by the whole process, so they are dropped here;
    // otherwise music started by one test would still be playing in the next.
    engine::AudioEngine::destroyInstance();
    Sound::freeInstance();
    AppFixture::TearDown();
  }

  // Must stay declared above hook: members are initialised in declaration order, and hook is made
  // by calling notices.hook().
  testsupport::PostRecorder notices;
  std::function<void(const std::string&, engine::Object*)> hook = notices.hook();
  std::vector<std::string> bare;  // names posted with no object
  NiuniuClientEngine engine;
};

TEST_F(NiuniuEngineTest, AHundredChairsVersionSevenAndNoInterfaces) {
  EXPECT_EQ(engine.GetChairCount(), 100);
  EXPECT_EQ(engine.GetGameVersion(), 0x07000000u);
  EXPECT_EQ(engine.QueryInterface(IID_IClientKernelSink, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_EQ(engine.GetGameView(), nullptr) << "no view before the scene asks";
  EXPECT_TRUE(engine.GetAllowLookon());
  EXPECT_TRUE(engine.OnEventMatchMessage(403, nullptr, 0));
  EXPECT_TRUE(engine.OnMessage(3, "text"));
  EXPECT_TRUE(engine.OnTimer(1, 2));
  EXPECT_TRUE(engine.AddGameTableMessage("text", 1));
  // With no kernel both bet calls report a refusal instead of reaching for a missing pointer. The
  // check at the end covers every call above it: none of them posts anything.
  EXPECT_EQ(engine.PlaceJetton(0, 100), KERNEL_SEND_REFUSED) << "no kernel, nothing sent";
  EXPECT_EQ(engine.doulbeJetton(0, 100), KERNEL_SEND_REFUSED);
  EXPECT_TRUE(notices.posts().empty());
}

TEST_F(NiuniuEngineTest, TheViewIsMadeOnceAndForgottenWhenTheTableCloses) {
  void* view = engine.InitGameView();
  ASSERT_NE(view, nullptr);
  // InitGameView hands out a void*, which carries no type, so it is first cast to engine::Node*
  // and only then tested with dynamic_cast. The pointer stored by the engine has to be a Node* for
  // this to hold.
  EXPECT_NE(dynamic_cast<NiuniuClientView*>(static_cast<engine::Node*>(view)), nullptr) << "the table's own view";
  EXPECT_EQ(engine.InitGameView(), view);
  EXPECT_EQ(engine.GetGameView(), view);

  // Music has to be playing before the close, because closing switches to the lobby's music only
  // then. The second close, after a stop, shows the other branch.
  Sound::getInstance()->playMusicByPath("sounds/niuniu/table.mp3");
  engine.CloseGameView();
  EXPECT_EQ(engine.GetGameView(), nullptr);
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  EXPECT_EQ(audio->backgroundMusicFile(), Sound::getInstance()->getMusic(MUSIC_LOBBY)) << "the lobby's music again";
  EXPECT_EQ(audio->backgroundMusicState(), engine::PlayState::Playing);

  audio->stopBackgroundMusic();
  engine.CloseGameView();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "no music was playing: none starts";
}

TEST_F(NiuniuEngineTest, GameAndSceneMessagesGoToTheViewAsTheyCame) {
  std::vector<char> record = {1, 2, 3};
  EXPECT_TRUE(engine.OnEventGameMessage(100, record.data(), 3)) << "no size is checked here";
  EXPECT_TRUE(engine.OnEventGameMessage(250, nullptr, 0)) << "nor the sub";
  // Only the size argument decides how much is copied: 2 of the 3 bytes arrive. The expected
  // strings are built with explicit lengths so that the comparison does not depend on a
  // terminator.
  EXPECT_TRUE(engine.OnEventSceneMessage(101, false, record.data(), 2));
  const std::vector<Posted> posts = notices.posts();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].name, "niuniu_gmsg");
  EXPECT_EQ(posts[0].type, 100);
  EXPECT_EQ(posts[0].value, 0);
  EXPECT_EQ(posts[0].data, std::string("\x01\x02\x03", 3));
  EXPECT_EQ(posts[1].type, 250);
  EXPECT_EQ(posts[1].data, "");
  EXPECT_EQ(posts[2].name, "niuniu_gsmsg");
  EXPECT_EQ(posts[2].type, 101);
  EXPECT_EQ(posts[2].data, std::string("\x01\x02", 2));
}

// A size passes when it is a multiple of 270, and zero counts as one. Two records (540 bytes)
// still make a single notice with all the bytes. Another sub is refused even when its size fits.
TEST_F(NiuniuEngineTest, ChatFramesPassOnlyAsWholeRecords) {
  struct Case {
    WORD sub;
    WORD size;
    bool taken;
  };
  const Case cases[] = {{10, 270, true},  {10, 540, true},  {10, 0, true}, {10, 271, false},
                        {10, 269, false}, {11, 270, false}, {9, 0, false}};
  std::vector<char> chat(540, 'c');
  for (const Case& c : cases) {
    // The notices pile up across the rows, so each row compares with the count taken just before
    // its call.
    const size_t before = notices.posts().size();
    EXPECT_EQ(engine.OnEventFrameMessage(c.sub, chat.data(), c.size), c.taken) << c.sub << "/" << c.size;
    const std::vector<Posted> posts = notices.posts();
    ASSERT_EQ(posts.size(), before + (c.taken ? 1 : 0)) << c.sub << "/" << c.size;
    if (!c.taken) continue;
    EXPECT_EQ(posts.back().name, "game_userChat");
    EXPECT_EQ(posts.back().type, 10);
    EXPECT_EQ(posts.back().data.size(), c.size);
  }
}

TEST_F(NiuniuEngineTest, SystemTextsArriveAsUtf8WithTheirTerminator) {
  EXPECT_TRUE(engine.OnSystemMessage(0x0202, u"\u672C\u684C ok"));
  // The text needs 6000 bytes and has to be cut. 1055 characters take 3165 bytes plus the
  // terminator, 3166 in all; a 1056th would fill all 3168 and leave no room for the terminator. A
  // cut must not split a character.
  std::u16string longText(2000, u'\u4E2D');  // 3 bytes each in UTF-8
  EXPECT_TRUE(engine.OnSystemMessage(1, longText.c_str()));
  EXPECT_TRUE(engine.OnSystemMessage(1, nullptr));
  const std::vector<Posted> posts = notices.named("niuniu_systemMessage");
  // A null text still yields a notice, holding just the terminator, so a reader always finds an
  // end to the string.
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].type, 16);
  EXPECT_EQ(posts[0].value, 0x0202);
  EXPECT_EQ(posts[0].data, std::string("\xE6\x9C\xAC\xE6\xA1\x8C ok", 9) + '\0');
  EXPECT_EQ(posts[1].data.size(), 1055u * 3 + 1) << "whole characters inside the 3168-byte buffer";
  EXPECT_EQ(posts[1].data.back(), '\0');
  EXPECT_EQ(posts[2].data, std::string(1, '\0'));
}

// The record has two layouts, told apart by the notice value. With 0 it holds the product (2
// bytes), the amount (4 bytes) and the order text from byte 6; with -1 it holds the result (4
// bytes) and the error text from byte 4. A result of 0 with a missing part takes the second
// layout.
TEST_F(NiuniuEngineTest, AnOrderAnswerIsOrderedOnlyWithEveryPart) {
  struct Case {
    const char* name;
    int result;
    WORD product;
    DWORD amount;
    std::string order;
    long long value;
  };
  const Case cases[] = {
      {"ordered", 0, 3, 600, "ORDER-1", 0},     {"empty order text", 0, 3, 600, "", -1},
      {"no product", 0, 0, 600, "ORDER-1", -1}, {"no amount", 0, 3, 0, "ORDER-1", -1},
      {"refused", 7, 3, 600, "ORDER-1", -1},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(engine.OnApplyOrderResult(c.result, c.product, c.amount, c.order.c_str(), u"refused"));
    const Posted note = notices.posts().back();
    EXPECT_EQ(note.name, "ongamesinkupdate") << c.name;
    EXPECT_EQ(note.type, 15) << c.name;
    EXPECT_EQ(note.value, c.value) << c.name;
    ASSERT_EQ(note.data.size(), 512u) << c.name;
    if (c.value == 0) {
      // Little-endian bytes: product 3 is 03 00, and amount 600 is 0x258, so 58 02 00 00.
      EXPECT_EQ(note.data.substr(0, 6), std::string("\x03\x00\x58\x02\x00\x00", 6)) << c.name;
      EXPECT_EQ(note.data.substr(6, 8), std::string("ORDER-1\0", 8)) << c.name;
    } else {
      EXPECT_EQ(note.data.substr(0, 4), std::string(reinterpret_cast<const char*>(&c.result), 4)) << c.name;
      EXPECT_EQ(note.data.substr(4, 8), std::string("refused\0", 8)) << c.name;
    }
    // Reads the record back with the type that receives it, so that the two sides cannot drift
    // apart; the value passed in selects the layout.
    notice::OrderResult read(note.value);
    zg::WireReader in(note.data.data(), note.data.size());
    EXPECT_TRUE(read.read(in)) << c.name;
  }
}

TEST_F(NiuniuEngineTest, LongPaymentTextsEndInsideTheirRecord) {
  const std::string order(600, 'o');
  EXPECT_TRUE(engine.OnApplyOrderResult(0, 1, 1, order.c_str(), nullptr));
  Posted note = notices.posts().back();
  EXPECT_EQ(note.value, 0);
  // The 6 bytes in front leave 506 of the 512: 505 for text and one for the terminator. The error
  // layout has 4 bytes in front and so keeps 507, and the payment record, with nothing in front,
  // 511.
  EXPECT_EQ(note.data.find('\0', 6), 511u) << "505 bytes of order text, then its terminator";
  EXPECT_EQ(note.data.substr(6, 505), std::string(505, 'o'));

  const std::u16string error(600, u'e');
  EXPECT_TRUE(engine.OnApplyOrderResult(-2, 1, 1, "", error.c_str()));
  note = notices.posts().back();
  EXPECT_EQ(note.value, -1);
  EXPECT_EQ(note.data.find('\0', 4), 511u) << "507 bytes of error text, then its terminator";

  EXPECT_TRUE(engine.OnPayResult(-3, 2, 100, error.c_str()));
  note = notices.posts().back();
  EXPECT_EQ(note.type, 16);
  EXPECT_EQ(note.value, -3) << "sign-extended";
  ASSERT_EQ(note.data.size(), 512u);
  EXPECT_EQ(note.data.find('\0'), 511u);
  EXPECT_EQ(note.data.substr(0, 511), std::string(511, 'e'));

  EXPECT_TRUE(engine.OnPayResult(0, 2, 100, u"paid"));
  note = notices.posts().back();
  EXPECT_EQ(note.value, 0);
  EXPECT_EQ(note.data, std::string(512, '\0')) << "a payment that went through carries no text";
}

// Here 0 means granted. The notice reuses the name of the game messages with type 113 and no data,
// so the view receives it on the same path as a message from the table.
TEST_F(NiuniuEngineTest, ReliefIsPostedOnlyWhenGranted) {
  EXPECT_TRUE(engine.OnGetAlmsResult(1));
  EXPECT_TRUE(notices.posts().empty());
  EXPECT_TRUE(engine.OnGetAlmsResult(0));
  const std::vector<Posted> posts = notices.posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].name, "niuniu_gmsg");
  EXPECT_EQ(posts[0].type, 113);
  EXPECT_EQ(posts[0].data, "");
}

// The seat is (chair - own + 100) mod 100: from chair 57, chair 56 gives 99 and chair 0 gives 43.
// 0xFFFF has to be tested before the arithmetic, or no chair would turn into a seat number.
TEST_F(NiuniuEngineTest, SeatsCountFromMyOwnChairRoundAHundred) {
  struct Case {
    const char* name;
    WORD own, chair, seat;
  };
  const Case cases[] = {
      {"my own chair", 57, 57, 0},
      {"the next chair", 57, 58, 1},
      {"the chair before mine", 57, 56, 99},
      {"chair 0", 57, 0, 43},
      {"no chair", 57, 0xFFFF, 0xFFFF},
      {"a chair past the hundred", 57, 150, 93},
      {"not seated: chairs keep their numbers", 0xFFFF, 7, 7},
      {"not seated, no chair", 0xFFFF, 0xFFFF, 0xFFFF},
  };
  for (const Case& c : cases) {
    NiuniuClientEngine table;
    // Declared after the table, so it is destroyed first and never outlives the engine it refers
    // to.
    testsupport::SeatedKernel seated(table, c.own, 100);
    EXPECT_EQ(table.SwitchViewChairID(c.chair), c.seat) << c.name;
  }
  EXPECT_EQ(engine.SwitchViewChairID(3), 0xFFFF) << "without a kernel";
}

TEST_F(NiuniuEngineTest, OnlyMyOwnChairRefreshesTheView) {
  NiuniuClientEngine table;
  testsupport::SeatedKernel seated(table, 57, 100);
  // Seating posts the first refresh, so the counts below start at one. The chair decides, not the
  // user id: user 2 adds nothing at chair 58 but refreshes the view at 57.
  EXPECT_EQ(bare, std::vector<std::string>{"updata_view"}) << "I sat down";
  tagUserInfo other{};
  other.dwUserID = 2;
  table.OnEventUserEnter(&other, 58, false);
  EXPECT_EQ(bare.size(), 1u) << "someone else's chair";
  table.OnEventUserEnter(&other, 57, false);
  EXPECT_EQ(bare.size(), 2u) << "whoever enters at my chair";
}

TEST_F(NiuniuEngineTest, KindTwoHundredEightIsOneCatalogRow) {
  const GameCatalogRow row = NiuniuCatalogRow();
  EXPECT_EQ(row.wKindID, 208);
  EXPECT_EQ(row.folder, "208/");
  EXPECT_EQ(row.iconKeys, (std::vector<std::string>{"gameIcon208_Normal", "gameIcon208_Press"}));
  EXPECT_FALSE(row.addAwardScore) << "awards go through the room";
  ASSERT_TRUE(row.createEngine);
  IGameEngine* made = row.createEngine();
  auto* niuniu = dynamic_cast<NiuniuClientEngine*>(made);
  ASSERT_NE(niuniu, nullptr);
  EXPECT_EQ(niuniu->GetChairCount(), 100);
  // createEngine hands over an engine that the caller has to release.
  made->Release();
  EXPECT_TRUE(row.createScene);
}

}  // namespace
