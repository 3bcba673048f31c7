#pragma once
// The program's own file of everyone who logged on from this device, "UserDefault.xml"
// in the writable folder: root "userDefaultRoot", then "users", then one element per
// user named by the user id in decimal, in first-log-on order.
//
// Element names that begin with a digit are not XML names to tinyxml2, so the file's
// text goes through a reversible renaming pass: such names (and names that already begin
// with the escape) get the escape in front before parsing, and lose it again in the
// tree. What is saved is the plain form, as the file has always looked.
#include <tinyxml2.h>

#include <cstddef>
#include <string>

#include "net/KernelTypes.h"

class UsersTree {
 public:
  static constexpr const char* kFileName = "UserDefault.xml";
  static constexpr const char* kRootName = "userDefaultRoot";
  static constexpr const char* kUsersName = "users";
  // Put in front of a name tinyxml2 would refuse: "_" may start a name, "-" follow it.
  static constexpr const char* kNameEscape = "_-";

  enum class Load { Loaded, Missing, Unreadable };

  // The file in the engine's writable folder.
  UsersTree();
  explicit UsersTree(std::string path);

  // Reads the file. Missing and Unreadable leave an empty document.
  Load load();
  // Parses the text of a file; false (and an empty document) when it is not one.
  bool parse(const char* text, std::size_t size);
  Load state() const { return state_; }

  // "userDefaultRoot" / "users"; null when missing and create is false.
  tinyxml2::XMLElement* users(bool create);
  // The element of a user; created (and appended) when missing and create is set.
  tinyxml2::XMLElement* user(DWORD userId, bool create, bool* created = nullptr);
  // The user id an element's name gives; false when the name is not a decimal u32.
  static bool userIdOf(const tinyxml2::XMLElement* element, DWORD& userId);

  // Writes the tree, through a temporary file renamed over the old one so that a crash
  // never leaves half a file. Refused after an Unreadable load unless setAside() first.
  bool save();
  // Moves an unreadable file out of the way (kept as "UserDefault.xml.unreadable") so
  // that a new tree can be started without destroying what it held.
  bool setAside();

  tinyxml2::XMLDocument& document() { return doc_; }
  const std::string& path() const { return path_; }

  // The renaming pass and its inverse, public for the tests and the fuzz target.
  static std::string EscapeNames(const char* text, std::size_t size);
  static void UnescapeNames(tinyxml2::XMLDocument& doc);

 private:
  std::string path_;
  tinyxml2::XMLDocument doc_;
  Load state_ = Load::Missing;
};
