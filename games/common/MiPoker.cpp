/*
 * Turns a touch on a face-down card into a fold and draws it with two clips, one that cuts a hole
 * in the back and one that shows a piece of the face. onTouchBegan picks a zone from the start
 * point, onTouchMoved computes the fold up to the current point and redraws, and settle picks
 * revealed or covered from the zone and the last point. The fold geometry is static and reads no
 * widget state.
 */
#include "games/common/MiPoker.h"

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/DrawNode.h"
#include "platform/engine/ui/ImageView.h"

const char* const MiPoker::kDirectionRight = "RIGHT";
const char* const MiPoker::kDirectionRightCorner = "RIGHT_CORNER";
const char* const MiPoker::kDirectionBottom = "BOTTOM";
const char* const MiPoker::kBackPicture = "TestRes/cbg_2_big.png";
const char* const MiPoker::kFacePicture = "TestRes/pic_poker_spades_13.png";

namespace {

constexpr float kPi = 3.14159265358979f;
// A corner fold whose line meets the left edge further up than this is a side fold.
constexpr float kLeftEdgeReach = 3000;
// A drag shorter than this has no fold line (its bisector is undefined).
constexpr float kLeastDrag = 1;
const engine::Color4 kClear(0, 0, 0, 0);
const engine::Color4 kShadow(0, 0, 0, 50);
const engine::Point kShadowOffset(6, 8);

// `p` mirrored across the line through `on` along the unit vector `u`.
engine::Point mirrored(const engine::Point& p, const engine::Point& on, const engine::Point& u) {
  // Needs a unit `u`. With p (0, 780), on (100, 0) and u (0, 1), rel is (-100, 780), along is 780
  // and the result is (200, 780).
  const engine::Point rel = p - on;
  const float along = rel.x * u.x + rel.y * u.y;
  return {on.x + 2 * along * u.x - rel.x, on.y + 2 * along * u.y - rel.y};
}

// Degrees in (-180, 180].
float normalised(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

std::optional<MiPokerFold> MiPoker::miPokerMiDirection(float width, float height,
                                                        const engine::Point& start,
                                                        const engine::Point& current) {
  // On a 558 x 780 card a drag from (0, 0) to (100, 100) has mid (50, 50) and gives leftY and
  // lowerX 100, a corner fold. Its line slopes at 135 degrees, -270 normalises to 90, and the
  // face's origin lands on (-680, 100).
  const float dx = current.x - start.x, dy = current.y - start.y;
  const float length = std::hypot(dx, dy);
  if (length < kLeastDrag) return std::nullopt;
  const engine::Point mid((start.x + current.x) / 2, (start.y + current.y) / 2);

  MiPokerFold fold;
  fold.kind = MiPokerFold::Kind::Horizontal;
  float leftY = 0, lowerX = 0;
  // Right of the left third a fold stays horizontal; inside it the fold is vertical unless the
  // start is also in the lower third and the drag's slant changes that. dy == 0 would divide by
  // zero below, so such a drag stays vertical.
  if (start.x <= width / 3) {
    fold.kind = MiPokerFold::Kind::Vertical;
    if (start.y <= height / 3 && dy != 0) {
      // Where the fold line meets the left edge (x = 0) and the lower edge (y = 0); a
      // line parallel to the lower edge never meets it and is a horizontal fold.
      leftY = mid.y + mid.x * dx / dy;
      if (leftY >= 0 && leftY <= kLeftEdgeReach) {
        // A fold line climbing to the right meets y = 0 left of the card, so lowerX is negative
        // and the fold counts as horizontal.
        lowerX = dx != 0 ? mid.x + mid.y * dy / dx : -1;
        fold.kind = lowerX >= 0 ? MiPokerFold::Kind::Corner : MiPokerFold::Kind::Horizontal;
      }
    }
  }

  // The fold line runs through the middle of the drag, across it.
  engine::Point along(-dy / length, dx / length);
  switch (fold.kind) {
    case MiPokerFold::Kind::Corner:
      fold.point_fold_borderYx = 0;
      fold.point_fold_borderYy = leftY;
      if (lowerX <= width) {
        fold.point_fold_borderXx = lowerX;
        fold.point_fold_borderXy = 0;
      } else {
        // A drag from (0, 0) to (20, 200) has mid (10, 100) and lowerX 1010, past the right edge,
        // so the fold ends at x = 558, y = 100 - 548 * 0.1 = 45.2.
        fold.point_fold_borderXx = width;
        fold.point_fold_borderXy = mid.y - (width - mid.x) * dx / dy;
      }
      break;
    case MiPokerFold::Kind::Vertical: {
      const float x = mid.x;
      fold.point_fold_borderXx = x;
      fold.point_fold_borderXy = 0;
      fold.point_fold_borderYx = x;
      fold.point_fold_borderYy = height;
      along = engine::Point(0, 1);
      break;
    }
    case MiPokerFold::Kind::Horizontal: {
      const float y = mid.y;
      fold.point_fold_borderXx = width;
      fold.point_fold_borderXy = y;
      fold.point_fold_borderYx = 0;
      fold.point_fold_borderYy = y;
      along = engine::Point(1, 0);
      break;
    }
  }
  // The face lies under the card turned over its middle line; folded over the line it
  // comes up turned by twice the line's slope, with its origin where the card's top-left
  // corner is mirrored to.
  const engine::Point on(fold.point_fold_borderXx, fold.point_fold_borderXy);
  const engine::Point origin = mirrored({0, height}, on, along);
  fold.point_symmetryX = origin.x;
  fold.point_symmetryY = origin.y;
  const float slope = std::atan2(along.y, along.x) * 180 / kPi;
  fold.angle = normalised(-2 * slope);
  if (fold.angle == 0) fold.angle = 0;  // no -0 in the record
  return fold;
}

std::array<engine::Point, 4> MiPoker::liftedPart(const MiPokerFold& f, float width, float height) {
  const engine::Point x(f.point_fold_borderXx, f.point_fold_borderXy);
  const engine::Point y(f.point_fold_borderYx, f.point_fold_borderYy);
  switch (f.kind) {
    case MiPokerFold::Kind::Corner:
      // The lower-edge case stores a plain 0, so the exact comparison holds. Its part is a
      // triangle and repeats y to fill four places; the points go round the outline, so the
      // polygon does not cross itself.
      if (x.y == 0) return {engine::Point(0, 0), x, y, y};
      return {engine::Point(0, 0), engine::Point(width, 0), x, y};
    case MiPokerFold::Kind::Vertical:
      return {engine::Point(0, 0), x, y, engine::Point(0, height)};
    case MiPokerFold::Kind::Horizontal:
      break;
  }
  return {engine::Point(0, 0), engine::Point(width, 0), x, y};
}

std::array<engine::Point, 4> MiPoker::liftedPartOnFace(const MiPokerFold& f, float width,
                                                        float height) {
  std::array<engine::Point, 4> part = liftedPart(f, width, height);
  for (engine::Point& p : part) p.y = height - p.y;
  return part;
}

// --- the widget

MiPoker* MiPoker::create() { return engine::createAndInit<MiPoker>(); }

bool MiPoker::init() {
  if (!Panel::init()) return false;
  setSize({m_fWidth, m_fHeight});
  setAnchor({0.5f, 0.5f});
  m_nState = kStateCover;
  m_bTouching = false;
  setEnabled(true);
  _initPokerBack();
  _initPokerSuit();
  // Comes after the clips, since the touch handlers draw into the masks without checking them.
  initMiEventListener();
  m_pShadow = engine::DrawNode::create();
  addChild(m_pShadow);
  return true;
}

engine::ui::ImageView* MiPoker::cardPicture(const char* file) {
  engine::ui::ImageView* picture = engine::ui::ImageView::create(file);
  picture->setAnchor({0, 0});
  picture->setScale9Enabled(true);
  picture->setCapInsets(engine::Rect({0, 0}, picture->contentSize()));
  picture->setSize({kWidth, kHeight});
  return picture;
}

void MiPoker::_initPokerBack() {
  m_pBackMask = engine::DrawNode::create();
  m_pBackClip = engine::ClippingNode::create(m_pBackMask);
  // An inverted clip shows what lies outside its stencil, so an empty mask leaves the whole back
  // visible.
  m_pBackClip->setInverted(true);
  m_pBackClip->addChild(cardPicture(kBackPicture));
  addChild(m_pBackClip);
}

void MiPoker::_initPokerSuit() {
  m_pSuitMask = engine::DrawNode::create();
  m_pSuitClip = engine::ClippingNode::create(m_pSuitMask);
  // An empty mask hides this clip's content, as it is not inverted. The place is the one a
  // horizontal fold at y = 0 gives, 2 * 0 - 780.
  m_pSuitClip->setPosition(0, -m_fHeight);
  m_pSuitClip->addChild(cardPicture(kFacePicture));
  addChild(m_pSuitClip);
}

void MiPoker::initMiEventListener() {
  m_pListener = engine::TouchListener::create();
  m_pListener->onBegan = [this](engine::Touch& t) { return onTouchBegan(t); };
  m_pListener->onMoved = [this](engine::Touch& t) { onTouchMoved(t); };
  m_pListener->onEnded = [this](engine::Touch& t) { onTouchEnded(t); };
  m_pListener->onCancelled = [this](engine::Touch& t) { onTouchCancelled(t); };
  engine::Director::instance().events().addForNode(m_pListener.get(), this);
}

void MiPoker::onEnter() {
  Panel::onEnter();
  if (m_pListener && !m_pListener->isRegistered())
    engine::Director::instance().events().addForNode(m_pListener.get(), this);
}

bool MiPoker::onTouchBegan(engine::Touch& touch) {
  // A revealed card takes no touch until _pokerGoToCover resets the state.
  if ((m_bTouching && m_nState == kStateCurling) || m_nState == kStateReveal || !isEnabled())
    return false;
  engine::Point p = toLocal(touch.location);
  // Just off the card still counts as its edge.
  if (p.x < 0 && p.x >= -m_fTolerance) p.x = 0;
  if (p.y < 0 && p.y >= -m_fTolerance) p.y = 0;
  // The corner goes first because it lies within the left quarter. The zone counts in settle,
  // while the fold's kind comes from the thirds in miPokerMiDirection: a start at (150, 50) is in
  // the lower strip yet can give a corner fold.
  const float w = m_fWidth, h = m_fHeight;
  if (p.x >= 0 && p.x <= w / 5 && p.y >= 0 && p.y <= h / 5)
    m_strDirection = kDirectionRightCorner;
  else if (p.x >= 0 && p.x <= w / 4 && p.y >= 0 && p.y <= h)
    m_strDirection = kDirectionBottom;
  else if (p.x > w / 4 && p.x <= w && p.y >= 0 && p.y <= w / 4)
    m_strDirection = kDirectionRight;
  else
    return false;
  m_fStartX = m_fCurrentX = p.x;
  m_fStartY = m_fCurrentY = p.y;
  m_bTouching = true;
  return true;
}

void MiPoker::onTouchMoved(engine::Touch& touch) {
  const engine::Point p = toLocal(touch.location);
  m_fCurrentX = p.x;
  m_fCurrentY = p.y;
  // Within one point of the start there is no fold, and the last one drawn stays.
  if (const auto fold = miPokerMiDirection(m_fWidth, m_fHeight, startPoint(), p)) pokerGoCurling(*fold);
}

void MiPoker::onTouchEnded(engine::Touch& touch) {
  const engine::Point p = toLocal(touch.location);
  m_fCurrentX = p.x;
  m_fCurrentY = p.y;
  settle();
}

void MiPoker::onTouchCancelled(engine::Touch& touch) { onTouchEnded(touch); }

void MiPoker::settle() {
  // Cleared ahead of the early return, so a card disabled in mid-drag does not go on counting as
  // touched; its fold stays as it was.
  m_bTouching = false;
  if (!isEnabled() || m_strDirection.empty()) return;
  // On this size the marks are 520 up and 372 to the right. Letting go at (400, 50) reveals a card
  // held by its corner, but not one held by its lower edge.
  const bool farUp = m_fCurrentY >= 2 * m_fHeight / 3;
  const bool farRight = m_fCurrentX >= 2 * m_fWidth / 3;
  bool reveal = false;
  if (m_strDirection == kDirectionRightCorner)
    reveal = farUp || farRight;
  else if (m_strDirection == kDirectionRight)
    reveal = farUp;
  else if (m_strDirection == kDirectionBottom)
    reveal = farRight;
  if (reveal)
    _pokerGoToReveal();
  else
    _pokerGoToCover();
}

void MiPoker::pokerGoCurling(const MiPokerFold& fold) {
  m_nState = kStateCurling;
  doBackMasking(fold);
  doSuitMasking(fold);
  doSuitVarying(fold);
}

void MiPoker::doBackMasking(const MiPokerFold& fold) {
  const auto part = liftedPart(fold, m_fWidth, m_fHeight);
  m_pBackMask->clear();
  m_pBackMask->drawPolygon({part.begin(), part.end()}, kClear, 0, kClear);
}

void MiPoker::doSuitMasking(const MiPokerFold& fold) {
  // The stencil moves and turns with the clip in doSuitVarying, so its polygon is given in the
  // face's own coordinates.
  const auto part = liftedPartOnFace(fold, m_fWidth, m_fHeight);
  m_pSuitMask->clear();
  m_pSuitMask->drawPolygon({part.begin(), part.end()}, kClear, 0, kClear);
}

void MiPoker::doSuitVarying(const MiPokerFold& fold) {
  m_pSuitClip->setPosition(fold.point_symmetryX, fold.point_symmetryY);
  m_pSuitClip->setRotation(fold.angle);
}

void MiPoker::_pokerGoToReveal() {
  if (m_nState == kStateReveal) return;
  m_nState = kStateReveal;
  m_pBackMask->clear();
  m_pSuitMask->clear();
  m_pSuitClip->setPosition(0, 0);
  m_pSuitClip->setRotation(0);
  // Inverted with an empty mask, the clip shows the whole face.
  m_pSuitClip->setInverted(true);
}

void MiPoker::_pokerGoToCover() {
  if (!isEnabled()) return;
  m_nState = kStateCover;
  m_pBackMask->clear();
  m_pSuitMask->clear();
  m_pSuitClip->setPosition(0, -m_fHeight);
  m_pSuitClip->setRotation(0);
  // Left inverted, the empty mask would show the whole face one height below the card.
  m_pSuitClip->setInverted(false);
}

void MiPoker::_drawShadow(const MiPokerFold& fold) {
  const engine::Point x(fold.point_fold_borderXx, fold.point_fold_borderXy);
  const engine::Point y(fold.point_fold_borderYx, fold.point_fold_borderYy);
  m_pShadow->clear();
  m_pShadow->drawPolygon({x, y, y + kShadowOffset, x + kShadowOffset}, kShadow, 0, kClear);
}
