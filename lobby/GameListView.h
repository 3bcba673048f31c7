#pragma once
// The lobby's game list (icon list, carousel, room list). Its own code has not landed:
// a named layer that keeps the handlers the lobby gives it, with a record of its calls.
// The icon list is a row of plain buttons carrying the game kinds as tags.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

class GameListView : public engine::Layer {
 public:
  // The icons in list order: their names and tags (the game kind; 228 the slot games,
  // 111 the lottery).
  static constexpr int kIcons = 8;
  static constexpr const char* kIconNames[kIcons] = {"Slot", "709", "312", "218", "122", "402", "208", "111"};
  static constexpr int kIconTags[kIcons] = {228, 709, 312, 218, 122, 402, 208, 111};
  using ItemCallback = std::function<void(engine::Object* item)>;

  static GameListView* create() { return engine::createAndInit<GameListView>(); }
  bool init() override;

  void setCallBackFuction(engine::ui::TouchHandler handler) { m_IconHandler = std::move(handler); }
  // The icon list: one button per icon, each going to the stored handler.
  void createNewListView();
  // The carousel of editions 2-4; every item activated calls back with itself.
  void loadGameView(ItemCallback callback);
  // The room list of a kind; each room button goes to the target's handler.
  template <class T>
  void loadRoomView(short kind, T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    if (!target || !member) return;
    m_RoomHandler = [target, member](engine::Object* sender, engine::ui::TouchEvent event) {
      (target->*member)(sender, event);
    };
    record("loadRoomView " + std::to_string(kind));
  }
  template <class T>
  void loadTableView(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    m_TableHandler = [target, member](engine::Object* sender, engine::ui::TouchEvent event) {
      (target->*member)(sender, event);
    };
    record("loadTableView");
  }

  const engine::ui::TouchHandler& iconHandler() const { return m_IconHandler; }
  const ItemCallback& carouselCallback() const { return m_CarouselCallback; }
  const engine::ui::TouchHandler& roomHandler() const { return m_RoomHandler; }
  const engine::ui::TouchHandler& tableHandler() const { return m_TableHandler; }
  const std::vector<std::string>& calls() const { return m_Calls; }
  const char* kindName() const override { return "GameListView"; }

 private:
  void record(std::string call) { m_Calls.push_back(std::move(call)); }
  engine::ui::TouchHandler m_IconHandler;
  engine::ui::TouchHandler m_RoomHandler;
  engine::ui::TouchHandler m_TableHandler;
  ItemCallback m_CarouselCallback;
  std::vector<std::string> m_Calls;
  bool m_bIconsMade = false;
};
