#pragma once
// STAND-IN for the resource-pack updater, which is being written on its own: just what
// the lobby root needs to hold one by value and let it stop. Delete this file when the
// real CGameDownload arrives (app/GameDownload.h) and include that instead.
class CGameDownload {
 public:
  CGameDownload() = default;
  ~CGameDownload() = default;
  CGameDownload(const CGameDownload&) = delete;
  CGameDownload& operator=(const CGameDownload&) = delete;

  void StopDownload() {}
};
