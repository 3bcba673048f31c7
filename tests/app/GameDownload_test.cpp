// The resource-pack updater against the content server on loopback: index, positional
// diff, five packs at a time, unpacking, the notifications and the installed index.
#include "app/GameDownload.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <atomic>
#include <map>

#include "app/Notices.h"
#include "app/UINotificationCenter.h"
#include "config/AppContext.h"
#include "platform/engine/UiThread.h"
#include "tests/app/DownloadTestKit.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/ContentServer.h"

namespace {

using downloadtest::Exists;
using downloadtest::FilesBelow;
using downloadtest::Posted;
using downloadtest::PostRecorder;
using downloadtest::ReadFile;
using downloadtest::ScratchFolder;
using downloadtest::WriteFile;
using zg::sim::ContentServer;
using zg::sim::IndexPack;
using zg::sim::PackFile;
using zg::sim::ResourceIndexXml;

// Edition 1's folder below the content base. SetUp checks that the updater builds the same
// address, so a file put under this prefix is the one the updater asks for.
const std::string kFolder = "orvexgame-cdn/tw/";

// Runs the updater against a server in this process. The member order matters: members are
// destroyed in reverse, so the updater, declared last, goes first, while the server, the recorder
// and the clock it uses still exist.
class GameDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    // Edition 1's packs, in the folder layout of the built-in server.
    zg::AppContext& context = zg::appContext();
    // Only the root goes here; the updater adds the edition's folder itself, so the root plus
    // orvexgame-cdn/tw/ gives the address checked at the end of SetUp.
    context.endpoints.contentBase = server.url("");
    context.postNotice = recorder.hook();
    // Every piece is a report: the clock moves on by more than the interval each read.
    context.tick = [this] { return tick += 2001; };
    ASSERT_EQ(updater.GetCdnBase(), server.url(kFolder));
  }
  void TearDown() override {
    // The run has to end before the context is replaced: the clock and the notice hook it calls
    // live there, and the clock lambda points into this fixture.
    updater.StopDownload();
    // A fresh context drops the hooks that capture this fixture, so the next test doesn't call
    // into a destroyed object.
    zg::appContext() = zg::AppContext();
  }

  // A pack of a few files, big enough to arrive in several pieces.
  std::string AddPack(const std::string& name, std::vector<PackFile> files = {}) {
    // The default pack has one nested file of 20000 bytes and one holding just the pack's name.
    // Both contents depend on the name, so a pack unpacked in another's place would show.
    if (files.empty()) files = {{name + "/sub/deep/f.txt", downloadtest::Filler(name, 20000)}, {name + "/g.txt", name}};
    std::string zip = zg::sim::PackBytes(files, 0);
    server.put(kFolder + name + ".zip", zip);
    return zip;
  }
  void PutIndex(const std::string& xml) { server.put(kFolder + "tw_resource.xml", xml); }
  std::string W() const { return scratch.writable(); }
  std::string Res() const { return scratch.writable() + "rizavaRes/"; }

  // Reads the installed index and returns its entries in document order, for example "key:x@3" for
  // zipName x and version 3. "lobby" sits directly below the root, while sections such as "g208"
  // sit inside "game". An absent file or section gives an empty list. Each entry must have both
  // attributes, because a null can't be appended to the string.
  std::vector<std::string> InstalledKeys(const char* section) const {
    tinyxml2::XMLDocument doc;
    // The result is not checked: after a failed load the document has no root element, and the
    // lookups below then leave the section null.
    doc.LoadFile((W() + "_tw_resource.xml").c_str());
    std::vector<std::string> keys;
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* s = nullptr;
    if (root && std::string(section) == "lobby") s = root->FirstChildElement("lobby");
    if (root && std::string(section) != "lobby" && root->FirstChildElement("game"))
      s = root->FirstChildElement("game")->FirstChildElement(section);
    for (const tinyxml2::XMLElement* e = s ? s->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
      keys.push_back(std::string(e->Name()) + ":" + e->Attribute("zipName") + "@" + e->Attribute("version"));
    return keys;
  }
  // Waits until the run has ended, ignoring the posts it is handed. Tests call it after waiting
  // for a count, because the number of posts alone doesn't tell that the merge into the installed
  // index is done.
  bool WaitIdle() {
    return recorder.waitFor([this](const std::vector<Posted>&) { return !updater.IsBusy(); });
  }

  testsupport::ScopedJavaHost java;
  ScratchFolder scratch{"gamedownload", ScratchFolder::kWritable};
  ContentServer server;
  PostRecorder recorder;
  // Atomic, so reads of the clock from different threads each get their own step: 2001, then 4002
  // and so on.
  std::atomic<DWORD> tick{0};
  CGameDownload updater;
};

