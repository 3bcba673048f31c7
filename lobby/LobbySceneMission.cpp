// "update_lobbymission": what the lobby does with each plaza answer, room result, pack
// download report and face notice while it is on screen. Every step that touches a dialog
// first checks that it is the open sub-view; a payload shorter than the fields read is
// dropped whole.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "app/AppLinks.h"
#include "app/CustomFaceManage.h"
#include "app/DownloadSink.h"
#include "app/GameLobby.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "lobby/ActivityLayer.h"
#include "lobby/DeskTopLayer.h"
#include "lobby/ExchangeLayer.h"
#include "lobby/ForumLayer.h"
#include "lobby/GiveLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/MailView.h"
#include "lobby/Rank.h"
#include "lobby/SignInLayer.h"
#include "lobby/StoredLayer.h"
#include "lobby/SystemLayer.h"
#include "lobby/TicketBetRecordView.h"
#include "lobby/TicketCurBetView.h"
#include "lobby/TicketHistoryView.h"
#include "lobby/TicketView.h"
#include "lobby/UserInfoLayer.h"
#include "net/DataEncrypt.h"
#include "net/LvLog.h"
#include "net/TextConvert.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/ValueWidgets.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

using notice::LobbyMission;

namespace {

// The fewest payload bytes each type reads; a shorter item is dropped.
int MinimumPayload(LobbyMission type) {
  switch (type) {
    case LobbyMission::kAppProgress: return 7;
    case LobbyMission::kEntityDate: return 40;
    case LobbyMission::kVIPInfo: return 13;
    case LobbyMission::kStoreItem: return 28;
    case LobbyMission::kMailAward: return 12;
    case LobbyMission::kTicketDraw: return 13;
    case LobbyMission::kTicketInfo: return 46;
    case LobbyMission::kGamePacksDone:
    case LobbyMission::kGamePackProgress:
    case LobbyMission::kMailDeleted:
    case LobbyMission::kDeleteAllMail:
    case LobbyMission::kBetTicket:
    case LobbyMission::kTicketHistory:
    case LobbyMission::kGoldRate: return 4;
    default: return 0;
  }
}

// The payload as text: up to its first zero byte, never past its size.
std::string PayloadText(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  if (!buffer || !buffer->data || buffer->size == 0) return std::string();
  const char* text = static_cast<const char*>(buffer->data);
  return std::string(text, strnlen(text, buffer->size));
}

const BYTE* PayloadBytes(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  return buffer ? reinterpret_cast<const BYTE*>(buffer->data) : nullptr;
}

unsigned PayloadSize(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  return buffer && buffer->data ? buffer->size : 0;
}

int32_t I32At(const BYTE* data, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, data + at, sizeof value);
  return value;
}

std::string Text(const char* key) { return ui::LanguageText(key); }


}  // namespace

template <class T>
T* LobbyScene::openAs() const {
  return dynamic_cast<T*>(getGameWidget());
}

