#include "ui/GameRes.h"

#include "ui/OrvexUtility.h"

GameRes* GameRes::m_pInstance = nullptr;

namespace {

enum Folder { kBa28Gang, kBaccarat, kNiuniu, kLandlord, kBlackJack, kLottery, kFishing, kNoFolder };

const ui::ResRow kRows[] = {
    // lottery folder + shishile_history/
    {"curhistory", kLottery, "shishile_history/curhistory.png"},
    {"ss_arrow_left", kLottery, "shishile_history/ss_arrow_left.png"},
    {"ss_arrow_right", kLottery, "shishile_history/ss_arrow_right.png"},
    {"numbercircle", kLottery, "shishile_history/numbercircle.png"},
    {"shishile_detail_1_json", kLottery, "shishile_history/shishile_detail_1.json"},
    {"ic_star", kLottery, "shishile_history/ic_star.png"},
    {"historyDetail", kLottery, "shishile_history/historyDetail.png"},
    {"historyPopBg", kLottery, "shishile_history/historyPopBg.png"},
    // lottery folder (top level)
    {"shishile_2_json", kLottery, "shishile_2.json"},
    {"shishile_1_json", kLottery, "shishile_1.json"},
    // lottery folder + shishile_other/
    {"betConfirmBg", kLottery, "shishile_other/betConfirmBg.png"},
    {"insert_png", kLottery, "shishile_other/insert.png"},
    {"btn_X1_normal", kLottery, "shishile_other/btn_X1_normal.png"},
    {"btn_X1_hover", kLottery, "shishile_other/btn_X1_hover.png"},
    {"btn_X1_disable", kLottery, "shishile_other/btn_X1_disable.png"},
    {"btn_X10_normal", kLottery, "shishile_other/btn_X10_normal.png"},
    {"btn_X10_hover", kLottery, "shishile_other/btn_X10_hover.png"},
    {"btn_X10_disable", kLottery, "shishile_other/btn_X10_disable.png"},
    {"btn_X50_normal", kLottery, "shishile_other/btn_X50_normal.png"},
    {"btn_X50_hover", kLottery, "shishile_other/btn_X50_hover.png"},
    {"btn_X50_disable", kLottery, "shishile_other/btn_X50_disable.png"},
    {"btn_X100_normal", kLottery, "shishile_other/btn_X100_normal.png"},
    {"btn_X100_hover", kLottery, "shishile_other/btn_X100_hover.png"},
    {"btn_X100_disable", kLottery, "shishile_other/btn_X100_disable.png"},
    // lottery folder + past_ball/
    {"past_ball", kLottery, "past_ball/"},
    // lottery folder + shishile_main/
    {"ticket_random_normal", kLottery, "shishile_main/ticket_random_normal.png"},
    {"ticket_random_hover", kLottery, "shishile_main/ticket_random_hover.png"},
    {"ticket_random_disable", kLottery, "shishile_main/ticket_random_disable.png"},
    {"ticket_clear_normal", kLottery, "shishile_main/ticket_clear_normal.png"},
    {"ticket_clear_hover", kLottery, "shishile_main/ticket_clear_hover.png"},
    {"ticket_clear_disable", kLottery, "shishile_main/ticket_clear_disable.png"},
    {"ticket_bet_normal", kLottery, "shishile_main/ticket_bet_normal.png"},
    {"ticket_bet_hover", kLottery, "shishile_main/ticket_bet_hover.png"},
    {"ticket_bet_disable", kLottery, "shishile_main/ticket_bet_disable.png"},
    {"ticket_history_normal", kLottery, "shishile_main/ticket_history_normal.png"},
    {"ticket_history_hover", kLottery, "shishile_main/ticket_history_hover.png"},
    {"ticket_history_disable", kLottery, "shishile_main/ticket_history_disable.png"},
    {"ticket_betRecord_normal", kLottery, "shishile_main/ticket_betRecord_normal.png"},
    {"ticket_betRecord_hover", kLottery, "shishile_main/ticket_betRecord_hover.png"},
    {"ticket_betRecord_disable", kLottery, "shishile_main/ticket_betRecord_disable.png"},
    {"ticket_prize_normal", kLottery, "shishile_main/ticket_prize_normal.png"},
    {"ticket_prize_hover", kLottery, "shishile_main/ticket_prize_hover.png"},
    {"ticket_prize_disable", kLottery, "shishile_main/ticket_prize_disable.png"},
    {"BigLotteryBg", kLottery, "shishile_main/BigLotteryBg.png"},
    {"fivestar_normal", kLottery, "shishile_main/fivestar_normal.png"},
    {"fivestar_hover", kLottery, "shishile_main/fivestar_hover.png"},
    {"fourstar_normal", kLottery, "shishile_main/fourstar_normal.png"},
    {"fourstar_hover", kLottery, "shishile_main/fourstar_hover.png"},
    {"threestar_normal", kLottery, "shishile_main/threestar_normal.png"},
    {"threestar_hover", kLottery, "shishile_main/threestar_hover.png"},
    {"twostar_normal", kLottery, "shishile_main/twostar_normal.png"},
    {"twostar_hover", kLottery, "shishile_main/twostar_hover.png"},
    {"onestar_normal", kLottery, "shishile_main/onestar_normal.png"},
    {"onestar_hover", kLottery, "shishile_main/onestar_hover.png"},
    {"digitPath", kLottery, "shishile_main/"},
    {"tableBg", kLottery, "shishile_main/tableBg.png"},
    // lottery folder + shishile_help/
    {"ss_help_1_json", kLottery, "shishile_help/ss_help_1.json"},
    {"helpBg", kLottery, "shishile_help/helpBg.png"},
    // lottery folder + shishile_number/
    {"ballNumPath", kLottery, "shishile_number/"},
    // 218/ + DiceAnimation/
    {"DiceAnimation_ExportJson", kBa28Gang, "DiceAnimation/DiceAnimation.ExportJson"},
    // 218/ + Jetton/
    {"ClockBg", kBa28Gang, "Jetton/ClockBg.png"},
    {"TTZ_count_png", kBa28Gang, "Jetton/TTZ_count.png"},
    {"TTZ_count_plist", kBa28Gang, "Jetton/TTZ_count.plist"},
    // 218/ + Ba28Gang/
    {"Ba28Gang_json", kBa28Gang, "Ba28Gang/Ba28Gang.json"},
    {"Comeon_png", kBa28Gang, "Ba28Gang/Comeon.png"},
    {"Time_text", kBa28Gang, "Ba28Gang/Time_text.png"},
    {"ClockImg", kBa28Gang, "Ba28Gang/ClockImg.png"},
    {"recored_normal", kBa28Gang, "Ba28Gang/recored_normal.png"},
    {"recored_hover", kBa28Gang, "Ba28Gang/recored_hover.png"},
    {"recored_disable", kBa28Gang, "Ba28Gang/recored_disable.png"},
    {"btn_again", kBa28Gang, "Ba28Gang/btn_again.png"},
    {"m_bankface", kBa28Gang, "Ba28Gang/m_bankface.png"},
    {"TTZ_recharged_normal", kBa28Gang, "Ba28Gang/TTZ_recharged_normal.png"},
    {"TTZ_recharged_hover", kBa28Gang, "Ba28Gang/TTZ_recharged_hover.png"},
    {"TTZ_recharged_disable", kBa28Gang, "Ba28Gang/TTZ_recharged_disable.png"},
    {"applyD_normal", kBa28Gang, "Ba28Gang/applyD_normal.png"},
    {"applyD_hover", kBa28Gang, "Ba28Gang/applyD_hover.png"},
    {"DList_normal", kBa28Gang, "Ba28Gang/DList_normal.png"},
    {"DList_hover", kBa28Gang, "Ba28Gang/DList_hover.png"},
    {"DList_disable", kBa28Gang, "Ba28Gang/DList_disable.png"},
    {"cancelD_normal", kBa28Gang, "Ba28Gang/cancelD_normal.png"},
    {"cancelD_hover", kBa28Gang, "Ba28Gang/cancelD_hover.png"},
    {"cancelD_disable", kBa28Gang, "Ba28Gang/cancelD_disable.png"},
    {"list_normal", kBa28Gang, "Ba28Gang/list_normal.png"},
    {"list_hover", kBa28Gang, "Ba28Gang/list_hover.png"},
    {"list_disable", kBa28Gang, "Ba28Gang/list_disable.png"},
    {"clean_png", kBa28Gang, "Ba28Gang/clean.png"},
    {"bgface", kBa28Gang, "Ba28Gang/bgface.png"},
    {"btn_player1_player3", kBa28Gang, "Ba28Gang/btn_player1_player3.png"},
    {"btn_player2", kBa28Gang, "Ba28Gang/btn_player2.png"},
    {"changeBanker", kBa28Gang, "Ba28Gang/changeBanker.png"},
    {"noBanker", kBa28Gang, "Ba28Gang/noBanker.png"},
    {"limit_player_plist", kBa28Gang, "Ba28Gang/limit_player.plist"},
    {"limit_player_png", kBa28Gang, "Ba28Gang/limit_player.png"},
    {"nickname_bg", kBa28Gang, "Ba28Gang/nickname_bg.png"},
    {"TtzTableImg", kBa28Gang, "Ba28Gang/TtzTableImg.png"},
    {"ME_BANKER", kBa28Gang, "Ba28Gang/ME_BANKER.png"},
    {"userbank", kBa28Gang, "Ba28Gang/userbank.png"},
    // 218/ + Dice/
    {"dicePath", kBa28Gang, "Dice/"},
    // 218/ + GameAnimation/
    {"Ba28Gang_fire_png", kBa28Gang, "GameAnimation/Ba28Gang_fire.png"},
    {"Ba28Gang_fire_plist", kBa28Gang, "GameAnimation/Ba28Gang_fire.plist"},
    {"player_bet_png", kBa28Gang, "GameAnimation/player_bet.png"},
    {"player_bet_plist", kBa28Gang, "GameAnimation/player_bet.plist"},
    // 122/ + CoBaccarat/
    {"CoBaccarat_1_json", kBaccarat, "CoBaccarat/CoBaccarat_1.json"},
    {"btn_player_banker", kBaccarat, "CoBaccarat/btn_player_banker.png"},
    {"btn_tie", kBaccarat, "CoBaccarat/btn_tie.png"},
    {"doubleBet_normal", kBaccarat, "CoBaccarat/doubleBet_normal.png"},
    {"doubleBet_hover", kBaccarat, "CoBaccarat/doubleBet_hover.png"},
    {"doubleBet_disable", kBaccarat, "CoBaccarat/doubleBet_disable.png"},
    {"Co_desk", kBaccarat, "CoBaccarat/Co_desk.png"},
    {"pp_bp_png", kBaccarat, "CoBaccarat/pp_bp.png"},
    {"CoBaccarat_2_json", kBaccarat, "CoBaccarat/CoBaccarat_2.json"},
    {"BacccaratClock", kBaccarat, "CoBaccarat/BacccaratClock.png"},
    {"BacccaratClockTime", kBaccarat, "CoBaccarat/BacccaratClockTime.png"},
    {"black_bg", kBaccarat, "CoBaccarat/black_bg.png"},
    {"banker_img", kBaccarat, "CoBaccarat/banker_img.png"},
    {"player_img", kBaccarat, "CoBaccarat/player_img.png"},
    {"draw_img", kBaccarat, "CoBaccarat/draw_img.png"},
    {"white_bg", kBaccarat, "CoBaccarat/white_bg.png"},
    {"CoBaccarat_4_json", kBaccarat, "CoBaccarat/CoBaccarat_4.json"},
    {"m_panroad", kBaccarat, "CoBaccarat/m_panroad.png"},
    {"panroadClose", kBaccarat, "CoBaccarat/panroadClose.png"},
    {"road_banker", kBaccarat, "CoBaccarat/road_banker.png"},
    {"road_player", kBaccarat, "CoBaccarat/road_player.png"},
    {"road_no", kBaccarat, "CoBaccarat/road_no.png"},
    {"road_banker_ask", kBaccarat, "CoBaccarat/road_banker_ask.png"},
    {"road_player_ask", kBaccarat, "CoBaccarat/road_player_ask.png"},
    {"road_total", kBaccarat, "CoBaccarat/road_total.png"},
    {"road_banker_pair", kBaccarat, "CoBaccarat/road_banker_pair.png"},
    {"road_player_pair", kBaccarat, "CoBaccarat/road_player_pair.png"},
    {"CoBaccarat_3_json", kBaccarat, "CoBaccarat/CoBaccarat_3.json"},
    {"Co_banker", kBaccarat, "CoBaccarat/Co_banker.png"},
    {"Co_player", kBaccarat, "CoBaccarat/Co_player.png"},
    {"circle_blue", kBaccarat, "CoBaccarat/circle_blue.png"},
    {"circle_red", kBaccarat, "CoBaccarat/circle_red.png"},
    {"playerEmpty_normal", kBaccarat, "CoBaccarat/playerEmpty_normal.png"},
    {"co_nick_bg", kBaccarat, "CoBaccarat/co_nick_bg.png"},
    {"count_plist", kBaccarat, "CoBaccarat/count.plist"},
    {"count_png", kBaccarat, "CoBaccarat/count.png"},
    {"light_plist", kBaccarat, "CoBaccarat/light.plist"},
    {"light_png", kBaccarat, "CoBaccarat/light.png"},
    // 122/ + RoadImg/
    {"BigRoadZhuang", kBaccarat, "RoadImg/BigRoadZhuang.png"},
    {"BigRoadXian", kBaccarat, "RoadImg/BigRoadXian.png"},
    {"RoadNumber", kBaccarat, "RoadImg/RoadNumber.png"},
    {"BigRoadXianPair", kBaccarat, "RoadImg/BigRoadXianPair.png"},
    {"BigRoadZhuangPair", kBaccarat, "RoadImg/BigRoadZhuangPair.png"},
    {"ZhuZRoadZhuang", kBaccarat, "RoadImg/ZhuZRoadZhuang.png"},
    {"ZhuZRoadXian", kBaccarat, "RoadImg/ZhuZRoadXian.png"},
    {"ZhuZRoadHe", kBaccarat, "RoadImg/ZhuZRoadHe.png"},
    {"ZhuZXianPair", kBaccarat, "RoadImg/ZhuZXianPair.png"},
    {"ZhuZZhuangPair", kBaccarat, "RoadImg/ZhuZZhuangPair.png"},
    {"DaYanRoadZhuang", kBaccarat, "RoadImg/DaYanRoadZhuang.png"},
    {"DaYanRoadXian", kBaccarat, "RoadImg/DaYanRoadXian.png"},
    {"SmallRoadZhuang", kBaccarat, "RoadImg/SmallRoadZhuang.png"},
    {"SmallRoadXian", kBaccarat, "RoadImg/SmallRoadXian.png"},
    {"XiaoQRoadZhuang", kBaccarat, "RoadImg/XiaoQRoadZhuang.png"},
    {"XiaoQRoadXian", kBaccarat, "RoadImg/XiaoQRoadXian.png"},
    // 208/game/ + NewUi_1/
    {"NewUi_1_json", kNiuniu, "NewUi_1/NewUi_1.json"},
    {"playerbet1_4", kNiuniu, "NewUi_1/playerbet1_4.png"},
    {"Niu_btn_banker", kNiuniu, "NewUi_1/Niu_btn_banker.png"},
    {"Niu_reBet_normal", kNiuniu, "NewUi_1/Niu_reBet_normal.png"},
    {"Niu_reBet_hover", kNiuniu, "NewUi_1/Niu_reBet_hover.png"},
    {"Niu_reBet_disable", kNiuniu, "NewUi_1/Niu_reBet_disable.png"},
    {"Niu_clear_normal", kNiuniu, "NewUi_1/Niu_clear_normal.png"},
    {"Niu_clear_hover", kNiuniu, "NewUi_1/Niu_clear_hover.png"},
    {"Niu_face_id", kNiuniu, "NewUi_1/Niu_face_id.png"},
    {"Niu_recharged_normal", kNiuniu, "NewUi_1/Niu_recharged_normal.png"},
    {"Niu_recharged_hover", kNiuniu, "NewUi_1/Niu_recharged_hover.png"},
    {"Niu_recharged_disable", kNiuniu, "NewUi_1/Niu_recharged_disable.png"},
    {"Niu_timeBg", kNiuniu, "NewUi_1/Niu_timeBg.png"},
    {"Niu_timeBgBlack", kNiuniu, "NewUi_1/Niu_timeBgBlack.png"},
    {"Niu_timeTxt", kNiuniu, "NewUi_1/Niu_timeTxt.png"},
    {"Niu_DList_normal", kNiuniu, "NewUi_1/Niu_DList_normal.png"},
    {"Niu_DList_hover", kNiuniu, "NewUi_1/Niu_DList_hover.png"},
    {"Niu_DList_disable", kNiuniu, "NewUi_1/Niu_DList_disable.png"},
    {"Niu_recored_normal", kNiuniu, "NewUi_1/Niu_recored_normal.png"},
    {"Niu_recored_hover", kNiuniu, "NewUi_1/Niu_recored_hover.png"},
    {"Niu_recored_disable", kNiuniu, "NewUi_1/Niu_recored_disable.png"},
    {"Niu_recored_win", kNiuniu, "NewUi_1/Niu_recored_win.png"},
    {"Niu_recored_lost", kNiuniu, "NewUi_1/Niu_recored_lost.png"},
    {"limit_playerbet_plist", kNiuniu, "NewUi_1/limit_playerbet.plist"},
    {"limit_playerbet_png", kNiuniu, "NewUi_1/limit_playerbet.png"},
    // 208/game/ + other/
    {"Niu_cancelD_normal", kNiuniu, "other/Niu_cancelD_normal.png"},
    {"Niu_win_symbol", kNiuniu, "other/Niu_win_symbol.png"},
    {"Niu_win_num", kNiuniu, "other/Niu_win_num.png"},
    {"Niu_fail_symbol", kNiuniu, "other/Niu_fail_symbol.png"},
    {"Niu_fail_num", kNiuniu, "other/Niu_fail_num.png"},
    {"Niu_NO_BANKER", kNiuniu, "other/Niu_NO_BANKER.png"},
    {"Niu_ME_BANKER", kNiuniu, "other/Niu_ME_BANKER.png"},
    {"Niu_CHANGE_BANKER", kNiuniu, "other/Niu_CHANGE_BANKER.png"},
    {"Niu_Count_plist", kNiuniu, "other/Niu_Count.plist"},
    {"Niu_Count_png", kNiuniu, "other/Niu_Count.png"},
    {"Niu_light_plist", kNiuniu, "other/Niu_light.plist"},
    {"Niu_light_png", kNiuniu, "other/Niu_light.png"},
    // 208/game/ + Result/
    {"Niu_Result_Confirm_A", kNiuniu, "Result/Niu_Result_Confirm_A.png"},
    {"Niu_Result_Confirm_B", kNiuniu, "Result/Niu_Result_Confirm_B.png"},
    // 402/game/ (top level)
    {"land_effect_plist", kLandlord, "land_effect.plist"},
    {"land_effect_png", kLandlord, "land_effect.png"},
    {"marvik_2_json", kLandlord, "marvik_2.json"},
    {"land_auto_normal", kLandlord, "land_auto_normal.png"},
    {"land_auto_hover", kLandlord, "land_auto_hover.png"},
    {"land_auto_disable", kLandlord, "land_auto_disable.png"},
    {"land_btnsc", kLandlord, "land_btnsc.png"},
    {"land_start", kLandlord, "land_start.png"},
    {"land_start2", kLandlord, "land_start2.png"},
    {"land_callLand", kLandlord, "land_callLand.png"},
    {"land_callLand2", kLandlord, "land_callLand2.png"},
    {"land_discallLand", kLandlord, "land_discallLand.png"},
    {"land_discallLand2", kLandlord, "land_discallLand2.png"},
    {"land_snatchLand", kLandlord, "land_snatchLand.png"},
    {"land_snatchLand2", kLandlord, "land_snatchLand2.png"},
    {"land_disSnatchLand", kLandlord, "land_disSnatchLand.png"},
    {"land_disSnatchLand2", kLandlord, "land_disSnatchLand2.png"},
    {"land_brightStart", kLandlord, "land_brightStart.png"},
    {"land_brightStart2", kLandlord, "land_brightStart2.png"},
    {"land_disBright", kLandlord, "land_disBright.png"},
    {"land_disBright2", kLandlord, "land_disBright2.png"},
    {"land_MultScore", kLandlord, "land_MultScore.png"},
    {"land_MultScore2", kLandlord, "land_MultScore2.png"},
    {"land_disMultScore", kLandlord, "land_disMultScore.png"},
    {"land_disMultScore2", kLandlord, "land_disMultScore2.png"},
    {"land_passCard", kLandlord, "land_passCard.png"},
    {"land_passCard2", kLandlord, "land_passCard2.png"},
    {"land_passCardb", kLandlord, "land_passCardb.png"},
    {"land_putdown", kLandlord, "land_putdown.png"},
    {"land_putdown2", kLandlord, "land_putdown2.png"},
    {"land_outCard", kLandlord, "land_outCard.png"},
    {"land_outCard2", kLandlord, "land_outCard2.png"},
    {"land_outCardb", kLandlord, "land_outCardb.png"},
    {"land_autoOutCard", kLandlord, "land_autoOutCard.png"},
    {"land_autoOutCard2", kLandlord, "land_autoOutCard2.png"},
    {"land_user_face_mask", kLandlord, "land_user_face_mask.png"},
    {"land_status_bright", kLandlord, "land_status_bright.png"},
    {"land_status_disCallLand", kLandlord, "land_status_disCallLand.png"},
    {"land_game_timer_back", kLandlord, "land_game_timer_back.png"},
    {"land_timerPro", kLandlord, "land_timerPro.png"},
    {"land_AtlasNum", kLandlord, "land_AtlasNum.png"},
    {"land_isBright", kLandlord, "land_isBright.png"},
    {"land_cardnum", kLandlord, "land_cardnum.png"},
    {"land_landlord", kLandlord, "land_landlord.png"},
    {"land_mainAP_S", kLandlord, "land_mainAP_S.png"},
    {"land_status_ready", kLandlord, "land_status_ready.png"},
    {"land_status_callMarvik", kLandlord, "land_status_callMarvik.png"},
    {"land_status_SnatchLand", kLandlord, "land_status_SnatchLand.png"},
    {"land_status_disnatchLand", kLandlord, "land_status_disnatchLand.png"},
    {"land_status_multscore", kLandlord, "land_status_multscore.png"},
    {"land_status_dismultscore", kLandlord, "land_status_dismultscore.png"},
    {"land_status_disoutCard", kLandlord, "land_status_disoutCard.png"},
    {"land_status_saySingle", kLandlord, "land_status_saySingle.png"},
    {"land_status_sayDouble", kLandlord, "land_status_sayDouble.png"},
    {"land_futura48_fnt", kLandlord, "futura48.fnt"},
    {"land_tips_1", kLandlord, "land_tips_1.png"},
    {"land_tips_2", kLandlord, "land_tips_2.png"},
    {"land_tips_3", kLandlord, "land_tips_3.png"},
    {"land_ttf11", kLandlord, "land_ttf11.ttf"},
    {"land_lordFlag", kLandlord, "land_lordFlag.png"},
    {"land_user_face", kLandlord, "land_user_face.png"},
    {"land_Bg", kLandlord, "land_Bg.png"},
    {"land_user_info", kLandlord, "land_user_info.png"},
    {"land_leftArrow_normal", kLandlord, "land_leftArrow_normal.png"},
    {"land_leftArrow_hover", kLandlord, "land_leftArrow_hover.png"},
    {"land_leftArrow_disable", kLandlord, "land_leftArrow_disable.png"},
    // 402/game/ + animation/
    {"land_jiaofen_aniPath", kLandlord, "animation/jiaofen/"},
    {"land_feiji_aniPath", kLandlord, "animation/feiji/"},
    {"land_huojiang_aniPath", kLandlord, "animation/huojiang/"},
    {"land_zhadan_aniPath", kLandlord, "animation/zhadan/"},
    {"land_chuntian_aniPath", kLandlord, "animation/chuntian/"},
    // 312/game/ (top level)
    {"BlackJack_json", kBlackJack, "BlackJack.json"},
    {"backJack_plist", kBlackJack, "backJack.plist"},
    {"backJack_png", kBlackJack, "backJack.png"},
    // 312/game/ + bj/
    {"bj_hit_normal", kBlackJack, "bj/bj_hit_normal.png"},
    {"bj_hit_hover", kBlackJack, "bj/bj_hit_hover.png"},
    {"bj_hit_disable", kBlackJack, "bj/bj_hit_disable.png"},
    {"bj_double_normal", kBlackJack, "bj/bj_double_normal.png"},
    {"bj_double_hover", kBlackJack, "bj/bj_double_hover.png"},
    {"bj_double_disable", kBlackJack, "bj/bj_double_disable.png"},
    {"bj_doubleBet_normal", kBlackJack, "bj/bj_doubleBet_normal.png"},
    {"bj_doubleBet_hover", kBlackJack, "bj/bj_doubleBet_hover.png"},
    {"bj_doubleBet_disable", kBlackJack, "bj/bj_doubleBet_disable.png"},
    {"bj_stop_normal", kBlackJack, "bj/bj_stop_normal.png"},
    {"bj_stop_hover", kBlackJack, "bj/bj_stop_hover.png"},
    {"bj_stop_disable", kBlackJack, "bj/bj_stop_disable.png"},
    {"bj_splitl_normal", kBlackJack, "bj/bj_splitl_normal.png"},
    {"bj_splitl_hover", kBlackJack, "bj/bj_splitl_hover.png"},
    {"bj_splitl_disable", kBlackJack, "bj/bj_splitl_disable.png"},
    {"bj_surrender_normal", kBlackJack, "bj/bj_surrender_normal.png"},
    {"bj_surrender_hover", kBlackJack, "bj/bj_surrender_hover.png"},
    {"bj_surrender_disable", kBlackJack, "bj/bj_surrender_disable.png"},
    {"bj_insurance_normal", kBlackJack, "bj/bj_insurance_normal.png"},
    {"bj_insurance_hover", kBlackJack, "bj/bj_insurance_hover.png"},
    {"bj_insurance_disable", kBlackJack, "bj/bj_insurance_disable.png"},
    {"bj_shi_timer", kBlackJack, "bj/bj_shi_timer.png"},
    {"bj_timeTxt", kBlackJack, "bj/bj_timeTxt.png"},
    {"bj_shizhong", kBlackJack, "bj/bj_shizhong.png"},
    {"bj_icon_3", kBlackJack, "bj/bj_icon_3.png"},
    {"bj_chipBorder", kBlackJack, "bj/bj_chipBorder.png"},
    {"bj_Smart_Object", kBlackJack, "bj/bj_Smart_Object.png"},
    {"bj_user_default_img", kBlackJack, "bj/bj_user_default_img.png"},
    {"bj_Btn_add_normal", kBlackJack, "bj/bj_Btn_add_normal.png"},
    {"bj_Btn_add_hover", kBlackJack, "bj/bj_Btn_add_hover.png"},
    {"bj_nickNameBg", kBlackJack, "bj/bj_nickNameBg.png"},
    {"bj_win_normal", kBlackJack, "bj/bj_win_normal.png"},
    {"bj_win_press", kBlackJack, "bj/bj_win_press.png"},
    {"bj_register_normal", kBlackJack, "bj/bj_register_normal.png"},
    {"bj_register_hover", kBlackJack, "bj/bj_register_hover.png"},
    {"bj_register_disable", kBlackJack, "bj/bj_register_disable.png"},
    // 709/ + GameAccount/
    {"GameAccount_ExportJson", kFishing, "GameAccount/GameAccount.ExportJson"},
    // 709/ + gameCannon/
    {"fish_scoreBar", kFishing, "gameCannon/fish_scoreBar.png"},
    {"fish_cannonFortLow", kFishing, "gameCannon/fish_cannonFortLow.png"},
    {"fish_cannonForthigh", kFishing, "gameCannon/fish_cannonForthigh.png"},
    {"fish_cannonClass1", kFishing, "gameCannon/fish_cannonClass1.png"},
    {"fish_AddShootBTN_normal", kFishing, "gameCannon/fish_AddShootBTN_normal.png"},
    {"fish_AddShootBTN_hover", kFishing, "gameCannon/fish_AddShootBTN_hover.png"},
    {"fish_SubGunBTN_normal", kFishing, "gameCannon/fish_SubGunBTN_normal.png"},
    {"fish_SubGunBTN_hover", kFishing, "gameCannon/fish_SubGunBTN_hover.png"},
    // 709/ (top level)
    {"fish_score_num", kFishing, "fish_score_num.png"},
    {"fish_cardAxe", kFishing, "fish_cardAxe.png"},
    {"dingParticle_plist", kFishing, "dingParticle.plist"},
    {"fish_Ice", kFishing, "fish_Ice.png"},
    {"goldParticle_plist", kFishing, "goldParticle.plist"},
    // 709/ + fish/
    {"fish_fishImgPath", kFishing, "fish/"},
    // 709/ + Scene/
    {"fish_fishScene01", kFishing, "Scene/fish_fishScene01.png"},
    {"fish_fishScene_water", kFishing, "Scene/fish_fishScene_water.png"},
    {"fish_ScenePath", kFishing, "Scene/"},
    {"fish_fishScene_wave", kFishing, "Scene/fish_fishScene_wave.png"},
    {"fish_warning_0", kFishing, "Scene/fish_warning_0.png"},
    // 709/ + gameMenu/
    {"fish_AutoShootBTN_press", kFishing, "gameMenu/fish_AutoShootBTN_press.png"},
    {"fish_AutoShootBTN_normal", kFishing, "gameMenu/fish_AutoShootBTN_normal.png"},
    // no folder + SlotGame/
    {"GameStatusChang_Btn_Normal", kNoFolder, "SlotGame/btn_demo_normal.png"},
    {"GameStatusChang_Btn_Press", kNoFolder, "SlotGame/btn_demo_hover.png"},
};

struct PathSetter {
  int edition;
  void (GameRes::*set)();
};

}  // namespace