TEST_F(GameDownloadTest, SevenLobbyPacksFiveAtOnceAllUnpackedThenMerged) {
  std::vector<IndexPack> lobby;
  size_t bytes = 0;
  for (int i = 1; i <= 7; ++i) {
    lobby.push_back({"pack" + std::to_string(i), "v" + std::to_string(i)});
    // The zip sizes are added up to be compared with the sum of the progress reports.
    bytes += AddPack("pack" + std::to_string(i)).size();
  }
  PutIndex(ResourceIndexXml(lobby));
  // Holds the answers for packs but not for the index, whose name doesn't contain ".zip". The run
  // therefore gets as far as the packs and stops with its first transfers open.
  server.hold(".zip");

  updater.StartDownload(0, true);
  ASSERT_TRUE(server.waitHeld(5, downloadtest::kDeadline));
  // None has finished, so no sixth can start.
  EXPECT_FALSE(server.waitHeld(6, std::chrono::milliseconds(300)));
  EXPECT_EQ(server.heldNow(), 5);
  updater.StartDownload(0, true);  // busy: ignored
  server.release();

  ASSERT_TRUE(recorder.waitCount("versioncheck", 33, 7));
  ASSERT_TRUE(WaitIdle());
  for (int i = 1; i <= 7; ++i) {
    const std::string name = "pack" + std::to_string(i);
    EXPECT_EQ(ReadFile(Res() + name + "/sub/deep/f.txt"), downloadtest::Filler(name, 20000));
    EXPECT_FALSE(Exists(W() + name + ".zip")) << "the zip goes once unpacked";
    // One request per pack also proves that the second StartDownload, made while the run was busy,
    // fetched nothing.
    EXPECT_EQ(server.hits(kFolder + name + ".zip"), 1);
  }
  EXPECT_EQ(server.hits(kFolder + "tw_resource.xml"), 1);

  // Progress first, then the finished counts 1..7 against 7, on both names.
  for (const char* name : {"onsafety", "versioncheck"}) {
    std::vector<Posted> posts = recorder.named(name);
    std::vector<long long> finished;
    long long progressBytes = 0;
    bool progressAfterLast = false;
    for (const Posted& p : posts) {
      if (p.type == 33) {
        // The value is a running count of finished packs, not the number of a pack, so 1 to 7 is
        // expected whichever transfer ends first.
        finished.push_back(p.value);
        EXPECT_EQ(p.dataInt(), 7);
      } else {
        ASSERT_EQ(p.type, 32) << name;
        progressBytes += p.value;
        // Any progress that comes after the seventh finished report would reach a listener that
        // already took the run as complete.
        if (finished.size() == 7) progressAfterLast = true;
      }
    }
    EXPECT_EQ(finished, (std::vector<long long>{1, 2, 3, 4, 5, 6, 7})) << name;
    EXPECT_FALSE(progressAfterLast);
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.front().type, 32);
    // Each progress value is what arrived since the last report: they add up to the packs.
    EXPECT_EQ(progressBytes, static_cast<long long>(bytes)) << name;
  }
  // The merged entries are expected in the order of the index, not in the order the transfers
  // ended.
  std::vector<std::string> keys;
  for (int i = 1; i <= 7; ++i) keys.push_back("key:pack" + std::to_string(i) + "@v" + std::to_string(i));
  EXPECT_EQ(InstalledKeys("lobby"), keys);

  // A second run finds everything installed: nothing to do, type 33 with 0 and 0.
  updater.StopDownload();
  // Remembers where the second run's posts begin, so that the first run's progress and counts are
  // left out of the checks.
  const size_t before = recorder.posts().size();
  updater.StartDownload(0, true);
  // Seven reports came from the first run, so the eighth is the second run's only one on this
  // name.
  ASSERT_TRUE(recorder.waitCount("versioncheck", 33, 8));
  ASSERT_TRUE(WaitIdle());
  const std::vector<Posted> all = recorder.posts();
  std::vector<Posted> after(all.begin() + static_cast<long>(before), all.end());
  ASSERT_EQ(after.size(), 2u);
  for (const Posted& p : after) {
    EXPECT_EQ(p.type, 33);
    EXPECT_EQ(p.value, 0);
    EXPECT_EQ(p.dataInt(), 0);
  }
}

