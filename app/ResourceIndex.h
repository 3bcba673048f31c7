#pragma once
// The resource index files: the remote "tw_resource.xml" and the installed copy. Pack
// entries carry "zipName" and "version"; sections are "lobby" and "game"/"g<kind>".
// Everything read here comes from the content server and is checked before use.
#include <tinyxml2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zg::resources {

constexpr uint16_t kLobbySectionKind = 1;

// A pack name from the index goes into a file path and a request: only [A-Za-z0-9._-],
// not empty, not starting with ".".
bool IsSafePackName(const char* name);
// A zip entry name goes under the resource folder: relative, no "..", no backslash, no
// drive colon, no control characters.
bool IsSafeEntryName(const std::string& name);

// A pack entry the updater acts on: both attributes present and a safe name.
bool IsUsablePackEntry(const tinyxml2::XMLElement* entry);

// The remote section of a kind (1: "lobby", other: "game"/"g<kind>"), or null.
const tinyxml2::XMLElement* RemoteSection(const tinyxml2::XMLDocument& remote, uint16_t kind);
// The installed section of a kind, created (with the "resource" root) when missing.
tinyxml2::XMLElement* InstalledSection(tinyxml2::XMLDocument& installed, uint16_t kind);
// The "resource" root of the installed index, created with a declaration when missing.
tinyxml2::XMLElement* InstalledRoot(tinyxml2::XMLDocument& installed);

// The packs of a remote section to fetch, compared by position with the installed one.
std::vector<std::string> ChangedPacks(const tinyxml2::XMLElement* remote, const tinyxml2::XMLElement* installed);
// Records every usable remote entry in the installed section, matched by name.
void MergeSection(const tinyxml2::XMLElement* remote, tinyxml2::XMLElement* installed);

// "num" of the first child of "plist"/"p<kind>"; false when absent.
bool ReadPlistNum(const tinyxml2::XMLDocument& remote, uint16_t kind, int& num);
// The newest app version: the "version" attribute of "package"; empty when absent.
std::string ReadAppVersion(const tinyxml2::XMLDocument& remote);
// The size and SHA-256 (64 hex digits, lower case) of a kind's app package, from an
// "apk" child of "package" with attributes "kind", "size" and "sha256".
bool ReadApkDigest(const tinyxml2::XMLDocument& remote, uint16_t kind, uint32_t& size, std::string& sha256);

// Writes to a temporary file beside path, then renames it over path.
bool SaveDocumentReplacing(tinyxml2::XMLDocument& doc, const std::string& path);

}  // namespace zg::resources
