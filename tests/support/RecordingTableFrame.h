/*
 * Models a room's tables in memory: ConfigTableFrame sets the dimensions, the setters fill seats
 * and flags, and the getters read them back. Until it is configured there are no tables, so
 * lookups find nothing. State changes also go to the log as text, while plain getters stay silent.
 */
#pragma once
// A table frame for tests: it keeps the chairs and flags like the application's one and
// logs every call that changes something.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kernel/ITableFrame.h"
#include "tests/support/CallLog.h"

namespace testsupport {

class RecordingTableFrame : public ITableFrame {
 public:
  void Release() override {}
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }

  bool ConfigTableFrame(WORD wTableCount, WORD wChairCount, DWORD dwServerRule, WORD wServerType,
                        WORD wServerID) override {
    tables_ = wTableCount;
    chairs_ = wChairCount;
    // Configuring again empties the seats and flags, but global_ keeps its value.
    seats_.clear();
    play_.assign(wTableCount, false);
    lock_.assign(wTableCount, false);
    log.Add("ConfigTableFrame " + std::to_string(wTableCount) + " " + std::to_string(wChairCount) + " " +
            std::to_string(dwServerRule) + " " + std::to_string(wServerType) + " " + std::to_string(wServerID));
    return true;
  }
  WORD GetTableCount() override { return tables_; }
  WORD GetChairCount() override { return chairs_; }
  IClientUserItem* GetClientUserItem(WORD t, WORD c) override {
    // The range check matters because seats_ can hold no entry for a chair outside the configured
    // counts.
    if (t >= tables_ || c >= chairs_) return nullptr;
    auto it = seats_.find({t, c});
    return it == seats_.end() ? nullptr : it->second;
  }
  bool SetClientUserItem(WORD t, WORD c, IClientUserItem* item) override {
    if (t >= tables_) return false;
    // A chair out of range is not stored, yet the call is logged and succeeds; a bad table returns
    // false with no line. A null item frees the chair, since a stored null reads the same as no
    // entry.
    if (c < chairs_) seats_[{t, c}] = item;
    log.Add("SetClientUserItem " + std::to_string(t) + " " + std::to_string(c) + " " +
            (item ? std::to_string(item->GetUserID()) : std::string("null")));
    return true;
  }
  // The range test comes first and keeps the vector from being indexed past its end.
  bool GetPlayFlag(WORD t) override { return t < tables_ && play_[t]; }
  bool GetLockerFlag(WORD t) override { return t < tables_ && lock_[t]; }
  void SetFocusFrame(WORD, bool) override {}
  void SetTableStatus(WORD t, bool playing, bool locked) override {
    if (t < tables_) {
      play_[t] = playing;
      lock_[t] = locked;
    }
    log.Add("SetTableStatus " + std::to_string(t) + " " + std::to_string(playing) + " " + std::to_string(locked));
  }
  void SetTableStatus(bool flag) override {
    global_ = flag;
    // Logged under its own name to keep it apart from the per-table overload.
    log.Add(std::string("SetGlobalStatus ") + (flag ? "1" : "0"));
  }
  bool VisibleTable(WORD t) override {
    log.Add("VisibleTable " + std::to_string(t));
    return true;
  }
  void UpdateTableView(WORD t) override { log.Add("UpdateTableView " + std::to_string(t)); }
  ITableView* GetTableViewItem(WORD) override { return nullptr; }
  // Finds the lowest free chair and returns the table: with three chairs and only chair 0 taken,
  // chair becomes 1. A full table yields 0xFFFF for both; an unknown table leaves chair untouched.
  WORD GetNullChairCount(WORD t, WORD& chair) override {
    if (t >= tables_) return 0xFFFF;
    for (WORD c = 0; c < chairs_; ++c)
      if (!GetClientUserItem(t, c)) {
        chair = c;
        return t;
      }
    chair = 0xFFFF;
    return 0xFFFF;
  }

  bool global() const { return global_; }
  CallLog log;

 private:
  WORD tables_ = 0;
  WORD chairs_ = 0;
  // Sparse: a room's configuration may claim any counts.
  std::map<std::pair<WORD, WORD>, IClientUserItem*> seats_;
  std::vector<bool> play_;
  std::vector<bool> lock_;
  bool global_ = false;
};

}  // namespace testsupport