ui::ResMap& GameRes::getInstance() {
  if (!m_pInstance) {
    m_pInstance = new GameRes(OrvexUtility::getInstance()->type);
    m_pInstance->init();
  }
  return m_pInstance->m_mapRes;
}

ui::ResMap GameRes::buildFor(int edition) {
  GameRes table(edition);
  table.init();
  return table.m_mapRes;
}

void GameRes::init() {
  static const PathSetter kSetters[] = {
      {OrvexUtility::kTalvor, &GameRes::setTalvorPath},
      {OrvexUtility::kVietnam, &GameRes::setVietnamPath},
      {OrvexUtility::kEnglish, &GameRes::setEnglishPath},
  };
  void (GameRes::*set)() = &GameRes::setNormalPath;
  for (const PathSetter& s : kSetters)
    if (s.edition == m_nEdition) set = s.set;
  (this->*set)();
  setResource();
}

void GameRes::setNormalPath() { setGamePaths(ui::LotteryFolder(OrvexUtility::kNormal)); }
void GameRes::setTalvorPath() { setGamePaths(ui::LotteryFolder(OrvexUtility::kTalvor)); }
void GameRes::setVietnamPath() { setGamePaths(ui::LotteryFolder(OrvexUtility::kVietnam)); }
void GameRes::setEnglishPath() { setGamePaths(ui::LotteryFolder(OrvexUtility::kEnglish)); }

void GameRes::setGamePaths(const std::string& lottery) {
  m_strBa28GangPath = "218/";
  m_strBaccaratPath = "122/";
  m_strNiuniuPath = "208/game/";
  m_strLandlordPath = "402/game/";
  m_strBlackJackPath = "312/game/";
  m_strLotteryPath = lottery;
  m_strFishingPath = "709/";
}

void GameRes::setResource() {
  ui::FillRows(m_mapRes,
               {m_strBa28GangPath, m_strBaccaratPath, m_strNiuniuPath, m_strLandlordPath,
                m_strBlackJackPath, m_strLotteryPath, m_strFishingPath, ""},
               kRows);
}
