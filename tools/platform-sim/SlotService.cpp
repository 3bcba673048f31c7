/*
 * Answers a POST whose target ends in one of two operation paths with the matching configured JSON
 * body; for other requests it returns false and leaves the reply untouched.
 */
#include "tools/platform-sim/SlotService.h"

namespace zg::sim {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check comes first because the subtraction would wrap for a shorter text.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool AnswerSlotService(const http::Request& request, const SlotServiceAnswers& answers, http::Reply& reply) {
  if (request.method != "POST") return false;
  const std::string* body = nullptr;
  if (EndsWith(request.target, "/getPlayerBet")) body = &answers.playerBet;
  if (EndsWith(request.target, "/getRegPhoneGift")) body = &answers.regPhoneGift;
  if (!body) return false;
  reply = http::Answer(answers.status, *body, "Content-Type: application/json\r\n");
  return true;
}

}  // namespace zg::sim
