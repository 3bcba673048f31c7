#pragma once
// The betting tutorial's progress, per game kind (Niuniu 208, two-eight bar 218): the
// player's current step and the number of steps, read from and written to the player's
// node of the stored users (CGameLogonSink), and the one page shown. A step above the
// total means that kind's tutorial is done.
//
//   // betting begins (the views decide when a page is due)
//   NewGuideManger::getInstance()->showGuideLayer(208);
//   // betting ends
//   NewGuideManger::getInstance()->removeGuideLayer(208, 1);
//   NewGuideManger::getInstance()->removeGuideLayer(208, 2);
//
// Process-wide; the progress is read again whenever the logged-on user is another one
// than the one it was read for. UI thread.
#include <map>

#include "net/KernelTypes.h"

class NewGuide;

class NewGuideManger {
 public:
  static constexpr int kGuideKinds[] = {208, 218};

  static NewGuideManger* getInstance();
  // Ends the instance (the process's end; tests).
  static void destroyInstance();
  ~NewGuideManger();
  NewGuideManger(const NewGuideManger&) = delete;
  NewGuideManger& operator=(const NewGuideManger&) = delete;

  // Shows the page of the kind's current step when the tutorial of that kind is not
  // done: true. Otherwise false, and nothing changes.
  bool showGuideLayer(int nKindID);
  // Removes the shown page when it is of this kind and this step.
  void removeGuideLayer(int nKindID, int nStep);
  // The current guide kind moves to this step, saved at once for the logged-on user.
  void setGuide_num(int nKindID, int nStep);
  int getCurGuide_kind() const { return m_nCurGuideKind; }
  // The current step of the current guide kind; 1 when it has none.
  int getCurGuide_num() const;

  // The page shown, or null.
  NewGuide* shownPage() const { return m_pGuideLayer; }

  static inline NewGuideManger* guide_ins = nullptr;

 private:
  friend class NewGuide;
  NewGuideManger();
  void LoadProgress();

  std::map<int, int> m_mapCurGuide;
  std::map<int, int> m_mapTotalGuide;
  int m_nCurGuideKind = 0;
  NewGuide* m_pGuideLayer = nullptr;
  // Whose progress the maps hold; none until a log-on sink could be read.
  bool m_bLoaded = false;
  DWORD m_dwLoadedUserID = 0;
};
