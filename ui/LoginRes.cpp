/*
 * Maps the log-on screen's keys to picture paths under one edition folder. getInstance fills a
 * shared table once, while buildFor runs the same steps on a temporary object for whichever
 * edition is asked.
 */
#include "ui/LoginRes.h"

#include "ui/OrvexUtility.h"

LoginRes* LoginRes::m_pInstance = nullptr;

namespace {

// kEdition is 0, the index of the edition path in the one-element folder list that setResource
// passes along with the rows.
enum Folder { kEdition };

const ui::ResRow kRows[] = {
    // edition folder + gameLogon/
    {"backgroudImg", kEdition, "gameLogon/gameicon.png"},
    {"btn_fblogin_normal", kEdition, "gameLogon/btn_fblogin_normal.png"},
    {"btn_fblogin_hover", kEdition, "gameLogon/btn_fblogin_hover.png"},
    {"btn_login_normal", kEdition, "gameLogon/btn_login_normal.png"},
    {"btn_login_hover", kEdition, "gameLogon/btn_login_hover.png"},
    {"btn_playnow_normal", kEdition, "gameLogon/btn_playnow_normal.png"},
    {"btn_playnow_hover", kEdition, "gameLogon/btn_playnow_hover.png"},
    {"btn_play_now_normal", kEdition, "gameLogon/btn_play_now_normal.png"},
    {"btn_play_now_hover", kEdition, "gameLogon/btn_play_now_hover.png"},
    {"btn_play_now_disable", kEdition, "gameLogon/btn_play_now_disable.png"},
    {"btn_log_in_normal", kEdition, "gameLogon/btn_log_in_normal.png"},
    {"btn_log_in_hover", kEdition, "gameLogon/btn_log_in_hover.png"},
    {"btn_log_in_disable", kEdition, "gameLogon/btn_log_in_disable.png"},
    {"account_txt", kEdition, "gameLogon/account_txt.png"},
    {"password_txt", kEdition, "gameLogon/password_txt.png"},
    {"tips_txt", kEdition, "gameLogon/tips_txt.png"},
};

}  // namespace

ui::ResMap& LoginRes::getInstance() {
  if (!m_pInstance) {
    // The edition is read here once; a later change of type does not rebuild the table. Callers
    // get a reference to the shared map, so what one writes the others see.
    m_pInstance = new LoginRes(OrvexUtility::getInstance()->type);
    m_pInstance->init();
  }
  return m_pInstance->m_mapRes;
}

ui::ResMap LoginRes::buildFor(int edition) {
  LoginRes table(edition);
  table.init();
  return table.m_mapRes;
}

void LoginRes::init() {
  // The folder must be set before setResource, which reads it to fill the rows.
  m_strEditionPath = ui::EditionFolder(m_nEdition);
  setResource();
}

void LoginRes::setResource() { ui::FillRows(m_mapRes, {m_strEditionPath}, kRows); }
