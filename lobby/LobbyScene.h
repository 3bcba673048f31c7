#pragma once
// The lobby: the hub the player sees after log-on and after leaving a table. Its main
// layout (face, nickname, coins, VIP bar, function buttons, the top-three badge), the
// stack of lobby views with the open sub-view, the alerts, the waiting animation, and the
// handlers of what the plaza, the updater and the head-icon store report while the lobby
// is on screen ("update_lobbymission"). The game list, carousel, chat strip, marquee and
// desk are their own nodes; the views (the stack, the dialogs, the back key, the
// button table) are LobbySceneViews.cpp, room entry and the room's events
// LobbySceneRoom.cpp.
//
// UI thread only, except m_pLobbyScene, which app/'s workers read.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/NoticeRouter.h"
#include "kernel/GameListData.h"
#include "kernel/GameTaskInfo.h"
#include "lobby/DeskTopLayer.h"
#include "net/KernelTypes.h"
#include "platform/engine/services/HttpClient.h"
#include "platform/engine/ui/Widget.h"
#include "ui/LayerExit.h"
#include "ui/PopupLayer.h"

class CMissionPlaza;
struct LobbySlotEdition;
class GameListView;
class RolMenu;
namespace community {
struct User;
struct Error;
}  // namespace community
struct tagGlobalUserData;
namespace engine {
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

class LobbyScene : public LayerExit {
 public:
  // The kind of a fresh log-on.
  static constexpr WORD kFreshLogon = 0xFFFF;
  // Lobby views (the values of the view stack).
  enum LobbyView : int {
    kViewLogon = 1,
    kViewGameList = 2,
    kViewDesk = 3,
    kViewTableList = 4,
    kViewProfile = 5,
    kViewSettings = 6,
    kViewRanking = 7,
    kViewStore = 8,
    kViewRoomPassword = 9,
    kViewExchange = 10,
    kViewService = 11,
    kViewSignIn = 12,
    kViewForum = 13,
    kViewHelp = 14,
    kViewActivity = 15,
    kViewBank = 16,
    kViewSlots = 17,
    kViewMail = 18,
    kViewNone = 19,
    kViewLottery = 20,
  };
  // The lobby's button tags (OnBtnCallBack); tags from kTagEnd up are ignored.
  enum {
    TAG_ACTIVITY = 0,
    TAG_SERVICE = 2,
    TAG_BUY = 4,
    TAG_SYSTEM = 6,
    TAG_FACE = 8,
    TAG_RANK = 10,
    TAG_FORUM = 14,
    TAG_BACK_WAIT = 15,
    TAG_SIGN_IN = 16,
    TAG_BACK_WAIT_2 = 17,
    TAG_CAROUSEL_ENTER = 18,
    TAG_ROOM_CLOSE = 19,
    TAG_UPDATE_LATER = 21,
    TAG_UPDATE = 22,
    TAG_PASSWORD_CANCEL = 23,
    TAG_PASSWORD_OK = 24,
    TAG_ROOM_ALERT_OK = 29,
    TAG_HELP = 30,
    TAG_GIVE = 32,
    TAG_FRIEND = 33,
    TAG_EMAIL = 35,
    TAG_MAIL_CLOSE = 36,
    TAG_MISSION = 37,
    TAG_DESK_CLOSE = 39,
    TAG_LOGOUT_OK = 40,
    TAG_LOGOUT_CANCEL = 41,
    TAG_LOTTERY = 42,
    TAG_LOTTERY_CLOSE = 43,
    TAG_SERVICE_PAGE = 44,
    TAG_SOCIAL_PAGE = 45,
    kTagEnd = 46,
  };
  // Kinds the lobby treats apart.
  static constexpr WORD kKindRoomList = 1;
  static constexpr WORD kKindLottery = 111;
  static constexpr WORD kKindSlots = 228;
  static constexpr WORD kKindShowHand = 304;
  static constexpr int kSubViewZ = 78;
  static constexpr int kSlotListZ = 77;
  static constexpr int kPopupZ = 99;
  static constexpr int kWaitZ = 99;
  static constexpr int kProgressZ = 100;
  static constexpr int kDeskZ = 98;
  static constexpr int kChatZ = 78;
  static constexpr float kFlipSeconds = 0.5f;
  static constexpr int kBuiltInFaces = 276;

  // A plain scene named "lobby_scene" holding a new lobby.
  static engine::Scene* createScene(WORD wKindID, bool bStartScorePoll);
  static LobbyScene* create(WORD wKindID, bool bStartScorePoll);

  // Registers the lobby's observers and becomes m_pLobbyScene.
  LobbyScene();
  ~LobbyScene() override;
  bool init() override { return init(kFreshLogon, false); }
  bool init(WORD wKindID, bool bStartScorePoll);
  void onEnter() override;
  void onLayerExit() override;
  const char* kindName() const override { return "LobbyScene"; }

