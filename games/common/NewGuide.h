#pragma once
// One page of the betting tutorial, laid over the Niuniu (208) or two-eight bar (218)
// table view: step 1 points at a chip, step 2 at the betting areas, with bobbing arrows.
// A tap turns to the next page or places a real bet through the view's own betting
// (games/common/NewGuideViews.h). The page does not swallow touches: the table beneath
// still hears them. NewGuideManger makes and removes the pages.
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

class NewGuide : public engine::Layer {
 public:
  static constexpr int kViewZ = 999;
  static constexpr float kArrowSeconds = 0.5f;
  static constexpr float kArrowDrop = 50;
  static constexpr float kArrowFrameSeconds = 0.1f;
  // The chip the page selects when it opens.
  static constexpr int kGuideChip = 1;

  // Tags of the tappable widgets, set in the page layouts.
  enum {
    TAG_NEXT = 1,            // a chip of step 1 (Niuniu)
    TAG_NIUNIU_AREA_0 = 2,   // 2..5: Niuniu areas 0..3
    TAG_NIUNIU_AREA_3 = 5,
    TAG_NEXT_BA28 = 6,       // a chip of step 1 (two-eight bar)
    TAG_BA28_AREA_1 = 7,     // 7..9: two-eight bar areas 1..3
    TAG_BA28_AREA_3 = 9,
  };

  static NewGuide* create(int nKindID, int nStep);
  ~NewGuide() override;
  using engine::Layer::init;
  virtual bool init(int nKindID, int nStep);

  void callBack(engine::Object* sender, engine::ui::TouchEvent event);
  // Runs the arrow frames "arrow_1.png".."arrow_4.png" for ever on the image.
  void playArrowAni(engine::ui::ImageView* pImage);

  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch&) override {}
  void onTouchEnded(engine::Touch&) override {}

  int kindID() const { return m_nKindID; }
  int step() const { return m_nStep; }
  const char* kindName() const override { return "NewGuide"; }

 private:
  void LoadPage(int nKindID, int nStep);

  int m_nKindID = 0;
  int m_nStep = 0;
};
