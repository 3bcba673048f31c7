#pragma once
// One mahjong tile, drawn from its tile code and view mode, out of the tile atlas the
// game view has loaded into the sprite-frame cache (lobby keys "mj_tiles_plist" and
// "mj_tiles_png"). The code's high nibble is the suit (wan, tiao, bing, feng, hua; any
// other draws as wan), its low nibble the number in the face's image name. The mode picks
// the tile body, its anchor and whether a face is drawn on it.
//
//   MahjongTiles* tile = MahjongTiles::createWithTilesType(9, 0x49, 0.4f);  // face down on the desk
//   tile->updateType(0x23, 1, -1);                                          // turned over: 3 of dots
#include <string>

#include "platform/engine/ui/Sprite.h"

namespace engine {
class Label;
}

typedef int MAHJONG_TILES_TYPE;
typedef int MAHJONG_TILES_MODE;

class MahjongTiles : public engine::Sprite {
 public:
  // Only as an argument of updateType: keep the current mode.
  static constexpr MAHJONG_TILES_MODE kKeepMode = 13;
  // Only as an argument of updateType: keep the current scale.
  static constexpr float kKeepScale = -1.0f;
  static constexpr int kFaceZ = 10;

  static MahjongTiles* createWithTilesType(MAHJONG_TILES_MODE mode, MAHJONG_TILES_TYPE type, float scale);
  bool initWithTilesType(MAHJONG_TILES_MODE mode, MAHJONG_TILES_TYPE type, float scale);

  // Rebuilds the tile; kKeepMode and kKeepScale keep what it has.
  void updateType(MAHJONG_TILES_TYPE type, MAHJONG_TILES_MODE mode, float scale);
  // Points the face at another code; a tile without a face only logs.
  void updateValue(MAHJONG_TILES_TYPE type);
  void showNum(short n);
  // The face image of a code, e.g. "mj_wan_10.png" for 0x5A.
  std::string getTilesNameByType(MAHJONG_TILES_TYPE type);
  void setTilesSelected(bool) {}

  virtual MAHJONG_TILES_TYPE getType() { return m_nType; }
  virtual MAHJONG_TILES_MODE getMode() { return m_nMode; }
  virtual float getScaleDegree() { return m_fScaleDegree; }
  virtual float getRightGap() { return m_fRightGap; }
  virtual void setRightGap(float gap) { m_fRightGap = gap; }

  engine::Sprite* faceSprite() const { return m_pFace; }
  engine::Label* numberLabel() const { return m_pNumber; }

  const char* kindName() const override { return "MahjongTiles"; }

 private:
  MAHJONG_TILES_TYPE m_nType = 0;
  MAHJONG_TILES_MODE m_nMode = 0;
  float m_fScaleDegree = 1.0f;
  float m_fRightGap = 0;
  engine::Sprite* m_pFace = nullptr;
  engine::Label* m_pNumber = nullptr;
};
