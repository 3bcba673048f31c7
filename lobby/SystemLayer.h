#pragma once
// The settings panel: the player's head, nickname, game id, account and the version line,
// the music and sound switches (acting at once on the audio engine, the volumes stored
// when the panel goes), the log-out button in the lobby and the referrer entry with its
// box (SpreaderLayer, a child). The lobby opens it as a view, a table's options bar as
// child 900; its close button carries tag 7.
#include "lobby/OwnedDialog.h"

class SpreaderLayer;

class SystemLayer : public OwnedDialog {
 public:
  static constexpr int kCloseTag = 7;
  enum { TAG_MUSIC = 0, TAG_SOUND = 1, TAG_LOGOUT = 2, TAG_SPREADER = 3, TAG_SPREADER_CLOSE = 4,
         TAG_SPREADER_OK = 5 };

  // The options bar passes 1.0. Null when it cannot be made.
  static SystemLayer* create(float scale);
  ~SystemLayer() override;
  bool init(float scale);

  // Inside a game (no lobby): no log-out and no referrer entry.
  void hideLogonOut();
  // The referrer's award was granted: the box goes and the referrer id shows.
  void updateSpreaderUI();
  // Every button of the panel and of its referrer box.
  void OnBtnCallBack(engine::Object* sender, engine::ui::TouchEvent event);

  SpreaderLayer* spreader() const { return m_pSpreader; }
  void onButton(int tag) override;
  const char* kindName() const override { return "SystemLayer"; }

 private:
  using OwnedDialog::init;
  void buildHead();
  void showSwitch(const char* a, const char* b, bool on);
  void toggleMusic();
  void toggleSound();
  void openSpreader();
  void closeSpreader();
  void askSpreaderAward();
  void applySkin(int edition);

  SpreaderLayer* m_pSpreader = nullptr;
};