// Without a Content-Length the size isn't known until the last chunk, so completion, unpacking and
// the merge have to work without a total announced beforehand.
TEST_F(GameDownloadTest, ChunkedAnswersInstallTheirPacks) {
  // As a proxy or a dynamic page sends them: no length, the body in chunks.
  server.sendChunked(1000);
  AddPack("c1");
  AddPack("c2");
  PutIndex(ResourceIndexXml({{"c1", "1"}, {"c2", "1"}}));
  updater.StartDownload(0, true);
  ASSERT_TRUE(recorder.waitCount("onsafety", 33, 2));
  ASSERT_TRUE(WaitIdle());
  for (const char* name : {"c1", "c2"}) {
    EXPECT_EQ(ReadFile(Res() + name + "/sub/deep/f.txt"), downloadtest::Filler(name, 20000)) << name;
    EXPECT_FALSE(Exists(W() + name + ".zip")) << name;
  }
  for (const Posted& p : recorder.named("onsafety", 33)) EXPECT_EQ(p.dataInt(), 2);
  EXPECT_EQ(InstalledKeys("lobby"), (std::vector<std::string>{"key:c1@1", "key:c2@1"}));
}

// A game kind started with false reads the index already on disk. Its packs are reported on
// update_lobbymission, as type 34 for finished and 35 for progress.
TEST_F(GameDownloadTest, GameKindWithoutInstalledGameGainsItsSection) {
  const std::string zip = AddPack("x");
  WriteFile(W() + "tw_resource.xml",
            ResourceIndexXml({{"lobbyonly", "1"}}, {{208, {{"x", "3"}}}}, R"(<plist><p208><i num="12"/></p208></plist>)"));
  // The installed index has a lobby but no game element, so the merge has to create both game and
  // g208 before it can record x.
  WriteFile(W() + "_tw_resource.xml", R"(<?xml version="1.0"?><resource><lobby/></resource>)");

  updater.StartDownload(208, false);
  ASSERT_TRUE(recorder.waitCount("update_lobbymission", 34, 1));
  ASSERT_TRUE(WaitIdle());
  const std::vector<Posted> finished = recorder.named("update_lobbymission", 34);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].value, 1);
  EXPECT_EQ(finished[0].dataInt(), 1);
  long long progress = 0;
  for (const Posted& p : recorder.named("update_lobbymission", 35)) {
    progress += p.value;
    // With a single pack the data of each progress report is that zip's size, while the values are
    // the pieces that add up to it.
    EXPECT_EQ(p.dataInt(), static_cast<int>(zip.size()));
  }
  EXPECT_EQ(progress, static_cast<long long>(zip.size()));
  EXPECT_TRUE(recorder.named("onsafety").empty());
  EXPECT_EQ(InstalledKeys("g208"), std::vector<std::string>{"key:x@3"});
  // The lobby pack isn't installed either, but a run for 208 compares only its own section and
  // leaves it alone.
  EXPECT_EQ(server.hits(kFolder + "lobbyonly.zip"), 0);
  EXPECT_EQ(updater.getPlistNum(208), 12);
  EXPECT_EQ(ReadFile(Res() + "x/g.txt"), "x");
}

