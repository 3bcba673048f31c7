#pragma once
// The squeeze card: a card lying face down that the player uncovers by dragging its
// lower-left corner, its left edge or its lower edge. The part between the fold and the
// lifted edge is cut out of the back, and the face shows, turned over, where that part
// now lies; let go far enough and the whole face shows, else the card lies back.
//
// Drags begin (in the card's own coordinates, origin at its lower-left corner) in the
// corner fifth ("RIGHT_CORNER"), on the left quarter ("BOTTOM") or on the strip along
// the lower edge ("RIGHT"); a touch up to 200 points outside the card counts as on its
// edge. Nothing in the program makes one yet.
//
//   MiPoker* card = MiPoker::create();
//   table->addChild(card);
#include <array>
#include <optional>
#include <string>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Panel.h"

namespace engine {
class ClippingNode;
class DrawNode;
namespace ui {
class ImageView;
}
}  // namespace engine

// The fold of a card of W x H dragged from `start` to a current point. The fold line is
// the perpendicular bisector of the drag. The face's placement is a turn and a move:
// its origin goes to the symmetry point and it turns by `angle` (degrees clockwise, as
// the engine turns a node).
struct MiPokerFold {
  enum class Kind { Corner, Vertical, Horizontal };
  Kind kind = Kind::Horizontal;
  float point_symmetryX = 0, point_symmetryY = 0;
  // Where the fold meets the card: the lower edge (or the right edge) and the left edge
  // for a corner; its two ends across the card otherwise.
  float point_fold_borderXx = 0, point_fold_borderXy = 0;
  float point_fold_borderYx = 0, point_fold_borderYy = 0;
  float angle = 0;
};

class MiPoker : public engine::ui::Panel {
 public:
  static constexpr float kWidth = 558;
  static constexpr float kHeight = 780;
  static constexpr float kTolerance = 200;
  enum State { kStateCover = 0, kStateCurling = 1, kStateReveal = 2 };
  static const char* const kDirectionRight;
  static const char* const kDirectionRightCorner;
  static const char* const kDirectionBottom;
  static const char* const kBackPicture;
  static const char* const kFacePicture;

  static MiPoker* create();
  bool init() override;
  // The listener comes back if a clean-up took it.
  void onEnter() override;

  // The fold of a drag, or none when the current point lies within one point of the
  // start (there is no fold line then).
  static std::optional<MiPokerFold> miPokerMiDirection(float width, float height,
                                                       const engine::Point& start,
                                                       const engine::Point& current);
  // The lifted part of the card (card coordinates), and the same part in the face's
  // own coordinates (mirrored across the card's middle line).
  static std::array<engine::Point, 4> liftedPart(const MiPokerFold& fold, float width, float height);
  static std::array<engine::Point, 4> liftedPartOnFace(const MiPokerFold& fold, float width,
                                                       float height);

  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);
  void onTouchCancelled(engine::Touch& touch);

  void pokerGoCurling(const MiPokerFold& fold);
  void doBackMasking(const MiPokerFold& fold);
  void doSuitMasking(const MiPokerFold& fold);
  void doSuitVarying(const MiPokerFold& fold);
  void _pokerGoToReveal();
  void _pokerGoToCover();
  // A soft shadow along the fold; kept for a later look, nothing calls it.
  void _drawShadow(const MiPokerFold& fold);

  int state() const { return m_nState; }
  const std::string& direction() const { return m_strDirection; }
  bool isTouching() const { return m_bTouching; }
  engine::Point startPoint() const { return {m_fStartX, m_fStartY}; }
  engine::Point currentPoint() const { return {m_fCurrentX, m_fCurrentY}; }
  engine::DrawNode* backMask() const { return m_pBackMask; }
  engine::DrawNode* suitMask() const { return m_pSuitMask; }
  engine::DrawNode* shadow() const { return m_pShadow; }
  engine::ClippingNode* backClip() const { return m_pBackClip; }
  engine::ClippingNode* suitClip() const { return m_pSuitClip; }

  const char* kindName() const override { return "MiPoker"; }

 private:
  void _initPokerBack();
  void _initPokerSuit();
  void initMiEventListener();
  // The picture at the card's size, stretched by nine slices over its whole self.
  static engine::ui::ImageView* cardPicture(const char* file);
  void settle();

  // Stencils and shadow: children of the clips and of the card, owned by the tree.
  engine::DrawNode* m_pBackMask = nullptr;
  engine::DrawNode* m_pSuitMask = nullptr;
  engine::DrawNode* m_pShadow = nullptr;
  engine::ClippingNode* m_pBackClip = nullptr;
  engine::ClippingNode* m_pSuitClip = nullptr;
  float m_fStartX = 0, m_fStartY = 0;
  float m_fCurrentX = 0, m_fCurrentY = 0;
  float m_fWidth = kWidth, m_fHeight = kHeight;
  bool m_bTouching = false;
  float m_fTolerance = kTolerance;
  std::string m_strDirection;
  int m_nState = kStateCover;
  engine::Retained<engine::TouchListener> m_pListener;
};
