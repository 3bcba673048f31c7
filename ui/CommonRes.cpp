#include "ui/CommonRes.h"

#include <iterator>

#include "ui/OrvexUtility.h"

CommonRes* CommonRes::m_pInstance = nullptr;

namespace {

enum Folder { kCommon, kEditionCommon, kNoFolder };

const ui::ResRow kRows[] = {
    // Common/ (top level)
    {"gameLogon_1_json", kCommon, "gameLogon_1.json"},
    {"input_board_bg", kCommon, "input_board_bg.png"},
    {"input_board", kCommon, "input_board.png"},
    {"popUpBoxBg", kCommon, "Login_Board.png"},
    {"LoadingView", kCommon, "loadAnimation.png"},
    {"title_normal", kCommon, "btn_title_normal.png"},
    {"title_hover", kCommon, "btn_title_hover.png"},
    {"back_normal", kCommon, "back_normal.png"},
    {"back_press", kCommon, "back_press.png"},
    {"font_48_fnt", kCommon, "font_48.fnt"},
    {"font_48_png", kCommon, "font_48.png"},
    {"board_chips", kCommon, "board_chips.png"},
    {"plus_normal", kCommon, "btn_plus_normal.png"},
    {"plus_press", kCommon, "btn_plus_hover.png"},
    {"iconLobby", kCommon, "icon_lobby.png"},
    {"loadingbar", kCommon, "loadingbar.png"},
    {"loadingbar1", kCommon, "loadingbar1.png"},
    {"NotoSans_Bold_ttf", kCommon, "NotoSans-Bold.ttf"},
    {"wt014_ttf", kCommon, "wt014.ttf"},
    {"Roboto_Bold_ttf", kCommon, "Roboto-Bold.ttf"},
    {"score_selected", kCommon, "score_selected.png"},
    {"gameSmallChip", kCommon, "gameSmallChip.png"},
    {"mood_normal", kCommon, "mood_normal.png"},
    {"mood_hover", kCommon, "mood_hover.png"},
    {"mood_disable", kCommon, "mood_disable.png"},
    // edition common folder + Button/
    {"okPress", kEditionCommon, "Button/msgbox_btn_ok_sel.png"},
    {"okNormal", kEditionCommon, "Button/msgbox_btn_ok_nor.png"},
    {"btn_close_normal", kEditionCommon, "Button/btn_close_normal.png"},
    {"btn_close_hover", kEditionCommon, "Button/btn_close_hover.png"},
    {"cancelNormal", kEditionCommon, "Button/msgbox_btn_cancle_nor.png"},
    {"cancelPress", kEditionCommon, "Button/msgbox_btn_cancle_sel.png"},
    {"clear_normal", kEditionCommon, "Button/clear_normal.png"},
    {"clear_hover", kEditionCommon, "Button/clear_hover.png"},
    {"clear_disable", kEditionCommon, "Button/clear_disable.png"},
    {"doubleBet_normal", kEditionCommon, "Button/doubleBet_normal.png"},
    {"doubleBet_hover", kEditionCommon, "Button/doubleBet_hover.png"},
    {"doubleBet_disable", kEditionCommon, "Button/doubleBet_disable.png"},
    // Common/ + number/
    {"yellow_numeral", kCommon, "number/yellow_numeral.png"},
    {"white_numeral", kCommon, "number/white_numeral.png"},
    {"blue_numeral", kCommon, "number/blue_numeral.png"},
    {"50_white_numeral", kCommon, "number/50_white_numeral.png"},
    // Common/ + chip/
    {"chip_plist", kCommon, "chip/chip.plist"},
    {"chip_png", kCommon, "chip/chip.png"},
    // Common/ + VIPDisplay/
    {"icon_VIP1-L", kCommon, "VIPDisplay/icon_VIP1-L.png"},
    {"icon_VIP1-S", kCommon, "VIPDisplay/icon_VIP1-S.png"},
    {"icon_VIP2-L", kCommon, "VIPDisplay/icon_VIP2-L.png"},
    {"icon_VIP2-S", kCommon, "VIPDisplay/icon_VIP2-S.png"},
    {"icon_VIP3-L", kCommon, "VIPDisplay/icon_VIP3-L.png"},
    {"icon_VIP3-S", kCommon, "VIPDisplay/icon_VIP3-S.png"},
    // Common/ + bankerAni/
    {"banker_plist", kCommon, "bankerAni/banker.plist"},
    {"banker_png", kCommon, "bankerAni/banker.png"},
    // Common/ + BankerList_1/
    {"BankerList_1_json", kCommon, "BankerList_1/BankerList_1.json"},
    {"gb_png", kCommon, "BankerList_1/gb.png"},
    {"user_png", kCommon, "BankerList_1/user.png"},
    {"bg_png", kCommon, "BankerList_1/bg.png"},
    {"bg02_png", kCommon, "BankerList_1/bg-2.png"},
    // Common/ + ComResult/
    {"pass_kill_1", kCommon, "ComResult/pass_kill_1.png"},
    {"pass_lost_1", kCommon, "ComResult/pass_lost_1.png"},
    {"banker_win_1", kCommon, "ComResult/banker_win_1.png"},
    {"Tie_1", kCommon, "ComResult/Tie_1.png"},
    // Common/ + GameUserMessageUi/
    {"GameUserMessageUi_json", kCommon, "GameUserMessageUi/GameUserMessageUi.json"},
    {"avatar_png", kCommon, "GameUserMessageUi/avatar.png"},
    {"vipImg", kCommon, "GameUserMessageUi/GUI/image.png"},
    {"gameUserChips", kCommon, "GameUserMessageUi/icon_chips.png"},
    {"icon_nickname", kCommon, "GameUserMessageUi/icon_nickname.png"},
    {"userinfo_bg", kCommon, "GameUserMessageUi/userinfo_bg.png"},
    // Common/ + online_award/
    {"onlineBonus_normal", kCommon, "online_award/btn_Bonus_normal.png"},
    {"onlineBonus_hover", kCommon, "online_award/btn_Bonus_hover.png"},
    // Common/ + recharge/
    {"recharge_normal_1", kCommon, "recharge/recharge_normal_1.png"},
    {"recharge_normal_2", kCommon, "recharge/recharge_normal_2.png"},
    {"recharge_normal_3", kCommon, "recharge/recharge_normal_3.png"},
    {"recharged_hover", kCommon, "recharge/recharged_hover.png"},
    {"recharged_disable", kCommon, "recharge/recharged_disable.png"},
    // edition common folder + Game/
    {"Options_1_json", kEditionCommon, "Game/Options_1.json"},
    {"btn_list_normal", kEditionCommon, "Game/btn_list_normal.png"},
    {"btn_list_hover", kEditionCommon, "Game/btn_list_hover.png"},
    {"btn_list_disable", kEditionCommon, "Game/btn_list_disable.png"},
    {"optionBg", kEditionCommon, "Game/optionBg.png"},
    {"leave_normal", kEditionCommon, "Game/leave_normal.png"},
    {"leave_hover", kEditionCommon, "Game/leave_hover.png"},
    {"leave_disable", kEditionCommon, "Game/leave_disable.png"},
    {"setting_normal", kEditionCommon, "Game/setting_normal.png"},
    {"setting_hover", kEditionCommon, "Game/setting_hover.png"},
    {"setting_disable", kEditionCommon, "Game/setting_disable.png"},
    {"chat_normal", kEditionCommon, "Game/chat_normal.png"},
    {"chat_hover", kEditionCommon, "Game/chat_hover.png"},
    {"chat_disable", kEditionCommon, "Game/chat_disable.png"},
    {"info_normal", kEditionCommon, "Game/info_normal.png"},
    {"info_hover", kEditionCommon, "Game/info_hover.png"},
    {"info_disable", kEditionCommon, "Game/info_disable.png"},
    {"playerList_normal", kEditionCommon, "Game/playerList_normal.png"},
    {"playerList_hover", kEditionCommon, "Game/playerList_hover.png"},
    {"playerList_disable", kEditionCommon, "Game/playerList_disable.png"},
    {"Result_json", kEditionCommon, "Game/Result.json"},
    {"resultBack", kEditionCommon, "Game/resultBack.png"},
    {"resultOk", kEditionCommon, "Game/resultOk.png"},
    {"resultBg", kEditionCommon, "Game/resultBg.png"},
    // Common/ + UserList_1/
    {"UserList_json", kCommon, "UserList_1/UserList.json"},
    {"ul_back", kCommon, "UserList_1/ul_back.png"},
    {"ul_ubg", kCommon, "UserList_1/ul_ubg.png"},
    {"ul_user", kCommon, "UserList_1/ul_user.png"},
    {"ul_jet", kCommon, "UserList_1/ul_jet.png"},
    {"ul_top", kCommon, "UserList_1/ul_top.png"},
    {"ul_ulbg", kCommon, "UserList_1/ul_ulbg.png"},
    // Common/ + PlantfromWaitAni/
    {"PlantfromWaitAni_ExportJson", kCommon, "PlantfromWaitAni/PlantfromWaitAni.ExportJson"},
    // Common/ + GUI/
    {"vipGUI_img", kCommon, "GUI/vipGUI_img.png"},
    // no folder + SlotGame/
    {"SlotRightArrowNormal", kNoFolder, "SlotGame/arrow_Right_normal.png"},
    {"SlotRightArrowPress", kNoFolder, "SlotGame/arrow_Right_press.png"},
    {"SlotLeftArrowNormal", kNoFolder, "SlotGame/arrow_Left_normal.png"},
    {"SlotLeftArrowPress", kNoFolder, "SlotGame/arrow_Left_press.png"},
    // edition common folder + MessageBox/
    {"alertView", kEditionCommon, "MessageBox/msgboxBG.png"},
    {"alertNormal", kEditionCommon, "MessageBox/msgboxBG.png"},
};

// Keys that some editions ship in their own common folder, same file.
struct EditionRow {
  const char* key;
  bool talvor;   // edition 2
  bool cendral;  // edition 6
};

const EditionRow kEditionRows[] = {
    {"board_chips", true, true},
    {"title_normal", true, true},
    {"title_hover", true, true},
    {"plus_normal", true, false},
    {"plus_press", true, false},
    {"GameUserMessageUi_json", true, false},
    {"avatar_png", true, false},
    {"vipImg", true, false},
    {"gameUserChips", true, false},
    {"icon_nickname", true, false},
    {"userinfo_bg", true, false},
    {"popUpBoxBg", true, true},
    {"iconLobby", true, false},
    {"input_board_bg", true, false},
    {"BankerList_1_json", true, false},
    {"gb_png", true, false},
    {"user_png", true, false},
    {"bg_png", true, false},
    {"bg02_png", true, false},
};

}  // namespace