TEST_F(GameDownloadTest, OneMissingPackIsReportedWhileTheOthersGoOnAndNothingIsMerged) {
  AddPack("a");
  AddPack("c");  // "b" is not on the server: 404
  WriteFile(W() + "tw_resource.xml", ResourceIndexXml({}, {{312, {{"a", "1"}, {"b", "1"}, {"c", "1"}}}}));

  updater.StartDownload(312, false);
  ASSERT_TRUE(recorder.waitCount("update_lobbymission", 34, 3));
  ASSERT_TRUE(WaitIdle());
  std::vector<long long> values;
  int failures = 0;
  for (const Posted& p : recorder.named("update_lobbymission", 34)) {
    // A failed pack is told by data -1 and value 0; a finished one has the running count as value
    // and the number of packs as data.
    if (p.dataInt() == -1) {
      ++failures;
      EXPECT_EQ(p.value, 0);
    } else {
      values.push_back(p.value);
      EXPECT_EQ(p.dataInt(), 3);
    }
  }
  EXPECT_EQ(failures, 1);
  // A failure takes no number: with three packs and one missing, the finished counts are 1 and 2,
  // and 3 never comes.
  EXPECT_EQ(values, (std::vector<long long>{1, 2}));
  EXPECT_EQ(ReadFile(Res() + "a/g.txt"), "a");
  EXPECT_EQ(ReadFile(Res() + "c/g.txt"), "c");
  // Recording is all or nothing. Packs a and c are unpacked, but without b none is entered, and so
  // the next run fetches all three.
  EXPECT_TRUE(InstalledKeys("g312").empty());
  EXPECT_FALSE(Exists(W() + "b.zip"));
  EXPECT_FALSE(Exists(W() + "b.zip.part"));

  // The run ended: a new one starts without a StopDownload, and fetches all three again.
  server.put(kFolder + "b.zip", zg::sim::PackBytes({{"b/g.txt", "b"}}));
  updater.StartDownload(312, false);
  // The count runs on over both runs: three reports from the first and three from the second make
  // six.
  ASSERT_TRUE(recorder.waitCount("update_lobbymission", 34, 6));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(InstalledKeys("g312"), (std::vector<std::string>{"key:a@1", "key:b@1", "key:c@1"}));
}

