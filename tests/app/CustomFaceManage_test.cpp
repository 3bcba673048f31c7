// Head icons fetched from a picture service on loopback: many in a row, failures, the
// users who get none, and who hears of a finished picture.
#include "app/CustomFaceManage.h"

#include <gtest/gtest.h>

#include <atomic>

#include "app/AppLinks.h"
#include "config/AppContext.h"
#include "kernel/GlobalUserInfo.h"
#include "tests/app/DownloadTestKit.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/ContentServer.h"

namespace {

using downloadtest::Exists;
using downloadtest::FilesBelow;
using downloadtest::Posted;
using downloadtest::PostRecorder;
using downloadtest::ReadFile;
using downloadtest::ScratchFolder;
using zg::sim::ContentServer;

constexpr DWORD kMe = 1;

// The key under which a picture is both served and counted: "777" gives
// "777/picture?width=260&height=260".
std::string PicturePath(const std::string& social) { return social + "/picture?width=260&height=260"; }

// The logged-on user (the kernel's user block and the identity of his log-on), the lobby
// scene and the picture service are the store's own sources; the test sets them.
class CustomFaceTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(server.start());
    user.ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.dwUserID = kMe; });
    LogOnAs(1);
    // The notice hook and the picture address are in place before the store is made, so its
    // notices go to the recorder and its requests to the loopback server.
    zg::appContext().postNotice = recorder.hook();
    zg::appContext().endpoints.pictureBase = server.url("");
    faces = std::make_unique<CustomFaceManage>();
  }
  void TearDown() override {
    // The store goes first, while the recorder, the server and the fixture's own state that its
    // downloads use still exist.
    faces.reset();
    AppFixture::TearDown();
  }

  // Parks and commits in one step, since only a committed identity counts as logged on. The social
  // id is fixed, so the own picture is the one at PicturePath("5551").
  static void LogOnAs(BYTE logonType) {
    appLinks().setPendingIdentity(LogonIdentity{logonType, u"5551"});
    appLinks().commitPendingIdentity();
  }
  static void ShowLobby(bool shown) {
    // Captured by value, because the link is called long after this function has returned.
    appLinks().lobbyShown = [shown] { return shown; };
  }

  std::string Picture(DWORD id) { return "jpeg of " + std::to_string(id); }
  std::string FaceFile(DWORD id) const { return faces->getCustomFacePath() + std::to_string(id) + ".jpg"; }
  // The picture of social id was asked for hits times and user id's download has ended.
  bool WaitSettled(const std::string& social, DWORD id, int hits) {
    // The posts are ignored; waitFor is used for its deadline, since a failed or unannounced
    // picture posts nothing. The hit count is needed as well: before the download starts IsRunning
    // is false too, and the wait would end at once.
    return recorder.waitFor([&](const std::vector<Posted>&) {
      return server.hits(PicturePath(social)) >= hits && !faces->worker().manager().IsRunning(std::to_string(id));
    });
  }

  testsupport::ScopedJavaHost java;
  CGlobalUserInfo user;
  ContentServer server;
  PostRecorder recorder;
  // Declared last and so destroyed first, ahead of the recorder and the server, even if TearDown
  // did not get to it.
  std::unique_ptr<CustomFaceManage> faces;
};

TEST_F(CustomFaceTest, SevenHeadIconsInARowAllArrive) {
  // User 101 has the social id "90101", so a mix-up of user id and social id would show in the
  // file names or the requests.
  for (DWORD id = 101; id <= 107; ++id) server.put(PicturePath("90" + std::to_string(id)), Picture(id));
  for (DWORD id = 101; id <= 107; ++id) {
    const std::string digits = "90" + std::to_string(id);
    const CustomFaceUser user{id, std::u16string(digits.begin(), digits.end()), 1};
    EXPECT_TRUE(faces->loadUserCustomFace(&user));
  }
  // Each notice of type 18 carries the user id as its four data bytes, which is how the loop below
  // learns whose picture came.
  ASSERT_TRUE(recorder.waitCount("ongamesinkupdate", 18, 7));
  std::vector<DWORD> announced;
  for (const Posted& p : recorder.named("ongamesinkupdate", 18)) {
    ASSERT_EQ(p.data.size(), 4u);
    DWORD id;
    std::memcpy(&id, p.data.data(), 4);
    announced.push_back(id);
  }
  // The downloads may finish in any order, so the ids are sorted before they are compared.
  std::sort(announced.begin(), announced.end());
  EXPECT_EQ(announced, (std::vector<DWORD>{101, 102, 103, 104, 105, 106, 107}));
  for (DWORD id = 101; id <= 107; ++id) {
    EXPECT_EQ(ReadFile(FaceFile(id)), Picture(id));
    EXPECT_TRUE(faces->isCustomFaceExist(id));
  }
  EXPECT_EQ(FilesBelow(faces->getCustomFacePath()).size(), 7u) << "no temporary file is left";
}

