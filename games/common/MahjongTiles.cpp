/*
 * Draws a mahjong tile as a body frame with an optional face and a number label above it. The mode
 * picks a row of kModes, which decides body, anchor and face height; the type code picks the
 * face's frame name. initWithTilesType does the building for new tiles and again for updateType,
 * which first removes the old children, while updateValue only swaps the face's picture.
 */
#include "games/common/MahjongTiles.h"

#include <cstdio>

#include "net/LvLog.h"
#include "platform/engine/ui/Label.h"

namespace {

constexpr float kNoFace = -1;

// Body frame, anchor and the face's height (a fraction of the tile's) of each mode.
struct ModeRow {
  const char* body;  // null: none
  bool topRight;
  float faceY;  // kNoFace: no face
};

// The row's place is the mode's number, so a row put in the middle would change the look of all
// modes after it.
const ModeRow kModes[] = {
    {"mj_zheng.png", false, 0.38f},        // 0 standing, from the front
    {"mj_ping.png", false, 0.62f},         // 1 lying face up
    {"mj_east_bg.png", false, kNoFace},    // 2
    {"mj_zheng_left.png", false, kNoFace}, // 3
    {"mj_west_bg.png", false, kNoFace},    // 4
    {"mj_zheng_right.png", false, kNoFace},// 5
    {"mj_bei.png", true, kNoFace},         // 6 the back
    {nullptr, false, kNoFace},             // 7 nothing
    {"mj_ping.png", true, 0.8f},           // 8
    {"mj_desk_bg.png", false, kNoFace},    // 9
    {"mj_desk_left.png", false, kNoFace},  // 10
    {"mj_desk_bg.png", false, kNoFace},    // 11
    {"mj_desk_right.png", false, kNoFace}, // 12
};
const ModeRow kNoBody = {nullptr, false, kNoFace};

const ModeRow& RowOf(MAHJONG_TILES_MODE mode) {
  // A mode outside the table gets no body and no face instead of a read past its end.
  if (mode < 0 || mode >= static_cast<int>(sizeof kModes / sizeof kModes[0])) return kNoBody;
  return kModes[mode];
}

// Suit prefixes by the code's high nibble; anything else draws as wan.
const char* SuitOf(MAHJONG_TILES_TYPE type) {
  switch (type & 0xF0) {
    case 0x10: return "tiao";
    case 0x20: return "bing";
    case 0x30: return "feng";
    case 0x40: return "hua";
    default: return "wan";
  }
}

}  // namespace

// The new tile's reference is dropped on failure and left to the autorelease pool on success, so a
// caller that keeps the tile adds it to a parent or retains it.
MahjongTiles* MahjongTiles::createWithTilesType(MAHJONG_TILES_MODE mode, MAHJONG_TILES_TYPE type, float scale) {
  auto* tile = new MahjongTiles();
  if (!tile->initWithTilesType(mode, type, scale)) {
    tile->release();
    return nullptr;
  }
  tile->autorelease();
  return tile;
}

bool MahjongTiles::initWithTilesType(MAHJONG_TILES_MODE mode, MAHJONG_TILES_TYPE type, float scale) {
  if (!engine::Sprite::init()) return false;
  m_fScaleDegree = scale;
  m_nType = type;
  m_nMode = mode;
  // Set each time because a rebuilt tile may still have the top right anchor of its former mode.
  setAnchor({0, 0});

  const ModeRow& row = RowOf(mode);
  setImage(row.body ? engine::ImageSource(row.body, engine::ImageKind::Frame) : engine::ImageSource());
  if (row.topRight) setAnchor({1, 1});
  if (row.faceY != kNoFace) {
    // A face the atlas lacks still gets its sprite: the engine's stand-in frame names it.
    m_pFace = engine::Sprite::createWithFrameName(getTilesNameByType(type));
    m_pFace->setAnchor({0.5f, 0.5f});
    // Measured on the body set above: on a 60 by 100 body, mode 0 puts the face at (30, 38) and
    // mode 1 at (30, 62).
    m_pFace->setPosition(contentSize().width / 2, row.faceY * contentSize().height);
    addChild(m_pFace, kFaceZ);
  }

  m_pNumber = engine::Label::createWithSystemFont("", "Arial", 20);
  m_pNumber->setTextColor({255, 0, 0, 255});
  m_pNumber->enableOutline({255, 255, 255, 255}, 5);
  m_pNumber->setAnchor({0.5f, 0});
  m_pNumber->setPosition(contentSize().width / 2, contentSize().height);
  addChild(m_pNumber, kFaceZ + 1);

  setScale(m_fScaleDegree);
  return true;
}

// The children are removed first because initWithTilesType adds new ones without looking for old
// ones. The face pointer must be null too, as a mode without a face never sets it. The new label
// starts empty, so a shown number is lost until showNum is called again.
void MahjongTiles::updateType(MAHJONG_TILES_TYPE type, MAHJONG_TILES_MODE mode, float scale) {
  if (m_pFace) {
    m_pFace->removeFromParent();
    m_pFace = nullptr;
  }
  if (m_pNumber) {
    m_pNumber->removeFromParent();
    m_pNumber = nullptr;
  }
  if (scale == kKeepScale) scale = m_fScaleDegree;
  if (mode == kKeepMode) mode = m_nMode;
  initWithTilesType(mode, type, scale);
}

void MahjongTiles::updateValue(MAHJONG_TILES_TYPE type) {
  m_nType = type;
  // Modes 2 to 7 and 9 to 12 have no face; for them the type is stored and nothing on the screen
  // changes.
  if (!m_pFace) {
    LvLog("error........tiles is nullptr, no value will display");
    return;
  }
  m_pFace->setSpriteFrame(getTilesNameByType(type));
}

void MahjongTiles::showNum(short n) {
  if (m_pNumber) m_pNumber->setText(std::to_string(n));
}

std::string MahjongTiles::getTilesNameByType(MAHJONG_TILES_TYPE type) {
  char name[32];
  // The high nibble gives the suit and the low one the number: 0x25 becomes "mj_bing_5.png" and
  // 0x05 becomes "mj_wan_5.png".
  std::snprintf(name, sizeof name, "mj_%s_%d.png", SuitOf(type), type & 0x0F);
  LvLog("tiles name = %s", name);
  return name;
}