TEST_F(GameDownloadTest, AStoppedRunLeavesNoZipOfItsPacksAndTheNextRunFetchesThemAgain) {
  AddPack("done");
  AddPack("held");
  PutIndex(ResourceIndexXml({{"done", "1"}, {"held", "1"}}));
  // Only this pack is held, so "done" can finish and the run is stopped halfway, with one pack
  // unpacked and one transfer open.
  server.hold("held.zip");
  updater.StartDownload(0, true);
  ASSERT_TRUE(recorder.waitCount("onsafety", 33, 1));
  ASSERT_TRUE(server.waitHeld(1, downloadtest::kDeadline));
  // A transfer that completes while the run is being stopped has taken the zip's name, and
  // its report belongs to the stopped run: that is the state this file stands for.
  WriteFile(W() + "held.zip", zg::sim::PackBytes({{"held/g.txt", "held"}}));
  updater.StopDownload();
  // Checked without waiting: the run must be over by the time StopDownload returns.
  EXPECT_FALSE(updater.IsBusy());
  EXPECT_FALSE(Exists(W() + "held.zip")) << "a stopped run leaves no zip that nothing unpacks or deletes";
  EXPECT_FALSE(Exists(W() + "held.zip.part"));
  EXPECT_FALSE(Exists(Res() + "held/g.txt"));
  EXPECT_TRUE(InstalledKeys("lobby").empty()) << "a stopped run records nothing";
  server.release();

  // The installed index still names neither pack: the next run fetches both and records them.
  updater.StartDownload(0, true);
  // One report came from the stopped run and two come from this one, since "done" is fetched again
  // although its files are already there.
  ASSERT_TRUE(recorder.waitCount("onsafety", 33, 3));
  ASSERT_TRUE(WaitIdle());
  // The first request was the held one, the second belongs to the new run.
  EXPECT_EQ(server.hits(kFolder + "held.zip"), 2);
  EXPECT_EQ(ReadFile(Res() + "held/g.txt"), "held");
  EXPECT_EQ(InstalledKeys("lobby"), (std::vector<std::string>{"key:done@1", "key:held@1"}));
  // Sweeps the writable folder for leftovers. Finding the prefix at position 0 means the path
  // starts with it, so only unpacked files and the two index files may remain.
  for (const std::string& path : FilesBelow(W()))
    EXPECT_TRUE(path.rfind("rizavaRes/", 0) == 0 || path == "tw_resource.xml" || path == "_tw_resource.xml") << path;
}

TEST_F(GameDownloadTest, HostileAndCorruptPacksWriteNothingOutsideAndLeaveNoPartialFile) {
  // An existing file at the path the damaged pack also contains; it must keep its content when
  // that pack fails.
  WriteFile(Res() + "ui/keep.png", "packaged");
  // The first entry is harmless and the second climbs out: from writable/rizavaRes/,
  // "../../escaped.txt" would land in the scratch root.
  AddPack("up", {{"up/ok.txt", "ok"}, {"../../escaped.txt", "evil"}});
  AddPack("abs", {{scratch.root() + "abs.txt", "evil"}});
  AddPack("back", {{"..\\escaped.txt", "evil"}});
  AddPack("drive", {{"C:escaped.txt", "evil"}});
  server.put(kFolder + "bad.zip", zg::sim::DamagedPackBytes({{"ui/keep.png", downloadtest::Filler("r", 9000)}}, 0));
  AddPack("good");
  // Eight entries, of which the last two have names that must not be requested. From
  // orvexgame-cdn/tw/, "../../escaped" would lead to escaped.zip at the server's root, the path
  // whose hits are checked below.
  PutIndex(ResourceIndexXml({{"up", "1"}, {"abs", "1"}, {"back", "1"}, {"drive", "1"}, {"bad", "1"}, {"good", "1"},
                             {"../../escaped", "1"}, {".hidden", "1"}}));

  updater.StartDownload(0, true);
  // Six reports for the six packs with usable names: five failures and the good one. The two
  // refused names are not waited for.
  ASSERT_TRUE(recorder.waitCount("onsafety", 33, 6));
  ASSERT_TRUE(WaitIdle());
  int failures = 0;
  for (const Posted& p : recorder.named("onsafety", 33)) failures += p.value == 0 && p.dataInt() == -1;
  EXPECT_EQ(failures, 5);

  // Lists from the scratch root rather than the writable folder, because a climbing entry would
  // land above the writable folder.
  std::vector<std::string> outside = FilesBelow(scratch.root());
  for (const std::string& path : outside)
    EXPECT_TRUE(path.rfind("writable/rizavaRes/", 0) == 0 || path == "writable/tw_resource.xml" ||
                path == "writable/_tw_resource.xml")
        << path;
  EXPECT_EQ(ReadFile(Res() + "ui/keep.png"), "packaged");
  // up/ok.txt stays although its pack failed: entries written before the refused one are not taken
  // back. Only the pack as a whole counts as failed.
  EXPECT_EQ(FilesBelow(Res()), (std::vector<std::string>{"good/g.txt", "good/sub/deep/f.txt", "ui/keep.png", "up/ok.txt"}));
  // Unsafe names from the index are never asked for.
  EXPECT_EQ(server.hits("escaped.zip") + server.hits(kFolder + ".hidden.zip"), 0);
  EXPECT_TRUE(InstalledKeys("lobby").empty());
}

