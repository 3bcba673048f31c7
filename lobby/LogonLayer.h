#pragma once
// The log-on form: a main page (play now, log on, social log-on), a log-on page with
// account and password, and a registration page for quick play. It checks and prepares
// the texts; the scene's button handler does the rest.
//
//   LogonLayer* form = LogonLayer::create();
//   form->setBtnCallback([this](engine::Object* b, engine::ui::TouchEvent e) { OnBtnCallBack(b, e); });
//   ... form->getAccounts(), form->getPassword()   // lower-case account, password digest
#include <functional>
#include <string>

#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

class LogonLayer : public engine::ColorLayer, public engine::ui::EditBoxDelegate {
 public:
  using ButtonHandler = std::function<void(engine::Object*, engine::ui::TouchEvent)>;

  // Button tags.
  enum {
    TAG_LOGON = 2,
    TAG_REGISTER = 3,
    TAG_FACEBOOK = 8,
    TAG_PLAY_NOW = 9,
    TAG_OPEN_LOGON = 10,
    TAG_BACK = 17,
  };

  static LogonLayer* create();
  LogonLayer();
  ~LogonLayer() override;
  bool init() override;
  const char* kindName() const override { return "LogonLayer"; }

  std::string getAccounts() const { return m_strAccount; }
  // The password digest: 32 upper-case hex characters.
  std::string getPassword() const { return m_strPassword; }
  std::string getSpreader() const { return m_strSpreader; }
  void setBtnCallback(ButtonHandler handler) { m_BtnCallback = std::move(handler); }

  // Every byte an ASCII digit or letter.
  static bool isCharValid(const std::string& text);
  // 8 to 16 bytes.
  static bool isLengthValid(const std::string& text);
  // Stores the account with A-Z turned to lower case.
  void getInputAcccount(const std::string& text);
  // 4 lower-case letters and 4 digits, or 8 digits, and a terminating zero (9 bytes).
  static void getRandAccountString(char* buffer);
  static void getRandPasswordString(char* buffer);

  // 2 log-on page, 3 quick play, 17 back to the main page.
  void switchLayerStatue(int page);
  void onButtonEvent(engine::Object* sender, engine::ui::TouchEvent event);
  void changeUIImage();

  // Editing the log-on password box clears it (and with it the marker).
  void editBoxEditingDidBegin(engine::ui::EditBox* box) override;
  void editBoxReturn(engine::ui::EditBox*) override {}
  // Takes every touch: nothing beneath the form hears one.
  bool onTouchBegan(engine::Touch&) override { return true; }

  // Re-layouts of editions 2 and 6.
  void chTalvorSkin();
  void setCendralInterface();

  // The marker standing in the log-on password box for a remembered password.
  static const std::string& NoPasswordCode();

  // For tests and the host: the widgets by role.
  engine::ui::EditBox* registerAccountBox() const { return m_pRegisterAccount; }
  engine::ui::EditBox* registerPasswordBox() const { return m_pRegisterPassword; }
  engine::ui::EditBox* logonAccountBox() const { return m_pLogonAccount; }
  engine::ui::EditBox* logonPasswordBox() const { return m_pLogonPassword; }
  engine::ui::Widget* logonPage() const { return m_pLogonPage; }
  engine::ui::Widget* registerPage() const { return m_pRegisterPage; }
  engine::ui::Widget* mainPage() const { return m_pMainPage; }

 private:
  engine::ui::EditBox* makeBox(engine::Node* parent, const char* frameImage, engine::Point position,
                               const char* placeholder, engine::ui::InputMode mode, bool password);
  void messageBox(const char* key);
  std::string storedDigest();

  engine::ui::Widget* m_pRoot = nullptr;
  engine::ui::EditBox* m_pRegisterAccount = nullptr;
  engine::ui::EditBox* m_pRegisterPassword = nullptr;
  engine::ui::EditBox* m_pLogonAccount = nullptr;
  engine::ui::EditBox* m_pLogonPassword = nullptr;
  engine::ui::EditBox* m_pInputBoard = nullptr;
  engine::ui::Widget* m_pLogonPage = nullptr;
  engine::ui::Widget* m_pRegisterPage = nullptr;
  engine::ui::Widget* m_pMainPage = nullptr;
  std::string m_strAccount;
  std::string m_strPassword;
  std::string m_strSpreader;
  ButtonHandler m_BtnCallback;
};
