/*
 * Wraps one HTTP request as a curl easy handle and gathers its answer. The constructor sets all
 * options; while curl runs, on_body() and on_header() fill response_, and finish() turns the
 * result code into either that response or an error. Curl keeps pointers to this object, its error
 * buffer and the request body, so the object must stay at one address until the handle is cleaned
 * up.
 */
#include "platform/http/curl_transfer.h"

#include <algorithm>
#include <cctype>

#include "platform/http/http_errors.h"

namespace velmora::platform {
namespace {

constexpr long kMaxRedirects = 5;
constexpr long kConnectTimeoutMs = 10000;

std::string trimmed(std::string text) {
  // Taking an unsigned char matters: std::isspace is undefined for negative values, which bytes
  // above 0x7F can be as plain char.
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), space));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), space).base(), text.end());
  return text;
}

std::string lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequestId id, HttpRequest request)
    : id_(id), request_(std::move(request)), easy_(curl_easy_init()) {
  set_options();
}

CurlTransfer::~CurlTransfer() {
  // The handle refers to the header list without copying it, so the list is freed second.
  curl_easy_cleanup(easy_);
  curl_slist_free_all(header_list_);
}

void CurlTransfer::set_options() {
  curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name.
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for timeouts, which do not mix with threads.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, request_.timeout_ms);
  // Connecting never gets longer than the whole request: a timeout of 3000 ms limits both to 3000,
  // while 30000 leaves 10000 for connecting.
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, std::min(request_.timeout_ms, kConnectTimeoutMs));
  // This can refuse an answer by its announced length; on_body() also counts the bytes that
  // arrive, for answers that announce none.
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.max_response_bytes));
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_text_);
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::on_body);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::on_header);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  if (request_.method == "POST") {
    // An explicit size lets the body contain zero bytes. Curl does not copy POSTFIELDS data, so
    // request_.body must stay unchanged during the transfer.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.c_str());
    header_list_ = curl_slist_append(header_list_, ("Content-Type: " + request_.content_type).c_str());
  }
  for (const auto& [name, value] : request_.headers)
    header_list_ = curl_slist_append(header_list_, (name + ": " + value).c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, header_list_);
}

std::size_t CurlTransfer::on_body(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  // With a limit of 1000 and 900 bytes held, a chunk of 200 is refused whole; one of 100 still
  // fits.
  if (transfer.response_.body.size() + bytes > transfer.request_.max_response_bytes) {
    transfer.too_large_ = true;
    return 0;  // curl stops the transfer with a write error
  }
  transfer.response_.body.append(data, bytes);
  return bytes;
}

std::size_t CurlTransfer::on_header(char* data, std::size_t size, std::size_t count, void* self) {
  auto& response = static_cast<CurlTransfer*>(self)->response_;
  const std::size_t bytes = size * count;
  const std::string line(data, bytes);
  // A redirect or a 100 Continue starts a new answer: keep the last one only.
  if (line.rfind("HTTP/", 0) == 0) {
    response.headers.clear();
    return bytes;
  }
  const auto colon = line.find(':');
  if (colon != std::string::npos)
    response.headers.emplace_back(lower(trimmed(line.substr(0, colon))), trimmed(line.substr(colon + 1)));
  // Any other count would make curl abort the transfer.
  return bytes;
}

// Call once, when the transfer is done, as the response is moved out. An HTTP status such as 404
// is still a response here; only a curl failure gives an error.
TransferOutcome CurlTransfer::finish(CURLcode code) {
  TransferOutcome outcome;
  outcome.id = id_;
  if (code != CURLE_OK) {
    outcome.error = error_for(code);
    return outcome;
  }
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
  outcome.response = std::move(response_);
  return outcome;
}

ServiceError CurlTransfer::error_for(CURLcode code) const {
  // The error buffer often says more than the generic text for the code, which serves when the
  // buffer is empty.
  const std::string detail = error_text_[0] ? error_text_ : curl_easy_strerror(code);
  // Tested first because a body refused by on_body() reaches here as a plain write error, and only
  // too_large_ tells the cause.
  if (too_large_ || code == CURLE_FILESIZE_EXCEEDED)
    return {kHttpTooLarge, "answer larger than " + std::to_string(request_.max_response_bytes) + " bytes"};
  if (code == CURLE_OPERATION_TIMEDOUT) return {kHttpTimeout, detail};
  if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) return {kHttpBadRequest, detail};
  // Whatever is left ends up here, including failed TLS checks and too many redirects, not just a
  // failed connection.
  return {kHttpNoConnection, detail};
}

}  // namespace velmora::platform
