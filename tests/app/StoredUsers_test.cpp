// The users tree as the log-on sink writes and reads it: the first log-on, the round
// trip of several users, the first entry of the day, the award and tutorial fields, and
// files that are damaged, tampered with or in the old scrambled form.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/CredentialSeal.h"
#include "app/GameLogonSink.h"
#include "app/UsersTree.h"
#include "net/DataEncrypt.h"
#include "tests/app/LogonSinkFixture.h"

namespace {

using apptest::LocalTime;

// Three different digests, so that a password given for the wrong user shows up in a comparison.
const char kDigestA[] = "0123456789ABCDEF0123456789ABCDEF";
const char kDigestB[] = "FEDCBA9876543210FEDCBA9876543210";
const char kDigestC[] = "00112233445566778899AABBCCDDEEFF";

// Holds what one read through the sink gave back: the result and the four values it filled in.
struct LastUser {
  bool found = false;
  DWORD id = 0;
  std::string account;
  std::string password;
  int type = 0;
};

class StoredUsersTest : public apptest::AppFolderTest {
 protected:
  void SetUp() override {
    apptest::AppFolderTest::SetUp();
    // The clock is set by the test, so the stored times and the first entry of the day do not
    // depend on when or where the tests run. Tests move it later without making a new sink.
    record.now = LocalTime(2026, 12, 30, 10, 0);
    sink = record.makeSink();
  }
  void TearDown() override {
    // The sink goes first, while the folder and the defaults it works on are still there.
    sink.reset();
    apptest::AppFolderTest::TearDown();
  }

  // The log-on type reaches the sink through the links and not as an argument. It stays set, so a
  // later direct call to StoreLogonUser uses the type of the last Store.
  void Store(DWORD id, const std::string& account, const std::string& digest, int type) {
    record.loginType = type;
    sink->StoreLogonUser(id, account, digest);
  }
  // Calls one of the two readers and collects its results. By type, the type is an input that
  // picks the user; without it, the type is an output that tells how the last user logged on.
  LastUser Last(bool byType, int type = 0) {
    LastUser last;
    char account[CGameLogonSink::kCredentialSize];
    char password[CGameLogonSink::kCredentialSize];
    // The buffers start without any zero. A reader that left them untouched, or wrote a text
    // without its end, would make the copies below run past the end, so "not found" must also
    // write empty texts.
    std::memset(account, 'x', sizeof(account));
    std::memset(password, 'x', sizeof(password));
    last.type = type;
    // 999 belongs to no stored user, so an id of 0 after a failed read was really written by the
    // reader.
    last.id = 999;
    last.found = byType ? sink->GetLastLogonUser(last.id, account, password, last.type)
                        : sink->GetLastLogonUserWithOutLoginType(last.id, account, password, last.type);
    last.account = account;
    last.password = password;
    return last;
  }
  // The raw bytes on disk, which is how the tests notice whether anything was saved.
  std::string file() { return folder.read(UsersTree::kFileName); }
  // Reads the file again and returns an element owned by the tree. The next load of the same tree
  // ends that element, so pointers must not be kept across two calls.
  tinyxml2::XMLElement* Element(UsersTree& tree, DWORD id) {
    EXPECT_EQ(tree.load(), UsersTree::Load::Loaded);
    return tree.user(id, false);
  }