TEST_F(CustomFaceTest, FailedPictureLeavesNoFileAndIsFetchedAgainLater) {
  const CustomFaceUser user{200, u"777", 1};
  EXPECT_TRUE(faces->loadUserCustomFace(&user));  // not on the server: 404
  // A failure sends no notice, so the test waits for the request and the end of the download
  // instead.
  ASSERT_TRUE(WaitSettled("777", 200, 1));
  EXPECT_FALSE(Exists(FaceFile(200)));
  EXPECT_TRUE(FilesBelow(faces->getCustomFacePath()).empty());
  EXPECT_FALSE(faces->isCustomFaceExist(200));
  EXPECT_TRUE(recorder.posts().empty());

  server.put(PicturePath("777"), Picture(200));
  // The failed attempt must not be remembered: the same call asks the server again, and the hit
  // count ends at 2, one for the 404 and one for the picture.
  EXPECT_TRUE(faces->loadUserCustomFace(&user));
  ASSERT_TRUE(recorder.waitCount("ongamesinkupdate", 18, 1));
  EXPECT_EQ(ReadFile(FaceFile(200)), Picture(200));
  EXPECT_EQ(server.hits(PicturePath("777")), 2);
}

TEST_F(CustomFaceTest, PictureCutShortLeavesNoFile) {
  // A body that stops at 400 of 1000 bytes.
  zg::sim::http::HttpServer cutting([](const zg::sim::http::Request&) {
    zg::sim::http::Reply reply;
    // The header promises 1000 bytes, 400 follow and the connection closes, so the transfer ends
    // 600 bytes short although the status was 200.
    reply.writes.push_back("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(400, 'j'));
    reply.end = zg::sim::http::Reply::End::kClose;
    return reply;
  });
  ASSERT_TRUE(cutting.start());
  zg::appContext().endpoints.pictureBase = cutting.url("/");
  std::filesystem::create_directories(data.path() + "cut/");
  // A second store gets a writable folder of its own, set before it is built, so its face folder
  // holds nothing from the fixture's store.
  engine::FileUtils::instance()->setWritablePath(data.path() + "cut/");
  CustomFaceManage cut;
  EXPECT_EQ(cut.getCustomFacePath(), data.path() + "cut/fbheadIcon/");
  EXPECT_TRUE(cut.loadUserCustomFace(300, u"42"));
  ASSERT_TRUE(cutting.waitForRequests(1));
  // Comes after the wait for the request, because "300" is also not running before its download
  // has begun.
  ASSERT_TRUE(recorder.waitFor([&](const std::vector<Posted>&) { return !cut.worker().manager().IsRunning("300"); }));
  EXPECT_TRUE(FilesBelow(cut.getCustomFacePath()).empty());
  EXPECT_FALSE(cut.isCustomFaceExist(300));
}

TEST_F(CustomFaceTest, WhoGetsAPictureAndWhoHearsOfIt) {
  // An account user gets nothing.
  const CustomFaceUser account{400, u"123", 0};
  // The last field is the user's log-on type: 0 gets no picture, and the call says so by returning
  // false.
  EXPECT_FALSE(faces->loadUserCustomFace(&account));
  LogOnAs(0);
  // Null means the logged-on user, so here the type of the committed identity decides.
  EXPECT_FALSE(faces->loadUserCustomFace(nullptr));
  LogOnAs(1);

  // A present picture is announced at once, without a request.
  downloadtest::WriteFile(FaceFile(kMe), "mine");
  downloadtest::WriteFile(FaceFile(401), "theirs");
  // The own picture is announced as update_lobbymission 13 without data; another user's goes out
  // as ongamesinkupdate 18 with his id.
  EXPECT_TRUE(faces->loadUserCustomFace(nullptr));
  const CustomFaceUser other{401, u"321", 1};
  EXPECT_TRUE(faces->loadUserCustomFace(&other));
  // The overload that takes an id and a social id announces as update_lobbymission 13, even for
  // the same user 401 whose picture the call before announced as type 18.
  EXPECT_TRUE(faces->loadUserCustomFace(401, u"321"));
  // Read without any wait: the three notices for files already on disk must be posted before the
  // calls return.
  const std::vector<Posted> posts = recorder.posts();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].name + "/" + std::to_string(posts[0].type), "update_lobbymission/13");
  EXPECT_TRUE(posts[0].data.empty());
  EXPECT_EQ(posts[1].name + "/" + std::to_string(posts[1].type), "ongamesinkupdate/18");
  EXPECT_EQ(posts[1].dataInt(), 401);
  EXPECT_EQ(posts[2].name + "/" + std::to_string(posts[2].type), "update_lobbymission/13");

  // A social id that is not a number never reaches an address.
  const CustomFaceUser odd{402, u"../../x?y", 1};
  EXPECT_TRUE(faces->loadUserCustomFace(&odd));
  // Counts the whole test, so it covers the refused users and the files already present as well as
  // the odd social id, for which the call still returns true.
  EXPECT_EQ(server.http().requests().size(), 0u);
}