  // ---- views ----
  // The open sub-view (a dialog or lottery view), or null. One that was closed (taken
  // off the stage) counts as none, so an answer arriving after it is skipped.
  engine::Node* getGameWidget() const { return OnStage(m_gameWidget.get()); }
  // The views' code sets it when it opens one.
  void setGameWidget(engine::Node* widget) { m_gameWidget = widget; }
  // BackView(false, view).
  void ShowNewView(int view);
  // back: the current view goes (leaving the table list closes the room connection);
  // else the view is pushed. Then the new current view is shown.
  void BackView(bool back, int view);
  // close: an open sub-view goes (true). Otherwise views 5-18 and 20 open their dialog
  // (true); other views false.
  bool ShowSubView(bool close, int view);
  // The current view when it is 1-4.
  void ShowView();
  // The lottery view's way to the mail.
  void ShowMailView();
  // The profile's way to the store.
  void OnToOtherLayer(unsigned value);
  // The game list's icons (by edition) and carousel items: the kind chosen.
  void newGameListCallback(engine::Object* sender, engine::ui::TouchEvent event);
  void GameListCallback(engine::Object* sender);
  // The dialogs shown after log-on (one second after the task list), in the home view
  // only: the sign-in, after the activity page on a first fresh log-on.
  void autoShowSignLayer(float);
  void autoShowActivity(float);
  // The activity page shown at log-on: its close leads on to the sign-in.
  void OnActivityCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  void createAchievementsLayout();
  void removeAchievementsLayout();
  void achievementsLayoutCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  int currentView() const { return m_ViewStack.empty() ? 0 : m_ViewStack.back(); }
  const std::vector<int>& viewStack() const { return m_ViewStack; }
  DeskTopLayer* desk() const { return OnStage(m_DesktopLayer.get()); }
  WORD kind() const { return m_wKindID; }
  GameListView* gameListView() const { return m_pGameListView; }
  RolMenu* carousel() const { return m_pCarousel; }
  engine::Node* achievementsLayout() const { return OnStage(m_pAchievements.get()); }


  // ---- what the lobby shows ----
  void ShowWaitAction(bool bShow);
  bool isLoading() const { return m_pWaitAction != nullptr; }
  // The lobby's alert; each does nothing while another pop-up is open.
  void MessageBox(const std::string& text, const PopupLayer::Callback& callback, int okTag);
  void MessageBox(const std::string& text, const PopupLayer::Callback& callback, int okTag, int cancelTag);
  void MessageBox(const std::string& background, const std::string& text, const PopupLayer::Callback& callback,
                  int okTag);
  void MessageBox(const std::string& background, const std::string& text, const PopupLayer::Callback& callback,
                  int okTag, int cancelTag);
  // The standard alert with a text and an empty callback.
  void alert(const std::string& text);
  void updateCoin();
  // "1234567" -> "1,234,567".
  static std::string IntTransferThree(std::string digits);
  void updateVipProgress();
  void updateRankList(BYTE mode);
  void showUnreadIcon();
  void ProgressBar(float percent);
  void askLogout();
  void logout();
  // Leaves the lobby for another scene: m_pLobbyScene is cleared, the observers end at
  // once (the next scene hears the notices during the flip), the bonus chest goes.
  void leaveLobby();
  // A copy of the remote configuration's text; empty until it has come.
  std::string getJsonString() const { return m_strJson; }

  // ---- the remote configuration and the slot web service (LobbySceneHttp.cpp) ----
  // Status 200: the body becomes the configuration text; anything else changes nothing.
  void responseFinish(engine::HttpClient* client, engine::HttpResponse* response);
  // The player's experience ("getPlayerBet"), shown on the VIP bar.
  void getExp();
  void getExpFinish(engine::HttpClient* client, engine::HttpResponse* response);
  void updateExpProgress(double exp);
  // The phone-registration gift, asked for once the phone is bound.
  void getRegPhoneGift();
  void getRegPhoneGiftFinish(engine::HttpClient* client, engine::HttpResponse* response);
  void createChatBoard();
  void OnBtnCallBack(engine::Object* sender, engine::ui::TouchEvent event);
  // The community SDK's answers to the log-in and to the profile update.
  static void loginWithGameUserCallback(bool ok, const std::string& gameUserId, const community::User* user,
                                        const community::Error* error);
  static void ktUpdateProfileCallback(bool ok, const community::User* user, const community::Error* error);

