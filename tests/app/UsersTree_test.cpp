// The users tree's reader takes element names that begin with a digit, through a
// renaming pass that must be exactly reversible.
#include "app/UsersTree.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/LogonSinkFixture.h"

namespace {

// The printer owns the text behind CStr(), so returning a std::string copies it out before the
// printer goes away.
std::string Print(tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

TEST(UsersTreeNames, DigitNamesAndTheEscapeItselfRoundTrip) {
  // Digits after '<' also stand in a comment, a quoted value and a CDATA block. A renaming pass
  // that touched these would change content, while `_-odd` and `_-5` check names that already
  // carry the escape.
  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!-- <1 inside a comment> -->\n"
      "<userDefaultRoot>\n"
      "  <users>\n"
      "    <1234 acnt=\"a&gt;b\" note='<7 quoted>'/>\n"
      "    <77>text <![CDATA[<9 cdata>]]></77>\n"
      "    <_-odd _-attr=\"1\"/>\n"
      "    <_-5/>\n"
      "    <name.with-dots/>\n"
      "  </users>\n"
      "</userDefaultRoot>\n";
  UsersTree tree("/nonexistent/UserDefault.xml");
  ASSERT_TRUE(tree.parse(text.data(), text.size()));
  tinyxml2::XMLElement* users = tree.users(false);
  ASSERT_NE(users, nullptr);
  std::vector<std::string> names;
  for (auto* e = users->FirstChildElement(); e; e = e->NextSiblingElement()) names.push_back(e->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"1234", "77", "_-odd", "_-5", "name.with-dots"}));
  EXPECT_STREQ(users->FirstChildElement("1234")->Attribute("note"), "<7 quoted>") << "attribute values untouched";
  EXPECT_STREQ(users->FirstChildElement("1234")->Attribute("acnt"), "a>b");
  EXPECT_STREQ(users->FirstChildElement("_-odd")->Attribute("_-attr"), "1") << "attribute names untouched";

  // What is printed reads back to the same tree, and prints the same again.
  const std::string printed = Print(tree.document());
  // The printed text must show the element's own name, with no trace of the renaming used while
  // reading.
  EXPECT_NE(printed.find("<1234 "), std::string::npos);
  EXPECT_NE(printed.find("<!-- <1 inside a comment> -->"), std::string::npos);
  UsersTree again("/nonexistent/UserDefault.xml");
  ASSERT_TRUE(again.parse(printed.data(), printed.size()));
  // Two printed forms are compared, not printed text against the input, because the printer may
  // choose its own quotes and layout.
  EXPECT_EQ(Print(again.document()), printed);
}

TEST(UsersTreeNames, WhatTheReaderStillRefuses) {
  // In turn: a name starting with '-', one starting with '.', an attribute value without its
  // closing quote, a closing tag that doesn't match, and no text at all.
  for (const std::string& text : {std::string("<-1/>"), std::string("<.a/>"), std::string("<1 a=\"x/>"),
                                  std::string("<a><1></a>"), std::string("")}) {
    UsersTree tree("/nonexistent/UserDefault.xml");
    EXPECT_FALSE(tree.parse(text.data(), text.size())) << text;
    EXPECT_EQ(tree.document().FirstChild(), nullptr) << "left empty";
  }
}

TEST(UsersTreeNames, UserIdsComeFromDecimalNamesOnly) {
  tinyxml2::XMLDocument doc;
  struct Case {
    const char* name;
    bool ok;
    DWORD id;
  };
  // 4294967295 is the largest 32-bit value. One more would wrap to 0, so it has to be refused and
  // not returned as user 0.
  for (const Case& c : {Case{"1234", true, 1234}, Case{"0", true, 0}, Case{"4294967295", true, 4294967295u},
                        Case{"4294967296", false, 0}, Case{"12a", false, 0}, Case{"99999999999", false, 0}}) {
    tinyxml2::XMLElement* e = doc.NewElement(c.name);
    // No case expects 7, so a successful call that forgot to write the id would fail, even for
    // "0".
    DWORD id = 7;
    EXPECT_EQ(UsersTree::userIdOf(e, id), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(id, c.id);
    }
  }
}

class UsersTreeFileTest : public ::testing::Test {
 protected:
  testsupport::ScratchFolder folder;
};

TEST_F(UsersTreeFileTest, SavedThroughATemporaryFileWithOwnerOnlyRights) {
  UsersTree tree(folder / UsersTree::kFileName);
  EXPECT_EQ(tree.load(), UsersTree::Load::Missing);
  bool created = false;
  // A missing file still leaves a tree that can be filled. The first call adds user 1 and reports
  // it; the second finds the same user and sets created back to false.
  ASSERT_NE(tree.user(1, true, &created), nullptr);
  EXPECT_TRUE(created);
  ASSERT_NE(tree.user(1, true, &created), nullptr);
  EXPECT_FALSE(created);
  ASSERT_TRUE(tree.save());
  EXPECT_FALSE(folder.exists(std::string(UsersTree::kFileName) + ".tmp"));
  const std::string text = folder.read(UsersTree::kFileName);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u) << "a new tree starts with a declaration";
  EXPECT_NE(text.find("<1/>"), std::string::npos);
  struct stat info;
  ASSERT_EQ(::stat((folder / UsersTree::kFileName).c_str(), &info), 0);
  // The mask keeps only the permission bits; 0600 is read and write for the owner and nothing for
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  ASSERT_TRUE(folder.write(UsersTree::kFileName, "<broken"));
  // From here save() refuses until setAside() has moved the broken text to the ".unreadable" name,
  // so the old content is kept before a new tree takes its place.
  EXPECT_EQ(tree.load(), UsersTree::Load::Unreadable);
  EXPECT_FALSE(tree.save()) << "an unreadable file is not written over";
  EXPECT_EQ(folder.read(UsersTree::kFileName), "<broken");
  ASSERT_TRUE(tree.setAside());
  EXPECT_EQ(folder.read(std::string(UsersTree::kFileName) + ".unreadable"), "<broken");
  ASSERT_NE(tree.user(2, true), nullptr);
  EXPECT_TRUE(tree.save());
}

}  // namespace