void LobbyScene::updateLobbyMission(const CUINotificationHold& note) {
  if (!note.buffer()) return;
  const auto type = static_cast<LobbyMission>(note.type());
  if (PayloadSize(note) < static_cast<unsigned>(MinimumPayload(type))) {
    LvLog("log: lobby mission %d with a short payload (%u bytes) dropped", note.type(), PayloadSize(note));
    return;
  }
  const long long value = note.value();
  const int view = currentView();
  switch (type) {
    case LobbyMission::kInsureInfo:
      if (view == kViewBank) {
        if (auto* bank = openAs<GiveLayer>()) bank->updateView();
      } else if (view == kViewProfile) {
        if (auto* profile = openAs<UserInfoLayer>()) profile->updateView();
      }
      updateCoin();
      return;
    case LobbyMission::kAppProgress:
      onAppProgress(note);
      return;
    case LobbyMission::kLogonPassword:
      onLogonPassword(note);
      return;
    case LobbyMission::kInsurePassword:
      if (auto* profile = openAs<UserInfoLayer>()) profile->updateView();
      if (auto* bank = openAs<GiveLayer>()) bank->updateView();
      alert(PayloadText(note));
      return;
    case LobbyMission::kSaveScore:
      if (value != 0 && (view == kViewBank || view == kViewProfile)) {
        SetText(m_pNickName, nickName());
        updateCoin();
        if (view == kViewBank) {
          if (auto* bank = openAs<GiveLayer>()) bank->updateView();
        } else if (auto* profile = openAs<UserInfoLayer>()) {
          profile->updateView();
        }
      }
      alert(PayloadText(note));
      return;
    case LobbyMission::kExchange:
      if (value == 0) {
        if (view == kViewExchange) {
          if (auto* exchange = openAs<ExchangeLayer>()) exchange->updateView();
        }
        alert(Text("ExchangeS"));
      } else {
        alert(Text("ExchangeF"));
      }
      return;
    case LobbyMission::kExchangeCheck:
      alert(PayloadText(note));
      return;
    case LobbyMission::kScoreChanged:
      updateCoin();
      return;
    case LobbyMission::kIndividualChanged:
      if (value != 0) {
        if (auto* profile = openAs<UserInfoLayer>()) profile->updateView();
      }
      return;
    case LobbyMission::kFaceChanged:
      onFaceChanged(note);
      return;
    case LobbyMission::kBindPhone:
      onBindPhone(note);
      return;
    case LobbyMission::kTaskList:
      onTaskList(note);
      return;
    case LobbyMission::kTaskFinished:
      if (view == kViewSignIn && Plaza()) {
        Plaza()->QueryInsureInfo();
        Plaza()->QueryTaskProgress(0);
      }
      return;
    case LobbyMission::kNickName:
      if (value == 0) return;
      SetText(m_pNickName, nickName());
      if (auto* profile = openAs<UserInfoLayer>()) {
        profile->updateView();
        if (engine::ui::Widget* change = profile->getUerNameChange()) change->setVisible(false);
        alert(PayloadText(note));
      }
      return;
    case LobbyMission::kEntityDate:
      // Stored in every view first: the open exchange reads the new block.
      if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
        const BYTE* data = PayloadBytes(note);
        user->ModifyUserInfo([data](tagGlobalUserInfo& info) { std::memcpy(info.cbTail, data, sizeof info.cbTail); });
      }
      if (view == kViewExchange) {
        if (auto* exchange = openAs<ExchangeLayer>()) exchange->updateEntity();
      }
      return;
    case LobbyMission::kPublished:
      onPublished(note);
      return;
    case LobbyMission::kForumList:
      onForumList(note);
      return;
    case LobbyMission::kVIPInfo:
      // The lobby sink stored the level and the amounts before it posted.
      updateVipProgress();
      return;
    case LobbyMission::kOnlineAward:
      if (PayloadSize(note) >= 1 && PayloadBytes(note)[0] != 0) alert(Text("online_award"));
      return;
    case LobbyMission::kOrderList:
      updateRankList(static_cast<BYTE>(value & 0xFF));
      if (view == kViewRanking) {
        if (auto* rank = openAs<Rank>()) rank->updateList();
      }
      return;
    case LobbyMission::kStoreItem:
    case LobbyMission::kGoldRate:
      onStoreFound(note);
      return;
    case LobbyMission::kSignItem:
      if (view == kViewSignIn) {
        if (auto* signIn = openAs<SignInLayer>()) signIn->updateSignUI(PayloadBytes(note), PayloadSize(note));
      }
      return;
    case LobbyMission::kGamePacksDone:
      onGamePacksDone(note);
      return;
    case LobbyMission::kGamePackProgress:
      onGamePackProgress(note);
      return;
    case LobbyMission::kSpreaderAward:
      onSpreaderAward(note);
      return;
    case LobbyMission::kMailAward:
    case LobbyMission::kMailDeleted:
    case LobbyMission::kDeleteAllMail:
      onMail(note);
      return;
    case LobbyMission::kNotifyMail:
      showUnreadIcon();
      return;
    case LobbyMission::kTicketDraw:
    case LobbyMission::kTicketInfo:
    case LobbyMission::kBetTicket:
    case LobbyMission::kTicketHistory:
    case LobbyMission::kTicketBetRecord:
    case LobbyMission::kTicketCurBetRecord:
      onTicket(note);
      return;
    default:
      // 5, 6, 7, 12, 14, 16, 17, 18, 20, 24, 32, 33, 37 and anything above 48.
      return;
  }
}

