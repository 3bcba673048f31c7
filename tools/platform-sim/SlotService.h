#pragma once
// The slot web service's two operations as the stand-in servers answer them: a POST to
// a path ending in "getPlayerBet" or "getRegPhoneGift" gets the set JSON body.
#include <string>

#include "tools/platform-sim/http/HttpServer.h"

namespace zg::sim {

struct SlotServiceAnswers {
  std::string playerBet = R"({"exp":950})";
  std::string regPhoneGift = R"({"code":1,"Number":500})";
  // The status line of both answers.
  std::string status = "HTTP/1.1 200 OK";
};

// True, with the answer, for a POST to one of the two operations.
bool AnswerSlotService(const http::Request& request, const SlotServiceAnswers& answers, http::Reply& reply);

}  // namespace zg::sim
