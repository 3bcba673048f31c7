#pragma once
// The centre of the lobby's game view, in three presentations: the icon list (eight fixed
// game icons in two rows, a light sweeping over one every 3.5 s), the game carousel (one
// item per game kind the plaza lists) and the room list (one RoomItem per server of a
// kind). A tap goes to the lobby's handler; the view sends nothing.
#include <array>
#include <functional>

#include "lobby/RolMenu.h"
#include "lobby/RoomItem.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"

// The icons in list order: their names and tags (the game kind; 228 the slot games, 111
// the lottery).
extern const char* const gameListName[8];
extern const int gameListTag[8];
// The kinds the carousel shows (membership only).
extern const int g_kindID[8];

class GameListView : public engine::Layer {
 public:
  static constexpr int kIcons = 8;
  // The sweep visits the icons 0 ... kLastSwept.
  static constexpr int kLastSwept = 6;
  static constexpr float kSweepSeconds = 1.0f;
  static constexpr float kSweepPause = 3.5f;
  static constexpr float kLightStartX = -180;
  static constexpr int kKindLottery = 111;
  static constexpr int kKindSlots = 228;
  using ItemCallback = std::function<void(engine::Object* item)>;

  static GameListView* create() { return engine::createAndInit<GameListView>(); }
  bool init() override;

  void setCallBackFuction(engine::ui::TouchHandler handler) { m_IconHandler = std::move(handler); }
  // The icon list with its icons, and the light sweep.
  void createNewListView();
  void addNewListViewItem();
  void startAction();
  // The carousel, built on the first call from the plaza's kind list; every item calls
  // back with itself when activated.
  void loadGameView(ItemCallback callback);
  // The room list of a kind, each room button going to the target's handler; nothing
  // without a target or a handler.
  template <class T>
  void loadRoomView(short kind, T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    if (!target || !member) return;
    loadRoomView(kind, [target, member](engine::Object* sender, engine::ui::TouchEvent event) {
      (target->*member)(sender, event);
    });
  }
  void loadRoomView(short kind, engine::ui::TouchHandler handler);
  // Tables are not shown in this build.
  template <class T>
  void loadTableView(T*, void (T::*)(engine::Object*, engine::ui::TouchEvent)) {}
  void updateTableView() {}
  void updateTableView(short) {}

  engine::ui::ListView* roomList() const { return m_pRoomList; }
  engine::ui::ListView* iconList() const { return m_pIconList; }
  RolMenu* carousel() const { return m_pRolMenu; }
  engine::Sprite* light(int i) const { return m_pLights[static_cast<size_t>(i)]; }
  engine::ui::Panel* clipArea(int i) const { return m_pClips[static_cast<size_t>(i)]; }
  engine::Sprite* currentLight() const { return m_pCurLight; }
  int lightIndex() const { return m_nLightIndex; }
  const char* kindName() const override { return "GameListView"; }

 private:
  void sweep();

  engine::ui::ListView* m_pRoomList = nullptr;
  RolMenu* m_pRolMenu = nullptr;
  engine::ui::TouchHandler m_IconHandler;
  engine::Sprite* m_pCurLight = nullptr;
  engine::ui::ListView* m_pIconList = nullptr;
  std::array<engine::Sprite*, kIcons> m_pLights{};
  std::array<engine::ui::Panel*, kIcons> m_pClips{};
  int m_nLightIndex = 0;
};
