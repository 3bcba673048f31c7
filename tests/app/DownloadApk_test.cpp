// The app-package download: installed only when a verified index vouches for its size
// and SHA-256.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>

#include "app/GameDownload.h"
#include "config/AppContext.h"
#include "config/ClientSettings.h"
#include "kernel/GlobalUserInfo.h"
#include "net/TextConvert.h"
#include "tests/app/DownloadTestKit.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/ContentServer.h"
#include "tools/platform-sim/http/TestPki.h"

namespace {

using downloadtest::Exists;
using downloadtest::FilesBelow;
using downloadtest::Posted;
using downloadtest::PostRecorder;
using downloadtest::ReadFile;
using downloadtest::ScratchFolder;
using zg::sim::ContentServer;

const std::string kFolder = "orvexgame-cdn/tw/";
const std::string kApkPath = "Games/DownLoad.aspx?os=android&&KindID=208";

// Gives two lower-case hex digits for each byte, so the 32-byte digest becomes 64 characters. The
// "%02x" keeps leading zeros: a byte of 10 is written "0a", not "a".
std::string Sha256(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  // Two digits and the terminating null that snprintf writes.
  char two[3];
  for (unsigned i = 0; i < length; ++i) {
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

// Size and digest are both taken from the bytes passed in, so an index for other bytes than the
// served ones is made by passing those other bytes.
std::string IndexNaming(const std::string& apk) {
  return zg::sim::ResourceIndexXml({}, {},
                                   "<package version=\"1.2.3\"><apk kind=\"208\" size=\"" + std::to_string(apk.size()) +
                                       "\" sha256=\"" + Sha256(apk) + "\"/></package>");
}

// One row of the table: whether the server speaks TLS, whether the index describes the served
// package, and whether an install must follow. The text names the row in failure messages.
struct ApkCase {
  const char* what;
  bool tls;
  bool digestMatches;
  bool installed;
};

class DownloadApkTest : public ::testing::TestWithParam<ApkCase> {};

TEST_P(DownloadApkTest, InstalledOnlyWhenAVerifiedIndexVouchesForIt) {
  const ApkCase c = GetParam();
  testsupport::ScopedJavaHost java;
  ScratchFolder scratch{"apk", ScratchFolder::kWritable};
  zg::sim::http::TestPki pki("content test authority");
  ASSERT_TRUE(pki.valid());
  const std::string caFile = scratch.root() + "ca.pem";
  ASSERT_TRUE(pki.writeCaFile(caFile));
  // Without a TLS context the same content is served over plain HTTP, which is what leaves the
  // index unverified.
  ContentServer server(c.tls ? pki.serverContext("IP:127.0.0.1") : nullptr);
  ASSERT_TRUE(server.start());

  const std::string apk = downloadtest::Filler("apk", 30000);
  // In the mismatch case the index describes one byte more than is served, 30001 instead of 30000,
  // so both its size and its digest differ from the package.
  server.put(kFolder + "tw_resource.xml", IndexNaming(c.digestMatches ? apk : apk + "x"));
  server.put(kApkPath, apk);

  PostRecorder recorder;
  const std::string games = scratch.root() + "games/";
  std::filesystem::create_directories(games);
  zg::AppContext& context = zg::appContext();
  context.endpoints.contentBase = server.url("");
  context.endpoints.caFile = caFile;
  context.postNotice = recorder.hook();
  // The web address is the one the plaza gave the logged-on user.
  CGlobalUserInfo user;
  std::string web = server.url("");
  // Drops the final slash of the server's base address before it is stored as the user's web
  // address.
  web.pop_back();
  user.ModifyUserInfo([&](tagGlobalUserInfo& info) {
    Utf8_2TChar(web.c_str(), info.IndividualUserData.szDescribe13, 256);
  });
  // The package goes to the Java side's installer.
  java.host().answer(zg::settings::kJavaSdkClass, "installApk", platform::jni::JavaValue::boolean(true));
  CGameDownload updater;
  updater.SetGameFolder([games] { return games; });

  // Fetches the index first: the package is judged by the size and digest found there, so
  // DownloadApk comes only after the versioncheck notice.
  updater.StartDownload(0, true);
  ASSERT_TRUE(recorder.waitCount("versioncheck", 33, 1)) << c.what;
  EXPECT_EQ(updater.getGameNewVision(), "1.2.3");
  updater.StopDownload();

  ASSERT_TRUE(updater.DownloadApk(208));
  // Accepts either end, 3 for failed or 4 for installed, so a wrong outcome is reported by the
  // checks below at once rather than by a timeout.
  ASSERT_TRUE(recorder.waitFor([](const std::vector<Posted>& posts) {
    for (const Posted& p : posts)
      if (p.name == "onsafety" && p.type == 1 && p.data.size() == 7 && (p.data[0] == 3 || p.data[0] == 4)) return true;
    return false;
  })) << c.what;
  const std::vector<Posted> records = recorder.named("update_gamelist", 1);
  ASSERT_FALSE(records.empty());
  const std::string last = records.back().data;
  ASSERT_EQ(last.size(), 7u);
  WORD id;
  // The record has the status in byte 0 and the kind id in bytes 1 and 2. The id starts at an odd
  // offset, so it is copied out rather than read through a cast pointer.
  std::memcpy(&id, last.data() + 1, 2);
  EXPECT_EQ(id, 208);
  EXPECT_EQ(last[0], c.installed ? 4 : 3) << c.what;
  // Each of these names must have received as many records as update_gamelist.
  for (const char* name : {"update_morelist", "update_singlelist", "update_lobbymission", "onsafety"})
    EXPECT_EQ(recorder.named(name, 1).size(), records.size()) << name;

  std::vector<std::string> installs;
  for (const testsupport::RecordedCall& call : java.host().calls("installApk")) {
    const platform::jni::JavaBytes path = call.args.at(0).asBytes();
    // The path arrives as bytes that may end in a null; find returns the end when there is none,
    // so both forms give the same string.
    installs.emplace_back(path.begin(), std::find(path.begin(), path.end(), '\0'));
  }
  // The context outlives this test and still holds the recorder's hook and the addresses of the
  // local server, so it is put back to defaults here.
  zg::appContext() = zg::AppContext();
  if (c.installed) {
    EXPECT_EQ(installs, std::vector<std::string>{games + "208.apk"});
    EXPECT_EQ(ReadFile(games + "208.apk"), apk);
  } else {
    EXPECT_TRUE(installs.empty()) << c.what;
    // An empty folder means that neither the package nor a temporary file survived the refusal.
    EXPECT_TRUE(FilesBelow(games).empty()) << c.what;
  }
  tinyxml2::XMLDocument list;
  ASSERT_EQ(list.LoadFile((scratch.writable() + "apk_gamelist.xml").c_str()), tinyxml2::XML_SUCCESS);
  // The list names an entry "g" plus the kind id, and the entry is there whether or not the
  // package was installed.
  const tinyxml2::XMLElement* entry = list.RootElement()->FirstChildElement("g208");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(list.RootElement()->Name(), "down_list");
  EXPECT_STREQ(entry->Attribute("size"), "0");
}

// The third row has the right digest but gets its index over plain HTTP: a matching digest alone
// is not enough for an install.
INSTANTIATE_TEST_SUITE_P(Cases, DownloadApkTest,
                         ::testing::Values(ApkCase{"verified index, matching digest", true, true, true},
                                           ApkCase{"verified index, other digest", true, false, false},
                                           ApkCase{"plain index, matching digest", false, true, false}));

}  // namespace