TEST_F(CustomFaceTest, WhileTheLobbyIsShownOnlyTheOwnPictureIsAnnounced) {
  ShowLobby(true);
  server.put(PicturePath("5551"), "me");
  server.put(PicturePath("888"), "other");
  const CustomFaceUser other{500, u"888", 1};
  EXPECT_TRUE(faces->loadUserCustomFace(&other));
  // No notice is expected for this picture, so its end is seen through the server and the download
  // queue.
  ASSERT_TRUE(WaitSettled("888", 500, 1));
  EXPECT_TRUE(faces->isCustomFaceExist(500));
  EXPECT_TRUE(faces->loadUserCustomFace(nullptr));
  ASSERT_TRUE(recorder.waitCount("update_lobbymission", 13, 1));
  EXPECT_TRUE(recorder.named("ongamesinkupdate").empty());
  // The other user's download had settled before the own one was asked for, so a total of one post
  // shows that it stayed silent.
  EXPECT_EQ(recorder.posts().size(), 1u);
}

TEST_F(CustomFaceTest, AskingTwiceWhileTheFirstRunsFetchesOnce) {
  server.put(PicturePath("606"), "p");
  // Holds back the answer to the picture request, so the first download is certain to be still
  // running when the second call comes.
  server.hold("height=260");
  const CustomFaceUser user{600, u"606", 1};
  EXPECT_TRUE(faces->loadUserCustomFace(&user));
  ASSERT_TRUE(server.waitHeld(1, downloadtest::kDeadline));
  EXPECT_TRUE(faces->loadUserCustomFace(&user));
  // Both requests must have gone through the worker before the server lets go. Released earlier,
  // the first could finish before the second is looked at, and the second would then find a
  // finished picture rather than a running download.
  ASSERT_TRUE(recorder.waitFor([&](const std::vector<Posted>&) { return faces->worker().HandledCount() >= 2; }));
  server.release();
  ASSERT_TRUE(recorder.waitCount("ongamesinkupdate", 18, 1));
  EXPECT_EQ(server.hits(PicturePath("606")), 1);
  EXPECT_EQ(recorder.posts().size(), 1u);
}

TEST(CustomFaceStore, SingletonMakesItsFolderAndStopsItsWorker) {
  ScratchFolder scratch{"facestore", ScratchFolder::kWritable};
  CustomFaceManage* store = CustomFaceManage::getInstance();
  EXPECT_EQ(CustomFaceManage::getInstance(), store);
  EXPECT_EQ(store->getCustomFacePath(), scratch.writable() + "fbheadIcon/");
  EXPECT_TRUE(std::filesystem::is_directory(store->getCustomFacePath()));
  EXPECT_TRUE(store->compareMd5(5));
  // The static pointer must be null afterwards, so that no later user of it reaches the destroyed
  // store.
  CustomFaceManage::destroyInstance();  // joins the worker
  EXPECT_EQ(CustomFaceManage::m_pCustomFaceManage, nullptr);
}

}  // namespace
