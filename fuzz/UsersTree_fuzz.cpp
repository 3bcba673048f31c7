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

// Element names and attributes, in order, with their nesting: what the users tree keeps.
void Shape(const tinyxml2::XMLNode* node, std::string& out, int depth) {
  if (depth > 64) return;
  for (const tinyxml2::XMLElement* e = node->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    out += '<';
    out += e->Name();
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a != nullptr; a = a->Next()) {
      out += ' ';
      out += a->Name();
      out += '=';
      out += a->Value();
    }
    out += '>';
    Shape(e, out, depth + 1);
    out += "</>";
  }
}

std::string Shape(const tinyxml2::XMLDocument& doc) {
  std::string out;
  Shape(&doc, out, 0);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UsersTree tree("/nonexistent/UserDefault.xml");
  if (!tree.parse(reinterpret_cast<const char*>(data), size)) {
    if (tree.document().FirstChild() != nullptr) __builtin_trap();
    return 0;
  }
  // The renaming pass is exact: a printed tree that reads back holds the same elements
  // and attributes. (Some hostile files, text beside the root for one, print as
  // something the parser itself refuses; such a file is set aside at the next log-on.)
  const std::string printed = Print(tree.document());
  UsersTree again("/nonexistent/UserDefault.xml");
  if (again.parse(printed.data(), printed.size()) && Shape(again.document()) != Shape(tree.document()))
    __builtin_trap();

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