  // Declared before the sink, so it is destroyed after it; the sink works through these links
  // until its end.
  apptest::RecordingLinks record;
  std::unique_ptr<CGameLogonSink> sink;
};

TEST_F(StoredUsersTest, FirstLogonWritesTheUserAndTheDefaults) {
  record.loginType = 0;
  sink->StoreLogonUser(1234, "player", kDigestA);

  UsersTree tree;
  ASSERT_EQ(tree.load(), UsersTree::Load::Loaded);
  // The file is a root, one "users" element below it, and in that one element per user, named by
  // his id.
  tinyxml2::XMLElement* root = tree.document().FirstChildElement("userDefaultRoot");
  ASSERT_NE(root, nullptr);
  tinyxml2::XMLElement* users = root->FirstChildElement("users");
  ASSERT_NE(users, nullptr);
  tinyxml2::XMLElement* user = users->FirstChildElement();
  ASSERT_NE(user, nullptr);
  EXPECT_STREQ(user->Name(), "1234");
  EXPECT_EQ(user->NextSiblingElement(), nullptr);

  std::vector<std::pair<std::string, std::string>> attributes;
  for (const tinyxml2::XMLAttribute* a = user->FirstAttribute(); a; a = a->Next())
    attributes.emplace_back(a->Name(), a->Value());
  // The sealed account and digest and nine plain attributes make 11. The sealed texts can't be
  // foretold, so only their names and the "v1:" at the start are checked.
  ASSERT_EQ(attributes.size(), 11u);
  EXPECT_EQ(attributes[0].first, "acnt");
  EXPECT_EQ(attributes[1].first, "pswd");
  EXPECT_EQ(attributes[0].second.rfind("v1:", 0), 0u);
  EXPECT_EQ(attributes[1].second.rfind("v1:", 0), 0u);
  const std::vector<std::pair<std::string, std::string>> rest(attributes.begin() + 2, attributes.end());
  // A first log-on fills in three awards not yet taken, and step 1 of 2 for the tutorials of kinds
  // 208 and 218. Other kinds get no attributes.
  EXPECT_EQ(rest, (std::vector<std::pair<std::string, std::string>>{
                      {"lltm", std::to_string(record.now)},
                      {"type", "0"},
                      {"award_1", "false"},
                      {"award_2", "false"},
                      {"award_3", "false"},
                      {"kindID_208_cur_guide", "1"},
                      {"kindID_208_total_guide", "2"},
                      {"kindID_218_cur_guide", "1"},
                      {"kindID_218_total_guide", "2"},
                  }));

  EXPECT_EQ(defaults()->getStringForKey("lastLoginUserID"), "1234");
  EXPECT_EQ(defaults()->getStringForKey("lastLogintime"), std::to_string(record.now));
  // With no earlier time stored, the log-on counts as the first entry of the day.
  EXPECT_EQ(record.firstEnter, 1);

  // On disk the element is named by the plain id, as the file has always looked.
  EXPECT_NE(file().find("<1234 "), std::string::npos);
}

TEST_F(StoredUsersTest, NeitherAccountNorDigestCanBeReadFromTheTreeAlone) {
  sink->StoreLogonUser(1234, "player", kDigestA);
  // Both values are looked for in the raw file, so a copy in any attribute would be found.
  const std::string text = file();
  EXPECT_EQ(text.find(kDigestA), std::string::npos);
  EXPECT_EQ(text.find("player"), std::string::npos);

  UsersTree tree;
  tinyxml2::XMLElement* user = Element(tree, 1234);
  ASSERT_NE(user, nullptr);
  char out[200];
  EXPECT_FALSE(CDataEncrypt::XorCrevasse(user->Attribute("pswd"), out, sizeof(out)))
      << "not the old reversible scramble";

  // The key sits beside the tree for the owner alone; without it nothing opens.
  struct stat info;
  ASSERT_EQ(::stat((folder / "UserDefault.key").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
  // The same sink goes on working after the key is gone. A key kept in its memory would still open
  // the values, so the read has to depend on the file.
  ASSERT_EQ(std::remove((folder / "UserDefault.key").c_str()), 0);
  const LastUser last = Last(false);
  EXPECT_FALSE(last.found);
  EXPECT_EQ(last.account, "");
  EXPECT_EQ(last.password, "");
}

TEST_F(StoredUsersTest, SeveralUsersRoundTrip) {
  Store(1234, "player", kDigestA, 0);
  Store(77, "social.friend", kDigestB, 1);
  // This id is above 2147483647, the largest signed 32-bit number. It comes back right only if it
  // is written and parsed as unsigned.
  Store(4000000000u, "quick", kDigestC, 2);

  UsersTree tree;
  ASSERT_EQ(tree.load(), UsersTree::Load::Loaded);
  std::vector<std::string> names;
  for (auto* e = tree.users(false)->FirstChildElement(); e; e = e->NextSiblingElement()) names.push_back(e->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"1234", "77", "4000000000"})) << "first-log-on order";

  // Without a type the user of the last log-on is given, not the first element of the tree.
  LastUser last = Last(false);
  EXPECT_TRUE(last.found);
  EXPECT_EQ(last.id, 4000000000u);
  EXPECT_EQ(last.account, "quick");
  EXPECT_EQ(last.password, kDigestC);
  EXPECT_EQ(last.type, 2);

  // By type: the first stored user of that type, with his own id.
  struct Case {
    int type;
    DWORD id;
    const char* account;
    const char* digest;
  };
  for (const Case& c : {Case{0, 1234, "player", kDigestA}, Case{1, 77, "social.friend", kDigestB},
                        Case{2, 4000000000u, "quick", kDigestC}}) {
    SCOPED_TRACE(c.type);
    // The last log-on was the user of type 2. For types 0 and 1 the reader must therefore give the
    // id of the user it found and not the remembered one.
    last = Last(true, c.type);
    EXPECT_TRUE(last.found);
    EXPECT_EQ(last.id, c.id);
    EXPECT_EQ(last.account, c.account);
    EXPECT_EQ(last.password, c.digest);
    EXPECT_EQ(last.type, c.type);
  }

  // A second log-on of an old user updates him in place and makes him the last one.
  Store(77, "social.friend", kDigestA, 1);
  last = Last(false);
  EXPECT_EQ(last.id, 77u);
  // The new digest shows that the element was rewritten. The count of 3 below shows that no fourth
  // element was added for the same id.
  EXPECT_EQ(last.password, kDigestA);
  ASSERT_EQ(tree.load(), UsersTree::Load::Loaded);
  int count = 0;
  for (auto* e = tree.users(false)->FirstChildElement(); e; e = e->NextSiblingElement()) ++count;
  EXPECT_EQ(count, 3);
}

TEST_F(StoredUsersTest, NoMatchingUserIsReportedAsNotFound) {
  // Nothing stored yet.
  LastUser last = Last(false);
  EXPECT_FALSE(last.found);
  EXPECT_EQ(last.id, 0u);

  Store(1234, "player", kDigestA, 0);
  // One user is stored, but with type 0. A search for type 1 must not fall back to him, and it
  // clears id, account and password.
  last = Last(true, 1);
  EXPECT_FALSE(last.found) << "no user of type 1";
  EXPECT_EQ(last.id, 0u);
  EXPECT_EQ(last.account, "");
  EXPECT_EQ(last.password, "");
  EXPECT_EQ(last.type, 1) << "the caller's type stays";

  // An id of "0" means that nobody logged on last. The stored user is not offered in his place,
  // unlike the case where the remembered user has values that do not open.
  defaults()->setStringForKey("lastLoginUserID", "0");
  EXPECT_FALSE(Last(false).found);
}

TEST_F(StoredUsersTest, WhileTheLobbyStartsTheLobbysAccountIsGiven) {
  Store(1234, "player", kDigestA, 0);
  record.lobbyStart = true;
  // 80 characters are more than the caller's buffer takes. The account is cut to 63 and still gets
  // its end zero, while the 32 digits of the password fit whole.
  record.lobbyAccount = std::string(80, 'a');
  record.lobbyPassword = kDigestB;
  // A new sink is made from the changed links. The stored player is then passed over in favour of
  // the account the lobby holds.
  sink = record.makeSink();
  const LastUser last = Last(false);
  EXPECT_TRUE(last.found);
  EXPECT_EQ(last.account, std::string(63, 'a'));
  EXPECT_EQ(last.password, kDigestB);
}

TEST_F(StoredUsersTest, FirstEntryOfTheDayFollowsTheLocalCalendar) {
  // 00:30 and 23:30 local are one day here, two days in UTC.
  const std::time_t morning = LocalTime(2026, 12, 30, 0, 30);
  const std::time_t night = LocalTime(2026, 12, 30, 23, 30);
  const std::time_t nextDay = LocalTime(2026, 12, 31, 0, 5);

  record.now = morning;
  sink->StoreLogonUser(1234, "player", kDigestA);
  // Nothing was stored before, so this first log-on counts as a new day and writes its time.
  EXPECT_EQ(record.firstEnter, 1);
  EXPECT_EQ(defaults()->getStringForKey("lastLogintime"), std::to_string(morning));

  record.now = night;
  sink->StoreLogonUser(1234, "player", kDigestA);
  // 23 hours later, but the same local date: no first entry. The morning's time is kept, so the
  // stored value marks the first entry of a day and not the latest log-on.
  EXPECT_EQ(record.firstEnter, 0);
  EXPECT_EQ(defaults()->getStringForKey("lastLogintime"), std::to_string(morning)) << "the stored time stays";

  // Only 35 minutes after the last log-on, but past local midnight. The date decides and not the
  // hours gone by.
  record.now = nextDay;
  sink->StoreLogonUser(1234, "player", kDigestA);
  EXPECT_EQ(record.firstEnter, 1);
  EXPECT_EQ(defaults()->getStringForKey("lastLogintime"), std::to_string(nextDay));

  // A stored time that is no number counts as another day.
  defaults()->setStringForKey("lastLogintime", "yesterday");
  sink->StoreLogonUser(1234, "player", kDigestA);
  EXPECT_EQ(record.firstEnter, 1);
  // The flag was 1 already from the call before, so it is the rewritten time that shows the bad
  // text was taken as another day.
  EXPECT_EQ(defaults()->getStringForKey("lastLogintime"), std::to_string(nextDay));
}

TEST_F(StoredUsersTest, AwardsAndTutorialProgress) {
  DWORD id = 1234;
  DWORD stranger = 55;
  sink->StoreLogonUser(id, "player", kDigestA);

  // Starting from true shows that the three false values were read from the file.
  bool awards[3] = {true, true, true};
  sink->GetLogonUserAward(id, awards);
  EXPECT_FALSE(awards[0] || awards[1] || awards[2]);
  // Awards are numbered from 1 and the array from 0: setting award 2 changes awards[1] and leaves
  // its neighbours alone.
  sink->setLogonuserAward(id, 2, true);
  sink->GetLogonUserAward(id, awards);
  EXPECT_FALSE(awards[0]);
  EXPECT_TRUE(awards[1]);
  EXPECT_FALSE(awards[2]);
  // The mixed pattern would show a reader that sets all three values to the same thing.
  bool untouched[3] = {true, false, true};
  sink->GetLogonUserAward(stranger, untouched);
  EXPECT_TRUE(untouched[0] && !untouched[1] && untouched[2]) << "unchanged for a user without an element";
  const std::string before = file();
  sink->setLogonuserAward(stranger, 1, true);
  EXPECT_EQ(file(), before) << "nothing saved for a user without an element";

  int current = -1;
  int total = -1;
  sink->GetLogonUserCurGuide(id, 208, current, total);
  EXPECT_EQ(current, 1);
  EXPECT_EQ(total, 2);
  // The two numbers still hold 1 and 2 from the call before, so the zeros are really written for a
  // kind without attributes.
  sink->GetLogonUserCurGuide(id, 402, current, total);
  EXPECT_EQ(current, 0) << "a kind never filled reads 0";
  EXPECT_EQ(total, 0);

  struct Case {
    int kind;
    int step;
    bool finished;
  };
  // Finished once the step passes the number of steps.
  for (const Case& c : {Case{208, 2, false}, Case{208, 3, true}, Case{218, 1, false}}) {
    // Step 2 of 2 is the last step and not yet the end; 3 of 2 is finished. The trace number joins
    // kind and step, 2083 for the second case.
    SCOPED_TRACE(c.kind * 10 + c.step);
    sink->setLogonUserGuide(id, c.kind, c.step);
    sink->GetLogonUserCurGuide(id, c.kind, current, total);
    EXPECT_EQ(current, c.step);
    EXPECT_EQ(sink->isFinishOfGuide(id, c.kind), c.finished);
  }
  // Setting a step does not create a total. Step 5 is above a total read as 0, so without its own
  // check this tutorial would count as finished.
  sink->setLogonUserGuide(id, 402, 5);
  EXPECT_FALSE(sink->isFinishOfGuide(id, 402)) << "no total: not finished";
  EXPECT_FALSE(sink->isFinishOfGuide(stranger, 208));

  // A finished tutorial (3 of 2) survives the next log-on; awards too.
  sink->StoreLogonUser(id, "player", kDigestA);
  // A log-on fills in defaults only where the attribute is missing. If it wrote them again, step 3
  // would fall back to 1 and the award would be lost.
  sink->GetLogonUserCurGuide(id, 208, current, total);
  EXPECT_EQ(current, 3);
  EXPECT_EQ(total, 2);
  sink->GetLogonUserAward(id, awards);
  EXPECT_TRUE(awards[1]);
}

TEST_F(StoredUsersTest, TheAwardAndGuideSettersSaveOnlyWhenTheValueChanges) {
  DWORD id = 1234;
  sink->StoreLogonUser(id, "player", kDigestA);
  // The file as a person might have written it, all on one line: any save reformats it.
  std::string text = file();
  // A save prints the tree with line breaks. With those removed, even a save of unchanged values
  // alters the bytes, so comparing the file finds any write.
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  ASSERT_TRUE(folder.write(UsersTree::kFileName, text));

  // These are the values the first log-on filled in: award 1 not taken, and tutorial 208 at step
  // 1.
  sink->setLogonuserAward(id, 1, false);
  sink->setLogonUserGuide(id, 208, 1);
  EXPECT_EQ(file(), text) << "the same values: nothing saved";

  sink->setLogonuserAward(id, 1, true);
  EXPECT_NE(file(), text) << "a new award value is saved";
  bool awards[3] = {};
  sink->GetLogonUserAward(id, awards);
  EXPECT_TRUE(awards[0]);

  // The one-line text is put back because the save before has reformatted the file. Without this
  // the next comparison would differ even if the setter wrote nothing.
  ASSERT_TRUE(folder.write(UsersTree::kFileName, text));
  sink->setLogonUserGuide(id, 208, 2);
  EXPECT_NE(file(), text) << "a new guide step is saved";
  int current = 0;
  int total = 0;
  sink->GetLogonUserCurGuide(id, 208, current, total);
  EXPECT_EQ(current, 2);

  ASSERT_TRUE(folder.write(UsersTree::kFileName, text));
  // A missing step reads as 0, so a setter that compared the new step with the read value would
  // save nothing here. It has to tell a missing attribute from a stored 0.
  sink->setLogonUserGuide(id, 402, 0);
  EXPECT_NE(file(), text) << "a step not stored before is a change, even 0";
}

TEST_F(StoredUsersTest, APasswordChangeIsStoredSealed) {
  sink->StoreLogonUser(1234, "player", kDigestA);
  // The result tells whether the user has an element; a change for an unknown id is refused and
  // creates none.
  EXPECT_TRUE(sink->SetLogonUserPassword(1234, kDigestB));
  EXPECT_EQ(file().find(kDigestB), std::string::npos);
  // The digest comes back whole through the reader although it can't be found in the file.
  EXPECT_EQ(Last(false).password, kDigestB);
  EXPECT_FALSE(sink->SetLogonUserPassword(55, kDigestB)) << "no such user";
}

// Damaged files: the readers find nothing and change nothing; the next log-on starts a
// new tree and keeps the old bytes beside it.
TEST_F(StoredUsersTest, ADamagedFileIsNeverWiped) {
  sink->StoreLogonUser(1234, "player", kDigestA);
  sink->StoreLogonUser(77, "other", kDigestB);
  const std::string whole = file();
  // Some rows break off in the middle and others are no XML from the start. The binary row is
  // built with its length because it begins with a zero byte, which would otherwise end the text
  // at once.
  const std::string damaged[] = {
      whole.substr(0, whole.size() / 2),   // cut short
      whole.substr(0, whole.size() - 3),   // the last end tag cut
      "<userDefaultRoot><users><1234 acnt=\"v1:00\"",  // never finished
      std::string("\x00\x01garbage\xff", 11),
      "<userDefaultRoot><users></userDefaultRoot>",  // mismatched tags
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 40));
    ASSERT_TRUE(folder.write(UsersTree::kFileName, text));
    // The log-on at the end of the round before made 5 the last user, so the id is set back to one
    // the damaged text once held.
    defaults()->setStringForKey("lastLoginUserID", "1234");
    EXPECT_FALSE(Last(false).found);
    EXPECT_FALSE(Last(true, 0).found);
    DWORD id = 1234;
    bool awards[3] = {true, true, true};
    sink->GetLogonUserAward(id, awards);
    // The values passed in stay as they were, as for a user without an element.
    EXPECT_TRUE(awards[0] && awards[1] && awards[2]);
    // The setters find no element to change. If they saved a tree that failed to load, they would
    // replace the damaged bytes with an empty file.
    sink->setLogonuserAward(id, 1, true);
    sink->setLogonUserGuide(id, 208, 9);
    EXPECT_FALSE(sink->SetLogonUserPassword(id, kDigestC));
    EXPECT_EQ(file(), text) << "the readers left the file alone";

