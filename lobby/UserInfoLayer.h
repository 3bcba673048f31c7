#pragma once
// The profile dialog. Its own code (face picker, password and nickname forms) has not
// landed: the dialog as the lobby uses it, with a record of its calls.
#include <functional>
#include <string>

#include "lobby/DialogStandIn.h"
#include "platform/engine/ui/Panel.h"

class UserInfoLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 1;
  static UserInfoLayer* create(float scale) { return engine::createAndInit<UserInfoLayer>(scale); }
  bool init(float scale) {
    if (!initStandIn("Profile", kCloseTag, scale)) return false;
    m_pNameChange = engine::ui::Panel::create();
    m_pNameChange->setName("nameChange");
    addChild(m_pNameChange);
    return true;
  }
  void updateView() { record("updateView"); }
  // The way to another dialog (the lobby opens the store).
  void setfun_TransToOther(std::function<void(unsigned)> callback) { m_TransToOther = std::move(callback); }
  void transToOther(unsigned value) {
    if (m_TransToOther) m_TransToOther(value);
  }
  void updateHeadIcon() { record("updateHeadIcon"); }
  // The new log-on password the player typed, kept until the plaza answers.
  const std::string& getNewLoginPassword() const { return m_strNewPassword; }
  void setNewLoginPassword(std::string password) { m_strNewPassword = std::move(password); }
  // Empties the kept password (the lobby has digested it).
  void forgetNewLoginPassword() {
    m_strNewPassword.assign(m_strNewPassword.size(), '\0');
    m_strNewPassword.clear();
  }
  // The panel of the nickname change.
  engine::ui::Widget* getUerNameChange() const { return m_pNameChange; }
  const char* kindName() const override { return "UserInfoLayer"; }

 private:
  using DialogStandIn::init;
  std::string m_strNewPassword;
  std::function<void(unsigned)> m_TransToOther;
  engine::ui::Panel* m_pNameChange = nullptr;
};
