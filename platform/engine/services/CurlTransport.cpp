/*
 * Performs one blocking HTTP exchange per perform() call with a libcurl easy handle created and
 * freed inside that call, so no connection or cookie carries over to the next. While the transfer
 * runs, libcurl calls back into the collect functions, which fill the outcome's body and headers,
 * and into watchCancel, which polls the caller's flag. Afterwards the curl result and the HTTP
 * status together decide between success and an error text.
 */
#include <curl/curl.h>

#include <cstdio>
#include <mutex>

#include "platform/engine/services/HttpTransport.h"

namespace engine {
namespace {

// The global setup must happen once, before the first handle. call_once makes a second thread wait
// until it is finished.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called once per piece of the body, so it appends. Returning any number other than the bytes
// received would make libcurl abort the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::vector<char>*>(user);
  body->insert(body->end(), data, data + size * count);
  return size * count;
}

// Receives one header line per call, without a terminating zero, hence the sized string. "Age:
// 5\r\n" is stored as "Age: 5"; status lines and the blank line that ends the headers are not
// stored.
size_t collectHeader(char* data, size_t size, size_t count, void* user) {
  auto* headers = static_cast<std::vector<std::string>*>(user);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // A new status line starts the headers of the next answer (after a redirect).
  if (line.compare(0, 5, "HTTP/") == 0)
    headers->clear();
  else if (!line.empty())
    headers->push_back(line);
  return size * count;
}

// A nonzero return makes libcurl abort, and perform() then reports it as a failed transfer.
int watchCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

class CurlTransport : public HttpTransport {
 public:
  explicit CurlTransport(const HttpLimits& limits) : limits_(limits) { initCurlOnce(); }

  HttpOutcome perform(const HttpExchange& exchange, const std::atomic<bool>& cancel) override {
    HttpOutcome out;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
      out.error = "cannot start a transfer";
      return out;
    }
    // Starts empty so that an untouched buffer can be told from a message written by libcurl.
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const auto& h : exchange.headers) headers = curl_slist_append(headers, h.c_str());
    // No "Expect: 100-continue" round trip before a larger body.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, exchange.url.c_str());
    // The same two schemes are set for redirects, so an answer cannot lead the transfer on to a
    // file or another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate's name match the host, besides the chain check above.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits_.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits_.totalSeconds);
    // Keeps libcurl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &out.headers);
    // Progress calls are off by default; without this line watchCancel would never run and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watchCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);

    switch (exchange.method) {
      case HttpMethod::Get:
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        break;
      case HttpMethod::Post:
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        break;
      case HttpMethod::Put:
      case HttpMethod::Delete:
        // Replaces only the method word; the body options below make libcurl send the request the
        // way it sends a POST.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName(exchange.method));
        break;
    }
    if (exchange.method != HttpMethod::Get) {
      // Sized, so a body holding zero bytes goes out whole.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(exchange.body.size()));
      // libcurl keeps this pointer without copying, so the body must stay unchanged until the
      // transfer ends. An empty vector may give a null pointer, which would make libcurl ask a
      // read callback for the data, hence the "".
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.body.empty() ? "" : exchange.body.data());
    }

    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    // Stays 0 when no answer arrived, for example after a failed connection.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    out.code = code;
    // A failed transfer takes precedence over the status. A completed 404 gives "HTTP status 404"
    // with its body and headers kept.
    if (result != CURLE_OK) {
      out.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
    } else if (code < 200 || code > 299) {
      char text[48];
      std::snprintf(text, sizeof text, "HTTP status %ld", code);
      out.error = text;
    } else {
      out.succeeded = true;
    }
    // The list is not copied by libcurl, so it can be freed only once the transfer is over.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return out;
  }

 private:
  HttpLimits limits_;
};

}  // namespace

const char* methodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
  }
  return "GET";
}

std::unique_ptr<HttpTransport> makeCurlTransport(const HttpLimits& limits) {
  return std::make_unique<CurlTransport>(limits);
}

}  // namespace engine
