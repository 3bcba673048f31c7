// The resource index reader and the name checks over anything the content server sends:
// the diff, the merge and the digest reads must hold up, and a name the checks let
// through must never reach outside the resource folder or into a request.
#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ResourceIndex.h"

namespace {

void CheckEntryName(const std::string& name) {
  if (!zg::resources::IsSafeEntryName(name)) return;
  if (name[0] == '/' || name.find("..") != std::string::npos || name.find('\\') != std::string::npos ||
      name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
    std::abort();
}

void CheckPackName(const std::string& name) {
  if (!zg::resources::IsSafePackName(name.c_str())) return;
  if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos || name.find('%') != std::string::npos)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckEntryName(text);
  CheckPackName(text.c_str());

  tinyxml2::XMLDocument remote;
  if (remote.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return 0;
  for (uint16_t kind : {uint16_t{1}, uint16_t{0}, uint16_t{208}, uint16_t{228}}) {
    tinyxml2::XMLDocument installed;
    tinyxml2::XMLElement* section = zg::resources::InstalledSection(installed, kind);
    const tinyxml2::XMLElement* remoteSection = zg::resources::RemoteSection(remote, kind);
    for (const std::string& name : zg::resources::ChangedPacks(remoteSection, section))
      if (!zg::resources::IsSafePackName(name.c_str())) std::abort();
    zg::resources::MergeSection(remoteSection, section);
    for (const tinyxml2::XMLElement* e = section->FirstChildElement(); e; e = e->NextSiblingElement())
      if (!zg::resources::IsSafePackName(e->Attribute("zipName")) || !e->Attribute("version")) std::abort();
    int num = 0;
    zg::resources::ReadPlistNum(remote, kind, num);
    uint32_t apkSize = 0;
    std::string digest;
    if (zg::resources::ReadApkDigest(remote, kind, apkSize, digest) && digest.size() != 64) std::abort();
  }
  zg::resources::ReadAppVersion(remote);
  return 0;
}