    // A log-on is the one call here that must write. It begins a new tree after the old bytes have
    // been put aside. Each round finds its own text there, so a copy kept earlier is replaced.
    sink->StoreLogonUser(5, "fresh", kDigestC);
    EXPECT_EQ(folder.read(std::string(UsersTree::kFileName) + ".unreadable"), text) << "kept aside whole";
    const LastUser last = Last(false);
    EXPECT_TRUE(last.found);
    // The new tree starts from this user alone; nothing is carried over from the damaged one.
    EXPECT_EQ(last.id, 5u);
    EXPECT_EQ(last.account, "fresh");
  }
}

TEST_F(StoredUsersTest, ATamperedValueIsRefusedAndNothingElseIsLost) {
  Store(1234, "player", kDigestA, 0);
  Store(77, "other", kDigestB, 0);
  // The second Store made 77 the last user. The id is put back so that the read begins with the
  // user whose value is changed below.
  defaults()->setStringForKey("lastLoginUserID", "1234");

  UsersTree tree;
  tinyxml2::XMLElement* user = Element(tree, 1234);
  ASSERT_NE(user, nullptr);
  std::string pswd = user->Attribute("pswd");
  // Position 10 lies behind the "v1:" prefix, among the hex digits. One digit becomes another
  // valid one, so the form stays right and only the check of the content can refuse the value.
  pswd[10] = pswd[10] == 'A' ? 'B' : 'A';
  user->SetAttribute("pswd", pswd.c_str());
  ASSERT_TRUE(tree.save());
  const std::string tampered = file();

  // The tampered user is skipped like one without a password; the other one is found.
  LastUser last = Last(false);
  EXPECT_TRUE(last.found);
  // The remembered user does not open, so the reader goes on to another user and gives that user's
  // id with his account.
  EXPECT_EQ(last.id, 77u);
  EXPECT_EQ(last.account, "other");
  EXPECT_EQ(last.password, kDigestB);
  EXPECT_EQ(file(), tampered) << "a refused value is not rewritten";

  // A value moved to another user does not open there either.
  user = Element(tree, 1234);
  // Both elements come from the same load. Loading again for the second one would end the first
  // pointer before its attributes are set.
  tinyxml2::XMLElement* other = tree.user(77, false);
  user->SetAttribute("pswd", other->Attribute("pswd"));
  // Both values are whole and open for 77. They fail under 1234 because a sealed value is tied to
  // the user it was made for.
  user->SetAttribute("acnt", other->Attribute("acnt"));
  ASSERT_TRUE(tree.save());
  defaults()->setStringForKey("lastLoginUserID", "1234");
  last = Last(false);
  EXPECT_EQ(last.id, 77u);

  // A sealed value cut short, or with its hex broken, is refused too.
  for (const std::string& broken : {std::string("v1:"), std::string("v1:0011"), std::string("v1:zz") + pswd.substr(5)}) {
    user = Element(tree, 77);
    // User 1234 still carries values that do not open for him. With the password of 77 broken as
    // well, no usable one is left and the result is "not found" instead of a fallback.
    user->SetAttribute("pswd", broken.c_str());
    ASSERT_TRUE(tree.save());
    defaults()->setStringForKey("lastLoginUserID", "77");
    EXPECT_FALSE(Last(false).found) << broken;
  }
}

