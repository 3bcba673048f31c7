// The lobby's chat-service observer and its other observers: results shown only while
// the friends dialog is open, group lists by whole records, the join request asked once
// and answered only on OK over the plaza role, payloads of another size left unread, the
// slot pack pushing the slot scene over the lobby.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/NoticeRouter.h"
#include "config/AppContext.h"
#include "lobby/FriendLayer.h"
#include "lobby/SlotGameListScene.h"
#include "platform/engine/Director.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/lobby/PlazaDialogFixture.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

namespace {

using Bytes = std::vector<uint8_t>;
using notice::LobbyChatService;

// Writes the lowest byte first, whatever the machine's own order: 20002, or 0x4E22, becomes 22 4E
// 00 00. The at() calls throw if a record is too short for the field.
void PutU32(Bytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}
// Each character takes two bytes, and only the low one is written. The high bytes and the closing
// zero come from the buffer, which must therefore be zeroed beforehand. It works for ASCII only.
void PutText(Bytes& out, size_t at, const std::string& ascii) {
  for (size_t i = 0; i < ascii.size(); ++i) out.at(at + 2 * i) = static_cast<uint8_t>(ascii[i]);
}

// Most tests here post notices straight at the lobby's observers, without a server, and read the
// outcome from the alert or from the friends dialog's call list. Those that need an answer on the
// wire call connectPlaza first. home() has to come before openFriends(), which hangs its dialog on
// the lobby.
class LobbyChatServiceTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    ui::SetLanguageTexts({});
    zg::appContext().languageText = [](const std::string& key) { return "<" + key + ">"; };
  }
  LobbyScene* home() {
    lobby = show(LobbyScene::kFreshLogon);
    clock.advance(LobbyScene::kFlipSeconds);
    return lobby;
  }
  // Adding the dialog as a child is not enough: setGameWidget is what makes it the lobby's current
  // sub-view.
  FriendLayer* openFriends() {
    FriendLayer* friends = FriendLayer::create();
    lobby->addChild(friends, LobbyScene::kSubViewZ);
    lobby->setGameWidget(friends);
    return friends;
  }
  void post(int type, const Bytes& payload) {
    notice::post(notice::kLobbyChatService, type, 0, payload.empty() ? nullptr : payload.data(),
                 static_cast<unsigned>(payload.size()));
    // Notices are queued, and the observers get them in the next frame.
    clock.frame();
  }
  // On the join request box, tag 0 is cancel and tag 1 is OK. Returns null when no alert is up.
  static engine::ui::Widget* alertButton(int tag) {
    return PopupLayer::popLayer ? engine::ui::findWidgetByTag(PopupLayer::popLayer, tag) : nullptr;
  }
  // A whole record of 216 bytes: a number at 0, the requester's id at 4 and name at 8, the group's
  // id at 140 and name at 144. The 77 at the start must come back at the end of the answer.
  static Bytes joinRequest(const std::string& requester, const std::string& group) {
    Bytes record(216, 0);
    PutU32(record, 0, 77);
    PutU32(record, 4, 20002);
    PutText(record, 8, requester);
    PutU32(record, 140, 501);
    PutText(record, 144, group);
    return record;
  }
  LobbyScene* lobby = nullptr;
};

// type, payload, the alert with the friends dialog open ("" for none).
TEST_F(LobbyChatServiceTest, ResultsAlertOnlyWhileTheFriendsDialogIsOpen) {
  ASSERT_NE(home(), nullptr);
  struct Case {
    int type;
    unsigned size;
    unsigned textAt;
    const char* alert;
  };
  // Each type has its own exact size and text offset: 260 bytes with the text at 4 for type 3, but
  // 320 with the text at 64 for type 10. A record one byte short, such as 259 or 255, must be
  // dropped whole, not shown in part.
  const Case cases[] = {
      {3, 260, 4, "added"},       {4, 260, 4, "added"},  {10, 320, 64, "added"}, {11, 260, 4, "added"},
      {12, 256, 0, "added"},      {13, 260, 4, "added"}, {16, 4, 0, "join ok"},
      // Another size than the sink's is not read; the ignored types show nothing.
      {3, 259, 4, ""},            {10, 260, 64, ""},     {12, 255, 0, ""},       {16, 8, 0, ""},
      {1, 336, 4, ""},            {2, 400, 4, ""},       {9, 146, 4, ""},        {17, 260, 4, ""},
  };
  // The closed round comes first and expects silence from the same payloads that raise alerts in
  // the open round.
  for (bool open : {false, true}) {
    FriendLayer* friends = open ? openFriends() : nullptr;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.type) + " size " + std::to_string(c.size) + (open ? " open" : " closed"));
      Bytes payload(c.size, 0);
      // Type 16 has just four bytes and no text. "added" needs ten, so PutText would throw on it.
      if (c.type != 16) PutText(payload, c.textAt, "added");
      post(c.type, payload);
      EXPECT_EQ(alertText(), open ? c.alert : "");
      closeAlert();
    }
    if (friends) {
      // Takes the dialog away through the lobby, so the lobby also lets go of it as its current
      // sub-view.
      lobby->BackView(true, LobbyScene::kViewGameList);
      clock.frame();
    }
  }
}

