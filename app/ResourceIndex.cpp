#include "app/ResourceIndex.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace zg::resources {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

std::string KindName(const char* prefix, uint16_t kind) { return prefix + std::to_string(kind); }

XMLElement* ChildOrNew(XMLDocument& doc, XMLElement* parent, const char* name) {
  XMLElement* child = parent->FirstChildElement(name);
  if (!child) child = parent->InsertEndChild(doc.NewElement(name))->ToElement();
  return child;
}

bool SameText(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

bool IsSafePackName(const char* name) {
  if (!name || name[0] == '\0' || name[0] == '.') return false;
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  if (name.find("..") != std::string::npos) return false;
  for (const char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
  }
  // "a//b" or a lone "./" would name the folder itself or a parent of a file.
  if (name.find("//") != std::string::npos) return false;
  if (name == "./" || name.rfind("./", 0) == 0 || name.find("/./") != std::string::npos) return false;
  return true;
}

bool IsUsablePackEntry(const XMLElement* entry) {
  if (!entry) return false;
  const char* name = entry->Attribute("zipName");
  return name && entry->Attribute("version") && IsSafePackName(name);
}

XMLElement* InstalledRoot(XMLDocument& installed) {
  XMLElement* root = installed.RootElement();
  if (root && std::strcmp(root->Name(), "resource") == 0) return root;
  if (!root) {
    installed.Clear();
    installed.InsertFirstChild(installed.NewDeclaration());
    return installed.InsertEndChild(installed.NewElement("resource"))->ToElement();
  }
  // Another root: "resource" joins it, as the first file write would have made it.
  XMLElement* resource = installed.FirstChildElement("resource");
  if (!resource) resource = installed.InsertEndChild(installed.NewElement("resource"))->ToElement();
  return resource;
}

const XMLElement* RemoteSection(const XMLDocument& remote, uint16_t kind) {
  const XMLElement* root = remote.RootElement();
  if (!root) return nullptr;
  if (kind == kLobbySectionKind) return root->FirstChildElement("lobby");
  const XMLElement* game = root->FirstChildElement("game");
  return game ? game->FirstChildElement(KindName("g", kind).c_str()) : nullptr;
}

XMLElement* InstalledSection(XMLDocument& installed, uint16_t kind) {
  XMLElement* root = InstalledRoot(installed);
  if (kind == kLobbySectionKind) return ChildOrNew(installed, root, "lobby");
  XMLElement* game = ChildOrNew(installed, root, "game");
  return ChildOrNew(installed, game, KindName("g", kind).c_str());
}

std::vector<std::string> ChangedPacks(const XMLElement* remote, const XMLElement* installed) {
  std::vector<std::string> changed;
  if (!remote) return changed;
  const XMLElement* cursor = installed ? installed->FirstChildElement() : nullptr;
  for (const XMLElement* entry = remote->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
    if (!IsUsablePackEntry(entry)) continue;  // the cursor stays
    const char* name = entry->Attribute("zipName");
    const bool same = cursor && SameText(cursor->Attribute("zipName"), name) &&
                      SameText(cursor->Attribute("version"), entry->Attribute("version"));
    if (!same) changed.emplace_back(name);
    if (cursor && cursor->Attribute("zipName")) cursor = cursor->NextSiblingElement();
  }
  return changed;
}

void MergeSection(const XMLElement* remote, XMLElement* installed) {
  if (!remote || !installed) return;
  XMLDocument* doc = installed->GetDocument();
  for (const XMLElement* entry = remote->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
    if (!IsUsablePackEntry(entry)) continue;
    const char* name = entry->Attribute("zipName");
    XMLElement* key = nullptr;
    for (XMLElement* e = installed->FirstChildElement(); e; e = e->NextSiblingElement())
      if (SameText(e->Attribute("zipName"), name)) {
        key = e;
        break;
      }
    if (!key) key = installed->InsertEndChild(doc->NewElement("key"))->ToElement();
    key->SetAttribute("zipName", name);
    key->SetAttribute("version", entry->Attribute("version"));
  }
}

bool ReadPlistNum(const XMLDocument& remote, uint16_t kind, int& num) {
  const XMLElement* root = remote.RootElement();
  const XMLElement* plist = root ? root->FirstChildElement("plist") : nullptr;
  const XMLElement* entry = plist ? plist->FirstChildElement(KindName("p", kind).c_str()) : nullptr;
  const XMLElement* first = entry ? entry->FirstChildElement() : nullptr;
  if (!first || !first->Attribute("num")) return false;
  return first->QueryIntAttribute("num", &num) == tinyxml2::XML_SUCCESS;
}

std::string ReadAppVersion(const XMLDocument& remote) {
  const XMLElement* root = remote.RootElement();
  const XMLElement* package = root ? root->FirstChildElement("package") : nullptr;
  const char* version = package ? package->Attribute("version") : nullptr;
  return version ? version : "";
}

bool ReadApkDigest(const XMLDocument& remote, uint16_t kind, uint32_t& size, std::string& sha256) {
  const XMLElement* root = remote.RootElement();
  const XMLElement* package = root ? root->FirstChildElement("package") : nullptr;
  if (!package) return false;
  for (const XMLElement* apk = package->FirstChildElement("apk"); apk; apk = apk->NextSiblingElement("apk")) {
    unsigned apkKind = 0;
    unsigned apkSize = 0;
    const char* digest = apk->Attribute("sha256");
    if (apk->QueryUnsignedAttribute("kind", &apkKind) != tinyxml2::XML_SUCCESS || apkKind != kind) continue;
    if (apk->QueryUnsignedAttribute("size", &apkSize) != tinyxml2::XML_SUCCESS || !digest) return false;
    if (std::strlen(digest) != 64) return false;
    sha256.clear();
    for (const char* p = digest; *p; ++p) {
      char c = *p;
      if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
      sha256 += c;
    }
    size = apkSize;
    return true;
  }
  return false;
}

bool SaveDocumentReplacing(XMLDocument& doc, const std::string& path) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  const bool written = doc.SaveFile(file) == tinyxml2::XML_SUCCESS;
  const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !flushed || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace zg::resources