TEST_F(StoredUsersTest, TheOldScrambledFormIsReadOnceAndSealed) {
  char account[600];
  char password[600];
  ASSERT_TRUE(CDataEncrypt::XorEncrypt("veteran", account, sizeof(account)));
  ASSERT_TRUE(CDataEncrypt::XorEncrypt(kDigestA, password, sizeof(password)));
  // The sink writes only the sealed form, so the old file is put together by hand. The awards and
  // the time are there to show what survives the change.
  const std::string old = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot><users>") +
                          "<31 acnt=\"" + account + "\" pswd=\"" + password +
                          "\" lltm=\"1700000000\" type=\"0\" award_1=\"true\" award_2=\"false\" award_3=\"false\"/>" +
                          "</users></userDefaultRoot>\n";
  ASSERT_TRUE(folder.write(UsersTree::kFileName, old));
  defaults()->setStringForKey("lastLoginUserID", "31");

  // This read does two things: it opens the scrambled values for the caller and writes them back
  // sealed, without waiting for a log-on.
  LastUser last = Last(false);
  EXPECT_TRUE(last.found);
  EXPECT_EQ(last.id, 31u);
  EXPECT_EQ(last.account, "veteran");
  EXPECT_EQ(last.password, kDigestA);

  const std::string after = file();
  EXPECT_EQ(after.find(password), std::string::npos) << "the scrambled digest is gone";
  UsersTree tree;
  tinyxml2::XMLElement* user = Element(tree, 31);
  ASSERT_NE(user, nullptr);
  // Both values have to be converted, the account as well as the digest.
  EXPECT_TRUE(CredentialSeal::IsSealedForm(user->Attribute("acnt")));
  EXPECT_TRUE(CredentialSeal::IsSealedForm(user->Attribute("pswd")));
  EXPECT_STREQ(user->Attribute("award_1"), "true") << "the rest of the user stays";
  EXPECT_STREQ(user->Attribute("lltm"), "1700000000");

  last = Last(false);
  EXPECT_EQ(last.account, "veteran");
  EXPECT_EQ(last.password, kDigestA);
  // The second read opens the sealed form and finds nothing to convert. Identical bytes show that
  // it did not save again.
  EXPECT_EQ(file(), after) << "read once: nothing left to rewrite";
}

TEST_F(StoredUsersTest, ALoosenedKeyFileIsTightenedAndADamagedOneReplaced) {
  sink->StoreLogonUser(1234, "player", kDigestA);
  const std::string key = folder / "UserDefault.key";
  // 0644 lets other accounts on the device read the key. The next read still works and, by the
  // check below, sets the file back to 0600.
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  EXPECT_TRUE(Last(false).found);
  struct stat info;
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A key file that holds no key: the old values no longer open, a new log-on seals again.
  ASSERT_TRUE(folder.write("UserDefault.key", "short"));
  // A new sink begins with the five-byte key file. Reading with it only fails; the new key is made
  // by the log-on that follows.
  sink = record.makeSink();
  EXPECT_FALSE(Last(false).found);
  sink->StoreLogonUser(1234, "player", kDigestB);
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  // The log-on has replaced the bad file with a full key of 32 bytes, again for the owner alone.
  EXPECT_EQ(info.st_size, 32);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // kDigestB was sealed with the new key. The earlier kDigestA was lost with the old one, and the
  // user's element now holds values that open again.
  EXPECT_EQ(Last(false).password, kDigestB);
}

}  // namespace