TEST_F(LobbyChatServiceTest, AChatLineGoesToTheStripsHistoryAndALineWithoutItsTextDoesNot) {
  ASSERT_NE(home(), nullptr);
  OrvexUtility* utility = OrvexUtility::getInstance();
  // The chat history is shared by the whole process, so it is emptied before the count and again
  // at the end for later tests.
  utility->clearChatRecords();
  Bytes line(334, 0);
  PutText(line, 4, "Eve");
  PutText(line, 74, "hello");
  post(0, line);
  ASSERT_EQ(utility->m_mapChatText.size(), 1u);
  EXPECT_EQ(utility->m_mapChatSender.begin()->second, "Eve");
  EXPECT_EQ(utility->m_mapChatText.begin()->second, "hello");
  // These 74 bytes end exactly where the text would begin, so there is no line to store and the
  // count stays at 1.
  post(0, Bytes(74, 0));
  EXPECT_EQ(utility->m_mapChatText.size(), 1u);
  utility->clearChatRecords();
}

TEST_F(LobbyChatServiceTest, AGroupListInsertsOneGroupPerWholeRecordOnlyIntoAnOpenDialog) {
  ASSERT_NE(home(), nullptr);
  // Two records of 72 bytes, each with the group's id at 0, a number at 4 and the name at 8. The
  // second one's fields are the same offsets plus 72.
  Bytes list(144, 0);
  PutU32(list, 0, 11);
  PutU32(list, 4, 5);
  PutText(list, 8, "Aces");
  PutU32(list, 72, 12);
  PutU32(list, 76, 6);
  PutText(list, 80, "Kings");
  post(14, list);  // no dialog: nothing to fill, no alert
  EXPECT_FALSE(alertOpen());

  FriendLayer* friends = openFriends();
  post(14, list);
  EXPECT_EQ(friends->calls(), (std::vector<std::string>{"group 11 5 Aces", "group 12 6 Kings"}));
  // 100 bytes hold one whole record; the tail is not read.
  Bytes partial(list.begin(), list.begin() + 100);
  post(14, partial);
  EXPECT_EQ(friends->calls(), (std::vector<std::string>{"group 11 5 Aces", "group 12 6 Kings", "group 11 5 Aces"}));
  // One byte short of a record: 71 / 72 gives no whole group, so the three earlier calls stay the
  // only ones.
  post(14, Bytes(71, 0));
  EXPECT_EQ(friends->calls().size(), 3u);
}

TEST_F(LobbyChatServiceTest, AJoinRequestAsksOnceAndIsAcceptedOnlyOnOk) {
  ASSERT_NO_FATAL_FAILURE(connectPlaza());
  ASSERT_NE(home(), nullptr);
  // Asked even with the friends dialog closed; a second request meanwhile is dropped.
  post(15, joinRequest("Bob", "Aces"));
  // The question is the requester's name, a language key and the group's name run together.
  EXPECT_EQ(alertText(), "Bob<JoinGroupAsk>Aces");
  clock.advance(1.0);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-join-request.png")));
  post(15, joinRequest("Carol", "Kings"));
  // The first question stays as it was. Replacing its text would let an OK meant for Bob admit
  // Carol.
  EXPECT_EQ(alertText(), "Bob<JoinGroupAsk>Aces");
  // Cancel: nothing is sent.
  ASSERT_NE(alertButton(0), nullptr);
  ASSERT_TRUE(testsupport::tap(alertButton(0)));
  clock.frame();
  EXPECT_FALSE(alertOpen());
  EXPECT_TRUE(notSent(9, 32));

  // Cancelling must also end the waiting state, or no further request would be asked.
  post(15, joinRequest("Carol", "Kings"));
  ASSERT_NE(alertButton(1), nullptr);
  ASSERT_TRUE(testsupport::tap(alertButton(1)));
  clock.frame();
  auto answer = sim.expect(9, 32, std::chrono::seconds(10));
  ASSERT_TRUE(answer.has_value());
  const Bytes& body = answer->body;
  // Three pairs of a 4-byte id and a 64-byte name, for the player, the requester and the group,
  // take 3 x 68 = 204 bytes. A 16-bit 1 for acceptance and the request's own number, 77, bring it
  // to 210.
  ASSERT_EQ(body.size(), 210u);
  EXPECT_EQ(lobbytest::U32At(body, 0), lobbytest::kPlayerID);
  EXPECT_EQ(lobbytest::AsciiAt(body, 4, 32), "Player One");
  EXPECT_EQ(lobbytest::U32At(body, 68), 20002u);
  EXPECT_EQ(lobbytest::AsciiAt(body, 72, 32), "Carol");
  EXPECT_EQ(lobbytest::U32At(body, 136), 501u);
  EXPECT_EQ(lobbytest::AsciiAt(body, 140, 32), "Kings");
  EXPECT_EQ(body[204] | body[205] << 8, 1);
  EXPECT_EQ(lobbytest::U32At(body, 206), 77u);
  // A request of another size is not read.
  post(15, Bytes(215, 0));
  EXPECT_FALSE(alertOpen());
}