TEST_F(GameDownloadTest, IndexThatCannotBeFetchedEndsTheRun) {
  updater.StartDownload(0, true);  // the server holds no index
  ASSERT_TRUE(recorder.waitCount("versioncheck", 33, 1));
  ASSERT_TRUE(WaitIdle());
  const std::vector<Posted> posts = recorder.posts();
  // One post for each of the two names and no progress: the same 0 and 0 as when nothing needs to
  // be fetched.
  ASSERT_EQ(posts.size(), 2u);
  for (const Posted& p : posts) {
    EXPECT_EQ(p.type, 33);
    EXPECT_EQ(p.value, 0);
    EXPECT_EQ(p.dataInt(), 0);
  }
  EXPECT_FALSE(Exists(W() + "tw_resource.xml"));
  EXPECT_FALSE(Exists(W() + "tw_resource.xml.part"));

  updater.StartDownload(208, true);
  ASSERT_TRUE(recorder.waitCount("update_lobbymission", 34, 1));
  // A run without an index ends with data 0, unlike the -1 that marks a pack that failed.
  EXPECT_EQ(recorder.named("update_lobbymission", 34)[0].dataInt(), 0);
}

TEST_F(GameDownloadTest, NothingToDoWithoutAnIndexFileAndForTheSlotPack) {
  // None of these calls may be ignored as busy, so each run with nothing to do must be over when
  // StartDownload returns.
  updater.StartDownload(0, false);
  updater.StartDownload(228, false);
  updater.StartDownload(402, false);
  ASSERT_TRUE(WaitIdle());
  const std::vector<Posted> posts = recorder.posts();
  // Kind 0 posts on two names, 228 and 402 on one each, which makes four, in the order of the
  // calls.
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(posts[0].name + "/" + std::to_string(posts[0].type), "onsafety/33");
  EXPECT_EQ(posts[1].name + "/" + std::to_string(posts[1].type), "versioncheck/33");
  EXPECT_EQ(posts[2].name + "/" + std::to_string(posts[2].type), "customAssets/228");
  EXPECT_EQ(posts[3].name + "/" + std::to_string(posts[3].type), "update_lobbymission/34");

  // StartDownload(0, false) compares g0, not the lobby: nothing to do either.
  AddPack("l");
  WriteFile(W() + "tw_resource.xml", ResourceIndexXml({{"l", "1"}}));
  updater.StartDownload(0, false);
  // The second report on this name; the first came from the call at the top of the test.
  ASSERT_TRUE(recorder.waitCount("onsafety", 33, 2));
  EXPECT_EQ(server.hits(kFolder + "l.zip"), 0);
}

TEST_F(GameDownloadTest, SlotPackIsAnnouncedOnceEveryPackIsIn) {
  AddPack("s1");
  AddPack("s2");
  WriteFile(W() + "tw_resource.xml", ResourceIndexXml({}, {{228, {{"s1", "1"}, {"s2", "1"}}}}));
  updater.StartDownload(228, false);
  ASSERT_TRUE(recorder.waitCount("customAssets", 228, 1));
  ASSERT_TRUE(WaitIdle());
  const std::vector<Posted> posts = recorder.named("customAssets");
  // Unlike the other kinds, 228 reports neither progress nor single packs on this name: one post,
  // with the number of packs as its data.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].dataInt(), 2);
  EXPECT_EQ(InstalledKeys("g228"), (std::vector<std::string>{"key:s1@1", "key:s2@1"}));
}

