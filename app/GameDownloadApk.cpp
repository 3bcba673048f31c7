// The app-package download of the updater.
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

#include "app/GameDownload.h"
#include "app/ResourceIndex.h"
#include "app/ZelmGameSDK.h"
#include "config/ClientSettings.h"
#include "net/LvLog.h"

namespace {

enum : BYTE { APK_FAILED = DOWNINFO_FAILED, APK_DONE = DOWNINFO_FINISHED };

// Size and SHA-256 (lower-case hex) of a file; false when unreadable.
bool DigestFile(const std::string& path, uint64_t& size, std::string& hex) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1;
  unsigned char buffer[65536];
  size = 0;
  size_t n;
  while (ok && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    ok = EVP_DigestUpdate(ctx, buffer, n) == 1;
    size += n;
  }
  ok = ok && !std::ferror(file);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  ok = ok && EVP_DigestFinal_ex(ctx, digest, &length) == 1;
  EVP_MD_CTX_free(ctx);
  std::fclose(file);
  if (!ok) return false;
  static const char kHex[] = "0123456789abcdef";
  hex.clear();
  for (unsigned i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return true;
}

}  // namespace

void CGameDownload::PostApkProgress(BYTE status, WORD id, float percent) {
  unsigned char record[notice::AppProgress::kSize];
  zg::WireWriter out(record, sizeof record);
  out.u8(status);
  out.u16(id);
  out.f32(percent);
  for (const char* name : {notice::kUpdateGameList, notice::kUpdateMoreList, notice::kUpdateSingleList,
                           notice::kLobbyMission, notice::kOnSafety})
    PostType(name, notice::AppProgress::kType, 0, record, sizeof record);
}

std::string CGameDownload::GameFolder() const {
  std::function<std::string()> folder;
  {
    std::lock_guard<std::mutex> guard(m_Mutex);
    folder = m_GameFolder;
  }
  return folder ? folder() : WritablePath();
}

bool CGameDownload::DownloadApk(WORD wKindID) {
  const BYTE status = m_ApkSink.GetStatus();
  if (status == DOWNINFO_STARTED || status == DOWNINFO_RECEIVING) return false;
  // The web address the plaza gave the logged-on user.
  const std::string web = CZelmGameSDK::getStoreIp();
  std::string folder = GameFolder();
  if (web.empty() || folder.empty()) return false;
  if (folder.back() != '/') folder += '/';

  char url[1024];
  std::snprintf(url, sizeof url, "%s/Games/DownLoad.aspx?os=%s&&KindID=%d", web.c_str(), "android", wKindID);
  const std::string kind = std::to_string(wKindID);
  {
    std::lock_guard<std::mutex> guard(m_Mutex);
    const std::string listPath = WritablePath() + kApkListName;
    if (!m_pApkList) {
      m_pApkList = std::make_unique<tinyxml2::XMLDocument>();
      if (m_pApkList->LoadFile(listPath.c_str()) != tinyxml2::XML_SUCCESS) m_pApkList->Clear();
    }
    tinyxml2::XMLElement* root = m_pApkList->RootElement();
    if (!root) {
      m_pApkList->InsertFirstChild(m_pApkList->NewDeclaration());
      root = m_pApkList->InsertEndChild(m_pApkList->NewElement("down_list"))->ToElement();
    }
    const std::string element = "g" + kind;
    tinyxml2::XMLElement* entry = root->FirstChildElement(element.c_str());
    if (!entry) entry = root->InsertEndChild(m_pApkList->NewElement(element.c_str()))->ToElement();
    entry->SetAttribute("size", 0);
    entry->SetAttribute("down_size", 0);
    zg::resources::SaveDocumentReplacing(*m_pApkList, listPath);
  }
  m_wApkKind = wKindID;
  // The report renames in the folder the package went into: the game folder is asked for
  // on the UI thread only.
  DownloadItem item{kind, url, folder + kind + ".apk_", wKindID,
                    [this, folder](_DownloadInfo* info) { OnApkReport(*info, folder); }};
  m_ApkSink.CloseDownLoad(false);
  return m_ApkSink.PerformDownLoad(&item);
}

void CGameDownload::StopDownApk() {
  m_ApkSink.CloseDownLoad(false);
  std::lock_guard<std::mutex> guard(m_Mutex);
  m_pApkList.reset();
}

bool CGameDownload::ApkMatches(WORD wKindID, const std::string& path) {
  uint32_t expectedSize = 0;
  std::string expected;
  bool known = false;
  for (const zg::settings::ApkDigest& d : zg::settings::kApkDigests) {
    if (d.kind != wKindID || !d.sha256 || std::strlen(d.sha256) != 64) continue;
    expectedSize = d.size;
    expected = d.sha256;
    known = true;
  }
  if (!known) {
    std::lock_guard<std::mutex> guard(m_Mutex);
    // Only an index that came over verified TLS vouches for a package.
    if (m_bIndexVerified) {
      LoadDocumentsLocked();
      known = zg::resources::ReadApkDigest(*m_pDownloadedIndex, wKindID, expectedSize, expected);
    }
  }
  if (!known) {
    LvLog("log: no digest for the package of kind %d", wKindID);
    return false;
  }
  for (char& c : expected)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  uint64_t size = 0;
  std::string actual;
  if (!DigestFile(path, size, actual)) return false;
  return size == expectedSize && actual == expected;
}

void CGameDownload::OnApkReport(const _DownloadInfo& info, const std::string& folder) {
  const float percent = info.total ? static_cast<float>(info.downloaded) * 100.0f / static_cast<float>(info.total) : 0;
  if (info.status == DOWNINFO_STARTED || info.status == DOWNINFO_RECEIVING) {
    PostApkProgress(info.status, info.id, percent);
    return;
  }
  if (info.status == DOWNINFO_FAILED) {
    PostApkProgress(APK_FAILED, info.id, percent);
    return;
  }
  if (info.status != DOWNINFO_FINISHED) return;
  const std::string part = folder + info.name + ".apk_";
  const std::string apk = folder + info.name + ".apk";
  bool ok = ApkMatches(info.id, part) && std::rename(part.c_str(), apk.c_str()) == 0;
  if (!ok) {
    LvLog("log: package of kind %d refused", info.id);
    std::remove(part.c_str());
  } else {
    ok = CZelmGameSDK::InstallApk(apk.c_str());
  }
  PostApkProgress(ok ? APK_DONE : APK_FAILED, info.id, ok ? 100.0f : percent);
}