ui::ResMap& CommonRes::getInstance() {
  if (!m_pInstance) {
    m_pInstance = new CommonRes(OrvexUtility::getInstance()->type);
    m_pInstance->init();
  }
  return m_pInstance->m_mapRes;
}

ui::ResMap CommonRes::buildFor(int edition) {
  CommonRes table(edition);
  table.init();
  return table.m_mapRes;
}

void CommonRes::init() {
  m_strCommonPath = "Common/";
  m_strEditionCommonPath = ui::EditionCommonFolder(m_nEdition);
  setResource();
  setExceptionRes();
}

void CommonRes::setResource() {
  ui::FillRows(m_mapRes, {m_strCommonPath, m_strEditionCommonPath, ""}, kRows);
}

void CommonRes::setExceptionRes() {
  const bool talvor = m_nEdition == OrvexUtility::kTalvor;
  const bool cendral = m_nEdition == OrvexUtility::kCendral;
  if (!talvor && !cendral) return;
  for (const EditionRow& row : kEditionRows) {
    if (!(talvor ? row.talvor : row.cendral)) continue;
    const ui::ResRow* base = ui::FindRow(kRows, std::size(kRows), row.key);
    if (base) m_mapRes[row.key] = m_strEditionCommonPath + base->file;
  }
}