// Works on the address alone, so a plain updater that starts no run is enough. An edition without
// a folder of its own, such as 6 here, falls back to tw.
TEST_F(GameDownloadTest, CdnBaseFollowsTheEditionTheTestServerSwitchAndTheHostsServer) {
  CGameDownload plain;
  zg::AppContext& context = zg::appContext();
  const struct {
    int edition;
    bool test;
    std::string content;
    std::string base;
  } cases[] = {
      {1, false, "", "https://cdn.zelmgame.net/orvexgame-cdn/tw/"},
      {3, false, "", "https://cdn.zelmgame.net/orvexgame-cdn/vietnam/"},
      {4, false, "", "https://cdn.zelmgame.net/orvexgame-cdn/EN/"},
      {6, false, "", "https://cdn.zelmgame.net/orvexgame-cdn/tw/"},
      {1, true, "", "http://127.0.0.1:8080/orvexgame/TW/"},
      {4, true, "", "http://127.0.0.1:8080/orvexgame/EN/"},
      // A host that names its content server keeps the edition's folder.
      {1, false, "http://127.0.0.1:9/", "http://127.0.0.1:9/orvexgame-cdn/tw/"},
      {3, false, "http://127.0.0.1:9/", "http://127.0.0.1:9/orvexgame-cdn/vietnam/"},
      {4, false, "http://127.0.0.1:9/", "http://127.0.0.1:9/orvexgame-cdn/EN/"},
  };
  for (const auto& c : cases) {
    // Captured by value, because the hooks stay in the context after this round of the loop has
    // ended.
    context.edition = [e = c.edition] { return e; };
    context.testServer = [t = c.test] { return t; };
    context.endpoints.contentBase = c.content;
    EXPECT_EQ(plain.GetCdnBase(), c.base) << c.edition << " " << c.test << " " << c.content;
  }
}

// Without hooks the reports go to the notification centre, one buffer per name.
class CentreObserver {
 public:
  void onItem(engine::Object* object) {
    // Gives access to the buffer behind the delivered object. An object without one is skipped;
    // otherwise type 33 with value 0 is noted as "33/0".
    CUINotificationHold hold(object);
    if (CUINotificationBuffer* b = hold.buffer()) seen.push_back(std::to_string(b->type) + "/" + std::to_string(b->value));
  }
  std::vector<std::string> seen;
};

TEST(GameDownloadCentre, ReportsReachTheNotificationCentreByDefault) {
  engine::declareUiThread();
  // A default context has no postNotice hook, which is what sends the reports to the notification
  // centre.
  zg::appContext() = zg::AppContext();
  // Starts from a new centre, so observers or queued items of earlier tests can't add to what is
  // seen here.
  CUINotificationCenter::destroyInstance();
  ScratchFolder scratch{"centre", ScratchFolder::kWritable};
  CentreObserver safety;
  CentreObserver version;
  CentreObserver lobby;
  CUINotificationCenter* centre = CUINotificationCenter::getInstance();
  centre->addObserver(&safety, &CentreObserver::onItem, notice::kOnSafety);
  centre->addObserver(&version, &CentreObserver::onItem, notice::kVersionCheck);
  centre->addObserver(&lobby, &CentreObserver::onItem, notice::kLobbyMission);
  CGameDownload updater;
  updater.StartDownload(0, false);  // no index file: nothing to do
  updater.StartDownload(402, false);
  // Queued reports are handed to the observers here, on the thread declared as the UI thread
  // above.
  centre->scheduleSelector(0);
  EXPECT_EQ(safety.seen, std::vector<std::string>{"33/0"});
  EXPECT_EQ(version.seen, std::vector<std::string>{"33/0"});
  EXPECT_EQ(lobby.seen, std::vector<std::string>{"34/0"});
  // The observers are locals of this test, so the centre must let go of them before they are
  // destroyed.
  centre->removeAllObservers(&safety);
  centre->removeAllObservers(&version);
  centre->removeAllObservers(&lobby);
  CUINotificationCenter::destroyInstance();
}

}  // namespace
