// The lobby's HTTP requests: the remote configuration (room tiers and bet limits of every
// game) from the content server, and the slot web service's experience value and
// phone-registration gift. No request is retried; an answer other than 200 changes
// nothing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "config/AppContext.h"
#include "kernel/GlobalUserInfo.h"
#include "lobby/LobbyScene.h"
#include "platform/engine/ui/JsonText.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

namespace {

constexpr float kExpBarBase = 60;
constexpr float kExpBarSpan = 334;
constexpr float kExpBarHeight = 64;
constexpr float kExpRatioCap = 0.9f;

bool Answered(const engine::HttpResponse* response) {
  return response && response->succeeded() && response->responseCode() == 200;
}

// The answer's body as a JSON object, or false.
bool AnswerObject(const engine::HttpResponse* response, rapidjson::Document& doc) {
  std::string error;
  return engine::parseJsonText(response->text(), doc, error) && doc.IsObject();
}

// a + b, held at the ends of the score's range.
SCORE AddScore(SCORE a, long long b) {
  SCORE sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<SCORE>::max() : std::numeric_limits<SCORE>::min();
}

}  // namespace

LobbyScene::PendingRequests::~PendingRequests() {
  for (auto& request : requests) request->detach();
}

void LobbyScene::PendingRequests::add(engine::HttpRequest* request) { requests.emplace_back(request); }

void LobbyScene::PendingRequests::done(engine::HttpRequest* request) {
  requests.erase(std::remove_if(requests.begin(), requests.end(),
                                [request](const engine::Retained<engine::HttpRequest>& r) { return r.get() == request; }),
                 requests.end());
}

void LobbyScene::sendHttp(engine::HttpMethod method, const std::string& url, const std::string& tag,
                          const std::string& body, HttpDone done) {
  auto* request = new engine::HttpRequest();
  request->setMethod(method);
  request->setUrl(url);
  request->setTag(tag);
  if (!body.empty()) request->setBody(body);
  request->setCallback([this, done](engine::HttpClient* client, engine::HttpResponse* response) {
    // The lobby outlives the call: its requests are detached when it goes.
    if (response) m_Requests.done(response->request());
    (this->*done)(client, response);
  });
  m_Requests.add(request);
  engine::HttpClient::instance()->send(request);
  request->release();
}

std::string LobbyScene::UserIdBody() {
  rapidjson::Document body;
  body.SetObject();
  body.AddMember("userID", rapidjson::Value(static_cast<unsigned>(UserData().dwUserID)), body.GetAllocator());
  return engine::writeJsonText(body);
}

void LobbyScene::getGameTableInfo() {
  sendHttp(engine::HttpMethod::Get, zg::appContext().endpoints.content() + zg::settings::kRemoteConfigPath,
           "Get test", std::string(), &LobbyScene::responseFinish);
}

void LobbyScene::responseFinish(engine::HttpClient*, engine::HttpResponse* response) {
  if (!Answered(response)) return;
  // Kept verbatim: its readers parse their own copies.
  m_strJson = response->text();
}

void LobbyScene::postToSlotService(const char* operation, HttpDone done) {
  sendHttp(engine::HttpMethod::Post, zg::appContext().endpoints.slots() + operation, operation, UserIdBody(), done);
}

void LobbyScene::getExp() { postToSlotService("getPlayerBet", &LobbyScene::getExpFinish); }

void LobbyScene::getExpFinish(engine::HttpClient*, engine::HttpResponse* response) {
  if (!Answered(response)) return;
  rapidjson::Document doc;
  double exp = 0;
  if (AnswerObject(response, doc)) {
    auto it = doc.FindMember("exp");
    if (it != doc.MemberEnd() && it->value.IsNumber()) exp = it->value.GetDouble();
  }
  updateExpProgress(exp);
}

void LobbyScene::updateExpProgress(double exp) {
  // Held in the int range before it is truncated, so a huge value cannot overflow.
  if (std::isnan(exp)) exp = 0;
  exp = std::clamp(exp, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  OrvexUtility* utility = OrvexUtility::getInstance();
  const int whole = static_cast<int>(exp);
  const int max = utility->getMaxExp(whole);
  // Between 0 and 0.9: a negative value cannot shrink the bar below its base.
  const float ratio = max > 0 ? std::clamp(static_cast<float>(exp / max), 0.0f, kExpRatioCap) : kExpRatioCap;
  if (m_pVipBar) m_pVipBar->setSize(engine::Size(ratio * kExpBarSpan + kExpBarBase, kExpBarHeight));
  char text[64];
  std::snprintf(text, sizeof text, "%.1f/%d", exp, max);
  SetText(m_pVipText, text);
  std::snprintf(text, sizeof text, "%d", utility->getLvNumber(whole));
  SetText(m_pVipNum, text);
}

void LobbyScene::getRegPhoneGift() { postToSlotService("getRegPhoneGift", &LobbyScene::getRegPhoneGiftFinish); }

void LobbyScene::getRegPhoneGiftFinish(engine::HttpClient*, engine::HttpResponse* response) {
  if (!Answered(response)) return;
  rapidjson::Document doc;
  if (!AnswerObject(response, doc)) return;
  auto code = doc.FindMember("code");
  if (code == doc.MemberEnd() || !code->value.IsInt()) return;
  const std::string background = CommonRes::getInstance()["alertView"];
  if (code->value.GetInt() != 1) {
    OrvexUtility::getInstance()->MessageBox(background.c_str(), ui::LanguageText("GiftFail").c_str(),
                                            PopupLayer::Callback(), 0);
    return;
  }
  auto number = doc.FindMember("Number");
  const long long gift = number != doc.MemberEnd() && number->value.IsInt() ? number->value.GetInt() : 0;
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
    user->ModifyUserInfo(
        [gift](tagGlobalUserInfo& info) { info.UserData.lUserScore = AddScore(info.UserData.lUserScore, gift); });
  }
  updateCoin();
  OrvexUtility::getInstance()->MessageBox(background.c_str(), ui::LanguageText("GiftSuccess").c_str(),
                                          PopupLayer::Callback(), 0);
}
