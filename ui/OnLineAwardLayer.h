#pragma once
// The online bonus chest: a button that counts down the hour until the bonus is due,
// lights up when it is, and sends the claim (to the plaza while the lobby is shown, else
// to the game server). One chest layer at a time; the lobby and every table view add it
// and place its button. The countdown (award_leave_time) belongs to the process, so it
// runs on across screens and chests.
//
//   OnLineAwardLayer* chest = OnLineAwardLayer::GetInstance();
//   addChild(chest, 1);
//   chest->updateAward(OnLineAwardLayer::award_leave_time);
//
// UI thread only.
#include <string>

#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class Text;
}  // namespace engine::ui

class OnLineAwardLayer : public engine::Layer {
 public:
  static constexpr int kFullHour = 3600;

  // The chest, made on first use (the screen that adds it keeps it).
  static OnLineAwardLayer* GetInstance();
  // Takes the chest off its screen; the next GetInstance makes a new one.
  static void destoryInstance();
  ~OnLineAwardLayer() override;

  bool init() override;
  void setMenuAwardPos(const engine::Point& position);
  engine::ui::ImageView* getMenuAward() const { return m_pMenuAward; }
  // Seconds until the bonus: -1 is a full hour, others are held to 0..3599.
  void updateAward(int seconds);
  void setStatue(bool enabled);
  bool enabled() const { return m_bEnabled; }
  const std::string& countdownText() const;

  const char* kindName() const override { return "OnLineAwardLayer"; }

  // Seconds until the bonus is due; -1 before the log-on said, 0 when due.
  static inline int award_leave_time = -1;
  static inline OnLineAwardLayer* m_pMenuLayer = nullptr;

 private:
  void tick(float);
  void onClaim(engine::Object* sender, engine::ui::TouchEvent event);
  void showTime(int seconds);

  engine::ui::ImageView* m_pMenuAward = nullptr;
  engine::ui::Text* m_pTimeText = nullptr;
  bool m_bEnabled = false;
};