void LobbyScene::onAppProgress(const CUINotificationHold& note) {
  notice::AppProgress progress;
  if (!note.read(progress)) return;
  if (progress.status == DOWNINFO_FAILED || progress.status == DOWNINFO_FINISHED) {
    if (m_pApkProgress) {
      m_pApkProgress->removeFromParent();
      m_pApkProgress = nullptr;
    }
    if (m_pApkProgressBack) {
      m_pApkProgressBack->removeFromParent();
      m_pApkProgressBack = nullptr;
    }
    if (progress.status == DOWNINFO_FAILED) alert(Text("apk_download_fail"));
    return;
  }
  ProgressBar(progress.percent);
  setTouchEnabled(false);
}

void LobbyScene::onLogonPassword(const CUINotificationHold& note) {
  if (note.value() != 0) {
    if (auto* profile = openAs<UserInfoLayer>()) {
      std::string password = profile->getNewLoginPassword();
      char digest[CDataEncrypt::kMD5TextSize] = {};
      CDataEncrypt::MD5Encrypt(reinterpret_cast<const BYTE*>(password.data()), static_cast<DWORD>(password.size()),
                               digest);
      // The clear password goes as soon as it is digested.
      std::fill(password.begin(), password.end(), '\0');
      profile->forgetNewLoginPassword();
      if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
        user->ModifyUserInfo([&digest](tagGlobalUserInfo& info) {
          std::memset(info.UserData.szPassword, 0, sizeof info.UserData.szPassword);
          Utf8_2TChar(digest, info.UserData.szPassword, 33);
        });
      }
      CGameLobby* lobby = CGameLobby::m_pGameLobby;
      if (digest[0] != '\0' && lobby) lobby->GetGameLogonSink()->SetLogonUserPassword(UserData().dwUserID, digest);
      std::memset(digest, 0, sizeof digest);
    }
  }
  alert(PayloadText(note));
}

void LobbyScene::onFaceChanged(const CUINotificationHold& note) {
  const tagGlobalUserData user = UserData();
  if (note.value() != 0) {
    setFace(builtInFace(user.wFaceID));
    if (auto* profile = openAs<UserInfoLayer>()) profile->updateHeadIcon();
    return;
  }
  // 0: a downloaded face is ready (the player's own, or one of the badge's).
  CustomFaceManage* faces = CustomFaceManage::m_pCustomFaceManage;
  if (faces && faces->isCustomFaceExist(user.dwUserID)) {
    setFace(faces->FacePath(user.dwUserID));
    if (auto* profile = openAs<UserInfoLayer>()) profile->updateHeadIcon();
  }
  if (!treasureOrderList.empty()) updateRankList(0);
}

void LobbyScene::onBindPhone(const CUINotificationHold& note) {
  if (auto* profile = openAs<UserInfoLayer>()) profile->updateView();
  const std::string text = PayloadText(note);
  // The Brisca edition gives a gift for a bound phone instead of the alert.
  if (text == Text("PhoneRegDone") && OrvexUtility::getInstance()->type == OrvexUtility::kBrisca) {
    getRegPhoneGift();
    return;
  }
  alert(text);
}

void LobbyScene::onTaskList(const CUINotificationHold& note) {
  const int edition = OrvexUtility::getInstance()->type;
  if (edition == OrvexUtility::kBrisca || edition == OrvexUtility::kCendral) return;
  if (!SignInLayer::autoShow) {
    SignInLayer::autoShow = true;
    const GameTaskInfo* tasks = Plaza() ? Plaza()->GetGameTaskInfo() : nullptr;
    tagTaskProgressInfo progress{};
    if (tasks && tasks->GetTaskProgress(0, progress) && progress.wFinished == 0) {
      scheduleOnce(&LobbyScene::autoShowSignLayer, 1.0f);
    } else if (m_wKindID == kFreshLogon) {
      scheduleOnce(&LobbyScene::autoShowActivity, 1.0f);
    }
  }
  if (note.value() == 0) {
    if (Plaza()) Plaza()->QueryTaskProgress(2);
  } else if (note.value() == 1 && currentView() == kViewSignIn) {
    if (auto* signIn = openAs<SignInLayer>()) signIn->showTime();
  }
}

