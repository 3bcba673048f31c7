#include "app/GameDownload.h"

#include <cstdio>
#include <cstring>

#include "app/AppLinks.h"
#include "app/PackUnzip.h"
#include "app/ResourceIndex.h"
#include "config/AppContext.h"
#include "config/ClientSettings.h"
#include "net/LvLog.h"
#include "platform/engine/services/FileUtils.h"

namespace {

using zg::resources::kLobbySectionKind;

constexpr WORD kLobbyKind = 0;
constexpr WORD kSlotPackKind = 228;

bool FileExists(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

// Edition 3 Vietnamese, 4 English, everything else the normal folder.
std::string EditionFolder(int edition, bool testServer) {
  if (edition == 3) return "vietnam";
  if (edition == 4) return "EN";
  return testServer ? "TW" : "tw";
}

}  // namespace

CGameDownload::CGameDownload() {
  const std::string caFile = zg::appContext().endpoints.trustFile();
  for (CDownloadSink* sink : {&m_IndexSink, &m_ApkSink, &m_PackSink[0], &m_PackSink[1], &m_PackSink[2],
                              &m_PackSink[3], &m_PackSink[4]}) {
    sink->SetTickSource(appcontext::tick);
    sink->SetCaFile(caFile);
  }
}

CGameDownload::~CGameDownload() {
  StopDownload();
  StopDownApk();
}

void CGameDownload::SetGameFolder(std::function<std::string()> folder) {
  std::lock_guard<std::mutex> guard(m_Mutex);
  m_GameFolder = std::move(folder);
}

std::string CGameDownload::WritablePath() const { return engine::FileUtils::instance()->writablePath(); }

std::string CGameDownload::GetCdnBase() const {
  const zg::AppContext& context = zg::appContext();
  const bool test = context.useTestServer();
  const std::string folder = EditionFolder(context.editionOr1(), test);
  // A host that names its content server gets the packs from there, in the same layout.
  std::string host = context.endpoints.contentBase;
  if (host.empty()) host = test ? zg::settings::kResourceTestHost : zg::settings::kResourceCdnHost;
  return host + (test ? zg::settings::kResourceTestPath : zg::settings::kResourceCdnPath) + folder + "/";
}

// ---- notifications ----

void CGameDownload::PostType(const char* name, int type, long long value, const void* data, unsigned size) {
  notice::post(name, type, value, data, size);
}

void CGameDownload::PostIntType(const char* name, int type, long long value, int data) {
  char bytes[4];
  zg::WireWriter(bytes, sizeof bytes).i32(data);
  PostType(name, type, value, bytes, sizeof bytes);
}

void CGameDownload::PostPacksDone(long long done, int count) {
  if (m_wCurKind == kLobbyKind) {
    PostInt(notice::kOnSafety, notice::Safety::kPacksDone, done, count);
    PostInt(notice::kVersionCheck, notice::VersionCheck::kPacksDone, done, count);
  } else {
    PostInt(notice::kLobbyMission, notice::LobbyMission::kGamePacksDone, done, count);
  }
}

void CGameDownload::PostNothingToDo(bool bAllowSlotPack) {
  if (m_wCurKind == kSlotPackKind && bAllowSlotPack)
    Post(notice::kCustomAssets, notice::CustomAssets::kSlotPackReady, 0, nullptr, 0);
  else
    PostPacksDone(0, m_nPackCount);
}

void CGameDownload::PostPackProgress(DWORD dwChunk, DWORD dwTotal) {
  char total[4];
  zg::WireWriter(total, sizeof total).u32(dwTotal);
  if (m_wCurKind == kLobbyKind) {
    Post(notice::kOnSafety, notice::Safety::kPackProgress, dwChunk, total, sizeof total);
    Post(notice::kVersionCheck, notice::VersionCheck::kPackProgress, dwChunk, total, sizeof total);
  } else {
    Post(notice::kLobbyMission, notice::LobbyMission::kGamePackProgress, dwChunk, total, sizeof total);
  }
}

void CGameDownload::PostPackFinished() {
  if (m_wCurKind == kSlotPackKind) {
    // The slot hall opens on this and stops the updater: only once every pack is in.
    if (m_nFinishedCount == m_nPackCount)
      PostInt(notice::kCustomAssets, notice::CustomAssets::kSlotPackReady, 0, m_nPackCount);
    return;
  }
  PostPacksDone(m_nFinishedCount, m_nPackCount);
}

void CGameDownload::PostPackFailed() {
  // Data -1 as in the other runs: with 0 the failure would read as "nothing to fetch",
  // which ends the run for the log-on scene while other packs still download.
  PostPacksDone(0, -1);
}

// ---- the run ----

void CGameDownload::StartDownload(WORD wKindID, bool bFetchIndex) {
  BYTE idle = 0;
  if (!m_cbBusy.compare_exchange_strong(idle, 1)) return;
  const std::string writable = WritablePath();
  DWORD run;
  std::unique_lock<std::mutex> lock(m_Mutex);
  run = ++m_dwRun;
  m_wCurKind = wKindID;
  m_strCdnBase = GetCdnBase();
  if (bFetchIndex) {
    DownloadItem item{kIndexName, m_strCdnBase + kIndexName, writable + kIndexName, 0,
                      [this, run](_DownloadInfo* info) { downloadCallBack(info, -1, run); }};
    lock.unlock();
    m_IndexSink.CloseDownLoad(false);
    m_IndexSink.PerformDownLoad(&item);  // a failed start is reported through the callback
    return;
  }
  if (!FileExists(writable + kIndexName)) {
    EndRunLocked();
    PostNothingToDo(true);
    return;
  }
  m_PendingList.clear();
  getDownloadInfo(wKindID);
  m_nStartedCount = m_nFinishedCount = m_nFailedCount = 0;
  m_nPackCount = static_cast<int>(m_PendingList.size());
  if (m_PendingList.empty()) {
    EndRunLocked();
    PostNothingToDo(true);
    return;
  }
  lock.unlock();
  StartFirstPacks(run);
}

void CGameDownload::StopDownload() {
  {
    std::lock_guard<std::mutex> guard(m_Mutex);
    ++m_dwRun;
  }
  m_IndexSink.CloseDownLoad(false);
  for (CDownloadSink& sink : m_PackSink) sink.CloseDownLoad(false);
  std::lock_guard<std::mutex> guard(m_Mutex);
  // A pack that completed while the sinks were being closed has its zip in place, but its
  // report belongs to the stopped run and is ignored. Nothing of the run is recorded as
  // installed, so the next run fetches those packs again: their zips go now. Once its sink
  // is closed no transfer of the run can take a zip's name any more.
  for (int i = 0; i < m_nStartedCount && i < static_cast<int>(m_PendingList.size()); ++i)
    std::remove(m_PendingList[static_cast<size_t>(i)].path.c_str());
  m_pInstalledPngList.reset();
  m_pRemotePngList.reset();
  m_pInstalledIndex.reset();
  m_pDownloadedIndex.reset();
  m_cbBusy = 0;
}

void CGameDownload::EndRunLocked() { m_cbBusy = 0; }

void CGameDownload::StartFirstPacks(DWORD dwRun) {
  for (int i = 0; i < kPackSinkCount; ++i)
    if (!StartNextPack(i, dwRun)) break;
}

bool CGameDownload::StartNextPack(int i, DWORD dwRun) {
  DownloadItem item;
  {
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (dwRun != m_dwRun || m_nStartedCount >= m_nPackCount) return false;
    item = m_PendingList[static_cast<size_t>(m_nStartedCount++)];
    m_dwReported[i] = 0;
  }
  // The sink that reported is the one that takes the next pack: each report names its own.
  item.callback = [this, i, dwRun](_DownloadInfo* info) { downloadCallBack(info, i, dwRun); };
  m_PackSink[i].CloseDownLoad(false);
  m_PackSink[i].PerformDownLoad(&item);  // a failed start arrives as a failure report
  return true;
}

void CGameDownload::downloadCallBack(_DownloadInfo* pInfo, int nSink, DWORD dwRun) {
  if (!pInfo || dwRun != m_dwRun) return;
  if (nSink < 0) {
    if (pInfo->id == 0 && pInfo->name == kIndexName) OnIndexReport(*pInfo, dwRun);
    return;
  }
  OnPackReport(*pInfo, nSink, dwRun);
}

void CGameDownload::OnIndexReport(const _DownloadInfo& info, DWORD dwRun) {
  if (info.status == DOWNINFO_FAILED) {
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (dwRun != m_dwRun) return;
    EndRunLocked();
    PostPacksDone(0, 0);
    return;
  }
  if (info.status != DOWNINFO_FINISHED) return;
  {
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (dwRun != m_dwRun) return;
    m_pDownloadedIndex.reset();  // a fresh file
    m_bIndexVerified = m_strCdnBase.rfind("https://", 0) == 0;
    m_PendingList.clear();
    getDownloadInfo(kLobbySectionKind);
    m_nStartedCount = m_nFinishedCount = m_nFailedCount = 0;
    m_nPackCount = static_cast<int>(m_PendingList.size());
    if (m_PendingList.empty()) {
      EndRunLocked();
      PostNothingToDo(false);
    }
  }
  m_IndexSink.CloseDownLoad(true);
  StartFirstPacks(dwRun);
}

void CGameDownload::OnPackReport(const _DownloadInfo& info, int nSink, DWORD dwRun) {
  if (info.status == DOWNINFO_RECEIVING) {
    if (info.total == 0) return;
    DWORD chunk;
    {
      std::lock_guard<std::mutex> guard(m_Mutex);
      if (dwRun != m_dwRun) return;
      chunk = info.downloaded - m_dwReported[nSink];
      m_dwReported[nSink] = info.downloaded;
    }
    // The receivers add up what each report brings.
    if (chunk > 0) PostPackProgress(chunk, info.total);
    return;
  }
  if (info.status != DOWNINFO_FINISHED && info.status != DOWNINFO_FAILED) return;

  const std::string writable = WritablePath();
  std::unique_lock<std::mutex> lock(m_Mutex);
  if (dwRun != m_dwRun) return;
  bool installed = false;
  if (info.status == DOWNINFO_FINISHED) {
    const std::string zip = writable + info.name + ".zip";
    installed = zg::resources::UnzipPack(zip, writable + kResourceFolder, nullptr,
                                         static_cast<size_t>(m_nUnpackChunkSize));
    std::remove(zip.c_str());
    if (!installed) LvLog("log: pack %s could not be unpacked", info.name.c_str());
  }
  if (installed)
    ++m_nFinishedCount;
  else
    ++m_nFailedCount;
  if (installed && m_nFinishedCount >= m_nPackCount) MergeLocked();
  // The run is over before its last report goes out: whoever hears that report and asks
  // IsBusy() learns that every pack has been reported.
  if (m_nFinishedCount + m_nFailedCount >= m_nPackCount) EndRunLocked();
  if (installed)
    PostPackFinished();
  else
    PostPackFailed();
  lock.unlock();
  StartNextPack(nSink, dwRun);
}

// ---- the index files ----

void CGameDownload::LoadDocumentsLocked() {
  const std::string writable = WritablePath();
  if (!m_pInstalledIndex) {
    m_pInstalledIndex = std::make_unique<tinyxml2::XMLDocument>();
    if (m_pInstalledIndex->LoadFile((writable + kInstalledIndexName).c_str()) != tinyxml2::XML_SUCCESS)
      m_pInstalledIndex->Clear();
  }
  if (!m_pDownloadedIndex) {
    m_pDownloadedIndex = std::make_unique<tinyxml2::XMLDocument>();
    if (m_pDownloadedIndex->LoadFile((writable + kIndexName).c_str()) != tinyxml2::XML_SUCCESS)
      m_pDownloadedIndex->Clear();
  }
}

void CGameDownload::getDownloadInfo(WORD wKindID) {
  LoadDocumentsLocked();
  m_wListKind = wKindID;
  if (!m_pDownloadedIndex->RootElement()) return;
  const std::string writable = WritablePath();
  if (m_pDownloadedIndex->RootElement()->FirstChildElement("package"))
    m_strNewVision = zg::resources::ReadAppVersion(*m_pDownloadedIndex);
  if (wKindID != kLobbySectionKind) {
    int num = 0;
    if (zg::resources::ReadPlistNum(*m_pDownloadedIndex, wKindID, num)) m_nPlistNum = num;
  }
  const tinyxml2::XMLElement* remote = zg::resources::RemoteSection(*m_pDownloadedIndex, wKindID);
  tinyxml2::XMLElement* installed = zg::resources::InstalledSection(*m_pInstalledIndex, wKindID);
  for (const std::string& name : zg::resources::ChangedPacks(remote, installed)) {
    m_PendingList.push_back(DownloadItem{name, m_strCdnBase + name + ".zip", writable + name + ".zip", wKindID, {}});
  }
  if (!zg::resources::SaveDocumentReplacing(*m_pInstalledIndex, writable + kInstalledIndexName))
    LvLog("log: cannot save %s", kInstalledIndexName);
}

void CGameDownload::MergeLocked() {
  LoadDocumentsLocked();
  const tinyxml2::XMLElement* remote = zg::resources::RemoteSection(*m_pDownloadedIndex, m_wListKind);
  if (!remote) return;
  tinyxml2::XMLElement* installed = zg::resources::InstalledSection(*m_pInstalledIndex, m_wListKind);
  zg::resources::MergeSection(remote, installed);
  if (!zg::resources::SaveDocumentReplacing(*m_pInstalledIndex, WritablePath() + kInstalledIndexName))
    LvLog("log: cannot save %s", kInstalledIndexName);
}

std::string CGameDownload::getGameNewVision() {
  std::lock_guard<std::mutex> guard(m_Mutex);
  return m_strNewVision;
}

int CGameDownload::getPlistNum(WORD) {
  std::lock_guard<std::mutex> guard(m_Mutex);
  return m_nPlistNum;
}

int CGameDownload::GetDownloadStatus(WORD) { return 1; }