  // ---- notices ----
  void updateLobbyMission(const CUINotificationHold& note);
  // A room notice ("ongameroom") the game scene hands back while it goes.
  void onGameRoom(engine::Object* item);
  // The plaza's chat service: friend and group events (LobbySceneChat.cpp). Results are
  // shown only while the open sub-view is the friends dialog; a join request to one of
  // the player's groups is asked and accepted only on OK.
  void onLobbyChatService(const CUINotificationHold& note);
  void onSafetyValidation(const CUINotificationHold& note);
  // Stops the pack download; the slot pack's readiness pushes the slot scene over the lobby.
  void customAssetsCallBack(const CUINotificationHold& note);
  void notificationExitBack(const CUINotificationHold& note);

  // ---- rooms ----
  // The one way into a room: sets the bet limits, logs on to the room once, and takes the
  // waiting animation away when the room refuses at once. The record is copied: it
  // becomes the chosen room.
  bool EnterRoom(const tagGameServer& server, SCORE betMin, SCORE betMax);
  // With the kind's first tier of the remote configuration, else the kind's defaults.
  bool EnterRoom(const tagGameServer& server);
  // A room picked by server id (the carousel's enter, the room list): it becomes the
  // chosen room; a locked one opens the password box, any other is entered with the
  // waiting animation. False for an id the lists do not hold.
  bool PickRoom(WORD serverId);
  // The password box's OK: a password of fewer than 2 bytes is refused with an alert
  // (false, the box stays); else the chosen room is entered with it (true).
  bool EnterWithPassword();
  // The room's buttons (TAG_ROOM_CLOSE ...); false for another tag or when the button's
  // default (closing the view) should follow.
  bool OnRoomButton(int tag);
  void RoomListCallback(engine::Object* sender, engine::ui::TouchEvent event);
  // The desk's pick, by server id: only while no room is being entered or served.
  void GameListDeskTopCallback(short serverId);
  // A seat of the table list: tag (table + 1) << 16 | chair.
  void TableListCallback(engine::Object* sender, engine::ui::TouchEvent event);
  void CloseGameRoom();
  const tagGameServer* chosenRoom() const { return m_bRoomChosen ? &m_ChosenRoom : nullptr; }
  // The remote configuration text (its download fills it).
  void setJsonString(std::string json) { m_strJson = std::move(json); }

  // What tests read.
  engine::ui::Widget* mainLayout() const { return m_pMainLayout; }
  engine::Sprite* faceImage() const { return m_pFaceImage; }
  engine::ProgressTimer* apkProgress() const { return m_pApkProgress; }
  engine::Node* loadingLayout() const { return OnStage(m_pLoadingLayout.get()); }
  // The game pack's download display (a desk's pack download shows it).
  void setLoadingLayout(engine::Node* layout) { m_pLoadingLayout = layout; }
  DWORD downloadedBytes() const { return m_dwDownloaded; }
  float loadingPercent() const { return m_fLoadingPercent; }
  bool listening() const { return m_Mission.listening(); }

  // Set by the log-on side: passed to the log-on scene when the player logs out.
  static inline bool m_bclearFb = false;
  // The live lobby; cleared before any scene change away from it. Atomic: app/'s workers
  // ask whether a lobby is shown (AppLinks::lobbyShown). The VIP amounts are app/'s
  // (AppLinks::chargeTotal / limitMoney), one copy for every reader.
  static inline std::atomic<LobbyScene*> m_pLobbyScene{nullptr};
  // The first three entries of the plaza's ranking, shown on the badge.
  static inline std::vector<tagGPOrderList> treasureOrderList;
  // The player's face as the community SDK is given it.
  static inline std::string g_facePath;

