/*
 * Copies the caller's body bytes into the request and builds a response that retains its request.
 */
#include "platform/engine/services/HttpRequest.h"

namespace engine {

void HttpRequest::setBody(const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  // A null pointer gives an empty body, whatever size says.
  exchange_.body.assign(bytes, bytes + (bytes != nullptr ? size : 0));
}

HttpResponse::HttpResponse(HttpRequest* request, HttpOutcome outcome)
    : request_(request), outcome_(std::move(outcome)) {}

}  // namespace engine
