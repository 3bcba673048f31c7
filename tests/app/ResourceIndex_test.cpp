// The resource index: which packs a section fetches, how a finished run is recorded, and
// which names from outside are let into paths.
#include "app/ResourceIndex.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

namespace {

using zg::resources::ChangedPacks;
using zg::resources::InstalledSection;
using zg::resources::IsSafeEntryName;
using zg::resources::IsSafePackName;
using zg::resources::MergeSection;
using zg::resources::RemoteSection;

// Puts the entries into the lobby section under a root. The root is called "r" here and "resource"
// in an index built by InstalledSection, so the lookup does not go by its name.
std::string Lobby(const std::string& entries) { return "<r><lobby>" + entries + "</lobby></r>"; }

// One row of the diff table. The packs to fetch are compared in order, which is the order of the
// remote list; an empty installed text means that no index exists yet.
struct DiffCase {
  const char* what;
  std::string remote;
  std::string installed;
  std::vector<std::string> fetched;
};

TEST(ResourceIndex, PositionalDiffTable) {
  // Each complete remote entry is held against the installed one at the same place, and fetched if
  // name or version differs. In the reversed row b meets a and a meets b, so both are fetched
  // although the versions are equal. In the next row x has no version and leaves the cursor alone;
  // b therefore still meets b at the second place and nothing is fetched.
  const std::vector<DiffCase> cases = {
      {"one version changed", Lobby(R"(<p zipName="a" version="1"/><p zipName="b" version="2"/>)"),
       Lobby(R"(<key zipName="a" version="1"/><key zipName="b" version="1"/>)"), {"b"}},
      {"same packs, reversed order", Lobby(R"(<p zipName="b" version="1"/><p zipName="a" version="1"/>)"),
       Lobby(R"(<key zipName="a" version="1"/><key zipName="b" version="1"/>)"), {"b", "a"}},
      {"entry without version neither fetched nor moves the cursor",
       Lobby(R"(<p zipName="a" version="1"/><p zipName="x"/><p zipName="b" version="1"/>)"),
       Lobby(R"(<key zipName="a" version="1"/><key zipName="b" version="1"/>)"), {}},
      {"entry without zipName skipped", Lobby(R"(<p version="1"/><p zipName="a" version="1"/>)"),
       Lobby(R"(<key zipName="a" version="1"/>)"), {}},
      {"nothing installed", Lobby(R"(<p zipName="a" version="1"/><p zipName="b" version="1"/>)"), "", {"a", "b"}},
      {"installed entry without version", Lobby(R"(<p zipName="a" version="1"/>)"), Lobby(R"(<key zipName="a"/>)"),
       {"a"}},
      {"versions compared as whole texts", Lobby(R"(<p zipName="a" version="1.0"/>)"),
       Lobby(R"(<key zipName="a" version="1"/>)"), {"a"}},
      {"more remote than installed", Lobby(R"(<p zipName="a" version="1"/><p zipName="c" version="1"/>)"),
       Lobby(R"(<key zipName="a" version="1"/>)"), {"c"}},
      {"unsafe names are left out like incomplete entries",
       Lobby(R"(<p zipName="../up" version="1"/><p zipName=".hidden" version="1"/><p zipName="a b" version="1"/>)"
             R"(<p zipName="a" version="2"/>)"),
       Lobby(R"(<key zipName="a" version="1"/>)"), {"a"}},
      {"no lobby section remotely", "<r/>", Lobby(R"(<key zipName="a" version="1"/>)"), {}},
  };
  for (const DiffCase& c : cases) {
    tinyxml2::XMLDocument remote;
    tinyxml2::XMLDocument installed;
    remote.Parse(c.remote.c_str());
    // Without a parse the document has no root, and the section passed on is null. That must count
    // as nothing installed, so the diff then gives all complete entries.
    if (!c.installed.empty()) installed.Parse(c.installed.c_str());
    const tinyxml2::XMLElement* installedLobby =
        installed.RootElement() ? installed.RootElement()->FirstChildElement("lobby") : nullptr;
    // Kind 1 selects the lobby section; a game kind such as 208 selects "g208" under "game", as
    // the next test does.
    EXPECT_EQ(ChangedPacks(RemoteSection(remote, 1), installedLobby), c.fetched) << c.what;
  }
}

TEST(ResourceIndex, GameSectionIsCreatedAndMergedByName) {
  tinyxml2::XMLDocument remote;
  remote.Parse(R"(<r><game><g208><e zipName="x" version="3"/><e zipName="y"/></g208></game></r>)");
  tinyxml2::XMLDocument installed;
  // The document is empty, so the call builds the declaration and the path resource, game, g208.
  // The element belongs to the document and is good only as long as that lives.
  tinyxml2::XMLElement* section = InstalledSection(installed, 208);
  ASSERT_NE(section, nullptr);
  // In a new section x counts as changed; y has no version and is left out.
  EXPECT_EQ(ChangedPacks(RemoteSection(remote, 208), section), std::vector<std::string>{"x"});
  MergeSection(RemoteSection(remote, 208), section);
  // The compact printer adds no line breaks or indents, so the text can be compared exactly. The
  // remote "e" is recorded as "key", and y is not recorded at all.
  tinyxml2::XMLPrinter printer(nullptr, true);
  installed.Print(&printer);
  EXPECT_EQ(std::string(printer.CStr()),
            R"(<?xml version="1.0" encoding="UTF-8"?><resource><game><g208><key zipName="x" version="3"/>)"
            R"(</g208></game></resource>)");

  // A second merge updates the entry found by name, wherever it stands.
  remote.Parse(R"(<r><game><g208><e zipName="w" version="1"/><e zipName="x" version="4"/></g208></game></r>)");
  // The remote section is looked up again because the second parse threw away the elements of the
  // first. The installed section belongs to the other document and stays valid.
  MergeSection(RemoteSection(remote, 208), section);
  const tinyxml2::XMLElement* first = section->FirstChildElement();
  ASSERT_NE(first, nullptr);
  // x is second in the remote list but keeps its first place here, with its version raised from 3
  // to 4. The new w is appended behind it.
  EXPECT_STREQ(first->Attribute("zipName"), "x");
  EXPECT_STREQ(first->Attribute("version"), "4");
  ASSERT_NE(first->NextSiblingElement(), nullptr);
  EXPECT_STREQ(first->NextSiblingElement()->Attribute("zipName"), "w");
}

TEST(ResourceIndex, PackNamesAllowedIntoPathsAndRequests) {
  // These names become part of a path and of a request, so separators, spaces, "?" and "%" are
  // refused, as are letters outside ASCII. A dot may stand inside a name but not at its start.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"lobby_1", true}, {"Game-208.v2", true}, {"a", true},       {"", false},
      {".hidden", false}, {"..", false},        {"a/b", false},    {"a\\b", false},
      {"a b", false},     {"a?x=1", false},     {"C:pack", false}, {"pack%2e", false},
      {"\xc3\xa9t\xc3\xa9", false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(IsSafePackName(name), safe) << name;
  // A missing XML attribute is a null pointer, so the check must take one.
  EXPECT_FALSE(IsSafePackName(nullptr));
}

TEST(ResourceIndex, EntryNamesAllowedUnderTheResourceFolder) {
  // Slashes are allowed here, also at the end for a folder. "a..b.png" is refused although it
  // climbs nowhere: two dots in a row are enough. The name with a zero inside is built with its
  // length, since a plain literal would end at "a".
  const std::vector<std::pair<std::string, bool>> cases = {
      {"a.png", true},        {"ui/lobby/a.png", true}, {"ui/", true},          {"", false},
      {"/etc/passwd", false}, {"../a.png", false},      {"ui/../../a", false},  {"ui/..", false},
      {"a..b.png", false},    {"ui\\a.png", false},     {"C:/a.png", false},    {"c:a.png", false},
      {"./a.png", false},     {"ui/./a.png", false},    {"ui//a.png", false},   {std::string("a\0b", 3), false},
      {"a\nb", false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(IsSafeEntryName(name), safe) << name;
}

TEST(ResourceIndex, PlistNumberVersionAndPackageDigest) {
  tinyxml2::XMLDocument remote;
  remote.Parse(R"(<r><plist><p208><i num="7"/></p208></plist>)"
               R"(<package version="2.3.1"><apk kind="208" size="12" )"
               R"(sha256="ABCDEF0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789"/></package></r>)");
  int num = 0;
  EXPECT_TRUE(zg::resources::ReadPlistNum(remote, 208, num));
  EXPECT_EQ(num, 7);
  // The remote file has a number for 208 alone; another kind gives false, not a number of 0.
  EXPECT_FALSE(zg::resources::ReadPlistNum(remote, 312, num));
  EXPECT_EQ(zg::resources::ReadAppVersion(remote), "2.3.1");
  uint32_t size = 0;
  std::string digest;
  ASSERT_TRUE(zg::resources::ReadApkDigest(remote, 208, size, digest));
  EXPECT_EQ(size, 12u);
  // The digest is written in mixed case and comes back in lower case, so it can be compared with a
  // computed one as text.
  EXPECT_EQ(digest, "abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789");
  EXPECT_FALSE(zg::resources::ReadApkDigest(remote, 312, size, digest));
  // Kind and size are still good in this entry, so the refusal comes from the digest, which is not
  // 64 hex digits.
  remote.Parse(R"(<r><package><apk kind="208" size="12" sha256="xyz"/></package></r>)");
  EXPECT_FALSE(zg::resources::ReadApkDigest(remote, 208, size, digest));
}

}  // namespace