void LobbyScene::onPublished(const CUINotificationHold& note) {
  if (note.value() == 1) {
    if (getGameWidget()) {
      if (Plaza()) Plaza()->QueryForumList(1, 10, 0);
      if (ForumLayer* forum = ForumLayer::m_pForumLayer) {
        if (engine::ui::Widget* main = forum->getLayoutMain()) main->setVisible(true);
        if (engine::ui::Widget* publish = forum->getLayoutPublish()) publish->setVisible(false);
      }
    }
  } else if (ForumLayer* forum = ForumLayer::m_pForumLayer) {
    if (engine::ui::TextField* reply = forum->getEditBoxReply()) reply->setText("");
    if (Plaza()) Plaza()->QueryForumList(1, 10, forum->getParentID());
  }
  alert(PayloadText(note));
}

void LobbyScene::onForumList(const CUINotificationHold& note) {
  if (note.value() == 0) {
    if (!getGameWidget()) {
      ShowNewView(kViewForum);
    } else if (auto* forum = openAs<ForumLayer>()) {
      forum->updateForumView(true);
    }
  } else if (auto* forum = openAs<ForumLayer>()) {
    forum->updateForumView(false);
  }
}

void LobbyScene::onStoreFound(const CUINotificationHold& note) {
  engine::Node* found = nullptr;
  switch (currentView()) {
    case kViewStore:
      found = getGameWidget();
      break;
    case kViewDesk:
      found = desk() ? desk()->childByTag(DeskTopLayer::kStoreTag) : nullptr;
      break;
    case kViewSlots:
      found = getGameWidget() ? getGameWidget()->childByName("m_layer_store") : nullptr;
      break;
    default:
      break;
  }
  auto* store = dynamic_cast<StoredLayer*>(found);
  if (!store) return;
  if (note.is(LobbyMission::kGoldRate)) {
    notice::GoldRate rate;
    if (note.read(rate)) store->setGoldRate(rate.rate);
    return;
  }
  notice::StoreAdditions additions;
  if (!note.read(additions)) return;
  store->setStoreAddition(additions.addition);
  store->updateView();
}

void LobbyScene::setLoadingBar(float percent) {
  m_fLoadingPercent = percent;
  if (!loadingLayout()) return;
  if (auto* bar = engine::ui::findWidgetAs<engine::ui::LoadingBar>(loadingLayout(), "Slider_loading"))
    bar->setPercent(percent);
}

void LobbyScene::removeLoadingLayout() {
  if (m_pLoadingLayout) m_pLoadingLayout->removeFromParent();
  m_pLoadingLayout.reset();
  m_dwDownloaded = 0;
  m_PackBytes.clear();
}

void LobbyScene::onGamePacksDone(const CUINotificationHold& note) {
  if (!loadingLayout()) return;
  const int32_t total = I32At(PayloadBytes(note), 0);
  const long long done = note.value();
  if (done < total) return;
  setLoadingBar(100);
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->GetGameDownload().StopDownload();
  removeLoadingLayout();
  if (done != total) {
    alert(Text("update_resource_fail"));
    return;
  }
  DeskTopLayer* desk = DeskTopLayer::create(1.0f);
  if (!desk) return;
  desk->setRoomNumber(m_wKindID);
  desk->setPosition(engine::Point(0, 0));
  addChild(desk, kDeskZ);
  desk->SetBtnCallBack(this, &LobbyScene::OnBtnCallBack);
  if (auto* activity = openAs<ActivityLayer>()) activity->removeWebView();
  desk->setJsonString(m_strJson);
  m_DesktopLayer = desk;
  m_gameWidget = desk;
}