// The plaza role's friend and group services, end to end: the player's groups reach the
// open friends dialog, an add-friend result its alert, a pushed join request the box.
TEST_F(LobbyChatServiceTest, ThePlazasGroupsFriendResultsAndJoinRequestsReachTheLobby) {
  ASSERT_NO_FATAL_FAILURE(connectPlaza());
  ASSERT_NE(home(), nullptr);
  CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
  FriendLayer* friends = openFriends();
  ASSERT_TRUE(plaza->SearchDohaveGroup());
  // Groups arrive over the connection, so this waits for both instead of counting frames.
  ASSERT_TRUE(answered([&] { return friends->calls().size() == 2; }));
  EXPECT_EQ(friends->calls(), (std::vector<std::string>{"group 11 5 Aces", "group 12 6 Kings"}));

  ASSERT_TRUE(plaza->RequestAddFriends(DWORD{20003}));
  ASSERT_TRUE(answered([] { return alertOpen(); }));
  EXPECT_EQ(alertText(), "friend request sent");
  closeAlert();

  // The role can only push a message to a client that is connected, and the push below is not an
  // answer to any request.
  ASSERT_TRUE(sim.waitForClient(std::chrono::seconds(10)));
  ASSERT_TRUE(sim.send(9, 31, zg::sim::BuildJoinGroupRequest(77, 20002, u"Dana", 501, u"Aces")));
  ASSERT_TRUE(answered([] { return alertOpen(); }));
  EXPECT_EQ(alertText(), "Dana<JoinGroupAsk>Aces");
  ASSERT_TRUE(testsupport::tap(alertButton(1)));
  clock.frame();
  auto answer = sim.expect(9, 32, std::chrono::seconds(10));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(lobbytest::AsciiAt(answer->body, 72, 32), "Dana");
  EXPECT_EQ(lobbytest::U32At(answer->body, 206), 77u);
}

TEST_F(LobbyChatServiceTest, TheSlotPackPushesTheSlotSceneOverTheLobbyAndTheOtherItemsAreFreed) {
  ASSERT_NE(home(), nullptr);
  engine::Director& director = engine::Director::instance();
  const size_t scenes = director.sceneCount();
  // The baseline for the notices the lobby has no use for: once they have been delivered, the
  // count of live objects must be back at this number.
  const size_t before = engine::Object::liveObjects();
  notice::post(notice::kCustomAssets, 5, 0);
  notice::post(notice::kOnSafety, 1, 0, "abcd", 4);
  notice::post(notice::kSlotGameExit, static_cast<int>(notice::SlotGame::kLeft), 0, "abcd", 4);
  clock.frame();
  clock.frame();
  EXPECT_EQ(director.sceneCount(), scenes);
  EXPECT_EQ(engine::Object::liveObjects(), before);

  notice::post(notice::kCustomAssets, notice::CustomAssets::kSlotPackReady, 0);
  clock.frame();
  clock.frame();
  // One scene more, not another in its place: the lobby stays underneath, and its global pointer
  // must still lead to it.
  EXPECT_EQ(director.sceneCount(), scenes + 1);
  ASSERT_NE(director.runningScene(), nullptr);
  EXPECT_EQ(director.runningScene()->name(), SlotGameListScene::kName);
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), lobby);
}

}  // namespace