 private:
  // init's parts
  void dressLayout();
  void buildHeadIcon();
  void buildRankBadge();
  void createCarousel();
  void createMarquee();
  void createChatStrip();
  // The edition re-skins (LobbySceneSkins.cpp).
  void applyEditionSkin();
  void chTalvorSkin();
  void setBriscaInterface();
  void setCendralInterface();
  void applySlotEdition(const LobbySlotEdition& edition);
  void bindChatService();
  bool friendsOpen() const;
  void askJoinGroup(const CUINotificationHold& note);
  void getGameTableInfo();
  // The views' parts.
  void showGameList();
  void showDesk();
  void chooseKind(WORD kind);
  void openWebPage(const char* address);
  void addSubView(engine::Node* view, bool centred);
  // The dialog's buttons to OnBtnCallBack, then added as the sub-view; null stays null.
  template <class T>
  T* openDialog(T* dialog, bool centred);
  using HttpDone = void (LobbyScene::*)(engine::HttpClient*, engine::HttpResponse*);
  void sendHttp(engine::HttpMethod method, const std::string& url, const std::string& tag, const std::string& body,
                HttpDone done);
  // A slot web-service request: POST of {"userID":<the player's id>} to the operation.
  void postToSlotService(const char* operation, HttpDone done);
  static std::string UserIdBody();
  // The image of a face: the custom face when the head-icon store has it, else the
  // built-in one of the face id.
  static std::string builtInFace(WORD faceId);
  // A 16-bit text field of units TCHARs as UTF-8 (at most 96 bytes); it need not end in
  // a zero.
  static std::string FieldText(const void* field, size_t units);
  static std::string nickName();
  static CMissionPlaza* Plaza();
  static tagGlobalUserData UserData();
  static void SetText(engine::ui::Widget* widget, const std::string& text);
  std::string ownFacePath() const;
  void setFace(const std::string& path);
  // timers
  void QueryChartsAgain(float);
  void QueryVIPInfo(float);
  void QueryVIPInfoAgain(float);
  void getMailInfo(float);
  void ScoreUpdate(float);
  // "update_lobbymission" by type
  void onAppProgress(const CUINotificationHold& note);
  void onLogonPassword(const CUINotificationHold& note);
  void onFaceChanged(const CUINotificationHold& note);
  void onBindPhone(const CUINotificationHold& note);
  void onTaskList(const CUINotificationHold& note);
  void onPublished(const CUINotificationHold& note);
  void onForumList(const CUINotificationHold& note);
  void onStoreFound(const CUINotificationHold& note);
  void onGamePacksDone(const CUINotificationHold& note);
  void onGamePackProgress(const CUINotificationHold& note);
  void onSpreaderAward(const CUINotificationHold& note);
  void onMail(const CUINotificationHold& note);
  void onTicket(const CUINotificationHold& note);
  // "ongameroom" by type
  void onRoomEvent(const CUINotificationHold& note);
  void SeatIfUnseated();
  void OpenGameScene();
  bool ChooseRoom(WORD serverId);
  bool EnterRoomWith(const tagGameServer& server, SCORE betMin, SCORE betMax, const TCHAR* password);
  void setLoadingBar(float percent);
  void removeLoadingLayout();
  template <class T>
  T* openAs() const;
  template <class T>
  static T* OnStage(T* node) {
    return node && node->parent() ? node : nullptr;
  }

  // Observers, registered in this order when the lobby is made; the first observer of a
  // name takes its notices.
  notice::Router m_ChatService{this, notice::kLobbyChatService};
  notice::Router m_Mission{this, notice::kLobbyMission};
  notice::Router m_Safety{this, notice::kOnSafety};
  notice::Router m_GameRoom{this, notice::kGameRoom};
  notice::Router m_CustomAssets{this, notice::kCustomAssets};
  notice::Router m_SlotExit{this, notice::kSlotGameExit};

  WORD m_wKindID = 0;
  std::vector<int> m_ViewStack;
  // Held, so a node closed by its own button is never read after it is freed.
  engine::Retained<engine::Node> m_gameWidget;
  engine::Retained<DeskTopLayer> m_DesktopLayer;
  GameListView* m_pGameListView = nullptr;
  RolMenu* m_pCarousel = nullptr;
  engine::Retained<engine::Node> m_pAchievements;
  engine::ui::Widget* m_pMainLayout = nullptr;
  engine::ui::Button* m_pFaceButton = nullptr;
  engine::Sprite* m_pFaceImage = nullptr;
  engine::ui::Widget* m_pRankBadge = nullptr;
  engine::Sprite* m_pRankLight = nullptr;
  engine::ui::Widget* m_pNickName = nullptr;
  engine::ui::Widget* m_pCoin = nullptr;
  engine::ui::Widget* m_pSecondCoin = nullptr;  // an edition re-skin's
  engine::ui::Widget* m_pVipNum = nullptr;
  engine::ui::Widget* m_pVipBar = nullptr;
  engine::ui::Widget* m_pVipText = nullptr;
  engine::Node* m_pWaitAction = nullptr;
  engine::ProgressTimer* m_pApkProgress = nullptr;
  engine::Node* m_pApkProgressBack = nullptr;
  engine::Retained<engine::Node> m_pLoadingLayout;
  DWORD m_dwDownloaded = 0;
  // A game pack download's bytes so far by the total its reports carry: packs fetched
  // together each report against their own total; the bar shows all against all.
  std::map<uint32_t, uint64_t> m_PackBytes;
  float m_fLoadingPercent = 0;
  std::string m_strJson;
  // The lobby's HTTP requests; their answers are dropped once the lobby goes.
  struct PendingRequests {
    PendingRequests() = default;
    PendingRequests(const PendingRequests&) = delete;
    PendingRequests& operator=(const PendingRequests&) = delete;
    ~PendingRequests();
    void add(engine::HttpRequest* request);
    void done(engine::HttpRequest* request);
    std::vector<engine::Retained<engine::HttpRequest>> requests;
  };
  PendingRequests m_Requests;
  // The lobby's own copy of the room last picked.
  tagGameServer m_ChosenRoom{};
  bool m_bRoomChosen = false;
};