void LobbyScene::onGamePackProgress(const CUINotificationHold& note) {
  if (!loadingLayout()) return;
  const uint32_t total = static_cast<uint32_t>(I32At(PayloadBytes(note), 0));
  // Nothing to measure against.
  if (total == 0 || note.value() < 0) return;
  std::map<uint32_t, uint64_t>& packs = m_PackBytes;
  uint64_t& got = packs[total];
  got = std::min<uint64_t>(got + static_cast<uint64_t>(note.value()), total);
  uint64_t bytes = 0;
  uint64_t all = 0;
  for (const auto& pack : packs) {
    bytes += pack.second;
    all += pack.first;
  }
  const double percent = std::min(100.0, static_cast<double>(bytes) / static_cast<double>(all) * 100.0);
  setLoadingBar(static_cast<float>(percent));
  m_dwDownloaded = static_cast<DWORD>(bytes);
}

void LobbyScene::onSpreaderAward(const CUINotificationHold& note) {
  switch (note.value()) {
    case 0: {
      if (currentView() == kViewSettings) {
        if (auto* settings = openAs<SystemLayer>()) settings->updateSpreaderUI();
      }
      char text[512];
      std::snprintf(text, sizeof text, "%s%d%s", Text("spreader_6").c_str(), static_cast<int>(UserData().lDescribe31),
                    Text("chip").c_str());
      alert(text);
      return;
    }
    case 1: alert(Text("spreader_5")); return;
    case 2: alert(Text("spreader_7")); return;
    case 3: alert(Text("spreader_8")); return;
    default: return;
  }
}

void LobbyScene::onMail(const CUINotificationHold& note) {
  if (currentView() != kViewMail) return;
  const BYTE* data = PayloadBytes(note);
  const int32_t mailId = I32At(data, 0);
  if (note.is(LobbyMission::kMailAward)) {
    if (I32At(data, 4) == 1000 && I32At(data, 8) != 0) alert(Text("mail_award_coin_tips"));
  } else {
    alert(Text(note.is(LobbyMission::kMailDeleted) ? "mail_delete_tips" : "mail_all_delete_tips"));
  }
  if (auto* mail = openAs<MailView>()) mail->updateMailView(mailId);
}

void LobbyScene::onTicket(const CUINotificationHold& note) {
  const BYTE* data = PayloadBytes(note);
  const int view = currentView();
  switch (static_cast<LobbyMission>(note.type())) {
    case LobbyMission::kTicketDraw: {
      auto* lottery = view == kViewLottery ? openAs<TicketView>() : nullptr;
      if (lottery) {
        int64_t issue = 0;
        std::memcpy(&issue, data, sizeof issue);
        if (issue % 1000 <= 141) {
          char digits[6] = {};
          std::memcpy(digits, data + 8, 5);
          lottery->setCurTicketNum(issue + 1);
          lottery->setLastAwardNum(digits);
          lottery->setLeaveTime(599);
        }
      }
      if (Plaza()) Plaza()->OnQueryTicket();
      return;
    }
    case LobbyMission::kTicketInfo: {
      if (view != kViewLottery) return;
      ShowWaitAction(false);
      auto* lottery = openAs<TicketView>();
      notice::TicketInfo info;
      if (!lottery || !note.read(info)) return;
      char digits[6] = {};
      std::memcpy(digits, info.digits, 5);
      lottery->setCurTicketNum(info.issue);
      lottery->setLastAwardNum(digits);
      lottery->setTicketStarAward(info.starAwards);
      lottery->setLeaveTime(info.secondsLeft);
      return;
    }
    case LobbyMission::kBetTicket:
      if (view == kViewLottery) alert(Text(I32At(data, 0) == 0 ? "ticket_bet_ok_tips" : "BJAddGoldFail"));
      return;
    case LobbyMission::kTicketHistory:
      if (view == kViewLottery && TicketHistoryView::getInstance()) {
        ShowWaitAction(false);
        TicketHistoryView::getInstance()->updateView(static_cast<int>(note.value()), I32At(data, 0));
      }
      return;
    case LobbyMission::kTicketBetRecord:
      if (TicketBetRecordView::isExist()) {
        ShowWaitAction(false);
        TicketBetRecordView::getInstance()->updateView(data, PayloadSize(note));
      }
      return;
    case LobbyMission::kTicketCurBetRecord:
      if (TicketCurBetView* current = TicketCurBetView::getInstance()) {
        current->updateView(data, PayloadSize(note));
        ShowWaitAction(false);
      }
      return;
    default:
      return;
  }
}
