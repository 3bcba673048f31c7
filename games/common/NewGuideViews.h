#pragma once
// What the betting tutorial asks of the two banker games' table views. games/common
// includes no game: the Niuniu view (kind 208) derives from INiuniuGuideView, the
// two-eight bar view (kind 218) from IBa28GangGuideView, and the tutorial finds them on
// the current engine's view. A view that derives from neither is left alone.
class IGuideBetView {
 public:
  // Selects the chip of this index and moves the chip highlight to it.
  virtual void setSeljetton(int nIndex) = 0;
  // Bets the selected chip on the betting area of this index, when betting is open.
  virtual void onJettonScore(unsigned char cbArea) = 0;

 protected:
  ~IGuideBetView() = default;
};

class INiuniuGuideView : public IGuideBetView {
 protected:
  ~INiuniuGuideView() = default;
};

class IBa28GangGuideView : public IGuideBetView {
 protected:
  ~IBa28GangGuideView() = default;
};
