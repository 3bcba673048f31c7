// "UserDefault.xml" is a file on the device anyone with the folder can change: its
// reader must refuse or read it, and what it reads must print and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CredentialSeal.h"
#include "app/UsersTree.h"

namespace {

std::string Print(tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UsersTree tree("/nonexistent/UserDefault.xml");
  if (!tree.parse(reinterpret_cast<const char*>(data), size)) {
    if (tree.document().FirstChild() != nullptr) __builtin_trap();
    return 0;
  }
  // The renaming pass is exact: a printed tree reads back to the same print.
  const std::string printed = Print(tree.document());
  UsersTree again("/nonexistent/UserDefault.xml");
  if (!again.parse(printed.data(), printed.size()) || Print(again.document()) != printed) __builtin_trap();

  // The lookups a log-on makes, without a key: sealed values are refused, old ones read.
  CredentialSeal seal("/nonexistent/UserDefault.key");
  if (tinyxml2::XMLElement* users = tree.users(false)) {
    for (tinyxml2::XMLElement* e = users->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
      DWORD id = 0;
      if (!UsersTree::userIdOf(e, id)) continue;
      for (const char* name : {"acnt", "pswd"}) {
        const char* value = e->Attribute(name);
        if (value == nullptr) continue;
        std::string plain;
        const CredentialSeal::Opened opened = seal.Open(value, CredentialSeal::Context(id, name), plain);
        if (opened == CredentialSeal::Opened::Sealed) __builtin_trap();
        if (opened == CredentialSeal::Opened::Refused && !plain.empty()) __builtin_trap();
      }
      e->IntAttribute("type", 0);
      e->BoolAttribute("award_1", false);
    }
  }
  return 0;
}
