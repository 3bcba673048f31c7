#pragma once
// The room picker of one game kind: a card per room of the kind with its tier (by the
// room's name), its online count and the tier's bet limits; a tap enters that room with
// those limits. The tiers come from the remote configuration, remembered in the engine's
// settings store, else from what was stored, else from the kind's built-in tiers.
#include <string>
#include <vector>

#include "kernel/GameListData.h"
#include "net/KernelTypes.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/Widget.h"

class StoredLayer;

class RoomLayer : public engine::Layer {
 public:
  static constexpr int kTiers = 100;
  static constexpr int kShownTiers = 3;
  static constexpr int kStoreTag = 9999;
  static constexpr int kStoreZ = 1000;
  static constexpr float kCardStep = 590;

  static RoomLayer* create() { return engine::createAndInit<RoomLayer>(); }
  bool init() override;

  void CreateList(int kind);
  void setTableInfo(int kind);
  void loadUserDefault(int i);
  void setUserDefault(int i);
  void roomTableItem(int kind, int index, const std::string& prefix);
  void OnGameStart(engine::Object* sender, engine::ui::TouchEvent event);
  void SetBtnCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  void btnEvt(engine::Object* sender, engine::ui::TouchEvent event);
  void chTalvorSkin();
  static std::vector<std::string> gameSplit(const std::string& text, const std::string& separator);

  // What a test reads.
  engine::ui::Panel* container() const { return m_pContainer; }
  engine::ui::Text* title() const { return m_pTitle; }
  StoredLayer* store() const;
  const std::string& prefix() const { return m_strPrefix; }
  const std::string& tierName(int i) const { return m_Name[i]; }
  int tierMin(int i) const { return m_nMin[i]; }
  int tierMax(int i) const { return m_nMax[i]; }
  // The card of the room with that server id, or null.
  engine::ui::Button* card(WORD serverId) const;
  const char* kindName() const override { return "RoomLayer"; }

 private:
  void readConfiguration(const std::string& text);

  engine::ui::Panel* m_pContainer = nullptr;
  engine::ui::Text* m_pTitle = nullptr;
  std::string m_strJson;
  std::string m_strPrefix;
  int m_nKind = 0;
  int m_nDefaultMin[kTiers] = {};
  int m_nDefaultMax[kTiers] = {};
  std::string m_DefaultName[kTiers];
  int m_nMin[kTiers] = {};
  int m_nMax[kTiers] = {};
  std::string m_Name[kTiers];
  engine::Sprite* m_pGameName = nullptr;
  engine::Sprite* m_pTier = nullptr;
  engine::Sprite* m_pOnlineMark = nullptr;
  engine::ui::Text* m_pOnline = nullptr;
  engine::ui::Text* m_pMinLabel = nullptr;
  engine::ui::Text* m_pMaxLabel = nullptr;
  engine::ui::Button* m_pCurrentCard = nullptr;
};
